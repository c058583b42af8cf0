#include "screenbase/admpane/Admin1109.h"

SCREEN_BASE_DEFINE(CAdmin1109, CDialog)

SCREEN_EXCHANGE(CAdmin1109, CDialog, {60019, &m_staticLog}, {60520, &m_dtpNotice}, {60550, &m_btnAll},
                {9988, &m_radioInsert1}, {9989, &m_radioInsert2}, {9953, &m_radioInsert3}, {9949, &m_btn9949},
                {9950, &m_btn9950}, {9951, &m_btn9951}, {10018, &m_editContent}, {1009, &m_comboKind})

BEGIN_MESSAGE_MAP(CAdmin1109, CDialog)
ON_WM_CLOSE()
ON_BN_CLICKED(60580, &ThisClass::OnSearchRequest)
ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
ON_BN_CLICKED(10020, &ThisClass::OnButtonInsert)
ON_BN_CLICKED(10021, &ThisClass::OnButtonUpdate)
ON_BN_CLICKED(9963, &ThisClass::OnButtonDelete)
ON_BN_CLICKED(9964, &ThisClass::OnButtonClear)
ON_BN_CLICKED(9988, &ThisClass::OnRadioInsert1)
ON_BN_CLICKED(9989, &ThisClass::OnRadioInsert2)
ON_BN_CLICKED(9953, &ThisClass::OnRadioInsert3)
ON_BN_CLICKED(60550, &ThisClass::OnBnClickedKindAll)
ON_BN_CLICKED(60560, &ThisClass::OnBnClickedKindNotice)
ON_BN_CLICKED(60570, &ThisClass::OnBnClickedKindMarket)
ON_BN_CLICKED(60240, &ThisClass::OnBnClickedKindUrgent)
ON_NOTIFY(DTN_CLOSEUP, 60520, &ThisClass::OnDtnCloseupDatetimepickerNotice)
ON_NOTIFY(DTN_DATETIMECHANGE, 60520, &ThisClass::OnDtnDatetimechangeDatetimepickerNotice)
END_MESSAGE_MAP()

SCREEN_INIT_DIALOG(CAdmin1109, CDialog, m_nNoticeKind = 0; InitGrid(); InitControls(); SetCalMaxRange();)

void CAdmin1109::SetCalMaxRange()
{
    screenbase::SetPickerRange(m_dtpNotice);
}

void CAdmin1109::SearchKind(int kind)
{
    m_nNoticeKind = kind;
    OnSearchRequest();
}

void CAdmin1109::OnDtnCloseupDatetimepickerNotice(NMHDR*, LRESULT* result)
{
    screenbase::SinglePickerClosed(m_dtpNotice, m_tmNotice, [this] { OnSearchRequest(); });
    *result = 0;
}
