// The order sender: the request image, the refusals, the log line.
#include "OrdersFixture.h"

#include <thread>

using namespace orders_test;

namespace {

class SendOrderTest : public OrdersTest {};

template <class T> T At(const std::vector<std::uint8_t>& b, std::size_t offset)
{
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t offset, std::size_t width)
{
    return ReadText(b.data(), b.size(), offset, width);
}

TEST_F(SendOrderTest, NewLimitOrderImage)
{
    link.lastPrice = 341.25;
    ASSERT_TRUE(SendOrder(NewOrder(kIndexFuture, SIDE_BUY, 3, 340.50)));
    ASSERT_EQ(link.sent.size(), 1u);
    const auto b = Bytes(link.sent[0]);
    ASSERT_EQ(b.size(), 82u);
    EXPECT_EQ(At<std::uint32_t>(b, 0), 22u);
    EXPECT_EQ(TextAt(b, 4, 14), kAccount);
    EXPECT_EQ(At<std::uint32_t>(b, 18), 58u);
    EXPECT_EQ(TextAt(b, 22, 13), kIndexFuture);
    EXPECT_EQ(At<std::uint32_t>(b, 35), 62u);
    EXPECT_EQ(At<std::uint32_t>(b, 39), 3u);
    EXPECT_DOUBLE_EQ(At<double>(b, 43), 340.50);
    EXPECT_EQ(At<std::uint32_t>(b, 51), 64u);
    EXPECT_EQ(At<std::uint32_t>(b, 55), 67u);
    EXPECT_EQ(TextAt(b, 59, 11), "0000000000");
    EXPECT_EQ(At<std::uint32_t>(b, 70), 12u);
    EXPECT_DOUBLE_EQ(At<double>(b, 74), 341.25); // the ladder screen's last price
    ASSERT_EQ(link.logs.size(), 1u);
    EXPECT_NE(link.logs[0].find(L"주문전송 화면[1201]"), std::wstring::npos);
    EXPECT_NE(link.logs[0].find(L"구분[매수] 종류[신규] 유형[지정가] 수량[3] 가격[340.50]"), std::wstring::npos);
    EXPECT_EQ(link.logs[0].substr(link.logs[0].size() - 2), L"\r\n");
    EXPECT_EQ(link.logs[0].find(L"처리자"), std::wstring::npos);
}

TEST_F(SendOrderTest, MarketModifyStopAndOtherScreens)
{
    link.lastPrice = 341.25;
    link.operatorId = L"admin7";

    order_data market = NewOrder(kIndexFuture, SIDE_SELL, 1, 0.0);
    market.price_type = PRICE_TYPE_MARKET;
    ASSERT_TRUE(SendOrder(market));
    EXPECT_EQ(+link.sent.back().value4, 63u);
    EXPECT_DOUBLE_EQ(+link.sent.back().price, 0.0);
    EXPECT_NE(link.logs.back().find(L"유형[시장가] 수량[1] 가격[시장가]"), std::wstring::npos);
    EXPECT_NE(link.logs.back().find(L"처리자[admin7]"), std::wstring::npos);

    order_data modify = NewOrder(kIndexFuture, SIDE_SELL, 2, 341.00);
    modify.action = ORDER_ACTION_MODIFY;
    Put(modify.original_order_number, "4711"); // as the own-orders list may give it
    ASSERT_TRUE(SendOrder(modify));
    EXPECT_EQ(TextAt(Bytes(link.sent.back()), 59, 11), "0000004711");
    EXPECT_EQ(+link.sent.back().value1, 59u);

    order_data stop = NewOrder(kIndexFuture, SIDE_SELL, 1, 0.0);
    stop.price_type = PRICE_TYPE_MARKET;
    stop.stop_flag = 1;
    stop.order_source = ORDER_SOURCE_STOP_BOOK;
    ASSERT_TRUE(SendOrder(stop));
    EXPECT_EQ(+link.sent.back().value6, 92u);

    order_data monitor = NewOrder(kIndexFuture, SIDE_SELL, 1, 340.00);
    monitor.screen_number = 1208;
    monitor.stop_flag = 1;
    monitor.order_source = ORDER_SOURCE_LOSS_PROFIT;
    ASSERT_TRUE(SendOrder(monitor));
    EXPECT_EQ(+link.sent.back().value6, 94u);
    // Only the ladders lend their price: every other screen's order carries 0.0.
    EXPECT_DOUBLE_EQ(+link.sent.back().price2, 0.0);
}

TEST_F(SendOrderTest, RefusalsSendNothing)
{
    struct Case {
        const char* what;
        bool connected, guest, uiThread;
        order_data order;
        bool shown, posted;
        const wchar_t* logged;
    };
    order_data bad = NewOrder(kIndexFuture, SIDE_BUY, 0, 340.0);
    order_data unknown = NewOrder("KR4999P39999", SIDE_BUY, 1, 340.0);
    order_data cancelWithoutNumber = NewOrder(kIndexFuture, SIDE_BUY, 1, 340.0);
    cancelWithoutNumber.action = ORDER_ACTION_CANCEL;
    const order_data good = NewOrder(kIndexFuture, SIDE_BUY, 1, 340.0);
    const Case cases[] = {
        {"disconnected", false, false, true, good, false, false, L"미전송"},
        {"guest on the interface thread", true, true, true, good, true, false, L"주문거부(Guest)"},
        {"guest on a worker thread", true, true, false, good, false, true, L"주문거부(Guest)"},
        {"quantity 0", true, false, true, bad, false, false, L"주문거부(수량 오류)"},
        {"unknown code", true, false, true, unknown, false, false, L"주문거부(종목 없음)"},
        {"cancel of no order", true, false, true, cancelWithoutNumber, false, false, L"주문거부(원주문 없음)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLink fresh;
        fresh.connected = c.connected;
        fresh.guest = c.guest;
        fresh.uiThread = c.uiThread;
        SetOrderLink(&fresh);
        EXPECT_FALSE(SendOrder(c.order));
        EXPECT_TRUE(fresh.sent.empty());
        EXPECT_EQ(fresh.shown.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(fresh.posted.size(), c.posted ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(fresh.shown[0], kGuestOrderRefusal);
        }
        ASSERT_EQ(fresh.logs.size(), 1u);
        EXPECT_NE(fresh.logs[0].find(c.logged), std::wstring::npos);
    }
    SetOrderLink(&link);

    link.sendResult = false; // the client did not take it
    EXPECT_FALSE(SendOrder(good));
    EXPECT_NE(link.logs.back().find(L"미전송"), std::wstring::npos);
    SetOrderLink(nullptr);
    EXPECT_FALSE(SendOrder(good));
}

TEST_F(SendOrderTest, OrderNumbersCompareAsIntegers)
{
    EXPECT_TRUE(SameOrderNumber("0000004711", "4711"));
    EXPECT_TRUE(SameOrderNumber(" 4711", "000004711"));
    EXPECT_FALSE(SameOrderNumber("4711", "4712"));
    EXPECT_FALSE(SameOrderNumber("", "0000000000")); // no number matches nothing
    EXPECT_EQ(OrderNumberValue(nullptr), 0);
    EXPECT_EQ(OrderNumberValue("12x4"), 12);
}

} // namespace
