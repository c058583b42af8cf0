// login_preview.exe: the login window over a "TEST" server's record, for screenshots.
#include "core/global/Global.h"
#include "shell/app/VEXALLoginDlg.h"

#include <cstring>

namespace {

class CPreviewApp : public CWinApp {
public:
    CPreviewApp() : CWinApp(L"Tavrin") {}
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
        ::InitCommonControlsEx(&icc);
        g_pGlobal->LoadSkinBitmaps();
        _server_info& rec = g_pGlobal->m_ServerInfo;
        std::strcpy(rec.id, "T1");
        std::strcpy(rec.type, "TEST");
        CTamo::StringToChar(L"모의투자 테스트 서버", rec.name, sizeof rec.name);
        std::strcpy(rec.ip1, "127.0.0.1");
        std::strcpy(rec.ip2, "127.0.0.1");
        rec.port = 1; // nothing listens: the probe fails at once
        m_login.m_nProbeDelayMs = 0;
        if (!m_login.Create(CVEXALLoginDlg::IDD))
            return FALSE;
        m_login.ShowWindow(SW_SHOW);
        m_pMainWnd = &m_login;
        return TRUE;
    }
    CVEXALLoginDlg m_login{nullptr};
};

CPreviewApp theApp;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
