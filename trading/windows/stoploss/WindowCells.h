#pragma once
// Cell writing shared by the trading windows: the three formats of every list (left, centred,
// right, each on one vertically centred line), the heading look, and the sign colours.
#include "controls/grid/GridCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace windowcells {

inline constexpr DWORD kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kPageHighlight = RGB(255, 235, 235);

// Red above zero, blue below, black at zero.
inline COLORREF SignColour(long long value)
{
    return value > 0 ? kRed : value < 0 ? kBlue : kBlack;
}
// "매도" in blue for side 61, "매수" in red otherwise.
inline COLORREF SideColour(int side)
{
    return side == 61 ? kBlue : kRed;
}

inline void Put(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format,
                COLORREF colour = kBlack)
{
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
    grid.SetCellTextColour(row, col, colour);
}

struct Column {
    const wchar_t* title;
    int width;
};

// A list with one heading row: titles centred, white on dark grey, rows of `rowHeight`.
inline void SetUpList(CGridCtrl& grid, HWND parent, UINT id, int gridId, const std::vector<Column>& columns,
                      int rowHeight = 20, COLORREF headingBack = RGB(100, 100, 100),
                      COLORREF headingText = RGB(255, 255, 255))
{
    grid.SubclassDlgItem(id, parent);
    grid.SetGridId(gridId);
    grid.SetEditable(FALSE);
    DisableGridSelection(grid);
    grid.SetColumnCount(static_cast<int>(columns.size()));
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetRowHeight(0, rowHeight);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid.SetColumnWidth(c, columns[c].width);
        Put(grid, 0, c, columns[c].title, kCentre, headingText);
        grid.SetCellBackColour(0, c, headingBack);
    }
}

// A one-row title bar: `left` at the left, `right` (optional) right-aligned in its own colour.
inline void SetUpTitleBar(CGridCtrl& grid, HWND parent, UINT id, const std::wstring& left,
                          const std::wstring& right = {}, COLORREF rightColour = RGB(255, 50, 50))
{
    grid.SubclassDlgItem(id, parent);
    grid.SetEditable(FALSE);
    DisableGridSelection(grid);
    grid.SetGridLines(GVL_NONE);
    grid.SetRowCount(1);
    grid.SetColumnCount(right.empty() ? 1 : 2);
    RECT rc{};
    ::GetClientRect(grid.m_hWnd, &rc);
    const int width = static_cast<int>(rc.right - rc.left);
    grid.SetRowHeight(0, static_cast<int>(rc.bottom - rc.top));
    const int half = right.empty() ? width : width / 2;
    grid.SetColumnWidth(0, half);
    Put(grid, 0, 0, left, kLeft);
    grid.SetCellBackColour(0, 0, RGB(220, 220, 220));
    if (!right.empty()) {
        grid.SetColumnWidth(1, width - half);
        Put(grid, 0, 1, right, kRight, rightColour);
        grid.SetCellBackColour(0, 1, RGB(220, 220, 220));
    }
}

} // namespace windowcells
