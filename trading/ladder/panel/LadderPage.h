#pragma once
// The ladder panels: CVEXAL1201Page2 (domestic, template 158) and CVEXAL2101Page2 (overseas,
// template 178), the child dialog beside the product tabs of a quote-ladder screen. It holds
// the quote ladder with its totals, the account and quote summaries, the trade ticks, the
// quantity presets, the account and code choosers, the order form, the stop settings and the
// market buttons, and turns the user's order actions into orders.
//
// Both panels are one body (CLadderPage); the twins differ in their template, window messages,
// grid ids, screen number, market and the overseas price and ladder rules. The frame reaches a
// panel through ILadderPanel (the display state's calls) and the frame calls below; the panel
// reaches the frame through ILadderPanelHost.
#include "controls/buttons/MyWBButton.h"
#include "controls/combo/MCComboBox.h"
#include "controls/edits/MyEdits.h"
#include "controls/edits/MyNumSpin.h"
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridServices.h"
#include "platform/framework/Framework.h"
#include "trading/ladder/frame/LadderNotice.h"
#include "trading/ladder/frame/LadderPanel.h"
#include "trading/ladder/frame/LadderThreadState.h"
#include "trading/orders/StopOrderBook.h"
#include "trading/orders/OrderStore.h"
#include "trading/ladder/panel/LadderPanelHost.h"
#include "trading/ladder/panel/LadderPanelRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVirtualAccount;
class IScreenServices;
struct order_data;

inline constexpr int kSideSell = kLadderSell;
inline constexpr int kSideBuy = kLadderBuy;

// Texts the panels show.
inline constexpr wchar_t kLadderCaption[] = L"호가클릭 주문";
inline constexpr wchar_t kLadderBuildFailed[] = L"호가 그리드 초기화에 실패하였습니다.";
inline constexpr wchar_t kNeedPassword[] = L"비밀번호를 입력하세요.";
inline constexpr wchar_t kBadQuantity[] = L"주문가능한 수량이 아닙니다.";
inline constexpr wchar_t kBadPrice[] = L"주문가능한 금액이 아닙니다.";
inline constexpr wchar_t kNoMarketOrder[] = L"시장가주문이 불가한 종목입니다.";
inline constexpr wchar_t kNoAccount[] = L"계좌번호가 존재하지 않습니다.";
inline constexpr wchar_t kNothingToLiquidate[] = L"청산할 포지션이 없습니다.";
inline constexpr wchar_t kOrderSent[] = L"주문 신청을 하였습니다.";
inline constexpr wchar_t kModifySent[] = L"정정 주문 신청을 하였습니다.";
inline constexpr wchar_t kCancelSent[] = L"취소 주문 신청을 하였습니다.";
inline constexpr wchar_t kMarketSellSent[] = L"시장가 매도 주문 신청을 하였습니다.";
inline constexpr wchar_t kMarketBuySent[] = L"시장가 매수 주문 신청을 하였습니다.";
inline constexpr wchar_t kLiquidationSent[] = L"시장가 청산 주문 신청을 하였습니다.";
inline constexpr wchar_t kQueryingText[] = L"조회중 입니다...";

class CLadderPage : public CLadderPanel, public IGridOwner, public IOrderStoreView {
public:
    ~CLadderPage() override;
    // The order store changed (a reply, a fill, a new list): the order columns follow at once.
    void OnOrdersChanged(const OrderStore& store) override;

    // Instead of the frame (tests): what the panel asks of its screen, and the requester key.
    // Without it the panel asks the frame that attached it.
    void AttachHost(ILadderPanelHost* host, std::uint32_t key);
    ILadderPanelHost* Host() const { return m_pHost; }
    int ScreenNumber() const { return m_bOverseas ? 2101 : 1201; }
    bool IsOverseas() const { return m_bOverseas; }

    // ---- ILadderPanel (the display state paints through these; the grid-level rest is the base's)
    // Value cells only: the labels of the summaries and the totals' buttons stay.
    void ClearValues(LadderGrid grid) override;
    bool BuildFullLadder() override;
    bool BuildShortLadder() override;
    int FindPriceRow(double price) const override;
    void MarkPriceRow(int row, bool force) override;
    void LayoutLadder(int row) override;
    void EvaluatePosition(double price) override;
    void QueryLadderAtPrice(double price) override;
    void RefreshAccountData() override;
    void RefreshOrderMarks() override;
    void MovePriceMarks(const std::vector<int>& fromRow) override;

    // ---- IGridOwner: the ladder grid's heading click and stop drags
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    // ---- the frame's calls
    CGridCtrl& Grid(LadderGrid grid) override;
    StopOrderBook& StopBook() override { return m_StopBook; }
    // The sample positions already held show at once; later ones come with the broadcasts.
    void StartPanel() override;
    void RestoreLayout(const screen_layout_data& row) override;
    void SaveLayout(screen_layout_data& row) const override;
    // An update of the open-screen broadcast (kinds 1 to 6) for the screen's account.
    void OnFrameUpdate(int kind) override;
    // The price edit from a text (the account grid's and the ladder's price clicks).
    void SetOrderPrice(const std::wstring& text) override;
    void SetOrderPrice(double price);
    void ShowQuantity(MyCommaEdit& edit, std::int32_t n);
    void SetOrderQuantity(std::int32_t quantity) override { ShowQuantity(m_editQuantity, quantity); }
    std::int32_t GetOrderQuantity() const override;
    void GetStopSettings(int& priceChoice, int& tickOffset) const override;
    // The password check of every ladder click; a stop also passes the quantity check.
    bool CanPlaceOrderNow() override;
    bool CanPlaceStopNow() override;
    // The ladder roads: side 61 or 62 from the clicked column (1 sells, 5 buys).
    void PlaceOrderAtRow(int row, int side) override;
    void CancelOrdersAtRow(int column, int row) override;
    void ModifyOrders(int column, int fromRow, int toRow) override;
    void ShowCode(const std::string& code) override;
    // The tabs' market-order availability; disabling also clears the switch.
    void EnableMarketOrderButton(bool enable) override;
    void SetStatusText(const std::wstring& text) override;
    void ShowQueryStatus(const std::wstring& text) override;
    // The server refused an order this screen sent.
    void ShowOrderRefusal(const std::wstring& reason);
    void ShowPosition();
    void FillAccountCombo();
    void FillCodeCombo();
    void OnAccountChanged();
    // The quote-type flag (true: floating) as the saved layout keeps it.
    bool IsFloating() const { return m_bFloating; }
    void SetFloating(bool floating);

    // ---- order entry
    // True when refused (the user has been told).
    // `quantityEdit` takes the focus on a quantity refusal (the order quantity edit by default).
    bool ValidateOrder(const std::wstring& quantity, const std::wstring& price, CEdit* quantityEdit = nullptr);
    bool CheckAccountPassword();
    void OrderAtLadderRow(int side, int row);
    void ModifyAtLadderRow(int side, int fromRow, int toRow);
    void CancelAtLadderRow(int side, int row);
    void OnOrderButton();
    void MarketSell();
    void MarketBuy();
    void LiquidateAtMarket();
    void OnQueryButton();
    void ToggleQuoteType();
    // The stop-order notes beside the frame, made on first use.
    void ToggleNoticeWindow();

    // The layout counter of "↕" and the marks, read by tests and the frame's layout.
    int LayoutCounter() const { return m_nLayoutCounter; }
    int MarkedRow() const { return m_nMarkedRow; }
    const ladderpanel::position_summary& SellPosition() const { return m_SellPosition; }
    const ladderpanel::position_summary& BuyPosition() const { return m_BuyPosition; }

    CGridCtrl m_gridAccount; // 60440
    CGridCtrl m_gridLadder;  // 1110
    CGridCtrl m_gridTotals;  // 60430
    CGridCtrl m_gridPresets; // 60450
    CGridCtrl m_gridSummary; // 60460
    CGridCtrl m_gridTicks;   // 60470

    CMCComboBox m_comboAccount;
    CEdit m_editPassword;
    MyCommaEdit m_editMarketQuantity;
    CSpinButtonCtrl m_spinMarketQuantity;
    MyWBButton m_btnMarketSell, m_btnMarketBuy, m_btnLiquidate, m_btnQuoteType;
    MyCommaEdit m_editQuantity;
    CSpinButtonCtrl m_spinQuantity;
    CEdit m_editPrice;
    MyNumSpin m_spinPrice;
    CButton m_radioSell, m_radioBuy, m_btnOrder;
    CComboBox m_comboStopType;
    CEdit m_editStopTick;
    CSpinButtonCtrl m_spinStopTick;
    CButton m_checkBold, m_checkConfirm, m_checkMarket;
    CEdit m_editTitle;
    CStatic m_staticStatus, m_staticHolder;
    CMCComboBox m_comboCode;

protected:
    CLadderPage(UINT templateId, bool overseas, UINT layoutMessage);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    void OnDestroy();
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    LRESULT OnLadderResized(WPARAM wParam, LPARAM lParam);
    void OnLayoutSwap();
    void OnLayoutToggle();
    void OnSellSide();
    void OnBuySide();
    void OnBoldFontClicked();
    void OnStopPriceTypeChanged();
    void OnMarketOrderClicked();
    void OnPasswordChanged() {}
    void OnOrderCheckClicked();
    void OnStopTickChanged();
    void OnCodeComboChanged();
    void OnCautionClicked();
    void OnQueryClicked() { OnQueryButton(); }
    void OnAccountComboChanged() { OnAccountChanged(); }
    void OnOrderClicked() { OnOrderButton(); }
    void OnMarketSellClicked() { MarketSell(); }
    void OnMarketBuyClicked() { MarketBuy(); }
    void OnLiquidateClicked() { LiquidateAtMarket(); }
    void OnQuoteTypeClicked() { ToggleQuoteType(); }

    DECLARE_MESSAGE_MAP()

private:
    static std::unique_ptr<ILadderPanelHost> MakeFrameHost(CLadderFrame& frame);
    void BuildGrids();
    void InitControls();
    void StyleLadderCells();
    void RestorePriceColumn(int from, int to);
    void SetPriceColumnBold(bool bold);
    void TakeSelectedAccount();
    void ApplyStopPriceType();
    void SyncMarketOrderControls();
    void SetButtonBitmaps();
    void ShowAccountName();
    void ShowCachedPassword();
    void ClearPositionRows();
    // What an order road said (sent, refused by the panel or by the server) stays on the status
    // line until the next order road speaks; queries that finish meanwhile say nothing.
    void ShowOrderText(const std::wstring& text);
    void FollowShownPosition();
    void ClearLadderMarks();
    void AddRecentCode(const ladderpanel::code_list_item& item);
    void PaintBox(CDC& dc, UINT boxId, COLORREF brush, std::initializer_list<UINT> members, bool line);

    // The session through the host; none (and nothing of it shown) while no host is attached.
    IScreenServices* SessionServices() const { return m_pHost ? &m_pHost->Services() : nullptr; }
    CVirtualAccount* Accounts() const;
    HBITMAP Skin(int index) const;
    bool IsOrderConfirmOn() const;

    CGridCtrl* GridPointer(LadderGrid grid) const;
    bool IsPasswordKnown() const;
    bool MarkedPriceInRange() const;
    LOGFONTW LadderFont(bool bold) const;
    // A refusal: the status line and a box captioned "호가클릭 주문".
    void Refuse(const wchar_t* text);
    void FocusAll(CEdit& edit);
    // The common tail of a single order: the confirmation when switched on, then the sender.
    bool SendSingleOrder(order_data& order, const wchar_t* success);
    void MarketOrder(int side, const wchar_t* success);
    order_data MakeOrder(int side) const;
    std::wstring LadderPriceText(int row);
    void PostLayout(WPARAM wParam, LPARAM lParam);

    bool m_bOverseas;
    UINT m_nLayoutMessage;
    ILadderPanelHost* m_pHost = nullptr;
    std::unique_ptr<ILadderPanelHost> m_pFrameHost;
    std::unique_ptr<CLadderNoticePage> m_pNotice;
    int m_nLayoutCounter = 2;
    int m_nLayoutStartTicks = 0;
    StopOrderBook m_StopBook;
    RECT m_rcLadder{}, m_rcTotals{}, m_rcTicks{}, m_rcTicksNow{}, m_rcStatus{};
    int m_nResizeDelta = 0;
    int m_nPreviousResizeDelta = 0;
    int m_nMarkedRow = -1;
    int m_nPreviousMarkedRow = -1;
    bool m_bBoldPrice = false;
    bool m_bFloating = true;
    ladderpanel::position_summary m_SellPosition, m_BuyPosition;
    bool m_bOrderTextShown = false;
    std::string m_strPositionKey; // the account and code the summaries were taken for
    static constexpr COLORREF kSellCell = 0xFFE6E6;
    static constexpr COLORREF kBuyCell = 0xE6E6FF;
    static constexpr COLORREF kPriceCell = 0xEBEBEB;
    static constexpr COLORREF kInRangeCell = 0xC8DCC8;
    CBrush m_brGrey, m_brSell, m_brBuy, m_brStatus;
};

class CVEXAL1201Page2 : public CLadderPage {
public:
    enum { IDD = 158 };
    CVEXAL1201Page2();

protected:
    LRESULT OnResized(WPARAM wParam, LPARAM lParam) { return OnLadderResized(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

class CVEXAL2101Page2 : public CLadderPage {
public:
    enum { IDD = 178 };
    CVEXAL2101Page2();

protected:
    LRESULT OnResized(WPARAM wParam, LPARAM lParam) { return OnLadderResized(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};
