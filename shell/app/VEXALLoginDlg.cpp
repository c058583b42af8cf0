#include "shell/app/VEXALLoginDlg.h"

#include "core/global/Global.h"
#include "core/ini/IniFile.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "platform/tamolib/Tamo.h"
#include "core/hostprobe/HostProbe.h"
#include "shell/app/HttpsPost.h"
#include "shell/app/LoginRules.h"
#include "controls/skin/SkinRegion.h"
#include "shell/app/VEXALDlg.h"
#include "shell/app/resource.h"

#include <shellapi.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace {

enum : UINT_PTR {
    TIMER_TIMEOUT = 0,
    TIMER_PROBE = 1,
};

constexpr wchar_t kCaption[] = L"로그인";
constexpr wchar_t kMask = 0x25CF;
constexpr int kLoginTimeoutTicks = 3;

// Web pages behind the link buttons.
constexpr wchar_t kHomePage[] = L"http://www.tavrin.co.kr/";
constexpr wchar_t kMemberPage[] = L"http://www.tavrin.co.kr/member/member1_3.html";
constexpr wchar_t kRemotePage[] = L"http://remote.tavrin.co.kr/";
// The deposit account shown on the login window.
constexpr wchar_t kBankName[] = L"하나은행";
constexpr wchar_t kBankAccount[] = L"123-910011-22304";

CVEXALLoginDlg::MenuFactory g_MenuFactory = nullptr;

std::u16string U16(const CString& s)
{
    return std::u16string(s.GetString(), s.GetString() + s.GetLength());
}

bool CreateFolderIfMissing(const CString& folder)
{
    return ::CreateDirectoryW(folder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

} // namespace

void CVEXALLoginDlg::SetMenuFactory(MenuFactory factory)
{
    g_MenuFactory = factory;
}

BEGIN_MESSAGE_MAP(CVEXALLoginDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_NCHITTEST()
    ON_EN_CHANGE(IDC_USER_ID, &CVEXALLoginDlg::OnIdChange)
    ON_EN_KILLFOCUS(IDC_USER_ID, &CVEXALLoginDlg::OnIdKillFocus)
    ON_BN_CLICKED(IDC_SERVICE, &CVEXALLoginDlg::OnService)
    ON_BN_CLICKED(IDC_FIND, &CVEXALLoginDlg::OnFind)
    ON_BN_CLICKED(IDC_REMOTE, &CVEXALLoginDlg::OnRemote)
    ON_MESSAGE(UM_CONNECTED, &CVEXALLoginDlg::OnConnected)
    ON_MESSAGE(UM_HELLO_REPLY, &CVEXALLoginDlg::OnHelloReply)
    ON_MESSAGE(UM_LOGIN_REPLY, &CVEXALLoginDlg::OnLoginReply)
    ON_MESSAGE(UM_DISCONNECTED, &CVEXALLoginDlg::OnDisconnected)
END_MESSAGE_MAP()

CVEXALLoginDlg::CVEXALLoginDlg(CVEXALDlg* main) : CDialog(IDD, nullptr), m_pMain(main)
{
    CGlobal& g = *g_pGlobal;
    g.m_bConnected = 0;
    g.m_bLoggedIn = 0;
    g.m_bGuest = 0;
    g.m_strServerIP1.Empty();
    g.m_nServerPort = 0;
}

CVEXALLoginDlg::~CVEXALLoginDlg() = default;

void CVEXALLoginDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnLogin);
    DDX_Control(dx, IDCANCEL, m_btnQuit);
    DDX_Control(dx, IDC_SERVICE, m_btnService);
    DDX_Control(dx, IDC_FIND, m_btnFind);
    DDX_Control(dx, IDC_REMOTE, m_btnRemote);
    DDX_Control(dx, IDC_USER_ID, m_edtId);
    DDX_Control(dx, IDC_PASSWORD, m_edtPassword);
    DDX_Control(dx, IDC_SAVE_ID, m_chkSaveId);
}

BOOL CVEXALLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Background.CreateSolidBrush(RGB(200, 200, 200));
    SkinWindow();
    m_edtId.SetLimitText(20);
    m_edtPassword.SetLimitText(20);

    CGlobal& g = *g_pGlobal;
    MyIOCPC& client = g.m_Client;
    g.SetLoginDialog(m_hWnd);
    {
        // Always this window: a notice must never go to a login window that has gone.
        std::lock_guard<std::recursive_mutex> lock(client.m_Lock);
        client.m_hNotifyWnd = m_hWnd;
    }
    if (!client.IsStarted())
        m_bStarted = client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1) != 0;
    if (!client.IsStarted()) {
        Message(L"운영체제 버전이 다릅니다. 관리자에게 문의바랍니다.", L"Tavrin");
        m_btnLogin.EnableWindow(FALSE);
    }

    LoadServerConfig();

    IniFile ini(g.Paths().loginIni);
    m_chkSaveId.SetCheck(ini.GetInt(L"LOGIN", L"SAVE_USER_ID", 0) ? BST_CHECKED : BST_UNCHECKED);
    std::wstring savedId = ini.GetString(L"LOGIN", L"USER_ID", L"");
    if (!savedId.empty()) {
        m_edtId.SetWindowText(savedId.c_str());
        m_edtId.SetPasswordChar(kMask);
    }
    m_bStaffCheck = ini.GetInt(L"LOGIN", L"STAFF_CHECK", 1) != 0;

    m_edtPassword.SetPasswordChar(0); // the wait text shows in clear until the probe is done
    m_edtPassword.SetWindowText(L"System Initilizing... Please Wait.");
    m_edtId.EnableWindow(FALSE);
    m_edtPassword.EnableWindow(FALSE);
    SetTimer(TIMER_PROBE, 10);
    return TRUE;
}

void CVEXALLoginDlg::SkinWindow()
{
    CGlobal& g = *g_pGlobal;
    // The skin is the whole window: no frame, though the title stays for finding the window.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    HBITMAP skin = g.GetSkin(SKIN_LOGIN);
    BITMAP bm{};
    if (skin && ::GetObjectW(skin, sizeof bm, &bm)) {
        SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (HRGN rgn = CreateRegionFromBitmap(skin))
            SetWindowRgn(rgn, TRUE);
    }
    struct {
        MyWBButton& button;
        int skin;
        int inset;
    } buttons[] = {
        {m_btnLogin, SKIN_BUTTON_LOGIN, 3},     {m_btnQuit, SKIN_BUTTON_QUIT, 3},     {m_btnFind, SKIN_BUTTON_FIND, 3},
        {m_btnService, SKIN_BUTTON_SERVICE, 1}, {m_btnRemote, SKIN_BUTTON_REMOTE, 1},
    };
    // Places in pixels on the skin, whatever the dialog font makes of the template's units.
    struct {
        int id;
        RECT place;
    } places[] = {
        {IDC_USER_ID, {120, 100, 290, 124}}, {IDC_PASSWORD, {120, 136, 290, 160}}, {IDOK, {300, 98, 384, 128}},
        {IDCANCEL, {300, 134, 384, 164}},    {IDC_SAVE_ID, {120, 174, 200, 192}},  {IDC_FIND, {210, 171, 294, 195}},
        {IDC_SERVICE, {40, 244, 136, 266}},  {IDC_REMOTE, {284, 244, 380, 266}},
    };
    for (auto& p : places)
        if (CWnd* ctl = GetDlgItem(p.id))
            ctl->MoveWindow(&p.place, FALSE);
    for (auto& b : buttons)
        if (HBITMAP strip = g.GetSkin(b.skin))
            b.button.SetBitmapStrip(strip, b.inset, b.inset);
    // Centred on the screen: the owner is the hidden main window, a point at 0,0.
    RECT work{}, rc{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(&rc);
    SetWindowPos(nullptr, work.left + (work.right - work.left - (rc.right - rc.left)) / 2,
                 work.top + (work.bottom - work.top - (rc.bottom - rc.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVEXALLoginDlg::LoadServerConfig()
{
    CGlobal& g = *g_pGlobal;
    const _server_info& rec = g.m_ServerInfo;
    if (rec.id[0] != '\0') {
        g.m_strServerIP1 = CTamo::CharToString(rec.ip1, sizeof rec.ip1).c_str();
        g.m_strServerIP2 = CTamo::CharToString(rec.ip2, sizeof rec.ip2).c_str();
        g.m_nServerPort = rec.port;
        return;
    }
    IniFile ini(g.Paths().serverIni);
    auto read = [&](const wchar_t* key) {
        std::wstring v = ini.GetString(L"CONNECT", key, L"");
        return v.empty() ? std::wstring(kDefaultServer) : v;
    };
    g.m_strServerIP1 = read(L"SERVER_IP1").c_str();
    g.m_strServerIP2 = read(L"SERVER_IP2").c_str();
    const wchar_t* port = ini.FindValue(L"CONNECT", L"SERVER_PORT");
    g.m_nServerPort = (port && *port) ? _wtoi(port) : kDefaultPort;
}

int CVEXALLoginDlg::ProbeHost(const CString& host, int port)
{
    int resolveError = 0;
    int r = ProbeHostRaw(host.GetString(), port, 4000, &resolveError);
    if (r == PROBE_UNRESOLVED && !m_bUnresolvedTold) {
        m_bUnresolvedTold = true;
        CString text;
        text.Format(L"ERROR(getaddrinfo): %d\n\n서버 %s (포트 %d)의 주소를 찾지 못했습니다.", resolveError,
                    host.GetString(), port);
        Message(text);
    }
    return r;
}

bool CVEXALLoginDlg::ConnectServer()
{
    CGlobal& g = *g_pGlobal;
    const CString* host = m_nServerIndex == 1 ? &g.m_strServerIP1 : m_nServerIndex == 2 ? &g.m_strServerIP2 : nullptr;
    if (!host)
        return false;
    // The day's master codes arrive in one frame of 294 bytes a code: room for about 28,000.
    g.m_Client.SetMaxFrameSize(8u << 20);
    if (!g.m_Client.Connect(host->GetString(), g.m_nServerPort))
        return false;
    g.m_Client.SetWorkers(1);
    return true;
}

void CVEXALLoginDlg::EnableInputs(BOOL enable)
{
    m_edtId.EnableWindow(enable);
    m_edtPassword.EnableWindow(enable);
    m_btnLogin.EnableWindow(enable);
    m_btnService.EnableWindow(enable);
}

void CVEXALLoginDlg::Message(const wchar_t* text, const wchar_t* caption)
{
    AfxShowMessageBox(m_hWnd, text, caption ? caption : kCaption, MB_OK);
}

CString CVEXALLoginDlg::TrimmedText(int id) const
{
    CString s = GetDlgItemText(id);
    s.Trim();
    return s;
}

void CVEXALLoginDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_PROBE) {
        KillTimer(TIMER_PROBE);
        m_bUnresolvedTold = false;
        ::Sleep(m_nProbeDelayMs);
        CGlobal& g = *g_pGlobal;
        if (ProbeHost(g.m_strServerIP1, g.m_nServerPort) == PROBE_OK)
            m_nServerIndex = 1;
        else if (ProbeHost(g.m_strServerIP2, g.m_nServerPort) == PROBE_OK)
            m_nServerIndex = 2;
        m_edtPassword.SetWindowText(L"");
        m_edtPassword.SetPasswordChar(kMask);
        m_edtId.EnableWindow(TRUE);
        m_edtPassword.EnableWindow(TRUE);
        if (m_chkSaveId.GetCheck() != BST_CHECKED)
            GotoDlgCtrl(&m_edtId);
        else if (m_edtId.GetWindowTextLength() > 0)
            GotoDlgCtrl(&m_edtPassword);
        return;
    }
    if (id == TIMER_TIMEOUT) {
        if (m_nTimeoutTicks < kLoginTimeoutTicks) {
            ++m_nTimeoutTicks;
            return;
        }
        KillTimer(TIMER_TIMEOUT);
        Message(L"접속시간이 초과되었습니다. 다시 접속해주세요.");
        g_pGlobal->m_Client.DisconnectAll();
        m_bConnected = 0;
        m_bSendHello = 1;
        m_bSendLogin = 1;
        EnableInputs(TRUE);
        ResetPassword();
        return;
    }
    CDialog::OnTimer(id);
}

BOOL CVEXALLoginDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE)
            return TRUE;
        if (msg->wParam == VK_RETURN && msg->hwnd == m_edtId.GetSafeHwnd()) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CVEXALLoginDlg::OnIdChange()
{
    if (m_edtId.SendMessage(EM_GETPASSWORDCHAR) != 0) {
        m_edtId.SetPasswordChar(0);
        m_edtId.Invalidate();
    }
}

void CVEXALLoginDlg::OnIdKillFocus()
{
    m_edtId.SetPasswordChar(kMask);
    m_edtId.Invalidate();
}

void CVEXALLoginDlg::OnOK()
{
    m_bUnresolvedTold = false;
    CString id = TrimmedText(IDC_USER_ID);
    CString password = TrimmedText(IDC_PASSWORD);
    if (id.IsEmpty()) {
        Message(L"회원ID를 입력하세요.");
        m_edtId.SetWindowText(L"");
        GotoDlgCtrl(&m_edtId);
        return;
    }
    if (password.IsEmpty()) {
        Message(L"비밀번호를 입력하세요.");
        ResetPassword();
        return;
    }
    // The id names the user's folder: "..\Sys" or "C:\x" must never reach the file system.
    if (!login::IsPlainUserId(U16(id))) {
        Message(L"아이디가 존재하지 않습니다.");
        GotoDlgCtrl(&m_edtId);
        return;
    }

    CGlobal& g = *g_pGlobal;
    m_nLoginKind = 54;
    if (g.m_ServerInfo.id[0] != '\0' && g.m_ServerInfo.staff_login != 0)
        m_nLoginKind = 55;
    if (m_nLoginKind == 54) {
        // The window answers while the check runs; a second press meanwhile is not taken.
        if (m_bChecking)
            return;
        m_bChecking = true;
        m_nCheckDeadline = ::GetTickCount64() + CSslConnection::kDefaultDeadlineMs;
        const bool go = CWebAccountCheck(*this).CheckWebAccount(g.m_ServerInfo, id.GetString(), password.GetString());
        m_bChecking = false;
        if (!go || !GetSafeHwnd())
            return;
    }
    m_strId = id;
    m_strPassword = password;

    EnableInputs(FALSE);
    m_nTimeoutTicks = 0;
    SetTimer(TIMER_TIMEOUT, 1000);
    if (m_bConnected) {
        KillTimer(TIMER_TIMEOUT);
        Message(L"잘못된 접근입니다. 관리자에게 문의바랍니다.");
        return;
    }
    if (g.m_Client.IsStarted() && g.m_Client.GetNumberOfConnections() == 0)
        m_bConnected = ConnectServer();
    if (!m_bConnected) {
        KillTimer(TIMER_TIMEOUT);
        Message(L"서버접속에 실패하였습니다. 관리자에게 문의바랍니다.");
        DestroyWindow();
    }
}

LRESULT CVEXALLoginDlg::OnConnected(WPARAM, LPARAM lParam)
{
    auto* id = reinterpret_cast<std::uint32_t*>(lParam);
    CGlobal& g = *g_pGlobal;
    MyIOCPC& client = g.m_Client;
    if (id) {
        std::lock_guard<std::recursive_mutex> lock(client.m_Lock);
        if (auto context = client.FindClient(*id)) {
            std::lock_guard<std::recursive_mutex> contextLock(context->m_Lock);
            g.m_nConnectionId = static_cast<int>(context->m_nId);
            client.SetConnectionId(g.m_nConnectionId);
        }
    }
    delete id;
    if (m_bSendHello) {
        client.Send(hello_req{});
        m_bSendHello = 0;
    }
    return 0;
}

LRESULT CVEXALLoginDlg::OnHelloReply(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    std::optional<std::uint32_t> result = packet.Read<std::uint32_t>(4);
    if (!result)
        return 0;
    CGlobal& g = *g_pGlobal;
    if (*result == 1) {
        ::Sleep(200);
        g.m_bConnected = 1;
        if (m_bSendLogin) {
            g.m_Client.BuildLoginRecord(m_strId, m_strPassword, static_cast<std::uint32_t>(m_nLoginKind));
            m_bSendLogin = 0;
            g.m_Client.SendLoginRecord(); // wipes the record it sent
        }
    } else if (*result == 2) {
        // A refused hello ends this attempt: back to a dialog the user can try again from.
        KillTimer(TIMER_TIMEOUT);
        FailureReset(L"로그인 실패하였습니다.", true);
    }
    return 0;
}

void CVEXALLoginDlg::FailureReset(const wchar_t* message, bool enableInputs)
{
    CGlobal& g = *g_pGlobal;
    g.m_bLoggedIn = 0;
    g.m_bConnected = 0;
    g.m_Client.DisconnectAll();
    m_bConnected = 0;
    m_bSendHello = 1;
    m_bSendLogin = 1;
    WipeText(m_strPassword); // the next press takes it from the edit again
    if (message && *message)
        Message(message);
    if (enableInputs) {
        EnableInputs(TRUE);
        ResetPassword();
    }
}

LRESULT CVEXALLoginDlg::OnLoginReply(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    // A reply too short for its fields is dropped; the time-out ends the attempt.
    const std::optional<login::LoginReply> reply = login::ReadLoginReply(packet.data(), packet.size());
    if (!reply)
        return 0;
    KillTimer(TIMER_TIMEOUT);
    if (reply->result == 1) {
        OnLoginSuccess(*reply);
        return 0;
    }
    std::u16string text = login::LoginResultMessage(reply->result, reply->errors);
    FailureReset(reinterpret_cast<const wchar_t*>(text.c_str()), login::LoginResultReenablesInputs(reply->result));
    return 0;
}

void CVEXALLoginDlg::OnLoginSuccess(const login::LoginReply& reply)
{
    CGlobal& g = *g_pGlobal;
    const std::int64_t serverTime = reply.serverTime;

    g.m_strUserId = m_strId;
    g.m_strLoginText1 = CTamo::CharToString(reply.text1.data(), reply.text1.size()).c_str();
    g.m_strLoginText2 = CTamo::CharToString(reply.text2.data(), reply.text2.size()).c_str();
    g.m_LockPassword.Set(
        std::wstring_view(m_strPassword.GetString(), static_cast<std::size_t>(m_strPassword.GetLength())));
    WipeText(m_strPassword);
    g.m_nLoginKind = static_cast<int>(reply.kind);
    g.m_bLoggedIn = 1;
    g.m_bGuest = m_strId == L"guest" ? 1 : 0;
    if (reply.grade)
        g.m_nUserGrade = static_cast<int>(*reply.grade);
    g.m_ServerTime.SetTime(serverTime);
    g.m_ServerTime.Start();

    g.SetUserPaths(m_strId);
    CreateFolderIfMissing(g.Paths().usersFolder);
    CreateFolderIfMissing(g.UserFiles().userFolder);

    CDialog* menu = g_MenuFactory ? g_MenuFactory(m_pMain) : nullptr;
    if (m_pMain)
        m_pMain->m_pMenuDlg = menu;
    SaveLoginSettings();
    EndDialog(IDOK);
    if (!menu) {
        // Nothing to go on to until the menu window exists: say so and end.
        Message(L"로그인되었습니다.");
        DestroyWindow();
    }
}

void CVEXALLoginDlg::SaveLoginSettings()
{
    CGlobal& g = *g_pGlobal;
    CreateFolderIfMissing(g.Paths().usersFolder);
    IniFile ini(g.Paths().loginIni);
    const bool save = m_chkSaveId.GetCheck() == BST_CHECKED;
    ini.SetInt(L"LOGIN", L"SAVE_USER_ID", save ? 1 : 0);
    CString id = save ? GetDlgItemText(IDC_USER_ID) : CString();
    ini.SetString(L"LOGIN", L"USER_ID", id);
    ini.SetInt(L"LOGIN", L"STAFF_CHECK", m_bStaffCheck ? 1 : 0);
    ini.Save();
}

LRESULT CVEXALLoginDlg::OnDisconnected(WPARAM, LPARAM)
{
    // A login in progress ends by its time-out.
    return 0;
}

void CVEXALLoginDlg::OnCancel()
{
    DestroyWindow();
}

void CVEXALLoginDlg::OnClose()
{
    DestroyWindow();
}

void CVEXALLoginDlg::OnDestroy()
{
    KillTimer(TIMER_TIMEOUT);
    KillTimer(TIMER_PROBE);
    if (g_pGlobal->GetLoginDialog() == m_hWnd)
        g_pGlobal->SetLoginDialog(nullptr);
    {
        MyIOCPC& client = g_pGlobal->m_Client;
        std::lock_guard<std::recursive_mutex> lock(client.m_Lock);
        if (client.m_hNotifyWnd == m_hWnd)
            client.m_hNotifyWnd = nullptr;
    }
    m_Background.DeleteObject();
    CDialog::OnDestroy();
}

void CVEXALLoginDlg::PostNcDestroy()
{
    // Closing the login window ends the program; the main window deletes this object.
    if (m_pMain)
        m_pMain->EndProgram();
}

BOOL CVEXALLoginDlg::OnEraseBkgnd(CDC* dc)
{
    HBITMAP skin = g_pGlobal->GetSkin(SKIN_LOGIN);
    if (!skin)
        return CDialog::OnEraseBkgnd(dc);
    RECT rc;
    GetClientRect(&rc);
    DrawSkin(dc->GetSafeHdc(), skin, rc.right, rc.bottom);
    return TRUE;
}

void CVEXALLoginDlg::OnPaint()
{
    CPaintDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    CGlobal& g = *g_pGlobal;
    ::SetBkMode(hdc, TRANSPARENT);
    const _server_info& rec = g.m_ServerInfo;
    if (rec.id[0] != '\0') {
        std::wstring name = CTamo::CharToString(rec.name, sizeof rec.name);
        const bool test = std::strncmp(rec.type, "TEST", sizeof rec.type) == 0;
        ::SetTextColor(hdc, test ? RGB(255, 0, 0) : RGB(0, 0, 0));
        HGDIOBJ old = ::SelectObject(hdc, g.GetFixedFont(5)); // 굴림 bold: Korean server names
        RECT r{220, 8, 404, 28};
        ::DrawTextW(hdc, name.c_str(), -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(hdc, old);
    }
    CString bank;
    bank.Format(L"%s %s", kBankName, kBankAccount);
    ::SetTextColor(hdc, RGB(100, 100, 100));
    HGDIOBJ old = ::SelectObject(hdc, g.GetFixedFont(2));
    RECT r{155, 59, 404, 100};
    ::DrawTextW(hdc, bank, -1, &r, DT_RIGHT | DT_SINGLELINE);
    ::SelectObject(hdc, old);
}

LRESULT CVEXALLoginDlg::OnNcHitTest(CPoint point)
{
    // The skinned window has no caption: any point of it drags it.
    LRESULT hit = CDialog::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

HBRUSH CVEXALLoginDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd && wnd->GetDlgCtrlID() == IDC_SAVE_ID && m_Background.GetSafeHandle()) {
        ::SetBkColor(dc->GetSafeHdc(), RGB(200, 200, 200));
        return static_cast<HBRUSH>(m_Background.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

void CVEXALLoginDlg::OnService()
{
    // Where Internet Explorer is gone the user's own browser takes the page.
    if (!Started(::ShellExecuteW(m_hWnd, L"open", L"IEXPLORE.EXE", kHomePage, nullptr, SW_SHOW)))
        OpenAddress(kHomePage);
}

void CVEXALLoginDlg::OnFind()
{
    OpenAddress(kMemberPage);
}

void CVEXALLoginDlg::OnRemote()
{
    OpenAddress(kRemotePage);
}

bool CVEXALLoginDlg::Started(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void CVEXALLoginDlg::OpenAddress(const wchar_t* address)
{
    if (!Started(::ShellExecuteW(m_hWnd, nullptr, address, nullptr, nullptr, SW_SHOWNORMAL)))
        Message((std::wstring(kNoBrowser) + address).c_str());
}

// ---- the web account check's surroundings ----

int CVEXALLoginDlg::Probe(const std::wstring& host, int port)
{
    return ProbeHost(host.c_str(), port);
}

IWebCheckHost::PostResult CVEXALLoginDlg::Post(const std::wstring& host, int port, const char* object,
                                               const std::string* formBody, std::string& reply, std::wstring& error,
                                               int& code)
{
    // On a worker, while this thread goes on painting and answering; the check's two posts
    // share one deadline from the press of the button.
    const std::uint64_t now = ::GetTickCount64();
    const std::uint32_t left = m_nCheckDeadline > now ? static_cast<std::uint32_t>(m_nCheckDeadline - now) : 1;
    PostResult result = POST_SEND_FAILED;
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        result = PostHttps(host, port, object, formBody, reply, error, code, left);
        ::SetEvent(done);
    });
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    worker.join();
    ::CloseHandle(done);
    return result;
}

std::wstring CVEXALLoginDlg::LocalAddress()
{
    return g_pGlobal->m_Client.GetHostIP();
}

void CVEXALLoginDlg::Log(const std::wstring& line)
{
    if (m_pMain)
        m_pMain->WriteLog(line.c_str());
}

void CVEXALLoginDlg::ShowMessage(const std::wstring& text)
{
    Message(text.c_str());
}

void CVEXALLoginDlg::ResetPassword()
{
    m_edtPassword.SetWindowText(L"");
    GotoDlgCtrl(&m_edtPassword);
}

void CVEXALLoginDlg::SetServerAddresses(const std::wstring& address)
{
    g_pGlobal->m_strServerIP1 = address.c_str();
    g_pGlobal->m_strServerIP2 = address.c_str();
}
