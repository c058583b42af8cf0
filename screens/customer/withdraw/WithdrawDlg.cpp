#include "screens/customer/withdraw/WithdrawDlg.h"

#include "core/global/Global.h"
#include "core/market/MarketRecords.h"
#include "core/market/PriceHelpers.h"

namespace {

constexpr const wchar_t* kCaption = L"출금신청";
constexpr int kBank = 60880, kHolder = 60810, kBankAccount = 60860, kWithdrawable = 60870;
constexpr int kAmount = 60760, kWithdraw = 60830, kWithdrawAll = 60831, kQuery = 60850;
constexpr COLORREF kRedLine = RGB(255, 50, 50);

CustomerFrameSpec WithdrawSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.queryButton = kQuery;
    s.nextButton = kWithdraw;
    s.nextButton2 = kWithdrawAll;
    s.authMessagesInBoxOnly = true;
    return s;
}

std::wstring FieldText(const char* field, std::size_t width)
{
    return CTamo::CharToString(field, strnlen(field, width));
}

long long Amount(CString text)
{
    text.Remove(L',');
    text.Trim();
    return std::wcstoll(text.GetString(), nullptr, 10);
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1403Dlg, CCustomerScreen<CUser1403>)
    ON_PACKET(UM_WITHDRAW_REPLY, &CUser1403Dlg::OnWithdrawReply)
END_MESSAGE_MAP()

CUser1403Dlg::CUser1403Dlg() : CCustomerScreen(WithdrawSpec())
{
    m_hRedBrush = ::CreateSolidBrush(kRedLine);
}

CUser1403Dlg::~CUser1403Dlg()
{
    if (m_hRedBrush)
        ::DeleteObject(m_hRedBrush);
}

void CUser1403Dlg::InitGrid()
{
    m_editAmount.SubclassDlgItem(kAmount, this);
    InitFrame();
    m_editAmount.SetLimitText(14);
    ShowQueryDone();
}

void CUser1403Dlg::Box(const wchar_t* text)
{
    ShowStatus(text);
    ShowScreenBox(text);
}

void CUser1403Dlg::OpenMoney(bool open)
{
    for (int id : {kAmount, kWithdraw, kWithdrawAll})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), open ? TRUE : FALSE);
    // The amount box's grey follows the withdrawal button.
    ::InvalidateRect(::GetDlgItem(m_hWnd, kAmount), nullptr, TRUE);
}

void CUser1403Dlg::CloseMoney(bool showZero)
{
    m_bReady = false;
    OpenMoney(false);
    if (showZero)
        ::SetDlgItemTextW(m_hWnd, kWithdrawable, L"0");
    if (m_pStatus)
        m_pStatus->Invalidate();
}

void CUser1403Dlg::OnAccountChanged()
{
    for (int id : {kBank, kHolder, kBankAccount, kWithdrawable})
        ::SetDlgItemTextW(m_hWnd, id, L"");
    OpenMoney(false);
    ChangeAccount();
}

void CUser1403Dlg::OnSearchRequest()
{
    if (Account().empty()) {
        Box(customer::kNoAccount);
        return;
    }
    SearchWithPasswordCheck();
}

void CUser1403Dlg::SendScreenQuery()
{
    g_pGlobal->m_Client.SendWithdrawInfoRequest(RequesterKey(), AccountBytes());
}

void CUser1403Dlg::OnButtonWithdrawAll()
{
    m_editAmount.SetWindowText(GetDlgItem(kWithdrawable)->GetWindowText());
}

bool CUser1403Dlg::CheckWithdrawAmount(const CString& text)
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
    if (amount < 500)
        refusal = L"최소 500원부터 출금 가능합니다.";
    else if (amount > Amount(GetDlgItem(kWithdrawable)->GetWindowText()))
        refusal = L"출금신청금액이 출금가능금액보다 큽니다.";
    if (!refusal)
        return true;
    Box(refusal);
    m_editAmount.SetFocus();
    m_editAmount.SetSel(0, -1);
    return false;
}

void CUser1403Dlg::OnButtonWithdraw()
{
    if (Account().empty()) {
        Box(customer::kNoAccount);
        return;
    }
    const CString bankAccount = GetDlgItem(kBankAccount)->GetWindowText();
    if (bankAccount.IsEmpty()) {
        Box(L"은행계좌번호가 존재하지 않습니다.");
        return;
    }
    const CString text = m_editAmount.GetWindowText();
    if (!CheckWithdrawAmount(text))
        return;
    if (ShowScreenBox(L"출금신청을 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kWithdraw), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kWithdrawAll), FALSE);
    if (!g_pGlobal->m_Client.SendWithdrawApplyRequest(RequesterKey(), AccountBytes(),
                                                      std::wstring(bankAccount.GetString()), Amount(text))) {
        OpenMoney(true);
        Box(customer::kRequestFailed);
        return;
    }
    ShowStatus(customer::kQuerying);
}

void CUser1403Dlg::ShowInfo(const withdraw_info_reply& r)
{
    ::SetDlgItemTextW(m_hWnd, kBank, FieldText(r.bank, sizeof r.bank).c_str());
    ::SetDlgItemTextW(m_hWnd, kHolder, FieldText(r.holder, sizeof r.holder).c_str());
    ::SetDlgItemTextW(m_hWnd, kBankAccount, FieldText(r.bank_account, sizeof r.bank_account).c_str());
    ::SetDlgItemTextW(m_hWnd, kWithdrawable, FormatInt64WithCommas(r.withdrawable).c_str());
    if (r.result == 1) {
        m_bReady = true;
        OpenMoney(true);
        m_editAmount.SetFocus();
        m_editAmount.SetSel(0, -1);
        ShowQueryDone();
        if (m_pStatus)
            m_pStatus->Invalidate();
        return;
    }
    CloseMoney(true);
    const std::wstring message = FieldText(r.message, sizeof r.message);
    if (!message.empty() || r.result == customer::kResultFailed)
        ShowStatus(message.c_str());
    else if (r.result == customer::kResultNoPermission)
        ShowStatus(customer::kNoPermission);
    else {
        OpenMoney(true);
        Box(L"결과값이 잘못되었습니다.");
    }
}

void CUser1403Dlg::ShowResult(const withdraw_info_reply& r)
{
    const std::wstring message = FieldText(r.message, sizeof r.message);
    if (r.result == 1) {
        Box(L"출금신청 성공하였습니다.");
        m_editAmount.SetWindowText(L"");
        for (int id : {kBank, kHolder, kBankAccount, kWithdrawable})
            ::SetDlgItemTextW(m_hWnd, id, L"");
        OnSearchRequest();
    } else if (!message.empty()) {
        Box(message.c_str());
    } else if (r.result == customer::kResultFailed) {
        Box(L"출금신청 실패하였습니다.");
    } else if (r.result == customer::kResultNoPermission) {
        Box(customer::kNoPermission);
    } else if (r.result == 5) {
        // Told under every login: an administrator must see why nothing happened too.
        CloseMoney(true);
        Box(L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.");
    } else if (r.result == 6) {
        CloseMoney(true);
        Box(L"출금신청은 08:00 ~ 16:30 에만 가능합니다.");
    } else {
        Box(L"결과값이 잘못되었습니다.");
    }
}

void CUser1403Dlg::OnWithdrawReply(const ReceivedPacket& reply)
{
    // One message for both replies; the type word tells them apart.
    const auto view = ReadWithdrawReply(reply.data(), reply.size());
    if (!view) {
        if (g_pGlobal)
            g_pGlobal->WriteLog(L"withdrawal reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        OpenMoney(m_bReady);
        Box(customer::kRequestFailed);
        return;
    }
    if (view->info)
        ShowInfo(view->record);
    else
        ShowResult(view->record);
}

HBRUSH CUser1403Dlg::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (m_bReady || !m_pStatus || !wnd || wnd->GetSafeHwnd() != m_pStatus->GetSafeHwnd())
        return CCustomerFrame::StatusLineBrush(dc, wnd);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->SetBkColor(kRedLine);
    return m_hRedBrush;
}
