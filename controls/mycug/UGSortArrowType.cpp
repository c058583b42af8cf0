#include "controls/mycug/UGSortArrowType.h"

#include "platform/matrixui/UGCtrl.h"
#include "platform/matrixui/UGXPThemes.h"

namespace {
const UGID kSortArrowId = {0x45858895, 0xD9EB, 0x11D5, {0x9B, 0x37, 0x00, 0x50, 0xBA, 0xD4, 0x4B, 0xCD}};
} // namespace

const UGID* CUGSortArrowType::GetUGID()
{
    return &kSortArrowId;
}

void CUGSortArrowType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    CUGCellType::OnDraw(dc, rect, col, row, cell, selected, current);
    RECT strip = *rect;
    strip.left = strip.right - m_arrowWidth;
    const int cx = (strip.left + strip.right) / 2;
    const int cy = (strip.top + strip.bottom) / 2;
    const long style = cell->GetCellTypeEx();
    const int part = (style & kUp) ? 1 : 2;
    const int state = current ? 3 : selected ? 2 : 1;
    HDC hdc = dc->GetSafeHdc();
    if (UGXPThemes::DrawBackground(m_ctrl ? m_ctrl->GetSafeHwnd() : nullptr, hdc, L"SPIN", part, state, &strip))
        return;
    POINT pts[4];
    int count = 3;
    if (style & kUp) {
        pts[0] = {cx, cy - 2};
        pts[1] = {cx + 3, cy + 3};
        pts[2] = {cx - 3, cy + 3};
    } else if (style & kDown) {
        pts[0] = {cx - 3, cy - 2};
        pts[1] = {cx + 3, cy - 2};
        pts[2] = {cx, cy + 3};
    } else {
        pts[0] = {cx, cy - 2};
        pts[1] = {cx + 2, cy};
        pts[2] = {cx, cy + 2};
        pts[3] = {cx - 2, cy};
        count = 4;
    }
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(DKGRAY_BRUSH));
    ::Polygon(hdc, pts, count);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
}

void CUGSortArrowType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    CUGCellType::GetBestSize(dc, size, cell);
    size->cx += m_arrowWidth;
}
