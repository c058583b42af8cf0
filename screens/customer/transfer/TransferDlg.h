#pragma once
// Screen 1408: collateral money moved from one of the user's accounts to another (domestic and
// overseas alike). The withdrawal account's password first, then what may be moved, then the
// transfer; the server decides the rules.
#include "screenbase/custpane/UserAccounts.h"
#include "screens/customer/withdraw/MoneyOutScreen.h"

class CUser1408Dlg : public CMoneyOutScreen<CUser1408> {
public:
    CUser1408Dlg();
    CMCComboBox m_comboTo;

protected:
    void InitGrid() override;
    void OnAccountChanged() override;
    void OnButtonWithdraw() override;
    void SendScreenQuery() override;
    bool SendMoneyRequest(long long amount) override;
    void MoneyOpened() override { FillReceivingCombo(); }

    void FillReceivingCombo();
    std::wstring ReceivingAccount();
    DECLARE_MESSAGE_MAP()
};
