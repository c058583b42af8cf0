#include "shell/app/VEXALDlg.h"

#include "core/global/Global.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "platform/tamolib/Tamo.h"
#include "shell/app/LoginRules.h"
#include "shell/app/VEXALLoginDlg.h"
#include "shell/app/resource.h"
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"
#include "core/screens/ScreenHost.h"
#include "platform/chart/ChartView.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/StopOrderBook.h"

#include <ole2.h>
#include <tlhelp32.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr UINT_PTR TIMER_START = 0;

bool FileExists(const std::wstring& path)
{
    DWORD attr = ::GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

UpdaterFiles UpdaterFiles::InFolder(const std::wstring& folder)
{
    const std::wstring parked = folder + L"Data\\Updater\\";
    return {folder + L"Updater.exe", parked + L"Updater.exe", folder + L"Updater.manifest",
            parked + L"Updater.manifest", folder + L"Update.txt"};
}

BOOL RegisterComServer(const std::wstring& library, const std::wstring& entry)
{
    HMODULE module = ::LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return FALSE;
    using RegisterFn = HRESULT(__stdcall*)();
    auto fn = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(::GetProcAddress(module, CTamo::StringToChar(entry).c_str())));
    if (!fn || FAILED(fn())) {
        ::OleUninitialize();
        return FALSE;
    }
    return TRUE; // the control stays loaded
}

BEGIN_MESSAGE_MAP(CVEXALDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_COPYDATA()
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_QUERYDRAGICON, &CVEXALDlg::OnQueryDragIcon)
    ON_WM_DESTROY()
    ON_MESSAGE(UM_MASTER_CODE_REPLY, &CVEXALDlg::OnMasterCodeReply)
    ON_MESSAGE(UM_ACCOUNT_LIST_REPLY, &CVEXALDlg::OnAccountListReply)
    ON_MESSAGE(UM_MASTER_PRICE_UPDATE, &CVEXALDlg::OnMasterPriceUpdate)
    ON_MESSAGE(UM_ORDER_REPLY, &CVEXALDlg::OnOrderReply)
    ON_MESSAGE(UM_ORDER_EVENT, &CVEXALDlg::OnOrderEvent)
    ON_MESSAGE(UM_MY_ORDERS_REPLY, &CVEXALDlg::OnMyOrdersReply)
    ON_MESSAGE(UM_POSITION_QUERY_REPLY, &CVEXALDlg::OnPositionQueryReply)
    ON_MESSAGE(UM_ORDER_REFUSAL, &CVEXALDlg::OnOrderRefusal)
    ON_MESSAGE(UM_NOTICE_ALARM, &CVEXALDlg::OnNoticeAlarm)
    ON_MESSAGE(UM_ADMIN_ACCOUNT_LIST_REPLY, &CVEXALDlg::OnDropPayload)
    ON_MESSAGE(UM_MINUTE_TICK, &CVEXALDlg::OnMinuteTick)
    ON_MESSAGE(UM_RECEIVE_ERROR, &CVEXALDlg::OnReceiveError)
END_MESSAGE_MAP()

CVEXALDlg::CVEXALDlg(CWnd* parent) : CDialog(IDD, parent)
{
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    const std::wstring folder = handoff::FolderOf(handoff::OwnProgramPath());
    m_Files = UpdaterFiles::InFolder(folder);
    m_strTrustedSender = m_Files.updater;
    FindParentUpdater();
}

void CVEXALDlg::FindParentUpdater()
{
    DWORD parent = 0;
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = ::Process32FirstW(snap, &e); ok; ok = ::Process32NextW(snap, &e))
        if (e.th32ProcessID == ::GetCurrentProcessId()) {
            parent = e.th32ParentProcessID;
            break;
        }
    ::CloseHandle(snap);
    HANDLE process = parent ? ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent) : nullptr;
    if (!process)
        return;
    wchar_t path[1024];
    DWORD size = 1024;
    if (::QueryFullProcessImageNameW(process, 0, path, &size) &&
        handoff::IsSameProgramPath(std::wstring(path, size), m_strTrustedSender)) {
        m_nParentUpdater = parent;
        m_hParentUpdater = process;
        return;
    }
    ::CloseHandle(process);
}

CVEXALDlg::~CVEXALDlg()
{
    if (m_hParentUpdater)
        ::CloseHandle(m_hParentUpdater);
    delete m_pLoginDlg;
    delete m_pMenuDlg;
}

BOOL CVEXALDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetWindowText(handoff::kMainWindowTitle);
    MoveWindow(0, 0, 0, 0);

    g_pGlobal->SetMainWindow(m_hWnd);
    g_pGlobal->SetLogWriter(&m_LogThread);
    COrderModule::Instance().Install(m_hWnd, m_Services, [this](int kind) { Broadcast(kind); });
    // The chart is a view of the program's own: its window class, no outside control file.
    m_bChartRegistered = chart::RegisterChartViewClass() ? 1 : 0;
    if (m_bStartLogThread)
        m_LogThread.Start();

    SetTimer(TIMER_START, 200);
    return TRUE;
}

BOOL CVEXALDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
        Logout();
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// The hidden window has no buttons; it ends only through EndProgram.
void CVEXALDlg::OnOK() {}
void CVEXALDlg::OnCancel() {}

void CVEXALDlg::EndProgram()
{
    // Logout and a lost connection end here: no order, position or verified account outlives
    // the session.
    COrderModule::Instance().EndSession();
    // The windows this one destroys at its own end call back here: nothing more to end then.
    if (!m_bDestroying)
        EndDialog(IDOK);
}

void CVEXALDlg::Broadcast(int kind)
{
    if (auto* host = dynamic_cast<IScreenHost*>(OpenMenuWindow()))
        host->BroadcastUpdate(kind);
}

void CVEXALDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_START) {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(TIMER_START);
    if (m_bUpdated) {
        OpenLoginDialog();
        return;
    }
    // Started directly: the Updater brings the installation up to date and starts Tavrin again.
    StartUpdater();
    EndProgram();
}

void CVEXALDlg::OpenLoginDialog()
{
    if (!m_pLoginDlg)
        m_pLoginDlg = new CVEXALLoginDlg(this);
    if (!m_pLoginDlg->GetSafeHwnd()) {
        m_pLoginDlg->Create(CVEXALLoginDlg::IDD, nullptr);
        m_pLoginDlg->ShowWindow(SW_SHOW);
    }
    m_pLoginDlg->SetFocus();
}

void CVEXALDlg::StartUpdater()
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!FileExists(m_Files.updater))
        RestoreUpdaterFiles();
    if (::FindWindowW(nullptr, handoff::kUpdaterWindowTitle))
        return;
    // The Updater gets Tavrin's own command line, so a "-noupdate" passes through.
    std::wstring commandLine = ::GetCommandLineW();
    if (::CreateProcessW(m_Files.updater.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                         &pi)) {
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

void CVEXALDlg::RestoreUpdaterFiles()
{
    if (!FileExists(m_Files.parkedUpdater))
        return;
    ::CopyFileW(m_Files.parkedUpdater.c_str(), m_Files.updater.c_str(), FALSE);
    if (FileExists(m_Files.parkedManifest)) {
        ::CopyFileW(m_Files.parkedManifest.c_str(), m_Files.manifest.c_str(), FALSE);
        ::DeleteFileW(m_Files.updateList.c_str());
    }
}

BOOL CVEXALDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data)
{
    if (!data)
        return FALSE;
    // Any local program can send WM_COPYDATA: a forged record would redirect the login and its
    // password. Only the installed Updater's window is listened to.
    HWND sender = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!handoff::IsWindowOfProgram(sender, m_strTrustedSender))
        return FALSE;

    const std::size_t size = data->lpData ? data->cbData : 0;
    const std::string_view text = login::PayloadText(data->lpData, size);
    switch (data->dwData) {
    case handoff::COPYDATA_EXIST:
        if (login::IsSameText(text, handoff::kExistText))
            handoff::SendCopyText(sender, m_hWnd, handoff::COPYDATA_EXIST, handoff::kExistText);
        break;
    case handoff::COPYDATA_UPDATE:
        if (login::IsSameText(text, handoff::kUpdateText))
            m_bUpdated = 1;
        break;
    case handoff::COPYDATA_FOREGROUND:
        if (login::IsSameText(text, handoff::kForegroundText))
            SetForegroundWindow();
        break;
    case handoff::COPYDATA_SERVER_INFO: {
        // The record names where the login and its password go: it is taken only from the
        // Updater that started us, and only before the login. A short one is refused rather
        // than read past its end.
        DWORD from = 0;
        ::GetWindowThreadProcessId(sender, &from);
        if (!m_nParentUpdater || from != m_nParentUpdater || g_pGlobal->m_bLoggedIn) {
            WriteLog(L"a server record from a program that did not start Tavrin, or after the login, is ignored");
            break;
        }
        if (const std::optional<_server_info> record = login::ReadServerRecord(data->lpData, size))
            g_pGlobal->m_ServerInfo = *record;
        break;
    }
    default:
        break;
    }
    return TRUE;
}

CDialog* CVEXALDlg::OpenMenuWindow() const
{
    return m_pMenuDlg && m_pMenuDlg->GetSafeHwnd() ? m_pMenuDlg : nullptr;
}

void CVEXALDlg::Logout()
{
    if (CDialog* menu = OpenMenuWindow())
        menu->SendMessage(WM_COMMAND, IDCANCEL);
}

void CVEXALDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    switch (id & 0xFFF0) {
    case SC_CLOSE:
        Logout();
        return;
    case SC_RESTORE:
        g_pGlobal->MinimizeOpenScreens();
        break;
    default:
        break;
    }
    CDialog::OnSysCommand(id, lParam);
}

void CVEXALDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT rect;
    GetClientRect(&rect);
    int x = (rect.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rect.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

LRESULT CVEXALDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hIcon);
}

void CVEXALDlg::WriteLog(const CString& text)
{
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    CString line;
    line.Format(L"[%02d:%02d:%02d.%03d] %s\r\n", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, text.GetString());
    m_LogThread.Append(LogKind::Main, line.GetString());
}

void CVEXALDlg::OnDestroy()
{
    m_bDestroying = true;
    CDialog::OnDestroy();
    RestoreUpdaterFiles();
    g_pGlobal->PurgeOldFiles();
    // Whatever runs on other threads stops before anything it uses goes: first the server
    // clock, whose ticks send keep-alives, then the network client, whose workers route pushes
    // into the stores and post to these windows (the log still takes their last lines).
    g_pGlobal->m_ServerTime.Timer().Stop();
    g_pGlobal->m_Client.Stop();
    COrderModule::Instance().EndSession();
    COrderModule::Instance().Uninstall();
    if (g_pGlobal->GetMainWindow() == m_hWnd)
        g_pGlobal->SetMainWindow(nullptr);
    // The windows go now; their objects only once this window's loop has returned, because the
    // one that ended the program may still be inside its own handler. The menu window stops
    // its sound thread as it goes.
    if (m_pLoginDlg && m_pLoginDlg->GetSafeHwnd())
        m_pLoginDlg->DestroyWindow();
    if (CDialog* menu = OpenMenuWindow())
        menu->DestroyWindow();
    // The log goes last, so the lines of all the above are written.
    g_pGlobal->SetLogWriter(nullptr);
    if (m_LogThread.m_hThread)
        m_LogThread.Stop();
}

bool CVEXALDlg::CloseScreensFor(const wchar_t* message)
{
    CGlobal& g = *g_pGlobal;
    g.DisableAllScreens();
    if (CDialog* menu = OpenMenuWindow())
        menu->EnableWindow(FALSE);
    if (!ShowReplyMessageOnce(message))
        return false;
    g.CloseAllScreens();
    if (CDialog* menu = OpenMenuWindow(); menu && CountOpenWindows() < 2)
        menu->EnableWindow(TRUE);
    return true;
}

LRESULT CVEXALDlg::OnMasterCodeReply(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    auto store = std::make_unique<CMasterCodeStore>();
    if (!store->Build(packet.data(), packet.size()))
        return 0; // a list that cannot be built changes nothing
    // Lists that come while the box is up replace the waiting one: the newest is installed,
    // once, after the one box.
    m_pPendingMasterCodes = std::move(store);
    if (!CloseScreensFor(L"종목정보 갱신을 위해 모든 창들을 종료합니다."))
        return 0;
    if (m_pPendingMasterCodes)
        g_pGlobal->SetMasterCodeStore(m_pPendingMasterCodes.release());
    return 0;
}

LRESULT CVEXALDlg::OnAccountListReply(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    const auto reply = ReadAccountListReply(packet.data(), packet.size());
    if (!reply)
        return 0;
    const std::vector<tag_pk_virtual_account_list> rows = reply->rows.ToVector();
    CGlobal& g = *g_pGlobal;
    auto list = std::make_unique<CVirtualAccount>();
    list->AppendAccounts(rows);
    if (!g.m_pVirtualAccount) {
        g.m_pVirtualAccount = list.release();
    } else if (reply->key == 135) {
        g.m_pVirtualAccount->RemoveAccounts(*list);
    } else if (reply->key == 7) {
        g.m_pVirtualAccount->MergeAccounts(*list);
    } else {
        list->RestoreVerified(g.m_pVirtualAccount->SaveVerified());
        delete g.m_pVirtualAccount;
        g.m_pVirtualAccount = list.release();
    }
    if (g.m_pVirtualAccount->GetCount() == 0)
        CloseScreensFor(L"보유하신 계좌가 없어 모든 창들을 종료합니다.");
    // Stops placed for the accounts of the old list go; the screens learn of the new list.
    if (g.m_pVirtualAccount->HasDomesticAccount())
        RemoveAllStopsOfScreen(1201);
    if (g.m_pVirtualAccount->HasOverseasAccount())
        RemoveAllStopsOfScreen(2101);
    Broadcast(UPDATE_ACCOUNT_LIST);
    Broadcast(UPDATE_ACCOUNT_VERIFIED);
    return 0;
}

LRESULT CVEXALDlg::OnMasterPriceUpdate(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    if (packet.size() < 20 || !g_pGlobal->m_pMasterCode)
        return 0;
    // The code (offset 4) and the short text (offset 17), each given its terminator here.
    char code[14] = {}, text[4] = {};
    std::memcpy(code, packet.data() + 4, 13);
    std::memcpy(text, packet.data() + 17, 3);
    g_pGlobal->m_pMasterCode->SetCodeText(code, text);
    return 0;
}

void CVEXALDlg::Dropped(const wchar_t* what, std::uint32_t size)
{
    WriteLog(CString(what) + L" dropped: " + CString(std::to_wstring(size).c_str()) + L" bytes");
}

LRESULT CVEXALDlg::OnOrderReply(WPARAM wParam, LPARAM lParam)
{
    TakeRecord(wParam, lParam, L"reply 23", ReadOrderReply,
               [](const order_reply& r) { TheOrderStore().OnOrderReply(r); });
    return 0;
}

LRESULT CVEXALDlg::OnOrderEvent(WPARAM wParam, LPARAM lParam)
{
    TakeRecord(wParam, lParam, L"push 26", ReadOrderEventPush,
               [](const order_event_push& n) { TheOrderStore().ApplyFill(n); });
    return 0;
}

LRESULT CVEXALDlg::OnPositionQueryReply(WPARAM wParam, LPARAM lParam)
{
    // The store's hook broadcasts update kind 3.
    TakeRecord(wParam, lParam, L"reply 32", ReadPositionReply,
               [](const position_reply& r) { ThePositionStore().OnPositionReply(r); });
    return 0;
}

LRESULT CVEXALDlg::OnMyOrdersReply(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    const auto reply = ReadOwnOrdersReply(packet.data(), packet.size());
    if (!reply) {
        Dropped(L"reply 34", packet.size());
        return 0;
    }
    TheOrderStore().LoadOwnOrders(OwnOrdersOf(reply->rows.ToVector()));
    Broadcast(UPDATE_ORDERS);
    return 0;
}

LRESULT CVEXALDlg::OnOrderRefusal(WPARAM, LPARAM)
{
    COrderModule::Instance().ShowPostedRefusals();
    return 0;
}

LRESULT CVEXALDlg::OnDropPayload(WPARAM wParam, LPARAM lParam)
{
    // The stores these feed come with the trading windows; the copy is still this window's.
    ReceivedPacket packet(wParam, lParam);
    return 0;
}

LRESULT CVEXALDlg::OnNoticeAlarm(WPARAM wParam, LPARAM lParam)
{
    // The menu window shows the popup and takes the copy over; without it the copy is dropped.
    HWND menu = g_pGlobal->GetMenuWindow();
    if (menu && ::PostMessageW(menu, UM_NOTICE_ALARM, wParam, lParam))
        return 0;
    ReceivedPacket packet(wParam, lParam);
    return 0;
}

LRESULT CVEXALDlg::OnMinuteTick(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CVEXALDlg::OnReceiveError(WPARAM, LPARAM lParam)
{
    WriteLog(TakeReceiveErrorReport(lParam).c_str());
    return 0;
}
