#pragma once
// Screen 1403: money out of an account to the bank account registered for it. The account
// password first, then what may be withdrawn, then the request; the server decides the rules,
// the screen checks the minimum and the withdrawable amount.
#include "screenbase/custpane/UserAccounts.h"
#include "screens/customer/withdraw/MoneyOutScreen.h"

class CUser1403Dlg : public CMoneyOutScreen<CUser1403> {
public:
    CUser1403Dlg();

protected:
    void InitGrid() override { InitMoney(); }
    void OnButtonWithdraw() override;
    void SendScreenQuery() override;
    bool SendMoneyRequest(long long amount) override;
    void ShowInfoFields(const withdraw_info_reply& r) override;
    void ClearShownMoney() override;
    DECLARE_MESSAGE_MAP()
};
