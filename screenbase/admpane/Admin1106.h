#pragma once
// Bases of the customer information screens 1106 and 2106 (one class, on two templates).
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/common/ScreenBase.h"

#define CADMIN1106_HOOKS(HOOK)                                                                                         \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(InitGrid)                                                                                                     \
    HOOK(OnKindChanged)                                                                                                \
    HOOK(OnButtonClearJoin)                                                                                            \
    HOOK(OnButtonClearOrder)                                                                                           \
    HOOK(OnZipcodeSearch) HOOK(OnSearchRequest) HOOK(OnNextRequest) HOOK(OnModifyRequest) HOOK(OnButtonSavePa)

class ADMPANE_API CAdmin1106 : public CResizeDlg {
    SCREEN_BASE(CAdmin1106, IDD_ADMIN1106)
    SCREEN_REQUESTER_KEY()
    SCREEN_SELF_DELETING()
public:
    CADMIN1106_HOOKS(SCREEN_HOOK)
    CStatic m_staticLog;
    CComboBox m_comboKind, m_comboSms, m_comboMail, m_comboRestriction, m_comboState;
    CEdit m_editKeyword, m_editUserId, m_editName, m_editPhone, m_editMobile, m_editEmail;
    CEdit m_editResidentNo, m_editLoginErrors, m_editOrderErrors, m_editAccount, m_editNickname;
    CEdit m_editPostCode, m_editAddress, m_editAddressDetail, m_editBankAccount, m_editHolder;
    CEdit m_editPoints;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    void OnPaint();
    DECLARE_MESSAGE_MAP()

protected:
    // A twin's template and the main grid the status line is anchored under.
    CAdmin1106(UINT templateId, int mainGrid, CWnd* parent);

private:
    int m_nMainGrid = IDC_MEMBER_GRID;
};

// 2106 is 1106 on its own template, with its own main grid.
class ADMPANE_API CAdmin2106 : public CAdmin1106 {
public:
    enum { IDD = IDD_ADMIN2106 };
    explicit CAdmin2106(CWnd* parent = nullptr) : CAdmin1106(IDD, IDC_MEMBER_GRID_2106, parent) {}
};
