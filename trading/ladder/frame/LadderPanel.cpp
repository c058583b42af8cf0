#include "trading/ladder/frame/LadderPanel.h"

#include "core/global/ProgramWindows.h"
#include "core/market/PriceHelpers.h"
#include "trading/ladder/frame/LadderFrame.h"

#include <algorithm>
#include <map>

void CLadderPanel::SetCell(LadderGrid grid, int row, int column, const std::wstring& text, std::uint32_t color)
{
    CGridCtrl& g = Grid(grid);
    if (!g.GetSafeHwnd() || row < 0 || column < 0 || row >= g.GetRowCount() || column >= g.GetColumnCount())
        return;
    // A cell that already shows this is not painted again.
    if (const CGridCellBase* cell = g.GetCell(row, column);
        cell && cell->GetText() == text && cell->GetTextColour() == static_cast<COLORREF>(color))
        return;
    g.SetCellText(row, column, text);
    g.SetCellTextColour(row, column, static_cast<COLORREF>(color));
    CellChanged(grid, row, column);
}

void CLadderPanel::CellChanged(LadderGrid grid, int row, int column)
{
    if (m_bBatch) {
        // A merged cell paints as one: all of its rows.
        const CGridCtrl& g = GridOf(grid);
        const int merged = g.FindMergedRange(row, column);
        if (merged >= 0) {
            const CCellRange& range = g.GetMergedRanges()[static_cast<std::size_t>(merged)];
            RowsChanged(grid, range.minRow, range.maxRow);
        } else {
            RowsChanged(grid, row, row);
        }
    } else
        Grid(grid).RedrawCell(row, column);
}

void CLadderPanel::RowsChanged(LadderGrid grid, int first, int last)
{
    CGridCtrl& g = Grid(grid);
    first = std::max(first, 0);
    last = std::min(last, g.GetRowCount() - 1);
    if (first > last)
        return;
    if (!m_bBatch) {
        if (g.GetSafeHwnd())
            g.RedrawRange(CCellRange(first, 0, last, g.GetColumnCount() - 1));
        return;
    }
    DirtyRows& dirty = m_Dirty[static_cast<int>(grid)];
    if (dirty.whole)
        return;
    if (dirty.rows.size() <= static_cast<std::size_t>(last))
        dirty.rows.resize(static_cast<std::size_t>(last) + 1, 0);
    std::fill(dirty.rows.begin() + first, dirty.rows.begin() + last + 1, std::uint8_t{1});
    dirty.any = true;
}

void CLadderPanel::GridChanged(LadderGrid grid)
{
    if (m_bBatch)
        m_Dirty[static_cast<int>(grid)].whole = true;
    else if (Grid(grid).GetSafeHwnd())
        Grid(grid).Invalidate(FALSE);
}

void CLadderPanel::EndPaintBatch()
{
    m_bBatch = false;
    for (int i = 0; i < kGridCount; ++i) {
        DirtyRows& dirty = m_Dirty[i];
        CGridCtrl& g = Grid(static_cast<LadderGrid>(i));
        if (g.GetSafeHwnd()) {
            if (dirty.whole)
                g.Invalidate(FALSE);
            else if (dirty.any)
                g.InvalidateRows(dirty.rows);
        }
        dirty.whole = dirty.any = false;
        std::fill(dirty.rows.begin(), dirty.rows.end(), std::uint8_t{0});
    }
}

std::wstring CLadderPanel::GetCell(LadderGrid grid, int row, int column) const
{
    CGridCtrl& g = GridOf(grid);
    if (!g.GetSafeHwnd() || row < 0 || column < 0 || row >= g.GetRowCount() || column >= g.GetColumnCount())
        return {};
    return g.GetCellText(row, column);
}

int CLadderPanel::GetRowCount(LadderGrid grid) const
{
    CGridCtrl& g = GridOf(grid);
    return g.GetSafeHwnd() ? g.GetRowCount() : 0;
}

void CLadderPanel::SetRowCount(LadderGrid grid, int rows)
{
    CGridCtrl& g = Grid(grid);
    if (g.GetSafeHwnd() && g.GetRowCount() != rows)
        g.SetRowCount(rows);
}

void CLadderPanel::InsertRow(LadderGrid grid, int row)
{
    CGridCtrl& g = Grid(grid);
    const int rows = g.GetSafeHwnd() ? g.GetRowCount() : 0;
    if (row < 0 || row >= rows)
        return;
    // The grid keeps its row count: every value moves down one row and the last one drops. The
    // cells are copied in place (a busy list takes one insert per trade), and the grid repaints
    // once for all of them.
    for (int r = rows - 1; r > row; --r) {
        for (int c = 0; c < g.GetColumnCount(); ++c) {
            CGridCellBase* to = g.GetCell(r, c);
            const CGridCellBase* from = g.GetCell(r - 1, c);
            if (!to || !from)
                continue;
            to->SetText(from->GetText());
            to->SetTextColour(from->GetTextColour());
        }
    }
    for (int c = 0; c < g.GetColumnCount(); ++c)
        g.SetCellText(row, c, L"");
    GridChanged(grid);
}

void CLadderPanel::ClearValues(LadderGrid grid)
{
    CGridCtrl& g = Grid(grid);
    if (!g.GetSafeHwnd())
        return;
    const int firstRow = g.GetFixedRowCount(), firstCol = g.GetFixedColumnCount();
    for (int r = firstRow; r < g.GetRowCount(); ++r) {
        for (int c = firstCol; c < g.GetColumnCount(); ++c)
            g.SetCellText(r, c, L"");
    }
    GridChanged(grid);
}

void CLadderPanel::SetStatusText(const std::wstring& text)
{
    if (HWND line = GetSafeHwnd() ? ::GetDlgItem(GetSafeHwnd(), IDC_LADDER_STATUS) : nullptr)
        SetWindowTitle(line, text.c_str());
}

void CLadderPanel::ClearTypedPassword()
{
    if (HWND edit = GetSafeHwnd() ? ::GetDlgItem(GetSafeHwnd(), IDC_LADDER_PASSWORD) : nullptr)
        ::SetWindowTextW(edit, L"");
}

bool CLadderPanel::IsLadderDragArmed() const
{
    CGridCtrl& ladder = GridOf(LadderGrid::Ladder);
    return ladder.GetSafeHwnd() && ladder.IsLadderDragArmed();
}

void CLadderPanel::CheckStopOrders(double last)
{
    // Asked for every trade: an empty book answers without looking the code up.
    if (StopBook().Count() > 0)
        StopBook().CheckTradePrice(last);
}

void CLadderPanel::RemoveAllStopOrders()
{
    StopBook().RemoveAll();
}

void CLadderPanel::MarkNearestStrikeOnTabs(double price)
{
    if (m_pFrame)
        m_pFrame->MarkNearestStrikeOnTabs(price);
}

void CLadderPanel::ClearHighlightOnTabs()
{
    if (m_pFrame)
        m_pFrame->ClearHighlightOnTabs();
}

void CLadderPanel::RepaintStopMarks(const std::vector<StopMark>& marks)
{
    CGridCtrl& ladder = Grid(LadderGrid::Ladder);
    if (!ladder.GetSafeHwnd())
        return;
    ladder.RemoveLadderMarks();
    for (int r = 1; r < ladder.GetRowCount(); ++r) {
        for (int c : {0, 6})
            ladder.SetCellText(r, c, L"");
    }
    std::int32_t sells = 0, buys = 0;
    for (const StopMark& m : marks) {
        const int column = m.side == kLadderSell ? 0 : 6;
        (m.side == kLadderSell ? sells : buys) += m.quantity;
        const int row = FindPriceRow(m.price);
        if (row < 1 || row >= ladder.GetRowCount())
            continue;
        ladder.SetCellText(row, column, FormatIntWithCommas(m.quantity));
        ladder.SetCellFormat(row, column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        ladder.AddLadderMark(column, row, m.tickOffset);
    }
    SetCell(LadderGrid::Totals, 0, 0, sells ? FormatIntWithCommas(sells) : L"");
    SetCell(LadderGrid::Totals, 0, 6, buys ? FormatIntWithCommas(buys) : L"");
    SetCell(LadderGrid::AccountSummary, 1, 3, sells ? FormatIntWithCommas(sells) : L"");
    SetCell(LadderGrid::AccountSummary, 2, 3, buys ? FormatIntWithCommas(buys) : L"");
    ladder.RefreshLadderMarks();
    GridChanged(LadderGrid::Ladder);
}
