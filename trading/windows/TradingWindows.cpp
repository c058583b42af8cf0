#include "trading/windows/TradingWindows.h"

#include "core/screens/LibraryRegistration.h"
#include "core/screens/ScreenHost.h"
#include "screenbase/common/ScreenMixin.h"
#include "trading/windows/chart/VEXAL1301Dlg.h"
#include "trading/windows/optionboard/User1302Dlg.h"
#include "trading/windows/order1202/User1202Dlg.h"
#include "trading/windows/fills/FillsScreen.h"
#include "trading/windows/stoploss/User1208Dlg.h"
#include "trading/windows/unfilled/UnfilledOrdersPopup.h"

// One line per screen: Register(number, CScreenMixin::Creator<CClass>(number)); a number whose
// catalogue row names another library is refused.
void RegisterTradingWindows()
{
    const auto Register = LibraryRegistrar(screens::kWindows);
    // One class for both: the number decides the view the screen opens in.
    Register(1209, CScreenMixin::Creator<CUser1302Dlg>(1209));
    Register(1302, CScreenMixin::Creator<CUser1302Dlg>(1302));
    Register(1301, CVEXAL1301Dlg::Creator()); // refuses while the chart view is missing
    Register(1202, CScreenMixin::Creator<CUser1202Dlg>(1202));
    Register(1208, CScreenMixin::Creator<CUser1208Dlg>(1208));
    Register(1203, CScreenMixin::Creator<CVEXAL1203Dlg>(1203));
    Register(2103, CScreenMixin::Creator<CVEXAL2103Dlg>(2103));
    // The mini order window's "미체결" button opens the unfilled-orders popup.
    SetUnfilledOrdersPopup(&CUnfilledOrdersPopup::Instance());
}
