#include "trading/ladder/orders/OrderSender.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<IOrderLink*> g_Link{nullptr};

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
    case ORDER_ACTION_MODIFY: return L"정정";
    case ORDER_ACTION_CANCEL: return L"취소";
    default: return L"신규";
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
    const bool ladder = order.screen_number == 1201 || order.screen_number == 2101;
    order.second_price = ladder ? link->ScreenLastPrice(order.owner_key) : 0.0;
    const bool sent = link->Send(BuildOrderRequest(order, order.second_price));
    link->WriteOrderLog(LogLine(order, sent ? L"주문전송" : L"미전송", operatorId));
    return sent;
}
