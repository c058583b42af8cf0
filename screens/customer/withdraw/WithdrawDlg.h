#pragma once
// Screen 1403: money out of an account to the bank account registered for it. The account
// password first, then what may be withdrawn, then the request; the server decides the rules,
// the screen checks the minimum and the withdrawable amount.
#include "controls/edits/MyEdits.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screens/customer/frame/CustomerFrame.h"

#include "core/net/ReplyRecords.h"

class CUser1403Dlg : public CCustomerScreen<CUser1403> {
public:
    CUser1403Dlg();
    ~CUser1403Dlg() override;
    MyCommaEdit m_editAmount;
    bool Ready() const { return m_bReady; }

    // True when `text` may be asked for; otherwise the refusal was shown.
    bool CheckWithdrawAmount(const CString& text);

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
    void CloseMoney(bool showZero);
    void OpenMoney(bool open);
    void ShowInfo(const withdraw_info_reply& r);
    void ShowResult(const withdraw_info_reply& r);
    void OnWithdrawReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bReady = true;
    HBRUSH m_hRedBrush = nullptr;
};
