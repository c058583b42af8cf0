#include "screens/admin/RequestLists.h"

#include "controls/grid/GridCell.h"
#include "screenbase/frames/AdminFrame.h"

namespace admin {

void SetUpGrid(CGridCtrl& grid, int gridId, std::span<const GridColumn> columns)
{
    grid.SetGridId(gridId);
    ApplyToDefaultCells(&grid, 20);
    grid.SetColumnCount(static_cast<int>(columns.size()));
    grid.SetRowCount(1);
    // The heading is the one fixed row, so sorting leaves it in place; it is coloured here rather
    // than made a second, frozen heading row, which would move the select-all box to row 1.
    grid.SetFixedRowCount(1);
    grid.SetRowHeight(0, 20);
    int c = 0;
    for (const GridColumn& col : columns) {
        grid.SetColumnWidth(c, col.width);
        grid.SetCellText(0, c, col.heading);
        grid.SetCellFormat(0, c, kCentre);
        grid.SetCellBackColour(0, c, kHeadingColour);
        if (col.sortKind)
            grid.SetSortKind(c, col.sortKind);
        ++c;
    }
    grid.ResetScrollBars();
}

void EmptyRequestGrid(CGridCtrl& grid)
{
    for (int r = grid.GetFixedRowCount(TRUE); r < grid.GetRowCount(); ++r)
        for (int c = 0; c < 14 && c < grid.GetColumnCount(); ++c)
            grid.SetCellText(r, c, L"");
    grid.ClearCheckBoxes();
    grid.SetCellCheckBox(0, 1, 0);
}

int CountCheckedRows(CGridCtrl& grid)
{
    int n = 0;
    for (int r = grid.GetFixedRowCount(TRUE); r < grid.GetRowCount(); ++r)
        if (grid.GetCellText(r, 1) == L"1")
            ++n;
    return n;
}

std::wstring AccountWithMarket(const std::wstring& account)
{
    return account + (account.size() > 4 && account[4] == L'5' ? L" (국내)" : L" (해외)");
}

void FillRow(CGridCtrl& grid, int row, std::span<const GridColumn> columns, std::initializer_list<std::wstring> texts)
{
    int c = 0;
    for (const std::wstring& t : texts) {
        grid.SetCellText(row, c, t);
        if (c < static_cast<int>(columns.size()))
            grid.SetCellFormat(row, c, columns[c].format);
        ++c;
    }
}

} // namespace admin
