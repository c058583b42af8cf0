#include "screenbase/frames/RequestLists.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"
#include "screenbase/frames/AdminFrame.h"

namespace admin {

using namespace cellkit;

void SetUpGrid(CGridCtrl& grid, int gridId, std::span<const Column> columns)
{
    grid.SetGridId(gridId);
    ApplyToDefaultCells(&grid, 20);
    // The heading is the one fixed row, so sorting leaves it in place; it is coloured here rather
    // than made a second, frozen heading row, which would move the select-all box to row 1.
    SetHeadingRow(grid, columns, {.height = 20, .back = kHeadingColour});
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

void FillRow(CGridCtrl& grid, int row, std::span<const Column> columns, std::initializer_list<std::wstring> texts)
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
