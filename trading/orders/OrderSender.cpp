#include "trading/orders/OrderSender.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <limits>
#include <mutex>

namespace {

std::atomic<IOrderLink*> g_Link{nullptr};

// The orders sent and not yet answered, oldest first, with the screen that sent each.
struct SentOrder {
    std::uint64_t id;
    std::uint32_t owner;
    std::string account, code;
    int action, side;
};
constexpr std::size_t kMaxUnanswered = 512;
std::mutex g_SentLock;
std::deque<SentOrder> g_Sent;
std::uint64_t g_nSentId = 0;

std::uint64_t NoteSent(const order_data& order)
{
    std::lock_guard lock(g_SentLock);
    if (g_Sent.size() >= kMaxUnanswered)
        g_Sent.pop_front();
    g_Sent.push_back({++g_nSentId, order.owner_key, order.account, order.code, order.action, order.side});
    return g_nSentId;
}

void ForgetSent(std::uint64_t id)
{
    std::lock_guard lock(g_SentLock);
    g_Sent.erase(std::remove_if(g_Sent.begin(), g_Sent.end(), [&](const SentOrder& s) { return s.id == id; }),
                 g_Sent.end());
}

std::wstring Narrow(const char* text)
{
    return ProtocolToWide(std::string_view(text, std::char_traits<char>::length(text)));
}

std::string OriginalNumberField(const order_data& order)
{
    char text[16];
    std::snprintf(text, sizeof text, "%010lld", OrderNumberValue(order.original_order_number));
    return text;
}

std::wstring LogLine(const order_data& order, const std::wstring& what, const std::wstring& operatorId)
{
    std::wstring line = LogStamp() + what;
    line += L" 화면[" + std::to_wstring(order.screen_number) + L"] 계좌[" + Narrow(order.account) + L"] 종목[" +
            Narrow(order.code) + L"] 구분[" + SideText(order.side) + L"] 종류[" + ActionText(order.action) +
            L"] 유형[" + PriceTypeText(order.price_type) + L"] 수량[" + std::to_wstring(order.quantity) + L"] 가격[" +
            OrderPriceText(order.code, order.price_type, order.price) + L"] 원주문[" +
            std::to_wstring(OrderNumberValue(order.original_order_number)) + L"] 출처[" +
            std::to_wstring(order.stop_flag ? order.order_source : ORDER_SOURCE_DEFAULT) + L"]";
    if (!operatorId.empty())
        line += L" 처리자[" + operatorId + L"]";
    return line + L"\r\n";
}

} // namespace

void SetOrderLink(IOrderLink* link)
{
    g_Link.store(link);
}

IOrderLink* GetOrderLink()
{
    return g_Link.load();
}

std::wstring LogStamp()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    wchar_t text[24];
    std::swprintf(text, 24, L"[%02d:%02d:%02d.%03d] ", local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

std::wstring SideText(int side)
{
    return side == SIDE_SELL ? L"매도" : L"매수";
}

std::wstring ActionText(int action)
{
    switch (action) {
    case ORDER_ACTION_MODIFY:
        return L"정정";
    case ORDER_ACTION_CANCEL:
        return L"취소";
    default:
        return L"신규";
    }
}

std::wstring PriceTypeText(int priceType)
{
    return priceType == PRICE_TYPE_MARKET ? L"시장가" : L"지정가";
}

std::wstring OrderPriceText(const char* code, int priceType, double price)
{
    if (priceType == PRICE_TYPE_MARKET)
        return L"시장가";
    std::wstring text;
    FormatPrice(code, text, PriceToUnits(code, price));
    return text;
}

std::int32_t OrderQuantityOf(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return 0;
    const std::size_t last = text.find_last_not_of(L" \t");
    const std::wstring s = text.substr(first, last - first + 1);
    const bool grouped = s.find(L',') != std::wstring::npos;
    std::int64_t value = 0;
    std::size_t digitsInGroup = 0, groups = 1;
    for (wchar_t c : s) {
        if (c == L',') {
            // The first group has one to three digits, every later one exactly three.
            if (digitsInGroup == 0 || (groups == 1 ? digitsInGroup > 3 : digitsInGroup != 3))
                return 0;
            digitsInGroup = 0;
            ++groups;
            continue;
        }
        if (c < L'0' || c > L'9')
            return 0;
        value = value * 10 + (c - L'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
        ++digitsInGroup;
    }
    if (grouped && (digitsInGroup != 3 || groups == 1))
        return 0;
    return static_cast<std::int32_t>(value);
}

std::wstring OrderRefusalText(const std::wstring& reason)
{
    return reason.empty() ? std::wstring(L"주문이 거부되었습니다.") : L"주문거부 : " + reason;
}

std::wstring CheckOrderRecord(const order_data& order)
{
    if (!order.account[0])
        return L"계좌 없음";
    auto store = CurrentMasterCodeStore();
    if (!store || !store->FindRecord(order.code))
        return L"종목 없음";
    if (order.side != SIDE_SELL && order.side != SIDE_BUY)
        return L"구분 오류";
    if (order.price_type != PRICE_TYPE_MARKET && order.price_type != PRICE_TYPE_LIMIT)
        return L"유형 오류";
    if (order.action != ORDER_ACTION_NEW && order.action != ORDER_ACTION_MODIFY && order.action != ORDER_ACTION_CANCEL)
        return L"종류 오류";
    if (order.action != ORDER_ACTION_CANCEL && order.quantity <= 0)
        return L"수량 오류";
    if (order.action != ORDER_ACTION_NEW && OrderNumberValue(order.original_order_number) == 0)
        return L"원주문 없음";
    return {};
}

order_request BuildOrderRequest(const order_data& order, double secondPrice)
{
    order_request r{};
    r.type = PKT_ORDER_REQ;
    PutText(r.account, std::string_view(order.account, FieldLength(order.account, sizeof order.account)));
    r.value1 = static_cast<std::uint32_t>(order.action);
    PutText(r.code, std::string_view(order.code, FieldLength(order.code, sizeof order.code)));
    r.value2 = static_cast<std::uint32_t>(order.side);
    r.value3 = static_cast<std::uint32_t>(order.quantity);
    r.price = order.price;
    r.value4 = static_cast<std::uint32_t>(order.price_type);
    r.value5 = static_cast<std::uint32_t>(order.condition);
    PutText(r.original_order, OriginalNumberField(order));
    r.value6 = static_cast<std::uint32_t>(order.stop_flag ? order.order_source : ORDER_SOURCE_DEFAULT);
    r.price2 = secondPrice;
    return r;
}

bool SendOrder(order_data order)
{
    IOrderLink* link = g_Link.load();
    if (!link)
        return false;
    order.account[sizeof order.account - 1] = '\0';
    order.code[sizeof order.code - 1] = '\0';
    order.original_order_number[sizeof order.original_order_number - 1] = '\0';
    const std::wstring operatorId = link->OperatorId();
    if (!link->IsConnected()) {
        // The menu window has already told the user the connection is gone.
        link->WriteOrderLog(LogLine(order, L"미전송", operatorId));
        return false;
    }
    if (link->IsGuest()) {
        link->WriteOrderLog(LogLine(order, L"주문거부(Guest)", operatorId));
        if (link->OnInterfaceThread())
            link->ShowRefusal(kGuestOrderRefusal);
        else
            link->PostRefusal(kGuestOrderRefusal);
        return false;
    }
    if (const std::wstring reason = CheckOrderRecord(order); !reason.empty()) {
        link->WriteOrderLog(LogLine(order, L"주문거부(" + reason + L")", operatorId));
        return false;
    }
    // The ladder screens lend the price they keep for the code; every other order carries 0.0.
    const bool ladder = order.screen_number == 1201 || order.screen_number == 2101;
    order.second_price = ladder ? link->ScreenLastPrice(order.owner_key, order.code) : 0.0;
    // Noted before it goes: its reply may be handled before Send returns on this thread.
    const std::uint64_t id = NoteSent(order);
    const bool sent = link->Send(BuildOrderRequest(order, order.second_price));
    if (!sent)
        ForgetSent(id);
    link->WriteOrderLog(LogLine(order, sent ? L"주문전송" : L"미전송", operatorId));
    return sent;
}

std::uint32_t TakeReplyOwner(const std::string& account, const std::string& code, int action, int side)
{
    std::lock_guard lock(g_SentLock);
    auto it = std::find_if(g_Sent.begin(), g_Sent.end(), [&](const SentOrder& s) {
        return s.account == account && s.code == code && s.action == action && s.side == side;
    });
    if (it == g_Sent.end())
        return 0;
    const std::uint32_t owner = it->owner;
    g_Sent.erase(g_Sent.begin(), it + 1);
    return owner;
}
