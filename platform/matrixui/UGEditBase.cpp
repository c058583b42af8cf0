#include "platform/matrixui/UGEditBase.h"

#include "platform/matrixui/UGCtrl.h"

BEGIN_MESSAGE_MAP(CUGEditBase, CWnd)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CUGEditBase::Open(const RECT& rect, LPCWSTR text, HFONT font, DWORD alignStyle)
{
    m_original = text ? text : L"";
    if (!CreateEx(0, L"EDIT", m_original, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | alignStyle, rect,
                  &m_grid, 108))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessage(EM_SETSEL, 0, -1);
    SetFocus();
    return TRUE;
}

UINT CUGEditBase::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CUGEditBase::OnChar(UINT ch, UINT, UINT)
{
    // Enter and Escape are handled at key down; their characters would only beep.
    if (ch == VK_RETURN || ch == VK_ESCAPE)
        return;
    // Control characters (Backspace, Ctrl+C ...) are editing, not typing.
    if (ch >= 32) {
        UINT key = ch;
        if (!m_grid.OnEditVerify(m_col, m_row, this, &key))
            return;
    }
    Default();
}

void CUGEditBase::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_RETURN || key == VK_TAB) {
        Finish(false);
        return;
    }
    if (key == VK_ESCAPE) {
        Finish(true);
        return;
    }
    Default();
}

void CUGEditBase::OnKillFocus(CWnd*)
{
    Default();
    // A message box of the verify takes the focus for a moment; that is not the end of the edit.
    if (!m_finished && !m_grid.IsVerifying())
        Finish(false);
}

void CUGEditBase::Finish(bool cancel)
{
    if (m_finished)
        return;
    m_finished = true;
    const CString text = cancel ? m_original : GetWindowText();
    m_grid.OnEditFinish(m_col, m_row, this, text, cancel ? TRUE : FALSE);
}
