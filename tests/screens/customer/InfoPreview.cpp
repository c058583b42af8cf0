// Opens customer information 1101 against an in-process test server, logged in as demo01, for a
// look under Xvfb (scripts/screenshot.sh):
//   info_preview.exe 1101 | 1101-zip (with the postal-code lookup showing a search)
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "screens/customer/CustomerScreens.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tools/testserver/CustomerRecords.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"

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
    const std::wstring what = cmdLine && *cmdLine ? cmdLine : L"1101";
    CGlobal& g = *g_pGlobal;
    g.LoadSkinBitmaps();
    g.m_nLoginKind = 54;
    g.m_strUserId = L"demo01";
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
    testserver::CCustomerRecords records(server);
    records.Install();
    server.Start(0);
    g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
    g.m_Client.SetWorkers(1);
    g.m_Client.Connect(L"127.0.0.1", server.GetPort());
    Pump(300);
    g.m_Client.BuildLoginRecord(std::string("demo01"), std::string("demo1234"), 54);
    g.m_Client.SendLoginRecord();
    Pump(300);

    RegisterCustomerScreens();
    CVEXALMenuDlg menu;
    menu.m_bRunStartup = false;
    menu.CreateMenuWindow();
    menu.OpenTypedNumber(L"1101");
    Pump(1000);
    const auto keys = g.GetScreenKeys(1101);
    CWnd* screen = nullptr;
    if (!keys.empty())
        if (CProcessControl* e = g.FindOpenScreen(keys.back()))
            screen = e->m_pDialog;
    if (screen) {
        screen->SetWindowPos(nullptr, 40, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (what == L"1101-zip") {
            ::SendMessageW(screen->GetDlgItem(61070)->GetSafeHwnd(), BM_CLICK, 0, 0);
            Pump(300);
            if (HWND popup = ::FindWindowW(nullptr, L"우편번호조회")) {
                ::SetDlgItemTextW(popup, 62109, L"수유");
                ::SendMessageW(::GetDlgItem(popup, 60580), BM_CLICK, 0, 0);
            }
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
