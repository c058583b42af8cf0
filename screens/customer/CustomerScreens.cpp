#include "screens/customer/CustomerScreens.h"

#include "core/screens/LibraryRegistration.h"
#include "core/screens/ScreenHost.h"
#include "screens/customer/closure/ClosureDlg.h"
#include "screens/customer/collateral/CollateralDlg.h"
#include "screens/customer/deposit/DepositDlg.h"
#include "screens/customer/fills/FillsByTimeDlg.h"
#include "screens/customer/info/User1101Dlg.h"
#include "screens/customer/history/MoneyHistoryDlg.h"
#include "screens/customer/lots/LotsChangeDlg.h"
#include "screens/customer/lots/LotsHistoryDlg.h"
#include "screens/customer/password/PasswordDlg.h"
#include "screens/customer/pnl/PeriodPnlDlg.h"
#include "screens/customer/transfer/TransferDlg.h"
#include "screens/customer/withdraw/WithdrawDlg.h"
// points, exchange rates and notices
#include "screens/customer/notices/NoticesDlg.h"
#include "screens/customer/points/PointExchangeDlg.h"
#include "screens/customer/points/PointHistoryDlg.h"
#include "screens/customer/rates/ExchangeRateDlg.h"

// One line per screen: Register(number, CScreenMixin::Creator<CClass>(number)); a number whose
// catalogue row names another library is refused.
void RegisterCustomerScreens()
{
    const auto Register = LibraryRegistrar(screens::kCustomer);
    Register(1204, CScreenMixin::Creator<CUser1204Dlg>(1204));
    Register(2104, CScreenMixin::Creator<CUser2104Dlg>(2104));
    Register(1205, CScreenMixin::Creator<CUser1205Dlg>(1205));
    Register(2105, CScreenMixin::Creator<CUser2105Dlg>(2105));
    Register(1206, CScreenMixin::Creator<CUser1206Dlg>(1206));
    Register(2106, CScreenMixin::Creator<CUser2106Dlg>(2106));
    Register(1401, CScreenMixin::Creator<CUser1401Dlg>(1401));
    Register(1402, CScreenMixin::Creator<CUser1402Dlg>(1402));
    Register(1403, CScreenMixin::Creator<CUser1403Dlg>(1403));
    Register(1404, CScreenMixin::Creator<CUser1404Dlg>(1404));
    Register(1408, CScreenMixin::Creator<CUser1408Dlg>(1408));
    Register(1501, CScreenMixin::Creator<CUser1501Dlg>(1501));
    // Product and lots changes.
    Register(1502, CScreenMixin::Creator<CUser1502Dlg>(1502));
    Register(1503, CScreenMixin::Creator<CUser1503Dlg>(1503));
    // Passwords.
    Register(1102, CScreenMixin::Creator<CUser1102Dlg>(1102));
    // Customer information, with its postal-code lookup.
    Register(1101, CScreenMixin::Creator<CUser1101Dlg>(1101));
    // points, exchange rates and notices
    Register(1103, CScreenMixin::Creator<CUser1103Dlg>(1103));
    Register(1104, CScreenMixin::Creator<CUser1104Dlg>(1104));
    Register(2108, CScreenMixin::Creator<CUser2108Dlg>(2108));
    Register(2107, CScreenMixin::Creator<CUser2107Dlg>(2107));
    Register(1105, CScreenMixin::Creator<CUser1105Dlg>(1105));
}
