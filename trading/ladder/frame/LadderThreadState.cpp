#include "trading/ladder/frame/LadderThreadState.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketRecords.h"
#include "core/market/PriceHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr wchar_t kQueryingText[] = L"조회중 입니다...";
// The band the best ask may move in before the short ladder is re-priced. A posted ladder click
// reads its price from the row when it is handled, so the rows must not move under it needlessly.
constexpr int kBandTop = 25;
constexpr int kBandBottom = 35;

std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], format, value);
    return text;
}

} // namespace

CLadderThreadState::CLadderThreadState(ILadderPanel& panel, std::uint32_t requesterKey, bool overseas)
    : m_Panel(panel), m_nKey(requesterKey), m_bOverseas(overseas)
{
}

std::wstring CLadderThreadState::PriceText(double price) const
{
    std::wstring text;
    FormatPrice(m_Code.c_str(), text, PriceToUnits(m_Code.c_str(), price));
    return text;
}

std::uint32_t CLadderThreadState::ColorAgainst(double price, double reference) const
{
    if (reference <= 0 || price <= 0)
        return kLadderBlack;
    const int c = ComparePrices(m_Code.c_str(), price, reference);
    return c > 0 ? kLadderRed : c < 0 ? kLadderBlue : kLadderBlack;
}

void CLadderThreadState::ResetDisplay()
{
    m_bReady = m_bLaidOut = m_bFirstPriceSeen = false;
    m_bDepthSnapshotSeen = m_bTickSnapshotSeen = false;
    m_dLastPrice = m_dLow = m_dHigh = m_dReference = m_dBestAsk = m_dBestBid = 0;
    m_nBaseRow = -2;
    m_AskRows.clear();
    m_BidRows.clear();
    m_PushTrades.clear();
    m_bEvaluatePending = false;
    for (LadderGrid g : {LadderGrid::Summary, LadderGrid::Ticks, LadderGrid::Totals})
        m_Panel.ClearValues(g);
    // The grid's tick rows are empty now, and so is what they are to show.
    m_Ticks.clear();
    SyncTickRows();
    for (TickRow& row : m_Ticks)
        row.written = true;
    const int rows = m_Panel.GetRowCount(LadderGrid::Ladder);
    for (int r = 1; r < rows; ++r) {
        for (int c : {0, 1, 2, 4, 5, 6})
            m_Panel.SetCell(LadderGrid::Ladder, r, c, L"");
    }
    m_Panel.RemoveAllStopOrders();
}

void CLadderThreadState::Build()
{
    ReferencePrices ref;
    if (GetReferencePrices(m_Code.c_str(), ref)) {
        m_dUpper = ref.upper;
        m_dLower = ref.lower;
        m_dReference = ref.reference;
    } else {
        m_dUpper = m_dLower = 0;
    }
    m_Panel.SetStatusText(kQueryingText);
    m_bBuilt = m_nLadderMode == 1 ? m_Panel.BuildFullLadder() : m_Panel.BuildShortLadder();
    m_nCentreRow = m_nLadderMode == 1 && m_bOverseas ? m_Panel.GetRowCount(LadderGrid::Ladder) / 2 : kShortLadderCentre;
    m_nBaseRow = m_dReference > 0 ? m_Panel.FindPriceRow(m_dReference) : -2;
    UpdateReady();
}

void CLadderThreadState::SetCode(const std::string& code)
{
    m_Code = code;
    ResetDisplay();
    Build();
}

void CLadderThreadState::RebuildForQuoteType(bool oldFloatingFlag)
{
    m_nLadderMode = oldFloatingFlag ? 1 : 0;
    ResetDisplay();
    Build();
    m_Panel.RefreshAccountData();
}

void CLadderThreadState::UpdateReady()
{
    m_bReady = m_bBuilt && m_dLastPrice > 0;
}

bool CLadderThreadState::IsPriceInDayRange(double price) const
{
    return price != 0 && m_dLow != 0 && m_dHigh != 0 && price >= m_dLow && price <= m_dHigh;
}

bool CLadderThreadState::RepricesOnDepth() const
{
    // 1201's full ladder holds every price of the day from its build.
    return m_nLadderMode == 0 || m_bOverseas;
}

void CLadderThreadState::BlankDepth()
{
    for (int row : m_AskRows)
        m_Panel.SetCell(LadderGrid::Ladder, row, 2, L"");
    for (int row : m_BidRows)
        m_Panel.SetCell(LadderGrid::Ladder, row, 4, L"");
    m_AskRows.clear();
    m_BidRows.clear();
}

void CLadderThreadState::Reprice(double anchor, int anchorRow)
{
    const int rows = m_Panel.GetRowCount(LadderGrid::Ladder);
    const char* code = m_Code.c_str();
    // The depth quantities stand beside the old prices: they go before the prices move.
    BlankDepth();
    // Where each old price stood, so the marks of the price column can follow it.
    std::vector<std::int32_t> oldUnits(static_cast<std::size_t>(std::max(rows, 0)), 0);
    for (int r = 1; r < rows; ++r) {
        const std::wstring text = m_Panel.GetCell(LadderGrid::Ladder, r, 3);
        if (!text.empty())
            oldUnits[static_cast<std::size_t>(r)] = PriceToUnits(code, ParseNumberText(text));
    }
    std::vector<int> fromRow(static_cast<std::size_t>(std::max(rows, 0)), -1);
    double above = 0;
    int old = 1; // both ladders run from the highest price down
    for (int r = 1; r < rows; ++r) {
        const double price = StepPriceByTicks(code, anchorRow - r, anchor);
        // At a limit the step is clamped: the rows past it stay empty rather than repeat.
        if (r > 1 && price == above) {
            for (; r < rows; ++r)
                m_Panel.SetCell(LadderGrid::Ladder, r, 3, L"");
            break;
        }
        std::wstring text;
        const std::int32_t units = PriceToUnits(code, price);
        FormatPriceFixedWidth(code, text, units);
        m_Panel.SetCell(LadderGrid::Ladder, r, 3, text, ColorAgainst(price, m_dReference));
        while (old < rows &&
               (oldUnits[static_cast<std::size_t>(old)] == 0 || oldUnits[static_cast<std::size_t>(old)] > units))
            ++old;
        if (old < rows && oldUnits[static_cast<std::size_t>(old)] == units)
            fromRow[static_cast<std::size_t>(r)] = old;
        above = price;
    }
    m_nCentreRow = anchorRow;
    m_nBaseRow = m_dReference > 0 ? m_Panel.FindPriceRow(m_dReference) : -2;
    // Every mark follows its price to the new rows.
    m_Panel.MovePriceMarks(fromRow);
    m_Panel.RefreshOrderMarks();
    m_Panel.RefreshStopMarks();
    if (m_dLastPrice > 0)
        m_Panel.MarkPriceRow(m_Panel.FindPriceRow(m_dLastPrice), true);
}

void CLadderThreadState::ShowDepth(const depth_data& depth)
{
    m_Panel.SetCell(LadderGrid::Totals, 0, 4, FormatIntWithCommas(depth.total1));
    m_Panel.SetCell(LadderGrid::Totals, 0, 2, FormatIntWithCommas(depth.total2));
    m_Panel.SetCell(LadderGrid::Totals, 0, 3, FormatIntWithCommas(depth.total1 - depth.total2));
    m_Panel.SetCell(LadderGrid::Totals, 1, 4, FormatIntWithCommas(depth.total3));
    m_Panel.SetCell(LadderGrid::Totals, 1, 2, FormatIntWithCommas(depth.total4));
    if (!m_bReady)
        return;
    m_dBestAsk = depth.levels > 0 ? depth.askPrice[0] : 0;
    m_dBestBid = depth.levels > 0 ? depth.bidPrice[0] : 0;

    if (RepricesOnDepth() && !m_Panel.IsLadderDragArmed()) {
        const int centre = m_nLadderMode == 1 ? m_Panel.GetRowCount(LadderGrid::Ladder) / 2 : kShortLadderCentre;
        const bool noPrices = m_Panel.GetCell(LadderGrid::Ladder, 1, 3).empty();
        bool outOfBand = false;
        if (m_nLadderMode == 0 && m_dBestAsk > 0) {
            const int row = m_Panel.FindPriceRow(m_dBestAsk);
            outOfBand = row < kBandTop || row > kBandBottom;
        }
        if (noPrices || outOfBand) {
            if (m_dBestAsk > 0)
                Reprice(m_dBestAsk, centre);
            else if (m_dBestBid > 0)
                Reprice(m_dBestBid, centre + 1);
            else if (m_dLastPrice > 0)
                Reprice(m_dLastPrice, centre);
        }
    }

    BlankDepth();
    for (int k = 0; k < depth.levels; ++k) {
        if (depth.askPrice[k] > 0) {
            if (const int row = m_Panel.FindPriceRow(depth.askPrice[k]); row >= 1) {
                m_Panel.SetCell(LadderGrid::Ladder, row, 2, FormatIntWithCommas(depth.askQuantity[k]));
                m_AskRows.push_back(row);
            }
        }
        if (depth.bidPrice[k] > 0) {
            if (const int row = m_Panel.FindPriceRow(depth.bidPrice[k]); row >= 1) {
                m_Panel.SetCell(LadderGrid::Ladder, row, 4, FormatIntWithCommas(depth.bidQuantity[k]));
                m_BidRows.push_back(row);
            }
        }
    }
}

void CLadderThreadState::ShowPrice(const price_data& price)
{
    const LadderGrid g = LadderGrid::Summary;
    const std::uint32_t color = ColorAgainst(price.last, price.reference);
    m_Panel.SetCell(g, 0, 1, PriceText(price.last), color);
    const double change = price.last - price.reference;
    m_Panel.SetCell(g, 1, 1, change > 0 ? L"▲" : change < 0 ? L"▼" : L"", color);
    m_Panel.SetCell(g, 1, 2, PriceText(std::fabs(change)), color);
    m_Panel.SetCell(g, 2, 1,
                    change != 0 && price.reference != 0 ? Printf(L"%.2lf%%", change / price.reference * 100.0) : L"",
                    color);
    m_Panel.SetCell(g, 3, 1, FormatIntWithCommas(price.volume));
    m_Panel.SetCell(g, 0, 4, PriceText(price.open), ColorAgainst(price.open, price.reference));
    m_Panel.SetCell(g, 1, 4, PriceText(price.high), ColorAgainst(price.high, price.reference));
    m_Panel.SetCell(g, 2, 4, PriceText(price.low), ColorAgainst(price.low, price.reference));
    if (!m_bOverseas) {
        m_Panel.SetCell(g, 4, 1, Printf(L"%.2lf", price.underlying));
        m_Panel.SetCell(g, 4, 4, price.underlyingChange < 0 ? L"-" : L"+");
        m_Panel.SetCell(g, 4, 5, Printf(L"%.2lf", std::fabs(price.underlyingChange)));
    }
    m_dLow = price.low;
    m_dHigh = price.high;
    if (price.reference > 0)
        m_dReference = price.reference;
    if (price.last <= 0)
        return;
    m_dLastPrice = price.last;
    UpdateReady();
    switch (GetProductKind(m_Code.c_str())) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        m_Panel.MarkNearestStrikeOnTabs(m_dLastPrice);
        break;
    default:
        m_Panel.ClearHighlightOnTabs();
        break;
    }
    if (!m_bFirstPriceSeen) {
        m_bFirstPriceSeen = true;
        m_Panel.QueryLadderAtPrice(m_dLastPrice);
        m_Panel.RefreshAccountData();
    }
    m_Panel.EvaluatePosition(m_dLastPrice);
    m_bEvaluatePending = false;
}

void CLadderThreadState::SetTickRows(int rows)
{
    m_Panel.SetRowCount(LadderGrid::Ticks, rows + 1); // and the heading row
    SyncTickRows();
}

void CLadderThreadState::SyncTickRows()
{
    const std::size_t rows = static_cast<std::size_t>(std::max(m_Panel.GetRowCount(LadderGrid::Ticks) - 1, 0));
    // Rows the grid adds come empty; rows it drops go.
    while (m_Ticks.size() < rows) {
        m_Ticks.emplace_back();
        m_Ticks.back().written = true;
    }
    m_Ticks.resize(rows);
}

void CLadderThreadState::ClearTickList()
{
    for (TickRow& row : m_Ticks)
        row = TickRow{};
}

void CLadderThreadState::AddTradeTick(const TradeEntry& entry, bool insertTop, int row, std::int32_t quantity,
                                      std::uint8_t, double price)
{
    if (row < 1 || row > kTradeEntriesShown)
        return;
    SyncTickRows();
    // The list keeps its row count: a row in at the top, the last one out.
    if (insertTop && !m_Ticks.empty()) {
        m_Ticks.pop_back();
        m_Ticks.emplace_front();
        for (TickRow& t : m_Ticks)
            t.written = false;
    }
    if (row <= static_cast<int>(m_Ticks.size())) {
        TickRow& tick = m_Ticks[static_cast<std::size_t>(row - 1)];
        tick = TickRow{};
        tick.filled = true;
        tick.hasTime = std::strlen(entry.time) >= 6;
        std::memcpy(tick.time, entry.time, sizeof tick.time);
        tick.quantity = quantity;
        tick.price = price;
        tick.color = m_dBestAsk > 0 && price >= m_dBestAsk   ? kLadderRed
                     : m_dBestBid > 0 && price <= m_dBestBid ? kLadderBlue
                                                             : kLadderBlack;
    }
    if (!m_bInBatch)
        WriteTickList();
    if (price > 0) {
        m_dLastPrice = price;
        m_PushTrades.push_back(price);
        UpdateReady();
    }
}

void CLadderThreadState::WriteTickRow(int row, TickRow& tick)
{
    std::wstring time, price, quantity;
    if (tick.filled) {
        if (tick.hasTime) {
            const char* t = tick.time;
            time = {wchar_t(t[0]), wchar_t(t[1]), L':',          wchar_t(t[2]),
                    wchar_t(t[3]), L':',          wchar_t(t[4]), wchar_t(t[5])};
        }
        price = PriceText(tick.price);
        quantity = FormatIntWithCommas(tick.quantity);
    }
    m_Panel.SetCell(LadderGrid::Ticks, row, 0, time, tick.color);
    m_Panel.SetCell(LadderGrid::Ticks, row, 1, price, tick.color);
    m_Panel.SetCell(LadderGrid::Ticks, row, 2, quantity, tick.color);
    tick.written = true;
}

void CLadderThreadState::WriteTickList()
{
    for (std::size_t i = 0; i < m_Ticks.size(); ++i) {
        if (!m_Ticks[i].written)
            WriteTickRow(static_cast<int>(i) + 1, m_Ticks[i]);
    }
}

void CLadderThreadState::EndTradeTicks()
{
    std::vector<double> trades;
    trades.swap(m_PushTrades);
    if (!m_bReady)
        return;
    const int lastRow = m_Panel.FindPriceRow(m_dLastPrice);
    m_Panel.MarkPriceRow(lastRow, false);
    // A full ladder holds every price from its build: it is centred on the last trade's row.
    if (m_nLadderMode == 1 && lastRow >= 1)
        m_nCentreRow = lastRow;
    if (!m_bLaidOut) {
        m_Panel.LayoutLadder(m_nCentreRow);
        m_bLaidOut = true;
    }
    // Each trade of the push in the order it traded: a price through a stop and back within
    // one push still reaches it. A fired stop leaves the book, so it fires once.
    for (double price : trades)
        m_Panel.CheckStopOrders(price);
    if (m_bInBatch)
        m_bEvaluatePending = true;
    else
        m_Panel.EvaluatePosition(m_dLastPrice);
}

void CLadderThreadState::BeginTickBatch(bool rebuild)
{
    m_bInBatch = true;
    if (rebuild) {
        SyncTickRows();
        ClearTickList();
    }
}

void CLadderThreadState::RepaintTickList()
{
    m_bInBatch = false;
    WriteTickList();
    if (m_bEvaluatePending && m_bReady)
        m_Panel.EvaluatePosition(m_dLastPrice);
    m_bEvaluatePending = false;
}
