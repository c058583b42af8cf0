#include "screenbase/custpane/User1104.h"

#include "screenbase/common/LibraryModule.h"
#include "screenbase/common/PickerDialog.h"

CUser1104::CUser1104(CWnd* parent) : CDialog(IDD, parent) {}
CUser1104::~CUser1104() = default;

HINSTANCE CUser1104::GetResourceModule() const { return ScreenLibraryModule(); }

void CUser1104::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 60019, m_staticLog);
    DDX_Control(dx, 60790, m_dtpStart);
    DDX_Control(dx, 60840, m_dtpEnd);
    DDX_Control(dx, 60001, m_editPoint);
}

BEGIN_MESSAGE_MAP(CUser1104, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &CUser1104::OnBnClickedButtonView)
    ON_BN_CLICKED(60590, &CUser1104::OnBnClickedButtonNext)
    ON_CBN_SELCHANGE(60750, &CUser1104::OnCbnSelchangeComboAccount)
    ON_NOTIFY(DTN_CLOSEUP, 60790, &CUser1104::OnDtnCloseupDatetimepickerStart)
    ON_NOTIFY(DTN_CLOSEUP, 60840, &CUser1104::OnDtnCloseupDatetimepickerEnd)
    ON_NOTIFY(DTN_DATETIMECHANGE, 60790, &CUser1104::OnDtnDatetimechangeDatetimepicker)
    ON_NOTIFY(DTN_DATETIMECHANGE, 60840, &CUser1104::OnDtnDatetimechangeDatetimepicker)
END_MESSAGE_MAP()

BOOL CUser1104::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    InitGrid();
    SetCalMaxRange();
    return TRUE;
}

void CUser1104::SetCalMaxRange()
{
    screenbase::SetPickerRange(m_dtpStart);
    screenbase::SetPickerRange(m_dtpEnd);
}

void CUser1104::OnClose() { OnScreenClose(); }

void CUser1104::PostNcDestroy() { delete this; }

void CUser1104::PickerClosed(bool start, LRESULT* result)
{
    *result = 0;
    CDateTimeCtrl& closed = start ? m_dtpStart : m_dtpEnd;
    CDateTimeCtrl& other = start ? m_dtpEnd : m_dtpStart;
    std::int64_t& stored = start ? m_tmStart : m_tmEnd;
    std::int64_t& otherStored = start ? m_tmEnd : m_tmStart;

    std::int64_t picked = screenbase::PickerTime(closed);
    screenbase::PairCloseUp step =
        screenbase::PairPickerCloseUp(start, picked, stored, screenbase::PickerTime(other));
    if (!step.query)
        return;
    if (step.moveOther) {
        screenbase::SetPickerTime(other, picked);
        otherStored = picked;
    }
    OnSearchRequest(); // before the store: the query still sees the previous day
    stored = picked;
}
