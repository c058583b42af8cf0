#include "screenbase/admpane/AdminTabs.h"

// The tab hosts' members are defined here and instantiated for each host, so that the screens
// import them from the library as they do any other base's.
template <class V> CAdminTabHost<V>::CAdminTabHost(CWnd* parent) : CDialog(IDD, parent) {}
template <class V> CAdminTabHost<V>::~CAdminTabHost() = default;
template <class V> HINSTANCE CAdminTabHost<V>::GetResourceModule() const
{
    return ScreenLibraryModule();
}
template <class V> void CAdminTabHost<V>::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    screenbase::BindControls(dx, {{V::kTabId, &m_tab}, {IDC_STATUS_LINE, &m_staticLog}});
}
template <class V> BOOL CAdminTabHost<V>::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    InitTabPages();
    return TRUE;
}
// clang-format off
BEGIN_TEMPLATE_MESSAGE_MAP(CAdminTabHost, V, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(V::kTabId)
END_MESSAGE_MAP()

template class CAdminTabHost<Admin1108Tabs>;
template class CAdminTabHost<Admin1110Tabs>;
template class CAdminTabHost<Admin1111Tabs>;
template class CAdminTabHost<Admin1701Tabs>;
// clang-format on

CAdmin1111::CAdmin1111(CWnd* parent) : CAdminTabHost(parent) {}
CAdmin1111::~CAdmin1111() = default;
void CAdmin1111::DoDataExchange(CDataExchange* dx)
{
    CAdminTabHost::DoDataExchange(dx);
    screenbase::BindControls(dx, {{IDC_FEE_USAGE, &m_comboFeeUsage},
                                  {IDC_LOSSCUT_USAGE, &m_comboLosscut},
                                  {IDC_AUTO_LOSSCUT, &m_comboAutoLosscut},
                                  {IDC_ACCOUNT_RESTRICTION, &m_comboRestriction},
                                  {IDC_OWNER_ID, &m_edit1016},
                                  {IDC_OWNER_NAME, &m_edit10079},
                                  {IDC_LAST_TRADE_DAY, &m_edit10040},
                                  {IDC_OPENED_DAY, &m_edit10031},
                                  {IDC_CLOSED_DAY, &m_edit10050},
                                  {IDC_INDEX_FUTURES_FEE, &m_edit10045},
                                  {IDC_INDEX_OPTIONS_FEE, &m_edit10052},
                                  {IDC_MINI_FUTURES_FEE, &m_edit10047},
                                  {IDC_MINI_OPTIONS_FEE, &m_edit10055},
                                  {IDC_STOCK_FUTURES_FEE, &m_edit10046},
                                  {IDC_LOSSCUT_TIME, &m_edit10077},
                                  {IDC_LOSSCUT_ORDER_TIME, &m_edit10053},
                                  {IDC_FIRST_ORDER, &m_edit10054},
                                  {IDC_CRUDE_OIL_FEE, &m_edit10081},
                                  {IDC_GOLD_FEE, &m_edit10083},
                                  {IDC_EURO_FX_FEE, &m_edit10082},
                                  {IDC_EMINI_SP500_FEE, &m_edit10084}});
}
BEGIN_MESSAGE_MAP(CAdmin1111, CAdminTabHost<Admin1111Tabs>)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_CBN_SELCHANGE(IDC_FEE_USAGE, &ThisClass::OnComboFeeUsageChanged)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1108_1, CDialog)
SCREEN_EXCHANGE(CAdmin1108_1, CDialog, {IDC_KIND_SELECT, &m_comboKind}, {IDC_ADMIN_LEVEL, &m_comboLevel},
                {IDC_ADMIN_CLOSING, &m_comboClosed}, {IDC_ADMIN_NAME, &m_editName},
                {IDC_ADMIN_ERRORS, &m_editErrorCount}, {IDC_ADMIN_OPENED, &m_editOpened},
                {IDC_ADMIN_CLOSED, &m_editClosed})
SCREEN_INIT_DIALOG(CAdmin1108_1, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1108_1, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_KIND_SELECT, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(IDC_ADMIN_CONFIRM, &ThisClass::OnButtonOk)
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_ADMIN_CLEAR_ERRORS, &ThisClass::OnButtonMissCnt)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CAdmin1108_2, CDialog)
SCREEN_EXCHANGE(CAdmin1108_2, CDialog, {IDC_PARENT_BROKER, &m_edit10061}, {IDC_PARENT_NUMBER, &m_edit10058},
                {IDC_PARENT_STATE, &m_edit10062}, {IDC_PARENT_FEE_KIND, &m_edit10063},
                {IDC_PARENT_BROKER_ID, &m_edit1037}, {IDC_PARENT_BROKER_PASSWORD, &m_edit1038},
                {IDC_PARENT_NAME, &m_edit10044}, {IDC_PARENT_PASSWORD, &m_edit10051}, {IDC_PARENT_OPENED, &m_edit10043},
                {IDC_PARENT_CLOSED, &m_edit10050}, {IDC_PARENT_FUTURES_FEE, &m_edit10045},
                {IDC_PARENT_OPTIONS_FEE, &m_edit10052}, {IDC_PARENT_STOCK_FUTURES_FEE, &m_edit10064},
                {IDC_PARENT_MINI_FUTURES_FEE, &m_edit63058}, {IDC_PARENT_MINI_OPTIONS_FEE, &m_edit63059},
                {IDC_PARENT_CERT_PASSWORD, &m_edit10053}, {IDC_PARENT_CRUDE_OIL_FEE, &m_edit10081},
                {IDC_PARENT_EURO_FX_FEE, &m_edit10082}, {IDC_PARENT_GOLD_FEE, &m_edit10083},
                {IDC_PARENT_EMINI_SP500_FEE, &m_edit10084}, {IDC_PARENT_IP, &m_ipAddress})
SCREEN_INIT_DIALOG(CAdmin1108_2, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1108_2, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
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
SCREEN_EXCHANGE(CAdmin1701_2, CDialog, {IDC_ADMIN_SELECT, &m_comboAdmin}, {IDC_SETTLEMENT_MONTH, &m_comboMonth})
SCREEN_INIT_DIALOG(CAdmin1701_2, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CAdmin1701_2, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ADMIN_SELECT, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(IDC_SETTLEMENT_MONTH, &ThisClass::OnMonthChanged)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

CAdmin1701_1::CAdmin1701_1(CWnd* parent) : CAdmin1701_2(IDD, parent) {}
CAdmin1701_1::~CAdmin1701_1() = default;
BEGIN_MESSAGE_MAP(CAdmin1701_1, CAdmin1701_2)
    ON_BN_CLICKED(IDC_SETTLE, &ThisClass::OnButtonProcess)
END_MESSAGE_MAP()
