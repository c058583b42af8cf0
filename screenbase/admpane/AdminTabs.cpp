#include "screenbase/admpane/AdminTabs.h"

// The tab hosts: the controls hook, then the pages.
#define ADMIN_TAB_HOST_DEFINE(Class)                                                                                   \
    SCREEN_BASE_DEFINE(Class, CDialog)                                                                                 \
    SCREEN_INIT_DIALOG(Class, CDialog, InitControls(); InitTabPages();)

ADMIN_TAB_HOST_DEFINE(CAdmin1108)
SCREEN_EXCHANGE(CAdmin1108, CDialog, {10045, &m_tab}, {60019, &m_staticLog})
BEGIN_MESSAGE_MAP(CAdmin1108, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(10045)
END_MESSAGE_MAP()

ADMIN_TAB_HOST_DEFINE(CAdmin1110)
SCREEN_EXCHANGE(CAdmin1110, CDialog, {10071, &m_tab}, {60019, &m_staticLog})
BEGIN_MESSAGE_MAP(CAdmin1110, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(10071)
END_MESSAGE_MAP()

ADMIN_TAB_HOST_DEFINE(CAdmin1701)
SCREEN_EXCHANGE(CAdmin1701, CDialog, {9935, &m_tab}, {60019, &m_staticLog})
BEGIN_MESSAGE_MAP(CAdmin1701, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(9935)
END_MESSAGE_MAP()

ADMIN_TAB_HOST_DEFINE(CAdmin1111)
SCREEN_EXCHANGE(CAdmin1111, CDialog, {1000, &m_tab}, {60019, &m_staticLog}, {10078, &m_comboFeeUsage},
                {10074, &m_comboLosscut}, {10076, &m_comboAutoLosscut}, {10075, &m_comboRestriction},
                {1016, &m_edit1016}, {10079, &m_edit10079}, {10040, &m_edit10040}, {10031, &m_edit10031},
                {10050, &m_edit10050}, {10045, &m_edit10045}, {10052, &m_edit10052}, {10047, &m_edit10047},
                {10055, &m_edit10055}, {10046, &m_edit10046}, {10077, &m_edit10077}, {10053, &m_edit10053},
                {10054, &m_edit10054}, {10081, &m_edit10081}, {10083, &m_edit10083}, {10082, &m_edit10082},
                {10084, &m_edit10084})
BEGIN_MESSAGE_MAP(CAdmin1111, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(1000)
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_CBN_SELCHANGE(10078, &ThisClass::OnComboFeeUsageChanged)
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
    ON_BN_CLICKED(60580, &ThisClass::OnSearchRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1108_1, CDialog)
SCREEN_EXCHANGE(CAdmin1108_1, CDialog, {4488, &m_comboKind}, {10047, &m_comboLevel}, {9937, &m_comboClosed},
                {10043, &m_editName}, {10051, &m_editErrorCount}, {10044, &m_editOpened}, {10045, &m_editClosed})
SCREEN_INIT_DIALOG(CAdmin1108_1, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1108_1, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(4488, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(10057, &ThisClass::OnButtonOk)
    ON_BN_CLICKED(60580, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(10050, &ThisClass::OnButtonMissCnt)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1108_2, CDialog)
SCREEN_EXCHANGE(CAdmin1108_2, CDialog, {10061, &m_edit10061}, {10058, &m_edit10058}, {10062, &m_edit10062},
                {10063, &m_edit10063}, {1037, &m_edit1037}, {1038, &m_edit1038}, {10044, &m_edit10044},
                {10051, &m_edit10051}, {10043, &m_edit10043}, {10050, &m_edit10050}, {10045, &m_edit10045},
                {10052, &m_edit10052}, {10064, &m_edit10064}, {63058, &m_edit63058}, {63059, &m_edit63059},
                {10053, &m_edit10053}, {10081, &m_edit10081}, {10082, &m_edit10082}, {10083, &m_edit10083},
                {10084, &m_edit10084}, {10055, &m_ipAddress})
SCREEN_INIT_DIALOG(CAdmin1108_2, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1108_2, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60580, &ThisClass::OnSearchRequest)
END_MESSAGE_MAP()

// The two pages of 1111 have no controls of their own in the base.
SCREEN_BASE_DEFINE(CAdmin1111_1, CDialog)
CAdmin1111_1::CAdmin1111_1(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
void CAdmin1111_1::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}
SCREEN_INIT_DIALOG(CAdmin1111_1, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CAdmin1111_1, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// The two settlement pages of 1701; the first adds the settlement button.
SCREEN_BASE_DEFINE(CAdmin1701_2, CDialog)
CAdmin1701_2::CAdmin1701_2(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_EXCHANGE(CAdmin1701_2, CDialog, {10062, &m_comboAdmin}, {60013, &m_comboMonth})
SCREEN_INIT_DIALOG(CAdmin1701_2, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1701_2, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(10062, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(60013, &ThisClass::OnMonthChanged)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

CAdmin1701_1::CAdmin1701_1(CWnd* parent) : CAdmin1701_2(IDD, parent) {}
CAdmin1701_1::~CAdmin1701_1() = default;
BEGIN_MESSAGE_MAP(CAdmin1701_1, CAdmin1701_2)
    ON_BN_CLICKED(60006, &ThisClass::OnButtonProcess)
END_MESSAGE_MAP()
