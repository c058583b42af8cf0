#pragma once
// Screen 1408: collateral money moved from one of the user's accounts to another (domestic and
// overseas alike). The withdrawal account's password first, then what may be moved, then the
// transfer; the server decides the rules.
#include "controls/edits/MyEdits.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screens/customer/frame/CustomerFrame.h"

#include "core/net/ReplyRecords.h"

class CUser1408Dlg : public CCustomerScreen<CUser1408> {
public:
    CUser1408Dlg();
    ~CUser1408Dlg() override;
    MyCommaEdit m_editAmount;
    CMCComboBox m_comboTo;
    bool Ready() const { return m_bReady; }

    // True when `text` may be moved; otherwise the refusal was shown.
    bool CheckTransferAmount(const CString& text);

protected:
    void InitControls() override { m_bReady = true; }
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnAccountChanged() override;
    void OnButtonWithdraw() override;
    void OnButtonWithdrawAll() override;
    void SendScreenQuery() override;
    HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override;

    void Box(const wchar_t* text);
    void OpenMoney(bool open);
    void CloseMoney();
    void FillReceivingCombo();
    void ShowInfo(const withdraw_info_reply& r);
    void ShowResult(const withdraw_info_reply& r);
    void OnReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bReady = true;
    HBRUSH m_hRedBrush = nullptr;
};
