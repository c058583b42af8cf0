#include "screens/customer/CustomerScreens.h"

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
#include "screens/customer/order1202/User1202Dlg.h"
#include "screens/customer/pnl/PeriodPnlDlg.h"
#include "screens/customer/transfer/TransferDlg.h"
#include "screens/customer/withdraw/WithdrawDlg.h"
// points, exchange rates and notices
#include "screens/customer/notices/NoticesDlg.h"
#include "screens/customer/points/PointExchangeDlg.h"
#include "screens/customer/points/PointHistoryDlg.h"
#include "screens/customer/rates/ExchangeRateDlg.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterCustomerScreens()
{
    RegisterScreenCreator(1202, CScreenMixin::Creator<CUser1202Dlg>(1202));
    RegisterScreenCreator(1204, CScreenMixin::Creator<CUser1204Dlg>(1204));
    RegisterScreenCreator(2104, CScreenMixin::Creator<CUser2104Dlg>(2104));
    RegisterScreenCreator(1205, CScreenMixin::Creator<CUser1205Dlg>(1205));
    RegisterScreenCreator(2105, CScreenMixin::Creator<CUser2105Dlg>(2105));
    RegisterScreenCreator(1206, CScreenMixin::Creator<CUser1206Dlg>(1206));
    RegisterScreenCreator(2106, CScreenMixin::Creator<CUser2106Dlg>(2106));
    RegisterScreenCreator(1401, CScreenMixin::Creator<CUser1401Dlg>(1401));
    RegisterScreenCreator(1402, CScreenMixin::Creator<CUser1402Dlg>(1402));
    RegisterScreenCreator(1403, CScreenMixin::Creator<CUser1403Dlg>(1403));
    RegisterScreenCreator(1404, CScreenMixin::Creator<CUser1404Dlg>(1404));
    RegisterScreenCreator(1408, CScreenMixin::Creator<CUser1408Dlg>(1408));
    RegisterScreenCreator(1501, CScreenMixin::Creator<CUser1501Dlg>(1501));
    // Product and lots changes.
    RegisterScreenCreator(1502, CScreenMixin::Creator<CUser1502Dlg>(1502));
    RegisterScreenCreator(1503, CScreenMixin::Creator<CUser1503Dlg>(1503));
    // Passwords.
    RegisterScreenCreator(1102, CScreenMixin::Creator<CUser1102Dlg>(1102));
    // Customer information, with its postal-code lookup.
    RegisterScreenCreator(1101, CScreenMixin::Creator<CUser1101Dlg>(1101));
    // points, exchange rates and notices
    RegisterScreenCreator(1103, CScreenMixin::Creator<CUser1103Dlg>(1103));
    RegisterScreenCreator(1104, CScreenMixin::Creator<CUser1104Dlg>(1104));
    RegisterScreenCreator(2108, CScreenMixin::Creator<CUser2108Dlg>(2108));
    RegisterScreenCreator(2107, CScreenMixin::Creator<CUser2107Dlg>(2107));
    RegisterScreenCreator(1105, CScreenMixin::Creator<CUser1105Dlg>(1105));
}
