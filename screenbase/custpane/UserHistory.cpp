#include "screenbase/custpane/UserHistory.h"

// The period bases' members are defined here and instantiated for both dialogs, so that the
// screens import them from the library as they do any other base's.
template <class Dialog>
CCustomerPeriod<Dialog>::CCustomerPeriod(UINT templateId, CWnd* parent) : CCustomerBase<Dialog>(templateId, parent)
{
}
template <class Dialog> CCustomerPeriod<Dialog>::~CCustomerPeriod() = default;
template <class Dialog> void CCustomerPeriod<Dialog>::DoDataExchange(CDataExchange* dx)
{
    CCustomerBase<Dialog>::DoDataExchange(dx);
    screenbase::BindControls(dx, {{IDC_DATE_FROM, &m_dtpStart}, {IDC_DATE_TO, &m_dtpEnd}});
}
template <class Dialog> void CCustomerPeriod<Dialog>::SetCalMaxRange()
{
    screenbase::SetPickerRange(m_dtpStart);
    screenbase::SetPickerRange(m_dtpEnd);
}
template <class Dialog> void CCustomerPeriod<Dialog>::OnDtnCloseupDatetimepickerStart(NMHDR*, LRESULT* result)
{
    screenbase::PairPickerClosed(true, m_dtpStart, m_dtpEnd, m_tmStart, m_tmEnd, [this] { OnSearchRequest(); });
    *result = 0;
}
template <class Dialog> void CCustomerPeriod<Dialog>::OnDtnCloseupDatetimepickerEnd(NMHDR*, LRESULT* result)
{
    screenbase::PairPickerClosed(false, m_dtpStart, m_dtpEnd, m_tmStart, m_tmEnd, [this] { OnSearchRequest(); });
    *result = 0;
}
// clang-format off
BEGIN_TEMPLATE_MESSAGE_MAP(CCustomerPeriod, Dialog, CCustomerBase<Dialog>)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

template class CCustomerPeriod<CDialog>;
template class CCustomerPeriod<CResizeDlg>;
// clang-format on

// 1104, 2108, 1205 and 2105 answer the same controls; 1206 and 2106 too.
#define ON_CUSTOMER_ACCOUNT_PERIOD()                                                                                   \
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)                                                             \
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)                                                                 \
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)

// 2108, 2105 and 2106 are 1104, 1205 and 1206 on their own templates.
SCREEN_BASE_DEFINE(CUser1104, CCustomerPeriod<CDialog>)
CUser1104::CUser1104(UINT templateId, CWnd* parent) : CCustomerPeriod(templateId, parent) {}
SCREEN_EXCHANGE(CUser1104, CCustomerPeriod<CDialog>, {IDC_POINTS, &m_editPoint})
SCREEN_INIT_DIALOG(CUser1104, CCustomerPeriod<CDialog>, InitControls(); InitGrid(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1104, CCustomerPeriod<CDialog>)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1205, CCustomerPeriod<CDialog>)
CUser1205::CUser1205(UINT templateId, CWnd* parent) : CCustomerPeriod(templateId, parent) {}
SCREEN_INIT_DIALOG(CUser1205, CCustomerPeriod<CDialog>, InitGrid(); InitControls(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1205, CCustomerPeriod<CDialog>)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1206, CCustomerPeriod<CDialog>)
CUser1206::CUser1206(UINT templateId, CWnd* parent) : CCustomerPeriod(templateId, parent) {}
SCREEN_EXCHANGE(CUser1206, CCustomerPeriod<CDialog>, {IDC_ACCOUNT_PASSWORD, &m_editPassword})
SCREEN_INIT_DIALOG(CUser1206, CCustomerPeriod<CDialog>, InitGrid(); InitControls(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1206, CCustomerPeriod<CDialog>)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1503, CCustomerPeriod<CDialog>)
SCREEN_INIT_DIALOG(CUser1503, CCustomerPeriod<CDialog>, InitControls(); InitGrid(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1503, CCustomerPeriod<CDialog>)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

// The exchange rates open on one year ending at the end picker's day.
SCREEN_BASE_DEFINE(CUser2107, CCustomerPeriod<CDialog>)
SCREEN_INIT_DIALOG(CUser2107, CCustomerPeriod<CDialog>, m_nPage = 1; m_nLastPageRows = 0; m_nRowsShown = 0;
                   InitControls(); InitGrid();
                   screenbase::SetPickerTime(m_dtpStart, screenbase::YearBefore(screenbase::PickerTime(m_dtpEnd)));
                   SetCalMaxRange(); OnSearchRequest();)
BEGIN_MESSAGE_MAP(CUser2107, CCustomerPeriod<CDialog>)
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

template <class V>
CMoneyHistoryBase<V>::CMoneyHistoryBase(CWnd* parent) : CCustomerPeriod<typename V::Dialog>(IDD, parent)
{
}
template <class V> CMoneyHistoryBase<V>::~CMoneyHistoryBase() = default;
template <class V> HINSTANCE CMoneyHistoryBase<V>::GetResourceModule() const
{
    return ScreenLibraryModule();
}
template <class V> BOOL CMoneyHistoryBase<V>::OnInitDialog()
{
    V::Dialog::OnInitDialog();
    m_nPage = 1;
    m_nLastPageRows = 0;
    m_nRowsShown = 0;
    InitControls();
    InitAccountCombo();
    InitGrid();
    OnSearchRequest();
    this->SetCalMaxRange();
    V::Arrange(*this);
    return TRUE;
}
// clang-format off
BEGIN_TEMPLATE_MESSAGE_MAP(CMoneyHistoryBase, V, CCustomerPeriod<typename V::Dialog>)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

template class CMoneyHistoryBase<User1402Deposits>;
template class CMoneyHistoryBase<User1404Withdrawals>;
// clang-format on
