#pragma once
// CUser1208Dlg: screen 1208, "[1208] 스탑로스/트레일링스탑". Loss, profit and trailing watches on
// the positions of one domestic account, switched on and off together; the monitor closes a
// position on the tick that reaches a target.
//
// Threads: ticks arrive on the network worker thread through the intake, which keeps only the
// codes this screen subscribed; the monitor's check runs there. The display thread hands the
// latest prices over every 50 ms. Both reach the grids only through posted messages, so every
// grid write is on the user-interface thread and no lock is held while painting.
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketEntry.h"
#include "core/net/ReplyRecords.h"
#include "core/net/ScreenIntake.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/custpane/UserScreens.h"
#include "trading/windows/stoploss/StopMonitor.h"
#include "trading/windows/stoploss/StopSenseDlg.h"
#include "trading/windows/stoploss/User1208MattersDlg.h"
#include "trading/windows/stoploss/User1208Thread.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The screen's own messages: the display thread's batch, and the monitor's row and log changes.
inline constexpr UINT UM_1208_PRICES = WM_APP + 0x120;
inline constexpr UINT UM_1208_EVENTS = WM_APP + 0x121;

class CUser1208Dlg : public CUser1208,
                     public CScreenMixin,
                     public IScreenUpdate,
                     public IScreenLayout,
                     public IStopLossIntake,
                     public IStopMonitorView,
                     public IStopSenseOwner,
                     public IMattersOwner {
public:
    static constexpr const wchar_t* kCaption = L"스탑로스/트레일링스탑";
    // Position grid columns.
    enum {
        kColCheck = 0,
        kColCode,
        kColSide,
        kColQuantity,
        kColAverage,
        kColPrice,
        kColProfit,
        kColLoss,
        kColTarget,
        kColTrail,
        kColStopQuantity,
        kColState,
        kColFullCode,
        kColumns
    };

    CUser1208Dlg();
    ~CUser1208Dlg() override;

    // CUser1208 hooks
    void OnScreenClose() override { CloseScreen(); }
    void OnAccountChanged() override;
    void OnAccountPasswordChanged() override;
    void OnButtonSenseStart() override;
    void OnButtonSenseStop() override;
    void OnButtonMatter() override { ShowMatters(CUser1208MattersDlg::kCaution); }
    void OnButtonMethod() override { ShowMatters(CUser1208MattersDlg::kUsage); }
    void OnCheckOrderConfirm() override;

    // CScreenMixin, IScreenClose
    void StopRealtime() override;
    void DisableRealtime();
    // IScreenUpdate
    void OnScreenUpdate(int kind) override;
    // IScreenLayout
    void SaveLayoutValues(screen_layout_data& row) const override;

    // IStopLossIntake (network worker thread)
    bool IsRealtimeStopped() const override { return m_bStopped.load(); }
    void SetLastPrice(std::string_view code, double price) override;
    void CheckStopsOnTick(std::string_view code, double price) override;

    // IStopMonitorView (any thread)
    void ItemChanged(const std::string& code) override;
    void AddOrderLog(const std::wstring& text, bool highlighted) override;
    void WriteTrailLog(const std::wstring& text) override;
    std::wstring ServerClock() const override;

    // IStopSenseOwner
    StopMonitor& Monitor() override { return m_Monitor; }
    void ShowScreenStatus(const std::wstring& text) override { ShowStatus(text.c_str()); }
    void WriteTrail(const std::wstring& text) override { WriteTrailLog(text); }
    // IStopSenseOwner, IMattersOwner
    IScreenServices& ScreenServices() override { return Services(); }

    // IMattersOwner
    void OnCautionAgreed() override;
    void OnCautionRefused() override;

    // Position table (user-interface thread; locked, as the tick path may read it).
    void AddPosition(const tag_pk_myposition_list& row);
    std::optional<tag_pk_myposition_list> FindPosition(const std::string& code) const;
    void ClearPositions();
    // Subscribed codes (the intake asks on the worker thread).
    void MarkSubscribed(const std::string& code, bool on);
    bool IsSubscribed(std::string_view code) const;

    void RequestIfAuthorized();
    void RefreshPositionGrid();
    void FillAccountCombo();
    int FindRowByCode(const std::string& code);
    void AddOrderLogLine(const std::wstring& text, bool highlighted);
    void ShowPriceAndProfit(const std::string& code, double price);

    const std::string& CurrentAccount() const { return m_strAccount; }
    bool IsMonitoringOn() const { return m_Monitor.IsMonitoring(); }
    CStopSenseDlg* SettingsDialog() { return m_pSense.get(); }
    CUser1208MattersDlg* MattersDialog() { return m_pMatters.get(); }
    CUser1208Thread* DisplayThread() { return m_pThread.get(); }

    CComboBox m_comboAccount; // 60750
    CGridCtrl m_gridTitle1, m_gridPositions, m_gridTitle2, m_gridLog;
    MyWBButton m_btnStart, m_btnStop, m_btnMatter, m_btnMethod;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void FreeScreen() override;
    IScreenIntake* Intake() override { return static_cast<IStopLossIntake*>(this); }
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnAccountAuthReply(const ReceivedPacket& packet);
    LRESULT OnPositionDoubleClick(WPARAM col, LPARAM row);
    LRESULT OnGridNoOp(WPARAM, LPARAM) { return 0; }
    LRESULT OnPricesReady(WPARAM, LPARAM);
    LRESULT OnEventsReady(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrids();
    void TakeSelectedAccount();
    void ShowAccountName();
    void CheckPassword();
    void ShowMatters(CUser1208MattersDlg::Mode mode);
    void SetButtonLook();
    void RebuildGrid();
    void RefreshRow(int row, const std::string& code);
    void ClearGridValues();
    void Subscribe(const std::vector<std::string>& codes);
    void ReleaseSubscriptions(const std::set<std::string>& keep);
    void PostEvents();
    void StopFeeds(bool pause);

    StopMonitor m_Monitor;
    CLatestPrices m_Prices;
    std::unique_ptr<CUser1208Thread> m_pThread;
    std::unique_ptr<CStopSenseDlg> m_pSense;
    std::unique_ptr<CUser1208MattersDlg> m_pMatters;
    std::atomic<bool> m_bStopped{false};
    bool m_bCautionAnswered = false;

    std::string m_strAccount; // 8-bit, empty when none
    std::wstring m_wstrAccount;

    mutable std::mutex m_PositionLock;
    std::map<std::string, tag_pk_myposition_list> m_Positions;
    mutable std::mutex m_SubscribedLock;
    std::set<std::string, std::less<>> m_Subscribed;
    mutable std::mutex m_CheckLock;
    std::map<std::wstring, int> m_CheckStates; // by short code

    // Row and log changes the monitor told from any thread, until the window takes them.
    std::mutex m_EventLock;
    std::set<std::string> m_ChangedCodes;
    std::vector<std::pair<std::wstring, bool>> m_LogLines;
    bool m_bEventsPosted = false;

    CBrush m_brushStatus;
};
