#pragma once
// Bases of the request lists over a period: deposits 1405, withdrawals 1406, both 1407 (each
// resizable), and the product and lots changes 1503.
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"

#define CADMIN1405_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnAdminChanged)                                                                                               \
    HOOK(OnKindChanged) HOOK(OnButtonCancel) HOOK(OnButtonDeposit) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CADMIN1406_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnAdminChanged) HOOK(OnComboGugunChanged) HOOK(OnButtonTransfer) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CADMIN1407_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnAccountChanged) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CADMIN1503_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnAdminChanged)

#define ADMIN_PERIOD_LIST_MEMBERS()                                                                                    \
    SCREEN_REQUESTER_KEY()                                                                                             \
    SCREEN_SELF_DELETING()                                                                                             \
    SCREEN_PICKER_PAIR()                                                                                               \
                                                                                                                       \
public:                                                                                                                \
    CStatic m_staticLog;                                                                                               \
                                                                                                                       \
    SCREEN_DIALOG_MEMBERS()

class ADMPANE_API CAdmin1405 : public CResizeDlg {
    SCREEN_BASE(CAdmin1405, IDD_ADMIN1405)
    ADMIN_PERIOD_LIST_MEMBERS()
public:
    CADMIN1405_HOOKS(SCREEN_HOOK)
    CComboBox m_comboAdmin, m_comboKind;
};

class ADMPANE_API CAdmin1406 : public CResizeDlg {
    SCREEN_BASE(CAdmin1406, IDD_ADMIN1406)
    ADMIN_PERIOD_LIST_MEMBERS()
public:
    CADMIN1406_HOOKS(SCREEN_HOOK)
    CComboBox m_comboAdmin, m_comboGugun;
};

class ADMPANE_API CAdmin1407 : public CResizeDlg {
    SCREEN_BASE(CAdmin1407, IDD_ADMIN1407)
    ADMIN_PERIOD_LIST_MEMBERS()
public:
    CADMIN1407_HOOKS(SCREEN_HOOK)
    CEdit m_editPassword;
};

class ADMPANE_API CAdmin1503 : public CDialog {
    SCREEN_BASE(CAdmin1503, IDD_ADMIN1503)
    ADMIN_PERIOD_LIST_MEMBERS()
public:
    CADMIN1503_HOOKS(SCREEN_HOOK)
    CComboBox m_comboAdmin;
};
