#pragma once
// CVEXALInitDlg: the start-up download that the menu window runs once after login. It sends
// the four start-up requests, follows their replies on a progress bar and installs what they
// carry: the administrator accounts with the service goods and exchange rate, the user's
// accounts, the user's own orders and the master codes. It ends by itself when all four were
// good; a bad reply, or replies that do not all come within the time bound, leave it open
// with the failure text until the user closes it.
#include "core/market/OrderData.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <functional>
#include <vector>

class CVEXALInitDlg : public CDialog {
public:
    enum { IDD = 138 };
    static constexpr int kReplies = 4;
    static constexpr DWORD kDefaultTimeoutMs = 30000;

    explicit CVEXALInitDlg(CWnd* parent = nullptr);

    // Where the own orders go (the order store, which lives with the order screens); it
    // replaces the store's orders with the list. Unset: the orders stay in m_OwnOrders only.
    using OwnOrdersSink = std::function<void(const std::vector<order_data>&)>;
    static void SetOwnOrdersSink(OwnOrdersSink sink);

    int m_nReceived = 0;
    int m_nSucceeded = 0;
    CProgressCtrl m_Progress;
    CWnd* m_pMenu = nullptr;
    // How long the replies may take before the download counts as failed.
    DWORD m_nTimeoutMs = kDefaultTimeoutMs;
    std::vector<order_data> m_OwnOrders;

    bool HasFailed() const { return m_bFailed; }
    bool HasTimedOut() const { return m_bTimedOut; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnAdminAccountList(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccountList(WPARAM wParam, LPARAM lParam);
    LRESULT OnMyOrders(WPARAM wParam, LPARAM lParam);
    LRESULT OnMasterCodes(WPARAM wParam, LPARAM lParam);
    // The four requests; a test without a server replaces them.
    virtual void SendRequests();
    DECLARE_MESSAGE_MAP()

private:
    void Count(bool succeeded);
    // A reply that cannot be read: logged, and counted as a failed one.
    void Refuse(const wchar_t* what, std::size_t size);
    void SetStatus(const wchar_t* text);
    void Fail();

    ULONGLONG m_nStarted = 0;
    bool m_bFailed = false;
    bool m_bTimedOut = false;
    bool m_bDone = false;
};
