#pragma once
// Screen 1401: a customer announces a deposit into one of his accounts, sent to one of the
// operator's bank accounts of the start-up download; an administrator books it later. No
// account password is asked.
#include "controls/edits/MyEdits.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

class CUser1401Dlg : public CCustomerScreen<CUser1401> {
public:
    CUser1401Dlg();
    CMCComboBox m_comboBank;
    MyCommaEdit m_editAmount;

    // The amount check of the deposit: true when `amount` may be asked for; otherwise the
    // refusal was shown and the amount box focused.
    bool CheckDepositAmount(long long amount);

protected:
    void InitControls() override {}
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAccountChanged() override { ChangeAccount(); }
    void OnComboBankChanged() override { ShowBankDetails(); }
    void OnButtonDeposit() override;
    void OnPasswordVerified() override {}
    void ShowBankDetails();
    void Refuse(const wchar_t* text, CWnd* focus = nullptr);
    void OnDepositReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};
