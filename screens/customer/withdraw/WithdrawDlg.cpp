#include "screens/customer/withdraw/WithdrawDlg.h"

#include "core/net/MyIOCPC.h"

namespace {

constexpr int kBank = IDC_BANK_NAME, kHolder = IDC_ACCOUNT_HOLDER, kBankAccount = IDC_BANK_ACCOUNT;

} // namespace

BEGIN_MESSAGE_MAP(CUser1403Dlg, CMoneyOutScreen<CUser1403>)
    ON_PACKET(UM_WITHDRAW_REPLY, &CUser1403Dlg::OnMoneyReply)
END_MESSAGE_MAP()

CUser1403Dlg::CUser1403Dlg()
    : CMoneyOutScreen(customer::MoneyOutFrameSpec(AccountVariant::All),
                      {500, L"최소 500원부터 출금 가능합니다.", L"withdrawal", 0})
{
}

void CUser1403Dlg::ClearShownMoney()
{
    for (int id : {kBank, kHolder, kBankAccount, customer::kWithdrawable})
        ::SetDlgItemTextW(m_hWnd, id, L"");
}

void CUser1403Dlg::SendScreenQuery()
{
    auto info = KeyedRequest<withdraw_info_req>(RequesterKey());
    PutText(info.account, AccountBytes());
    Services().Client().Send(info); // value 0: the withdrawal's figures
}

void CUser1403Dlg::OnButtonWithdraw()
{
    if (Account().empty()) {
        Tell(customer::kNoAccount);
        return;
    }
    if (GetDlgItem(kBankAccount)->GetWindowText().IsEmpty()) {
        Tell(L"은행계좌번호가 존재하지 않습니다.");
        return;
    }
    RequestMoney();
}

bool CUser1403Dlg::SendMoneyRequest(long long amount)
{
    const CString bankAccount = GetDlgItem(kBankAccount)->GetWindowText();
    auto apply = KeyedRequest<withdraw_apply_req>(RequesterKey());
    PutText(apply.account, AccountBytes());
    PutText(apply.bank_account, ProtocolText(bankAccount).bytes());
    apply.amount = amount;
    if (Services().Client().Send(apply))
        return true;
    OpenMoney(true);
    Tell(customer::kRequestFailed);
    return false;
}

void CUser1403Dlg::ShowInfoFields(const withdraw_info_reply& r)
{
    ::SetDlgItemTextW(m_hWnd, kBank, customer::TextOf(r.bank).c_str());
    ::SetDlgItemTextW(m_hWnd, kHolder, customer::TextOf(r.holder).c_str());
    ::SetDlgItemTextW(m_hWnd, kBankAccount, customer::TextOf(r.bank_account).c_str());
}
