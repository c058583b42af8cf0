#include "updater/UpdaterApp.h"

#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"
#include "updater/UpdaterDlg.h"

#include <winsock2.h>

CUpdaterApp theApp;

namespace {

constexpr wchar_t kMutexName[] = L"TAVRINUpdater";

HWND FindUpdaterWindow()
{
    HWND wnd = ::FindWindowW(nullptr, handoff::kUpdaterWindowTitle);
    return wnd ? wnd : ::FindWindowW(nullptr, handoff::kUpdaterWindowTitle);
}

} // namespace

CUpdaterApp::CUpdaterApp() : CWinApp(L"Updater") {}

BOOL CUpdaterApp::InitInstance()
{
    if (HANDLE other = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kMutexName)) {
        ::CloseHandle(other);
        handoff::ActivateWindow(FindUpdaterWindow());
        return FALSE;
    }
    m_hMutex = ::CreateMutexW(nullptr, FALSE, kMutexName);
    if (!m_hMutex) {
        AfxMessageBox(L"프로그램 실행에 실패하였습니다.", MB_ICONEXCLAMATION);
        return FALSE;
    }

    INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    WSADATA wsa;
    if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        AfxMessageBox(L"네트워크 초기화 에러");
        return FALSE;
    }
    m_bWinsock = true;

    SetRegistryKey(L"로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");
    CUpdaterDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CUpdaterApp::ExitInstance()
{
    if (m_bWinsock)
        ::WSACleanup();
    if (m_hMutex)
        ::CloseHandle(m_hMutex);
    return CWinApp::ExitInstance();
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
