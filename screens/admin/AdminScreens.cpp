#include "screens/admin/AdminScreens.h"

#include "core/screens/ScreenHost.h"
#include "screens/admin/Admin1405Dlg.h"
#include "screens/admin/Admin1406Dlg.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterAdminScreens()
{
    RegisterScreenCreator(1405, CScreenMixin::Creator<CAdmin1405Dlg>(1405));
    RegisterScreenCreator(1406, CScreenMixin::Creator<CAdmin1406Dlg>(1406));
}
