#include "screens/customer/points/PointExchangeDlg.h"

#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;

constexpr const wchar_t* kCaption = L"포인트환전";
constexpr int kPoints = IDC_POINTS, kExchange = IDC_POINTS_TO_EXCHANGE, kQuery = IDC_POINTS_QUERY,
              kExchangeButton = IDC_POINTS_EXCHANGE, kUserId = IDC_CUSTOMER_ID;
constexpr std::int32_t kMinimum = 10000;
constexpr const wchar_t* kBelowMinimum = L"10,000 포인트이상 환전가능합니다.";
constexpr const wchar_t* kBadResult = L"결과값이 잘못되었습니다.";
constexpr int kNotice = IDC_POINTS_NOTICE;
constexpr const wchar_t* kNoticeFirstLine = L"1. 포인트환전은 10,000포인트 이상 현금 전환이 가능합니다.";

CustomerFrameSpec ExchangeSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.updates = kTakeVerified; // the combo is filled once: the account list's reload is not taken
    s.queryButton = kQuery;
    s.nextButton = kExchangeButton;
    s.nextButton2 = IDCANCEL;
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1103Dlg, CCustomerScreen<CUser1103>)
    ON_BN_CLICKED(IDCANCEL, &CUser1103Dlg::OnCancelButton)
    ON_QUERY_REPLY(UM_POINT_QUERY_REPLY, &CUser1103Dlg::OnPointQueryReply)
    ON_PACKET(UM_POINT_EXCHANGE_REPLY, &CUser1103Dlg::OnPointExchangeReply)
END_MESSAGE_MAP()

CUser1103Dlg::CUser1103Dlg() : CCustomerScreen(ExchangeSpec()) {}

void CUser1103Dlg::InitControls()
{
    m_editPoints.SubclassDlgItem(kPoints, this);
    m_editExchange.SubclassDlgItem(kExchange, this);
    m_editExchange.SetLimitText(11);
    ::SetDlgItemTextW(m_hWnd, kUserId, Services().User().id.c_str());
    InitFrame();
    ShowQueryDone();
    ::SetDlgItemTextW(m_hWnd, kNotice, kNoticeFirstLine);
}

void CUser1103Dlg::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_ACCOUNT_VERIFIED)
        OnAccountChanged();
}

void CUser1103Dlg::ClearScreenValues()
{
    m_editPoints.SetWindowText(L"");
    m_editExchange.SetWindowText(L"");
}

void CUser1103Dlg::SendScreenQuery()
{
    BeginQuery();
    point_query_req query{};
    query.key = RequesterKey();
    PutText(query.account, AccountBytes());
    QuerySent(Services().Client().Send(query));
}

void CUser1103Dlg::OnButtonExchange()
{
    if (Account().empty()) {
        ShowStatus(kNoAccount);
        return;
    }
    const std::wstring held = m_editPoints.GetWindowText().GetString();
    const std::wstring typed = m_editExchange.GetWindowText().GetString();
    if (held.empty()) {
        Tell(L"적립포인트가 존재하지 않습니다.");
        return;
    }
    if (typed.empty()) {
        Tell(L"환전포인트를 입력하세요.");
        return;
    }
    // Both saturate rather than wrap: a pasted run of digits is too many points, never a few.
    const std::int32_t points = ParseGroupedInt(held);
    const std::int32_t wanted = ParseGroupedInt(typed);
    if (points < kMinimum || wanted < kMinimum) {
        Tell(kBelowMinimum);
        return;
    }
    if (wanted > points) {
        Tell(L"환전포인트는 적립포인트를 초과할 수 없습니다.");
        m_editExchange.SetFocus();
        m_editExchange.SetSel(0, -1);
        return;
    }
    if (ShowScreenBox(L"포인트 환전을 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kExchangeButton), FALSE);
    point_exchange_req exchange{};
    exchange.key = RequesterKey();
    PutText(exchange.account, AccountBytes());
    exchange.value = static_cast<std::uint32_t>(wanted);
    if (!Services().Client().Send(exchange)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kExchangeButton), TRUE);
        Tell(kRequestFailed);
        return;
    }
    ShowStatus(L"포인트환전 요청중 입니다...");
}

void CUser1103Dlg::OnPointQueryReply(const ReceivedPacket& reply)
{
    const auto r = ReadPointQueryReply(reply.data(), reply.size());
    if (!r) {
        Services().WriteLog(L"point query reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        Tell(kRequestFailed);
        return;
    }
    // Only an answer for the account carries its points; a refusal's zero is no balance.
    m_editPoints.SetNumberText(r->result == 1 ? std::to_wstring(r->points).c_str() : L"");
    m_editExchange.SetFocus();
    const std::wstring message = TextOf(r->message);
    if (r->result == 1)
        ShowQueryDone();
    else if (!message.empty())
        ShowStatus(message.c_str());
    else if (!RefuseFailedReply(r->result))
        Tell(kBadResult);
}

void CUser1103Dlg::OnPointExchangeReply(const ReceivedPacket& reply)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kExchangeButton), TRUE);
    const auto r = ReadPointExchangeReply(reply.data(), reply.size());
    if (!r) {
        Services().WriteLog(L"point exchange reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        Tell(kRequestFailed);
        return;
    }
    if (r->result == 1) {
        Tell(L"포인트환전 성공하였습니다.");
        OnButtonVaAuth();
    } else if (const std::wstring message = TextOf(r->message); !message.empty()) {
        Tell(message.c_str());
    } else if (r->result == kResultFailed) {
        Tell(L"포인트환전 실패하였습니다.");
    } else if (r->result == kResultNoPermission) {
        Tell(kNoPermission);
    } else {
        Tell(kBadResult);
    }
    m_editExchange.SetWindowText(L"");
    m_editExchange.SetFocus();
}
