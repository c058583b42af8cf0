#include "trading/ladder/LadderScreens.h"

#include "core/screens/ScreenHost.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterLadderScreens()
{
    RegisterLadderScreen(1201, LadderPanelClass<CVEXAL1201Page2>());
    RegisterLadderScreen(2101, LadderPanelClass<CVEXAL2101Page2>());
}
