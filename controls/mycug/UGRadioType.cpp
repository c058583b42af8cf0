#include "controls/mycug/UGRadioType.h"

#include "controls/mycug/UGExpandType.h"
#include "platform/matrixui/UGCtrl.h"
#include "platform/matrixui/UGXPThemes.h"

namespace {
const UGID kRadioId = {0x4585888F, 0xD9EB, 0x11D5, {0x9B, 0x37, 0x00, 0x50, 0xBA, 0xD4, 0x4B, 0xCD}};
} // namespace

CUGRadioType::CUGRadioType()
{
    m_typeOption = 0;
    SetTextEditMode(0);
    m_framePen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_dotPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

const UGID* CUGRadioType::GetUGID()
{
    return &kRadioId;
}

int CUGRadioType::OptionCount(LPCWSTR label)
{
    int n = 0;
    for (const wchar_t* p = label; p && *p; ++p)
        n += *p == L'\n';
    return n;
}

int CUGRadioType::LineHeight(CUGCell* cell) const
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, FontOf(cell));
    SIZE x{0, 0};
    ::GetTextExtentPoint32W(dc, L"X", 1, &x);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return x.cy > 0 ? x.cy : 1;
}

void CUGRadioType::Choose(int col, long row, int index)
{
    m_cell.SetNumber(index);
    m_ctrl->SetCell(col, row, &m_cell);
    m_ctrl->RedrawCell(col, row);
    OnCellTypeNotify(col, row, kChosen, index);
}

BOOL CUGRadioType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (!updn || !rect || !point || !m_ctrl || !m_ctrl->GetCell(col, row, &m_cell) || m_cell.GetReadOnly())
        return FALSE;
    const int index = (point->y - rect->top) / LineHeight(&m_cell);
    if (index < 0 || index >= OptionCount(m_cell.GetLabelText()))
        return FALSE;
    Choose(col, row, index);
    return TRUE;
}

BOOL CUGRadioType::OnKeyDown(int col, long row, UINT* vcKey)
{
    if (*vcKey != VK_SPACE || !m_ctrl || !m_ctrl->GetCell(col, row, &m_cell))
        return FALSE;
    const int next = static_cast<int>(m_cell.GetNumber()) + 1;
    Choose(col, row, next < OptionCount(m_cell.GetLabelText()) ? next : 0);
    return TRUE;
}

void CUGRadioType::OnDraw(CDC* dc, RECT* rect, int, long row, CUGCell* cell, int selected, int current)
{
    DrawBackground(dc, rect, BackColourOf(cell, row, selected, current));
    HDC hdc = dc->GetSafeHdc();
    const int line = LineHeight(cell);
    const int chosen = static_cast<int>(cell->GetNumber());
    const int size = line - 4 > 4 ? line - 4 : 4;
    HGDIOBJ oldFont = ::SelectObject(hdc, FontOf(cell));
    const COLORREF oldText = ::SetTextColor(hdc, TextColourOf(cell, selected, current));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldPen = ::SelectObject(hdc, m_framePen.GetSafeHandle());
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
    LPCWSTR label = cell->GetLabelText();
    int index = 0;
    for (const wchar_t* p = label; p && *p; ++index) {
        const wchar_t* end = p;
        while (*end && *end != L'\n')
            ++end;
        const int top = rect->top + index * line;
        RECT circle{rect->left + 2, top + (line - size) / 2, rect->left + 2 + size, top + (line - size) / 2 + size};
        if (!UGXPThemes::DrawBackground(nullptr, hdc, L"BUTTON", 2, index == chosen ? 5 : 1, &circle)) {
            ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
            ::Ellipse(hdc, circle.left, circle.top, circle.right, circle.bottom);
            if (index == chosen) {
                ::SelectObject(hdc, ::GetStockObject(BLACK_BRUSH));
                ::SelectObject(hdc, m_dotPen.GetSafeHandle());
                ::Ellipse(hdc, circle.left + 3, circle.top + 3, circle.right - 3, circle.bottom - 3);
                ::SelectObject(hdc, m_framePen.GetSafeHandle());
            }
        }
        RECT text{circle.right + 4, top, rect->right, top + line};
        ::IntersectRect(&text, &text, rect);
        ::ExtTextOutW(hdc, text.left, text.top, ETO_CLIPPED, &text, p, static_cast<UINT>(end - p), nullptr);
        p = *end ? end + 1 : end;
    }
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    ::SelectObject(hdc, oldFont);
}

void CUGRadioType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    LabelBestSize(dc, size, cell, FontOf(cell));
}
