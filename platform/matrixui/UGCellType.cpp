#include "platform/matrixui/UGCellType.h"

#include "platform/matrixui/UGCtrl.h"

namespace {
// {0E7E40F0-3A8B-4C55-9D61-5B3C2A000000}: the ids of the built-in kinds differ in their last byte.
const UGID kNormalId = {0x0E7E40F0, 0x3A8B, 0x4C55, {0x9D, 0x61, 0x5B, 0x3C, 0x2A, 0x00, 0x00, 0x00}};
} // namespace

LPCWSTR CUGCellType::GetName()
{
    return L"Normal";
}
const UGID* CUGCellType::GetUGID()
{
    return &kNormalId;
}
BOOL CUGCellType::OnLClicked(int, long, int, RECT*, POINT*)
{
    return FALSE;
}
BOOL CUGCellType::OnRClicked(int, long, int, RECT*, POINT*)
{
    return FALSE;
}
BOOL CUGCellType::OnDClicked(int, long, RECT*, POINT*)
{
    return FALSE;
}
BOOL CUGCellType::OnKeyDown(int, long, UINT*)
{
    return FALSE;
}
BOOL CUGCellType::OnMouseMove(int, long, POINT*, UINT)
{
    return FALSE;
}
void CUGCellType::OnKillFocus(int, long, CUGCell*) {}

BOOL CUGCellType::OnCellTypeNotify(int col, long row, long msg, LONG_PTR param)
{
    return m_ctrl ? m_ctrl->OnCellTypeNotify(m_ID, col, row, msg, param) : FALSE;
}

HFONT CUGCellType::FontOf(CUGCell* cell) const
{
    if (cell && (cell->GetPropertyFlags() & UGCELL_FONT_SET))
        return cell->GetFont();
    if (m_ctrl && m_ctrl->GetDefFont())
        return m_ctrl->GetDefFont();
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF CUGCellType::TextColourOf(CUGCell* cell, int selected, int current) const
{
    const bool lit = selected || (current && m_ctrl && m_ctrl->GetHighlightCurrentCell());
    if (lit)
        return (cell->GetPropertyFlags() & UGCELL_HTEXTCOLOR_SET) ? cell->GetHTextColor()
                                                                  : ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    return (cell->GetPropertyFlags() & UGCELL_TEXTCOLOR_SET) ? cell->GetTextColor() : RGB(0, 0, 0);
}

COLORREF CUGCellType::BackColourOf(CUGCell* cell, long row, int selected, int current) const
{
    const bool lit = selected || (current && m_ctrl && m_ctrl->GetHighlightCurrentCell());
    if (lit)
        return (cell->GetPropertyFlags() & UGCELL_HBACKCOLOR_SET) ? cell->GetHBackColor()
                                                                  : ::GetSysColor(COLOR_HIGHLIGHT);
    if (cell->GetPropertyFlags() & UGCELL_BACKCOLOR_SET)
        return cell->GetBackColor();
    if (!m_ctrl)
        return RGB(255, 255, 255);
    return m_ctrl->GetDefaultBackColor(row < 0 ? UG_TOPHEADING : UG_GRID);
}

void CUGCellType::DrawBackground(CDC* dc, const RECT* rect, COLORREF colour)
{
    const COLORREF old = ::SetBkColor(dc->GetSafeHdc(), colour);
    ::ExtTextOutW(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(dc->GetSafeHdc(), old);
}

void CUGCellType::DrawBorder(CDC* dc, RECT* rect, RECT* inner, CUGCell* cell)
{
    *inner = *rect;
    const short style = cell->GetBorder();
    HDC hdc = dc->GetSafeHdc();
    if (style & (UG_BDR_RAISED | UG_BDR_SUNKEN)) {
        RECT edge = *rect;
        ::DrawEdge(hdc, &edge, (style & UG_BDR_SUNKEN) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        *inner = edge;
        return;
    }
    if (!(style & (UG_BDR_LEFT | UG_BDR_TOP | UG_BDR_RIGHT | UG_BDR_BOTTOM)))
        return;
    HPEN pen = cell->GetBorderColor() ? cell->GetBorderColor() : static_cast<HPEN>(::GetStockObject(BLACK_PEN));
    HGDIOBJ old = ::SelectObject(hdc, pen);
    if (style & UG_BDR_LEFT) {
        ::MoveToEx(hdc, rect->left, rect->top, nullptr);
        ::LineTo(hdc, rect->left, rect->bottom);
        inner->left += 1;
    }
    if (style & UG_BDR_TOP) {
        ::MoveToEx(hdc, rect->left, rect->top, nullptr);
        ::LineTo(hdc, rect->right, rect->top);
        inner->top += 1;
    }
    if (style & UG_BDR_RIGHT) {
        ::MoveToEx(hdc, rect->right - 1, rect->top, nullptr);
        ::LineTo(hdc, rect->right - 1, rect->bottom);
        inner->right -= 1;
    }
    if (style & UG_BDR_BOTTOM) {
        ::MoveToEx(hdc, rect->left, rect->bottom - 1, nullptr);
        ::LineTo(hdc, rect->right, rect->bottom - 1);
        inner->bottom -= 1;
    }
    ::SelectObject(hdc, old);
}

void CUGCellType::DrawText(CDC* dc, RECT* rect, int offset, int, long, CUGCell* cell, int selected, int current)
{
    LPCWSTR text = cell->GetText();
    if (!text || !*text)
        return;
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ oldFont = ::SelectObject(hdc, FontOf(cell));
    const COLORREF oldColour = ::SetTextColor(hdc, TextColourOf(cell, selected, current));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    const short align = (cell->GetPropertyFlags() & UGCELL_ALIGNMENT_SET) ? cell->GetAlignment() : 0;
    format |= (align & UG_ALIGNCENTER) ? DT_CENTER : (align & UG_ALIGNRIGHT) ? DT_RIGHT : DT_LEFT;
    format |= (align & UG_ALIGNBOTTOM) ? DT_BOTTOM : (align & UG_ALIGNTOP) ? DT_TOP : DT_VCENTER;
    RECT r = *rect;
    r.left += offset + 3;
    r.right -= 3;
    ::DrawTextW(hdc, text, -1, &r, format);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColour);
    ::SelectObject(hdc, oldFont);
}

void CUGCellType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBackground(dc, rect, BackColourOf(cell, row, selected, current));
    DrawBorder(dc, rect, &inner, cell);
    int offset = 0;
    if (HBITMAP bitmap = (cell->GetPropertyFlags() & UGCELL_BITMAP_SET) ? cell->GetBitmap() : nullptr) {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        CMemoryDC mem(dc->GetSafeHdc(), bitmap);
        const int y = inner.top + ((inner.bottom - inner.top) - info.bmHeight) / 2;
        ::BitBlt(dc->GetSafeHdc(), inner.left + 1, y, info.bmWidth, info.bmHeight, mem.GetSafeHdc(), 0, 0, SRCCOPY);
        offset = info.bmWidth + 1;
    }
    DrawText(dc, &inner, offset, col, row, cell, selected, current);
}

void CUGCellType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    LPCWSTR text = cell->GetText();
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(hdc, FontOf(cell));
    SIZE s{0, 0};
    if (text && *text)
        ::GetTextExtentPoint32W(hdc, text, lstrlenW(text), &s);
    else
        ::GetTextExtentPoint32W(hdc, L"X", 1, &s);
    ::SelectObject(hdc, old);
    size->cx = s.cx + 6;
    size->cy = s.cy + 2;
}
