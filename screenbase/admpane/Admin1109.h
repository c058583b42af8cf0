#pragma once
// Base of screen 1109, the notice entry: template, bound controls, and one hook per user action.
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ScreenBase.h"

#define CADMIN1109_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnSearchRequest)                                                                                              \
    HOOK(OnNextRequest)                                                                                                \
    HOOK(OnButtonInsert)                                                                                               \
    HOOK(OnButtonUpdate)                                                                                               \
    HOOK(OnButtonDelete) HOOK(OnButtonClear) HOOK(OnRadioInsert1) HOOK(OnRadioInsert2) HOOK(OnRadioInsert3)

class ADMPANE_API CAdmin1109 : public CDialog {
    SCREEN_BASE(CAdmin1109, IDD_ADMIN1109)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    // Hooks, in the order the screens rely on.
    CADMIN1109_HOOKS(SCREEN_HOOK)

    std::int64_t m_tmNotice = 0; // the day of the last query triggered by the notice date picker
    int m_nNoticeKind = 0;       // 0 all, 1 notices, 2 market news, 3 urgent messages

    CStatic m_staticLog;
    CDateTimeCtrl m_dtpNotice;
    CButton m_btnAll, m_radioInsert1, m_radioInsert2, m_radioInsert3, m_btn9949, m_btn9950, m_btn9951;
    CEdit m_editContent;
    CComboBox m_comboKind;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    SCREEN_NOTICE_KINDS()
    DECLARE_MESSAGE_MAP()
};
