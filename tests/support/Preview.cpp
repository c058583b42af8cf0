#include "tests/support/Preview.h"

#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/SampleStores.h"

#include <string>

namespace preview {

void StartSession(int loginKind, const wchar_t* user)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&icc);
    CGlobal& g = *g_pGlobal;
    g.LoadSkinBitmaps();
    g.m_nLoginKind = loginKind;
    g.m_strUserId = user;
    g.m_bLoggedIn = 1;
    g.SetUserPaths(user);
    // As the start-up does: every account of an administrator counts as verified.
    SetLogin(loginKind, user);
    test::InstallSampleStores();
    InstallProgramServices(g);
}

void Login(std::uint16_t port, const char* user, const char* password, int loginKind)
{
    CGlobal& g = *g_pGlobal;
    g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
    g.m_Client.SetWorkers(1);
    g.m_Client.Connect(L"127.0.0.1", port);
    Pump(300);
    g.m_Client.BuildLoginRecord(std::string(user), std::string(password), static_cast<std::uint32_t>(loginKind));
    g.m_Client.SendLoginRecord();
    Pump(300);
}

void Pump(DWORD ms)
{
    const DWORD end = ::GetTickCount() + ms;
    MSG msg;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        ::Sleep(10);
    }
}

void CreateMenu(CVEXALMenuDlg& menu)
{
    menu.m_bRunStartup = false;
    menu.CreateMenuWindow();
}

CWnd* OpenScreen(CVEXALMenuDlg& menu, int number, DWORD settleMs)
{
    menu.OpenTypedNumber(std::to_wstring(number).c_str());
    Pump(settleMs);
    const auto keys = g_pGlobal->GetScreenKeys(number);
    if (keys.empty())
        return nullptr;
    CProcessControl* entry = g_pGlobal->FindOpenScreen(keys.back());
    return entry ? entry->m_pDialog : nullptr;
}

int RunMessageLoop()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    return 0;
}

} // namespace preview
