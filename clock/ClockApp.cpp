// Clock.exe: runs the clock window modally; several clocks may run at once.
#include "screens/clock/ClockDlg.h"

class CClockApp : public CWinApp {
public:
    CClockApp() : CWinApp(L"Clock") {}
    CString m_strSection = L"Clock";

    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
        ::InitCommonControlsEx(&icc);
        SetRegistryKey(L"로컬 응용 프로그램 마법사에서 생성된 응용 프로그램");
        CClockDlg dlg;
        dlg.m_strSection = m_strSection;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

CClockApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
