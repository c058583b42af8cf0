#pragma once
// Bases of the customer lists over a period (start picker IDC_DATE_FROM, end picker IDC_DATE_TO): points
// 1104 and 2108, fills 1205 and 2105, trades and profit 1206 and 2106, lot changes 1503,
// exchange rates 2107, deposits 1402 and withdrawals 1404 (resizable).
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"
#include "screenbase/custpane/CustpaneApi.h"
#include "screenbase/custpane/CustpaneIds.h"

#define CUSER1104_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CUSER1205_HOOKS(HOOK) CUSER1104_HOOKS(HOOK)
#define CUSER1206_HOOKS(HOOK) CUSER1104_HOOKS(HOOK)
#define CUSER1503_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CUSER2107_HOOKS(HOOK) CUSER1503_HOOKS(HOOK)
#define CUSER1402_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitAccountCombo) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnNextRequest)

// A customer screen over a period: key, self-deletion, both pickers, the status line.
#define CUSTOMER_PERIOD_MEMBERS(HOOKS)                                                                                 \
    SCREEN_REQUESTER_KEY()                                                                                             \
    SCREEN_SELF_DELETING()                                                                                             \
    SCREEN_PICKER_PAIR()                                                                                               \
public:                                                                                                                \
    HOOKS(SCREEN_HOOK)                                                                                                 \
    CStatic m_staticLog;                                                                                               \
    SCREEN_DIALOG_MEMBERS()

// The paged lists keep their page (1 at the start; the next-page hook counts it up), the rows
// of the last page and the rows shown so far.
#define CUSTOMER_PAGING()                                                                                              \
public:                                                                                                                \
    int m_nPage = 1;                                                                                                   \
    UINT m_nLastPageRows = 0;                                                                                          \
    UINT m_nRowsShown = 0;

class CUSTPANE_API CUser1104 : public CDialog {
    SCREEN_BASE(CUser1104, IDD_USER1104)
    CUSTOMER_PERIOD_MEMBERS(CUSER1104_HOOKS)
public:
    CEdit m_editPoint;

protected:
    CUser1104(UINT templateId, CWnd* parent);
};

// 2108 is 1104 on its own template.
class CUSTPANE_API CUser2108 : public CUser1104 {
public:
    enum { IDD = IDD_USER2108 };
    explicit CUser2108(CWnd* parent = nullptr) : CUser1104(IDD, parent) {}
};

class CUSTPANE_API CUser1205 : public CDialog {
    SCREEN_BASE(CUser1205, IDD_USER1205)
    CUSTOMER_PERIOD_MEMBERS(CUSER1205_HOOKS)
protected:
    CUser1205(UINT templateId, CWnd* parent);
};

// 2105 is 1205 on its own template.
class CUSTPANE_API CUser2105 : public CUser1205 {
public:
    enum { IDD = IDD_USER2105 };
    explicit CUser2105(CWnd* parent = nullptr) : CUser1205(IDD, parent) {}
};

class CUSTPANE_API CUser1206 : public CDialog {
    SCREEN_BASE(CUser1206, IDD_USER1206)
    CUSTOMER_PERIOD_MEMBERS(CUSER1206_HOOKS)
public:
    CEdit m_editPassword;

protected:
    CUser1206(UINT templateId, CWnd* parent);
};

// 2106 is 1206 on its own template.
class CUSTPANE_API CUser2106 : public CUser1206 {
public:
    enum { IDD = IDD_USER2106 };
    explicit CUser2106(CWnd* parent = nullptr) : CUser1206(IDD, parent) {}
};

class CUSTPANE_API CUser1503 : public CDialog {
    SCREEN_BASE(CUser1503, IDD_USER1503)
    CUSTOMER_PERIOD_MEMBERS(CUSER1503_HOOKS)
};

class CUSTPANE_API CUser2107 : public CDialog {
    SCREEN_BASE(CUser2107, IDD_USER2107)
    CUSTOMER_PERIOD_MEMBERS(CUSER2107_HOOKS)
    CUSTOMER_PAGING()
};

class CUSTPANE_API CUser1402 : public CDialog {
    SCREEN_BASE(CUser1402, IDD_USER1402)
    CUSTOMER_PERIOD_MEMBERS(CUSER1402_HOOKS)
    CUSTOMER_PAGING()
};

class CUSTPANE_API CUser1404 : public CResizeDlg {
    SCREEN_BASE(CUser1404, IDD_USER1404)
    CUSTOMER_PERIOD_MEMBERS(CUSER1402_HOOKS)
    CUSTOMER_PAGING()
};
