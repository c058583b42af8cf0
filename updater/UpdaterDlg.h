#pragma once
// CUpdaterDlg: the Updater's window. Its timers choose the server, bring the installation up to
// date and start Tavrin, then hand it the chosen server record over WM_COPYDATA; when Tavrin
// already runs it is asked whether it answers, brought to the front, or killed and restarted.
#include "platform/framework/Framework.h"
#include "core/handoff/HandOff.h"

#include <string>

class CUpdaterDlg : public CDialog {
public:
    enum { IDD = 102 };
    // How long a started Tavrin may take to show its main window.
    static constexpr DWORD kWindowWaitMs = 30000;
    static constexpr wchar_t kDefaultUpdateHost[] = L"update.tavrin.co.kr";

    explicit CUpdaterDlg(CWnd* parent = nullptr);

    // Step of the hand-off: start Tavrin, or talk to the one that runs.
    void LaunchMainProgram();

    _server_info m_ServerInfo;
    int m_RetryRounds = 0;
    int m_FilesDone = 0;
    int m_KillTicks = 0;
    int m_WatchdogTicks = 0;
    int m_WaitCount = 0;
    int m_StaffMode = 0;
    std::wstring m_UpdateHost, m_BaseUrl, m_ListUrl, m_FilesUrl;
    std::wstring m_ProgramDir, m_SysDir, m_CodeFile, m_StaffLibrary;
    // The process command line; "-noupdate" anywhere in it skips the update.
    std::wstring m_CommandLine;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);
    void OnDestroy();

    // Administrator workstations choose their server themselves; not offered yet.
    int CheckStaffCode() { return 0; }
    // Fills m_ServerInfo from the server list; false leaves it all zero.
    bool FetchServerList() { return false; }
    void StartUpdate();
    void KillUnansweringMainProgram();
    std::wstring MainProgramPath() const { return m_ProgramDir + handoff::kMainProgramFile; }
    // Tavrin's window, when the installed Tavrin runs.
    HWND MainProgramWindow() const;

    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()
};
