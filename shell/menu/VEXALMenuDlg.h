#pragma once
// CVEXALMenuDlg: the skinned bar the user works from after login: the main menu, the
// screen-number box with its history, five toolbar buttons and the system buttons. It runs the
// start-up download, reopens the saved layout, opens every screen through the launcher, owns
// the settings dialogs, the notice popup, the fill notifier, the clock and the sound queue,
// keeps the per-user settings files, and ends the session by logout or a lost connection.
#include "controls/buttons/MyWBButton.h"
#include "controls/combo/MCComboBox.h"
#include "core/global/Global.h"
#include "core/global/GlobalServices.h"
#include "core/screens/ScreenHost.h"
#include "core/services/SoundThread.h"
#include "platform/framework/Framework.h"
#include "shell/menu/MenuRules.h"
#include "shell/menu/TaskbarNotifier.h"
#include "shell/menu/VEXAL1001Dlg.h"
#include "shell/menu/VEXAL1002Dlg.h"
#include "shell/menu/VEXAL1003Dlg.h"
#include "shell/menu/VEXALAlramDlg.h"
#include "shell/menu/VEXALClockDlg.h"
#include "shell/menu/VEXALInitDlg.h"
#include "shell/menu/VEXALVaAtnd.h"

#include <memory>
#include <vector>

class IniFile;

class CVEXALMenuDlg : public CDialog, public IScreenOwner, public IScreenHost, public ISoundEventHost {
public:
    enum { IDD = 131 };
    explicit CVEXALMenuDlg(CWnd* parent = nullptr);
    ~CVEXALMenuDlg() override;

    // Modeless, as the login opens it.
    BOOL CreateMenuWindow();

    // ---- members ----
    int m_nSkin = 19;
    CRect m_rcWindow;
    int m_nNextKey = 0;
    int m_nOpenCount = 0;
    CCriticalSection m_csScreens;
    std::vector<int> m_History;
    int m_ToolbarNumbers[5] = {};
    CSoundThread m_SoundThread;
    CVEXALInitDlg m_InitDlg;
    CVEXALAlramDlg m_AlarmDlg;
    CVEXALClockDlg m_ClockDlg;
    CVEXAL1001Dlg m_Dlg1001;
    CVEXAL1002Dlg m_Dlg1002;
    CVEXAL1003Dlg m_Dlg1003;
    CVEXALVaAtnd m_VaAtnd;
    // The toolbar items (what screen 1002 edits): at most five.
    std::vector<menu::ToolbarItem> m_ToolbarItems;
    int m_bConnected = 1;
    int m_bClockShown = 0;
    CTaskbarNotifier m_Notifier;
    MyWBButton m_btnMenu, m_btnCloseAll, m_btnSettings, m_btnMinimize, m_btnTopmost, m_btnLogout;
    MyWBButton m_btnToolbar[5];
    CMCComboBox m_cbScreen;
    // Whether the start-up sequence (download, layout) runs on the first tick; tests turn it off.
    bool m_bRunStartup = true;

    // ---- operations ----
    void ApplySkin(int kind);
    void ApplyWindowSize();
    void ApplyToolbar();
    void ShowMainMenu();
    static int FindMenuItem(HMENU menu, const CString& text);
    void OpenTypedNumber(const CString& text);
    void AddToHistory(int number);
    int OpenCustomerScreen(int number, int layoutIndex);
    int OpenAdminScreen(int number, int layoutIndex);
    int OpenByLoginKind(int number, int layoutIndex);
    void OpenAccountPage(int kind);
    void RunStartupSequence();
    void OnLogout();
    // A screen closed itself.
    void OnScreenClosed()
    {
        if (m_nOpenCount > 0)
            --m_nOpenCount;
    }
    // A notice pushed by the server (push 19), handed on by the main window.
    bool OnNoticePush(const std::uint8_t* packet, std::size_t length);
    // A fill notice from the order screens: skin 149 (sell) or 150 (buy) and five lines.
    void ShowFillNotice(UINT skinId, const CString& title, const CString lines[5]);

    // ---- per-user files ----
    void LoadSettings();
    void SaveSettings();
    void LoadToolbar();
    void SaveToolbar();
    void LoadLayout();
    bool SaveLayout();
    void LoadShareInfo();
    void SaveShareInfo();
    bool m_bShareInfoLoaded = false;

    // ---- IScreenHost: what the screens see of the menu ----
    IScreenServices& Services() override { return m_Services; }
    std::uint32_t NextRequesterKey() const override { return static_cast<std::uint32_t>(m_nNextKey); }
    int PlaceNewScreen(int screen, CDialog& dialog, int layoutIndex,
                       const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake = nullptr) override;
    const screen_layout_data* LayoutRow(int layoutIndex) const override;
    bool ScreenClosing(std::uint32_t key) override;
    int OpenScreenCount() const override { return m_nOpenCount; }
    void SetUpdateRecord(std::uint32_t key, const wchar_t* account, const char* code) override;
    void BroadcastUpdate(int kind) override;
    void BroadcastAccountVerified(const char* account) override;
    // ---- IScreenOwner ----
    void CloseScreen(CProcessControl& entry) override;
    void StopRealtime(CProcessControl& entry) override;
    void LockScreens() override { m_csScreens.Lock(); }
    void UnlockScreens() override { m_csScreens.Unlock(); }
    // ---- ISoundEventHost ----
    bool IsFillSoundAllOn() const override;
    bool IsEventSoundOn(int event) const override;
    CString GetEventSoundPath(int event) const override;
    CSoundThread* GetSoundThread() override { return &m_SoundThread; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    LRESULT OnDisconnected(WPARAM, LPARAM);
    LRESULT OnNoticeAlarm(WPARAM, LPARAM);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNcHitTest(CPoint pt);
    LRESULT OnWindowPosChanging(WPARAM, LPARAM);
    void OnClose();
    void OnComboEditChange();
    void OnComboSelChange();
    void OnComboSetFocus();
    LRESULT OnSelectTypedNumber(WPARAM, LPARAM);
    void OnCloseAll();
    void OnSettings();
    void OnMinimize();
    void OnTopmost();
    void OnLogoutButton();
    void OnMenuScreen(UINT id);
    void OnSettingsCommand(int number);
    void OnToolbarButton(UINT id);
    void OnClockToggle();
    void OnAdminView();
    void OnSampleNotice();
    DECLARE_MESSAGE_MAP()

private:
    // `row` is the number's catalogue row (null outside the catalogue), looked up once by the caller.
    int OpenScreenPath(const screens::ScreenRow* row, int number, int layoutIndex, bool admin);
    CGlobalServices m_Services{*g_pGlobal};
    void EndProgram();

    // The catalogue row of the number being opened, while its creator runs.
    const screens::ScreenRow* m_pOpeningRow = nullptr;
};

// Hands the login its menu window (the login opens it after a successful login).
void InstallMenuWindow();
