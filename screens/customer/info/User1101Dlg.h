#pragma once
// Screen 1101: the logged-in customer's registered information. Nickname, e-mail, telephones,
// postal address (through the postal-code lookup the screen owns) and the two consents may be
// changed; only what differs from the loaded record is sent. No account, no password check.
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/ZipcodeDlg.h"

#include <cstdint>
#include <string>

class CUser1101Dlg : public CCustomerScreen<CUser1101>, public CZipcodeOwner {
public:
    CUser1101Dlg();

    // What the change compares against: the record as loaded, or as last changed.
    struct Loaded {
        std::wstring userId, nickname, email, mobile, phone, postCode, address, addressDetail;
        std::uint32_t sms = 11, mail = 11; // 10 consent, 11 none
    };
    const Loaded& LoadedValues() const { return m_Loaded; }

    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override
    {
        return ZipcodeGridAction(gridId, action, cell);
    }

    // The popup's questions.
    void TakePostalAddress(const std::wstring& code, const std::wstring& address) override;
    CWnd* DetailAddressBox() override { return &m_editAddressDetail; }
    void ShowOwnerStatus(const wchar_t* text) override { ShowStatus(text); }

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void OnZipcodeSearch() override { OpenZipcodeLookup(*this, Services(), ScreenNumber(), RequesterKey()); }
    void OnModifyRequest() override;
    // No account: nothing to query when a password is verified.
    void OnPasswordVerified() override {}
    void FreeScreen() override;
    void OnOK() override {}
    void OnCancel() override { OnScreenClose(); }
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnInfoReply(const ReceivedPacket& reply);
    void OnUpdateReply(const ReceivedPacket& reply);
    void OnZipcodeReply(const ReceivedPacket& reply) { TakeZipcodeReply(reply); }
    DECLARE_MESSAGE_MAP()

private:
    // The eight texts as the edits hold them now, trimmed, and the consents as ticked.
    Loaded Current() const;
    bool Refuse(const wchar_t* text, CWnd* focus);

    Loaded m_Loaded;
};
