#include "screenbase/admpane/AdminRequests.h"

SCREEN_BASE_DEFINE(CAdmin1405, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1405)

SCREEN_EXCHANGE(CAdmin1405, CResizeDlg, {IDC_STATUS_LINE, &m_staticLog}, {IDC_ADMIN_SELECT, &m_comboAdmin},
                {IDC_KIND_SELECT, &m_comboKind}, {IDC_DATE_FROM, &m_dtpStart}, {IDC_DATE_TO, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1405, CResizeDlg, InitControls(); InitGrid(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, IDC_DEPOSIT_REQUESTS);)

BEGIN_MESSAGE_MAP(CAdmin1405, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ADMIN_SELECT, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(IDC_KIND_SELECT, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(IDC_CANCEL_REQUEST, &ThisClass::OnButtonCancel)
    ON_BN_CLICKED(IDC_PROCESS_DEPOSIT, &ThisClass::OnButtonDeposit)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1406, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1406)

SCREEN_EXCHANGE(CAdmin1406, CResizeDlg, {IDC_STATUS_LINE, &m_staticLog}, {IDC_ADMIN_SELECT, &m_comboAdmin},
                {IDC_REQUEST_KIND, &m_comboGugun}, {IDC_DATE_FROM, &m_dtpStart}, {IDC_DATE_TO, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1406, CResizeDlg, InitControls(); InitGrid(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, IDC_WITHDRAWAL_REQUESTS);)

BEGIN_MESSAGE_MAP(CAdmin1406, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ADMIN_SELECT, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(IDC_REQUEST_KIND, &ThisClass::OnComboGugunChanged)
    ON_BN_CLICKED(IDC_PROCESS_TRANSFER, &ThisClass::OnButtonTransfer)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1407, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1407)

SCREEN_EXCHANGE(CAdmin1407, CResizeDlg, {IDC_STATUS_LINE, &m_staticLog}, {IDC_ACCOUNT_PASSWORD, &m_editPassword},
                {IDC_DATE_FROM, &m_dtpStart}, {IDC_DATE_TO, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1407, CResizeDlg, InitGrid(); InitControls(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, IDC_REQUEST_GRID);)

BEGIN_MESSAGE_MAP(CAdmin1407, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1503, CDialog)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1503)

SCREEN_EXCHANGE(CAdmin1503, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_DATE_FROM, &m_dtpStart},
                {IDC_DATE_TO, &m_dtpEnd}, {IDC_ADMIN_SELECT, &m_comboAdmin})

SCREEN_INIT_DIALOG(CAdmin1503, CDialog, InitControls(); InitGrid(); SetCalMaxRange();)

BEGIN_MESSAGE_MAP(CAdmin1503, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_CBN_SELCHANGE(IDC_ADMIN_SELECT, &ThisClass::OnAdminChanged)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()
