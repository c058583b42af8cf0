// Opens one administrator screen against an in-process test server with its back office, logged
// in as admin01, for a look under Xvfb (scripts/screenshot.sh):
//   admin_preview.exe 1405 | 1406 | 1106 | 1107 | 1108 | 1108-2 | 1109 | 1110 | 1111 | 1405-alert
//                     | 1601 | 1601-O (the loss-cut monitor on today's loss-cuts)
//   admin_preview.exe 9999 | 1504 | 2504 | 1407   (the risk views)
//                     | 1106-zip (1106 with its postal-code lookup showing a search)
//   admin_preview.exe 1505 | 1505-popup | 2505 | 1602   (open positions and deposit valuations)
//   admin_preview.exe 1108-reg (an administrator registered, the list asked again)
//   admin_preview.exe 1405-ask | 1405-done   (two requests ticked and 입금처리: its question, or
//                     the question answered and the list asked again)
#include "core/global/Global.h"
#include "screens/admin/Admin1108Dlg.h"
#include "screens/admin/Admin1405Dlg.h"
#include "screens/admin/AdminScreens.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/Preview.h"
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/LosscutAnswers.h"
#include "tools/testserver/RiskViews.h"
#include "tools/testserver/CustomerRecords.h"
#include "tools/testserver/OpenPositionAnswers.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TestServer.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmdLine, int)
{
    const std::wstring what = cmdLine && *cmdLine ? cmdLine : L"1405";
    CGlobal& g = *g_pGlobal;
    g.m_nUserGrade = 52;
    preview::StartSession(55, L"admin01");

    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    testserver::CAdminBackOffice office(server);
    office.Install();
    testserver::CAccountRisk risk(office);
    testserver::InstallLosscutAnswers(server, risk);
    testserver::CRiskViews riskViews(server, office, risk);
    riskViews.Install();
    testserver::CCustomerRecords records(server, &office);
    records.Install();
    testserver::InstallOpenPositionAnswers(server, office, risk);
    server.Start(0);
    preview::Login(server.GetPort(), "admin01", "admin1234", 55);

    RegisterAdminScreens();
    CVEXALMenuDlg menu;
    preview::CreateMenu(menu);
    const std::wstring number = what.substr(0, 4);
    CWnd* screen = preview::OpenScreen(menu, std::stoi(number));
    const auto keys = g.GetScreenKeys(std::stoi(number));
    if (screen && what == L"1601-O")
        screen->SendMessage(WM_COMMAND, MAKEWPARAM(60014, BN_CLICKED), 0);
    // The risk views: 9999 with the connected users and the schedule log in its log.
    if (screen && what == L"9999") {
        for (std::uint32_t kind : {95u, 101u}) {
            auto ask = KeyedRequest<admin_view_req>(keys.back());
            ask.value1 = kind;
            g.m_Client.Send(ask);
        }
        preview::Pump(800);
    }
    // 1407 over the last week, which the back office has requests in.
    if (screen && what == L"1407") {
        SYSTEMTIME day{};
        FILETIME ft{};
        ::GetLocalTime(&day);
        ::SystemTimeToFileTime(&day, &ft);
        ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
        t.QuadPart -= 7ULL * 86400 * 10000000;
        ft = {t.LowPart, t.HighPart};
        ::FileTimeToSystemTime(&ft, &day);
        if (CWnd* start = screen->GetDlgItem(60790))
            DateTime_SetSystemtime(start->GetSafeHwnd(), GDT_VALID, &day);
        screen->SendMessage(WM_COMMAND, MAKEWPARAM(60005, BN_CLICKED), 0);
        preview::Pump(800);
    }
    if (screen && what == L"1405-alert")
        office.FileRequests();
    if (screen && what == L"1108-2") {
        if (CWnd* tab = screen->GetDlgItem(10045)) {
            TabCtrl_SetCurSel(tab->GetSafeHwnd(), 1);
            NMHDR nm{tab->GetSafeHwnd(), 10045, static_cast<UINT>(TCN_SELCHANGE)};
            screen->SendMessage(WM_NOTIFY, 10045, reinterpret_cast<LPARAM>(&nm));
        }
    }
    if (screen && (what == L"1109" || what == L"1108" || number == L"1106")) {
        // A row chosen, as a click does.
        const int gridId = what == L"1109" ? 9981 : what == L"1108" ? 0 : 4487;
        CWnd* grid = gridId ? screen->GetDlgItem(gridId) : nullptr;
        if (what == L"1108")
            if (CWnd* tab = screen->GetDlgItem(10045))
                if (CWnd* page = CWnd::FromHandlePermanent(::GetWindow(tab->GetSafeHwnd(), GW_CHILD)))
                    grid = page->GetDlgItem(10046);
        if (grid) {
            ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 50));
            ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(120, 50));
        }
    }
    if (screen && what == L"1106-zip") {
        preview::Pump(500);
        ::SendMessageW(screen->GetDlgItem(61070)->GetSafeHwnd(), BM_CLICK, 0, 0);
        preview::Pump(300);
        if (HWND popup = ::FindWindowW(nullptr, L"우편번호조회")) {
            ::SetDlgItemTextW(popup, 62109, L"수유");
            ::SendMessageW(::GetDlgItem(popup, 60580), BM_CLICK, 0, 0);
            preview::Pump(500);
            // Under Xvfb without a window manager the popup stays black where 1106 centres it
            // (drawn anywhere else): moved down and right for the picture.
            RECT r{};
            ::GetWindowRect(popup, &r);
            ::SetWindowPos(popup, nullptr, r.left + 500, r.top + 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    if (screen && what == L"1505-popup") {
        // "모계좌 조회", then "조회" in the popup, moved off its centre for the picture as above.
        screen->SendMessage(WM_COMMAND, MAKEWPARAM(9933, BN_CLICKED), 0);
        preview::Pump(800);
        if (HWND popup = ::FindWindowW(nullptr, L"모계좌조회")) {
            ::SendMessageW(popup, WM_COMMAND, MAKEWPARAM(60005, BN_CLICKED), 0);
            RECT r{};
            ::GetWindowRect(popup, &r);
            ::SetWindowPos(popup, nullptr, r.left + 280, r.top + 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    if (auto* admins = dynamic_cast<CAdmin1108Dlg*>(screen); admins && what == L"1108-reg") {
        CAdmin1108Page1& page = admins->m_Page1;
        page.SetDlgItemText(10030, L"admin77");
        page.SetDlgItemText(10042, L"newadmin77");
        page.SetDlgItemText(10043, L"새관리자");
        AfxSetMessageBoxHook([](const MessageBoxRequest&) { return IDYES; });
        ::PostMessageW(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(10057, BN_CLICKED),
                       reinterpret_cast<LPARAM>(page.GetDlgItem(10057)->GetSafeHwnd()));
    }
    if (auto* deposits = dynamic_cast<CAdmin1405Dlg*>(screen);
        deposits && (what == L"1405-ask" || what == L"1405-done")) {
        CGridCtrl& grid = deposits->m_Grid;
        int ticked = 0;
        for (int r = 1; r < grid.GetRowCount() && ticked < 2; ++r)
            if (grid.GetCellText(r, 1) == L"0" &&
                (grid.GetCellText(r, 6) == L"신규입금" || grid.GetCellText(r, 6) == L"추가입금")) {
                grid.SetCellCheckBox(r, 1, 1);
                deposits->OnDepositRowChecked(r);
                ++ticked;
            }
        grid.Invalidate();
        if (what == L"1405-done")
            AfxSetMessageBoxHook([](const MessageBoxRequest&) { return IDYES; });
        else
            // The question, moved off the screen's centre, where Xvfb without a window manager
            // leaves it black.
            ::SetTimer(nullptr, 0, 700, [](HWND, UINT, UINT_PTR id, DWORD) {
                if (HWND box = ::FindWindowW(L"#32770", L"입금신청현황")) {
                    ::KillTimer(nullptr, id);
                    RECT r{};
                    ::GetWindowRect(box, &r);
                    ::SetWindowPos(box, nullptr, r.left + 300, r.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                }
            });
        // Posted: the question's own loop runs while the preview's loop waits.
        ::PostMessageW(screen->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(60730, BN_CLICKED),
                       reinterpret_cast<LPARAM>(screen->GetDlgItem(60730)->GetSafeHwnd()));
    }
    return preview::RunMessageLoop();
}
