#pragma once
// The quote-click order screens: CVEXAL1201Dlg (domestic, template 151) and CVEXAL2101Dlg
// (overseas, template 172), one modeless dialog each on the screen mixin. A frame holds the
// product tab control with its pages (LadderTabPage.h), the ladder panel beside it
// (LadderPanel.h), the real-time intake with its 50 ms drain, the job processor and the
// display state. It routes the grids' and the panel's private messages, answers replies 8 and
// 25, keeps the tabs and the panel in step and owns the screen's feed from the first
// subscription to the release on close.
//
// The two screens share every handler; each has its own message map, since their message
// numbers differ, and its constants in a LadderScreenTraits.
#include "controls/grid/GridMessages.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/common/ScreenMixin.h"
#include "trading/ladder/frame/LadderIntake.h"
#include "trading/ladder/frame/LadderPanel.h"
#include "trading/ladder/frame/LadderProcessor.h"
#include "trading/ladder/frame/LadderTabPage.h"
#include "trading/ladder/frame/LadderThreadState.h"
#include "trading/orders/StopOrderBook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The frame's own messages: to the shown tab page and the panel after a resize (wParam: how
// many pixels the window is taller than its reference height), and from the panel's layout
// buttons (lParam 0: toggle the tab area; lParam 1: height mode wParam).
inline constexpr UINT UM_LADDER_RESIZED_1201 = WM_USER + 2003;
inline constexpr UINT UM_LADDER_LAYOUT_1201 = WM_USER + 2004;
inline constexpr UINT UM_LADDER_RESIZED_2101 = WM_USER + 2037;
inline constexpr UINT UM_LADDER_LAYOUT_2101 = WM_USER + 2038;

// System-menu commands of the "항상 위" item.
inline constexpr UINT IDM_LADDER_TOPMOST_ON = 80101;
inline constexpr UINT IDM_LADDER_TOPMOST_OFF = 80102;

class CProcessControl;

// What differs between the two screens.
struct LadderScreenTraits {
    int screen;          // 1201 or 2101
    UINT templateId;     // 151, 172
    UINT tabControlId;   // 61050, 61055
    UINT panelFrameId;   // 61051, 61056: the static that marks the panel's place
    UINT resizedMessage; // UM_LADDER_RESIZED to the shown page and the panel
    UINT layoutMessage;  // UM_LADDER_LAYOUT from the panel
    UINT_PTR timerId;    // the 50 ms drain
    int tabAreaWidth;    // what hiding the tab area takes off the width (184, 192)
    int minWidthHidden;  // reference width minus this, tab area hidden (367, 381)
    int minWidthShown;   // reference width minus this, tab area shown (183, 189)
    bool overseas;
};
extern const LadderScreenTraits k1201Traits;
extern const LadderScreenTraits k2101Traits;

class CLadderFrame : public CDialog,
                     public CScreenMixin,
                     public IScreenUpdate,
                     public IScreenLayout,
                     public IStopBookOwner {
public:
    ~CLadderFrame() override;

    const LadderScreenTraits& Traits() const { return m_Traits; }
    // Null only when no panel class was handed over (the screen then does not open).
    CLadderPanel* Panel() const { return m_pPanel.get(); }
    int GetTabCount() const { return static_cast<int>(m_Pages.size()); }
    CLadderTabPage* GetTabPage(int index) const;
    CLadderTabPage* GetShownPage() const { return m_pShownPage; }
    CLadderThreadState& ThreadState() { return *m_pThread; }
    CLadderIntake& RealtimeIntake() { return m_Intake; }

    // ---- the screen's code and account
    const std::string& GetCurrentCode() const { return m_strCode; }
    // The account as 8-bit text (order records) and as the panel's combo shows it.
    std::string GetAccountNumber() const { return m_szAccount; }
    const std::wstring& GetAccountText() const { return m_strAccountText; }
    // The panel's account combo chose an account: the update record and the order records follow.
    void SetAccountText(const std::wstring& account);
    bool IsAccountPasswordKnown() const;
    double GetCurrentPrice() const { return m_pThread->GetLastPrice(); }
    double GetUpperLimit() const { return m_pThread->GetUpperLimit(); }
    double GetLowerLimit() const { return m_pThread->GetLowerLimit(); }
    bool HoldsStopOrders() const;

    // Switches the screen to another code: the old code's quotes are released, the display
    // state is reset for the new one, the router learns it and its quotes are subscribed.
    // Nothing happens for the current code.
    void ChangeCode(const std::string& code);
    // A product page's start code while the screen is being made, before its feed starts: the
    // code and the router's entry (under its lock) only, since the start subscribes and builds
    // the ladder once. Once the screen runs it is ChangeCode.
    void SetStartCode(const std::string& code);
    // Quote subscriptions of a code for this screen (kinds 19, 17, 18; a release only of the
    // kinds for which this is the last screen of the group showing the code).
    void SubscribeCodeQuotes(const std::string& code);
    void ReleaseCodeQuotes(const std::string& code);

    // ---- the tabs
    // The code's product tab: the page's SelectCode gets the code, the tab takes the focus and
    // the other pages are cleared. Any other product kind changes nothing.
    void SelectTabOfCode(const std::string& code);
    // The given tab's caption gets a trailing "*", the others their plain names.
    void MarkTab(int index);
    // ResetSelection, then ClearHighlight, on every page but `index`.
    void ClearOtherTabs(int index);
    void ShowPositionsOnTabs(const PositionStore& positions);
    void NotifyTabsOrdersChanged(const OrderStore& orders);
    void MarkOrdersOnTabs();
    void MarkNearestStrikeOnTabs(double price);
    void ClearHighlightOnTabs();
    // 2101: fills the contract terms table of every page from its code's master record.
    void FillContractTermsTables();
    void FillContractTermsTable(CVEXAL2101Page1Child& page);

    // The tab-area mode (1 hidden, 2 shown) and the height mode set through UM_LADDER_LAYOUT.
    int GetTabAreaMode() const { return m_nTabAreaMode; }
    int GetHeightMode() const { return m_nHeightMode; }
    bool IsTopmost() const { return m_bTopmost; }

    // ---- IScreenUpdate, IScreenLayout, IScreenClose
    void OnScreenUpdate(int kind) override;
    void SaveLayoutValues(screen_layout_data& row) const override;
    void StopRealtime() override;
    // Every screen disabled at once: the feed ends, the window stays.
    void DisableRealtime();

    // ---- IStopBookOwner (the panel's stop book reports to its frame)
    std::uint32_t OwnerKey() const override { return RequesterKey(); }
    std::string Account() const override { return GetAccountNumber(); }
    std::string Code() const override { return m_strCode; }
    double LastPrice() const override { return m_pThread->GetLastPrice(); }
    void ShowStopMessage(const std::wstring& text) override;
    void RepaintStopMarks(const std::vector<StopMark>& marks) override;
    void ShowStatus(const std::wstring& text) override;

protected:
    explicit CLadderFrame(const LadderScreenTraits& traits);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override { delete this; }
    IScreenIntake* Intake() override { return &m_Intake; }
    void FreeScreen() override;
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    // ---- handlers, shared by both message maps
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnNcLButtonDblClk(UINT hit, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    void OnTabChanged(NMHDR* header, LRESULT* result);
    LRESULT OnLayoutRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccountSummaryClick(WPARAM column, LPARAM row);
    LRESULT OnPriceCellClick(WPARAM column, LPARAM row);
    LRESULT OnLadderOrderClick(WPARAM column, LPARAM row);
    LRESULT OnLadderCancelDrop(WPARAM column, LPARAM row);
    LRESULT OnLadderModifyDrag(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelAll(WPARAM column, LPARAM row);
    LRESULT OnPresetClick(WPARAM column, LPARAM row);
    // A product grid's click goes to its page, which works out the code and selects it.
    LRESULT ForwardTabClick(int tab, UINT message, WPARAM column, LPARAM row);
    LRESULT OnFuturesClick(WPARAM c, LPARAM r) { return ForwardTabClick(0, UM_GRID2009_CLICK, c, r); }
    LRESULT OnStrikeBoardClick(WPARAM c, LPARAM r) { return ForwardTabClick(0, UM_GRID2010_CLICK, c, r); }
    LRESULT OnStockFuturesClick(WPARAM c, LPARAM r);
    LRESULT OnMiniFuturesClick(WPARAM c, LPARAM r) { return ForwardTabClick(2, UM_GRID2032_CLICK, c, r); }
    LRESULT OnMiniStrikeBoardClick(WPARAM c, LPARAM r) { return ForwardTabClick(2, UM_GRID2033_CLICK, c, r); }
    LRESULT OnOverseas0Click(WPARAM c, LPARAM r) { return ForwardTabClick(0, UM_GRID2044_CLICK, c, r); }
    LRESULT OnOverseas1Click(WPARAM c, LPARAM r) { return ForwardTabClick(1, UM_GRID2045_CLICK, c, r); }
    LRESULT OnOverseas2Click(WPARAM c, LPARAM r) { return ForwardTabClick(2, UM_GRID2046_CLICK, c, r); }
    LRESULT OnOverseas3Click(WPARAM c, LPARAM r) { return ForwardTabClick(3, UM_GRID2047_CLICK, c, r); }
    LRESULT OnNothing(WPARAM, LPARAM) { return 0; }
    LRESULT OnFreeOnly(WPARAM wParam, LPARAM lParam);
    void OnAccountAuthReply(const ReceivedPacket& reply);
    void OnLadderCodeQueryReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseStartCode();
    void BuildTabs();
    void RestoreOptions();
    void WritePresets(const std::int32_t* values);
    void ApplyTabAreaMode(bool moveCursor);
    void ApplyHeightMode(int mode);
    void ToggleFullHeight();
    bool IsAtFullHeight() const;
    void RememberRect();
    void ShowPage(int index);
    int TabOfProduct(int productKind) const;
    void PlaceStopAtRow(int column, int row);
    void SetTopmost(bool on);
    void AddTopmostMenuItem();
    CProcessControl* OwnEntry() const;
    int MessageBoxHere(const std::wstring& text, UINT type);

    const LadderScreenTraits& m_Traits;
    std::unique_ptr<CLadderPanel> m_pPanel;
    std::vector<std::unique_ptr<CLadderTabPage>> m_Pages;
    CLadderTabPage* m_pShownPage = nullptr;
    RECT m_rcWindow{}, m_rcTab{}, m_rcPanelFrame{};
    char m_szAccount[14] = {};
    std::string m_strCode;
    std::wstring m_strAccountText;
    CLadderIntake m_Intake;
    std::unique_ptr<CLadderThreadState> m_pThread;
    std::unique_ptr<CLadderProcessor> m_pProcessor;
    CTabCtrl m_Tab;
    CStatic m_PanelFrame;
    HICON m_hIcon = nullptr;
    int m_nTabAreaMode = 2;
    int m_nHeightMode = 0;
    bool m_bTabsCreated = false;
    bool m_bInitialised = false;
    bool m_bTopmost = false;
    bool m_bTimerRunning = false;
    RECT m_rcSaved{};
};

class CVEXAL1201Dlg : public CLadderFrame {
public:
    enum { IDD = 151 };
    CVEXAL1201Dlg();

protected:
    DECLARE_MESSAGE_MAP()
};

class CVEXAL2101Dlg : public CLadderFrame {
public:
    enum { IDD = 172 };
    CVEXAL2101Dlg();

protected:
    DECLARE_MESSAGE_MAP()
};
