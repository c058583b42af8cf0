#include "screenbase/admpane/AdminView.h"

SCREEN_BASE_DEFINE(CAdminView, CResizeDlg)

SCREEN_EXCHANGE(CAdminView, CResizeDlg, {60019, &m_staticLog}, {1046, &m_editLog})

SCREEN_INIT_DIALOG(CAdminView, CResizeDlg, InitControls(); AnchorMainAndStatusLine(*this, 1046);)

BEGIN_MESSAGE_MAP(CAdminView, CResizeDlg)
    ON_WM_CLOSE()
    ON_BN_CLICKED(41221, &ThisClass::ClickedButtonViewLoginlist)
    ON_BN_CLICKED(41225, &ThisClass::ClickedButtonViewMaster)
    ON_BN_CLICKED(41226, &ThisClass::ClickedButtonViewVacntlist)
    ON_BN_CLICKED(41227, &ThisClass::ClickedButtonViewOrdsession)
    ON_BN_CLICKED(41228, &ThisClass::ClickedButtonViewPossession)
    ON_BN_CLICKED(41229, &ThisClass::ClickedButtonViewRtrsession)
    ON_BN_CLICKED(41230, &ThisClass::ClickedButtonViewRes01)
    ON_BN_CLICKED(41231, &ThisClass::ClickedButtonViewRes02)
    ON_BN_CLICKED(41232, &ThisClass::OnBnClickedButtonViewClear)
    ON_BN_CLICKED(41233, &ThisClass::ClickedButtonViewSelectAll)
    ON_BN_CLICKED(41234, &ThisClass::ClickedButtonViewToExcel)
END_MESSAGE_MAP()
