#pragma once
// Screen 1102: the login password (first tab) and the four-digit order password of one account
// (second tab). Each page checks its fields, asks, sends one change request and hears the
// server's verdict on the frame. Passwords live only in the edits and, for the moment of
// sending, in copies that are overwritten before they are freed; the fields are emptied after
// every attempt, when a page is left and when the screen closes.
#include "controls/combo/MCComboBox.h"
#include "controls/edits/MyEdits.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

#include <string>

class CUser1102Dlg;

// The three fields of a page and the checks they share.
class CPasswordFields {
public:
    struct Rules {
        std::size_t length;     // the fewest characters (login) or the exact count (order)
        bool digitsOnly;        // the order password
        std::size_t fieldBytes; // what the request's field holds of the 8-bit form
        const wchar_t* tooShort;
    };
    CPasswordFields(CEdit& current, CEdit& fresh, CEdit& confirm) : m_current(current), m_new(fresh), m_confirm(confirm)
    {
    }
    void Init(int limit);
    // The checks in their order; false when one refused (told on `frame` and focused).
    bool Check(const Rules& rules, CUser1102Dlg& frame);
    // Empties the three and focuses the current one.
    void Clear();
    std::wstring Current() const;
    std::wstring Confirmation() const;

private:
    CEdit &m_current, &m_new, &m_confirm;
};

class CUser1102Page1 : public CUser1102_1 {
public:
    CUser1102Page1();
    CUser1102Dlg* m_pFrame = nullptr; // set before the page is created
    IScreenServices& Services() const;
    MyPasswordEdit m_editCurrent, m_editNew, m_editConfirm;
    CPasswordFields m_Fields;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void InitControls() override;
    void OnScreenClose() override;
    void OnModifyRequest() override;
    void OnCancel() override { OnScreenClose(); }
    void OnOK() override {}
};

class CUser1102Page2 : public CUser1102_2 {
public:
    CUser1102Page2();
    CUser1102Dlg* m_pFrame = nullptr; // set before the page is created
    IScreenServices& Services() const;
    char m_szAccount[14] = {};
    std::wstring m_strAccount;
    CMCComboBox m_comboAccount;
    MyNumberEdit m_editCurrent, m_editNew, m_editConfirm;
    CPasswordFields m_Fields;
    BOOL PreTranslateMessage(MSG* msg) override;

    void FillAccountCombo();
    void TakeSelectedAccount();
    void ShowAccountName();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void InitControls() override;
    void OnScreenClose() override;
    void OnAccountChanged() override;
    void OnModifyRequest() override;
    void OnCancel() override { OnScreenClose(); }
    void OnOK() override {}
};

class CUser1102Dlg : public CCustomerScreen<CUser1102> {
public:
    CUser1102Dlg();
    CUser1102Page1 m_Page1;
    CUser1102Page2 m_Page2;
    CDialog* m_pCurrent = nullptr; // the page shown, null until the tabs are built

protected:
    friend class CUser1102Page1;
    friend class CUser1102Page2;
    friend class CPasswordFields;

    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitTabPages() override;
    void OnTabChanged() override;
    void FreeScreen() override;

    // The guest login changes nothing: true when refused (and told).
    static bool RefuseGuest(CUser1102Dlg& frame);
    // A page's change: its checks, the question, the request by `send`, the fields emptied.
    template <class Page, class Send>
    static void ChangePassword(Page& page, const CPasswordFields::Rules& rules, const wchar_t* question,
                               const wchar_t* sending, Send send);
    void OnLoginReply(const ReceivedPacket& reply) { OnReply(reply, false); }
    void OnOrderReply(const ReceivedPacket& reply) { OnReply(reply, true); }
    void OnReply(const ReceivedPacket& reply, bool order);
    DECLARE_MESSAGE_MAP()
};
