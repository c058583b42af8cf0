#pragma once
// CUpdaterDlg: the Updater's window. Its timers choose the server, bring the installation up to
// date and start Tavrin, then hand it the chosen server record over WM_COPYDATA; when Tavrin
// already runs it is asked whether it answers, brought to the front, or killed and restarted.
#include "updater/FrameworkNames.h"
#include "platform/framework/Framework.h"
#include "core/handoff/HandOff.h"
#include "updater/ListBoxST.h"
#include "updater/SkinProgress.h"
#include "updater/UpdateList.h"
#include "updater/UpdaterSettings.h"

#include <memory>
#include <string>
#include <vector>

class CUpdaterDlg : public CDialog {
public:
    enum { IDD = 102 };
    // How long a started Tavrin may take to show its main window.
    static constexpr DWORD kWindowWaitMs = 30000;
    // No update host is built in: a name we do not run would let its owner serve updates. The
    // host comes from the server record or from the settings.
    static constexpr char kDefaultUpdateHost[] = "";
    // One line per start: the Updater's version and the list host it asks.
    static constexpr wchar_t kLogFile[] = L"Log\\Updater.log";

    explicit CUpdaterDlg(CWnd* parent = nullptr);
    ~CUpdaterDlg() override;

    // Step of the hand-off: start Tavrin, or talk to the one that runs.
    void LaunchMainProgram();

    _server_info m_ServerInfo;
    CListBoxST m_List;
    UpdateList m_UpdateList;
    CImageList m_Images;
    int m_RetryRounds = 0;
    int m_FilesDone = 0;
    int m_KillTicks = 0;
    int m_WatchdogTicks = 0;
    int m_WaitCount = 0;
    HBITMAP m_Background = nullptr;
    HBITMAP m_ProgressSkin = nullptr;
    int m_StaffMode = 0;
    std::unique_ptr<CSkinProgress> m_Progress;
    std::string m_UpdateHost, m_BaseUrl, m_ListUrl, m_FilesUrl;
    std::wstring m_ProgramDir, m_SysDir, m_CodeFile, m_StaffLibrary;
    UpdaterSettings m_Settings;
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
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnNcHitTest(CPoint point);

    // Administrator workstations choose their server themselves.
    int CheckStaffCode();
    // Chooses the server record and the update host, from the administrator's choice or the
    // list; false when the administrator cancelled.
    bool ChooseServer();
    // One pass of the update; DownloadAll fetches the files the pass found missing or changed.
    void StartUpdate();
    void DownloadAll();
    void ApplySkin();
    void LogStart();
    void KillUnansweringMainProgram();
    std::wstring MainProgramPath() const { return m_ProgramDir + handoff::kMainProgramFile; }
    // Tavrin's window, when the installed Tavrin runs.
    HWND MainProgramWindow() const;

    HICON m_hIcon = nullptr;
    // Files of the last pass that could not be fetched and checked.
    std::vector<std::string> m_NotDone;

    DECLARE_MESSAGE_MAP()
};
