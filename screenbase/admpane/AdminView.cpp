#include "screenbase/admpane/AdminView.h"

SCREEN_BASE_DEFINE(CAdminView, CResizeDlg)

SCREEN_EXCHANGE(CAdminView, CResizeDlg, {IDC_STATUS_LINE, &m_staticLog}, {IDC_VIEW_LOG, &m_editLog})

SCREEN_INIT_DIALOG(CAdminView, CResizeDlg, InitControls(); AnchorMainAndStatusLine(*this, IDC_VIEW_LOG);)

BEGIN_MESSAGE_MAP(CAdminView, CResizeDlg)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_VIEW_LOGINS, &ThisClass::ClickedButtonViewLoginlist)
    ON_BN_CLICKED(IDC_VIEW_MASTER, &ThisClass::ClickedButtonViewMaster)
    ON_BN_CLICKED(IDC_VIEW_ACCOUNT_SESSIONS, &ThisClass::ClickedButtonViewVacntlist)
    ON_BN_CLICKED(IDC_VIEW_ORDER_SESSIONS, &ThisClass::ClickedButtonViewOrdsession)
    ON_BN_CLICKED(IDC_VIEW_POSITION_SESSIONS, &ThisClass::ClickedButtonViewPossession)
    ON_BN_CLICKED(IDC_VIEW_MARGIN_CHANGES, &ThisClass::ClickedButtonViewRtrsession)
    ON_BN_CLICKED(IDC_VIEW_SCHEDULE_LOG, &ThisClass::ClickedButtonViewRes01)
    ON_BN_CLICKED(IDC_VIEW_SCHEDULE_RUN, &ThisClass::ClickedButtonViewRes02)
    ON_BN_CLICKED(IDC_VIEW_CLEAR, &ThisClass::OnBnClickedButtonViewClear)
    ON_BN_CLICKED(IDC_VIEW_COPY_ALL, &ThisClass::ClickedButtonViewSelectAll)
    ON_BN_CLICKED(IDC_VIEW_TO_EXCEL, &ThisClass::ClickedButtonViewToExcel)
END_MESSAGE_MAP()
