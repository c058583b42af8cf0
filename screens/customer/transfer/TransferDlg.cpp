#include "screens/customer/transfer/TransferDlg.h"

#include "core/market/MarketCode.h"
#include "core/net/MyIOCPC.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"

namespace {

constexpr int kTo = IDC_TRANSFER_TO;

} // namespace

BEGIN_MESSAGE_MAP(CUser1408Dlg, CMoneyOutScreen<CUser1408>)
    ON_PACKET(UM_WITHDRAW_REPLY, &CUser1408Dlg::OnMoneyReply)
    ON_PACKET(UM_ACCOUNT_TRANSFER_REPLY, &CUser1408Dlg::OnMoneyReply)
END_MESSAGE_MAP()

CUser1408Dlg::CUser1408Dlg()
    : CMoneyOutScreen(customer::MoneyOutFrameSpec(AccountVariant::AllTagged),
                      {1, L"최소 1원부터 출금 가능합니다.", L"transfer", kTo})
{
}

void CUser1408Dlg::InitGrid()
{
    ReplaceWithColumnCombo(*this, kTo, m_comboTo);
    if (m_comboTo.GetSafeHwnd()) {
        const int columns = IsAdministrator() ? 3 : 2;
        for (int c = 0; c < columns; ++c)
            m_comboTo.AddColumn();
        m_comboTo.EnableWindow(FALSE);
    }
    InitMoney();
}

void CUser1408Dlg::FillReceivingCombo()
{
    if (!m_comboTo.GetSafeHwnd())
        return;
    m_comboTo.ResetContent();
    CVirtualAccount* accounts = Services().Accounts();
    if (accounts) {
        const bool admin = IsAdministrator();
        for (const auto& record : accounts->GetRecords()) {
            const std::wstring account = customer::TextOf(record.account);
            // Every other account of the user; nothing else is filtered.
            if (account.empty() || account == Account())
                continue;
            auto* row = new CMCRow();
            int c = 0;
            row->SetCellText(c++, account.c_str());
            if (admin)
                row->SetCellText(c++, customer::TextOf(record.name).c_str());
            row->SetCellText(c, IsDomesticAccount(account) ? L"(국내)" : L"(해외)");
            if (!m_comboTo.AddRow(row))
                delete row;
        }
    }
    m_comboTo.FitColumnWidths();
    m_comboTo.SetCurSel(m_comboTo.GetCount() > 0 ? 0 : -1);
}

void CUser1408Dlg::OnAccountChanged()
{
    if (m_comboTo.GetSafeHwnd())
        m_comboTo.ResetContent();
    CMoneyOutScreen::OnAccountChanged();
}

void CUser1408Dlg::SendScreenQuery()
{
    auto info = KeyedRequest<withdraw_info_req>(RequesterKey());
    PutText(info.account, AccountBytes());
    info.value = 1; // the transfer's figures
    Services().Client().Send(info);
}

std::wstring CUser1408Dlg::ReceivingAccount()
{
    const int item = m_comboTo.GetSafeHwnd() ? m_comboTo.GetCurSel() : -1;
    CMCRow* row = item >= 0 ? m_comboTo.GetRow(item) : nullptr;
    return row ? std::wstring(row->GetCellText(0).GetString()) : std::wstring();
}

void CUser1408Dlg::OnButtonWithdraw()
{
    if (Account().empty() || ReceivingAccount().empty()) {
        Tell(L"은행계좌번호가 존재하지 않습니다.");
        return;
    }
    RequestMoney();
}

bool CUser1408Dlg::SendMoneyRequest(long long amount)
{
    // On a refusal the builder told the user; the buttons stay off.
    auto r = AccountRequest<account_transfer_req>(RequesterKey(), AccountBytes());
    PutText(r.account2, ProtocolText(ReceivingAccount()).bytes());
    r.amount = amount;
    return Services().Client().SendReported(r);
}
