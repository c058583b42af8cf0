#include "screenbase/admpane/Admin1106.h"

SCREEN_BASE_DEFINE(CAdmin1106, CResizeDlg)
CAdmin1106::CAdmin1106(UINT templateId, int mainGrid, CWnd* parent)
    : CResizeDlg(templateId, parent), m_nMainGrid(mainGrid)
{
}
SCREEN_EXCHANGE(CAdmin1106, CResizeDlg, {IDC_STATUS_LINE, &m_staticLog}, {IDC_KIND_SELECT, &m_comboKind},
                {IDC_MEMBER_SMS, &m_comboSms}, {IDC_MEMBER_MAIL, &m_comboMail},
                {IDC_MEMBER_RESTRICTION, &m_comboRestriction}, {IDC_MEMBER_STATE, &m_comboState},
                {IDC_MEMBER_KEYWORD, &m_editKeyword}, {IDC_MEMBER_ID, &m_editUserId}, {IDC_MEMBER_NAME, &m_editName},
                {IDC_MEMBER_PHONE, &m_editPhone}, {IDC_MEMBER_MOBILE, &m_editMobile}, {IDC_MEMBER_EMAIL, &m_editEmail},
                {IDC_MEMBER_RESIDENT_NO, &m_editResidentNo}, {IDC_MEMBER_LOGIN_ERRORS, &m_editLoginErrors},
                {IDC_MEMBER_ORDER_ERRORS, &m_editOrderErrors}, {IDC_MEMBER_ACCOUNT, &m_editAccount},
                {IDC_MEMBER_NICKNAME, &m_editNickname}, {IDC_MEMBER_POST_CODE, &m_editPostCode},
                {IDC_MEMBER_ADDRESS, &m_editAddress}, {IDC_MEMBER_ADDRESS_DETAIL, &m_editAddressDetail},
                {IDC_MEMBER_BANK_ACCOUNT, &m_editBankAccount}, {IDC_MEMBER_HOLDER, &m_editHolder},
                {IDC_MEMBER_POINTS, &m_editPoints})
SCREEN_INIT_DIALOG(CAdmin1106, CResizeDlg, InitGrid(); InitControls(); AnchorMainAndStatusLine(*this, m_nMainGrid);)

void CAdmin1106::OnPaint()
{
    CPaintDC dc(this);
    dc.MoveTo(5, 35);
    dc.LineTo(810, 35);
}

BEGIN_MESSAGE_MAP(CAdmin1106, CResizeDlg)
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_KIND_SELECT, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(IDC_CLEAR_LOGIN_ERRORS, &ThisClass::OnButtonClearJoin)
    ON_BN_CLICKED(IDC_CLEAR_ORDER_ERRORS, &ThisClass::OnButtonClearOrder)
    ON_BN_CLICKED(IDC_ZIPCODE_SEARCH, &ThisClass::OnZipcodeSearch)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_BN_CLICKED(IDC_MODIFY, &ThisClass::OnModifyRequest)
    ON_BN_CLICKED(IDC_SAVE_POINTS, &ThisClass::OnButtonSavePa)
END_MESSAGE_MAP()
