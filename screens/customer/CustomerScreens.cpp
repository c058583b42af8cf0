#include "screens/customer/CustomerScreens.h"

#include "core/screens/ScreenHost.h"
#include "screens/customer/order1202/User1202Dlg.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterCustomerScreens()
{
    RegisterScreenCreator(1202, CScreenMixin::Creator<CUser1202Dlg>(1202));
}
