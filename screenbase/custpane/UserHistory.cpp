#include "screenbase/custpane/UserHistory.h"

// 1104, 2108, 1205 and 2105 answer the same controls; 1206 and 2106 too.
#define ON_CUSTOMER_ACCOUNT_PERIOD()                                                                                   \
    ON_WM_CLOSE()                                                                                                      \
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)                                                             \
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)                                                                 \
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)                                                        \
    ON_SCREEN_PICKER_PAIR()

#define CUSTOMER_PERIOD_DEFINE(Class, Base, ...)                                                                       \
    SCREEN_BASE_DEFINE(Class, Base)                                                                                    \
    SCREEN_PICKER_PAIR_DEFINE(Class)                                                                                   \
    SCREEN_EXCHANGE(Class, Base, {IDC_STATUS_LINE, &m_staticLog}, {IDC_DATE_FROM, &m_dtpStart},                        \
                    {IDC_DATE_TO, &m_dtpEnd} __VA_ARGS__)

// 2108, 2105 and 2106 are 1104, 1205 and 1206 on their own templates.
CUSTOMER_PERIOD_DEFINE(CUser1104, CDialog, , {IDC_POINTS, &m_editPoint})
CUser1104::CUser1104(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_INIT_DIALOG(CUser1104, CDialog, InitControls(); InitGrid(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1104, CDialog)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

CUSTOMER_PERIOD_DEFINE(CUser1205, CDialog)
CUser1205::CUser1205(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_INIT_DIALOG(CUser1205, CDialog, InitGrid(); InitControls(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1205, CDialog)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

CUSTOMER_PERIOD_DEFINE(CUser1206, CDialog, , {IDC_ACCOUNT_PASSWORD, &m_editPassword})
CUser1206::CUser1206(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
SCREEN_INIT_DIALOG(CUser1206, CDialog, InitGrid(); InitControls(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1206, CDialog)
    ON_CUSTOMER_ACCOUNT_PERIOD()
END_MESSAGE_MAP()

CUSTOMER_PERIOD_DEFINE(CUser1503, CDialog)
SCREEN_INIT_DIALOG(CUser1503, CDialog, InitControls(); InitGrid(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1503, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

// The exchange rates open on one year ending at the end picker's day.
CUSTOMER_PERIOD_DEFINE(CUser2107, CDialog)
SCREEN_INIT_DIALOG(CUser2107, CDialog, m_nPage = 1; m_nLastPageRows = 0; m_nRowsShown = 0; InitControls(); InitGrid();
                   screenbase::SetPickerTime(m_dtpStart, screenbase::YearBefore(screenbase::PickerTime(m_dtpEnd)));
                   SetCalMaxRange(); OnSearchRequest();)
BEGIN_MESSAGE_MAP(CUser2107, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_PICKER_PAIR()
END_MESSAGE_MAP()

// Deposits and withdrawals query once on opening; the withdrawals resize.
#define CUSER1402_DEFINE(Class, Base, ...)                                                                             \
    CUSTOMER_PERIOD_DEFINE(Class, Base)                                                                                \
    SCREEN_INIT_DIALOG(Class, Base, m_nPage = 1; m_nLastPageRows = 0; m_nRowsShown = 0; InitControls();                \
                       InitAccountCombo(); InitGrid(); OnSearchRequest(); SetCalMaxRange(); __VA_ARGS__)               \
    BEGIN_MESSAGE_MAP(Class, Base)                                                                                     \
        ON_WM_CLOSE()                                                                                                  \
        ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)                                                    \
        ON_BN_CLICKED(IDC_QUERY, &ThisClass::OnSearchRequest)                                                          \
        ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)                                                             \
        ON_SCREEN_PICKER_PAIR()                                                                                        \
    END_MESSAGE_MAP()
CUSER1402_DEFINE(CUser1402, CDialog)
CUSER1402_DEFINE(CUser1404, CResizeDlg, AnchorMainAndStatusLine(*this, IDC_WITHDRAWAL_GRID);)
