#pragma once
// Screen 1111, account information: one account's owner, dates, negotiated commissions, loss-cut
// state and amount and trading restriction; an administrator changes the commissions, the
// loss-cut settings and the restriction.
#include "controls/edits/MyEdits.h"
#include "core/screens/ScreenHost.h"
#include "screenbase/admpane/AdminTabs.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <array>
#include <string>

class CAdmin1111Dlg : public CAdmin1111, public CScreenMixin, public IScreenUpdate {
public:
    CAdmin1111Dlg() = default;

    // The values a change request carries, and the automatic calculation code.
    struct AccountInput {
        std::uint32_t feeInUse = 10;
        std::array<double, 9> rates{};
        std::uint32_t losscutState = 48;
        std::uint32_t losscutAuto = 10;
        std::int64_t losscutAmount = 0;
        std::uint32_t restriction = 43;
        bool operator==(const AccountInput&) const = default;
    };
    AccountInput CollectAccountInput();
    bool ValidateAccountInput();
    void FillAccountCombo();
    // Kind 4 (the account list changed): the combo is filled again and the account re-chosen.
    void OnScreenUpdate(int kind) override;

    admin::CAdminFrame m_Frame;
    CComboBox m_comboAccount;
    MyCommaEdit m_editLosscutAmount; // 10051: grouped by thousands as it is typed
    std::wstring m_strAccount;
    AccountInput m_Snapshot;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitTabPages() override { m_Frame.SetStatus(admin::kQueryDone); }
    void OnTabChanged() override {}
    void OnAccountChanged() override;
    void OnComboFeeUsageChanged() override;
    void OnModifyRequest() override;
    void OnSearchRequest() override;

    void FreeScreen() override { m_Frame.Release(); }
    // "닫기" closes through the one close path.
    void OnCancel() override { CloseScreen(); }
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnInfoReply(const ReceivedPacket& reply);
    void OnUpdateReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void TakeChosenAccount();
    void EmptyFields();
    CEdit* RateEdit(int index);
};
