#pragma once
// Screen 1501: the settlement statement of an account the customer wants to close, and the
// closure request. The server computes every figure; the screen shows them.
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/ScreenControls.h"

#include "core/net/ReplyRecords.h"

class CUser1501Dlg : public CCustomerScreen<CUser1501> {
public:
    CUser1501Dlg();
    bool Ready() const { return m_ReadyLine.Ready(); }

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void OnAccountChanged() override;
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnButtonWithdraw() override;
    void SendScreenQuery() override;
    HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override;

    void Tell(const wchar_t* text, const wchar_t* caption);
    void SetReady(bool ready);
    void OnQueryReply(const ReceivedPacket& reply);
    void OnApplyReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    customer::CReadyStatusLine m_ReadyLine;
};
