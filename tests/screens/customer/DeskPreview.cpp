// Opens one screen of points, exchange rates or notices against an in-process test server with
// the customer desk, logged in as demo01, for a look under Xvfb (scripts/screenshot.sh):
//   desk_preview.exe 1103 | 1104 | 2108 | 2107 | 1105
#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "screens/customer/CustomerScreens.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerDesk.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"

#include <string>

namespace {

void Pump(DWORD ms)
{
    const DWORD end = ::GetTickCount() + ms;
    MSG msg;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        ::Sleep(10);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmdLine, int)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    const std::wstring what = cmdLine && *cmdLine ? cmdLine : L"1103";
    CGlobal& g = *g_pGlobal;
    g.LoadSkinBitmaps();
    g.m_nLoginKind = 54;
    SetLogin(54, L"demo01");
    g.m_strUserId = L"demo01";
    g.m_bLoggedIn = 1;
    g.SetUserPaths(L"demo01");
    testserver::StartupScale scale;
    auto* store = new CMasterCodeStore();
    auto codes = testserver::MasterCodeReply(0, scale);
    store->Build(codes.data(), codes.size());
    g.SetMasterCodeStore(store);
    std::vector<tag_pk_virtual_account_list> rows;
    auto list = testserver::AccountListReply(8, scale);
    CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows);
    auto* accounts = new CVirtualAccount();
    accounts->AppendAccounts(rows);
    g.m_pVirtualAccount = accounts;
    InstallProgramServices(g);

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
    g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
    g.m_Client.Connect(L"127.0.0.1", server.GetPort());
    Pump(300);
    g.m_Client.BuildLoginRecord(L"demo01", L"demo1234", 54);
    g.m_Client.SendLoginRecord();
    Pump(300);
    // The account password was given on another screen.
    accounts->SetPasswordVerified(L"100051000000");

    RegisterCustomerScreens();
    CVEXALMenuDlg menu;
    menu.m_bRunStartup = false;
    menu.CreateMenuWindow();
    const std::wstring number = what.substr(0, 4);
    menu.OpenTypedNumber(number.c_str());
    Pump(1500);
    const auto keys = g.GetScreenKeys(std::stoi(number));
    CWnd* screen = nullptr;
    if (!keys.empty())
        if (CProcessControl* e = g.FindOpenScreen(keys.back()))
            screen = e->m_pDialog;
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
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    return 0;
}
