#include "updater/UpdaterDlg.h"

#include "updater/HostCheck.h"
#include "core/handoff/PeerWindow.h"
#include "updater/ServerListReader.h"
#include "updater/SkinFace.h"
#include "updater/StaffCode.h"
#include "updater/StaffDlg.h"
#include "updater/UpdaterText.h"
#include "updater/XMLProcessor.h"
#include "updater/resource.h"

#include <cstdio>
#include <cstring>

namespace {

enum : UINT_PTR {
    TIMER_START = 0,
    TIMER_KILL = 1,
    TIMER_LAUNCH = 2,
    TIMER_WATCHDOG = 3,
};

constexpr wchar_t kCaption[] = L"업데이트";

bool FileExists(const std::wstring& path)
{
    DWORD attr = ::GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Waits while this thread's messages (painting, WM_COPYDATA) go on being handled.
void PumpFor(DWORD ms, HANDLE process)
{
    DWORD end = ::GetTickCount() + ms;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        DWORD now = ::GetTickCount();
        if (static_cast<int>(end - now) <= 0)
            return;
        DWORD n = process ? 1 : 0;
        if (::MsgWaitForMultipleObjects(n, &process, FALSE, end - now, QS_ALLINPUT) == WAIT_OBJECT_0 && process)
            return;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CUpdaterDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_COPYDATA()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CUpdaterDlg::CUpdaterDlg(CWnd* parent) : CDialog(IDD, parent)
{
    std::memset(&m_ServerInfo, 0, sizeof m_ServerInfo);
    m_CommandLine = ::GetCommandLineW();
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CUpdaterDlg::~CUpdaterDlg()
{
    m_Progress.reset();
    for (HBITMAP b : {m_Background, m_ProgressSkin})
        if (b)
            ::DeleteObject(b);
}

BOOL CUpdaterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_hIcon) {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
    SetWindowText(handoff::kUpdaterWindowTitle);

    m_ProgramDir = handoff::FolderOf(handoff::OwnProgramPath());
    m_SysDir = m_ProgramDir + L"Sys\\";
    m_CodeFile = m_SysDir + L"code.dat";
    m_StaffLibrary = m_ProgramDir + staff::kLibraryFile;
    m_Settings = UpdaterSettings::Read(m_SysDir);
    LogStart();
    ApplySkin();

    m_Images.Create(32, 32, ILC_COLOR32 | ILC_MASK, 3, 1);
    for (int id : {IDI_NEW_FILE, IDI_CHANGED_FILE, IDI_SAME_FILE})
        m_Images.Add(static_cast<HICON>(
            ::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, LR_SHARED)));
    m_List.SubclassDlgItem(IDC_FILE_LIST, this);
    m_List.SetImageList(&m_Images);
    m_List.SetItemHeightFromImages(32);
    m_List.Invalidate();
    m_UpdateList.SetOwner(m_hWnd);

    SetTimer(TIMER_START, 10);
    return TRUE;
}

void CUpdaterDlg::LogStart()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    std::wstring line = std::wstring(stamp) + L" Updater " + updater::FileVersionOf(handoff::OwnProgramPath());
    if (m_Settings.listHost.empty())
        line += L", no list host (Sys\\updater.ini, [UPDATER] LIST_HOST): no server list is fetched";
    else
        line += L", list host " + updater::Widen(m_Settings.listHost);
    updater::AppendLogLine(m_ProgramDir + kLogFile, line);
}

void CUpdaterDlg::ApplySkin()
{
    m_Background = skinface::LoadSkinBitmap(IDB_UPDATER_BACKGROUND);
    m_ProgressSkin = skinface::LoadSkinBitmap(IDB_PROGRESS_SKIN);
    skinface::ApplyShape(*this, m_Background);
    // In the skin's own pixels: the bar in its frame, the file name under it.
    if (HWND place = ::GetDlgItem(m_hWnd, IDC_PROGRESS_PLACE))
        ::MoveWindow(place, 20, 62, 360, 18, FALSE);
    if (HWND name = ::GetDlgItem(m_hWnd, IDC_FILE_NAME))
        ::MoveWindow(name, 22, 88, 356, 18, FALSE);
    CenterWindow();
}

int CUpdaterDlg::CheckStaffCode()
{
    return staff::CheckStaffCode(m_StaffLibrary, m_CodeFile);
}

bool CUpdaterDlg::ChooseServer()
{
    std::string host = m_Settings.updateHost.empty() ? kDefaultUpdateHost : m_Settings.updateHost;
    m_StaffMode = CheckStaffCode();
    if (m_StaffMode) {
        CStaffDlg dlg(m_SysDir, m_Settings, this);
        if (dlg.DoModal() != IDOK || dlg.m_ChosenIndex < 0 ||
            dlg.m_ChosenIndex >= static_cast<int>(dlg.m_Servers.size())) {
            return false;
        }
        m_ServerInfo = dlg.m_Servers[dlg.m_ChosenIndex];
        m_ServerInfo.staff_login = dlg.m_AdminFlag;
        host = serverlist::FieldText(m_ServerInfo.patch, sizeof m_ServerInfo.patch);
    } else {
        EnsureKeyContainer();
        CXMLProcessor reader(m_SysDir, m_Settings);
        std::vector<_server_info> servers;
        if (reader.FetchServerList(servers)) {
            serverlist::ServerChoice choice = serverlist::ChooseServer(servers, IsHostReachable, host);
            if (choice.index >= 0)
                m_ServerInfo = servers[choice.index];
            host = choice.updateHost;
        }
    }
    m_UpdateHost = host;
    return true;
}

BOOL CUpdaterDlg::PreTranslateMessage(MSG* msg)
{
    // The keyboard can neither press a button nor close the window.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CUpdaterDlg::OnOK()
{
    EndDialog(IDOK);
}

void CUpdaterDlg::OnCancel()
{
    OnOK();
}

void CUpdaterDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TIMER_START: {
        KillTimer(TIMER_START);
        if (!ChooseServer()) {
            OnOK(); // the administrator cancelled: nothing is launched
            break;
        }
        // Without a host there is nothing to fetch (Tavrin starts at once).
        m_BaseUrl = m_UpdateHost.empty() ? "" : "http://" + m_UpdateHost + "/";
        m_ListUrl = m_BaseUrl.empty() ? "" : m_BaseUrl + "update.txt";
        m_FilesUrl = m_BaseUrl.empty() ? "" : m_BaseUrl + "update";
        m_UpdateList.Setup(m_ProgramDir, m_ListUrl, m_FilesUrl, m_Settings.maxFileBytes);
        if (m_CommandLine.find(L"-noupdate") != std::wstring::npos)
            LaunchMainProgram();
        else
            StartUpdate();
        break;
    }
    case TIMER_KILL:
        KillUnansweringMainProgram();
        break;
    case TIMER_LAUNCH:
        KillTimer(TIMER_LAUNCH);
        LaunchMainProgram();
        break;
    case TIMER_WATCHDOG:
        ++m_WatchdogTicks;
        if (m_WatchdogTicks >= 5 && m_FilesDone == 0) {
            KillTimer(TIMER_WATCHDOG);
            SetTimer(TIMER_LAUNCH, 200);
        }
        break;
    default:
        CDialog::OnTimer(id);
        break;
    }
}

void CUpdaterDlg::StartUpdate()
{
    m_List.DeleteAll();
    if (UpdateList::Stopped())
        return;
    if (ProbeHost(m_UpdateHost) != 0 || !m_UpdateList.Read()) {
        SetTimer(TIMER_LAUNCH, 200);
        return;
    }
    for (const std::string& path : m_UpdateList.m_New)
        m_List.AddLine((L"New module\n" + updater::Widen(path)).c_str(), 0);
    for (const std::string& path : m_UpdateList.m_Changed)
        m_List.AddLine((L"Module updated\n" + updater::Widen(path)).c_str(), 1);
    const int n = m_List.GetCount();
    m_Progress.reset();
    m_Progress = std::make_unique<CSkinProgress>(GetDlgItem(IDC_PROGRESS_PLACE), n > 0 ? n : 1, m_ProgressSkin);
    if (n > 0) {
        DownloadAll();
    } else {
        m_Progress->StepIt();
        SetTimer(TIMER_LAUNCH, 200);
    }
}

void CUpdaterDlg::DownloadAll()
{
    m_WatchdogTicks = 0;
    SetTimer(TIMER_WATCHDOG, 1000);
    m_FilesDone = 0;
    m_NotDone.clear();
    const int n = m_List.GetCount();
    const int newCount = static_cast<int>(m_UpdateList.m_New.size());
    for (int i = 0; i < n && !UpdateList::Stopped(); ++i) {
        const bool isNew = m_List.GetImage(i) == 0;
        const bool ok = isNew ? m_UpdateList.DownloadNew(i) : m_UpdateList.DownloadChanged(i - newCount);
        if (ok)
            ++m_FilesDone;
        else
            m_NotDone.push_back(isNew ? m_UpdateList.m_New[i] : m_UpdateList.m_Changed[i - newCount]);
        if (m_Progress)
            m_Progress->StepIt();
        ::Sleep(100);
    }
    m_WatchdogTicks = 0;
    KillTimer(TIMER_WATCHDOG);
    // Tavrin was started meanwhile (the watchdog): nothing more is installed under it.
    if (UpdateList::Stopped())
        return;
    if (m_FilesDone != n && m_RetryRounds <= 2) {
        ++m_RetryRounds;
        StartUpdate();
        return;
    }
    if (!m_NotDone.empty()) {
        std::wstring names;
        for (const std::string& path : m_NotDone)
            names += (names.empty() ? L"" : L"\n") + updater::Widen(path);
        MessageBox((L"다음 파일을 확인하지 못하여 업데이트하지 않았습니다.\n" + names).c_str(), kCaption, MB_OK);
    }
    SetTimer(TIMER_LAUNCH, 200);
}

void CUpdaterDlg::LaunchMainProgram()
{
    // From the launch on no file is replaced: a running transfer is given up.
    UpdateList::StopAll();
    const std::wstring path = MainProgramPath();
    if (!FileExists(path)) {
        MessageBox(L"실행파일을 찾을 수 없습니다.", kCaption, MB_OK);
        return;
    }

    if (HWND running = MainProgramWindow()) {
        // Its answer arrives as WM_COPYDATA "EXIST", possibly while this send still waits.
        if (!handoff::SendCopyText(running, m_hWnd, handoff::COPYDATA_EXIST, handoff::kExistText)) {
            m_KillTicks = 0;
            m_WaitCount = 0;
            SetTimer(TIMER_KILL, 1000);
        }
        return;
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    HANDLE process = nullptr;
    if (::CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ::CloseHandle(pi.hThread);
        process = pi.hProcess;
    }

    // Tavrin must hear "UPDATE" before its first start tick (200 ms after its window exists),
    // so look often; give up when it ends or never shows its window.
    HWND started = nullptr;
    DWORD begin = ::GetTickCount();
    while (process && !(started = MainProgramWindow())) {
        if (::WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || ::GetTickCount() - begin >= kWindowWaitMs)
            break;
        PumpFor(20, process);
    }
    if (process)
        ::CloseHandle(process);
    if (!started) {
        MessageBox(L"프로그램을 시작하지 못하였습니다.", kCaption, MB_OK | MB_ICONEXCLAMATION);
        OnOK();
        return;
    }
    handoff::SendCopyText(started, m_hWnd, handoff::COPYDATA_UPDATE, handoff::kUpdateText);
    handoff::SendCopyData(started, m_hWnd, handoff::COPYDATA_SERVER_INFO, &m_ServerInfo, sizeof m_ServerInfo);
    OnOK();
}

HWND CUpdaterDlg::MainProgramWindow() const
{
    return handoff::FindProgramWindow(handoff::kMainWindowTitle, MainProgramPath());
}

void CUpdaterDlg::KillUnansweringMainProgram()
{
    ++m_KillTicks;
    KillTimer(TIMER_KILL);
    HWND wnd = MainProgramWindow();
    if (!wnd) {
        // Gone by itself meanwhile: start a fresh one.
        LaunchMainProgram();
        return;
    }
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        ::TerminateProcess(process, static_cast<UINT>(-1));
        ::WaitForSingleObject(process, 1000);
        ::CloseHandle(process);
    }
    while (MainProgramWindow()) {
        if (m_WaitCount > 100) {
            MessageBox(L"프로그램이 이미 실행중 입니다.", kCaption, MB_OK);
            OnOK();
            LaunchMainProgram();
            return;
        }
        ++m_WaitCount;
        ::Sleep(10);
    }
    LaunchMainProgram();
}

BOOL CUpdaterDlg::OnCopyData(CWnd* wnd, COPYDATASTRUCT* data)
{
    if (!data || data->dwData != handoff::COPYDATA_EXIST)
        return FALSE;
    std::string text(static_cast<const char*>(data->lpData), data->lpData ? data->cbData : 0);
    text = text.c_str(); // up to the terminating zero
    // Only the installed Tavrin's answer ends the Updater.
    HWND sender = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (text != handoff::kExistText || !handoff::IsWindowOfProgram(sender, MainProgramPath()))
        return FALSE;
    KillTimer(TIMER_KILL);
    if (HWND running = MainProgramWindow())
        handoff::SendCopyText(running, m_hWnd, handoff::COPYDATA_FOREGROUND, handoff::kForegroundText);
    OnOK();
    return TRUE;
}

void CUpdaterDlg::OnPaint()
{
    if (IsIconic()) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        CRect r;
        GetClientRect(&r);
        int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
        ::DrawIcon(dc, (r.Width() - cx + 1) / 2, (r.Height() - cy + 1) / 2, m_hIcon);
        ::EndPaint(m_hWnd, &ps);
        return;
    }
    Default();
}

BOOL CUpdaterDlg::OnEraseBkgnd(CDC* dc)
{
    return skinface::Erase(*this, dc, m_Background) ? TRUE : static_cast<BOOL>(Default());
}

HBRUSH CUpdaterDlg::OnCtlColor(CDC* dc, CWnd*, UINT ctlColor)
{
    if (ctlColor != CTLCOLOR_STATIC)
        return reinterpret_cast<HBRUSH>(Default());
    // Labels show over the skin.
    ::SetTextColor(dc->GetSafeHdc(), RGB(0, 0, 0));
    ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

LRESULT CUpdaterDlg::OnNcHitTest(CPoint)
{
    return skinface::DragAnywhere(Default());
}

void CUpdaterDlg::OnDestroy()
{
    m_Progress.reset();
    for (UINT_PTR id : {TIMER_START, TIMER_KILL, TIMER_LAUNCH, TIMER_WATCHDOG})
        KillTimer(id);
    CDialog::OnDestroy();
}
