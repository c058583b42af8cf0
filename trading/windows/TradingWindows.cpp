#include "trading/windows/TradingWindows.h"

#include "core/screens/ScreenHost.h"

// One line per screen: RegisterScreenCreator(number, CScreenMixin::Creator<CClass>(number)).
void RegisterTradingWindows()
{
}
