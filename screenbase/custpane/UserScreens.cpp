#include "screenbase/custpane/UserScreens.h"

SCREEN_BASE_DEFINE(CUser1105, CDialog)
SCREEN_EXCHANGE(CUser1105, CDialog, {60520, &m_dtpNotice}, {60550, &m_btnAll}, {60019, &m_staticLog})
// Opening queries every notice kind at once, with "전체" checked.
SCREEN_INIT_DIALOG(CUser1105, CDialog, m_nPage = 1; m_nNoticeKind = 0; m_nRowsShown = 0; InitControls(); InitGrid();
                   m_btnAll.SetCheck(BST_CHECKED); OnSearchRequest(); SetCalMaxRange();)
BEGIN_MESSAGE_MAP(CUser1105, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60005, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(60590, &ThisClass::OnNextRequest)
    ON_SCREEN_NOTICE_KINDS()
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1208, CDialog)
SCREEN_EXCHANGE(CUser1208, CDialog, {60019, &m_staticLog}, {60820, &m_editPassword}, {60055, &m_animate},
                {60350, &m_checkOrderConfirm})
BEGIN_MESSAGE_MAP(CUser1208, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_EN_CHANGE(60820, &ThisClass::OnAccountPasswordChanged)
    ON_BN_CLICKED(60320, &ThisClass::OnButtonSenseStart)
    ON_BN_CLICKED(60321, &ThisClass::OnButtonSenseStop)
    ON_BN_CLICKED(60322, &ThisClass::OnButtonMatter)
    ON_BN_CLICKED(60323, &ThisClass::OnButtonMethod)
    ON_BN_CLICKED(60350, &ThisClass::OnCheckOrderConfirm)
END_MESSAGE_MAP()

CUser1208Matters::CUser1208Matters(CWnd* parent) : CDialog(IDD, parent) {}
CUser1208Matters::~CUser1208Matters() = default;
HINSTANCE CUser1208Matters::GetResourceModule() const
{
    CExplorer_argee::RegisterWindowClass(); // the template names the page view's class
    return ScreenLibraryModule();
}
SCREEN_EXCHANGE(CUser1208Matters, CDialog, {60074, &m_browser})
BEGIN_MESSAGE_MAP(CUser1208Matters, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDOK, &ThisClass::OnButtonAgree)
    ON_BN_CLICKED(IDCANCEL, &ThisClass::OnButtonCancel)
    ON_BN_CLICKED(9965, &ThisClass::OnButtonCancel)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1302, CDialog)
SCREEN_EXCHANGE(CUser1302, CDialog, {60019, &m_staticLog})
SCREEN_INIT_DIALOG(CUser1302, CDialog, InitControls(); InitGrid();)
BEGIN_MESSAGE_MAP(CUser1302, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(60241, &ThisClass::OnButtonMonth1)
    ON_BN_CLICKED(60242, &ThisClass::OnButtonMonth2)
    ON_BN_CLICKED(60243, &ThisClass::OnButtonMonth3)
    ON_BN_CLICKED(60244, &ThisClass::OnButtonMonth4)
    ON_BN_CLICKED(60084, &ThisClass::OnButtonChange)
END_MESSAGE_MAP()

SCREEN_BASE_DEFINE(CUser1302_1, CDialog)

SCREEN_BASE_DEFINE(CUser1302_2, CDialog)
SCREEN_EXCHANGE(CUser1302_2, CDialog, {60820, &m_editPassword})
BEGIN_MESSAGE_MAP(CUser1302_2, CDialog)
    ON_CBN_SELCHANGE(60750, &ThisClass::OnAccountChanged)
    ON_BN_CLICKED(1084, &ThisClass::OnButtonAuth)
    ON_BN_CLICKED(60240, &ThisClass::OnButtonOrder)
END_MESSAGE_MAP()
