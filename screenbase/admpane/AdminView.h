#pragma once
// Base of the administrator view: a log edit and the server's list buttons. Resizable.
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"

#define CADMINVIEW_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)
// The ten view buttons; a screen overrides the ones it serves.
#define CADMINVIEW_BUTTON_HOOKS(HOOK)                                                                                  \
    HOOK(ClickedButtonViewLoginlist)                                                                                   \
    HOOK(ClickedButtonViewMaster)                                                                                      \
    HOOK(ClickedButtonViewVacntlist)                                                                                   \
    HOOK(ClickedButtonViewOrdsession)                                                                                  \
    HOOK(ClickedButtonViewPossession)                                                                                  \
    HOOK(ClickedButtonViewRtrsession)                                                                                  \
    HOOK(ClickedButtonViewRes01)                                                                                       \
    HOOK(ClickedButtonViewRes02) HOOK(ClickedButtonViewSelectAll) HOOK(ClickedButtonViewToExcel)

class ADMPANE_API CAdminView : public CResizeDlg {
    SCREEN_BASE(CAdminView, IDD_ADMIN_VIEW)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    CADMINVIEW_HOOKS(SCREEN_HOOK)
    CADMINVIEW_BUTTON_HOOKS(SCREEN_EMPTY_HOOK)

    CStatic m_staticLog;
    CEdit m_editLog;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    // "지우기": empties the log; no hook.
    void OnBnClickedButtonViewClear() { m_editLog.SetWindowText(L""); }
    DECLARE_MESSAGE_MAP()
};
