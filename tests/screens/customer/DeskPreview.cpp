// Opens one screen of points, exchange rates or notices against an in-process test server with
// the customer desk, logged in as demo01, for a look under Xvfb (scripts/screenshot.sh):
//   desk_preview.exe 1103 | 1104 | 2108 | 2107 | 1105
#include "core/global/Global.h"
#include "core/market/VirtualAccount.h"
#include "screens/customer/CustomerScreens.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/Preview.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerDesk.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TradingDay.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmdLine, int)
{
    const std::wstring what = cmdLine && *cmdLine ? cmdLine : L"1103";
    preview::StartSession(54, L"demo01");

    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    testserver::CTradingDay day(server);
    day.Install();
    testserver::CCustomerMonth month(server);
    month.Install();
    testserver::CCustomerDesk desk(server, month);
    desk.Install();
    testserver::CAdminBackOffice office(server);
    office.Install();
    testserver::AddMonthNotices(office);
    server.Start(0);
    preview::Login(server.GetPort(), "demo01", "demo1234", 54);
    // The account password was given on another screen.
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");

    RegisterCustomerScreens();
    CVEXALMenuDlg menu;
    preview::CreateMenu(menu);
    const std::wstring number = what.substr(0, 4);
    CWnd* screen = preview::OpenScreen(menu, std::stoi(number));
    if (screen && number == L"1103")
        screen->SetDlgItemText(60002, L"12,000");
    if (screen && (number == L"1104" || number == L"2108" || number == L"1105")) {
        // The month, or a row chosen as a click does.
        if (number == L"1105") {
            CWnd* grid = screen->GetDlgItem(60530);
            if (grid) {
                ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(160, 70));
                ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(160, 70));
            }
        } else if (auto* start = static_cast<CDateTimeCtrl*>(screen->GetDlgItem(60790))) {
            start->SetTime(CTime::GetCurrentTime() - CTimeSpan(40, 0, 0, 0));
            screen->SendMessage(WM_COMMAND, MAKEWPARAM(60005, BN_CLICKED),
                                reinterpret_cast<LPARAM>(screen->GetDlgItem(60005)->GetSafeHwnd()));
        }
    }
    return preview::RunMessageLoop();
}
