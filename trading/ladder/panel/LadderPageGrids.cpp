#include "trading/ladder/panel/LadderPage.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"
#include "trading/ladder/panel/LadderPageParts.h"
#include "trading/ladder/panel/LadderPanelIds.h"
#include "trading/orders/OrderModule.h"

#include <algorithm>
#include <cstring>

using namespace ladderpanel;
using namespace ladderpage;

namespace {

using cellkit::kCentre;
using cellkit::kLeft;
using cellkit::kRight;
constexpr COLORREF kHeadingColour = 0xF3EDE7;
constexpr COLORREF kMarkedPrice = 0x00FFFF;

void SetupGrid(CGridCtrl& grid, int rows, int columns, int fixedRows, const std::vector<int>& widths, int rowHeight,
               COLORREF lines, COLORREF back = kUnsetColour)
{
    DisableGridSelection(grid);
    ApplyToDefaultCells(&grid, rowHeight);
    for (BOOL fixedCol : {FALSE, TRUE}) {
        grid.GetDefaultCell(TRUE, fixedCol)->SetBackColour(kHeadingColour);
        grid.GetDefaultCell(FALSE, fixedCol)->SetFont(nullptr);
    }
    grid.GetDefaultCell(FALSE, TRUE)->SetBackColour(kHeadingColour);
    if (back != kUnsetColour)
        grid.GetDefaultCell(FALSE, FALSE)->SetBackColour(back);
    grid.SetColumnCount(columns);
    grid.SetFixedColumnCount(0);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(fixedRows);
    for (int c = 0; c < columns && c < static_cast<int>(widths.size()); ++c)
        grid.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < rows; ++r)
        grid.SetRowHeight(r, rowHeight);
    grid.SetGridLineColor(lines);
}

void Cell(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format, COLORREF back = kUnsetColour)
{
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
    if (back != kUnsetColour)
        grid.SetCellBackColour(row, col, back);
}

} // namespace

// ---- the six grids

void CLadderPage::BuildGrids()
{
    const HWND self = GetSafeHwnd();
    const int base = m_bOverseas ? 2038 : 2003;
    struct Bound {
        CGridCtrl& grid;
        UINT control;
        int id; // 0: no id, owner or key
    };
    const Bound grids[] = {
        {m_gridAccount, IDC_LP_ACCOUNT_GRID, base}, {m_gridLadder, IDC_LP_LADDER, base + 1},
        {m_gridTotals, IDC_LP_TOTALS, base + 2},    {m_gridPresets, IDC_LP_PRESETS, base + 3},
        {m_gridSummary, IDC_LP_SUMMARY, 0},         {m_gridTicks, IDC_LP_TICKS, 0},
    };
    for (const Bound& b : grids) {
        b.grid.SubclassDlgItem(b.control, self);
        if (b.id) {
            b.grid.SetGridId(b.id);
            b.grid.SetRequesterKey(static_cast<int>(RequesterKey()));
            b.grid.SetOwner(::GetParent(self));
            b.grid.EnableExcelMenu();
        } else {
            b.grid.SetGridId(0); // no click rules, no owner: the grid's neutral defaults
        }
    }
    // The ladder's heading click and its stop drags come to the panel, which holds the stop book.
    m_gridLadder.SetOwnerScreen(this);
    // A click orders, a drag modifies: no cell of the ladder is ever typed into.
    m_gridLadder.SetEditable(FALSE);

    // Account summary: the sell and buy rows of the screen's account and code.
    SetupGrid(m_gridAccount, 3, 10, 0, {37, 50, 50, 50, 70, 64, 75, 75, 75, 75}, 21, 0xDCDCDC);
    m_gridAccount.SetFixedRowsBackColour(1);
    static const wchar_t* const kAccountHeadings[] = {L"구분", L"미체결",   L"잔고",     L"Stop",     L"주문가능(조회)",
                                                      L"",     L"실현손익", L"체결평균", L"평가손익", L"평가수익률"};
    for (int c = 0; c < 10; ++c)
        Cell(m_gridAccount, 0, c, kAccountHeadings[c], kCentre);
    m_gridAccount.MergeCells(CCellRange(0, 4, 0, 5));
    m_gridAccount.SetCellBackColour(0, 4, 0xE9E3DD);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c < 10; ++c)
            m_gridAccount.SetCellFormat(r, c, kRight);
        m_gridAccount.SetCellBackColour(r, 4, 0xF5F5F5);
        m_gridAccount.SetCellBackColour(r, 5, 0xF5F5F5);
    }
    Cell(m_gridAccount, 1, 0, L"매도", kLeft, kSellBox);
    Cell(m_gridAccount, 2, 0, L"매수", kLeft, kBuyBox);

    // The quote ladder: the rows follow the code.
    const std::vector<int> ladderWidths = {57, 57, 57, 77, 57, 57, 57};
    SetupGrid(m_gridLadder, 2, 7, 1, ladderWidths, 17, 0xC8C8C8);
    m_gridLadder.SetRowHeight(0, 20);
    static const wchar_t* const kLadderHeadings[] = {L"Stop", L"매도", L"잔량", L"00:00:00", L"잔량", L"매수", L"Stop"};
    for (int c = 0; c < 7; ++c)
        Cell(m_gridLadder, 0, c, kLadderHeadings[c], kCentre);

    // Totals under the ladder, with the cancel-all buttons.
    SetupGrid(m_gridTotals, 2, 7, 1, ladderWidths, 18, 0xC8C8C8);
    for (int c = 0; c < 7; ++c)
        Cell(m_gridTotals, 0, c, L"", kRight, 0xEFEFEF);
    m_gridTotals.SetCellButton(1, 0, L"취소", 0x6464DC);
    m_gridTotals.SetCellButton(1, 1, L"취소", 0x64DC64);
    m_gridTotals.SetCellButton(1, 5, L"취소", 0x64DC64);
    m_gridTotals.SetCellButton(1, 6, L"취소", 0x6464DC);
    Cell(m_gridTotals, 1, 3, L"총건수", kCentre, 0xEFEFEF);
    m_gridTotals.SetCellFormat(1, 2, kRight);
    m_gridTotals.SetCellFormat(1, 4, kRight);

    // Fifteen quantity presets; the frame writes the user's own over them.
    SetupGrid(m_gridPresets, 3, 5, 0, {33, 33, 33, 33, 34}, 20, 0xDCDCDC);
    static const int kPresets[15] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};
    for (int i = 0; i < 15; ++i)
        Cell(m_gridPresets, i / 5, i % 5, std::to_wstring(kPresets[i]), kRight);

    // Quote summary: last, change, rate, volume; open, high, low; 1201's index row.
    const int summaryRows = m_bOverseas ? 4 : 5;
    SetupGrid(m_gridSummary, summaryRows, 6, 0, {25, 20, 44, 25, 20, 44}, 21, RGB(255, 255, 255), RGB(255, 255, 255));
    if (!m_bOverseas)
        m_gridSummary.SetRowHeight(4, 23);
    static const wchar_t* const kSummaryLabels[] = {L"현", L"대", L"%", L"거", L"K2"};
    for (int r = 0; r < summaryRows; ++r) {
        Cell(m_gridSummary, r, 0, kSummaryLabels[r], kCentre, 0xEFEFEF);
        for (int c : {1, 2, 4, 5})
            m_gridSummary.SetCellFormat(r, c, kRight);
    }
    Cell(m_gridSummary, 0, 3, L"시", kCentre, 0xDEF7E7);
    Cell(m_gridSummary, 1, 3, L"고", kCentre, 0xE7DBFF);
    Cell(m_gridSummary, 2, 3, L"저", kCentre, 0xFFE7CE);
    for (int r : {0, 2, 3, 4})
        if (r < summaryRows)
            m_gridSummary.MergeCells(CCellRange(r, 1, r, 2));
    for (int r : {0, 1, 2})
        m_gridSummary.MergeCells(CCellRange(r, 4, r, 5));
    m_gridSummary.SetCellFormat(1, 1, kCentre);
    if (!m_bOverseas)
        m_gridSummary.SetCellFormat(4, 4, kCentre);

    // Trade ticks: written by the display state.
    SetupGrid(m_gridTicks, 50, 3, 1, {60, 56, 45}, 20, 0xDCDCDC, RGB(255, 255, 255));
    Cell(m_gridTicks, 0, 0, L"체결시각", kCentre);
    Cell(m_gridTicks, 0, 1, L"체결가", kCentre);
    Cell(m_gridTicks, 0, 2, L"체결량", kCentre);
}

// ---- the ladder's rows

LOGFONTW CLadderPage::LadderFont(bool bold) const
{
    LOGFONTW font{};
    HFONT handle = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetFont() : nullptr;
    if (!handle || !::GetObjectW(handle, sizeof font, &font))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return font;
}

void CLadderPage::StyleLadderCells()
{
    const LOGFONTW font = LadderFont(m_bBoldPrice);
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < 7; ++c) {
            m_gridLadder.SetCellText(r, c, L"");
            m_gridLadder.SetCellFormat(r, c, kRight);
            m_gridLadder.SetCellTextColour(r, c, kLadderBlack);
            if (c == 1 || c == 2)
                m_gridLadder.SetCellBackColour(r, c, kSellCell);
            else if (c == 4 || c == 5)
                m_gridLadder.SetCellBackColour(r, c, kBuyCell);
            else if (c == 3) {
                m_gridLadder.SetCellBackColour(r, c, kPriceCell);
                m_gridLadder.SetCellFont(r, c, &font);
            }
        }
    }
}

bool CLadderPage::BuildFullLadder()
{
    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    tag_pk_mastercode record{};
    const auto store = CurrentMasterCodeStore();
    if (!store || code.empty() || store->GetMasterCode(code.c_str(), &record) != 1) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    const char* c = code.c_str();
    if (m_bOverseas) {
        const int rows = CountTicksInclusive(c, 0.0, 0.0);
        if (rows < 2) {
            SetStatusText(kLadderBuildFailed);
            return false;
        }
        MarkPriceRow(-1, false);
        m_gridLadder.SetRowCount(rows);
        StyleLadderCells();
        return true;
    }
    const std::int32_t upper = PriceToUnits(c, record.upper_limit);
    const std::int32_t lower = PriceToUnits(c, record.lower_limit);
    const std::int32_t base = PriceToUnits(c, record.current_price);
    const int ticks = CountTicksInclusive(c, record.upper_limit, record.lower_limit);
    if (ticks < 1 || upper < lower) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    const int rows = ticks + 1;
    MarkPriceRow(-1, false);
    m_gridLadder.SetRowCount(rows);
    StyleLadderCells();
    std::int32_t units = upper;
    for (int r = 1; r < rows; ++r) {
        std::wstring text;
        FormatPriceFixedWidth(c, text, units);
        m_gridLadder.SetCellText(r, 3, text);
        m_gridLadder.SetCellTextColour(r, 3, units > base ? kLadderRed : units < base ? kLadderBlue : kLadderBlack);
        const std::int32_t tick = GetTickUnits(c, units);
        units -= tick > 0 ? tick : 1;
    }
    m_gridLadder.Invalidate(FALSE);
    return true;
}

bool CLadderPage::BuildShortLadder()
{
    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    const auto store = CurrentMasterCodeStore();
    if (!store || code.empty() || !store->FindRecord(code.c_str())) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    MarkPriceRow(-1, false);
    m_gridLadder.SetRowCount(60);
    StyleLadderCells();
    m_gridLadder.Invalidate(FALSE);
    return true;
}

bool CLadderPage::MarkedPriceInRange() const
{
    if (!m_pHost || m_nPreviousMarkedRow < 1 || m_nPreviousMarkedRow >= m_gridLadder.GetRowCount())
        return false;
    const std::wstring text = const_cast<CGridCtrl&>(m_gridLadder).GetCellText(m_nPreviousMarkedRow, 3);
    return m_pHost->IsPriceInDayRange(ParseNumberText(text));
}

void CLadderPage::MarkPriceRow(int row, bool force)
{
    const int rows = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetRowCount() : 0;
    if (rows == 0 || row >= rows)
        return;
    // 2101 never repaints the row it has marked already.
    if (row == m_nMarkedRow && (!force || m_bOverseas))
        return;
    m_nMarkedRow = row;
    const int previous = m_nPreviousMarkedRow;
    const bool previousValid = previous >= 1 && previous < rows;
    if (row < 1) {
        if (previousValid) {
            m_gridLadder.SetCellBackColour(previous, 3, MarkedPriceInRange() ? kInRangeCell : kPriceCell);
            CellChanged(LadderGrid::Ladder, previous, 3);
        }
    } else {
        if (previousValid && previous != row) {
            RestorePriceColumn(previous, row);
            if (!m_bBoldPrice) {
                const LOGFONTW plain = LadderFont(false);
                m_gridLadder.SetCellFont(previous, 3, &plain);
            }
            CellChanged(LadderGrid::Ladder, previous, 3);
        }
        m_gridLadder.SetCellBackColour(row, 3, kMarkedPrice);
        if (!m_bBoldPrice) {
            const LOGFONTW bold = LadderFont(true);
            m_gridLadder.SetCellFont(row, 3, &bold);
        }
        CellChanged(LadderGrid::Ladder, row, 3);
    }
    m_nPreviousMarkedRow = row;
}

void CLadderPage::RestorePriceColumn(int from, int to)
{
    const COLORREF colour = MarkedPriceInRange() ? kInRangeCell : kPriceCell;
    const int rows = m_gridLadder.GetRowCount();
    const int step = from <= to ? 1 : -1;
    for (int r = from; r != to; r += step)
        if (r >= 1 && r < rows)
            m_gridLadder.SetCellBackColour(r, 3, colour);
    RowsChanged(LadderGrid::Ladder, std::max(1, std::min(from, to)), std::min(rows - 1, std::max(from, to)));
}

void CLadderPage::SetPriceColumnBold(bool bold)
{
    m_bBoldPrice = bold;
    const LOGFONTW font = LadderFont(bold);
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        if (!bold && r == m_nMarkedRow)
            continue;
        m_gridLadder.SetCellFont(r, 3, &font);
    }
    if (rows > 1)
        m_gridLadder.RedrawRange(CCellRange(1, 3, rows - 1, 3));
}

void CLadderPage::LayoutLadder(int row)
{
    if (!m_gridLadder.GetSafeHwnd())
        return;
    const int top = LadderTopRow(row, m_nResizeDelta, m_pHost && m_pHost->IsFullLadder());
    m_gridLadder.ScrollToRow(std::max(1, top));
}

int CLadderPage::FindPriceRow(double price) const
{
    auto& ladder = const_cast<CGridCtrl&>(m_gridLadder);
    const int rows = ladder.GetSafeHwnd() ? ladder.GetRowCount() : 0;
    if (rows < 2 || !m_pHost)
        return -2;
    const std::string code = m_pHost->Code();
    return ladderpanel::FindPriceRow(code.c_str(), price, ladder.GetCellText(1, 3), ladder.GetCellText(rows - 1, 3),
                                     rows);
}

// ---- ILadderPanel over the grids

CGridCtrl* CLadderPage::GridPointer(LadderGrid grid) const
{
    auto* self = const_cast<CLadderPage*>(this);
    switch (grid) {
    case LadderGrid::Ladder:
        return &self->m_gridLadder;
    case LadderGrid::Totals:
        return &self->m_gridTotals;
    case LadderGrid::Summary:
        return &self->m_gridSummary;
    case LadderGrid::Ticks:
        return &self->m_gridTicks;
    case LadderGrid::AccountSummary:
        return &self->m_gridAccount;
    case LadderGrid::Presets:
        return &self->m_gridPresets;
    }
    return &self->m_gridLadder;
}

CGridCtrl& CLadderPage::Grid(LadderGrid grid)
{
    return *GridPointer(grid);
}

void CLadderPage::ClearValues(LadderGrid grid)
{
    CGridCtrl* g = GridPointer(grid);
    if (!g || !g->GetSafeHwnd())
        return;
    const int rows = g->GetRowCount(), cols = g->GetColumnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            bool value = true;
            switch (grid) {
            case LadderGrid::Ladder:
                value = r >= 1 && c != 3;
                break;
            case LadderGrid::Ticks:
                value = r >= 1;
                break;
            case LadderGrid::Summary:
                value = c != 0 && c != 3;
                break;
            case LadderGrid::Totals:
                value = r == 0 || c == 2 || c == 4;
                break;
            case LadderGrid::AccountSummary:
                value = r >= 1 && c >= 1;
                break;
            case LadderGrid::Presets:
                value = false;
                break;
            }
            if (value)
                g->SetCellText(r, c, L"");
        }
    }
    GridChanged(grid);
}

bool CLadderPage::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != m_gridLadder.GetGridId())
        return false;
    auto priceAt = [&](int row) {
        return row >= 1 && row < m_gridLadder.GetRowCount() ? ParseNumberText(m_gridLadder.GetCellText(row, 3)) : 0.0;
    };
    const int side = cell.fromCol == 0 ? kSideSell : kSideBuy;
    switch (action) {
    case GridAction::HeadingClicked:
        LayoutLadder(m_pHost ? m_pHost->CentreRow() : kShortLadderCentre);
        return true;
    case GridAction::CheckStopPrice:
        return m_StopBook.CheckStopPrice(priceAt(cell.row));
    case GridAction::MoveStops:
        m_StopBook.MoveStops(side, priceAt(cell.fromRow), cell.price);
        return true;
    case GridAction::CancelStops:
        m_StopBook.CancelStopsAt(side, priceAt(cell.fromRow));
        return true;
    default:
        return false;
    }
}

// ---- order and stop marks

void CLadderPage::RefreshOrderMarks()
{
    if (!m_gridLadder.GetSafeHwnd() || !m_pHost)
        return;
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        m_gridLadder.SetCellText(r, 1, L"");
        m_gridLadder.SetCellText(r, 5, L"");
    }
    std::int32_t sellTotal = 0, buyTotal = 0;
    int sellCount = 0, buyCount = 0;
    if (IsPasswordKnown()) {
        const std::string account = m_pHost->Account(), code = m_pHost->Code();
        const UnfilledLadder unfilled = TheOrderStore().CollectUnfilled(account, code);
        for (const UnfilledAtPrice& at : unfilled.prices) {
            const int row = FindPriceRow(at.price);
            if (row >= 1)
                m_gridLadder.SetCellText(row, at.side == kSideSell ? 1 : 5, FormatIntWithCommas(at.quantity));
        }
        sellTotal = unfilled.sellTotal;
        buyTotal = unfilled.buyTotal;
        for (const order_data& o : TheOrderStore().CopyAccountOrders(account)) {
            if (code != o.code || o.quantity <= 0)
                continue;
            (o.side == kSideSell ? sellCount : buyCount)++;
        }
    }
    auto shown = [](std::int64_t n) { return n ? FormatInt64WithCommas(n) : std::wstring(); };
    m_gridTotals.SetCellText(0, 1, shown(sellTotal));
    m_gridTotals.SetCellText(0, 5, shown(buyTotal));
    m_gridTotals.SetCellText(1, 2, shown(sellCount));
    m_gridTotals.SetCellText(1, 4, shown(buyCount));
    m_gridAccount.SetCellText(1, 1, shown(sellTotal));
    m_gridAccount.SetCellText(2, 1, shown(buyTotal));
    for (LadderGrid g : {LadderGrid::Ladder, LadderGrid::Totals, LadderGrid::AccountSummary})
        GridChanged(g);
}

void CLadderPage::MovePriceMarks(const std::vector<int>& fromRow)
{
    const int rows = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetRowCount() : 0;
    if (rows < 2)
        return;
    std::vector<COLORREF> before(static_cast<std::size_t>(rows), kPriceCell);
    for (int r = 1; r < rows; ++r)
        if (const CGridCellBase* cell = m_gridLadder.GetCell(r, 3))
            before[static_cast<std::size_t>(r)] = cell->GetBackColour();
    auto moved = [&](int oldRow) {
        for (int r = 1; r < rows && r < static_cast<int>(fromRow.size()); ++r)
            if (fromRow[static_cast<std::size_t>(r)] == oldRow && oldRow >= 1)
                return r;
        return -1;
    };
    const int marked = moved(m_nMarkedRow), previous = moved(m_nPreviousMarkedRow);
    const LOGFONTW plain = LadderFont(m_bBoldPrice), bold = LadderFont(true);
    for (int r = 1; r < rows; ++r) {
        const int from = r < static_cast<int>(fromRow.size()) ? fromRow[static_cast<std::size_t>(r)] : -1;
        m_gridLadder.SetCellBackColour(r, 3,
                                       from >= 1 && from < rows ? before[static_cast<std::size_t>(from)] : kPriceCell);
        m_gridLadder.SetCellFont(r, 3, r == marked ? &bold : &plain);
    }
    m_nMarkedRow = marked;
    m_nPreviousMarkedRow = previous;
    GridChanged(LadderGrid::Ladder);
}
