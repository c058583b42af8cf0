#include "screens/customer/transfer/TransferDlg.h"

#include "core/global/Global.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"

namespace {

constexpr const wchar_t* kCaption = L"출금신청";
constexpr int kWithdrawable = 60870, kTo = 60770, kAmount = 60760, kWithdraw = 60830, kWithdrawAll = 60831;
constexpr int kQuery = 60850;
constexpr COLORREF kRedLine = RGB(255, 50, 50);

CustomerFrameSpec TransferSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::AllTagged;
    s.caption = kCaption;
    s.queryButton = kQuery;
    s.nextButton = kWithdraw;
    s.nextButton2 = kWithdrawAll;
    s.authMessagesInBoxOnly = true;
    return s;
}

long long Amount(CString text)
{
    text.Remove(L',');
    text.Trim();
    return std::wcstoll(text.GetString(), nullptr, 10);
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1408Dlg, CCustomerScreen<CUser1408>)
    ON_PACKET(UM_WITHDRAW_REPLY, &CUser1408Dlg::OnReply)
    ON_PACKET(UM_ACCOUNT_TRANSFER_REPLY, &CUser1408Dlg::OnReply)
END_MESSAGE_MAP()

CUser1408Dlg::CUser1408Dlg() : CCustomerScreen(TransferSpec())
{
    m_hRedBrush = ::CreateSolidBrush(kRedLine);
}

CUser1408Dlg::~CUser1408Dlg()
{
    if (m_hRedBrush)
        ::DeleteObject(m_hRedBrush);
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
    m_editAmount.SubclassDlgItem(kAmount, this);
    InitFrame();
    m_editAmount.SetLimitText(14);
    ShowQueryDone();
}

void CUser1408Dlg::Box(const wchar_t* text)
{
    ShowStatus(text);
    ShowScreenBox(text);
}

void CUser1408Dlg::OpenMoney(bool open)
{
    for (int id : {kAmount, kWithdraw, kWithdrawAll, kTo})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), open ? TRUE : FALSE);
    ::InvalidateRect(::GetDlgItem(m_hWnd, kAmount), nullptr, TRUE);
}

void CUser1408Dlg::CloseMoney()
{
    m_bReady = false;
    OpenMoney(false);
    ::SetDlgItemTextW(m_hWnd, kWithdrawable, L"0");
    if (m_pStatus)
        m_pStatus->Invalidate();
}

void CUser1408Dlg::FillReceivingCombo()
{
    if (!m_comboTo.GetSafeHwnd())
        return;
    m_comboTo.ResetContent();
    CVirtualAccount* accounts = g_pGlobal ? g_pGlobal->m_pVirtualAccount : nullptr;
    if (accounts) {
        const bool admin = IsAdministrator();
        for (const auto& record : accounts->GetRecords()) {
            const std::wstring account =
                CTamo::CharToString(record.account, strnlen(record.account, sizeof record.account));
            // Every other account of the user; nothing else is filtered.
            if (account.empty() || account == Account())
                continue;
            auto* row = new CMCRow();
            int c = 0;
            row->SetCellText(c++, account.c_str());
            if (admin)
                row->SetCellText(c++,
                                 CTamo::CharToString(record.name, strnlen(record.name, sizeof record.name)).c_str());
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
    ::SetDlgItemTextW(m_hWnd, kWithdrawable, L"");
    if (m_comboTo.GetSafeHwnd())
        m_comboTo.ResetContent();
    OpenMoney(false);
    ChangeAccount();
}

void CUser1408Dlg::OnSearchRequest()
{
    if (Account().empty()) {
        Box(customer::kNoAccount);
        return;
    }
    SearchWithPasswordCheck();
}

void CUser1408Dlg::SendScreenQuery()
{
    g_pGlobal->m_Client.SendTransferInfoRequest(RequesterKey(), AccountBytes());
}

void CUser1408Dlg::OnButtonWithdrawAll()
{
    m_editAmount.SetWindowText(GetDlgItem(kWithdrawable)->GetWindowText());
}

bool CUser1408Dlg::CheckTransferAmount(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        Box(L"출금액을 확인하세요.");
        m_editAmount.SetFocus();
        return false;
    }
    const long long amount = Amount(text);
    const wchar_t* refusal = nullptr;
    if (amount < 1)
        refusal = L"최소 1원부터 출금 가능합니다.";
    else if (amount > Amount(GetDlgItem(kWithdrawable)->GetWindowText()))
        refusal = L"출금신청금액이 출금가능금액보다 큽니다.";
    if (!refusal)
        return true;
    Box(refusal);
    m_editAmount.SetFocus();
    m_editAmount.SetSel(0, -1);
    return false;
}

void CUser1408Dlg::OnButtonWithdraw()
{
    const int item = m_comboTo.GetSafeHwnd() ? m_comboTo.GetCurSel() : -1;
    CMCRow* row = item >= 0 ? m_comboTo.GetRow(item) : nullptr;
    const std::wstring to = row ? std::wstring(row->GetCellText(0).GetString()) : std::wstring();
    if (Account().empty() || to.empty()) {
        Box(L"은행계좌번호가 존재하지 않습니다.");
        return;
    }
    const CString text = m_editAmount.GetWindowText();
    if (!CheckTransferAmount(text))
        return;
    if (ShowScreenBox(L"출금신청을 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kWithdraw), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kWithdrawAll), FALSE);
    if (!g_pGlobal->m_Client.SendAccountTransferRequest(RequesterKey(), AccountBytes(), to, Amount(text)))
        return; // the builder told the user; the buttons stay off
    ShowStatus(customer::kQuerying);
}

void CUser1408Dlg::ShowInfo(const withdraw_info_reply& r)
{
    ::SetDlgItemTextW(m_hWnd, kWithdrawable, FormatInt64WithCommas(r.withdrawable).c_str());
    if (r.result == 1) {
        m_bReady = true;
        OpenMoney(true);
        m_editAmount.SetFocus();
        m_editAmount.SetSel(0, -1);
        ShowQueryDone();
        FillReceivingCombo();
        if (m_pStatus)
            m_pStatus->Invalidate();
        return;
    }
    CloseMoney();
    const std::wstring message = CTamo::CharToString(r.message, strnlen(r.message, sizeof r.message));
    if (!message.empty() || r.result == customer::kResultFailed)
        ShowStatus(message.c_str());
    else if (r.result == customer::kResultNoPermission)
        ShowStatus(customer::kNoPermission);
    else {
        OpenMoney(true);
        Box(L"결과값이 잘못되었습니다.");
    }
}

void CUser1408Dlg::ShowResult(const withdraw_info_reply& r)
{
    const std::wstring message = CTamo::CharToString(r.message, strnlen(r.message, sizeof r.message));
    if (r.result == 1) {
        Box(L"출금신청 성공하였습니다.");
        m_editAmount.SetWindowText(L"");
        ::SetDlgItemTextW(m_hWnd, kWithdrawable, L"");
        OnSearchRequest();
    } else if (!message.empty()) {
        Box(message.c_str());
    } else if (r.result == customer::kResultFailed) {
        Box(L"출금신청 실패하였습니다.");
    } else if (r.result == customer::kResultNoPermission) {
        Box(customer::kNoPermission);
    } else if (r.result == 5) {
        // Told under every login: an administrator must see why nothing happened too.
        CloseMoney();
        Box(L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.");
    } else if (r.result == 6) {
        CloseMoney();
        Box(L"출금신청은 08:00 ~ 16:30 에만 가능합니다.");
    } else {
        Box(L"결과값이 잘못되었습니다.");
    }
}

void CUser1408Dlg::OnReply(const ReceivedPacket& reply)
{
    const auto view = ReadWithdrawReply(reply.data(), reply.size());
    if (!view) {
        if (g_pGlobal)
            g_pGlobal->WriteLog(L"transfer reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        OpenMoney(m_bReady);
        Box(customer::kRequestFailed);
        return;
    }
    if (view->info)
        ShowInfo(view->record);
    else
        ShowResult(view->record);
}

HBRUSH CUser1408Dlg::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (m_bReady || !m_pStatus || !wnd || wnd->GetSafeHwnd() != m_pStatus->GetSafeHwnd())
        return CCustomerFrame::StatusLineBrush(dc, wnd);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->SetBkColor(kRedLine);
    return m_hRedBrush;
}
