#include "shell/app/VEXALApp.h"

#include "controls/grid/GridExport.h"
#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/screens/LibraryRegistration.h"
#include "shell/app/ProgramServices.h"
#include "shell/app/VEXALDlg.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "screens/admin/AdminScreens.h"
#include "screens/customer/CustomerScreens.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/windows/TradingWindows.h"
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"
#include "core/services/CrashReport.h"

#include <mmsystem.h>
#include <ole2.h>

CVEXALApp theApp;

namespace {

constexpr wchar_t kMutexName[] = L"TavrinDlg";

} // namespace

CVEXALApp::CVEXALApp() : CWinApp(L"Tavrin") {}

BOOL CVEXALApp::InitInstance()
{
    if (HANDLE other = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kMutexName)) {
        ::CloseHandle(other);
        // Only the running Tavrin's window is raised, not another program's of the same title.
        const std::wstring self = handoff::OwnProgramPath();
        HWND wnd = handoff::FindProgramWindow(handoff::kMainWindowTitle, self);
        if (!wnd)
            wnd = handoff::FindProgramWindow(handoff::kMainWindowTitle, self);
        handoff::ActivateWindow(wnd);
        return FALSE;
    }
    m_hMutex = ::CreateMutexW(nullptr, FALSE, kMutexName);
    if (!m_hMutex) {
        AfxMessageBox(L"프로그램 실행에 실패하였습니다.", MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A process that fails lets the next start go ahead at once.
    m_nMutexStep = CrashReport::AddFinalStep([this] { ReleaseInstanceMutex(); });

    TIMECAPS caps{};
    if (::timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) {
        AfxMessageBox(L"응용프로그램을 실행할 수 없습니다.");
        return FALSE;
    }
    m_nTimerPeriod = caps.wPeriodMin < 1 ? 1 : caps.wPeriodMin;
    if (m_nTimerPeriod > caps.wPeriodMax)
        m_nTimerPeriod = caps.wPeriodMax;
    ::timeBeginPeriod(m_nTimerPeriod);

    INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
    ::InitCommonControlsEx(&icc);
    CWinApp::InitInstance();
    ::OleInitialize(nullptr);
    ::CoInitialize(nullptr);
    SetRegistryKey(L"Tavrin");

    g_pGlobal->LoadSkinBitmaps();
    g_pGlobal->LoadAppIcons();
    // Grids reach their screens and the network client, and handler exceptions the main log.
    InstallProgramServices(*g_pGlobal);
    // Exports may hold customers' personal data: a day after they were made they go.
    gridexport::RemoveOldExports();

    InstallMenuWindow();
    // Each screen library adds the creators of its screens; a number none of them registers
    // opens to the not-found message, and one a library adds against its catalogue row is logged.
    SetScreenCreatorLog([](const std::wstring& line) { g_pGlobal->WriteLog(line); });
    RegisterLadderScreens();
    RegisterTradingWindows();
    RegisterCustomerScreens();
    RegisterAdminScreens();
    // The stores' refusals (a master-code list that does not fit, say) reach the user here.
    // They come from reply handlers: one box of a kind at a time, as for the replies' own boxes.
    SetMarketMessageSink(
        [](const std::wstring& text) { ShowReplyMessageOnce(text.c_str(), MB_OK | MB_ICONEXCLAMATION); });
    CVEXALDlg dlg;
    m_pMainWnd = &dlg;
    g_pGlobal->MakeFont(FALSE, 0, L"Arial", 8);
    g_pGlobal->MakeFont(FALSE, 1, L"Arial", 9);
    g_pGlobal->MakeFont(TRUE, 2, L"Arial", 11);
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CVEXALApp::ExitInstance()
{
    RemoveProgramServices();
    ::CoUninitialize();
    if (m_nTimerPeriod)
        ::timeEndPeriod(m_nTimerPeriod);
    CrashReport::RemoveFinalStep(m_nMutexStep);
    ReleaseInstanceMutex();
    return CWinApp::ExitInstance();
}

void CVEXALApp::ReleaseInstanceMutex()
{
    if (HANDLE h = ::InterlockedExchangePointer(&m_hMutex, nullptr))
        ::CloseHandle(h);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
