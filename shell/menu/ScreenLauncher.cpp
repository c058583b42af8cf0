#include "shell/menu/ScreenLauncher.h"

#include "core/market/VirtualAccount.h"
#include "shell/menu/MenuRules.h"
#include "shell/menu/ScreenLayout.h"
#include "shell/menu/VEXALMenuDlg.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

const ScreenTableRow kScreenTable[] = {
    {1101, 60000, false, false}, {1102, 60010, false, false}, {1103, 60214, false, false},
    {1104, 60020, false, false}, {1105, 60030, false, false}, {1106, 5856, true, true},
    {1107, 9029, true, false},   {1108, 5857, true, false},   {1109, 5858, true, false},
    {1110, 5859, true, false},   {1111, 5860, true, false},   {1201, 151, false, true},
    {1202, 60050, false, false}, {1203, 164, false, false},   {1204, 60070, false, false},
    {1205, 60080, false, false}, {1206, 60090, false, false}, {1208, 60224, false, false},
    {1209, 60110, false, false}, {1301, 160, false, true},    {1302, 60110, false, false},
    {1401, 60120, false, false}, {1402, 60130, false, false}, {1403, 60140, false, false},
    {1404, 60150, false, false}, {1405, 5862, true, true},    {1406, 5863, true, true},
    {1407, 104, true, true},     {1408, 62116, false, false}, {1501, 60170, false, false},
    {1502, 60180, false, false}, {1503, 60190, false, false}, {1504, 5864, true, false},
    {1505, 5865, true, false},   {1601, 5866, true, false},   {1602, 5867, true, false},
    {2101, 172, false, true},    {2103, 180, false, false},   {2104, 62111, false, false},
    {2105, 62112, false, false}, {2106, 62113, false, false}, {2107, 62130, false, false},
    {2108, 62115, false, false}, {2504, 5876, true, false},   {2505, 5877, true, false},
    {9999, 106, true, false},
};
static_assert(sizeof kScreenTable / sizeof kScreenTable[0] == 46);

std::mutex g_CreatorLock;
std::unordered_map<int, ScreenCreator>& Creators()
{
    static std::unordered_map<int, ScreenCreator> creators(17);
    return creators;
}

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

void RegisterScreenCreator(int screen, ScreenCreator creator)
{
    std::lock_guard lock(g_CreatorLock);
    Creators()[screen] = std::move(creator);
}

void ClearScreenCreators()
{
    std::lock_guard lock(g_CreatorLock);
    Creators().clear();
}

const ScreenTableRow* FindScreenRow(int screen)
{
    for (const ScreenTableRow& row : kScreenTable)
        if (row.screen == screen)
            return &row;
    return nullptr;
}

int OpenScreen(int screen, CVEXALMenuDlg* menu, int layoutIndex, int adminMode)
{
    ScreenCreator creator;
    const ScreenTableRow* row = FindScreenRow(screen);
    if (row) {
        std::lock_guard lock(g_CreatorLock);
        auto it = Creators().find(screen);
        if (it != Creators().end())
            creator = it->second;
    }
    int result = 0;
    // A customer never reaches an administrator screen, whatever creator it has.
    if (creator && !(row->adminOnly && !adminMode)) {
        if (screen == 1108 && g_pGlobal->m_nUserGrade == 51) {
            ScreenMessageBox(nullptr, L"[1108] 관리자등록 및 모계좌등록\n창에 접근할수 있는 권한이 아닙니다.", L"Tavrin",
                             MB_OK);
        } else {
            result = creator(menu, layoutIndex, adminMode);
        }
    }
    if (result)
        return 1;
    NotFound(screen);
    return 0;
}

int ScreenOpenLimit(int screen)
{
    const std::size_t count = g_pGlobal->GetScreenKeys(screen).size();
    return static_cast<int>(count) >= menu::ScreenOpenLimitFor(screen) ? 1 : 0;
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
    g.RemoveOpenScreen(*victim);
    menuWnd->m_nOpenCount -= 1;
}

int CheckScreenAccount(int screen)
{
    const CVirtualAccount* accounts = g_pGlobal->m_pVirtualAccount;
    const bool any = accounts && accounts->GetCount() > 0;
    return menu::CheckScreenAccount(screen, accounts && accounts->HasDomesticAccount(),
                                    accounts && accounts->HasOverseasAccount(), any);
}

void MenuTitles(std::map<int, CString>& titles, int loginKind)
{
    titles.clear();
    for (int screen : menu::TitledScreens(loginKind))
        titles[screen] = menu::ScreenTitle(screen, loginKind).c_str();
}

int PlaceNewScreen(CVEXALMenuDlg* menuWnd, int screen, CDialog* dialog, int layoutIndex,
                   const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake)
{
    CGlobal& g = *g_pGlobal;
    const std::uint32_t key = static_cast<std::uint32_t>(menuWnd->m_nNextKey);
    const ScreenTableRow* row = FindScreenRow(screen);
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
        if (row && row->sizeFromLayout)
            dialog->MoveWindow(saved.rect[0], saved.rect[1], saved.rect[2] - saved.rect[0],
                               saved.rect[3] - saved.rect[1]);
        else
            dialog->MoveWindow(saved.rect[0], saved.rect[1], r.Width(), r.Height());
        // Shown first: a normal show after the minimise would restore the window again.
        dialog->ShowWindow(SW_SHOWNORMAL);
        if (saved.minimised == '_')
            dialog->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        return 1;
    }
    if (entry)
        dialog->MoveWindow(entry->m_nCascadeX, entry->m_nCascadeY, r.Width(), r.Height(), TRUE);
    dialog->ShowWindow(SW_SHOWNORMAL);
    return 1;
}

void SetScreenUpdateRecord(std::uint32_t key, const CString& account, const char* code)
{
    CGlobal& g = *g_pGlobal;
    std::string keep;
    {
        std::lock_guard lock(g.GetRegistryLock());
        for (const auto& r : g.m_UpdateList)
            if (r.key == key)
                keep.assign(r.code, strnlen(r.code, sizeof r.code));
    }
    g.StoreScreenAccount(key, account, code ? std::string(code) : keep);
}

namespace {

template <class Pick>
void Broadcast(int kind, Pick pick)
{
    // Nothing to gather the keys for.
    if (!ChangesScreens(kind))
        return;
    CGlobal& g = *g_pGlobal;
    std::vector<std::uint32_t> keys;
    {
        std::lock_guard lock(g.GetRegistryLock());
        for (const auto& r : g.m_UpdateList)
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
