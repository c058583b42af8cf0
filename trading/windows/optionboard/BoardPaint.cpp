#include "trading/windows/optionboard/BoardPaint.h"

#include <algorithm>

CGridCellBase* CBoardPaint::CellOf(CGridCtrl& grid, int row, int col)
{
    if (row < 0 || col < 0 || row >= grid.GetRowCount() || col >= grid.GetColumnCount())
        return nullptr;
    return grid.GetCell(row, col);
}

void CBoardPaint::SetCell(CGridCtrl& grid, int row, int col, const std::wstring& text, COLORREF colour, DWORD format)
{
    const CGridCellBase* cell = CellOf(grid, row, col);
    if (!cell || (cell->GetText() == text && cell->GetTextColour() == colour && cell->GetFormat() == format))
        return;
    grid.SetCellText(row, col, text);
    grid.SetCellTextColour(row, col, colour);
    grid.SetCellFormat(row, col, format);
    CellChanged(grid, row, col);
}

void CBoardPaint::SetText(CGridCtrl& grid, int row, int col, const std::wstring& text)
{
    const CGridCellBase* cell = CellOf(grid, row, col);
    if (!cell || cell->GetText() == text)
        return;
    grid.SetCellText(row, col, text);
    CellChanged(grid, row, col);
}

void CBoardPaint::SetTextAndColour(CGridCtrl& grid, int row, int col, const std::wstring& text, COLORREF colour)
{
    const CGridCellBase* cell = CellOf(grid, row, col);
    if (!cell || (cell->GetText() == text && cell->GetTextColour() == colour))
        return;
    grid.SetCellText(row, col, text);
    grid.SetCellTextColour(row, col, colour);
    CellChanged(grid, row, col);
}

void CBoardPaint::SetBackColour(CGridCtrl& grid, int row, int col, COLORREF colour)
{
    const CGridCellBase* cell = CellOf(grid, row, col);
    if (!cell || cell->GetBackColour() == colour)
        return;
    grid.SetCellBackColour(row, col, colour);
    CellChanged(grid, row, col);
}

void CBoardPaint::CellChanged(CGridCtrl& grid, int row, int col)
{
    if (!InBatch()) {
        grid.RedrawCell(row, col);
        return;
    }
    // A merged cell paints as one: all of its rows.
    const int merged = grid.FindMergedRange(row, col);
    const CCellRange span =
        merged >= 0 ? grid.GetMergedRanges()[static_cast<std::size_t>(merged)] : CCellRange(row, col, row, col);
    RowsChanged(grid, span.minRow, span.maxRow);
}

void CBoardPaint::GridChanged(CGridCtrl& grid)
{
    if (InBatch())
        DirtyOf(grid).whole = true;
    else
        grid.Refresh();
}

CBoardPaint::Dirty& CBoardPaint::DirtyOf(CGridCtrl& grid)
{
    for (Dirty& d : m_Dirty)
        if (d.grid == &grid)
            return d;
    m_Dirty.push_back({&grid, false, false, {}});
    return m_Dirty.back();
}

void CBoardPaint::RowsChanged(CGridCtrl& grid, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, grid.GetRowCount() - 1);
    if (first > last)
        return;
    Dirty& dirty = DirtyOf(grid);
    if (dirty.whole)
        return;
    const auto end = static_cast<std::size_t>(last) + 1;
    if (dirty.rows.size() < end)
        dirty.rows.resize(end, 0);
    for (auto r = static_cast<std::size_t>(first); r < end; ++r)
        dirty.rows[r] = 1;
    dirty.any = true;
}

void CBoardPaint::End()
{
    if (m_nDepth == 0 || --m_nDepth > 0)
        return;
    for (Dirty& dirty : m_Dirty) {
        CGridCtrl& grid = *dirty.grid;
        if (grid.GetSafeHwnd()) {
            if (dirty.whole)
                grid.Refresh();
            else if (dirty.any)
                grid.InvalidateRows(dirty.rows);
        }
        dirty.whole = dirty.any = false;
        std::fill(dirty.rows.begin(), dirty.rows.end(), std::uint8_t{0});
    }
}
