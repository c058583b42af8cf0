#include "screenbase/custpane/UserAccounts.h"

SCREEN_BASE_DEFINE(CUser1101, CDialog)
SCREEN_EXCHANGE(CUser1101, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_NICKNAME, &m_editNickname},
                {IDC_EMAIL, &m_editEmail}, {IDC_MOBILE, &m_editMobile}, {IDC_PHONE, &m_editPhone},
                {IDC_ADDRESS_DETAIL, &m_editAddressDetail}, {IDC_ADDRESS, &m_editAddress},
                {IDC_POST_CODE, &m_editPostCode}, {IDC_RESIDENT_NO1, &m_editResidentNo1},
                {IDC_RESIDENT_NO2, &m_editResidentNo2}, {IDC_NAME, &m_editName}, {IDC_CUSTOMER_ID, &m_editUserId},
                {IDC_SMS_CONSENT, &m_checkSms}, {IDC_MAIL_CONSENT, &m_checkMail})
SCREEN_INIT_DIALOG(CUser1101, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CUser1101, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_ZIPCODE_SEARCH, &ThisClass::OnZipcodeSearch)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1102, CDialog)
SCREEN_EXCHANGE(CUser1102, CDialog, {IDC_PASSWORD_TABS, &m_tab}, {IDC_STATUS_LINE, &m_staticLog})
SCREEN_INIT_DIALOG(CUser1102, CDialog, InitControls(); InitTabPages();)
BEGIN_MESSAGE_MAP(CUser1102, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(IDC_PASSWORD_TABS)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1102_1, CDialog)
void CUser1102_1::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}
SCREEN_INIT_DIALOG(CUser1102_1, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CUser1102_1, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnScreenClose)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1102_2, CDialog)
void CUser1102_2::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}
SCREEN_INIT_DIALOG(CUser1102_2, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CUser1102_2, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnScreenClose)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

CCustomerAccountBase::CCustomerAccountBase(UINT templateId, CWnd* parent) : CCustomerBase(templateId, parent) {}
CCustomerAccountBase::~CCustomerAccountBase() = default;
SCREEN_EXCHANGE(CCustomerAccountBase, CCustomerBase<CDialog>, {IDC_ACCOUNT_PASSWORD, &m_editPassword})

// 2103, 2104 and 2401 are 1103, 1204 and 1401 on their own templates.
SCREEN_BASE_DEFINE(CUser1103, CCustomerAccountBase)
SCREEN_INIT_DIALOG(CUser1103, CCustomerAccountBase, InitControls();)
CUser1103::CUser1103(UINT templateId, CWnd* parent) : CCustomerAccountBase(templateId, parent) {}
BEGIN_MESSAGE_MAP(CUser1103, CCustomerAccountBase)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_POINTS_QUERY, &ThisClass::OnButtonVaAuth)
    ON_BN_CLICKED(IDC_POINTS_EXCHANGE, &ThisClass::OnButtonExchange)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1202, CCustomerAccountBase)
SCREEN_INIT_DIALOG(CUser1202, CCustomerAccountBase, InitControls();)
BEGIN_MESSAGE_MAP(CUser1202, CCustomerAccountBase)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_EN_CHANGE(IDC_ACCOUNT_PASSWORD, &ThisClass::OnAccountPasswordChanged)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1204, CCustomerAccountBase)
SCREEN_INIT_DIALOG(CUser1204, CCustomerAccountBase, InitGrid(); InitControls();)
CUser1204::CUser1204(UINT templateId, CWnd* parent) : CCustomerAccountBase(templateId, parent) {}
BEGIN_MESSAGE_MAP(CUser1204, CCustomerAccountBase)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1301, CDialog)
void CUser1301::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}
SCREEN_INIT_DIALOG(CUser1301, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CUser1301, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1401, CDialog)
CUser1401::CUser1401(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_EXCHANGE(CUser1401, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_DEPOSITOR, &m_editDepositor},
                {IDC_DEPOSIT_CHECK, &m_check60350})
SCREEN_INIT_DIALOG(CUser1401, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1401, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_CBN_SELCHANGE(IDC_BANK, &ThisClass::OnComboBankChanged)
    ON_BN_CLICKED(IDC_DEPOSIT, &ThisClass::OnButtonDeposit)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1403, CCustomerAccountBase)
CUser1403::CUser1403(UINT templateId, CWnd* parent) : CCustomerAccountBase(templateId, parent) {}
SCREEN_EXCHANGE(CUser1403, CCustomerAccountBase, {IDC_WITHDRAW_CHECK, &m_check60350})
void CUser1408::DoDataExchange(CDataExchange* dx)
{
    CCustomerAccountBase::DoDataExchange(dx);
}

// After the hooks the password takes four characters and the amount and both withdrawal
// buttons wait for the password check.
BOOL CUser1403::OnInitDialog()
{
    CCustomerAccountBase::OnInitDialog();
    InitControls();
    InitGrid();
    m_editPassword.SetLimitText(4);
    for (int id : {IDC_AMOUNT, IDC_WITHDRAW, IDC_WITHDRAW_ALL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    return TRUE;
}

HBRUSH CUser1403::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CCustomerAccountBase::OnCtlColor(dc, wnd, ctlColor);
    if (ctlColor != CTLCOLOR_STATIC)
        return brush;
    dc->SetBkMode(TRANSPARENT);
    if (!wnd || wnd->GetDlgCtrlID() != IDC_AMOUNT)
        return brush;
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_WITHDRAW))) {
        dc->SetBkColor(RGB(0xD6, 0xD3, 0xCE));
        return m_brushAmount;
    }
    dc->SetBkColor(0);
    return nullptr;
}

BEGIN_MESSAGE_MAP(CUser1403, CCustomerAccountBase)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_MONEY_QUERY, &ThisClass::OnSearchRequest)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_WITHDRAW, &ThisClass::OnButtonWithdraw)
    ON_BN_CLICKED(IDC_WITHDRAW_ALL, &ThisClass::OnButtonWithdrawAll)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1501, CCustomerAccountBase)
SCREEN_INIT_DIALOG(CUser1501, CCustomerAccountBase, InitControls();)
BEGIN_MESSAGE_MAP(CUser1501, CCustomerAccountBase)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_MONEY_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_CLOSE_ACCOUNT, &ThisClass::OnButtonWithdraw)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1502, CCustomerAccountBase)
SCREEN_INIT_DIALOG(CUser1502, CCustomerAccountBase, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1502, CCustomerAccountBase)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CZipcode, CDialog)
SCREEN_EXCHANGE(CZipcode, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_ZIPCODE_TEXT, &m_editSearch})
SCREEN_INIT_DIALOG(CZipcode, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(CZipcode, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_CLOSE, &ThisClass::OnButtonClose)
END_MESSAGE_MAP()
