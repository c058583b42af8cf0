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
    ON_SCREEN_NOTICE_KINDS()
END_MESSAGE_MAP()

SCREEN_INIT_DIALOG(CAdmin1109, CDialog, m_nNoticeKind = 0; InitGrid(); InitControls(); SetCalMaxRange();)
