#pragma once
// GDI helpers shared by the grid's paint, cell and print code.
#include "controls/grid/GridCtrl.h"

#include <string>

namespace griddraw {

// A solid fill without making a brush.
inline void FillSolid(HDC dc, const RECT& r, COLORREF c)
{
    COLORREF old = ::SetBkColor(dc, c);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

// A one-pixel frame just inside r.
inline void Frame(HDC dc, const RECT& r, COLORREF c)
{
    HBRUSH b = ::CreateSolidBrush(c);
    ::FrameRect(dc, &r, b);
    ::DeleteObject(b);
}

// A cell's text as DrawTextW draws it (the dc's font, colour and mode). One line that fits its
// rectangle is placed here and drawn with one ExtTextOutW clipped to the rectangle, which is what
// DrawTextW ends in; anything else (several lines, tabs, ellipses that shorten the text, control
// characters) goes to DrawTextW itself, which measures and lays out every text again and costs a
// grid's paint several calls per cell.
void DrawCellText(HDC dc, const std::wstring& text, RECT& rect, UINT format);

inline void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// The grid lines a cell owns, along its bottom and right edges (cell is inclusive), in the
// selected pen.
inline void CellGridLines(HDC dc, const RECT& cell, int gridLines)
{
    if (gridLines == GVL_HORZ || gridLines == GVL_BOTH)
        Line(dc, cell.left, cell.bottom, cell.right + 1, cell.bottom);
    if (gridLines == GVL_VERT || gridLines == GVL_BOTH)
        Line(dc, cell.right, cell.top, cell.right, cell.bottom + 1);
}

} // namespace griddraw
