#include "screens/admin/AdminScreens.h"

#include "core/screens/LibraryRegistration.h"
#include "core/screens/ScreenHost.h"
#include "screens/admin/Admin1106Dlg.h"
#include "screens/admin/Admin1107Dlg.h"
#include "screens/admin/Admin1108Dlg.h"
#include "screens/admin/Admin1109Dlg.h"
#include "screens/admin/Admin1110Dlg.h"
#include "screens/admin/Admin1111Dlg.h"
#include "screens/admin/Admin1405Dlg.h"
#include "screens/admin/Admin1406Dlg.h"
#include "screens/admin/Admin1601Dlg.h"
// The risk views: administrator view, account status, applications.
#include "screens/admin/AccountStatusDlg.h"
#include "screens/admin/Admin1407Dlg.h"
#include "screens/admin/AdminViewDlg.h"
#include "screens/admin/Admin1505Dlg.h"
#include "screens/admin/Admin1602Dlg.h"

// One line per screen: Register(number, CScreenMixin::Creator<CClass>(number)); a number whose
// catalogue row names another library is refused.
void RegisterAdminScreens()
{
    const auto Register = LibraryRegistrar(screens::kAdmin);
    Register(1106, CScreenMixin::Creator<CAdmin1106Dlg>(1106));
    Register(1107, CScreenMixin::Creator<CAdmin1107Dlg>(1107));
    Register(1108, CScreenMixin::Creator<CAdmin1108Dlg>(1108));
    Register(1109, CScreenMixin::Creator<CAdmin1109Dlg>(1109));
    Register(1110, CScreenMixin::Creator<CAdmin1110Dlg>(1110));
    Register(1111, CScreenMixin::Creator<CAdmin1111Dlg>(1111));
    Register(1405, CScreenMixin::Creator<CAdmin1405Dlg>(1405));
    Register(1406, CScreenMixin::Creator<CAdmin1406Dlg>(1406));
    // The loss-cut monitor.
    Register(1601, CScreenMixin::Creator<CAdmin1601Dlg>(1601));
    // The risk views: administrator view, account status, applications.
    Register(1407, CScreenMixin::Creator<CAdmin1407Dlg>(1407));
    Register(1504, CScreenMixin::Creator<CAdmin1504Dlg>(1504));
    Register(2504, CScreenMixin::Creator<CAdmin2504Dlg>(2504));
    Register(9999, CScreenMixin::Creator<CAdminViewDlg>(9999));
    // Open positions and deposit valuations.
    Register(1505, CScreenMixin::Creator<CAdmin1505Dlg>(1505));
    Register(2505, CScreenMixin::Creator<CAdmin2505Dlg>(2505));
    Register(1602, CScreenMixin::Creator<CAdmin1602Dlg>(1602));
}
