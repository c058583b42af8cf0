#pragma once
// Bases of the notices 1105, the stop-loss screen 1208 with its cautions popup, and the option
// board 1302 with its two panels.
#include "platform/browser/Explorer_argee.h"
#include "screenbase/common/PaneControls.h"
#include "screenbase/common/ScreenBase.h"
#include "screenbase/custpane/CustpaneApi.h"
#include "screenbase/custpane/CustpaneIds.h"

#define CUSER1105_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CUSER1208_HOOKS(HOOK)                                                                                          \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(OnAccountChanged)                                                                                             \
    HOOK(OnAccountPasswordChanged)                                                                                     \
    HOOK(OnButtonSenseStart) HOOK(OnButtonSenseStop) HOOK(OnButtonMatter) HOOK(OnButtonMethod) HOOK(OnCheckOrderConfirm)
#define CUSER1208MATTERS_HOOKS(HOOK) HOOK(OnButtonAgree) HOOK(OnButtonCancel)
#define CUSER1302_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnButtonMonth1) HOOK(OnButtonMonth2) HOOK(OnButtonMonth3) HOOK(OnButtonMonth4) HOOK(OnButtonChange)
#define CUSER1302_1_HOOKS(HOOK)
#define CUSER1302_2_HOOKS(HOOK) HOOK(OnAccountChanged) HOOK(OnButtonAuth) HOOK(OnButtonOrder)

class CUSTPANE_API CUser1105 : public CDialog {
    SCREEN_BASE(CUser1105, IDD_USER1105)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    CUSER1105_HOOKS(SCREEN_HOOK)

    int m_nPage = 1;
    int m_nNoticeKind = 0; // 0 all, 1 notices, 2 market news, 3 urgent messages
    UINT m_nRowsShown = 0;
    std::int64_t m_tmNotice = 0; // the day of the last query picker started
    CDateTimeCtrl m_dtpNotice;
    CButton m_btnAll;
    CStatic m_staticLog;

    SCREEN_DIALOG_MEMBERS()
    SCREEN_NOTICE_KINDS()
};

class CUSTPANE_API CUser1208 : public CDialog {
    SCREEN_BASE(CUser1208, IDD_USER1208)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    CUSER1208_HOOKS(SCREEN_HOOK)
    CStatic m_staticLog;
    CEdit m_editPassword;
    CAnimateCtrl m_animate;
    CButton m_checkOrderConfirm;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() { OnScreenClose(); }
    DECLARE_MESSAGE_MAP()
};

// The page view of the cautions popup; the derived class loads the page.
class CUSTPANE_API CExplorer_matters : public CExplorer_argee {
public:
    static CObject* CreateObject() { return new CExplorer_matters; }
};

// "동의" is the default button (Enter agrees); Escape, the close box and "취소" cancel.
class CUSTPANE_API CUser1208Matters : public CDialog {
    SCREEN_BASE(CUser1208Matters, IDD_USER1208_MATTERS)
public:
    CUSER1208MATTERS_HOOKS(SCREEN_HOOK)
    CExplorer_matters m_browser;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() { OnButtonCancel(); } // the close box cancels, as Escape does
    DECLARE_MESSAGE_MAP()
};

class CUSTPANE_API CUser1302 : public CDialog {
    SCREEN_BASE(CUser1302, IDD_USER1302)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    CUSER1302_HOOKS(SCREEN_HOOK)
    CStatic m_staticLog;
    SCREEN_DIALOG_MEMBERS()
};

// The option-board panel: template only; the derived class does the rest.
class CUSTPANE_API CUser1302_1 : public CDialog {
    SCREEN_BASE(CUser1302_1, IDD_USER1302_1)
};

class CUSTPANE_API CUser1302_2 : public CDialog {
    SCREEN_BASE(CUser1302_2, IDD_USER1302_2)
public:
    CUSER1302_2_HOOKS(SCREEN_HOOK)
    CEdit m_editPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};
