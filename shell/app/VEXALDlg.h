#pragma once
// CVEXALDlg: the hidden main window, alive for the whole program. On its first tick it either
// opens the login window (the Updater has handed over) or starts the Updater and ends; it is
// Tavrin's side of the WM_COPYDATA exchange with the Updater and owns the log writer and the
// login and menu windows.
#include "core/global/GlobalServices.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketCopy.h"
#include "core/services/LogThread.h"
#include "platform/framework/Framework.h"

#include <memory>
#include <string>

class CVEXALLoginDlg;

// Where the Updater and the copies it parks for its own update lie.
struct UpdaterFiles {
    std::wstring updater;        // program folder + "Updater.exe"
    std::wstring parkedUpdater;  // program folder + "Data\Updater\Updater.exe"
    std::wstring manifest;       // program folder + "Updater.manifest"
    std::wstring parkedManifest; // program folder + "Data\Updater\Updater.manifest"
    std::wstring updateList;     // program folder + "Update.txt"
    static UpdaterFiles InFolder(const std::wstring& programFolder);
};

class CVEXALDlg : public CDialog {
public:
    enum { IDD = 102 };
    explicit CVEXALDlg(CWnd* parent = nullptr);
    ~CVEXALDlg() override;

    void StartUpdater();
    void RestoreUpdaterFiles();
    // One line of the main log, time-stamped.
    void WriteLog(const CString& text);
    // Ends the program (the login window calls it when it is closed).
    void EndProgram();

    int m_bUpdated = 0;
    int m_bChartRegistered = 0;
    CVEXALLoginDlg* m_pLoginDlg = nullptr;
    CDialog* m_pMenuDlg = nullptr;
    CLogThread m_LogThread;
    HICON m_hIcon = nullptr;

    UpdaterFiles m_Files;
    // Only windows of this program may hand over; the installed Updater.
    std::wstring m_strTrustedSender;
    // The Updater process that started this Tavrin (0: none did). Only it hands over the server
    // record: a stranger can start the installed Updater too, but cannot be our parent. Its
    // handle is kept so that its id is not given to another process while we run.
    DWORD m_nParentUpdater = 0;
    HANDLE m_hParentUpdater = nullptr;
    // Whether the log writer thread runs (tests may leave it off).
    bool m_bStartLogThread = true;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    BOOL OnCopyData(CWnd* wnd, COPYDATASTRUCT* data);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    void OnDestroy();
    // The program-wide replies and pushes the network client posts here.
    LRESULT OnMasterCodeReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccountListReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnMasterPriceUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropPayload(WPARAM wParam, LPARAM lParam);
    // Orders, fills, positions and own orders reach the order module's stores.
    LRESULT OnOrderReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnOrderEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnPositionQueryReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnMyOrdersReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnOrderRefusal(WPARAM wParam, LPARAM lParam);
    // Tells the open screens (through the menu window, which owns them).
    void Broadcast(int kind);
    // A record read by its bounded reader goes to `use`; one the reader refuses is logged.
    template <class Read, class Use>
    void TakeRecord(WPARAM wParam, LPARAM lParam, const wchar_t* what, Read read, Use use)
    {
        ReceivedPacket packet(wParam, lParam);
        if (auto record = read(packet.data(), packet.size()))
            use(*record);
        else
            Dropped(what, packet.size());
    }
    void Dropped(const wchar_t* what, std::uint32_t size);
    LRESULT OnNoticeAlarm(WPARAM wParam, LPARAM lParam);
    LRESULT OnMinuteTick(WPARAM wParam, LPARAM lParam);
    LRESULT OnReceiveError(WPARAM wParam, LPARAM lParam);
    // Screens close for a program-wide change: disable, tell the user, close, enable again.
    // Tells the user, then closes every screen; false (nothing closed) when the same message is
    // already up, whose own close then covers this reply too.
    bool CloseScreensFor(const wchar_t* message);
    void FindParentUpdater();
    // Opens the login window once the Updater has handed over.
    virtual void OpenLoginDialog();
    // The menu window's logout; nothing while there is no menu window.
    void Logout();

    DECLARE_MESSAGE_MAP()

private:
    // The menu window while it has a window; null before login and once it has gone.
    CDialog* OpenMenuWindow() const;

    bool m_bDestroying = false;
    // The session's services the order module reaches.
    CGlobalServices m_Services{*g_pGlobal};
    // The newest master-code list, waiting while the box before its install is up.
    std::unique_ptr<CMasterCodeStore> m_pPendingMasterCodes;
};

// Loads a library and calls its self-registration entry; TRUE when it reports success.
BOOL RegisterComServer(const std::wstring& library, const std::wstring& entry);
