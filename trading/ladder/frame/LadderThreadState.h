#pragma once
// The live display state of a quote ladder: what the job processor paints through. It keeps the
// code's day range, best quotes and last price, re-prices the short ladder (and 2101's full one)
// around the best ask, and after each trade-tick job marks the price row and checks each of the
// job's trades against the stop orders. Within a drain's batch the tick list and the position's
// valuation are written once, at its end. It reaches the panel only through ILadderPanel.
// Win32-free; the user-interface thread only.
#include "controls/grid/CellColours.h"
#include "trading/ladder/frame/LadderProcessor.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The panel's grids by role: the quote ladder (1110), its totals (60430), the quote summary
// (60460), the trade ticks (60470), the account summary (60440) and the quantity presets (60450).
enum class LadderGrid { Ladder, Totals, Summary, Ticks, AccountSummary, Presets };

inline constexpr std::uint32_t kLadderRed = cellkit::kRed;
inline constexpr std::uint32_t kLadderBlue = cellkit::kBlue;
inline constexpr std::uint32_t kLadderBlack = cellkit::kBlack;
inline constexpr int kShortLadderCentre = 30;

// What the display state asks of the ladder panel and the frame around it.
class ILadderPanel {
public:
    virtual ~ILadderPanel() = default;
    virtual void SetCell(LadderGrid grid, int row, int column, const std::wstring& text,
                         std::uint32_t color = kLadderBlack) = 0;
    virtual std::wstring GetCell(LadderGrid grid, int row, int column) const = 0;
    virtual int GetRowCount(LadderGrid grid) const = 0;
    virtual void SetRowCount(LadderGrid grid, int rows) = 0;
    // Inserts an empty row at `row`; the grid keeps its row count (the last row drops).
    virtual void InsertRow(LadderGrid grid, int row) = 0;
    // Empties the value cells of a grid (headings and labels stay).
    virtual void ClearValues(LadderGrid grid) = 0;
    virtual void SetStatusText(const std::wstring& text) = 0;
    // False when the code has no master record.
    virtual bool BuildFullLadder() = 0;
    virtual bool BuildShortLadder() = 0;
    // The ladder row of a price; -2 when the ladder has no such row.
    virtual int FindPriceRow(double price) const = 0;
    virtual void MarkPriceRow(int row, bool force) = 0;
    virtual void LayoutLadder(int centreRow) = 0;
    virtual bool IsLadderDragArmed() const = 0;
    virtual void EvaluatePosition(double last) = 0;
    virtual void QueryLadderAtPrice(double last) = 0;
    virtual void RefreshAccountData() = 0;
    // Own-order quantities onto the ladder's present rows.
    virtual void RefreshOrderMarks() = 0;
    // The stop book's marks onto the ladder's present rows.
    virtual void RefreshStopMarks() = 0;
    // After the ladder re-priced: new row r shows the price column's marks of old row
    // fromRow[r] (-1: of none), as its price moved there.
    virtual void MovePriceMarks(const std::vector<int>& fromRow) = 0;
    virtual void MarkNearestStrikeOnTabs(double price) = 0;
    virtual void ClearHighlightOnTabs() = 0;
    // The stop-order book: fired stops go out after the book's lock is released.
    virtual void CheckStopOrders(double last) = 0;
    virtual void RemoveAllStopOrders() = 0;
};

class CLadderThreadState : public ILadderDisplay {
public:
    CLadderThreadState(ILadderPanel& panel, std::uint32_t requesterKey, bool overseas);

    // ILadderDisplay
    std::string GetCurrentCode() const override { return m_Code; }
    bool IsReadyToShowDepth() const override { return m_bReady; }
    void MarkDepthSnapshotSeen() override { m_bDepthSnapshotSeen = true; }
    void MarkTickSnapshotSeen() override { m_bTickSnapshotSeen = true; }
    void ShowDepth(const depth_data& depth) override;
    void ShowPrice(const price_data& price) override;
    void SetTickRows(int rows) override;
    void AddTradeTick(const TradeEntry& entry, bool insertTop, int row, std::int32_t quantity, std::uint8_t side,
                      double price) override;
    void EndTradeTicks() override;
    void BeginTickBatch(bool rebuild) override;
    void RepaintTickList() override;

    void SetCode(const std::string& code);
    // A quote-type change: the panel's old floating flag becomes the ladder mode.
    void RebuildForQuoteType(bool oldFloatingFlag);
    // A timer tick that came after the stop.
    void MarkTimerAfterStop() { m_bTimerAfterStop = true; }
    bool IsPriceInDayRange(double price) const;

    int GetLadderMode() const { return m_nLadderMode; }
    void SetLadderMode(int mode) { m_nLadderMode = mode; }
    double GetLastPrice() const { return m_dLastPrice; }
    int GetCentreRow() const { return m_nCentreRow; }
    int GetBaseRow() const { return m_nBaseRow; }
    double GetUpperLimit() const { return m_dUpper; }
    double GetLowerLimit() const { return m_dLower; }
    bool WasDepthSnapshotSeen() const { return m_bDepthSnapshotSeen; }
    bool WasTickSnapshotSeen() const { return m_bTickSnapshotSeen; }
    std::uint32_t GetRequesterKey() const { return m_nKey; }

private:
    // One row of the tick list as it is to be shown; formatted when it is written.
    struct TickRow {
        bool filled = false;
        bool written = false; // the grid shows this row as it stands
        char time[6] = {};
        bool hasTime = false;
        std::int32_t quantity = 0;
        double price = 0;
        std::uint32_t color = kLadderBlack;
    };

    void ResetDisplay();
    void ClearTickList();
    // The tick list's rows follow the grid's row count (less the heading).
    void SyncTickRows();
    void WriteTickList();
    void WriteTickRow(int row, TickRow& tick);
    void BlankDepth();
    void Build();
    bool RepricesOnDepth() const;
    void Reprice(double anchor, int anchorRow);
    void UpdateReady();
    std::wstring PriceText(double price) const;
    std::uint32_t ColorAgainst(double price, double reference) const;

    ILadderPanel& m_Panel;
    std::uint32_t m_nKey;
    bool m_bOverseas;
    std::string m_Code;
    int m_nLadderMode = 1; // 1: every tick between the limits
    bool m_bBuilt = false;
    bool m_bReady = false;
    bool m_bLaidOut = false;
    bool m_bFirstPriceSeen = false;
    bool m_bDepthSnapshotSeen = false;
    bool m_bTickSnapshotSeen = false;
    bool m_bTimerAfterStop = false;
    double m_dLastPrice = 0;
    double m_dLow = 0, m_dHigh = 0;
    double m_dReference = 0;
    double m_dBestAsk = 0, m_dBestBid = 0;
    double m_dUpper = 0, m_dLower = 0;
    int m_nBaseRow = -2;
    int m_nCentreRow = kShortLadderCentre;
    std::vector<int> m_AskRows, m_BidRows; // written last
    // The tick list as it is to be shown, row 1 first; written to the grid at the end of a
    // batch (or at once outside one), so a drain of many trades writes the list once.
    std::deque<TickRow> m_Ticks;
    bool m_bInBatch = false;
    bool m_bEvaluatePending = false;
    std::vector<double> m_PushTrades; // the trades of the present push, oldest first
};

class CVEXAL1201Thread : public CLadderThreadState {
public:
    CVEXAL1201Thread(ILadderPanel& panel, std::uint32_t key) : CLadderThreadState(panel, key, false) {}
};

class CVEXAL2101Thread : public CLadderThreadState {
public:
    CVEXAL2101Thread(ILadderPanel& panel, std::uint32_t key) : CLadderThreadState(panel, key, true) {}
};
