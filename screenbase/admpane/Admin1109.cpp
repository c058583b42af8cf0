#include "screenbase/admpane/Admin1109.h"

#include "screenbase/common/LibraryModule.h"
#include "screenbase/common/PickerDialog.h"

CAdmin1109::CAdmin1109(CWnd* parent) : CDialog(IDD, parent) {}
CAdmin1109::~CAdmin1109() = default;

HINSTANCE CAdmin1109::GetResourceModule() const { return ScreenLibraryModule(); }

void CAdmin1109::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 60019, m_staticLog);
    DDX_Control(dx, 60520, m_dtpNotice);
    DDX_Control(dx, 60550, m_btnAll);
    DDX_Control(dx, 9988, m_radioInsert1);
    DDX_Control(dx, 9989, m_radioInsert2);
    DDX_Control(dx, 9953, m_radioInsert3);
    DDX_Control(dx, 9949, m_btn9949);
    DDX_Control(dx, 9950, m_btn9950);
    DDX_Control(dx, 9951, m_btn9951);
    DDX_Control(dx, 10018, m_editContent);
    DDX_Control(dx, 1009, m_comboKind);
}

BEGIN_MESSAGE_MAP(CAdmin1109, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60580, &CAdmin1109::OnBnClickedButtonView)
    ON_BN_CLICKED(60590, &CAdmin1109::OnBnClickedButtonNext)
    ON_BN_CLICKED(10020, &CAdmin1109::OnBnClickedButtonInsert)
    ON_BN_CLICKED(10021, &CAdmin1109::OnBnClickedButtonUpdate)
    ON_BN_CLICKED(9963, &CAdmin1109::OnBnClickedButtonDelete)
    ON_BN_CLICKED(9964, &CAdmin1109::OnBnClickedButtonClear)
    ON_BN_CLICKED(9988, &CAdmin1109::OnBnClickedRadioInsert1)
    ON_BN_CLICKED(9989, &CAdmin1109::OnBnClickedRadioInsert2)
    ON_BN_CLICKED(9953, &CAdmin1109::OnBnClickedRadioInsert3)
    ON_BN_CLICKED(60550, &CAdmin1109::OnBnClickedKindAll)
    ON_BN_CLICKED(60560, &CAdmin1109::OnBnClickedKindNotice)
    ON_BN_CLICKED(60570, &CAdmin1109::OnBnClickedKindMarket)
    ON_BN_CLICKED(60240, &CAdmin1109::OnBnClickedKindUrgent)
    ON_NOTIFY(DTN_CLOSEUP, 60520, &CAdmin1109::OnDtnCloseupDatetimepickerNotice)
    ON_NOTIFY(DTN_DATETIMECHANGE, 60520, &CAdmin1109::OnDtnDatetimechangeDatetimepickerNotice)
END_MESSAGE_MAP()

BOOL CAdmin1109::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nNoticeKind = 0;
    InitGrid();
    InitControls();
    SetCalMaxRange();
    return TRUE;
}

void CAdmin1109::SetCalMaxRange() { screenbase::SetPickerRange(m_dtpNotice); }

void CAdmin1109::OnClose() { OnScreenClose(); }

void CAdmin1109::PostNcDestroy() { delete this; }

void CAdmin1109::SearchKind(int kind)
{
    m_nNoticeKind = kind;
    OnSearchRequest();
}

void CAdmin1109::OnDtnCloseupDatetimepickerNotice(NMHDR*, LRESULT* result)
{
    *result = 0;
    std::int64_t picked = screenbase::PickerTime(m_dtpNotice);
    if (!screenbase::SinglePickerNeedsQuery(picked, m_tmNotice))
        return;
    OnSearchRequest(); // before the store: the query still sees the previous day
    m_tmNotice = picked;
}
