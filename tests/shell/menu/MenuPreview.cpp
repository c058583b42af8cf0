// Opens one of the menu's windows for a look under Xvfb (scripts/screenshot.sh):
//   menu_preview.exe menu-customer | menu-admin | settings | settings-notices | toolbar | notice | clock | page |
//   notifier
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketTypes.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "shell/menu/resource.h"

#include <cstring>

namespace {

void Loop()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmdLine, int)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    CGlobal& g = *g_pGlobal;
    g.LoadSkinBitmaps();
    const std::wstring what = cmdLine ? cmdLine : L"";
    g.m_nLoginKind = what == L"menu-admin" ? 55 : 54;
    g.m_nUserGrade = 52;
    g.SetUserPaths(L"preview");

    if (what == L"settings" || what == L"settings-notices") {
        static CVEXAL1001Dlg dlg;
        // The second page, as a click on its tab shows it, once the dialog is up.
        if (what == L"settings-notices") {
            static const wchar_t* path = L"C:\\Program Files\\Tavrin Trading Terminal\\Sound\\Sell fill.wav";
            dlg.m_Page2.m_strFillPath[0] = path;
            ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
                ::KillTimer(nullptr, id);
                dlg.m_Tab.SetCurSel(1);
                NMHDR nm{dlg.m_Tab.m_hWnd, static_cast<UINT_PTR>(dlg.m_Tab.GetDlgCtrlID()), TCN_SELCHANGE};
                dlg.SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
            });
        }
        dlg.DoModal();
        return 0;
    }
    if (what == L"toolbar") {
        // Toolbar set-up with the customer defaults chosen and one row of each list selected.
        std::vector<menu::ToolbarItem> saved = CVEXAL1002Dlg::ResetItems(54);
        CVEXAL1002Dlg dlg;
        dlg.m_pSaved = &saved;
        ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            if (auto* d = dynamic_cast<CVEXAL1002Dlg*>(
                    CWnd::FromHandlePermanent(::FindWindowW(nullptr, L"[1002] 화면툴바설정")))) {
                d->GetMenuGrid()->SetHighlightRow(2);
                d->GetChosenGrid()->SetHighlightRow(1);
            }
        });
        dlg.DoModal();
        return 0;
    }
    if (what == L"clock") {
        CVEXALClockDlg clock;
        clock.Create(CVEXALClockDlg::IDD, nullptr);
        clock.ShowWindow(SW_SHOW);
        clock.SetWindowText(L"preview clock");
        Loop();
        return 0;
    }
    if (what == L"page") {
        CVEXALVaAtnd page;
        page.DoModal();
        return 0;
    }
    if (what == L"notice") {
        CVEXALAlramDlg alarm;
        alarm.Create(CVEXALAlramDlg::IDD, nullptr);
        alarm.PlaceWindow();
        for (int i = 0; i < 2; ++i) {
            tag_pk_notice_alram_sc r{};
            r.type = PKT_NOTICE_ALARM_PUSH;
            r.kind = 1;
            std::strcpy(r.title, CTamo::StringToChar(L"장 운영시간 변경 안내").c_str());
            std::strcpy(r.content,
                        CTamo::StringToChar(L"금일 지수선물 야간거래는 시스템 점검으로 30분 늦게 시작합니다.\r\n"
                                            L"주문 전 체결 알림창 설정을 확인해 주시기 바랍니다.")
                            .c_str());
            alarm.AppendNotice(reinterpret_cast<const std::uint8_t*>(&r), sizeof r);
        }
        Loop();
        return 0;
    }
    CVEXALMenuDlg menuWnd;
    menuWnd.m_bRunStartup = false;
    menuWnd.CreateMenuWindow();
    menuWnd.AddToHistory(1203);
    menuWnd.AddToHistory(1201);
    menuWnd.SetWindowText(what == L"menu-admin" ? L"preview menu admin" : L"preview menu customer");
    if (what == L"notifier") {
        const CString lines[5] = {L"KR4101W30000", L"매수 체결", L"1계약", L"352.45", L"10:12:31"};
        menuWnd.m_Dlg1001.m_Page2.m_nMsgPosition = 4;
        menuWnd.m_Dlg1001.m_Page2.m_nMsgTime = 60;
        menuWnd.ShowFillNotice(IDB_NOTIFIER_BUY, L"체결 알림", lines);
    }
    Loop();
    return 0;
}
