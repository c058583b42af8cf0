#pragma once
// CVEXALApp: starts Tavrin once per session, prepares the process-wide services and runs the
// hidden main window; the program ends with it.
#include "platform/framework/Framework.h"

class CVEXALApp : public CWinApp {
public:
    CVEXALApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    HANDLE m_hMutex = nullptr;
    int m_nMutexStep = 0;
    // Lets the single-instance mutex go, once, however the process ends.
    void ReleaseInstanceMutex();
    UINT m_nTimerPeriod = 0;
};
