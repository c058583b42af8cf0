#include "shell/menu/VEXALVaAtnd.h"

#include "core/global/Global.h"
#include "shell/menu/resource.h"

BEGIN_MESSAGE_MAP(CVEXALVaAtnd, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVEXALVaAtnd::CVEXALVaAtnd(CWnd* parent) : CDialog(IDD, parent)
{
    // The template names the view's window class.
    CExplorer_argee::RegisterWindowClass();
}

BOOL CVEXALVaAtnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CExplorer_argee::GetPageFolder().IsEmpty())
        CExplorer_argee::SetPageFolder(g_pGlobal->Paths().htmlFolder);
    m_strPage = g_pGlobal->Paths().htmlFolder + L"account_matters.html";
    m_Browser.BindDlgItem(IDC_VAATND_BROWSER, this);
    m_Browser.Navigate(m_strPage);
    return TRUE;
}

void CVEXALVaAtnd::OnDestroy()
{
    m_Browser.UnsubclassWindow();
    CDialog::OnDestroy();
}
