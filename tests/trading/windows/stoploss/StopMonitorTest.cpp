// The stop-loss monitor: targets, the trailing update, firing once, what is sent and logged.
#include "tests/trading/orders/OrdersFixture.h"
#include "trading/windows/stoploss/StopMonitor.h"

#include "core/market/MarketCode.h"
#include "core/market/PriceHelpers.h"

#include <mutex>
#include <thread>

using namespace orders_test;

namespace {

class RecordingView : public IStopMonitorView {
public:
    void ItemChanged(const std::string& code) override
    {
        std::lock_guard lock(m);
        changed.push_back(code);
    }
    void AddOrderLog(const std::wstring& text, bool highlighted) override
    {
        std::lock_guard lock(m);
        orderLog.push_back({text, highlighted});
    }
    void WriteTrailLog(const std::wstring& text) override
    {
        std::lock_guard lock(m);
        trail.push_back(text);
    }
    std::wstring ServerClock() const override { return L"10:20:30"; }

    std::mutex m;
    std::vector<std::string> changed;
    std::vector<std::pair<std::wstring, bool>> orderLog;
    std::vector<std::wstring> trail;
};

// An order link that several threads may send through.
class SharedLink : public FakeLink {
public:
    bool Send(const order_request& request) override
    {
        std::lock_guard lock(m);
        return FakeLink::Send(request);
    }
    std::mutex m;
};

class StopMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallMasterCodeStore(DayStore());
        SetLogin(LOGIN_KIND_CUSTOMER, L"user1");
        SetOrderLink(&link);
        monitor.SetOwner(&view, 41);
        monitor.SetPositionStore(&positions);
        monitor.ChangeAccount(kAccount);
        monitor.SetMonitoring(true);
    }
    void TearDown() override
    {
        SetOrderLink(nullptr);
        InstallMasterCodeStore(nullptr);
        SetLogin(0, L"");
    }

    void Hold(const std::string& code, int side, int quantity, double average = 340.00)
    {
        tag_pk_myposition_list row{};
        Put(row.account, kAccount);
        Put(row.code, code);
        row.side = side;
        row.quantity = quantity;
        row.average_price = average;
        position_reply reply;
        reply.rows.push_back(row);
        positions.OnPositionReply(reply);
    }

    // A watch on a position of `side`, active, closing `stopQuantity` lots.
    static trail_data Watch(int side, int stopQuantity = 1)
    {
        trail_data t{};
        t.side = static_cast<std::uint32_t>(side);
        t.quantity = 2;
        t.entry_price = 340.00;
        t.stop_quantity = static_cast<std::uint32_t>(stopQuantity);
        t.active = 1;
        return t;
    }
    static trail_data Trailing(int side, double start, double ticks)
    {
        trail_data t = Watch(side);
        t.trailing_on = 1;
        t.trail_unit = TRAIL_UNIT_TICKS;
        t.trail_distance = ticks;
        t.water_mark = start;
        return t;
    }
    static std::wstring Text(const std::wstring& s) { return s; }
    bool TrailLogHas(const std::wstring& part)
    {
        for (const auto& line : view.trail)
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    SharedLink link;
    RecordingView view;
    PositionStore positions;
    StopMonitor monitor;
};

double Ticks(const std::string& code, double price, int n)
{
    return StepPriceByTicks(code.c_str(), n, price);
}

TEST_F(StopMonitorTest, TrailingStopArmsAtTheStartFollowsTheWaterMarkAndFiresOnce)
{
    // The same walk for a long and, mirrored, for a short.
    for (int side : {SIDE_BUY, SIDE_SELL}) {
        SCOPED_TRACE(side);
        link.sent.clear();
        const int dir = side == SIDE_BUY ? 1 : -1;
        const double s = 340.00;
        Hold(kIndexFuture, side, 2);
        monitor.StoreItem(kIndexFuture, Trailing(side, s, 3));

        monitor.CheckStopsOnTick(kIndexFuture, Ticks(kIndexFuture, s, -dir));
        EXPECT_FALSE(monitor.GetItem(kIndexFuture).armed);
        monitor.CheckStopsOnTick(kIndexFuture, s);
        EXPECT_TRUE(monitor.GetItem(kIndexFuture).armed);
        EXPECT_DOUBLE_EQ(monitor.GetItem(kIndexFuture).trail_stop, Ticks(kIndexFuture, s, -3 * dir));
        monitor.CheckStopsOnTick(kIndexFuture, Ticks(kIndexFuture, s, 10 * dir));
        EXPECT_DOUBLE_EQ(monitor.GetItem(kIndexFuture).trail_stop, Ticks(kIndexFuture, s, 7 * dir));
        EXPECT_TRUE(link.sent.empty());

        monitor.CheckStopsOnTick(kIndexFuture, Ticks(kIndexFuture, s, 7 * dir));
        ASSERT_EQ(link.sent.size(), 1u);
        const order_request& r = link.sent[0];
        EXPECT_EQ(static_cast<int>(r.value2), side == SIDE_BUY ? SIDE_SELL : SIDE_BUY); // closes the position
        EXPECT_EQ(static_cast<std::uint32_t>(r.value3), 1u);
        EXPECT_EQ(static_cast<int>(r.value4), PRICE_TYPE_MARKET);
        EXPECT_FALSE(monitor.HasItem(kIndexFuture));
        // A fired watch is gone: the next tick beyond it sends nothing more.
        monitor.CheckStopsOnTick(kIndexFuture, Ticks(kIndexFuture, s, 6 * dir));
        EXPECT_EQ(link.sent.size(), 1u);
    }
    EXPECT_TRUE(
        TrailLogHas(L"트레일발동▶ 계좌[100051000000], 종목[KR4101P30000], 구분[매수], 유형[시장가], 목표[　TS목표]"));
}

TEST_F(StopMonitorTest, ATickAtTheLastPriceChangesNothing)
{
    Hold(kIndexFuture, SIDE_BUY, 2);
    trail_data t = Watch(SIDE_BUY);
    t.loss_price = 330.00;
    monitor.StoreItem(kIndexFuture, t);
    monitor.CheckStopsOnTick(kIndexFuture, 335.00);
    ASSERT_DOUBLE_EQ(monitor.GetItem(kIndexFuture).last_price, 335.00);
    // Would fire at 335.00 now, but a repeat of the last price is not looked at.
    t = monitor.GetItem(kIndexFuture);
    t.loss_price = 335.00;
    monitor.StoreItem(kIndexFuture, t);
    monitor.CheckStopsOnTick(kIndexFuture, 335.00);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(monitor.HasItem(kIndexFuture));
}

TEST_F(StopMonitorTest, AGapBelowLossAndTrailingStopFiresTheLoss)
{
    Hold(kIndexFuture, SIDE_BUY, 2);
    trail_data t = Trailing(SIDE_BUY, 340.00, 3);
    t.stop_loss_on = t.loss_on = 1;
    t.loss_price = 338.00;
    monitor.StoreItem(kIndexFuture, t);
    monitor.CheckStopsOnTick(kIndexFuture, 340.00); // arms, stop 339.85
    monitor.CheckStopsOnTick(kIndexFuture, 337.50);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(view.orderLog.size(), 1u);
    EXPECT_NE(view.orderLog[0].first.find(L"[10:20:30] 손실목표(338.00)에 감지되어 다음의 종목("), std::wstring::npos);
    EXPECT_NE(view.orderLog[0].first.find(L"구분(매도), 수량(1)으로 시장가 주문접수 하였습니다."), std::wstring::npos);
    EXPECT_FALSE(view.orderLog[0].second);
}

TEST_F(StopMonitorTest, TwoThreadsWithTheSameTickSendOneOrder)
{
    Hold(kIndexFuture, SIDE_BUY, 5);
    for (int round = 0; round < 200; ++round) {
        trail_data t = Watch(SIDE_BUY);
        t.loss_price = 330.00;
        monitor.StoreItem(kIndexFuture, t);
        std::thread a([&] { monitor.CheckStopsOnTick(kIndexFuture, 329.00); });
        std::thread b([&] { monitor.CheckStopsOnTick(kIndexFuture, 329.00); });
        a.join();
        b.join();
        ASSERT_EQ(link.sent.size(), static_cast<std::size_t>(round + 1));
    }
}

TEST_F(StopMonitorTest, ARefusedSendIsLoggedAsAFailureAndNothingSaysReceived)
{
    link.guest = true;
    Hold(kIndexFuture, SIDE_BUY, 2);
    trail_data t = Watch(SIDE_BUY);
    t.loss_price = 330.00;
    monitor.StoreItem(kIndexFuture, t);
    monitor.CheckStopsOnTick(kIndexFuture, 329.00);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(TrailLogHas(L"트레일실패＠ "));
    EXPECT_FALSE(TrailLogHas(L"트레일발동▶"));
    ASSERT_EQ(view.orderLog.size(), 1u);
    EXPECT_TRUE(view.orderLog[0].second);
    EXPECT_EQ(view.orderLog[0].first.find(L"주문접수"), std::wstring::npos);
    EXPECT_FALSE(monitor.HasItem(kIndexFuture));
}

TEST_F(StopMonitorTest, APositionOfTheOtherSideOrTooFewLotsSendsNothingAndDropsTheWatch)
{
    struct Case {
        int heldSide, heldQuantity;
        const wchar_t* real;
    } const cases[] = {{SIDE_SELL, 2, L"실구분[매도], 실수량[   2]"}, {SIDE_BUY, 1, L"실구분[매수], 실수량[   1]"}};
    for (const Case& c : cases) {
        Hold(kIndexFuture, c.heldSide, c.heldQuantity);
        trail_data t = Watch(SIDE_BUY, 2);
        t.loss_price = 330.00;
        monitor.StoreItem(kIndexFuture, t);
        monitor.CheckStopsOnTick(kIndexFuture, 329.00);
        EXPECT_TRUE(link.sent.empty());
        EXPECT_FALSE(monitor.HasItem(kIndexFuture));
        EXPECT_TRUE(TrailLogHas(c.real)) << view.trail.back();
        EXPECT_TRUE(view.orderLog.empty());
    }
}

TEST_F(StopMonitorTest, TheLoggedOrderTypeIsTheOneSent)
{
    struct Case {
        std::string code;
        double trigger;
        int ticks;
        const wchar_t* logged;
    } const cases[] = {
        {kIndexFuture, 329.00, 0, L"유형[시장가]"},
        {kMiniFuture, 329.00, -5, L"유형[지정가(328.90)]"},
        {kStockFuture, 60000, -10, L"유형[지정가(59000)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        link.sent.clear();
        Hold(c.code, SIDE_BUY, 2, c.trigger);
        trail_data t = Watch(SIDE_BUY);
        t.profit_price = c.trigger;
        monitor.StoreItem(c.code, t);
        monitor.CheckStopsOnTick(c.code, c.trigger);
        ASSERT_EQ(link.sent.size(), 1u);
        const order_request& r = link.sent[0];
        EXPECT_EQ(static_cast<std::uint32_t>(r.value6), static_cast<std::uint32_t>(ORDER_SOURCE_LOSS_PROFIT));
        if (c.ticks == 0)
            EXPECT_EQ(static_cast<int>(r.value4), PRICE_TYPE_MARKET);
        else
            EXPECT_DOUBLE_EQ(static_cast<double>(r.price), StepPriceByTicks(c.code.c_str(), c.ticks, c.trigger));
        EXPECT_TRUE(TrailLogHas(c.logged)) << view.trail.back();
        EXPECT_NE(view.orderLog.back().first.find(c.ticks ? L"지정가(" : L"시장가 주문접수"), std::wstring::npos);
    }
}

TEST_F(StopMonitorTest, PruningKeepsOnlyWatchesTheirPositionsStillAllow)
{
    auto row = [](int side, int quantity) {
        tag_pk_myposition_list r{};
        r.side = side;
        r.quantity = quantity;
        return r;
    };
    monitor.StoreItem("A", Watch(SIDE_BUY, 2));
    monitor.StoreItem("B", Watch(SIDE_BUY, 2));
    monitor.StoreItem("C", Watch(SIDE_BUY, 2));
    monitor.StoreItem("D", Watch(SIDE_BUY, 2));
    monitor.StoreItem("E", Watch(SIDE_SELL, 2));
    const auto removed = monitor.PruneItems(
        {{"A", row(SIDE_BUY, 2)}, {"B", row(SIDE_BUY, 1)}, {"C", row(SIDE_SELL, 2)}, {"E", row(SIDE_SELL, 3)}});
    EXPECT_EQ(removed, (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(monitor.CodeList(), "A|E");
}

TEST_F(StopMonitorTest, TargetPricesSitOnTheTickGrid)
{
    struct Case {
        std::uint32_t unit;
        double base, amount;
        bool up;
        double expected;
    } const cases[] = {
        {TRAIL_UNIT_TICKS, 340.00, 3.9, false, 339.85}, // whole ticks only
        {TRAIL_UNIT_PRICE, 340.00, 0.12, true, 340.10}, // snapped toward the base
        {TRAIL_UNIT_PERCENT, 340.00, 1, false, 336.60},
        {TRAIL_UNIT_PERCENT, 340.00, 1, true, 343.40},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ComputeTargetPrice(kIndexFuture.c_str(), c.unit, c.base, c.amount, c.up), c.expected)
            << c.unit << " " << c.amount;
}

TEST_F(StopMonitorTest, NothingIsCheckedWhileMonitoringIsOffOrTheWatchIsSuspended)
{
    Hold(kIndexFuture, SIDE_BUY, 2);
    trail_data t = Watch(SIDE_BUY);
    t.loss_price = 330.00;
    monitor.StoreItem(kIndexFuture, t);
    monitor.SetMonitoring(false);
    monitor.CheckStopsOnTick(kIndexFuture, 329.00);
    monitor.SetMonitoring(true);
    monitor.SuspendItem(kIndexFuture);
    monitor.CheckStopsOnTick(kIndexFuture, 328.00);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_TRUE(monitor.ActivateItem(kIndexFuture));
    monitor.CheckStopsOnTick(kIndexFuture, 328.00);
    EXPECT_EQ(link.sent.size(), 1u);
}

} // namespace
