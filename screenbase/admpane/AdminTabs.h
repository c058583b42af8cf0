#pragma once
// Bases of the tabbed administrator screens 1108, 1110, 1111 and 1701 and of their pages. The
// screens create their pages; the pages belong to the screen, which deletes them.
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/PaneControls.h"

#define CADMIN1108_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitTabPages) HOOK(OnTabChanged)
#define CADMIN1108_1_HOOKS(HOOK)                                                                                       \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnKindChanged) HOOK(OnButtonOk) HOOK(OnSearchRequest) HOOK(OnButtonMissCnt)
#define CADMIN1108_2_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid) HOOK(OnSearchRequest)
#define CADMIN1110_HOOKS(HOOK) CADMIN1108_HOOKS(HOOK)
#define CADMIN1111_OWN_HOOKS(HOOK)                                                                                     \
    HOOK(OnAccountChanged) HOOK(OnComboFeeUsageChanged) HOOK(OnModifyRequest) HOOK(OnSearchRequest)
#define CADMIN1111_HOOKS(HOOK) CADMIN1108_HOOKS(HOOK) CADMIN1111_OWN_HOOKS(HOOK)
#define CADMIN1111_1_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)
#define CADMIN1111_2_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)
#define CADMIN1701_HOOKS(HOOK) CADMIN1108_HOOKS(HOOK)
#define CADMIN1701_2_HOOKS(HOOK)                                                                                       \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid) HOOK(OnAdminChanged) HOOK(OnMonthChanged) HOOK(OnSearchRequest) HOOK(OnNextRequest)
#define CADMIN1701_1_HOOKS(HOOK) CADMIN1701_2_HOOKS(HOOK) HOOK(OnButtonProcess)

// A tab host: the tab control, the status line and the tab hooks; it opens with the controls
// hook, then the pages. V gives the template and the tab control.
template <class V> class ADMPANE_API CAdminTabHost : public CDialog {
    SCREEN_BASE(CAdminTabHost, V::kTemplateId)
    ADMIN_SCREEN_MEMBERS(CADMIN1108_HOOKS)
    SCREEN_SELF_DELETING()
    SCREEN_TAB_HANDLER()
public:
    CTabCtrl m_tab;
    CStatic m_staticLog;
};

// A host's template and tab control.
template <UINT TemplateId, int TabId> struct AdminTabs {
    static constexpr UINT kTemplateId = TemplateId;
    static constexpr int kTabId = TabId;
};
using Admin1108Tabs = AdminTabs<IDD_ADMIN1108, IDC_ADMIN1108_TABS>;
using Admin1110Tabs = AdminTabs<IDD_ADMIN1110, IDC_ADMIN1110_TABS>;
using Admin1111Tabs = AdminTabs<IDD_ADMIN1111, IDC_ADMIN1111_TABS>;
using Admin1701Tabs = AdminTabs<IDD_ADMIN1701, IDC_ADMIN1701_TABS>;
using CAdmin1108 = CAdminTabHost<Admin1108Tabs>;
using CAdmin1110 = CAdminTabHost<Admin1110Tabs>;
using CAdmin1701 = CAdminTabHost<Admin1701Tabs>;

class ADMPANE_API CAdmin1108_1 : public CDialog {
    SCREEN_BASE(CAdmin1108_1, IDD_ADMIN1108_1)
    ADMIN_SCREEN_MEMBERS(CADMIN1108_1_HOOKS)
public:
    CComboBox m_comboKind, m_comboLevel, m_comboClosed;
    CEdit m_editName, m_editErrorCount, m_editOpened, m_editClosed;
};

class ADMPANE_API CAdmin1108_2 : public CDialog {
    SCREEN_BASE(CAdmin1108_2, IDD_ADMIN1108_2)
    ADMIN_SCREEN_MEMBERS(CADMIN1108_2_HOOKS)
public:
    CEdit m_edit10061, m_edit10058, m_edit10062, m_edit10063, m_edit1037, m_edit1038, m_edit10044;
    CEdit m_edit10051, m_edit10043, m_edit10050, m_edit10045, m_edit10052, m_edit10064, m_edit63058;
    CEdit m_edit63059, m_edit10053, m_edit10081, m_edit10082, m_edit10083, m_edit10084;
    CIPAddressCtrl m_ipAddress;
};

// 1111 is a tab host with the account's settings beside its pages.
class ADMPANE_API CAdmin1111 : public CAdminTabHost<Admin1111Tabs> {
public:
    explicit CAdmin1111(CWnd* parent = nullptr);
    ~CAdmin1111() override;
    CADMIN1111_OWN_HOOKS(SCREEN_HOOK)
    CComboBox m_comboFeeUsage, m_comboLosscut, m_comboAutoLosscut, m_comboRestriction;
    CEdit m_edit1016, m_edit10079, m_edit10040, m_edit10031, m_edit10050, m_edit10045, m_edit10052;
    CEdit m_edit10047, m_edit10055, m_edit10046, m_edit10077, m_edit10053, m_edit10054, m_edit10081;
    CEdit m_edit10083, m_edit10082, m_edit10084;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};

class ADMPANE_API CAdmin1111_1 : public CDialog {
    SCREEN_BASE(CAdmin1111_1, IDD_ADMIN1111_1)
    ADMIN_SCREEN_MEMBERS(CADMIN1111_1_HOOKS)

protected:
    CAdmin1111_1(UINT templateId, CWnd* parent);
};

// The second page of 1111 is the first on its own template.
class ADMPANE_API CAdmin1111_2 : public CAdmin1111_1 {
public:
    enum { IDD = IDD_ADMIN1111_2 };
    explicit CAdmin1111_2(CWnd* parent = nullptr) : CAdmin1111_1(IDD, parent) {}
};

class ADMPANE_API CAdmin1701_2 : public CDialog {
    SCREEN_BASE(CAdmin1701_2, IDD_ADMIN1701_2)
    ADMIN_SCREEN_MEMBERS(CADMIN1701_2_HOOKS)
public:
    CComboBox m_comboAdmin, m_comboMonth;

protected:
    CAdmin1701_2(UINT templateId, CWnd* parent);
};

// The first settlement page of 1701 is the second on its own template, with the settlement button.
class ADMPANE_API CAdmin1701_1 : public CAdmin1701_2 {
public:
    enum { IDD = IDD_ADMIN1701_1 };
    explicit CAdmin1701_1(CWnd* parent = nullptr);
    ~CAdmin1701_1() override;
    virtual void OnButtonProcess() = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
