#pragma once
// What the program installs at start for the layers below it, which cannot reach it themselves:
// the grids' services (the screen registered under a requester key, the requests a grid sends,
// the screens' status lines and questions) and the log that the framework reports an exception
// caught at a window procedure to.
#include "controls/grid/GridServices.h"

class CGlobal;
class CScreenRegistry;
class MyIOCPC;

class CScreenGridServices : public IGridServices {
public:
    CScreenGridServices(CScreenRegistry& registry, MyIOCPC& client) : m_registry(registry), m_client(client) {}

    HWND FindScreenWindow(int requesterKey) override;
    IGridOwner* FindScreenOwner(int requesterKey) override;
    void AskNoticeDetail(int requesterKey, int noticeNo) override;
    void AskLosscutDetail(int requesterKey, const std::string& account) override;
    void AskAccountDetail(int requesterKey, const std::string& account) override;
    void SetWindowTitle(HWND wnd, const std::wstring& text) override;
    int AskYesNo(HWND owner, const std::wstring& text, const std::wstring& caption) override;

private:
    CScreenRegistry& m_registry;
    MyIOCPC& m_client;
};

// Grid services over the global state's registry and network client, and the handler
// exceptions into its main log; RemoveProgramServices takes both back (before the global state
// goes).
void InstallProgramServices(CGlobal& global);
void RemoveProgramServices();
