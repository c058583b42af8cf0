#include "screenbase/admpane/AdminRequests.h"

SCREEN_BASE_DEFINE(CAdmin1405, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1405)

SCREEN_EXCHANGE(CAdmin1405, CResizeDlg, {60019, &m_staticLog}, {10062, &m_comboAdmin}, {4488, &m_comboKind},
                {60790, &m_dtpStart}, {60840, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1405, CResizeDlg, InitControls(); InitGrid(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, 10079);)

BEGIN_MESSAGE_MAP(CAdmin1405, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(4488, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(9965, &ThisClass::OnButtonCancel)
    ON_BN_CLICKED(60730, &ThisClass::OnButtonDeposit)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1406, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1406)

SCREEN_EXCHANGE(CAdmin1406, CResizeDlg, {60019, &m_staticLog}, {10062, &m_comboAdmin}, {10004, &m_comboGugun},
                {60790, &m_dtpStart}, {60840, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1406, CResizeDlg, InitControls(); InitGrid(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, 10085);)

BEGIN_MESSAGE_MAP(CAdmin1406, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(10004, &ThisClass::OnComboGugunChanged)
    ON_BN_CLICKED(10080, &ThisClass::OnButtonTransfer)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1407, CResizeDlg)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1407)

SCREEN_EXCHANGE(CAdmin1407, CResizeDlg, {60019, &m_staticLog}, {60820, &m_editPassword}, {60790, &m_dtpStart},
                {60840, &m_dtpEnd})

SCREEN_INIT_DIALOG(CAdmin1407, CResizeDlg, InitGrid(); InitControls(); SetCalMaxRange();
                   AnchorMainAndStatusLine(*this, 1018);)

BEGIN_MESSAGE_MAP(CAdmin1407, CResizeDlg)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1503, CDialog)
SCREEN_PICKER_PAIR_DEFINE(CAdmin1503)

SCREEN_EXCHANGE(CAdmin1503, CDialog, {60019, &m_staticLog}, {60790, &m_dtpStart}, {60840, &m_dtpEnd},
                {10062, &m_comboAdmin})

SCREEN_INIT_DIALOG(CAdmin1503, CDialog, InitControls(); InitGrid(); SetCalMaxRange();)

BEGIN_MESSAGE_MAP(CAdmin1503, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()
