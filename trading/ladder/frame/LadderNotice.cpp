#include "trading/ladder/frame/LadderNotice.h"

BEGIN_MESSAGE_MAP(CLadderNoticePage, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLadderNoticePage::CLadderNoticePage(UINT templateId) : CDialog(templateId), m_nTemplateId(templateId)
{
    // The template names the view's window class.
    CExplorer_argee::RegisterWindowClass();
}

void CLadderNoticePage::ShowNotice(CWnd* owner, const std::wstring& pageFolder)
{
    m_strPageFolder = pageFolder;
    if (!GetSafeHwnd() && !Create(m_nTemplateId, owner))
        return;
    ShowWindow(SW_SHOW);
    m_bShown = true;
}

BOOL CLadderNoticePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CExplorer_argee::GetPageFolder().IsEmpty())
        CExplorer_argee::SetPageFolder(m_strPageFolder.c_str());
    m_View.BindDlgItem(IDC_LADDER_NOTICE_VIEW, this);
    m_View.Navigate((m_strPageFolder + L"stop_matters.html").c_str());
    return TRUE;
}

void CLadderNoticePage::OnClose()
{
    ShowWindow(SW_HIDE);
    m_bShown = false;
}

void CLadderNoticePage::OnDestroy()
{
    m_View.UnsubclassWindow();
    m_bShown = false;
    CDialog::OnDestroy();
}

void CVEXAL2101Atnd::MoveBeside(POINT point)
{
    if (GetSafeHwnd())
        SetWindowPos(nullptr, point.x + 2, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
