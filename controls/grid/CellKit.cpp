#include "controls/grid/CellKit.h"

#include "controls/grid/GridCell.h"

#include <cwchar>

namespace cellkit {

std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t text[48];
    std::swprintf(text, 48, format, value);
    return text;
}

std::atomic<long>& OffThreadCellWrites()
{
    static std::atomic<long> count{0};
    return count;
}

void Put(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format, COLORREF colour)
{
    if (grid.m_hWnd && ::GetWindowThreadProcessId(grid.m_hWnd, nullptr) != ::GetCurrentThreadId())
        ++OffThreadCellWrites();
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
    grid.SetCellTextColour(row, col, colour);
}

void SetHeadingRow(CGridCtrl& grid, std::span<const Column> columns, const HeadingLook& look)
{
    grid.SetColumnCount(static_cast<int>(columns.size()));
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetRowHeight(0, look.height);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        grid.SetColumnWidth(col, columns[c].width);
        grid.SetCellText(0, col, columns[c].heading);
        grid.SetCellFormat(0, col, kCentre);
        if (look.text)
            grid.SetCellTextColour(0, col, *look.text);
        if (look.back)
            grid.SetCellBackColour(0, col, *look.back);
        if (columns[c].sortKind)
            grid.SetSortKind(col, columns[c].sortKind);
    }
}

void FormatRow(CGridCtrl& grid, int row, std::span<const Column> columns)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        grid.SetCellFormat(row, static_cast<int>(c), columns[c].format);
}

void BindGrid(CGridCtrl& grid, HWND parent, UINT control, const GridBinding& binding, const GridRole& role)
{
    grid.SubclassDlgItem(control, parent);
    grid.SetOwner(binding.owner);
    grid.SetOwnerScreen(binding.screen);
    grid.SetRequesterKey(static_cast<int>(binding.requesterKey));
    grid.SetGridId(binding.gridId);
    // The menu entry is chosen by the grid id, so it comes after the id.
    if (role.exportMenu)
        grid.EnableExcelMenu();
    DisableGridSelection(grid);
    grid.SetEditable(role.editable ? TRUE : FALSE);
    if (!role.columnResize)
        grid.SetColumnResize(FALSE);
    if (role.cellHeight)
        ApplyToDefaultCells(&grid, role.cellHeight);
}

} // namespace cellkit
