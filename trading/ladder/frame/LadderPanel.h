#pragma once
// CLadderPanel: the ladder panel (1201's CVEXAL1201Page2, 2101's CVEXAL2101Page2) as its screen
// frame sees it. The frame owns one panel, made by the panel class that the ladder library's
// registration list hands it (LadderPlugins.h), and reaches it only through this class: the
// display state's operations (ILadderPanel) and the frame's own calls below.
//
// Life: the frame constructs the panel, calls AttachFrame, creates the window as its child
// from TemplateId() once the screen's code is chosen, then calls StartPanel; the panel's
// window is destroyed by the frame's release, before the frame leaves the registry.
//
// The grid-level operations of ILadderPanel have default bodies over Grid(); the stop-order
// ones go to StopBook(). A panel overrides what it does differently.
#include "controls/grid/GridCtrl.h"
#include "platform/framework/Framework.h"
#include "trading/ladder/frame/LadderThreadState.h"
#include "trading/orders/StopOrderBook.h"

#include <cstdint>
#include <string>
#include <vector>

class CLadderFrame;
struct screen_layout_data;

// Side codes of the ladder: 61 sells (columns 0 and 1), 62 buys (columns 5 and 6).
inline constexpr int kLadderSell = 61;
inline constexpr int kLadderBuy = 62;

// Control ids the frame knows on every panel template.
inline constexpr UINT IDC_LADDER_ACCOUNT_COMBO = 60750;
inline constexpr UINT IDC_LADDER_CODE_COMBO = 1139;
inline constexpr UINT IDC_LADDER_STATUS = 60019;
inline constexpr UINT IDC_LADDER_PASSWORD = 60820;

class CLadderPanel : public CDialog, public ILadderPanel {
public:
    explicit CLadderPanel(UINT templateId) : CDialog(templateId), m_nTemplateId(templateId) {}

    // Before the window exists: the screen and its requester key (every grid's owner key).
    void AttachFrame(CLadderFrame* frame, std::uint32_t key)
    {
        m_pFrame = frame;
        m_nKey = key;
    }
    CLadderFrame* Frame() const { return m_pFrame; }
    std::uint32_t RequesterKey() const { return m_nKey; }
    UINT TemplateId() const { return m_nTemplateId; }

    // ---- what the frame calls
    // One of the six grids by role; its window exists once the panel's OnInitDialog ran.
    virtual CGridCtrl& Grid(LadderGrid grid) = 0;
    // The panel's stop-order book; the panel gives it the frame as owner at start.
    virtual StopOrderBook& StopBook() = 0;
    // Step 7 of the frame's start: the panel subscribes the code's quotes (through the frame's
    // SubscribeCodeQuotes) and loads its account data.
    virtual void StartPanel() = 0;
    // The panel's part of a saved layout row: the quote-type flag, the stop settings (price
    // choice and tick offset). The frame writes the quantity presets itself.
    virtual void RestoreLayout(const screen_layout_data& row) = 0;
    virtual void SaveLayout(screen_layout_data& row) const = 0;
    // An update of the open-screen broadcast (ScreenUpdateKind) for the screen's account.
    virtual void OnFrameUpdate(int kind) = 0;
    // The order form: the price edit 60180 and the quantity edit 60760.
    virtual void SetOrderPrice(const std::wstring& text) = 0;
    virtual void SetOrderQuantity(std::int32_t quantity) = 0;
    // The quantity edit's value without separators; 0 when it holds no number.
    virtual std::int32_t GetOrderQuantity() const = 0;
    // The stop settings of combo 60290 (STOP_PRICE_LIMIT or STOP_PRICE_MARKET) and edit 60300.
    virtual void GetStopSettings(int& priceChoice, int& tickOffset) const = 0;
    // Order paths of the ladder: whether an order may be placed now (the panel tells the user
    // why not); an order at a row for a side; a cancel at a row; a modify dragged along a
    // column from one row to another.
    virtual bool CanPlaceOrderNow() = 0;
    // A stop at a row waits with the order quantity: whether it may be placed (the panel tells
    // the user why not). Asked after CanPlaceOrderNow.
    virtual bool CanPlaceStopNow() { return true; }
    virtual void PlaceOrderAtRow(int row, int side) = 0;
    virtual void CancelOrdersAtRow(int column, int row) = 0;
    virtual void ModifyOrders(int column, int fromRow, int toRow) = 0;
    // The code's title, price range and code combo; the market-order button's state.
    virtual void ShowCode(const std::string& code) = 0;
    virtual void EnableMarketOrderButton(bool enable) = 0;
    // The stop book's marks: columns 0 and 6, the totals and the ladder's mark lines.
    virtual void RepaintStopMarks(const std::vector<StopMark>& marks);
    // Once the account password reply is handled, whatever its result: the typed password
    // goes from the edit 60820 (it is never kept, nor written back).
    virtual void ClearTypedPassword();

    // ---- ILadderPanel, over the grids
    void SetCell(LadderGrid grid, int row, int column, const std::wstring& text,
                 std::uint32_t color = kLadderBlack) override;
    std::wstring GetCell(LadderGrid grid, int row, int column) const override;
    int GetRowCount(LadderGrid grid) const override;
    void SetRowCount(LadderGrid grid, int rows) override;
    void InsertRow(LadderGrid grid, int row) override;
    void ClearValues(LadderGrid grid) override;
    // The status line 60019, with the leading space of every screen message.
    void SetStatusText(const std::wstring& text) override;
    // A query's own "done" text, which a panel may keep from replacing what an order said.
    virtual void ShowQueryStatus(const std::wstring& text) { SetStatusText(text); }
    bool IsLadderDragArmed() const override;
    void CheckStopOrders(double last) override;
    void RemoveAllStopOrders() override;
    // The product tabs are the frame's: these go to its broadcasts.
    void MarkNearestStrikeOnTabs(double price) override;
    void ClearHighlightOnTabs() override;

    // The stop marks again from the book, onto the ladder's present rows.
    void RefreshStopMarks() override { RepaintStopMarks(StopBook().Marks()); }
    // The price column's marks (background, the marked row) move with the prices; the default
    // panel has none.
    void MovePriceMarks(const std::vector<int>&) override {}

    // Around the frame's drain: cell changes only mark their rows, and the end invalidates the
    // marked rows of each grid with one request, so a tick of many pushes costs one paint per
    // grid, of what changed, not one per cell.
    void BeginPaintBatch() { m_bBatch = true; }
    void EndPaintBatch();

protected:
    CGridCtrl& GridOf(LadderGrid grid) const { return const_cast<CLadderPanel*>(this)->Grid(grid); }
    // A cell, rows `first` to `last` or the whole of a grid changed: redrawn now, or with the
    // batch's end.
    void CellChanged(LadderGrid grid, int row, int column);
    void RowsChanged(LadderGrid grid, int first, int last);
    void GridChanged(LadderGrid grid);

private:
    struct DirtyRows {
        bool whole = false;
        bool any = false;
        std::vector<std::uint8_t> rows; // by row
    };
    static constexpr int kGridCount = 6;
    bool m_bBatch = false;
    DirtyRows m_Dirty[kGridCount]; // by LadderGrid
    CLadderFrame* m_pFrame = nullptr;
    std::uint32_t m_nKey = 0;
    UINT m_nTemplateId;
};
