#include "screenbase/custpane/OrderDialogs.h"

SCREEN_BASE_DEFINE(CAmount, CDialog)
SCREEN_BASE_DEFINE(CYetContract, CDialog)
SCREEN_BASE_DEFINE(COrderMini_2, CDialog)

SCREEN_BASE_DEFINE(CExpcode, CDialog)
BEGIN_MESSAGE_MAP(CExpcode, CDialog)
    ON_BN_CLICKED(IDC_FUTURE_MONTH1, &ThisClass::OnButtonFuture1)
    ON_BN_CLICKED(IDC_FUTURE_MONTH2, &ThisClass::OnButtonFuture2)
    ON_BN_CLICKED(IDC_FUTURE_MONTH3, &ThisClass::OnButtonFuture3)
    ON_BN_CLICKED(IDC_FUTURE_MONTH4, &ThisClass::OnButtonFuture4)
    ON_BN_CLICKED(IDC_CLOSE, &ThisClass::OnBnClickedButtonClose)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CHoga, CDialog)
BEGIN_MESSAGE_MAP(CHoga, CDialog)
    ON_BN_CLICKED(IDC_HOGA_UPPER, &ThisClass::OnButtonMax)
    ON_BN_CLICKED(IDC_HOGA_LOWER, &ThisClass::OnButtonMin)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(COrderCheck, CDialog)
SCREEN_INIT_DIALOG(COrderCheck, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(COrderCheck, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(COrderCheck2, CDialog)
SCREEN_INIT_DIALOG(COrderCheck2, CDialog, InitGrid(); InitControls();)
BEGIN_MESSAGE_MAP(COrderCheck2, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDOK, &ThisClass::OnBnClickedOk)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(COrderMini, CDialog)
SCREEN_EXCHANGE(COrderMini, CDialog, {IDC_MINI_TABS, &m_tab})
BEGIN_MESSAGE_MAP(COrderMini, CDialog)
    ON_SCREEN_TAB(IDC_MINI_TABS)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(COrderMini_1, CDialog)
BEGIN_MESSAGE_MAP(COrderMini_1, CDialog)
    ON_BN_CLICKED(IDC_MINI_ORDER, &ThisClass::OnButtonOrder)
    ON_BN_CLICKED(IDC_MINI_SELECT, &ThisClass::OnButtonSelect)
    ON_BN_CLICKED(IDC_MINI_FO, &ThisClass::OnButtonFo)
    ON_BN_CLICKED(IDC_MINI_CP, &ThisClass::OnButtonCp)
    ON_BN_CLICKED(IDC_MINI_AMOUNT, &ThisClass::OnButtonAmount)
    ON_BN_CLICKED(IDC_MINI_PRICE, &ThisClass::OnButtonPrice)
    ON_BN_CLICKED(IDC_MINI_AMOUNT_NEW, &ThisClass::OnButtonAmountNew)
    ON_BN_CLICKED(IDC_MINI_AMOUNT_LIQ, &ThisClass::OnButtonAmountLiq)
    ON_BN_CLICKED(IDC_MINI_AMOUNT_POSS, &ThisClass::OnButtonAmountPoss)
    ON_BN_CLICKED(IDC_MINI_UNFILLED, &ThisClass::OnButtonYetContract)
    ON_CBN_SELCHANGE(IDC_MINI_CODE, &ThisClass::OnComboExpcodeChanged)
    ON_CBN_SELCHANGE(IDC_MINI_TYPE, &ThisClass::OnComboTypeChanged)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CStopSense, CDialog)
SCREEN_EXCHANGE(CStopSense, CDialog, {IDC_STOP_LOSS, &m_checkLoss}, {IDC_STOP_TRAIL, &m_checkTrail},
                {IDC_STOP_LOSS_TICK, &m_radioLossTick}, {IDC_STOP_LOSS_PRICE, &m_radioLossPrice},
                {IDC_STOP_LOSS_RATE, &m_radioLossRate}, {IDC_STOP_TRAIL_TICK, &m_radioTrailTick},
                {IDC_STOP_TRAIL_PRICE, &m_radioTrailPrice}, {IDC_STOP_TRAIL_RATE, &m_radioTrailRate},
                {IDC_STOP_LOSS_TARGET, &m_checkLoss1}, {IDC_STOP_PROFIT_TARGET, &m_checkLoss2},
                {IDC_STOP_TRAIL_START, &m_checkTrail1})
BEGIN_MESSAGE_MAP(CStopSense, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_STOP_LOSS, &ThisClass::OnCheckLoss)
    ON_BN_CLICKED(IDC_STOP_TRAIL, &ThisClass::OnCheckTrail)
    ON_BN_CLICKED(IDC_STOP_LOSS_TARGET, &ThisClass::OnCheckLoss1)
    ON_BN_CLICKED(IDC_STOP_PROFIT_TARGET, &ThisClass::OnCheckLoss2)
    ON_BN_CLICKED(IDC_STOP_TRAIL_START, &ThisClass::OnCheckTrail1)
    ON_BN_CLICKED(IDC_STOP_LOSS_TICK, &ThisClass::OnRadioLossTick)
    ON_BN_CLICKED(IDC_STOP_LOSS_PRICE, &ThisClass::OnRadioLossPrice)
    ON_BN_CLICKED(IDC_STOP_LOSS_RATE, &ThisClass::OnRadioLossRate)
    ON_BN_CLICKED(IDC_STOP_TRAIL_TICK, &ThisClass::OnRadioTrailTick)
    ON_BN_CLICKED(IDC_STOP_TRAIL_PRICE, &ThisClass::OnRadioTrailPrice)
    ON_BN_CLICKED(IDC_STOP_TRAIL_RATE, &ThisClass::OnRadioTrailRate)
    ON_BN_CLICKED(IDOK, &ThisClass::OnOkButton)
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnCancelButton)
    ON_EN_CHANGE(IDC_STOP_LOSS_EDIT, &ThisClass::OnEditLoss1Changed)
    ON_EN_CHANGE(IDC_STOP_PROFIT_EDIT, &ThisClass::OnEditLoss2Changed)
    ON_EN_CHANGE(IDC_STOP_TRAIL_TARGET_EDIT, &ThisClass::OnEditTrail1Changed)
    ON_EN_CHANGE(IDC_STOP_TRAIL_START_EDIT, &ThisClass::OnEditTrail2Changed)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CVapwd, CDialog)
void CVapwd::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VA_PASSWORD, m_editVANumber);
    DDX_Text(dx, IDC_VA_PASSWORD, m_strVANumber);
}
BOOL CVapwd::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    CString text;
    text.Format(L"비밀번호 %d회 오류가 등록되었습니다.", m_nMissCount);
    SetDlgItemText(IDC_VA_PASSWORD_NOTE, text);
    UpdateData(FALSE);
    return TRUE;
}
BEGIN_MESSAGE_MAP(CVapwd, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()
