#pragma once
// Bases of the customer information screens 1106 and 2106 (one set of controls and handlers).
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"

#define CADMIN1106_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid) HOOK(OnKindChanged) HOOK(OnButtonClearJoin) HOOK(OnButtonClearOrder) HOOK(OnZipcodeSearch)          \
        HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnModifyRequest) HOOK(OnButtonSavePa)

// The members and handlers of both; each class names its own grid.
#define CADMIN1106_MEMBERS()                                                                                           \
    SCREEN_REQUESTER_KEY()                                                                                             \
    SCREEN_SELF_DELETING()                                                                                             \
public:                                                                                                                \
    CADMIN1106_HOOKS(SCREEN_HOOK)                                                                                      \
    CStatic m_staticLog;                                                                                               \
    CComboBox m_comboKind, m_comboSms, m_comboMail, m_comboRestriction, m_comboState;                                  \
    CEdit m_editKeyword, m_editUserId, m_editName, m_editPhone, m_editMobile, m_editEmail;                             \
    CEdit m_editResidentNo, m_editLoginErrors, m_editOrderErrors, m_editAccount, m_editNickname;                       \
    CEdit m_editPostCode, m_editAddress, m_editAddressDetail, m_editBankAccount, m_editHolder;                         \
    CEdit m_editPoints;                                                                                                \
                                                                                                                       \
protected:                                                                                                             \
    void DoDataExchange(CDataExchange* dx) override;                                                                   \
    BOOL OnInitDialog() override;                                                                                      \
    void OnClose()                                                                                                     \
    {                                                                                                                  \
        OnScreenClose();                                                                                               \
    }                                                                                                                  \
    void OnPaint();                                                                                                    \
    DECLARE_MESSAGE_MAP()

class ADMPANE_API CAdmin1106 : public CResizeDlg {
    SCREEN_BASE(CAdmin1106, 5856)
    CADMIN1106_MEMBERS()
};

class ADMPANE_API CAdmin2106 : public CResizeDlg {
    SCREEN_BASE(CAdmin2106, 5875)
    CADMIN1106_MEMBERS()
};
