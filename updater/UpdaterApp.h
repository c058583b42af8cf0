#pragma once
// CUpdaterApp: a single Updater per session, then its window until it closes.
#include "updater/FrameworkNames.h"
#include "platform/framework/Framework.h"

class CUpdaterApp : public CWinApp {
public:
    CUpdaterApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    HANDLE m_hMutex = nullptr;
    bool m_bWinsock = false;
};
