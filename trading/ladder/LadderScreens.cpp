#include "trading/ladder/LadderScreens.h"

#include "core/screens/ScreenHost.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"
#include "trading/ladder/tabs/LadderTabs.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterLadderScreens()
{
    RegisterLadderScreen(1201, LadderPanelClass<CVEXAL1201Page2>());
    RegisterLadderScreen(2101, LadderPanelClass<CVEXAL2101Page2>());
    // The product tab pages of 1201 and 2101, handed to the frames.
    RegisterLadderTabPages();
}
