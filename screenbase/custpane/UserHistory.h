#pragma once
// Bases of the customer lists over a period (start picker IDC_DATE_FROM, end picker IDC_DATE_TO): points
// 1104 and 2108, fills 1205 and 2105, trades and profit 1206 and 2106, lot changes 1503,
// exchange rates 2107, deposits 1402 and withdrawals 1404 (resizable).
#include "screenbase/custpane/CustomerBase.h"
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

// A customer screen over a period: the shared base and both pickers, which query through the
// search hook when one closes on another day.
template <class Dialog> class CUSTPANE_API CCustomerPeriod : public CCustomerBase<Dialog> {
    SCREEN_PICKER_PAIR()
public:
    SCREEN_HOOK(OnSearchRequest)

protected:
    CCustomerPeriod(UINT templateId, CWnd* parent);
    ~CCustomerPeriod() override;
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};

// The paged lists keep their page (1 at the start; the next-page hook counts it up), the rows
// of the last page and the rows shown so far.
#define CUSTOMER_PAGING()                                                                                              \
public:                                                                                                                \
    int m_nPage = 1;                                                                                                   \
    UINT m_nLastPageRows = 0;                                                                                          \
    UINT m_nRowsShown = 0;

class CUSTPANE_API CUser1104 : public CCustomerPeriod<CDialog> {
    SCREEN_BASE(CUser1104, IDD_USER1104)
    CUSTOMER_BASE_MEMBERS(CUSER1104_HOOKS)
public:
    CEdit m_editPoint;

protected:
    CUser1104(UINT templateId, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
};

// 2108 is 1104 on its own template.
class CUSTPANE_API CUser2108 : public CUser1104 {
public:
    enum { IDD = IDD_USER2108 };
    explicit CUser2108(CWnd* parent = nullptr) : CUser1104(IDD, parent) {}
};

class CUSTPANE_API CUser1205 : public CCustomerPeriod<CDialog> {
    SCREEN_BASE(CUser1205, IDD_USER1205)
    CUSTOMER_BASE_MEMBERS(CUSER1205_HOOKS)
protected:
    CUser1205(UINT templateId, CWnd* parent);
};

// 2105 is 1205 on its own template.
class CUSTPANE_API CUser2105 : public CUser1205 {
public:
    enum { IDD = IDD_USER2105 };
    explicit CUser2105(CWnd* parent = nullptr) : CUser1205(IDD, parent) {}
};

class CUSTPANE_API CUser1206 : public CCustomerPeriod<CDialog> {
    SCREEN_BASE(CUser1206, IDD_USER1206)
    CUSTOMER_BASE_MEMBERS(CUSER1206_HOOKS)
public:
    CEdit m_editPassword;

protected:
    CUser1206(UINT templateId, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
};

// 2106 is 1206 on its own template.
class CUSTPANE_API CUser2106 : public CUser1206 {
public:
    enum { IDD = IDD_USER2106 };
    explicit CUser2106(CWnd* parent = nullptr) : CUser1206(IDD, parent) {}
};

class CUSTPANE_API CUser1503 : public CCustomerPeriod<CDialog> {
    SCREEN_BASE(CUser1503, IDD_USER1503)
    CUSTOMER_BASE_MEMBERS(CUSER1503_HOOKS)
};

class CUSTPANE_API CUser2107 : public CCustomerPeriod<CDialog> {
    SCREEN_BASE(CUser2107, IDD_USER2107)
    CUSTOMER_BASE_MEMBERS(CUSER2107_HOOKS)
    CUSTOMER_PAGING()
};

// Deposits 1402 and withdrawals 1404 query once on opening; V gives the dialog, the template and
// what the dialog arranges last (the withdrawals anchor their list and status line).
template <class V> class CUSTPANE_API CMoneyHistoryBase : public CCustomerPeriod<typename V::Dialog> {
    SCREEN_BASE(CMoneyHistoryBase, V::kTemplateId)
    CUSTOMER_BASE_MEMBERS(CUSER1402_HOOKS)
    CUSTOMER_PAGING()
};

struct User1402Deposits {
    using Dialog = CDialog;
    static constexpr UINT kTemplateId = IDD_USER1402;
    static void Arrange(CDialog&) {}
};
struct User1404Withdrawals {
    using Dialog = CResizeDlg;
    static constexpr UINT kTemplateId = IDD_USER1404;
    static void Arrange(CResizeDlg& dialog) { AnchorMainAndStatusLine(dialog, IDC_WITHDRAWAL_GRID); }
};
using CUser1402 = CMoneyHistoryBase<User1402Deposits>;
using CUser1404 = CMoneyHistoryBase<User1404Withdrawals>;
