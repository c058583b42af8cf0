#include "shell/menu/VEXALMenuDlg.h"

#include "shell/app/VEXALDlg.h"

#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "controls/skin/SkinRegion.h"
#include "shell/app/VEXALLoginDlg.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALLogoutDlg.h"
#include "shell/menu/resource.h"
#include "trading/orders/OrderModule.h"

#include <shellapi.h>

#include <cstring>

namespace {

constexpr UINT_PTR kStartTimer = 0;
// Posted when the screen-number box takes the focus: select its number.
constexpr UINT kSelectTypedNumber = WM_APP + 1;

// The system buttons: bound, skinned and released from this one list.
struct ButtonSkin {
    int id;
    MyWBButton CVEXALMenuDlg::*button;
    int offset; // within the theme set
    int borders[4];
};
const ButtonSkin kButtonSkins[] = {
    {IDC_MAIN_MENU, &CVEXALMenuDlg::m_btnMenu, THEME_BUTTON_MENU, {3, 3, 2, 2}},
    {IDC_CLOSE_ALL, &CVEXALMenuDlg::m_btnCloseAll, THEME_BUTTON_ALL, {2, 2, 2, 2}},
    {IDC_SETTINGS, &CVEXALMenuDlg::m_btnSettings, THEME_BUTTON_CONFIG, {2, 2, 2, 2}},
    {IDC_MINIMIZE, &CVEXALMenuDlg::m_btnMinimize, THEME_BUTTON_MINIMIZE, {4, 4, 2, 4}},
    {IDC_TOPMOST, &CVEXALMenuDlg::m_btnTopmost, THEME_BUTTON_TOP, {4, 4, 2, 4}},
    {IDC_LOGOUT, &CVEXALMenuDlg::m_btnLogout, THEME_BUTTON_LOGOUT, {4, 4, 2, 4}},
};

// Within 20 pixels of an edge of the work area, the bar snaps to it.
void SnapToEdges(int& pos, int size, int extent)
{
    if (pos >= -20 && pos <= 20)
        pos = 0;
    if (pos + size >= extent - 20 && pos + size <= extent + 20)
        pos = extent - size;
}

// The web site of the account-opening pages.
constexpr wchar_t kServiceSite[] = L"http://www.tavrin.co.kr";

bool IsTestServer()
{
    return std::strncmp(g_pGlobal->m_ServerInfo.type, "TEST", 4) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CVEXALMenuDlg, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(UM_DISCONNECTED, &CVEXALMenuDlg::OnDisconnected)
    ON_MESSAGE(UM_NOTICE_ALARM, &CVEXALMenuDlg::OnNoticeAlarm)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_WINDOWPOSCHANGING, &CVEXALMenuDlg::OnWindowPosChanging)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_MAIN_MENU, &CVEXALMenuDlg::ShowMainMenu)
    ON_CBN_EDITCHANGE(IDC_SCREEN_NUMBER, &CVEXALMenuDlg::OnComboEditChange)
    ON_CBN_SELCHANGE(IDC_SCREEN_NUMBER, &CVEXALMenuDlg::OnComboSelChange)
    ON_CBN_SETFOCUS(IDC_SCREEN_NUMBER, &CVEXALMenuDlg::OnComboSetFocus)
    ON_MESSAGE(kSelectTypedNumber, &CVEXALMenuDlg::OnSelectTypedNumber)
    ON_BN_CLICKED(IDC_CLOSE_ALL, &CVEXALMenuDlg::OnCloseAll)
    ON_BN_CLICKED(IDC_SETTINGS, &CVEXALMenuDlg::OnSettings)
    ON_BN_CLICKED(IDC_MINIMIZE, &CVEXALMenuDlg::OnMinimize)
    ON_BN_CLICKED(IDC_TOPMOST, &CVEXALMenuDlg::OnTopmost)
    ON_BN_CLICKED(IDC_LOGOUT, &CVEXALMenuDlg::OnLogoutButton)
    ON_BN_CLICKED(IDC_SAMPLE_NOTICE, &CVEXALMenuDlg::OnSampleNotice)
    ON_COMMAND(ID_SERVICE_END, &CVEXALMenuDlg::OnLogoutButton)
    ON_COMMAND(ID_CLOCK_TOGGLE, &CVEXALMenuDlg::OnClockToggle)
    ON_COMMAND(ID_ADMIN_VIEW, &CVEXALMenuDlg::OnAdminView)
    ON_COMMAND_RANGE(IDC_TOOLBAR_FIRST, IDC_TOOLBAR_LAST, &CVEXALMenuDlg::OnToolbarButton)
    ON_COMMAND_RANGE(ID_SETTINGS_1001, ID_SCREEN_LAST, &CVEXALMenuDlg::OnMenuScreen)
END_MESSAGE_MAP()

CVEXALMenuDlg::CVEXALMenuDlg(CWnd* parent) : CDialog(IDD, parent) {}

CVEXALMenuDlg::~CVEXALMenuDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVEXALMenuDlg::CreateMenuWindow()
{
    if (!Create(IDD, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CVEXALMenuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CGlobal& g = *g_pGlobal;
    g.SetMenuWindow(m_hWnd);
    g.SetScreenOwner(this);
    g.SetSoundEventHost(this);
    // A code whose text changes is told to the screens that show it.
    SetCodeTextListener([](const std::string& code) { BroadcastToCodeScreens(code.c_str()); });

    // The login time, low half first, in the first two state words.
    const std::int64_t now = g.m_ServerTime.GetTime();
    g.m_nState[0] = static_cast<int>(now & 0xFFFFFFFF);
    g.m_nState[1] = static_cast<int>(now >> 32);

    for (const ButtonSkin& b : kButtonSkins)
        (this->*b.button).SubclassDlgItem(b.id, this);
    for (int i = 0; i < 5; ++i)
        m_btnToolbar[i].SubclassDlgItem(IDC_TOOLBAR_FIRST + i, this);
    m_cbScreen.SubclassDlgItem(IDC_SCREEN_NUMBER, this);

    ApplySkin(g.m_nLoginKind == 54 ? 2 : 1);
    ApplyWindowSize();
    const BITMAP* bar = g.GetSkinInfo(m_nSkin);
    CRect self;
    GetWindowRect(&self);
    m_rcWindow = CRect(0, 0, bar ? bar->bmWidth : self.Width(), bar ? bar->bmHeight : self.Height());

    m_Notifier.Create(this);
    m_Notifier.CreateFonts();
    m_Notifier.SetTextColours(RGB(0, 0, 0), RGB(0, 0, 200));
    m_Notifier.SetSkin(IDB_NOTIFIER_BUY);
    const CSize ns = m_Notifier.GetSkinSize();
    m_Notifier.SetTextRect(CRect(10, 40, ns.cx - 10, ns.cy - 25));
    m_Notifier.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    LoadSettings();
    LoadToolbar();
    MoveWindow(m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height());
    ApplyToolbar();
    MenuTitles(g.m_ScreenTitles, g.m_nLoginKind);
    g.m_nMaxOpenScreens = m_Dlg1001.m_Page1.m_nRunScreenCount;
    m_InitDlg.m_pMenu = this;

    m_cbScreen.LimitText(4);
    if (HFONT font = g.GetFixedFont(2))
        m_cbScreen.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_cbScreen.SendMessage(CB_SETMINVISIBLE, 10);
    m_cbScreen.SetItemHeight(-1, 18);
    m_cbScreen.AddColumn();
    m_cbScreen.AddColumn();

    m_AlarmDlg.Create(CVEXALAlramDlg::IDD, nullptr);
    m_AlarmDlg.PlaceWindow();
    m_AlarmDlg.ShowWindow(SW_HIDE);

    m_ClockDlg.Create(CVEXALClockDlg::IDD, nullptr);
    m_ClockDlg.ShowWindow(m_bClockShown ? SW_SHOW : SW_HIDE);

    m_SoundThread.Start();
    SetTimer(kStartTimer, 10);
    return TRUE;
}

void CVEXALMenuDlg::ApplySkin(int kind)
{
    if (kind != 1 && kind != 2)
        return;
    CGlobal& g = *g_pGlobal;
    m_nSkin = kind == 1 ? SKIN_THEME1_MENUBAR : SKIN_THEME2_MENUBAR;
    for (const ButtonSkin& b : kButtonSkins) {
        MyWBButton& button = this->*b.button;
        if (!button.GetSafeHwnd())
            continue;
        HBITMAP strip = g.GetSkin(m_nSkin + b.offset);
        // The button keeps its own slices of the strip, so the test server's strip goes with this scope.
        CBitmap test;
        if (b.id == IDC_MAIN_MENU && IsTestServer() &&
            test.LoadBitmap(kind == 1 ? IDB_MENU_TEST_ADMIN : IDB_MENU_TEST_CUSTOMER))
            strip = static_cast<HBITMAP>(test.GetSafeHandle());
        button.SetBitmapStrip(strip, b.borders[0], b.borders[1], b.borders[2], b.borders[3]);
    }
    for (MyWBButton& button : m_btnToolbar)
        if (button.GetSafeHwnd())
            button.SetBitmapStrip(g.GetSkin(m_nSkin + THEME_BUTTON_TOOLBAR), 3, 3, 3, 3);
}

void CVEXALMenuDlg::ApplyWindowSize()
{
    const BITMAP* bar = g_pGlobal->GetSkinInfo(m_nSkin);
    if (!bar) {
        SetWindowRgn(static_cast<HRGN>(nullptr), TRUE);
        return;
    }
    SetWindowPos(nullptr, 0, 0, bar->bmWidth, bar->bmHeight, SWP_NOZORDER);
    SetWindowRgn(CreateRegionFromBitmap(g_pGlobal->GetSkin(m_nSkin)), TRUE);
}

void CVEXALMenuDlg::ApplyToolbar()
{
    for (int i = 0; i < 5; ++i) {
        CWnd* button = GetDlgItem(IDC_TOOLBAR_FIRST + i);
        if (i < static_cast<int>(m_ToolbarItems.size())) {
            m_ToolbarNumbers[i] = menu::LeadingNumber(m_ToolbarItems[static_cast<std::size_t>(i)].number);
            if (button) {
                button->SetWindowText(m_ToolbarItems[static_cast<std::size_t>(i)].name.c_str());
                button->ShowWindow(SW_SHOW);
                button->Invalidate();
            }
        } else {
            m_ToolbarNumbers[i] = 0;
            if (button)
                button->ShowWindow(SW_HIDE);
        }
    }
}

int CVEXALMenuDlg::FindMenuItem(HMENU menuHandle, const CString& text)
{
    const int n = ::GetMenuItemCount(menuHandle);
    for (int i = 0; i < n; ++i) {
        wchar_t buffer[128] = {};
        ::GetMenuStringW(menuHandle, static_cast<UINT>(i), buffer, 128, MF_BYPOSITION);
        if (text == buffer)
            return i;
    }
    return -1;
}

void CVEXALMenuDlg::ShowMainMenu()
{
    CMenu bar;
    if (!bar.LoadMenu(g_pGlobal->m_nLoginKind == 55 ? IDR_MENU_ADMIN : IDR_MENU_CUSTOMER))
        return;
    HMENU popup = bar.GetSubMenu(0);
    if (!popup)
        return;
    const CString from = m_bClockShown ? L"시계보기" : L"시계닫기";
    const CString to = m_bClockShown ? L"시계닫기" : L"시계보기";
    const int at = FindMenuItem(popup, from);
    if (at >= 0)
        ::ModifyMenuW(popup, static_cast<UINT>(at), MF_BYPOSITION | MF_STRING, ID_CLOCK_TOGGLE, to);
    CRect r;
    if (CWnd* button = GetDlgItem(IDC_MAIN_MENU))
        button->GetWindowRect(&r);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN, r.left, r.bottom + 7, 0, m_hWnd, nullptr);
}

void CVEXALMenuDlg::OnTimer(UINT_PTR id)
{
    if (id != kStartTimer) {
        Default();
        return;
    }
    KillTimer(kStartTimer);
    if (m_bRunStartup)
        RunStartupSequence();
}

void CVEXALMenuDlg::RunStartupSequence()
{
    if (m_InitDlg.DoModal() != IDOK)
        return;
    if (!m_bConnected)
        return;
    LoadLayout();
    LoadShareInfo();
    const bool notice = m_Dlg1001.m_Page1.m_nAlwaysNotice != 0;
    if (m_Dlg1001.m_Page1.m_nStartScreenStatus) {
        const auto& layouts = ScreenLayouts();
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const int number = layouts[i].screen;
            if (number < 1101 || number > 9999)
                continue;
            if (notice && number == 1105)
                continue;
            OpenByLoginKind(number, static_cast<int>(i));
            ::Sleep(1);
        }
    }
    if (notice)
        OpenByLoginKind(1105, -1);
}

int CVEXALMenuDlg::OpenCustomerScreen(int number, int layoutIndex)
{
    return OpenScreenPath(screens::FindScreen(number), number, layoutIndex, false);
}

int CVEXALMenuDlg::OpenAdminScreen(int number, int layoutIndex)
{
    return OpenScreenPath(screens::FindScreen(number), number, layoutIndex, true);
}

int CVEXALMenuDlg::OpenByLoginKind(int number, int layoutIndex)
{
    return OpenScreenPath(screens::FindScreen(number), number, layoutIndex,
                          g_pGlobal->m_nLoginKind == screens::kAdminLoginKind);
}

int CVEXALMenuDlg::OpenScreenPath(const screens::ScreenRow* row, int number, int layoutIndex, bool admin)
{
    auto store = CurrentMasterCodeStore();
    if (!store || store->GetCodeCount() == 0) {
        ScreenMessageBox(nullptr, L"종목마스터코드를 받지 못하였습니다.\n관리자에게 문의해주세요.", L"Tavrin", MB_OK);
        return 0;
    }
    const int account = CheckScreenAccount(row);
    if (account == -1) {
        ScreenMessageBox(nullptr, L"거래가능한 상품이 없습니다.(계좌 없음)", L"Tavrin", MB_OK);
        return 0;
    }
    if (account == 1 || account == 2) {
        if (admin) {
            ScreenMessageBox(nullptr,
                             account == 1 ? L"거래가능한 상품이 없습니다.(국내계좌 없음)"
                                          : L"거래가능한 상품이 없습니다.(해외계좌 없음)",
                             L"Tavrin", MB_OK);
        } else if (layoutIndex < 0) {
            const bool domestic = account == 1;
            const int answer =
                ScreenMessageBox(nullptr,
                                 domestic ? L"국내파생상품 거래를 위해 계좌를 개설하셔야 합니다.\n\n이동하시겠습니까?"
                                          : L"해외파생상품 거래를 위해 계좌를 개설하셔야 합니다.\n\n이동하시겠습니까?",
                                 domestic ? L"국내파생상품 계좌개설" : L"해외파생상품 계좌개설", MB_YESNO);
            if (answer == IDYES)
                OpenAccountPage(domestic ? 1 : 2);
        }
        return 0;
    }
    if (ScreenOpenLimit(number, row)) {
        if (CProcessControl* first = g_pGlobal->FindOpenScreenByNumber(number))
            if (HWND wnd = first->GetScreenHwnd())
                ::SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
        return 0;
    }
    MakeRoomForScreen(this, number);
    // The creator comes back through PlaceNewScreen, which takes the row from here.
    m_pOpeningRow = row;
    const int opened = OpenScreen(number, row, *this, layoutIndex, admin ? 1 : 0);
    m_pOpeningRow = nullptr;
    // A screen that refuses as it opens has already closed through ScreenClosing, so counting
    // it here would leave the count one high; the registry knows what is open.
    m_nOpenCount = static_cast<int>(g_pGlobal->GetOpenScreenCount());
    if (!opened)
        return 0;
    m_nNextKey += 1;
    return 1;
}

void CVEXALMenuDlg::OnMenuScreen(UINT id)
{
    const int n = static_cast<int>(id) - ID_SCREEN_BASE;
    const screens::ScreenRow* row = screens::FindScreen(n);
    if (row && row->library == screens::kMenu) {
        OnSettingsCommand(n);
        return;
    }
    OpenScreenPath(row, n, -1, g_pGlobal->m_nLoginKind == screens::kAdminLoginKind);
}

void CVEXALMenuDlg::OnSettingsCommand(int number)
{
    switch (number) {
    case 1001:
        if (m_Dlg1001.DoModal() == IDOK)
            g_pGlobal->m_nMaxOpenScreens = m_Dlg1001.m_Page1.m_nRunScreenCount;
        break;
    case 1002:
        // The dialog edits a copy of the toolbar list and writes it back on OK.
        m_Dlg1002.m_pSaved = &m_ToolbarItems;
        m_Dlg1002.m_nLoginKind = g_pGlobal->m_nLoginKind;
        if (m_Dlg1002.DoModal() == IDOK)
            ApplyToolbar();
        break;
    case 1003: {
        CWnd* main = AfxGetMainWnd();
        if (main)
            main->ShowWindow(SW_MINIMIZE);
        const INT_PTR result = m_Dlg1003.DoModal();
        g_pGlobal->MinimizeOpenScreens();
        if (main)
            main->ShowWindow(SW_RESTORE);
        if (result != IDOK)
            OnLogout();
        break;
    }
    default:
        break;
    }
}

void CVEXALMenuDlg::OnSettings()
{
    OnSettingsCommand(1001);
}

void CVEXALMenuDlg::OpenTypedNumber(const CString& text)
{
    auto number = menu::TypedScreenNumber(text.GetString());
    if (!number)
        return;
    // A typed number exists when the user's menu has a title for it (the titles are the
    // catalogue's); whether it then opens is the launcher's answer from the same row.
    const int loginKind = g_pGlobal->m_nLoginKind;
    const screens::ScreenRow* row = screens::FindScreen(*number);
    if (screens::ScreenTitle(row, loginKind).empty()) {
        CString message;
        message.Format(L"%d 화면을 찾을 수 없습니다.", *number);
        ScreenMessageBox(nullptr, message, L"Tavrin", MB_OK);
        return;
    }
    AddToHistory(*number);
    OpenScreenPath(row, *number, -1, loginKind == screens::kAdminLoginKind);
}

void CVEXALMenuDlg::AddToHistory(int number)
{
    menu::AddToHistory(m_History, number);
    if (!m_cbScreen.GetSafeHwnd())
        return;
    for (int i = m_cbScreen.GetCount() - 1; i >= 0; --i)
        m_cbScreen.DeleteString(static_cast<UINT>(i));
    // CMCComboBox keeps its rows with the items; a fresh combo list holds only the history.
    const auto& titles = g_pGlobal->m_ScreenTitles;
    for (auto it = m_History.rbegin(); it != m_History.rend(); ++it) {
        auto* row = new CMCRow();
        CString num;
        num.Format(L"%04d", *it);
        row->SetCellText(0, num);
        auto t = titles.find(*it);
        row->SetCellText(1, t == titles.end() ? CString() : t->second);
        if (!m_cbScreen.AddRow(row))
            delete row;
    }
    for (int j = 0; j < m_cbScreen.GetCount(); ++j)
        m_cbScreen.SetItemHeight(j, 18);
    m_cbScreen.FitColumnWidths();
}

void CVEXALMenuDlg::OnComboEditChange()
{
    OpenTypedNumber(m_cbScreen.GetWindowText());
}

void CVEXALMenuDlg::OnComboSetFocus()
{
    // A click places the edit's caret after the focus arrives: the selection is made once that
    // click is handled, so the next number typed replaces the old one.
    PostMessage(kSelectTypedNumber);
}

LRESULT CVEXALMenuDlg::OnSelectTypedNumber(WPARAM, LPARAM)
{
    if (m_cbScreen.GetSafeHwnd() && ::IsChild(m_cbScreen.m_hWnd, ::GetFocus()))
        m_cbScreen.SetEditSel(0, -1);
    return 0;
}

void CVEXALMenuDlg::OnComboSelChange()
{
    const int item = m_cbScreen.GetCurSel();
    if (CMCRow* row = m_cbScreen.GetRow(item))
        OpenTypedNumber(row->GetCellText(0));
}

void CVEXALMenuDlg::OnToolbarButton(UINT id)
{
    const int i = static_cast<int>(id) - IDC_TOOLBAR_FIRST;
    if (i < 0 || i >= 5)
        return;
    CString text;
    text.Format(L"%d", m_ToolbarNumbers[i]);
    OpenTypedNumber(text);
}

void CVEXALMenuDlg::OnClockToggle()
{
    m_bClockShown = m_bClockShown ? 0 : 1;
    m_ClockDlg.ShowWindow(m_bClockShown ? SW_SHOW : SW_HIDE);
}

void CVEXALMenuDlg::OnAdminView()
{
    OpenByLoginKind(9999, -1);
}

void CVEXALMenuDlg::OnTopmost()
{
    const bool topmost = !(GetExStyle() & WS_EX_TOPMOST);
    SetWindowPos(topmost ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_btnTopmost.SetPressedLook(topmost ? TRUE : FALSE);
    m_btnTopmost.Invalidate();
}

void CVEXALMenuDlg::OnMinimize()
{
    if (CWnd* main = AfxGetMainWnd())
        main->ShowWindow(SW_MINIMIZE);
}

void CVEXALMenuDlg::OnCloseAll()
{
    const int answer =
        ScreenMessageBox(nullptr, L"모든 화면을 종료합니다.\n\n계속 진행하시겠습니까?", L"화면닫기", MB_YESNO);
    if (answer != IDYES)
        return;
    g_pGlobal->DisableAllScreens();
    g_pGlobal->CloseAllScreens();
    m_nOpenCount = 0;
}

void CVEXALMenuDlg::OnLogoutButton()
{
    OnLogout();
}

void CVEXALMenuDlg::OnCancel()
{
    // Escape never reaches here (PreTranslateMessage); this is the main window asking to log out.
    OnLogout();
}

void CVEXALMenuDlg::OnLogout()
{
    CVEXALLogoutDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    g_pGlobal->m_ServerTime.Timer().Stop();
    SaveLayout();
    g_pGlobal->DisableAllScreens();
    g_pGlobal->CloseAllScreens();
    m_nOpenCount = 0;
    EndProgram();
}

void CVEXALMenuDlg::EndProgram()
{
    // The hidden main window ends its modal loop, and the program with it; it closes this window.
    if (auto* main = dynamic_cast<CVEXALDlg*>(AfxGetMainWnd())) {
        main->EndProgram();
        return;
    }
    if (CWnd* main = AfxGetMainWnd(); main && main != this && main->GetSafeHwnd())
        main->DestroyWindow();
    else
        DestroyWindow();
}

void CVEXALMenuDlg::OpenAccountPage(int kind)
{
    const wchar_t* path = kind == 1   ? L"/membership/open_domestic_account_agree.html"
                          : kind == 2 ? L"/membership/open_overseas_account_agree.html"
                                      : nullptr;
    if (!path)
        return;
    const CString address = CString(kServiceSite) + path;
    // Through the page view, which hands web addresses to the user's browser.
    CExplorer_argee view;
    view.Navigate(address);
}

LRESULT CVEXALMenuDlg::OnDisconnected(WPARAM, LPARAM)
{
    m_bConnected = 0;
    CGlobal& g = *g_pGlobal;
    g.DisableAllScreens();
    DisableMainWindow();
    CWnd* main = AfxGetMainWnd();
    AfxShowMessageBox(main ? main->GetSafeHwnd() : nullptr,
                      L"통신상태가 불량하여 서버와의 접속이 끊어졌습니다.\nHTS 종료 후 재접속 하시기 바랍니다.",
                      L"Tavrin", MB_OK);
    if (CountOpenWindows() < 2)
        EnableWindow(TRUE);
    SaveLayout();
    g.CloseAllScreens();
    m_nOpenCount = 0;
    for (CDialog* modal :
         {static_cast<CDialog*>(&m_InitDlg), static_cast<CDialog*>(&m_Dlg1001), static_cast<CDialog*>(&m_Dlg1003)})
        if (modal->GetSafeHwnd())
            modal->EndDialog(IDCANCEL);
    EndProgram();
    return 0;
}

LRESULT CVEXALMenuDlg::OnNoticeAlarm(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    OnNoticePush(packet.data(), packet.size());
    return 0;
}

bool CVEXALMenuDlg::OnNoticePush(const std::uint8_t* packet, std::size_t length)
{
    if (!m_AlarmDlg.GetSafeHwnd())
        return false;
    return m_AlarmDlg.AppendNotice(packet, length);
}

void CVEXALMenuDlg::ShowFillNotice(UINT skinId, const CString& title, const CString lines[5])
{
    const CVEXAL1001Page2& p = m_Dlg1001.m_Page2;
    if (!p.m_nMsgCheck)
        return;
    m_Notifier.SetSkin(skinId);
    m_Notifier.SetTextLines(lines);
    m_Notifier.Show(title, p.m_nMsgTime * 1000, p.m_nMsgPosition);
}

void CVEXALMenuDlg::OnSampleNotice()
{
    const CString lines[5] = {L"KR4101", L"매수 체결", L"1계약", L"", L"샘플"};
    ShowFillNotice(IDB_NOTIFIER_BUY, L"체결 알림", lines);
}

void CVEXALMenuDlg::OnDestroy()
{
    CDialog::OnDestroy();
    SetCodeTextListener(nullptr);
    SaveSettings();
    SaveShareInfo();
    SaveToolbar();
    if (m_SoundThread.m_hThread)
        m_SoundThread.Stop();
    for (CWnd* popup :
         {static_cast<CWnd*>(&m_AlarmDlg), static_cast<CWnd*>(&m_ClockDlg), static_cast<CWnd*>(&m_Notifier)})
        if (popup->GetSafeHwnd())
            popup->DestroyWindow();
    CGlobal& g = *g_pGlobal;
    if (g.GetMenuWindow() == m_hWnd)
        g.SetMenuWindow(nullptr);
    g.SetScreenOwner(nullptr);
    g.SetSoundEventHost(nullptr);
    for (const ButtonSkin& b : kButtonSkins)
        (this->*b.button).UnsubclassWindow();
    for (MyWBButton& b : m_btnToolbar)
        b.UnsubclassWindow();
    m_cbScreen.UnsubclassWindow();
}

void CVEXALMenuDlg::OnClose()
{
    DestroyWindow();
}

BOOL CVEXALMenuDlg::OnEraseBkgnd(CDC* dc)
{
    HBITMAP skin = g_pGlobal->GetSkin(m_nSkin);
    const BITMAP* bm = g_pGlobal->GetSkinInfo(m_nSkin);
    if (!skin || !bm)
        return static_cast<BOOL>(Default());
    DrawSkin(*dc, skin, bm->bmWidth, bm->bmHeight);
    return TRUE;
}

LRESULT CVEXALMenuDlg::OnNcHitTest(CPoint)
{
    LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CVEXALMenuDlg::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    Default();
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!pos || (pos->flags & SWP_NOMOVE))
        return 0;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SnapToEdges(pos->x, pos->cx, work.right - work.left);
    SnapToEdges(pos->y, pos->cy, work.bottom - work.top);
    return 0;
}

BOOL CVEXALMenuDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
        OnLogout();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        HWND parent = focus ? ::GetParent(focus) : nullptr;
        if (parent && ::GetDlgCtrlID(parent) == IDC_SCREEN_NUMBER)
            OpenTypedNumber(m_cbScreen.GetWindowText());
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The menu's own dialogs are catalogue rows too; their classes keep the catalogue's templates.
static_assert(screens::FindScreen(1001)->templateId == CVEXAL1001Dlg::IDD);
static_assert(screens::FindScreen(1002)->templateId == CVEXAL1002Dlg::IDD);
static_assert(screens::FindScreen(1003)->templateId == CVEXAL1003Dlg::IDD);

// ---------------------------------------------------------------- the screens' host

int CVEXALMenuDlg::PlaceNewScreen(int screen, CDialog& dialog, int layoutIndex,
                                  const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake)
{
    const screens::ScreenRow* row =
        m_pOpeningRow && m_pOpeningRow->number == screen ? m_pOpeningRow : screens::FindScreen(screen);
    return PlaceScreenWindow(NextRequesterKey(), screen, row, dialog, layoutIndex, setKey, intake, m_hWnd);
}

const screen_layout_data* CVEXALMenuDlg::LayoutRow(int layoutIndex) const
{
    const auto& layouts = ScreenLayouts();
    if (layoutIndex < 0 || static_cast<std::size_t>(layoutIndex) >= layouts.size())
        return nullptr;
    return &layouts[static_cast<std::size_t>(layoutIndex)];
}

bool CVEXALMenuDlg::ScreenClosing(std::uint32_t key)
{
    // Only a screen that was still registered counts down: a second close of one screen must
    // not lower the count twice.
    if (!g_pGlobal->FindOpenScreen(key))
        return false;
    g_pGlobal->RemoveOpenScreen(key);
    OnScreenClosed();
    return true;
}

void CVEXALMenuDlg::SetUpdateRecord(std::uint32_t key, const wchar_t* account, const char* code)
{
    SetScreenUpdateRecord(key, CString(account), code);
}

void CVEXALMenuDlg::BroadcastUpdate(int kind)
{
    BroadcastToScreens(kind);
}

void CVEXALMenuDlg::BroadcastAccountVerified(const char* account)
{
    if (account && *account)
        BroadcastToAccountScreens(
            CTamo::CharToString(account, strnlen(account, sizeof process_update_data::account)).c_str());
}

// ---------------------------------------------------------------- the screens' close paths

void CVEXALMenuDlg::CloseScreen(CProcessControl& entry)
{
    if (auto* screen = dynamic_cast<IScreenClose*>(entry.m_pDialog)) {
        screen->StopRealtime();
        screen->CloseScreen();
        return;
    }
    // A screen without its own close path: its entry goes, which destroys the window.
    g_pGlobal->RemoveOpenScreen(entry.m_nKey);
}

void CVEXALMenuDlg::StopRealtime(CProcessControl& entry)
{
    if (auto* screen = dynamic_cast<IScreenClose*>(entry.m_pDialog))
        screen->StopRealtime();
}

// ---------------------------------------------------------------- sounds

bool CVEXALMenuDlg::IsFillSoundAllOn() const
{
    return m_Dlg1001.m_Page2.m_nSound[0] != 0;
}

bool CVEXALMenuDlg::IsEventSoundOn(int event) const
{
    return event >= 1 && event <= 9 && m_Dlg1001.m_Page2.m_nSound[event] != 0;
}

CString CVEXALMenuDlg::GetEventSoundPath(int event) const
{
    const CVEXAL1001Page2& p = m_Dlg1001.m_Page2;
    if (event >= 1 && event <= 4)
        return p.m_strFillPath[event - 1];
    if (event >= 5 && event <= 9)
        return p.m_strOrderPath[event - 5];
    return CString();
}

// ---------------------------------------------------------------- the login's factory

namespace {
CDialog* MakeMenuWindow(CVEXALDlg*)
{
    auto menuWnd = std::make_unique<CVEXALMenuDlg>();
    if (!menuWnd->CreateMenuWindow())
        return nullptr;
    return menuWnd.release();
}
} // namespace

void InstallMenuWindow()
{
    CVEXALLoginDlg::SetMenuFactory(&MakeMenuWindow);
    // The start-up download's own orders go into the order store; no screen is open to be told.
    CVEXALInitDlg::SetOwnOrdersSink(
        [](const std::vector<order_data>& orders) { TheOrderStore().LoadOwnOrders(orders); });
}
