#include "trading/windows/TradingWindows.h"

#include "core/screens/ScreenHost.h"
#include "screenbase/common/ScreenMixin.h"
#include "trading/windows/chart/VEXAL1301Dlg.h"
#include "trading/windows/optionboard/User1302Dlg.h"
#include "trading/windows/fills/FillsScreen.h"
#include "trading/windows/stoploss/User1208Dlg.h"
#include "trading/windows/unfilled/UnfilledOrdersPopup.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterTradingWindows()
{
    // One class for both: the number decides the view the screen opens in.
    RegisterScreenCreator(1209, CScreenMixin::Creator<CUser1302Dlg>(1209));
    RegisterScreenCreator(1302, CScreenMixin::Creator<CUser1302Dlg>(1302));
    RegisterScreenCreator(1301, CVEXAL1301Dlg::Creator()); // refuses while the chart view is missing
    RegisterScreenCreator(1208, CScreenMixin::Creator<CUser1208Dlg>(1208));
    RegisterScreenCreator(1203, CScreenMixin::Creator<CVEXAL1203Dlg>(1203));
    RegisterScreenCreator(2103, CScreenMixin::Creator<CVEXAL2103Dlg>(2103));
    // The mini order window's "미체결" button opens the unfilled-orders popup.
    SetUnfilledOrdersPopup(&CUnfilledOrdersPopup::Instance());
}
