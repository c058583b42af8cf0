#include "screenbase/custpane/UserScreens.h"

SCREEN_BASE_DEFINE(CUser1105, CDialog)
SCREEN_EXCHANGE(CUser1105, CDialog, {IDC_NOTICE_DATE, &m_dtpNotice}, {IDC_KIND_ALL, &m_btnAll},
                {IDC_STATUS_LINE, &m_staticLog})
// Opening queries every notice kind at once, with "전체" checked.
SCREEN_INIT_DIALOG(CUser1105, CDialog, m_nPage = 1; m_nNoticeKind = 0; m_nRowsShown = 0; InitControls(); InitGrid();
                   m_btnAll.SetCheck(BST_CHECKED); OnSearchRequest(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1105, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_NEXT, &ThisClass::OnNextRequest)
    ON_SCREEN_NOTICE_KINDS()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1208, CDialog)
SCREEN_EXCHANGE(CUser1208, CDialog, {IDC_STATUS_LINE, &m_staticLog}, {IDC_ACCOUNT_PASSWORD, &m_editPassword},
                {IDC_SENSE_ANIMATION, &m_animate}, {IDC_SENSE_ORDER_CONFIRM, &m_checkOrderConfirm})
BEGIN_MESSAGE_MAP(CUser1208, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_EN_CHANGE(IDC_ACCOUNT_PASSWORD, &ThisClass::OnAccountPasswordChanged)
    ON_BN_CLICKED(IDC_SENSE_START, &ThisClass::OnButtonSenseStart)
    ON_BN_CLICKED(IDC_SENSE_STOP, &ThisClass::OnButtonSenseStop)
    ON_BN_CLICKED(IDC_SENSE_MATTERS, &ThisClass::OnButtonMatter)
    ON_BN_CLICKED(IDC_SENSE_METHOD, &ThisClass::OnButtonMethod)
    ON_BN_CLICKED(IDC_SENSE_ORDER_CONFIRM, &ThisClass::OnCheckOrderConfirm)
END_MESSAGE_MAP()

CUser1208Matters::CUser1208Matters(CWnd* parent) : CDialog(IDD, parent) {}
CUser1208Matters::~CUser1208Matters() = default;
HINSTANCE CUser1208Matters::GetResourceModule() const
{
    CExplorer_argee::RegisterWindowClass(); // the template names the page view's class
    return ScreenLibraryModule();
}
SCREEN_EXCHANGE(CUser1208Matters, CDialog, {IDC_MATTERS_PAGE, &m_browser})
BEGIN_MESSAGE_MAP(CUser1208Matters, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDOK, &ThisClass::OnButtonAgree)
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnButtonCancel)
    ON_BN_CLICKED(IDC_MATTERS_CLOSE, &ThisClass::OnButtonCancel)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1302, CDialog)
SCREEN_EXCHANGE(CUser1302, CDialog, {IDC_STATUS_LINE, &m_staticLog})
SCREEN_INIT_DIALOG(CUser1302, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1302, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BOARD_MONTH1, &ThisClass::OnButtonMonth1)
    ON_BN_CLICKED(IDC_BOARD_MONTH2, &ThisClass::OnButtonMonth2)
    ON_BN_CLICKED(IDC_BOARD_MONTH3, &ThisClass::OnButtonMonth3)
    ON_BN_CLICKED(IDC_BOARD_MONTH4, &ThisClass::OnButtonMonth4)
    ON_BN_CLICKED(IDC_BOARD_SIMULTANEOUS, &ThisClass::OnButtonChange)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1302_1, CDialog)

SCREEN_BASE_DEFINE(CUser1302_2, CDialog)
SCREEN_EXCHANGE(CUser1302_2, CDialog, {IDC_ACCOUNT_PASSWORD, &m_editPassword})
BEGIN_MESSAGE_MAP(CUser1302_2, CDialog)
    ON_CBN_SELCHANGE(IDC_ACCOUNT, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(IDC_BOARD_AUTH, &ThisClass::OnButtonAuth)
    ON_BN_CLICKED(IDC_BOARD_ORDER, &ThisClass::OnButtonOrder)
END_MESSAGE_MAP()
