#include "screenbase/custpane/OrderDialogs.h"

SCREEN_BASE_DEFINE(CAmount, CDialog)
SCREEN_BASE_DEFINE(CYetContract, CDialog)
SCREEN_BASE_DEFINE(COrderMini_2, CDialog)

SCREEN_BASE_DEFINE(CExpcode, CDialog)
BEGIN_MESSAGE_MAP(CExpcode, CDialog)
    ON_BN_CLICKED(60200, &ThisClass::OnButtonFuture1)
    ON_BN_CLICKED(60201, &ThisClass::OnButtonFuture2)
    ON_BN_CLICKED(60202, &ThisClass::OnButtonFuture3)
    ON_BN_CLICKED(60203, &ThisClass::OnButtonFuture4)
    ON_BN_CLICKED(62108, &ThisClass::OnBnClickedButtonClose)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CHoga, CDialog)
BEGIN_MESSAGE_MAP(CHoga, CDialog)
    ON_BN_CLICKED(60320, &ThisClass::OnButtonMax)
    ON_BN_CLICKED(60321, &ThisClass::OnButtonMin)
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
SCREEN_EXCHANGE(COrderMini, CDialog, {60039, &m_tab})
BEGIN_MESSAGE_MAP(COrderMini, CDialog)
    ON_SCREEN_TAB(60039)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(COrderMini_1, CDialog)
BEGIN_MESSAGE_MAP(COrderMini_1, CDialog)
    ON_BN_CLICKED(60240, &ThisClass::OnButtonOrder)
    ON_BN_CLICKED(60042, &ThisClass::OnButtonSelect)
    ON_BN_CLICKED(60581, &ThisClass::OnButtonFo)
    ON_BN_CLICKED(60582, &ThisClass::OnButtonCp)
    ON_BN_CLICKED(60044, &ThisClass::OnButtonAmount)
    ON_BN_CLICKED(60045, &ThisClass::OnButtonPrice)
    ON_BN_CLICKED(60046, &ThisClass::OnButtonAmountNew)
    ON_BN_CLICKED(60047, &ThisClass::OnButtonAmountLiq)
    ON_BN_CLICKED(60048, &ThisClass::OnButtonAmountPoss)
    ON_BN_CLICKED(60049, &ThisClass::OnButtonYetContract)
    ON_CBN_SELCHANGE(1139, &ThisClass::OnComboExpcodeChanged)
    ON_CBN_SELCHANGE(60041, &ThisClass::OnComboTypeChanged)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CStopSense, CDialog)
SCREEN_EXCHANGE(CStopSense, CDialog, {60360, &m_checkLoss}, {60361, &m_checkTrail}, {60058, &m_radioLossTick},
                {60059, &m_radioLossPrice}, {60060, &m_radioLossRate}, {60061, &m_radioTrailTick},
                {60062, &m_radioTrailPrice}, {60063, &m_radioTrailRate}, {60350, &m_checkLoss1}, {60351, &m_checkLoss2},
                {60352, &m_checkTrail1})
BEGIN_MESSAGE_MAP(CStopSense, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60360, &ThisClass::OnCheckLoss)
    ON_BN_CLICKED(60361, &ThisClass::OnCheckTrail)
    ON_BN_CLICKED(60350, &ThisClass::OnCheckLoss1)
    ON_BN_CLICKED(60351, &ThisClass::OnCheckLoss2)
    ON_BN_CLICKED(60352, &ThisClass::OnCheckTrail1)
    ON_BN_CLICKED(60058, &ThisClass::OnRadioLossTick)
    ON_BN_CLICKED(60059, &ThisClass::OnRadioLossPrice)
    ON_BN_CLICKED(60060, &ThisClass::OnRadioLossRate)
    ON_BN_CLICKED(60061, &ThisClass::OnRadioTrailTick)
    ON_BN_CLICKED(60062, &ThisClass::OnRadioTrailPrice)
    ON_BN_CLICKED(60063, &ThisClass::OnRadioTrailRate)
    ON_BN_CLICKED(IDOK, &ThisClass::OnOkButton)
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnCancelButton)
    ON_EN_CHANGE(60064, &ThisClass::OnEditLoss1Changed)
    ON_EN_CHANGE(60065, &ThisClass::OnEditLoss2Changed)
    ON_EN_CHANGE(60066, &ThisClass::OnEditTrail1Changed)
    ON_EN_CHANGE(60067, &ThisClass::OnEditTrail2Changed)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CVapwd, CDialog)
void CVapwd::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 62088, m_editVANumber);
    DDX_Text(dx, 62088, m_strVANumber);
}
BOOL CVapwd::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    CString text;
    text.Format(L"비밀번호 %d회 오류가 등록되었습니다.", m_nMissCount);
    SetDlgItemText(62089, text);
    UpdateData(FALSE);
    return TRUE;
}
BEGIN_MESSAGE_MAP(CVapwd, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()
