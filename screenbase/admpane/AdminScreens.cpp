#include "screenbase/admpane/AdminScreens.h"

SCREEN_BASE_DEFINE(CAdmin1107, CDialog)
SCREEN_EXCHANGE(CAdmin1107, CDialog, {60019, &m_staticLog}, {10030, &m_editAdminId})
SCREEN_INIT_DIALOG(CAdmin1107, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1107, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1112, CDialog)
SCREEN_EXCHANGE(CAdmin1112, CDialog, {60019, &m_staticLog})
SCREEN_INIT_DIALOG(CAdmin1112, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1112, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1204, CDialog)
SCREEN_EXCHANGE(CAdmin1204, CDialog, {60019, &m_staticLog}, {10062, &m_comboAdmin})
SCREEN_INIT_DIALOG(CAdmin1204, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1204, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1207, CDialog)
void CAdmin1207::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}
SCREEN_INIT_DIALOG(CAdmin1207, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1207, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// 1504 and 2504 (and 1505 and 2505) differ only in their templates.
#define CADMIN1504_DEFINE(Class)                                                                                       \
    SCREEN_BASE_DEFINE(Class, CDialog)                                                                                 \
    SCREEN_EXCHANGE(Class, CDialog, {60019, &m_staticLog}, {10062, &m_comboAdmin}, {4488, &m_comboKind})               \
    SCREEN_INIT_DIALOG(Class, CDialog, InitControls(); InitGrid();)                                                    \
    BEGIN_MESSAGE_MAP(Class, CDialog)                                                                                  \
    ON_WM_CLOSE()                                                                                                      \
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)                                                                  \
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)                                                                    \
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)                                                                \
    ON_CBN_SELCHANGE(4488, &ThisClass::OnKindChanged)                                                                  \
    ON_BN_CLICKED(9929, &ThisClass::OnApplyAccountInfo)                                                                \
    END_MESSAGE_MAP()
CADMIN1504_DEFINE(CAdmin1504)
CADMIN1504_DEFINE(CAdmin2504)

#define CADMIN1505_DEFINE(Class)                                                                                       \
    SCREEN_BASE_DEFINE(Class, CDialog)                                                                                 \
    SCREEN_EXCHANGE(Class, CDialog, {60019, &m_staticLog}, {10062, &m_comboAdmin})                                     \
    SCREEN_INIT_DIALOG(Class, CDialog, InitControls(); InitGrid();)                                                    \
    BEGIN_MESSAGE_MAP(Class, CDialog)                                                                                  \
    ON_WM_CLOSE()                                                                                                      \
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)                                                                  \
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)                                                                    \
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)                                                                \
    ON_BN_CLICKED(9933, &ThisClass::OnButtonSca)                                                                       \
    ON_BN_CLICKED(9932, &ThisClass::OnApplyAccountInfo)                                                                \
    END_MESSAGE_MAP()
CADMIN1505_DEFINE(CAdmin1505)
CADMIN1505_DEFINE(CAdmin2505)

SCREEN_BASE_DEFINE(CAdmin1601, CDialog)
SCREEN_EXCHANGE(CAdmin1601, CDialog, {60019, &m_staticLog}, {1002, &m_staticCount}, {10062, &m_comboAdmin},
                {1001, &m_comboRange})
SCREEN_INIT_DIALOG(CAdmin1601, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1601, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_BN_CLICKED(4470, &ThisClass::OnButtonTotalAccount)
    ON_BN_CLICKED(4471, &ThisClass::OnButtonAll)
    ON_BN_CLICKED(4472, &ThisClass::OnButtonSchedule)
    ON_BN_CLICKED(4473, &ThisClass::OnButtonExecute)
    ON_BN_CLICKED(4475, &ThisClass::OnButtonNotExecute)
    ON_BN_CLICKED(4476, &ThisClass::OnButtonPrincipal)
    ON_BN_CLICKED(60013, &ThisClass::OnButtonNormal)
    ON_BN_CLICKED(60014, &ThisClass::OnButtonLosscut)
    ON_BN_CLICKED(60015, &ThisClass::OnButtonOvernight)
    ON_BN_CLICKED(9932, &ThisClass::OnApplyAccountInfo)
    ON_CBN_SELCHANGE(1001, &ThisClass::OnComboRangeChanged)
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1602, CDialog)
SCREEN_EXCHANGE(CAdmin1602, CDialog, {60019, &m_staticLog}, {10062, &m_comboAdmin})
SCREEN_INIT_DIALOG(CAdmin1602, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1602, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CSCA, CDialog)
SCREEN_EXCHANGE(CSCA, CDialog, {1004, &m_comboStock}, {60019, &m_staticLog}, {60211, &m_staticContent})
SCREEN_INIT_DIALOG(CSCA, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CSCA, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_CBN_SELCHANGE(1004, &ThisClass::OnComboStockChanged)
END_MESSAGE_MAP()
