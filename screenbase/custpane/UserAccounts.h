#pragma once
// Bases of the customer account screens: information 1101, passwords 1102 with its pages,
// points exchange 1103 and 2103, the order window 1202, balances 1204 and 2104, deposits 1401
// and 2401, withdrawals 1403 and transfers 1408, closure 1501, product and lots 1502, the chart
// 1301 and the postal-code popup.
#include "screenbase/common/ScreenBase.h"
#include "screenbase/custpane/CustomerBase.h"
#include "screenbase/custpane/CustpaneApi.h"
#include "screenbase/custpane/CustpaneIds.h"

#define CUSER1101_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnZipcodeSearch) HOOK(OnModifyRequest)
#define CUSER1102_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitTabPages) HOOK(OnTabChanged)
#define CUSER1102_1_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnModifyRequest)
#define CUSER1102_2_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnAccountChanged) HOOK(OnModifyRequest)
#define CUSER1103_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnAccountChanged) HOOK(OnButtonVaAuth) HOOK(OnButtonExchange)
#define CUSER1202_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnAccountChanged) HOOK(OnAccountPasswordChanged)
#define CUSER1204_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CUSER1301_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)
#define CUSER1401_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnComboBankChanged) HOOK(OnButtonDeposit)
#define CUSER1403_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnAccountChanged) HOOK(OnButtonWithdraw) HOOK(OnButtonWithdrawAll)
#define CUSER1408_HOOKS(HOOK) CUSER1403_HOOKS(HOOK)
#define CUSER1501_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnButtonWithdraw)
#define CUSER1502_HOOKS(HOOK)                                                                                          \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnModifyRequest)
#define CZIPCODE_HOOKS(HOOK)                                                                                           \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnButtonClose)

// A customer base: key, hooks, the overrides and the close handler.
#define CUSTOMER_MEMBERS(HOOKS)                                                                                        \
    SCREEN_REQUESTER_KEY()                                                                                             \
public:                                                                                                                \
    HOOKS(SCREEN_HOOK)                                                                                                 \
    SCREEN_DIALOG_MEMBERS()

// An account screen: the shared base and the account password edit 60820 it binds.
class CUSTPANE_API CCustomerAccountBase : public CCustomerBase<CDialog> {
public:
    CEdit m_editPassword;

protected:
    CCustomerAccountBase(UINT templateId, CWnd* parent);
    ~CCustomerAccountBase() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CUSTPANE_API CUser1101 : public CDialog {
    SCREEN_BASE(CUser1101, IDD_USER1101)
    CUSTOMER_MEMBERS(CUSER1101_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CEdit m_editNickname, m_editEmail, m_editMobile, m_editPhone, m_editAddressDetail, m_editAddress;
    CEdit m_editPostCode, m_editResidentNo1, m_editResidentNo2, m_editName, m_editUserId;
    CButton m_checkSms, m_checkMail;
};

class CUSTPANE_API CUser1102 : public CDialog {
    SCREEN_BASE(CUser1102, IDD_USER1102)
    CUSTOMER_MEMBERS(CUSER1102_HOOKS)
    SCREEN_SELF_DELETING()
    SCREEN_TAB_HANDLER()
public:
    CTabCtrl m_tab;
    CStatic m_staticLog;
};

// The password pages: "취소" acts as closing the page. Their screen binds the edits.
class CUSTPANE_API CUser1102_1 : public CDialog {
    SCREEN_BASE(CUser1102_1, IDD_USER1102_1)
    CUSTOMER_MEMBERS(CUSER1102_1_HOOKS)
};

class CUSTPANE_API CUser1102_2 : public CDialog {
    SCREEN_BASE(CUser1102_2, IDD_USER1102_2)
    CUSTOMER_MEMBERS(CUSER1102_2_HOOKS)
};

class CUSTPANE_API CUser1103 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1103, IDD_USER1103)
    CUSTOMER_BASE_MEMBERS(CUSER1103_HOOKS)

protected:
    CUser1103(UINT templateId, CWnd* parent);
};

// 2103 is 1103 on its own template.
class CUSTPANE_API CUser2103 : public CUser1103 {
public:
    enum { IDD = IDD_USER2103 };
    explicit CUser2103(CWnd* parent = nullptr) : CUser1103(IDD, parent) {}
};

class CUSTPANE_API CUser1202 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1202, IDD_USER1202)
    CUSTOMER_BASE_MEMBERS(CUSER1202_HOOKS)
};

class CUSTPANE_API CUser1204 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1204, IDD_USER1204)
    CUSTOMER_BASE_MEMBERS(CUSER1204_HOOKS)

protected:
    CUser1204(UINT templateId, CWnd* parent);
};

// 2104 is 1204 on its own template.
class CUSTPANE_API CUser2104 : public CUser1204 {
public:
    enum { IDD = IDD_USER2104 };
    explicit CUser2104(CWnd* parent = nullptr) : CUser1204(IDD, parent) {}
};

class CUSTPANE_API CUser1301 : public CDialog {
    SCREEN_BASE(CUser1301, IDD_USER1301)
    CUSTOMER_MEMBERS(CUSER1301_HOOKS)
    SCREEN_SELF_DELETING()
};

class CUSTPANE_API CUser1401 : public CDialog {
    SCREEN_BASE(CUser1401, IDD_USER1401)
    CUSTOMER_MEMBERS(CUSER1401_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CEdit m_editDepositor;
    CButton m_check60350;

protected:
    CUser1401(UINT templateId, CWnd* parent);
};

// 2401 is 1401 on its own template.
class CUSTPANE_API CUser2401 : public CUser1401 {
public:
    enum { IDD = IDD_USER2401 };
    explicit CUser2401(CWnd* parent = nullptr) : CUser1401(IDD, parent) {}
};

// The withdrawal screen keeps the amount (IDC_AMOUNT) grey while the withdrawal button is disabled.
class CUSTPANE_API CUser1403 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1403, IDD_USER1403)
    CUSTOMER_BASE_MEMBERS(CUSER1403_HOOKS)
public:
    CButton m_check60350;

protected:
    CUser1403(UINT templateId, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    CBrush m_brushAmount{RGB(0xD6, 0xD3, 0xCE)};
};

// 1408 is 1403 on its own template, which has no check box IDC_WITHDRAW_CHECK.
class CUSTPANE_API CUser1408 : public CUser1403 {
public:
    enum { IDD = IDD_USER1408 };
    explicit CUser1408(CWnd* parent = nullptr) : CUser1403(IDD, parent) {}

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CUSTPANE_API CUser1501 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1501, IDD_USER1501)
    CUSTOMER_BASE_MEMBERS(CUSER1501_HOOKS)
};

// IDC_LOTS_CURRENT and IDC_LOTS_CHANGE are placeholders the outside-library grids take over.
class CUSTPANE_API CUser1502 : public CCustomerAccountBase {
    SCREEN_BASE(CUser1502, IDD_USER1502)
    CUSTOMER_BASE_MEMBERS(CUSER1502_HOOKS)
};

// The postal-code popup; its screen owns it. IDC_ZIPCODE_GRID is the outside-library grid's placeholder.
class CUSTPANE_API CZipcode : public CDialog {
    SCREEN_BASE(CZipcode, IDD_ZIPCODE)
    CUSTOMER_MEMBERS(CZIPCODE_HOOKS)
public:
    CStatic m_staticLog;
    CEdit m_editSearch;
};
