#pragma once
// What the customer account and period bases share, on a plain or a resizable dialog: the
// requester key, self-deletion, the status line 60019 they bind, and WM_CLOSE calling the close
// hook.
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"
#include "screenbase/custpane/CustpaneApi.h"

template <class Dialog> class CUSTPANE_API CCustomerBase : public Dialog {
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    SCREEN_HOOK(OnScreenClose)
    CStatic m_staticLog;

protected:
    CCustomerBase(UINT templateId, CWnd* parent);
    ~CCustomerBase() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() { OnScreenClose(); }
    DECLARE_MESSAGE_MAP()
};

// What each base on it adds: its hooks, its opening steps and its map.
#define CUSTOMER_BASE_MEMBERS(HOOKS)                                                                                   \
public:                                                                                                                \
    HOOKS(SCREEN_HOOK)                                                                                                 \
                                                                                                                       \
protected:                                                                                                             \
    BOOL OnInitDialog() override;                                                                                      \
    DECLARE_MESSAGE_MAP()
