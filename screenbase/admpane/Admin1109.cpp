#include "screenbase/admpane/Admin1109.h"

SCREEN_BASE_DEFINE(CAdmin1109, CDialog)

SCREEN_EXCHANGE(CAdmin1109, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_NOTICE_DATE, &m_dtpNotice},
                {IDC_KIND_ALL, &m_btnAll}, {IDC_WRITE_NOTICE, &m_radioInsert1}, {IDC_WRITE_MARKET, &m_radioInsert2},
                {IDC_WRITE_URGENT, &m_radioInsert3}, {IDC_AUDIENCE_ALL, &m_btn9949}, {IDC_AUDIENCE_STAFF, &m_btn9950},
                {IDC_AUDIENCE_CUSTOMERS, &m_btn9951}, {IDC_NOTICE_TITLE, &m_editContent},
                {IDC_NOTICE_PRIORITY, &m_comboKind})

BEGIN_MESSAGE_MAP(CAdmin1109, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_BN_CLICKED(IDC_NOTICE_INSERT, &ThisClass::OnButtonInsert)
    ON_BN_CLICKED(IDC_NOTICE_UPDATE, &ThisClass::OnButtonUpdate)
    ON_BN_CLICKED(IDC_NOTICE_DELETE, &ThisClass::OnButtonDelete)
    ON_BN_CLICKED(IDC_NOTICE_CLEAR, &ThisClass::OnButtonClear)
    ON_BN_CLICKED(IDC_WRITE_NOTICE, &ThisClass::OnRadioInsert1)
    ON_BN_CLICKED(IDC_WRITE_MARKET, &ThisClass::OnRadioInsert2)
    ON_BN_CLICKED(IDC_WRITE_URGENT, &ThisClass::OnRadioInsert3)
    ON_SCREEN_NOTICE_KINDS()
END_MESSAGE_MAP()

SCREEN_INIT_DIALOG(CAdmin1109, CDialog, m_nNoticeKind = 0; InitGrid(); InitControls(); SetCalMaxRange();)
