#pragma once
// Screen 1106, customer information: customers found by kind and keyword, page by page; the
// chosen one's contact data, passwords, bank account, consents, restriction, state and account
// limit changed (only what differs is sent), error counts reset, points granted.
// Passwords and resident numbers never reach a grid cell or a log in the clear.
#include "controls/grid/GridCtrl.h"
#include "screenbase/admpane/Admin1106.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"
#include "screenbase/frames/ZipcodeDlg.h"

#include <map>
#include <string>
#include <vector>

class CAdmin1106Dlg : public CAdmin1106, public CScreenMixin, public CZipcodeOwner {
public:
    CAdmin1106Dlg() = default;
    ~CAdmin1106Dlg() override;

    // What the detail panel holds, as a change compares it.
    struct Detail {
        std::wstring userId, account, email, postCode, address, addressDetail, phone, mobile, bankAccount, holder,
            loginPassword, orderPassword, bankCode;
        std::uint32_t sms = 10, mail = 10, restriction = 43, state = 44;
        std::int64_t loginErrors = 0, orderErrors = 0, maxAccounts = 0;
        bool operator==(const Detail&) const = default;
    };
    Detail ReadDetail();
    void ShowCustomerDetail(int row);
    bool ValidateCustomerDetail();
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    // The postal-code lookup's questions: its pick goes into 14403 and 14402, the focus back to 4493.
    void TakePostalAddress(const std::wstring& code, const std::wstring& address) override;
    CWnd* DetailAddressBox() override { return &m_editAddressDetail; }
    void ShowOwnerStatus(const wchar_t* text) override { m_Frame.SetStatus(text); }

    // "800101-1******": the birth date and one digit, never the whole number.
    static std::wstring MaskResident(const std::string& number);

    CGridCtrl m_Grid;
    admin::CAdminFrame m_Frame;
    CComboBox m_comboBank;
    admin::AdminPaging m_Paging;
    int m_nKindCode = 4;
    std::wstring m_strKeyword;
    std::map<std::wstring, tag_pka1106listdata> m_Customers;
    std::vector<tag_pk_bank_list_data> m_Banks;
    Detail m_Snapshot;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnKindChanged() override;
    void OnButtonClearJoin() override;
    void OnButtonClearOrder() override;
    void OnZipcodeSearch() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnModifyRequest() override;
    void OnButtonSavePa() override;

    void FreeScreen() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnBankList(const ReceivedPacket& reply);
    void OnCustomerList(const ReceivedPacket& reply);
    void OnUpdateReply(const ReceivedPacket& reply);
    void OnActionReply(const ReceivedPacket& reply);
    void OnZipcodeReply(const ReceivedPacket& reply) { TakeZipcodeReply(reply); }
    DECLARE_MESSAGE_MAP()

private:
    void ClearCustomerDetail();
    void ApplyAccountKind(std::uint32_t kind);
    void SendQuery();
    void DropCustomers();
    bool Fail(const wchar_t* text, CWnd& focus);
    std::wstring Text(int id) const;
};
