#include "shell/menu/VEXAL1003Dlg.h"

#include "core/global/Global.h"
#include "shell/menu/resource.h"

BEGIN_MESSAGE_MAP(CVEXAL1003Dlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVEXAL1003Dlg::CVEXAL1003Dlg(CWnd* parent) : CDialog(IDD, parent) {}

void CVEXAL1003Dlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    if (!m_edtPassword.GetSafeHwnd())
        DDX_Control(dx, IDC_LOCK_PASSWORD, m_edtPassword);
}

BOOL CVEXAL1003Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect r;
    GetWindowRect(&r);
    MoveWindow(0, work.bottom - r.Height(), r.Width(), r.Height());
    m_edtPassword.SetWindowText(L"");
    m_edtPassword.SetFocus();
    return FALSE;
}

void CVEXAL1003Dlg::OnDestroy()
{
    m_edtPassword.UnsubclassWindow();
    CDialog::OnDestroy();
}

void CVEXAL1003Dlg::CheckAndEnd(int result)
{
    CString typed = m_edtPassword.GetWindowText();
    // The typed text leaves the edit and this copy on every path.
    m_edtPassword.SetWindowText(L"");
    const bool empty = typed.IsEmpty();
    const bool right = !empty && g_pGlobal->m_LockPassword.Matches(
                                     std::wstring_view(typed.GetString(), static_cast<std::size_t>(typed.GetLength())));
    WipeText(typed);
    if (empty) {
        AfxShowMessageBox(m_hWnd, L"비밀번호를 입력하세요.", L"Tavrin", MB_OK);
        m_edtPassword.SetFocus();
        return;
    }
    if (!right) {
        AfxShowMessageBox(m_hWnd, L"비밀번호가 맞지 않습니다.", L"Tavrin", MB_OK);
        m_edtPassword.SetFocus();
        return;
    }
    EndDialog(result);
}

void CVEXAL1003Dlg::OnOK()
{
    CheckAndEnd(IDOK);
}

void CVEXAL1003Dlg::OnCancel()
{
    // The "종료" button: the lock has no close box and swallows Escape, so nothing else comes here.
    CheckAndEnd(IDCANCEL);
}

BOOL CVEXAL1003Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
        CheckAndEnd(IDCANCEL);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CheckAndEnd(IDOK);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}
