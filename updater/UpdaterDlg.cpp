#include "updater/UpdaterDlg.h"

#include "core/handoff/PeerWindow.h"
#include "updater/resource.h"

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
END_MESSAGE_MAP()

CUpdaterDlg::CUpdaterDlg(CWnd* parent) : CDialog(IDD, parent)
{
    std::memset(&m_ServerInfo, 0, sizeof m_ServerInfo);
    m_CommandLine = ::GetCommandLineW();
    m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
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
    m_StaffLibrary = m_ProgramDir + L"Crewpane.dll";
    CenterWindow();

    SetTimer(TIMER_START, 10);
    return TRUE;
}

BOOL CUpdaterDlg::PreTranslateMessage(MSG* msg)
{
    // The keyboard can neither press a button nor close the window.
    if (msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE))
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
        std::wstring host = kDefaultUpdateHost;
        m_StaffMode = CheckStaffCode();
        if (!FetchServerList())
            std::memset(&m_ServerInfo, 0, sizeof m_ServerInfo); // Tavrin then reads its own server.ini
        m_UpdateHost = host;
        m_BaseUrl = L"http://" + m_UpdateHost + L"/";
        m_ListUrl = m_BaseUrl + L"update.txt";
        m_FilesUrl = m_BaseUrl + L"update";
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
    // Without an update list there is nothing to fetch: Tavrin starts at once.
    SetTimer(TIMER_LAUNCH, 200);
}

void CUpdaterDlg::LaunchMainProgram()
{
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

void CUpdaterDlg::OnDestroy()
{
    for (UINT_PTR id : {TIMER_START, TIMER_KILL, TIMER_LAUNCH, TIMER_WATCHDOG})
        KillTimer(id);
    CDialog::OnDestroy();
}
