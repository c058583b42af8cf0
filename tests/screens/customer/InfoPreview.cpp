// Opens customer information 1101 against an in-process test server, logged in as demo01, for a
// look under Xvfb (scripts/screenshot.sh):
//   info_preview.exe 1101 | 1101-zip (with the postal-code lookup showing a search)
#include "screens/customer/CustomerScreens.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/Preview.h"
#include "tools/testserver/CustomerRecords.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TestServer.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmdLine, int)
{
    const std::wstring what = cmdLine && *cmdLine ? cmdLine : L"1101";
    preview::StartSession(54, L"demo01");

    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    testserver::CCustomerRecords records(server);
    records.Install();
    server.Start(0);
    preview::Login(server.GetPort(), "demo01", "demo1234", 54);

    RegisterCustomerScreens();
    CVEXALMenuDlg menu;
    preview::CreateMenu(menu);
    CWnd* screen = preview::OpenScreen(menu, 1101, 1000);
    if (screen) {
        screen->SetWindowPos(nullptr, 40, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (what == L"1101-zip") {
            ::SendMessageW(screen->GetDlgItem(61070)->GetSafeHwnd(), BM_CLICK, 0, 0);
            preview::Pump(300);
            if (HWND popup = ::FindWindowW(nullptr, L"우편번호조회")) {
                ::SetDlgItemTextW(popup, 62109, L"수유");
                ::SendMessageW(::GetDlgItem(popup, 60580), BM_CLICK, 0, 0);
            }
        }
    }
    return preview::RunMessageLoop();
}
