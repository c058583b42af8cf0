#include "controls/edits/ScrollEdit.h"

const UINT UWM_CHECKTEXT_MSG = ::RegisterWindowMessageW(L"UWM_CHECKTEXT_MSG-{D53C7065_FD4C_138A_BC72_01A0253651C0}");

BEGIN_MESSAGE_MAP(CScrollEdit, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_REGISTERED_MESSAGE(UWM_CHECKTEXT_MSG, &CScrollEdit::OnCheckText)
END_MESSAGE_MAP()

BOOL CScrollEdit::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
    return CEdit::PreCreateWindow(cs);
}

void CScrollEdit::ReadBarsFromStyle()
{
    const DWORD style = GetStyle();
    m_horizontalShown = (style & WS_HSCROLL) != 0;
    m_verticalShown = (style & WS_VSCROLL) != 0;
}

void CScrollEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    ReadBarsFromStyle();
}

int CScrollEdit::OnCreate(LPCREATESTRUCTW cs)
{
    const int result = CEdit::OnCreate(cs);
    ReadBarsFromStyle();
    return result;
}

void CScrollEdit::OnChar(UINT, UINT, UINT)
{
    PostMessage(UWM_CHECKTEXT_MSG);
    Default();
}

LRESULT CScrollEdit::OnCheckText(WPARAM, LPARAM)
{
    UpdateScrollBars(GetWindowText());
    return 0;
}

void CScrollEdit::UpdateScrollBars(const CString&)
{
    if (m_horizontalShown) {
        ShowScrollBar(SB_HORZ, FALSE);
        m_horizontalShown = FALSE;
    }
    if (!m_verticalShown) {
        ShowScrollBar(SB_VERT, TRUE);
        m_verticalShown = TRUE;
    }
}
