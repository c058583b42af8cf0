#include "trading/ladder/frame/LadderPanel.h"

#include "core/global/Global.h"
#include "core/market/PriceHelpers.h"
#include "trading/ladder/frame/LadderFrame.h"

#include <map>

void CLadderPanel::SetCell(LadderGrid grid, int row, int column, const std::wstring& text, std::uint32_t color)
{
    CGridCtrl& g = Grid(grid);
    if (!g.GetSafeHwnd() || row < 0 || column < 0 || row >= g.GetRowCount() || column >= g.GetColumnCount())
        return;
    g.SetCellText(row, column, text);
    g.SetCellTextColour(row, column, static_cast<COLORREF>(color));
    CellChanged(grid, row, column);
}

void CLadderPanel::CellChanged(LadderGrid grid, int row, int column)
{
    if (m_bBatch)
        m_nDirtyGrids |= 1u << static_cast<unsigned>(grid);
    else
        Grid(grid).RedrawCell(row, column);
}

void CLadderPanel::GridChanged(LadderGrid grid)
{
    if (m_bBatch)
        m_nDirtyGrids |= 1u << static_cast<unsigned>(grid);
    else if (Grid(grid).GetSafeHwnd())
        Grid(grid).Invalidate(FALSE);
}

void CLadderPanel::EndPaintBatch()
{
    m_bBatch = false;
    for (LadderGrid g : {LadderGrid::Ladder, LadderGrid::Totals, LadderGrid::Summary, LadderGrid::Ticks,
                         LadderGrid::AccountSummary, LadderGrid::Presets}) {
        if ((m_nDirtyGrids & (1u << static_cast<unsigned>(g))) && Grid(g).GetSafeHwnd())
            Grid(g).Invalidate(FALSE);
    }
    m_nDirtyGrids = 0;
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
    if (g.GetSafeHwnd())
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
