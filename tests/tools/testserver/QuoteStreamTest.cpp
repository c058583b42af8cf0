// The test server's quote stream over loopback: subscriptions, snapshots, the pushes' layouts
// and prices, and the fills the stream brings.
#include "WireClient.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/TradeRecords.h"
#include "tools/testserver/QuoteStream.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace wiretest;

Bytes Subscribe(const char* code, std::uint32_t kind, std::uint32_t action,
                std::int32_t product = PRODUCT_INDEX_FUTURES)
{
    quote_subscribe_request r{};
    r.type = PKT_QUOTE_SUBSCRIBE_REQ;
    r.key = 700;
    PutText(r.code, code);
    r.value1 = static_cast<std::uint32_t>(product);
    r.value2 = kind;
    r.value3 = action;
    return ToBytes(r);
}

void SubscribeAll(WireClient& c, const char* code, std::uint32_t action)
{
    for (std::uint32_t kind : {19u, 17u, 18u})
        c.Send(Subscribe(code, kind, action));
}

class QuoteStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        testserver::LoadSampleData(server);
        day.Install();
        stream.Install();
        server.SetQuoteRate(600);
        ASSERT_TRUE(server.Start(0));
    }
    void TearDown() override { server.Stop(); }
    std::unique_ptr<WireClient> Connect()
    {
        auto c = std::make_unique<WireClient>(server.GetPort());
        EXPECT_TRUE(c->Connected());
        c->Login("demo01", "demo1234");
        return c;
    }
    std::vector<Bytes> OfType(const std::vector<Bytes>& all, std::uint32_t type)
    {
        std::vector<Bytes> out;
        for (const auto& b : all)
            if (TypeOf(b) == type)
                out.push_back(b);
        return out;
    }

    testserver::CTestServer server;
    testserver::CTradingDay day{server};
    testserver::CQuoteStream stream{server, day};
};

TEST_F(QuoteStream, ASubscriptionStartsWithASnapshotThenStreamsOnTheGrid)
{
    auto c = Connect();
    const char* code = "KR4101W30000";
    SubscribeAll(*c, code, testserver::kSubscribeAction);
    const auto all = c->Drain(600ms);
    ASSERT_GE(all.size(), 30u);
    // The first reply, then the marked depth and trades.
    EXPECT_EQ(TypeOf(all[0]), PKT_QUOTE_SUBSCRIBE_RES);
    ASSERT_EQ(TypeOf(all[1]), PKT_REALTIME_171);
    EXPECT_EQ(As<depth_push>(all[1]).marker, QUOTE_SNAPSHOT_MARKER);
    ASSERT_EQ(TypeOf(all[2]), PKT_REALTIME_172);
    EXPECT_EQ(As<trade_tick_header>(all[2]).marker, QUOTE_SNAPSHOT_MARKER);

    const auto* s = testserver::FindSampleInstrument(code);
    testserver::CPriceGrid grid(*s);
    const auto onGrid = [&](double price) {
        const auto units = grid.ToUnits(price);
        return grid.OnGrid(units) && grid.WithinLimits(units);
    };
    depth_push depth{};
    int depths = 0, ticks = 0, prices = 0;
    for (std::size_t i = 3; i < all.size(); ++i) {
        const Bytes& b = all[i];
        switch (TypeOf(b)) {
        case PKT_REALTIME_171:
            ++depths;
            ASSERT_EQ(b.size(), kDepthPushSize5);
            depth = As<depth_push>(b);
            EXPECT_EQ(depth.marker, 0);
            EXPECT_STREQ(depth.code, code);
            EXPECT_EQ(grid.Step(grid.ToUnits(depth.bid[0].price), +1), grid.ToUnits(depth.ask[0].price));
            for (int k = 0; k < 5; ++k) {
                EXPECT_TRUE(onGrid(depth.ask[k].price) && onGrid(depth.bid[k].price));
                EXPECT_GT(depth.ask[k].quantity, 0);
                if (k) {
                    EXPECT_GT(depth.ask[k].price, depth.ask[k - 1].price);
                }
            }
            break;
        case PKT_REALTIME_172: {
            ++ticks;
            const auto h = As<trade_tick_header>(b);
            EXPECT_EQ(h.marker, 0);
            ASSERT_TRUE(h.count >= 1 && h.count <= 3);
            ASSERT_EQ(b.size(), sizeof h + static_cast<std::size_t>(h.count) * sizeof(trade_tick));
            for (std::int32_t k = 0; k < h.count; ++k) {
                trade_tick t;
                std::memcpy(&t, b.data() + sizeof h + k * sizeof t, sizeof t);
                // Trades at the best quotes of the depth pushed just before.
                EXPECT_TRUE(t.price == depth.ask[0].price || t.price == depth.bid[0].price) << t.price;
                EXPECT_EQ(t.side == TRADE_SIDE_BUY, t.price == depth.ask[0].price);
                EXPECT_EQ(std::strlen(t.time), 6u);
            }
            break;
        }
        case PKT_REALTIME_173: {
            ++prices;
            ASSERT_EQ(b.size(), sizeof(price_push));
            const auto p = As<price_push>(b);
            EXPECT_DOUBLE_EQ(p.reference, s->price);
            EXPECT_TRUE(onGrid(p.last));
            EXPECT_TRUE(p.low <= p.last && p.last <= p.high);
            EXPECT_GT(p.index_value, 300.0);
            break;
        }
        case PKT_QUOTE_SUBSCRIBE_RES:
        case PKT_ORDER_EVENT_PUSH: // a resting sample order the walk reached
        case PKT_POSITION_UPDATE_PUSH:
            break;
        default:
            ADD_FAILURE() << "unexpected push " << TypeOf(b);
        }
    }
    EXPECT_GT(depths, 10);
    EXPECT_LE(std::abs(depths - ticks), 1);
    EXPECT_LE(std::abs(depths - prices), 1);
}

TEST_F(QuoteStream, StockFuturesHaveTenLevelsAndEachSubscriberItsSnapshot)
{
    auto first = Connect();
    auto second = Connect();
    const char* code = "KR4112W30002";
    SubscribeAll(*first, code, testserver::kSubscribeAction);
    auto depth = first->Wait(PKT_REALTIME_171);
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->size(), kDepthPushSize10);
    const auto d = As<depth_push>(*depth);
    EXPECT_GT(d.ask2[4].price, d.ask2[0].price);
    EXPECT_LT(d.bid2[4].price, d.bid2[0].price);
    EXPECT_EQ(d.ask[0].price - d.bid[0].price, 500.0) << "the large stock tiers";

    first->Drain(100ms);
    SubscribeAll(*second, code, testserver::kSubscribeAction);
    depth = second->Wait(PKT_REALTIME_171);
    ASSERT_TRUE(depth);
    EXPECT_EQ(As<depth_push>(*depth).marker, QUOTE_SNAPSHOT_MARKER);
    for (const auto& b : OfType(first->Drain(200ms), PKT_REALTIME_171))
        EXPECT_EQ(As<depth_push>(b).marker, 0) << "the first subscriber's stream goes on unmarked";
    EXPECT_EQ(stream.SubscriberCount(code), 2u);
}

TEST_F(QuoteStream, ATotalRateIsSharedAmongTheStreamedCodesAndEveryPushCounted)
{
    // 600 a second for both codes together: 300 each, 100 steps of three pushes, where each
    // code alone would get 600.
    server.SetTotalQuoteRate(600);
    auto c = Connect();
    const char* codes[] = {"KR4101W30000", "CLH270001"};
    for (const char* code : codes)
        SubscribeAll(*c, code, testserver::kSubscribeAction);
    ASSERT_TRUE(c->Wait(PKT_REALTIME_173));
    const auto second = OfType(c->Drain(1000ms), PKT_REALTIME_171);
    for (const char* code : codes) {
        const auto n = std::count_if(second.begin(), second.end(),
                                     [&](const Bytes& b) { return std::strcmp(As<depth_push>(b).code, code) == 0; });
        EXPECT_GT(n, 0) << code;
        EXPECT_LE(n, 120) << code << ": more than its share";
    }
    EXPECT_EQ(stream.StreamCount(), 2u);
    for (const char* code : codes)
        SubscribeAll(*c, code, testserver::kReleaseAction);
    c->Drain(300ms);
    const auto all = c->Drain(200ms);
    EXPECT_TRUE(OfType(all, PKT_REALTIME_171).empty());
    EXPECT_GE(stream.PushesSent(), second.size()) << "each depth push seen was counted";
}

TEST_F(QuoteStream, ReleasingEveryKindStopsTheStream)
{
    auto c = Connect();
    const char* code = "CLH270001";
    SubscribeAll(*c, code, testserver::kSubscribeAction);
    ASSERT_TRUE(c->Wait(PKT_REALTIME_173));
    c->Send(Subscribe(code, 19, testserver::kReleaseAction));
    c->Drain(100ms);
    EXPECT_FALSE(OfType(c->Drain(200ms), PKT_REALTIME_171).empty()) << "two kinds are still held";
    c->Send(Subscribe(code, 17, testserver::kReleaseAction));
    c->Send(Subscribe(code, 18, testserver::kReleaseAction));
    c->Drain(100ms);
    EXPECT_TRUE(OfType(c->Drain(300ms), PKT_REALTIME_171).empty());
    EXPECT_EQ(stream.SubscriberCount(code), 0u);

    // An unknown code is answered and never streamed; a closed connection leaves its streams.
    c->Send(Subscribe("KR4101X99999", 19, testserver::kSubscribeAction));
    const auto unknown = c->Drain(200ms);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(TypeOf(unknown[0]), PKT_QUOTE_SUBSCRIBE_RES);
    SubscribeAll(*c, code, testserver::kSubscribeAction);
    ASSERT_TRUE(c->Wait(PKT_REALTIME_171));
    c.reset();
    ASSERT_TRUE(server.WaitForClients(0, 5s));
    for (int i = 0; i < 200 && stream.SubscriberCount(code); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(stream.SubscriberCount(code), 0u);
}

TEST_F(QuoteStream, TheStreamFillsARestingOrderItReaches)
{
    auto c = Connect();
    const char* code = "KR4105W30003";
    const double bid = day.BestBid(code);
    c->Send(OrderRequest(kDomestic, code, SIDE_BUY, 1, bid));
    auto reply = c->Wait(PKT_ORDER_RES);
    ASSERT_TRUE(reply);
    ASSERT_EQ(As<order_reply>(*reply).result, ORDER_RESULT_ACCEPTED);
    EXPECT_FALSE(c->Wait(PKT_ORDER_EVENT_PUSH, 200ms)) << "resting at the bid, not marketable";
    SubscribeAll(*c, code, testserver::kSubscribeAction);
    // A sell at the bid, or the walk stepping down through it, fills the order.
    auto fill = c->Wait(PKT_ORDER_EVENT_PUSH, 20s);
    ASSERT_TRUE(fill);
    EXPECT_EQ(As<order_event_push>(*fill).event, ORDER_EVENT_FILL);
    EXPECT_DOUBLE_EQ(As<order_event_push>(*fill).price, bid);
    EXPECT_TRUE(c->Wait(PKT_POSITION_UPDATE_PUSH));
    EXPECT_EQ(day.PositionOf(kDomestic, code), 2);
}

} // namespace
