#include "screens/customer/CustomerScreens.h"

#include "core/screens/ScreenHost.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterCustomerScreens()
{
}
