#pragma once
// Bases of the plain (not resizable) administrator screens and of the parent-account popup.
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ScreenBase.h"

// The hook lists as written: clang-format 14 rewraps them differently on every pass.
// clang-format off
#define CADMIN1107_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(OnModifyRequest)
#define CADMIN1112_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid)
#define CADMIN1204_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid)
#define CADMIN1207_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)
#define CADMIN1504_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnAdminChanged) HOOK(OnKindChanged) HOOK(OnApplyAccountInfo)
#define CADMIN1505_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnAdminChanged) HOOK(OnButtonSca) HOOK(OnApplyAccountInfo)
#define CADMIN1601_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnSearchRequest)                                                                                              \
    HOOK(OnNextRequest)                                                                                                \
    HOOK(OnButtonTotalAccount)                                                                                         \
    HOOK(OnButtonAll)                                                                                                  \
    HOOK(OnButtonSchedule) HOOK(OnButtonExecute) HOOK(OnButtonNotExecute) HOOK(OnButtonPrincipal) HOOK(OnButtonNormal) \
        HOOK(OnButtonLosscut) HOOK(OnButtonOvernight) HOOK(OnApplyAccountInfo) HOOK(OnComboRangeChanged)               \
            HOOK(OnAdminChanged)
#define CADMIN1602_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnAdminChanged)
#define CSCA_HOOKS(HOOK)                                                                                               \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnComboStockChanged)
// clang-format on

// What these bases share: the key, the close hook and their own exchange and initialisation.
#define ADMIN_SCREEN_MEMBERS(HOOKS)                                                                                    \
    SCREEN_REQUESTER_KEY()                                                                                             \
public:                                                                                                                \
    HOOKS(SCREEN_HOOK)                                                                                                 \
                                                                                                                       \
    SCREEN_DIALOG_MEMBERS()

class ADMPANE_API CAdmin1107 : public CDialog {
    SCREEN_BASE(CAdmin1107, IDD_ADMIN1107)
    ADMIN_SCREEN_MEMBERS(CADMIN1107_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CEdit m_editAdminId;
};

class ADMPANE_API CAdmin1112 : public CDialog {
    SCREEN_BASE(CAdmin1112, IDD_ADMIN1112)
    ADMIN_SCREEN_MEMBERS(CADMIN1112_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
};

class ADMPANE_API CAdmin1204 : public CDialog {
    SCREEN_BASE(CAdmin1204, IDD_ADMIN1204)
    ADMIN_SCREEN_MEMBERS(CADMIN1204_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CComboBox m_comboAdmin;
};

class ADMPANE_API CAdmin1207 : public CDialog {
    SCREEN_BASE(CAdmin1207, IDD_ADMIN1207)
    ADMIN_SCREEN_MEMBERS(CADMIN1207_HOOKS)
    SCREEN_SELF_DELETING()
};

class ADMPANE_API CAdmin1504 : public CDialog {
    SCREEN_BASE(CAdmin1504, IDD_ADMIN1504)
    ADMIN_SCREEN_MEMBERS(CADMIN1504_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CComboBox m_comboAdmin, m_comboKind;

protected:
    CAdmin1504(UINT templateId, CWnd* parent);
};

// 2504 is 1504 on its own template.
class ADMPANE_API CAdmin2504 : public CAdmin1504 {
public:
    enum { IDD = IDD_ADMIN2504 };
    explicit CAdmin2504(CWnd* parent = nullptr) : CAdmin1504(IDD, parent) {}
};

class ADMPANE_API CAdmin1505 : public CDialog {
    SCREEN_BASE(CAdmin1505, IDD_ADMIN1505)
    ADMIN_SCREEN_MEMBERS(CADMIN1505_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CComboBox m_comboAdmin;

protected:
    CAdmin1505(UINT templateId, CWnd* parent);
};

// 2505 is 1505 on its own template.
class ADMPANE_API CAdmin2505 : public CAdmin1505 {
public:
    enum { IDD = IDD_ADMIN2505 };
    explicit CAdmin2505(CWnd* parent = nullptr) : CAdmin1505(IDD, parent) {}
};

class ADMPANE_API CAdmin1601 : public CDialog {
    SCREEN_BASE(CAdmin1601, IDD_ADMIN1601)
    ADMIN_SCREEN_MEMBERS(CADMIN1601_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog, m_staticCount;
    CComboBox m_comboAdmin, m_comboRange;
};

class ADMPANE_API CAdmin1602 : public CDialog {
    SCREEN_BASE(CAdmin1602, IDD_ADMIN1602)
    ADMIN_SCREEN_MEMBERS(CADMIN1602_HOOKS)
    SCREEN_SELF_DELETING()
public:
    CStatic m_staticLog;
    CComboBox m_comboAdmin;
};

// The parent-account popup: its screen owns and deletes it.
class ADMPANE_API CSCA : public CDialog {
    SCREEN_BASE(CSCA, IDD_SCA)
    ADMIN_SCREEN_MEMBERS(CSCA_HOOKS)
public:
    CComboBox m_comboStock;
    CStatic m_staticLog, m_staticContent;
};
