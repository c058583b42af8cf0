#pragma once
// Bases of the small dialogs the trading windows open: order confirmations, the mini order
// window and its pages, the quantity, series, price and unfilled-order pickers, the stop-loss
// settings and the password-error notice. The window that opens one owns it.
#include "screenbase/common/ScreenBase.h"
#include "screenbase/custpane/CustpaneApi.h"
#include "screenbase/custpane/CustpaneIds.h"

// The hook lists as written: clang-format 14 rewraps them differently on every pass.
// clang-format off
#define CAMOUNT_HOOKS(HOOK)
#define CEXPCODE_HOOKS(HOOK) HOOK(OnButtonFuture1) HOOK(OnButtonFuture2) HOOK(OnButtonFuture3) HOOK(OnButtonFuture4)
#define CHOGA_HOOKS(HOOK) HOOK(OnButtonMax) HOOK(OnButtonMin)
#define CORDERCHECK_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose) HOOK(InitGrid)
#define CORDERCHECK2_HOOKS(HOOK) CORDERCHECK_HOOKS(HOOK) HOOK(OnOkButton)
#define CORDERMINI_HOOKS(HOOK) HOOK(OnTabChanged)
#define CORDERMINI_1_HOOKS(HOOK)                                                                                       \
    HOOK(OnButtonOrder)                                                                                                \
    HOOK(OnButtonSelect)                                                                                               \
    HOOK(OnButtonFo)                                                                                                   \
    HOOK(OnButtonCp)                                                                                                   \
    HOOK(OnButtonAmount)                                                                                               \
    HOOK(OnButtonPrice)                                                                                                \
    HOOK(OnButtonAmountNew) HOOK(OnButtonAmountLiq) HOOK(OnButtonAmountPoss) HOOK(OnButtonYetContract)                 \
        HOOK(OnComboExpcodeChanged) HOOK(OnComboTypeChanged)
#define CORDERMINI_2_HOOKS(HOOK)
#define CSTOPSENSE_HOOKS(HOOK)                                                                                         \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(OnCheckLoss)                                                                                                  \
    HOOK(OnCheckTrail)                                                                                                 \
    HOOK(OnCheckLoss1)                                                                                                 \
    HOOK(OnCheckLoss2)                                                                                                 \
    HOOK(OnCheckTrail1)                                                                                                \
    HOOK(OnRadioLossTick) HOOK(OnRadioLossPrice) HOOK(OnRadioLossRate) HOOK(OnRadioTrailTick) HOOK(OnRadioTrailPrice)  \
        HOOK(OnRadioTrailRate) HOOK(OnOkButton) HOOK(OnCancelButton) HOOK(OnEditLoss1Changed) HOOK(OnEditLoss2Changed) \
            HOOK(OnEditTrail1Changed) HOOK(OnEditTrail2Changed)
#define CVAPWD_HOOKS(HOOK) HOOK(InitControls)
#define CYETCONTRACT_HOOKS(HOOK)
// clang-format on

// Template and class only: the derived pickers and page do everything else.
class CUSTPANE_API CAmount : public CDialog {
    SCREEN_BASE(CAmount, IDD_AMOUNT)
};

class CUSTPANE_API CYetContract : public CDialog {
    SCREEN_BASE(CYetContract, IDD_YET_CONTRACT)
};

class CUSTPANE_API COrderMini_2 : public CDialog {
    SCREEN_BASE(COrderMini_2, IDD_ORDER_MINI_2)
};

// The series picker: "닫기" only hides it, so its owner shows the same picker again.
class CUSTPANE_API CExpcode : public CDialog {
    SCREEN_BASE(CExpcode, IDD_EXPCODE)
public:
    CEXPCODE_HOOKS(SCREEN_HOOK)

protected:
    void OnBnClickedButtonClose() { ShowWindow(SW_HIDE); }
    DECLARE_MESSAGE_MAP()
};

class CUSTPANE_API CHoga : public CDialog {
    SCREEN_BASE(CHoga, IDD_HOGA)
public:
    CHOGA_HOOKS(SCREEN_HOOK)

protected:
    DECLARE_MESSAGE_MAP()
};

// The single confirmation: OK and cancel keep the dialog's own handling.
class CUSTPANE_API COrderCheck : public CDialog {
    SCREEN_BASE(COrderCheck, IDD_ORDER_CHECK)
public:
    CORDERCHECK_HOOKS(SCREEN_HOOK)

protected:
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    DECLARE_MESSAGE_MAP()
};

// The bulk confirmation: its hook runs before OK ends the dialog.
class CUSTPANE_API COrderCheck2 : public CDialog {
    SCREEN_BASE(COrderCheck2, IDD_ORDER_CHECK2)
public:
    CORDERCHECK2_HOOKS(SCREEN_HOOK)

protected:
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    void OnBnClickedOk()
    {
        OnOkButton();
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};

class CUSTPANE_API COrderMini : public CDialog {
    SCREEN_BASE(COrderMini, IDD_ORDER_MINI)
    SCREEN_TAB_HANDLER()
public:
    CORDERMINI_HOOKS(SCREEN_HOOK)
    CTabCtrl m_tab;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()
};

class CUSTPANE_API COrderMini_1 : public CDialog {
    SCREEN_BASE(COrderMini_1, IDD_ORDER_MINI_1)
public:
    CORDERMINI_1_HOOKS(SCREEN_HOOK)

protected:
    DECLARE_MESSAGE_MAP()
};

// The stop-loss settings: "설정" and "취소" call their hooks and leave the dialog open.
class CUSTPANE_API CStopSense : public CDialog {
    SCREEN_BASE(CStopSense, IDD_STOP_SENSE)
    SCREEN_REQUESTER_KEY()
public:
    CSTOPSENSE_HOOKS(SCREEN_HOOK)
    CButton m_checkLoss, m_checkTrail, m_radioLossTick, m_radioLossPrice, m_radioLossRate;
    CButton m_radioTrailTick, m_radioTrailPrice, m_radioTrailRate, m_checkLoss1, m_checkLoss2, m_checkTrail1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnClose() { OnScreenClose(); }
    DECLARE_MESSAGE_MAP()
};

// The account password error notice: the count and the account are set before it opens.
class CUSTPANE_API CVapwd : public CDialog {
    SCREEN_BASE(CVapwd, IDD_VAPWD)
public:
    CVAPWD_HOOKS(SCREEN_HOOK)
    void SetMissCount(int count) { m_nMissCount = count; }
    void SetVANumber(CString number) { m_strVANumber = number; }

    int m_nMissCount = 0;
    CString m_strVANumber;
    CEdit m_editVANumber;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClose() { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};
