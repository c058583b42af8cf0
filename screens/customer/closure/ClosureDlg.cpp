#include "screens/customer/closure/ClosureDlg.h"

#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using customer::TextOf;

constexpr const wchar_t* kCaption = L"계좌폐쇄신청";
constexpr const wchar_t* kQueryCaption = L"중도해약 및 출금신청";
constexpr int kQuery = IDC_MONEY_QUERY, kClose = IDC_CLOSE_ACCOUNT;
constexpr int kValueBoxes[] = {IDC_BANK_NAME,        IDC_BANK_ACCOUNT, IDC_ACCOUNT_HOLDER,       IDC_CLOSURE_COLLATERAL,
                               IDC_CLOSURE_REALISED, IDC_CLOSURE_FEES, IDC_CLOSURE_TRANSFER_FEE, IDC_CLOSURE_TOTAL,
                               IDC_CLOSURE_POINTS};

CustomerFrameSpec ClosureSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.queryButton = kQuery;
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1501Dlg, CCustomerScreen<CUser1501>)
    ON_QUERY_REPLY(UM_CLOSE_ACCOUNT_QUERY_REPLY, &CUser1501Dlg::OnQueryReply)
    ON_PACKET(UM_CLOSE_ACCOUNT_APPLY_REPLY, &CUser1501Dlg::OnApplyReply)
END_MESSAGE_MAP()

CUser1501Dlg::CUser1501Dlg() : CCustomerScreen(ClosureSpec()) {}

void CUser1501Dlg::InitControls()
{
    InitFrame();
    ShowQueryDone();
    ::EnableWindow(::GetDlgItem(m_hWnd, kClose), FALSE);
}

void CUser1501Dlg::OnAccountChanged()
{
    for (int id : kValueBoxes)
        ::SetDlgItemTextW(m_hWnd, id, L"");
    ChangeAccount();
}

void CUser1501Dlg::SendScreenQuery()
{
    BeginQuery();
    close_account_query_req query{};
    query.key = RequesterKey();
    PutText(query.account, AccountBytes());
    QuerySent(Services().Client().Send(query));
}

void CUser1501Dlg::SetReady(bool ready)
{
    m_ReadyLine.SetReady(ready, m_pStatus);
}

void CUser1501Dlg::Tell(const wchar_t* text, const wchar_t* caption)
{
    ShowStatus(text);
    ScreenMessageBox(m_hWnd, text, caption, MB_OK);
}

void CUser1501Dlg::OnQueryReply(const ReceivedPacket& reply)
{
    const auto r = ReadCloseAccountQueryReply(reply.data(), reply.size());
    if (!r) {
        Services().WriteLog(L"closure statement dropped: " + std::to_wstring(reply.size()) + L" bytes");
        ::EnableWindow(::GetDlgItem(m_hWnd, kClose), FALSE);
        SetReady(false);
        Tell(customer::kRequestFailed, kQueryCaption);
        return;
    }
    if (r->result == 1) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kClose), TRUE);
        SetReady(true);
        ShowQueryDone();
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, kClose), FALSE);
        SetReady(false);
        const std::wstring message = TextOf(r->message);
        if (!message.empty())
            Tell(message.c_str(), kQueryCaption);
        else if (r->result == 2)
            Tell(customer::kRequestFailed, kQueryCaption);
        else if (r->result == 4)
            Tell(customer::kNoPermission, kQueryCaption);
        else if (r->result == 5)
            Tell(L"출금신청은 08:00 ~ 16:30에만 가능합니다.", kCaption);
        else if (r->result == 6)
            Tell(L"미결제약정 또는 미체결주문이 존재합니다.", kCaption);
        else if (r->result == 7)
            Tell(L"미처리된 입금 신청내역이 존재합니다.", kCaption);
        else
            Tell(L"결과값이 잘못되었습니다.", kCaption); // the user must learn the account is not closing
    }
    // A refused statement still shows the server's figures.
    ::SetDlgItemTextW(m_hWnd, IDC_BANK_NAME, TextOf(r->bank).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_BANK_ACCOUNT, TextOf(r->bank_account).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_ACCOUNT_HOLDER, TextOf(r->holder).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_COLLATERAL, FormatInt64WithCommas(r->open_collateral).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_REALISED, FormatInt64WithCommas(r->realised).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_FEES, FormatInt64WithCommas(r->fees).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_TRANSFER_FEE, FormatInt64WithCommas(r->transfer_fee).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_POINTS, FormatInt64WithCommas(r->points).c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_CLOSURE_TOTAL, FormatInt64WithCommas(r->total).c_str());
}

void CUser1501Dlg::OnButtonWithdraw()
{
    if (Account().empty()) {
        ShowStatus(customer::kNoAccount);
        return;
    }
    if (Services().User().guest) {
        ScreenMessageBox(m_hWnd, L"Guest 계정은 계좌폐쇄가 불가합니다.", L"Tavrin", MB_OK);
        return;
    }
    if (!PasswordKnown())
        return;
    if (ShowScreenBox(L"계좌폐쇄신청을 하시겠습니까?\n폐쇄신청이 완료되면 계좌사용이 불가능 합니다.",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // No second closure goes out before the next statement: the button waits for it.
    ::EnableWindow(::GetDlgItem(m_hWnd, kClose), FALSE);
    close_account_apply_req apply{};
    apply.key = RequesterKey();
    PutText(apply.account, AccountBytes());
    Services().Client().Send(apply);
    ShowStatus(L"계좌폐쇄 신청중 입니다...");
}

void CUser1501Dlg::OnApplyReply(const ReceivedPacket& reply)
{
    const auto r = ReadCloseAccountApplyReply(reply.data(), reply.size());
    if (!r) {
        Services().WriteLog(L"closure reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        SetReady(false);
        Tell(customer::kRequestFailed, kCaption);
        return;
    }
    if (r->result == 1) {
        // Success leaves the button off until a new statement is asked for.
        SetReady(true);
        Tell(L"계좌폐쇄신청 성공하였습니다.", kCaption);
        return;
    }
    SetReady(false);
    const std::wstring message = TextOf(r->message);
    if (!message.empty())
        Tell(message.c_str(), kCaption);
    else if (r->result == 2)
        Tell(customer::kRequestFailed, kCaption);
    else if (r->result == 4)
        Tell(customer::kNoPermission, kCaption);
    else if (r->result == 5)
        Tell(L"계좌폐쇄 신청은 08:00 ~ 16:30에만 가능합니다.", kCaption);
    else if (r->result == 6)
        Tell(L"미결제약정 또는 미체결주문이 존재합니다.", kCaption);
    else if (r->result == 7)
        Tell(L"미처리된 입출금신청내역이 존재합니다.", kCaption);
    else
        Tell(L"결과값이 잘못되었습니다.", kCaption);
}

HBRUSH CUser1501Dlg::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (HBRUSH red = m_ReadyLine.Brush(dc, wnd, m_pStatus))
        return red;
    return CCustomerFrame::StatusLineBrush(dc, wnd);
}
