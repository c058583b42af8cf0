#pragma once
// The option quote board: screens 1302 (the board alone, view mode 0) and 1209 (the board with
// the simultaneous order panel, view mode 1), one class for both. The board panel shows the
// strikes of one of the four nearest option months, calls left and puts right; a strip above it
// shows the nearest index future. Real-time data comes through the intake's slots and is drawn
// by the 50 ms drain (CUser1302Thread).
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/custpane/UserScreens.h"
#include "trading/windows/optionboard/BoardIntake.h"
#include "trading/windows/optionboard/BoardModel.h"
#include "trading/windows/optionboard/BoardPaint.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class CUser1302Dlg;
class CUser1302Panel1;
class CUser1302Panel2;

inline constexpr UINT_PTR kBoardDrainTimer = 1302;
inline constexpr UINT kBoardDrainMs = 50;

// A grid that counts its paints, so a test (and the benchmark) can see that a drain costs each
// grid one paint at most.
class CBoardGrid : public CGridCtrl {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    int m_nPaints = 0;
};

// The drawing side of the board's real-time data. Its own thread is never started: the screen's
// timer drains the intake into it on the user-interface thread.
class CUser1302Thread : public IBoardDrainSink {
public:
    void Init(CUser1302Dlg* owner, std::uint32_t key)
    {
        m_pOwner = owner;
        m_nKey = key;
    }
    void ApplyBoardPush(const std::uint8_t* bytes, std::uint32_t length) override;
    void DrawLegLadder(BoardLeg leg, const std::uint8_t* bytes, std::uint32_t length) override;
    void DrawLegLastPrice(BoardLeg leg, double price) override;
    void ApplyFuturesQuote(const std::uint8_t* bytes, std::uint32_t length) override;
    void DrawFuturesLine(double price, std::uint32_t cumulativeVolume) override;
    // A leg took a new code: its ladder empties and the code is registered.
    void OnLegCodeSet(const std::string& code);

    int m_nPriority = 15;
    bool m_bStopped = false;

private:
    CUser1302Dlg* m_pOwner = nullptr;
    std::uint32_t m_nKey = 0;
};

class CUser1302Dlg : public CUser1302, public CScreenMixin, public IScreenUpdate, public IScreenLayout {
public:
    CUser1302Dlg();
    ~CUser1302Dlg() override;

    // ---- what the panels and the thread object use ----
    int GetViewMode() const { return m_nViewMode; }
    int GetSelectedMonth() const { return m_nSelectedMonth; }
    double GetCenterPrice() const { return m_dCenterPrice; }
    const std::string& GetFuturesCode() const { return m_strFuturesCode; }
    CUser1302Panel1& BoardPanel() { return *m_pBoardPanel; }
    CUser1302Panel2* OrderPanel() { return m_pOrderPanel.get(); }
    CBoardIntake& Intake_() { return m_Intake; }
    CBoardGrid& StripGrid() { return m_gridStrip; }
    CUser1302Thread& Thread() { return m_Thread; }
    // Every cell write of the real-time drawing goes through this; the drain is one batch.
    CBoardPaint& Paint() { return m_Paint; }

    // The legs: the current code (8-bit) and tab (1 sell, 2 buy, 3 modify, 4 cancel) of the call
    // and the put order window.
    std::string LegCode(BoardLeg leg) const;
    int LegTab(BoardLeg leg) const;
    // A leg window takes a tab (0 keeps it) and a code.
    void TakeLeg(BoardLeg leg, int tab, const std::string& code);
    // Called by a leg window when its code changes (the previous code first).
    void OnLegCodeChanging(BoardLeg leg, const std::string& previous);
    void OnLegCodeChanged(BoardLeg leg, const std::string& code);

    // The board maps, drawn into the side grids under the board lock.
    void StoreBoardRecord(const tag_pkoptionboarddata& record, bool draw);
    void DrawBoardRow(const std::wstring& key, const tag_pkoptionboarddata& record);
    // The side grids from the board maps; `wholeGrids`: their rows were laid out anew, so they
    // are painted whole, not only where a cell changed.
    void RedrawBoardSides(bool wholeGrids);
    int FindStrikeRow(const std::wstring& key);

    // Real-time registrations (packet 20).
    void SubscribeFutures(const std::string& code);
    void ReleaseFuturesQuote(const std::string& code);
    void ReleaseFuturesTrade(const std::string& code);
    void SubscribeLegOption(const std::string& code);
    void ReleaseLegQuote(const std::string& code);
    void ReleaseLegTrade(const std::string& code);

    void SelectMonth(int month);
    void DrainRealtime();
    void StopRealtime() override;
    void DisableRealtime();
    CString GetSelectedItemText() const;
    void SaveLayoutValues(screen_layout_data& row) const override;
    void OnScreenUpdate(int kind) override;
    void ShowScreenStatus(const wchar_t* text) { ShowStatus(text); }
    // The account the order panel shows, for the update broadcasts.
    void SetShownAccountOf(const wchar_t* account) { SetShownAccount(account); }
    HWND StatusLine() const { return m_staticLog.GetSafeHwnd(); }

    // How many open boards (1302 and 1209) have a month selected.
    int BoardsOnMonth(int month) const;
    // How many open screens among `screens` watch a code.
    int WatcherCount(const std::string& code, std::initializer_list<int> screens) const;

protected:
    void InitControls() override;
    void OnScreenClose() override;
    void InitGrid() override;
    void OnButtonMonth1() override { MonthButton(1); }
    void OnButtonMonth2() override { MonthButton(2); }
    void OnButtonMonth3() override { MonthButton(3); }
    void OnButtonMonth4() override { MonthButton(4); }
    void OnButtonChange() override;
    IScreenIntake* Intake() override { return &m_Intake; }
    void FreeScreen() override;

    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lp);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnMouseActivateMessage(WPARAM, LPARAM);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
    void OnDaysToExpiryReply(const ReceivedPacket& reply);
    void OnMiniQueryReply(const ReceivedPacket& reply);
    void OnLegQuoteReply(const ReceivedPacket& reply);
    void OnLadderCodeReply(const ReceivedPacket& reply);
    void OnPasswordReply(const ReceivedPacket& reply);
    LRESULT OnStrikeGridClick(WPARAM col, LPARAM row);
    LRESULT OnStrikeScroll(WPARAM col, LPARAM row);
    LRESULT OnCallGridClick(WPARAM col, LPARAM row);
    LRESULT OnPutGridClick(WPARAM col, LPARAM row);
    LRESULT OnCallLadderClick(WPARAM col, LPARAM row);
    LRESULT OnPutLadderClick(WPARAM col, LPARAM row);
    DECLARE_MESSAGE_MAP()

private:
    friend class CUser1302Thread;

    void MonthButton(int month);
    void SetScreenTitle();
    void SetMonthButtonLabels();
    void CreatePanels();
    void RestoreLayout();
    void PickNearestFutures();
    void ApplyViewMode();
    void ReleaseOnLeaving(bool withFutures);
    void PublishWatch();
    void SkinToggle();
    void SideClick(BoardLeg leg, int row);

    CBoardIntake m_Intake;
    CUser1302Thread m_Thread;
    CBoardPaint m_Paint;
    CBoardGrid m_gridStrip;
    std::unique_ptr<CUser1302Panel1> m_pBoardPanel;
    std::unique_ptr<CUser1302Panel2> m_pOrderPanel;
    RECT m_rcBoardPlace{}, m_rcOrderPlace{};
    MyWBButton m_btnMonth[4];
    MyWBButton m_btnChange;
    int m_nViewMode = 0;
    int m_nSelectedMonth = 1;
    bool m_bInitialised = false;
    bool m_bStoppedOnce = false;
    std::string m_strFuturesCode;
    double m_dCenterPrice = 0;
    std::recursive_mutex m_BoardLock;
    std::map<std::wstring, tag_pkoptionboarddata> m_CallMap, m_PutMap;
    CBrush m_brBack;
};
