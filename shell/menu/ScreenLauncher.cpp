#include "shell/menu/ScreenLauncher.h"

#include "core/market/VirtualAccount.h"
#include "core/screens/ScreenCatalogue.h"
#include "shell/menu/MenuRules.h"
#include "shell/menu/VEXALMenuDlg.h"

#include <cstring>
#include <optional>

namespace {

void NotFound(int screen)
{
    CString text;
    text.Format(L"%d 화면을 찾을 수 없습니다.", screen);
    ScreenMessageBox(nullptr, text, L"Tavrin", MB_OK);
}

// Kinds 7 (the minute tick) and 8 (a code's text) change nothing on any screen.
bool ChangesScreens(int kind)
{
    return kind >= UPDATE_ACCOUNT_VERIFIED && kind <= UPDATE_CODE_HISTORY;
}

} // namespace

std::vector<screen_layout_data>& ScreenLayouts()
{
    static std::vector<screen_layout_data> layouts;
    return layouts;
}

int OpenScreen(int screen, const screens::ScreenRow* row, IScreenHost& host, int layoutIndex, int adminMode)
{
    ScreenCreator creator = row && row->Opens() ? FindScreenCreator(screen) : ScreenCreator();
    int result = 0;
    // A customer never reaches an administrator screen, whatever creator it has.
    if (creator && !(row->In(screens::kAdminOnly) && !adminMode)) {
        if (screen == 1108 && g_pGlobal->m_nUserGrade == 51) {
            ScreenMessageBox(nullptr, L"[1108] 관리자등록 및 모계좌등록\n창에 접근할수 있는 권한이 아닙니다.",
                             L"Tavrin", MB_OK);
        } else {
            result = creator(host, layoutIndex, adminMode);
        }
    }
    if (result)
        return 1;
    NotFound(screen);
    return 0;
}

int ScreenOpenLimit(int screen, const screens::ScreenRow* row)
{
    const std::size_t count = g_pGlobal->GetScreenKeys(screen).size();
    return static_cast<int>(count) >= screens::OpenLimit(row) ? 1 : 0;
}

void MakeRoomForScreen(CVEXALMenuDlg* menuWnd, int screen)
{
    CGlobal& g = *g_pGlobal;
    std::vector<menu::OpenScreenView> open;
    {
        std::lock_guard lock(g.GetRegistryLock());
        // Keys rise with every open and are never reused, so key order is the registry's order.
        for (int k = 0; k < menuWnd->m_nNextKey; ++k) {
            const auto key = static_cast<std::uint32_t>(k);
            if (CProcessControl* e = g.FindOpenScreen(key))
                open.push_back({key, e->m_nScreenNo, static_cast<int>(g.GetScreenKeys(e->m_nScreenNo).size())});
        }
    }
    auto victim = menu::ChooseScreenToClose(open, menuWnd->m_nOpenCount, g.m_nMaxOpenScreens,
                                            menuWnd->m_Dlg1001.m_Page1.m_nCloseOrder, screen);
    if (!victim)
        return;
    // A screen with a close path of its own leaves through it (freeing what it holds, lowering
    // the open count); any other just loses its entry, which destroys its window.
    if (CProcessControl* entry = g.FindOpenScreen(*victim))
        if (auto* screen = dynamic_cast<IScreenClose*>(entry->m_pDialog)) {
            screen->StopRealtime();
            screen->CloseScreen();
        }
    if (g.FindOpenScreen(*victim)) {
        g.RemoveOpenScreen(*victim);
        menuWnd->m_nOpenCount -= 1;
    }
}

int CheckScreenAccount(const screens::ScreenRow* row)
{
    const CVirtualAccount* accounts = g_pGlobal->m_pVirtualAccount;
    const bool any = accounts && accounts->GetCount() > 0;
    return menu::CheckScreenAccount(row, accounts && accounts->HasDomesticAccount(),
                                    accounts && accounts->HasOverseasAccount(), any);
}

void MenuTitles(std::map<int, CString>& titles, int loginKind)
{
    titles.clear();
    for (const screens::ScreenRow& row : screens::Catalogue()) {
        const std::wstring_view title = screens::ScreenTitle(row.number, loginKind);
        if (!title.empty())
            titles[row.number] = CString(title.data(), static_cast<int>(title.size()));
    }
}

namespace {

// Moves a screen to (x, y) with the size w × h, brought inside the work area of the monitor it
// lands on and with its caption clear of the menu bar.
void MoveIntoWorkArea(CDialog& dialog, HWND bar, int x, int y, int w, int h)
{
    const RECT wanted{x, y, x + w, y + h};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{};
    if (::GetMonitorInfoW(::MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::optional<menu::Area> barArea;
    RECT b{};
    if (bar && ::IsWindowVisible(bar) && !::IsIconic(bar) && ::GetWindowRect(bar, &b))
        barArea = menu::Area{b.left, b.top, b.right, b.bottom};
    const int caption = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFIXEDFRAME);
    const menu::Area fit =
        menu::FitScreenWindow({x, y, x + w, y + h}, {work.left, work.top, work.right, work.bottom}, barArea, caption);
    dialog.MoveWindow(fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, TRUE);
}

} // namespace

int PlaceScreenWindow(std::uint32_t key, int screen, const screens::ScreenRow* row, CDialog& screenDialog,
                      int layoutIndex, const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake,
                      HWND bar)
{
    CGlobal& g = *g_pGlobal;
    CDialog* dialog = &screenDialog;
    g.RegisterOpenScreen(key, screen, dialog, intake);
    if (setKey)
        setKey(key);
    if (!dialog->Create(row ? row->templateId : 0, nullptr)) {
        g.RemoveOpenScreen(key);
        return 0;
    }
    CProcessControl* entry = g.FindOpenScreen(key);
    CRect r;
    dialog->GetWindowRect(&r);
    auto& layouts = ScreenLayouts();
    if (layoutIndex >= 0 && static_cast<std::size_t>(layoutIndex) < layouts.size()) {
        const screen_layout_data& saved = layouts[static_cast<std::size_t>(layoutIndex)];
        if (row && row->In(screens::kSizeFromLayout))
            MoveIntoWorkArea(*dialog, bar, saved.rect[0], saved.rect[1], saved.rect[2] - saved.rect[0],
                             saved.rect[3] - saved.rect[1]);
        else
            MoveIntoWorkArea(*dialog, bar, saved.rect[0], saved.rect[1], r.Width(), r.Height());
        // Shown first: a normal show after the minimise would restore the window again.
        dialog->ShowWindow(SW_SHOWNORMAL);
        if (saved.minimised == '_')
            dialog->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        return 1;
    }
    if (entry)
        MoveIntoWorkArea(*dialog, bar, entry->m_nCascadeX, entry->m_nCascadeY, r.Width(), r.Height());
    dialog->ShowWindow(SW_SHOWNORMAL);
    return 1;
}

void SetScreenUpdateRecord(std::uint32_t key, const CString& account, const char* code)
{
    CGlobal& g = *g_pGlobal;
    std::string keep;
    {
        std::lock_guard lock(g.GetRegistryLock());
        for (const auto& r : g.UpdateList())
            if (r.key == key)
                keep.assign(r.code, strnlen(r.code, sizeof r.code));
    }
    g.StoreScreenAccount(key, account, code ? std::string(code) : keep);
}

namespace {

template <class Pick> void Broadcast(int kind, Pick pick)
{
    // Nothing to gather the keys for.
    if (!ChangesScreens(kind))
        return;
    CGlobal& g = *g_pGlobal;
    std::vector<std::uint32_t> keys;
    {
        std::lock_guard lock(g.GetRegistryLock());
        for (const auto& r : g.UpdateList())
            if (pick(r))
                keys.push_back(r.key);
    }
    for (std::uint32_t key : keys) {
        CProcessControl* entry = nullptr;
        {
            std::lock_guard lock(g.GetRegistryLock());
            entry = g.FindOpenScreen(key);
        }
        // On the user-interface thread, the only one that removes entries.
        if (entry)
            BroadcastScreenUpdate(*entry, kind);
    }
}

} // namespace

void BroadcastToScreens(int kind)
{
    Broadcast(kind, [](const process_update_data&) { return true; });
}

void BroadcastToAccountScreens(const CString& account)
{
    char text[14] = {};
    CTamo::StringToChar(account.GetString(), text, sizeof text);
    Broadcast(UPDATE_ACCOUNT_VERIFIED,
              [&](const process_update_data& r) { return std::strncmp(r.account, text, sizeof text) == 0; });
}

void BroadcastToCodeScreens(const char* code)
{
    if (!code)
        return;
    Broadcast(8, [&](const process_update_data& r) { return std::strncmp(r.code, code, sizeof r.code) == 0; });
}

void BroadcastScreenUpdate(CProcessControl& entry, int kind)
{
    if (!ChangesScreens(kind))
        return;
    if (auto* target = dynamic_cast<IScreenUpdate*>(entry.m_pDialog))
        target->OnScreenUpdate(kind);
}
