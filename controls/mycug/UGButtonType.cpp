#include "controls/mycug/UGButtonType.h"

#include "platform/matrixui/UGCtrl.h"
#include "platform/matrixui/UGXPThemes.h"

BOOL CUGButtonType::OnLClicked(int col, long row, int updn, RECT* rect, POINT*)
{
    if (updn) {
        OnCellTypeNotify(col, row, kPressed, 0);
        m_pressed = 1;
        m_inside = true;
        m_pressCol = col;
        m_pressRow = row;
        if (rect)
            m_pressRect = *rect;
    } else {
        OnCellTypeNotify(col, row, kReleased, 0);
        if (m_pressed && col == m_pressCol && row == m_pressRow)
            OnCellTypeNotify(col, row, kClicked, 0);
        m_pressed = 0;
        m_inside = false;
    }
    if (m_ctrl) {
        m_ctrl->RedrawCell(m_pressCol, m_pressRow);
        m_ctrl->RedrawCell(col, row);
    }
    return TRUE;
}

BOOL CUGButtonType::OnDClicked(int col, long row, RECT* rect, POINT* point)
{
    return OnLClicked(col, row, 1, rect, point);
}

BOOL CUGButtonType::OnMouseMove(int, long, POINT* point, UINT flags)
{
    if (!m_pressed || !(flags & MK_LBUTTON) || !point)
        return FALSE;
    const bool inside = ::PtInRect(&m_pressRect, *point) != FALSE;
    if (inside != m_inside) {
        m_inside = inside;
        if (m_ctrl)
            m_ctrl->RedrawCell(m_pressCol, m_pressRow);
    }
    return inside ? TRUE : FALSE;
}

BOOL CUGButtonType::OnKeyDown(int, long, UINT* vcKey)
{
    if (*vcKey != VK_RETURN || !m_ctrl)
        return FALSE;
    m_keyCode = static_cast<int>(*vcKey);
    OnCellTypeNotify(m_ctrl->GetCurrentCol(), m_ctrl->GetCurrentRow(), kClicked, 0);
    return TRUE;
}

void CUGButtonType::OnKillFocus(int col, long row, CUGCell* cell)
{
    CUGCellType::OnKillFocus(col, row, cell);
    m_pressed = 0;
    m_inside = false;
}

void CUGButtonType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    const bool pushed = m_pressed && m_inside && current && col == m_pressCol && row == m_pressRow;
    const int state = pushed ? 16 : current ? 2 : selected ? 3 : 1;
    if (UGXPThemes::DrawBackground(m_ctrl ? m_ctrl->GetSafeHwnd() : nullptr, dc->GetSafeHdc(), L"BUTTON", 1, state,
                                   rect)) {
        RECT inner = *rect;
        ::InflateRect(&inner, -2, -2);
        DrawText(dc, &inner, 0, col, row, cell, selected, current);
    } else {
        cell->SetBorder(pushed ? UG_BDR_SUNKEN : UG_BDR_RAISED);
        CUGCellType::OnDraw(dc, rect, col, row, cell, selected, current);
    }
    if ((cell->GetCellTypeEx() & kNoFocusRect) && current && m_ctrl)
        m_ctrl->SkipFocusRect();
}
