#include "screenbase/custpane/UserAccounts.h"

SCREEN_BASE_DEFINE(CUser1101, CDialog)
SCREEN_EXCHANGE(CUser1101, CDialog, {60019, &m_staticLog}, {60270, &m_editNickname}, {60140, &m_editEmail},
                {60800, &m_editMobile}, {60160, &m_editPhone}, {60190, &m_editAddressDetail}, {60170, &m_editAddress},
                {60180, &m_editPostCode}, {60110, &m_editResidentNo1}, {60130, &m_editResidentNo2},
                {60100, &m_editName}, {61110, &m_editUserId}, {61250, &m_checkSms}, {60360, &m_checkMail})
SCREEN_INIT_DIALOG(CUser1101, CDialog, InitControls();)
BEGIN_MESSAGE_MAP(CUser1101, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(61070, &ThisClass::OnZipcodeSearch)
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1102, CDialog)
SCREEN_EXCHANGE(CUser1102, CDialog, {61100, &m_tab}, {60019, &m_staticLog})
SCREEN_INIT_DIALOG(CUser1102, CDialog, InitControls(); InitTabPages();)
BEGIN_MESSAGE_MAP(CUser1102, CDialog)
    ON_WM_CLOSE()
    ON_SCREEN_TAB(61100)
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
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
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
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

// The account screens binding the status line and the password edit.
#define CUSTOMER_ACCOUNT_DEFINE(Class, ...)                                                                            \
    SCREEN_BASE_DEFINE(Class, CDialog)                                                                                 \
    SCREEN_EXCHANGE(Class, CDialog, {60019, &m_staticLog}, {60820, &m_editPassword})                                   \
    SCREEN_INIT_DIALOG(Class, CDialog, __VA_ARGS__)

// 2103, 2104 and 2401 are 1103, 1204 and 1401 on their own templates.
CUSTOMER_ACCOUNT_DEFINE(CUser1103, InitControls();)
CUser1103::CUser1103(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
BEGIN_MESSAGE_MAP(CUser1103, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60018, &ThisClass::OnButtonVaAuth)
    ON_BN_CLICKED(60620, &ThisClass::OnButtonExchange)
END_MESSAGE_MAP()

CUSTOMER_ACCOUNT_DEFINE(CUser1202, InitControls();)
BEGIN_MESSAGE_MAP(CUser1202, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_EN_CHANGE(60820, &ThisClass::OnAccountPasswordChanged)
END_MESSAGE_MAP()

CUSTOMER_ACCOUNT_DEFINE(CUser1204, InitGrid(); InitControls();)
CUser1204::CUser1204(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
BEGIN_MESSAGE_MAP(CUser1204, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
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
SCREEN_EXCHANGE(CUser1401, CDialog, {60019, &m_staticLog}, {60810, &m_editDepositor}, {60350, &m_check60350})
SCREEN_INIT_DIALOG(CUser1401, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1401, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_CBN_SELCHANGE(60780, &ThisClass::OnComboBankChanged)
    ON_BN_CLICKED(60730, &ThisClass::OnButtonDeposit)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1403, CDialog)
CUser1403::CUser1403(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_EXCHANGE(CUser1403, CDialog, {60820, &m_editPassword}, {60019, &m_staticLog}, {60350, &m_check60350})
void CUser1408::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    screenbase::BindControls(dx, {{60820, &m_editPassword}, {60019, &m_staticLog}});
}

// After the hooks the password takes four characters and the amount and both withdrawal
// buttons wait for the password check.
BOOL CUser1403::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    InitGrid();
    m_editPassword.SetLimitText(4);
    for (int id : {60760, 60830, 60831})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    return TRUE;
}

HBRUSH CUser1403::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, wnd, ctlColor);
    if (ctlColor != CTLCOLOR_STATIC)
        return brush;
    dc->SetBkMode(TRANSPARENT);
    if (!wnd || wnd->GetDlgCtrlID() != 60760)
        return brush;
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, 60830))) {
        dc->SetBkColor(RGB(0xD6, 0xD3, 0xCE));
        return m_brushAmount;
    }
    dc->SetBkColor(0);
    return nullptr;
}

BEGIN_MESSAGE_MAP(CUser1403, CDialog)
    ON_WM_CLOSE()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(60850, &ThisClass::OnSearchRequest)
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60830, &ThisClass::OnButtonWithdraw)
    ON_BN_CLICKED(60831, &ThisClass::OnButtonWithdrawAll)
END_MESSAGE_MAP()

CUSTOMER_ACCOUNT_DEFINE(CUser1501, InitControls();)
BEGIN_MESSAGE_MAP(CUser1501, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60850, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60830, &ThisClass::OnButtonWithdraw)
END_MESSAGE_MAP()

CUSTOMER_ACCOUNT_DEFINE(CUser1502, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1502, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CZipcode, CDialog)
SCREEN_EXCHANGE(CZipcode, CDialog, {60019, &m_staticLog}, {62109, &m_editSearch})
SCREEN_INIT_DIALOG(CZipcode, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(CZipcode, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60580, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(62108, &ThisClass::OnButtonClose)
END_MESSAGE_MAP()
