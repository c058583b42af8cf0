#pragma once
// Screen 1103: points into collateral. The account password once (the frame's check), the
// account's accumulated points, then an exchange of 10,000 points or more up to the balance.
// What the points are worth is the server's business; the screen shows no amount of money.
#include "controls/edits/MyEdits.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

#include "core/net/ReplyRecords.h"

class CUser1103Dlg : public CCustomerScreen<CUser1103> {
public:
    CUser1103Dlg();
    MyCommaEdit m_editPoints;   // 60001, accumulated, filled by the program
    MyCommaEdit m_editExchange; // 60002, typed

    // Kind 1 runs the account change alone, which queries once when the account is verified.
    void OnScreenUpdate(int kind) override;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void OnAccountChanged() override { ChangeAccount(); }
    void OnButtonVaAuth() override { SearchWithPasswordCheck(); }
    void OnButtonExchange() override;
    void RunSearchHook() override { OnButtonVaAuth(); }
    void SendScreenQuery() override;
    void ClearScreenValues() override;

    void OnPointQueryReply(const ReceivedPacket& reply);
    void OnPointExchangeReply(const ReceivedPacket& reply);
    void OnCancelButton() { CloseScreen(); }
    DECLARE_MESSAGE_MAP()
};
