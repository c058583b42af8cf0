// A WIN32 program that defines only its application object: the framework supplies wWinMain.
#include "platform/framework/Framework.h"

class CEntryApp : public CWinApp {
public:
    CEntryApp() : CWinApp(L"EntryCheck") {}
    BOOL InitInstance() override
    {
        m_exitCode = (AfxGetApp() == this && m_hInstance == ::GetModuleHandleW(nullptr)) ? 0 : 1;
        return FALSE;
    }
};

CEntryApp theApp;
