// Shows the controls demo dialog.
#include "platform/framework/App.h"
#include "tests/controls/demo/ControlsDemoDlg.h"

class CControlsDemoApp : public CWinApp {
public:
    CControlsDemoApp() : CWinApp(L"Tavrin") {}
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&init);
        CControlsDemoDlg dialog;
        dialog.DoModal();
        return FALSE;
    }
};

CControlsDemoApp theApp;
