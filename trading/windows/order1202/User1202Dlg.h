#pragma once
// Screen 1202, the small order window for index futures and options: the customer frame's
// domestic account, its password (checked as soon as four characters are typed) and one mini
// order window, which does the ordering; the screen hands the window its query replies and the
// quantity presets of the saved layout.
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"
#include "trading/windows/mini/OrderMiniDlg.h"
#include "trading/windows/mini/OrderMiniHost.h"

class CUser1202Dlg : public CCustomerScreen<CUser1202>, public IOrderMiniHost {
public:
    CUser1202Dlg();

    // The mini order page asks before an order: true when the account's password is known,
    // else the user is told and the password box takes the focus.
    bool CheckPasswordEntered();
    COrderMiniDlg& OrderWindow() { return m_wndOrder; }

    // IOrderMiniHost
    IScreenServices& ScreenServices() override { return Services(); }
    bool CheckBeforeOrder(COrderMiniDlg&) override { return CheckPasswordEntered(); }
    void SetStatusText(const CString& text) override;
    void OnCodeSet(COrderMiniDlg& window, const std::string& code) override;

    void OnScreenUpdate(int kind) override;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void OnAccountChanged() override;
    void OnAccountPasswordChanged() override;
    // Enter in the password box, as the fourth typed character: the check of the frame.
    void RunSearchHook() override { SearchWithPasswordCheck(); }

    void OnLegQuoteReply(const ReceivedPacket& reply);
    void OnMiniQueryReply(const ReceivedPacket& reply);
    void OnLadderCodeReply(const ReceivedPacket& reply);
    LRESULT OnMouseActivateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void CreateOrderWindow();
    void ShowQuantityPresets();

    COrderMiniDlg m_wndOrder;
};
