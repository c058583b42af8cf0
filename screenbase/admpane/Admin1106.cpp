#include "screenbase/admpane/Admin1106.h"

SCREEN_BASE_DEFINE(CAdmin1106, CResizeDlg)
CAdmin1106::CAdmin1106(UINT templateId, int mainGrid, CWnd* parent)
    : CResizeDlg(templateId, parent), m_nMainGrid(mainGrid)
{
}
SCREEN_EXCHANGE(CAdmin1106, CResizeDlg, {60019, &m_staticLog}, {4488, &m_comboKind}, {14417, &m_comboSms},
                {4491, &m_comboMail}, {14419, &m_comboRestriction}, {4492, &m_comboState}, {4489, &m_editKeyword},
                {1037, &m_editUserId}, {4469, &m_editName}, {14406, &m_editPhone}, {60800, &m_editMobile},
                {14415, &m_editEmail}, {14416, &m_editResidentNo}, {14410, &m_editLoginErrors},
                {14411, &m_editOrderErrors}, {14418, &m_editAccount}, {60270, &m_editNickname},
                {14403, &m_editPostCode}, {14402, &m_editAddress}, {4493, &m_editAddressDetail},
                {60860, &m_editBankAccount}, {60810, &m_editHolder}, {60811, &m_editPoints})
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
    ON_CBN_SELCHANGE(4488, &ThisClass::OnKindChanged)
    ON_BN_CLICKED(60210, &ThisClass::OnButtonClearJoin)
    ON_BN_CLICKED(60220, &ThisClass::OnButtonClearOrder)
    ON_BN_CLICKED(61070, &ThisClass::OnZipcodeSearch)
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_BN_CLICKED(60980, &ThisClass::OnModifyRequest)
    ON_BN_CLICKED(60007, &ThisClass::OnButtonSavePa)
END_MESSAGE_MAP()
