// The stop-order book: placement checks, firing once in the placed direction, the orders it
// sends, marks, the log.
#include "OrdersFixture.h"
#include "trading/orders/StopOrderBook.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace orders_test;

namespace {

std::mutex g_LogLock;
std::vector<std::wstring> g_Log;
void CollectLog(const std::wstring& line)
{
    std::lock_guard lock(g_LogLock);
    g_Log.push_back(line);
}

class FakeOwner : public IStopBookOwner {
public:
    std::string code = kIndexFuture;
    std::atomic<double> last{340.00};
    std::vector<std::wstring> messages, status;
    std::vector<StopMark> marks;
    std::atomic<int> repaints{0};

    std::uint32_t OwnerKey() const override { return 7; }
    std::string Account() const override { return kAccount; }
    std::string Code() const override { return code; }
    double LastPrice() const override { return last; }
    void ShowStopMessage(const std::wstring& text) override { messages.push_back(text); }
    void RepaintStopMarks(const std::vector<StopMark>& m) override
    {
        ++repaints;
        marks = m;
    }
    void ShowStatus(const std::wstring& text) override { status.push_back(text); }
};

class StopOrderBookTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        g_Log.clear();
        SetStopLogWriter(&CollectLog);
        book.SetOwner(&owner, 1201);
    }
    void TearDown() override
    {
        SetStopLogWriter(nullptr);
        OrdersTest::TearDown();
    }

    // The trade moves the screen's last price, then the drain checks the book.
    int Trade(double price)
    {
        owner.last = price;
        return book.CheckTradePrice(price);
    }

    FakeOwner owner;
    StopOrderBook book;
};

TEST_F(StopOrderBookTest, SellStopBelowFiresOnceOnTheWayDown)
{
    ASSERT_TRUE(book.AddStop(SIDE_SELL, 339.00, 2, STOP_PRICE_MARKET, 0));
    EXPECT_EQ(Trade(339.50), 0);
    EXPECT_EQ(Trade(341.00), 0); // away from it
    EXPECT_EQ(Trade(338.95), 1); // through it
    EXPECT_EQ(book.Count(), 0);
    EXPECT_EQ(Trade(338.00), 0);
    ASSERT_EQ(link.sent.size(), 1u);
    const order_request& r = link.sent[0];
    EXPECT_EQ(+r.value1, 58u);
    EXPECT_EQ(+r.value2, 61u);
    EXPECT_EQ(+r.value3, 2u);
    EXPECT_EQ(+r.value4, 63u); // an index future's stop goes at market
    EXPECT_DOUBLE_EQ(+r.price, 0.0);
    EXPECT_EQ(+r.value5, 67u);
    EXPECT_EQ(+r.value6, 92u);
    EXPECT_EQ(std::string(r.account), kAccount);
    ASSERT_FALSE(g_Log.empty());
    EXPECT_NE(g_Log.back().find(L"Stop발동: 계좌[100051000000], 종목[KR4101P30000], 구분[매도], Stop가[339.00], "
                                L"현재가[338.95], 주문유형[시장가], 주문가[시장가], 수량[2], 전송[성공]"),
              std::wstring::npos);
}

TEST_F(StopOrderBookTest, StopAboveFiresOnlyUpwards)
{
    ASSERT_TRUE(book.AddStop(SIDE_BUY, 341.00, 1, STOP_PRICE_MARKET, 0));
    ASSERT_TRUE(book.AddStop(SIDE_SELL, 342.00, 1, STOP_PRICE_MARKET, 0)); // a sell stop can lie above too
    EXPECT_EQ(Trade(339.00), 0);
    EXPECT_EQ(Trade(341.00), 1);
    EXPECT_EQ(book.Count(), 1);
    EXPECT_EQ(Trade(343.00), 1);
    EXPECT_EQ(+link.sent[0].value2, 62u);
    EXPECT_EQ(+link.sent[1].value2, 61u);
}

TEST_F(StopOrderBookTest, PriceOfTheOrderSent)
{
    struct Case {
        const char* what;
        std::string code;
        double last, stop;
        int side, choice, offset;
        std::uint32_t priceType;
        double price;
    };
    const Case cases[] = {
        {"index future at market", kIndexFuture, 340.00, 339.00, SIDE_SELL, STOP_PRICE_MARKET, 0, 63, 0.0},
        {"mini future at market: 5 ticks beyond", kMiniFuture, 340.00, 339.00, SIDE_SELL, STOP_PRICE_MARKET, 0, 64,
         338.90},
        {"mini future buy at market", kMiniFuture, 340.00, 341.00, SIDE_BUY, STOP_PRICE_MARKET, 0, 64, 341.10},
        {"limit, sell 2 ticks lower", kIndexFuture, 340.00, 339.00, SIDE_SELL, STOP_PRICE_LIMIT, 2, 64, 338.90},
        {"limit, buy 3 ticks higher", kIndexFuture, 340.00, 341.00, SIDE_BUY, STOP_PRICE_LIMIT, 3, 64, 341.15},
        {"limit held within the day's limits", kIndexFuture, 321.00, 320.05, SIDE_SELL, STOP_PRICE_LIMIT, 9, 64,
         320.00},
        {"overseas at market", kOverseas, 71.50, 71.40, SIDE_SELL, STOP_PRICE_MARKET, 0, 63, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.sent.clear();
        owner.code = c.code;
        owner.last = c.last;
        ASSERT_TRUE(book.AddStop(c.side, c.stop, 1, c.choice, c.offset));
        ASSERT_EQ(Trade(c.stop), 1);
        ASSERT_EQ(link.sent.size(), 1u);
        EXPECT_EQ(+link.sent[0].value4, c.priceType);
        EXPECT_NEAR(+link.sent[0].price, c.price, 1e-9);
        EXPECT_EQ(std::string(link.sent[0].code), c.code);
    }
}

TEST_F(StopOrderBookTest, PlacementRefusals)
{
    struct Case {
        const char* what;
        double last, price;
        int quantity;
        bool guest;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"before the first trade", 0.0, 339.00, 1, false, kStopAtZeroPrice},
        {"at the last price", 340.00, 340.00, 1, false, kStopAtCurrentPrice},
        {"quantity 0", 340.00, 339.00, 0, false, kStopBadQuantity},
        {"above the upper limit", 340.00, 360.05, 1, false, kStopBadPrice},
        {"below the lower limit", 340.00, 319.95, 1, false, kStopBadPrice},
        {"a guest", 340.00, 339.00, 1, true, kGuestOrderRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.messages.clear();
        owner.last = c.last;
        link.guest = c.guest;
        EXPECT_FALSE(book.AddStop(SIDE_SELL, c.price, c.quantity, STOP_PRICE_MARKET, 0));
        ASSERT_EQ(owner.messages.size(), 1u);
        EXPECT_EQ(owner.messages[0], c.text);
    }
    EXPECT_EQ(book.Count(), 0);
    link.guest = false;
    owner.last = 340.00;
    EXPECT_FALSE(book.StopPriceRefusal(339.00));
    EXPECT_EQ(book.StopPriceRefusal(340.00), std::wstring(kStopAtCurrentPrice));
}

TEST_F(StopOrderBookTest, MarksMovesAndRemovals)
{
    ASSERT_TRUE(book.AddStop(SIDE_SELL, 339.00, 2, STOP_PRICE_LIMIT, 3));
    ASSERT_TRUE(book.AddStop(SIDE_SELL, 339.00, 1, STOP_PRICE_LIMIT, 1));
    ASSERT_TRUE(book.AddStop(SIDE_BUY, 341.00, 4, STOP_PRICE_MARKET, 5));
    ASSERT_EQ(owner.marks.size(), 2u);
    EXPECT_EQ(owner.marks[0].side, SIDE_SELL);
    EXPECT_EQ(owner.marks[0].quantity, 3);
    EXPECT_EQ(owner.marks[0].tickOffset, 3); // the first stop's offset
    EXPECT_EQ(owner.marks[1].tickOffset, 0); // "시장" carries none

    book.MoveStops(SIDE_SELL, 339.00, 0.0); // an empty target cell
    EXPECT_EQ(book.Marks()[0].units, 33900);
    book.MoveStops(SIDE_SELL, 339.00, 342.00); // now above the market: fires upwards
    EXPECT_EQ(book.Marks()[0].units, 34200);
    EXPECT_NE(g_Log.back().find(L"Stop이동: 계좌[100051000000], 종목[KR4101P30000], 구분[매도], 339.00 → 342.00"),
              std::wstring::npos);
    EXPECT_EQ(Trade(339.00), 0);
    book.CancelStopsAt(SIDE_BUY, 341.00);
    EXPECT_EQ(book.Count(), 2);
    book.RemoveSide(SIDE_BUY);
    EXPECT_EQ(book.Count(), 2);
    EXPECT_EQ(Trade(342.00), 2);
    EXPECT_TRUE(owner.marks.empty());

    ASSERT_TRUE(book.AddStop(SIDE_BUY, 345.00, 1, STOP_PRICE_MARKET, 0));
    RemoveAllStopsOfScreen(2101);
    EXPECT_EQ(book.Count(), 1);
    RemoveAllStopsOfScreen(1201);
    EXPECT_EQ(book.Count(), 0);
    EXPECT_NE(g_Log.back().find(L"Stop초기화: 1건"), std::wstring::npos);
}

TEST_F(StopOrderBookTest, RefusedFiringIsReportedNotSent)
{
    ASSERT_TRUE(book.AddStop(SIDE_SELL, 339.00, 1, STOP_PRICE_MARKET, 0));
    link.connected = false;
    EXPECT_EQ(Trade(338.00), 0);
    EXPECT_EQ(book.Count(), 0); // gone all the same: it never fires twice
    EXPECT_EQ(owner.status, std::vector<std::wstring>{kStopNotSent});
    EXPECT_NE(g_Log.back().find(L"전송[실패]"), std::wstring::npos);
    EXPECT_TRUE(owner.messages.empty()); // nothing modal while draining
}

// Two drains racing over the same trade must send one order per stop.
class LockedLink : public FakeLink {
public:
    std::mutex lock;
    bool Send(const order_request& request) override
    {
        std::lock_guard hold(lock);
        return FakeLink::Send(request);
    }
    void WriteOrderLog(const std::wstring& line) override
    {
        std::lock_guard hold(lock);
        FakeLink::WriteOrderLog(line);
    }
};

TEST_F(StopOrderBookTest, ConcurrentChecksFireOnce)
{
    LockedLink locked;
    SetOrderLink(&locked);
    SetStopLogWriter(nullptr);
    for (int round = 0; round < 200; ++round) {
        owner.last = 340.00;
        ASSERT_TRUE(book.AddStop(SIDE_SELL, 339.00, 1, STOP_PRICE_MARKET, 0));
        std::atomic<int> sent{0};
        std::thread a([&] { sent += book.CheckTradePrice(338.00); });
        std::thread b([&] { sent += book.CheckTradePrice(338.00); });
        a.join();
        b.join();
        ASSERT_EQ(sent, 1);
    }
    EXPECT_EQ(locked.sent.size(), 200u);
    SetOrderLink(&link);
}

} // namespace
