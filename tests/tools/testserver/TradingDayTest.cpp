// The test server's trading day over loopback, driven as a client drives it: framed requests
// sent, replies and pushes read back.
#include "WireClient.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/TradeRecords.h"
#include "platform/wirelink/FrameCodec.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <winsock2.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace std::chrono_literals;
using namespace wiretest;

Bytes AuthRequest(const char* account, const char* password, std::uint32_t key = 900)
{
    account_auth_request r{};
    r.type = PKT_ACCOUNT_AUTH_REQ;
    r.key = key;
    PutText(r.account, account);
    PutText(r.password, password);
    return ToBytes(r);
}

Bytes PositionRequest(const char* account)
{
    type_text_request<27> r{};
    r.type = PKT_POSITION_QUERY_REQ;
    PutText(r.text, account);
    return ToBytes(r);
}

Bytes OrderableRequest(const char* account, const char* code, double price)
{
    ladder_code_query_request r{};
    r.type = PKT_LADDER_CODE_QUERY_REQ;
    r.key = 901;
    PutText(r.account, account);
    PutText(r.code, code);
    r.price = price;
    return ToBytes(r);
}

std::map<std::string, std::int32_t> Positions(const Bytes& reply)
{
    std::map<std::string, std::int32_t> out;
    const auto h = As<position_reply_header>(reply);
    for (std::int32_t i = 0; i < h.count; ++i) {
        tag_pk_myposition_list row;
        std::memcpy(&row, reply.data() + sizeof h + i * sizeof row, sizeof row);
        out[std::string(row.code)] = row.side == SIDE_SELL ? -row.quantity : row.quantity;
    }
    return out;
}

class TradingDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        testserver::LoadSampleData(server);
        testserver::InstallStartupDownload(server);
        server.AddUser({"other01", "other1234", LOGIN_KIND_CUSTOMER, 0, "other01", "A2"});
        day.Install();
        ASSERT_TRUE(server.Start(0));
    }
    void TearDown() override { server.Stop(); }

    std::unique_ptr<WireClient> Connect(const char* id = "demo01", const char* password = "demo1234",
                                        std::uint32_t kind = LOGIN_KIND_CUSTOMER)
    {
        auto c = std::make_unique<WireClient>(server.GetPort());
        EXPECT_TRUE(c->Connected());
        if (id)
            c->Login(id, password, kind);
        return c;
    }
    std::int32_t AuthResult(WireClient& c, const char* account, const char* password, std::int32_t* wrong = nullptr)
    {
        c.Send(AuthRequest(account, password));
        auto reply = c.Wait(PKT_ACCOUNT_AUTH_RES);
        if (!reply)
            return -1;
        EXPECT_EQ(reply->size(), sizeof(account_auth_reply));
        const auto r = As<account_auth_reply>(*reply);
        EXPECT_EQ(r.key, 900u);
        if (wrong)
            *wrong = r.wrong_count;
        return r.result;
    }
    order_reply Order(WireClient& c, const Bytes& request)
    {
        c.Send(request);
        auto reply = c.Wait(PKT_ORDER_RES);
        EXPECT_TRUE(reply);
        return reply ? As<order_reply>(*reply) : order_reply{};
    }

    testserver::CTestServer server;
    testserver::CTradingDay day{server};
};

TEST_F(TradingDay, AccountRequestsFollowTheConnectionsLogin)
{
    auto demo = Connect();
    auto none = Connect(nullptr);
    auto other = Connect("other01", "other1234");
    auto admin = Connect("admin01", "admin1234", LOGIN_KIND_ADMIN);
    auto refused = Connect("demo01", "wrong");

    EXPECT_EQ(AuthResult(*demo, kDomestic, testserver::kSampleAccountPassword), AUTH_RESULT_ACCEPTED);
    EXPECT_EQ(AuthResult(*admin, kOverseas, testserver::kSampleAccountPassword), AUTH_RESULT_ACCEPTED);
    for (WireClient* c : {none.get(), other.get(), refused.get()}) {
        EXPECT_EQ(AuthResult(*c, kDomestic, testserver::kSampleAccountPassword),
                  static_cast<int>(ORDER_REFUSED_NO_RIGHT));
        EXPECT_EQ(Order(*c, OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 1, 0, PRICE_TYPE_MARKET)).result,
                  c == other.get() ? ORDER_REFUSED_NO_RIGHT : ORDER_REFUSED_NO_LOGIN);
        c->Send(PositionRequest(kDomestic));
        auto positions = c->Wait(PKT_POSITION_QUERY_RES);
        ASSERT_TRUE(positions);
        EXPECT_EQ(As<position_reply_header>(*positions).count, 0);
        c->Send(ToBytes(type_only_request{PKT_MY_ORDERS_REQ}));
        auto orders = c->Wait(PKT_MY_ORDERS_RES);
        ASSERT_TRUE(orders);
        EXPECT_EQ(As<startup_list_header>(*orders).count, 0);
    }
    EXPECT_EQ(day.PositionOf(kDomestic, "KR4101W30000"), 2) << "a refused order changed nothing";

    // Each gets its own accounts listed: the customer its four, another customer none, an
    // administrator all (the guest's one too).
    const auto listed = [](WireClient& c) {
        c.Send(ToBytes(key_request{PKT_ACCOUNT_LIST_REQ, 8}));
        auto reply = c.Wait(PKT_ACCOUNT_LIST_RES);
        EXPECT_TRUE(reply);
        const auto h = reply ? As<startup_list_header>(*reply) : startup_list_header{};
        EXPECT_EQ(h.key, 8u);
        EXPECT_EQ(reply ? reply->size() : 0,
                  sizeof h + static_cast<std::size_t>(h.count) * sizeof(tag_pk_virtual_account_list));
        return h.count;
    };
    EXPECT_EQ(listed(*demo), 4);
    EXPECT_EQ(listed(*other), 0);
    EXPECT_EQ(listed(*admin), 5);
    EXPECT_EQ(testserver::AccountListReply(8, {}).size(),
              sizeof(startup_list_header) + 4 * sizeof(tag_pk_virtual_account_list));

    // An unknown account is refused like another user's.
    EXPECT_EQ(AuthResult(*demo, "100051999999", "1234"), static_cast<int>(ORDER_REFUSED_NO_RIGHT));
}

TEST_F(TradingDay, AccountPasswordLocksAfterFiveWrongTries)
{
    auto c = Connect();
    std::int32_t wrong = 0;
    EXPECT_EQ(AuthResult(*c, kDomestic, "9999", &wrong), AUTH_RESULT_WRONG);
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(AuthResult(*c, kDomestic, "1234"), AUTH_RESULT_ACCEPTED) << "a right password starts the count again";
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(AuthResult(*c, kDomestic, "0000", &wrong), AUTH_RESULT_WRONG);
        EXPECT_EQ(wrong, i);
    }
    EXPECT_EQ(AuthResult(*c, kDomestic, "0000", &wrong), AUTH_RESULT_LOCKED);
    EXPECT_EQ(wrong, 5);
    EXPECT_EQ(AuthResult(*c, kDomestic, "1234"), AUTH_RESULT_LOCKED) << "locked stays locked";
    EXPECT_EQ(AuthResult(*c, kOverseas, "1234"), AUTH_RESULT_ACCEPTED) << "each account counts its own";

    day.SetAccountPassword("5678");
    EXPECT_EQ(AuthResult(*c, kOverseas, "5678"), AUTH_RESULT_ACCEPTED);
    EXPECT_EQ(AuthResult(*c, kOverseas, "1234"), AUTH_RESULT_WRONG);
}

TEST_F(TradingDay, TheSampleDayStartsWithItsPositionsAndRestingOrders)
{
    auto c = Connect();
    c->Send(PositionRequest(kDomestic));
    auto domestic = c->Wait(PKT_POSITION_QUERY_RES);
    c->Send(PositionRequest(kOverseas));
    auto overseas = c->Wait(PKT_POSITION_QUERY_RES);
    ASSERT_TRUE(domestic && overseas);
    EXPECT_EQ(As<position_reply_header>(*domestic).kind, POSITION_REPLY_ACCOUNT);
    EXPECT_EQ(domestic->size(), sizeof(position_reply_header) + 4 * sizeof(tag_pk_myposition_list));
    const std::map<std::string, std::int32_t> wantDomestic = {
        {"KR4101W30000", 2}, {"KR4111W30005", -1}, {"KR4201W33505", 3}, {"KR4105W30003", 1}};
    EXPECT_EQ(Positions(*domestic), wantDomestic);
    const std::map<std::string, std::int32_t> wantOverseas = {{"CLH270001", 1}, {"6EH270001", -2}, {"GCJ270001", -1}};
    EXPECT_EQ(Positions(*overseas), wantOverseas);

    // The resting orders, at the day's prices: on the grid, within the limits, away from the market.
    c->Send(ToBytes(type_only_request{PKT_MY_ORDERS_REQ}));
    auto orders = c->Wait(PKT_MY_ORDERS_RES);
    ASSERT_TRUE(orders);
    const auto h = As<startup_list_header>(*orders);
    ASSERT_EQ(orders->size(), sizeof h + static_cast<std::size_t>(h.count) * sizeof(tag_pk_my_order));
    std::set<std::int32_t> kinds;
    for (std::int32_t i = 0; i < h.count; ++i) {
        tag_pk_my_order row;
        std::memcpy(&row, orders->data() + sizeof h + i * sizeof row, sizeof row);
        const auto* s = testserver::FindSampleInstrument(row.code);
        ASSERT_NE(s, nullptr) << row.code;
        kinds.insert(s->productKind);
        EXPECT_EQ(std::strtol(row.order_number, nullptr, 10), testserver::kFirstSampleOrder + i);
        EXPECT_EQ(row.price_type, PRICE_TYPE_LIMIT);
        EXPECT_GT(row.quantity, 0);
        EXPECT_EQ(row.side_extra, row.quantity);
        EXPECT_TRUE(row.price >= s->lowerLimit && row.price <= s->upperLimit) << row.code;
        testserver::CPriceGrid grid(*s);
        EXPECT_TRUE(grid.OnGrid(grid.ToUnits(row.price))) << row.code << " " << row.price;
        if (row.side == SIDE_BUY)
            EXPECT_LT(row.price, day.BestAsk(row.code)) << row.code;
        else
            EXPECT_GT(row.price, day.BestBid(row.code)) << row.code;
    }
    const std::set<std::int32_t> wantKinds = {PRODUCT_INDEX_FUTURES, PRODUCT_INDEX_OPTIONS, PRODUCT_STOCK_FUTURES,
                                              PRODUCT_MINI_FUTURES,  PRODUCT_CRUDE_OIL,     PRODUCT_EMINI_SP500};
    EXPECT_EQ(kinds, wantKinds);

    // The start-up download's lists agree with the day.
    const auto list = testserver::AccountListReply(8, {});
    ASSERT_GE(list.size(), sizeof(startup_list_header) + 2 * sizeof(tag_pk_virtual_account_list));
    EXPECT_STREQ(reinterpret_cast<const char*>(list.data() + sizeof(startup_list_header)), kDomestic);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(list.data() + sizeof(startup_list_header) + sizeof(tag_pk_virtual_account_list)),
        kOverseas);
    const testserver::StartupScale all{60, 4, h.count};
    EXPECT_EQ(testserver::MyOrdersReply(0, all), *orders);
}

TEST_F(TradingDay, EveryInstrumentHasItsLimitsOnItsGrid)
{
    for (const auto& s : testserver::SampleInstruments()) {
        testserver::CPriceGrid grid(s);
        EXPECT_TRUE(grid.OnGrid(grid.Base())) << s.code;
        EXPECT_TRUE(grid.OnGrid(grid.Upper()) && grid.OnGrid(grid.Lower())) << s.code;
        EXPECT_TRUE(grid.Lower() < grid.Base() && grid.Base() < grid.Upper()) << s.code;
    }
    // The tiers: option ticks of 0.01 below 10.00, 0.05 from there; stepping down from the boundary takes the lower.
    testserver::CPriceGrid option(*testserver::FindSampleInstrument("KR4201W33505"));
    EXPECT_EQ(option.Step(1000, +1), 1005);
    EXPECT_EQ(option.Step(1000, -1), 999);
    EXPECT_FALSE(option.OnGrid(1001));
    EXPECT_TRUE(option.OnGrid(999));
}

TEST_F(TradingDay, OrdersAreRefusedForTheirReasons)
{
    auto c = Connect();
    const double bid = day.BestBid("KR4101W30000");
    const struct {
        const char* what;
        Bytes request;
        std::int32_t result;
    } cases[] = {
        {"unknown code", OrderRequest(kDomestic, "KR4101X99999", SIDE_BUY, 1, bid), ORDER_REFUSED_UNKNOWN_CODE},
        {"quantity 0", OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 0, bid), ORDER_REFUSED_QUANTITY},
        {"quantity -3", OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, -3, bid), ORDER_REFUSED_QUANTITY},
        {"off the grid", OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 1, 352.47), ORDER_REFUSED_PRICE},
        {"above the upper limit", OrderRequest(kDomestic, "KR4101W30000", SIDE_SELL, 1, 380.70), ORDER_REFUSED_PRICE},
        {"below the lower limit", OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 1, 324.20), ORDER_REFUSED_PRICE},
        {"overseas above its limit", OrderRequest(kOverseas, "CLH270001", SIDE_SELL, 1, 86.27), ORDER_REFUSED_PRICE},
        {"market on a stock future", OrderRequest(kDomestic, "KR4111W30005", SIDE_BUY, 1, 0, PRICE_TYPE_MARKET),
         ORDER_REFUSED_MARKET},
        {"overseas code on a domestic account", OrderRequest(kDomestic, "CLH270001", SIDE_BUY, 1, 78.40),
         ORDER_REFUSED},
        {"another user's account", OrderRequest("100051999999", "KR4101W30000", SIDE_BUY, 1, bid),
         ORDER_REFUSED_NO_RIGHT},
        {"cancel of no open order",
         OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 1, bid, PRICE_TYPE_LIMIT, ORDER_ACTION_CANCEL, "0000099999"),
         ORDER_REFUSED_NO_ORDER},
        {"cancel under another code",
         OrderRequest(kDomestic, "KR4101W60007", SIDE_BUY, 1, bid, PRICE_TYPE_LIMIT, ORDER_ACTION_CANCEL, "0000100000"),
         ORDER_REFUSED_NO_ORDER},
    };
    for (const auto& k : cases) {
        const order_reply r = Order(*c, k.request);
        EXPECT_EQ(r.result, k.result) << k.what;
        EXPECT_EQ(r.order_number[0], '\0') << k.what;
        EXPECT_NE(r.message[0], '\0') << k.what;
    }
    EXPECT_TRUE(c->Drain(300ms).empty()) << "a refused order has no outcome";
    EXPECT_EQ(day.OpenOrderCount(kDomestic), 5u);
    const auto counts = day.ReceivedOrders();
    EXPECT_EQ(counts.total, std::size(cases));
    EXPECT_EQ(counts.refused, std::size(cases));
    EXPECT_EQ(counts.placed + counts.modified + counts.cancelled, 0u);
}

TEST_F(TradingDay, MarketAndMarketableOrdersFillAtOnceAndTheCountsFollow)
{
    auto c = Connect();
    const auto orderable = [&] {
        c->Send(OrderableRequest(kDomestic, "KR4101W30000", 352.45));
        auto reply = c->Wait(PKT_LADDER_CODE_QUERY_RES);
        EXPECT_TRUE(reply && reply->size() == sizeof(ladder_code_query_reply));
        return reply ? As<ladder_code_query_reply>(*reply) : ladder_code_query_reply{};
    };
    const auto before = orderable();
    EXPECT_EQ(before.key, 901u);
    EXPECT_GT(before.count2, 0);
    EXPECT_EQ(before.count1 - before.count2, 2) << "the long position can be sold besides";

    const double ask = day.BestAsk("KR4101W30000");
    const order_reply r = Order(*c, OrderRequest(kDomestic, "KR4101W30000", SIDE_BUY, 1, 0, PRICE_TYPE_MARKET));
    EXPECT_EQ(r.result, ORDER_RESULT_ACCEPTED);
    EXPECT_GE(std::strtol(r.order_number, nullptr, 10), testserver::kFirstSampleOrder + 100);
    auto fill = c->Wait(PKT_ORDER_EVENT_PUSH);
    ASSERT_TRUE(fill);
    ASSERT_EQ(fill->size(), 98u);
    const auto e = As<order_event_push>(*fill);
    EXPECT_EQ(e.event, ORDER_EVENT_FILL);
    EXPECT_STREQ(e.order_number, r.order_number);
    EXPECT_EQ(e.quantity, 1);
    EXPECT_EQ(e.remaining, 0);
    EXPECT_DOUBLE_EQ(e.price, ask);
    auto update = c->Wait(PKT_POSITION_UPDATE_PUSH);
    ASSERT_TRUE(update);
    EXPECT_STREQ(As<position_update_push>(*update).account, kDomestic);
    EXPECT_EQ(day.PositionOf(kDomestic, "KR4101W30000"), 3);

    // A limit sell at or below the bid is marketable: it fills at the bid.
    const double bid = day.BestBid("KR4101W30000");
    EXPECT_EQ(Order(*c, OrderRequest(kDomestic, "KR4101W30000", SIDE_SELL, 3, bid - 0.50)).result,
              ORDER_RESULT_ACCEPTED);
    fill = c->Wait(PKT_ORDER_EVENT_PUSH);
    ASSERT_TRUE(fill);
    EXPECT_DOUBLE_EQ(As<order_event_push>(*fill).price, bid);
    EXPECT_EQ(day.PositionOf(kDomestic, "KR4101W30000"), 0);

    const auto after = orderable();
    EXPECT_EQ(after.count1, after.count2) << "nothing left to close";

    // Positions follow the fills too.
    c->Send(PositionRequest(kDomestic));
    auto positions = c->Wait(PKT_POSITION_QUERY_RES);
    ASSERT_TRUE(positions);
    EXPECT_EQ(Positions(*positions).count("KR4101W30000"), 0u);
}

TEST_F(TradingDay, RestingLimitsFillWhenTheMarketReachesThem)
{
    auto c = Connect();
    auto admin = Connect("admin01", "admin1234", LOGIN_KIND_ADMIN);
    const char* code = "KR4101W60007";
    const double limit = day.BestBid(code) - 0.10;
    const order_reply r = Order(*c, OrderRequest(kDomestic, code, SIDE_BUY, 2, limit));
    ASSERT_EQ(r.result, ORDER_RESULT_ACCEPTED);
    EXPECT_EQ(day.OpenOrderCount(kDomestic), 6u);
    EXPECT_TRUE(c->Drain(200ms).empty()) << "nothing fills away from the market";

    std::optional<Bytes> fill;
    for (int i = 0; i < 200 && !fill; ++i) {
        day.SetBestBid(code, limit);
        day.StepMarket(code);
        fill = c->Wait(PKT_ORDER_EVENT_PUSH, 5ms);
    }
    ASSERT_TRUE(fill) << "the stream never traded at the bid";
    const auto e = As<order_event_push>(*fill);
    EXPECT_EQ(e.event, ORDER_EVENT_FILL);
    EXPECT_STREQ(e.order_number, r.order_number);
    EXPECT_EQ(e.quantity, 2);
    EXPECT_NEAR(e.price, limit, 1e-9);
    EXPECT_EQ(day.PositionOf(kDomestic, code), 2);
    EXPECT_EQ(day.OpenOrderCount(kDomestic), 5u);
    EXPECT_TRUE(admin->Wait(PKT_ORDER_EVENT_PUSH)) << "an administrator sees every account's fills";
}

TEST_F(TradingDay, ModifyAndCancelAreConfirmed)
{
    auto c = Connect();
    const char* code = "KR4201W33556";
    const double price = day.BestBid(code) - 0.20;
    const order_reply placed = Order(*c, OrderRequest(kDomestic, code, SIDE_BUY, 3, price));
    ASSERT_EQ(placed.result, ORDER_RESULT_ACCEPTED);
    const std::int32_t number = std::strtol(placed.order_number, nullptr, 10);
    char original[11];
    std::snprintf(original, sizeof original, "%010d", number);

    // Two of three move one tick down: a new order of two, the old one keeps one.
    const order_reply modified = Order(
        *c, OrderRequest(kDomestic, code, SIDE_BUY, 2, price - 0.01, PRICE_TYPE_LIMIT, ORDER_ACTION_MODIFY, original));
    ASSERT_EQ(modified.result, ORDER_RESULT_ACCEPTED);
    EXPECT_STREQ(modified.original_order_number, original);
    EXPECT_GT(std::strtol(modified.order_number, nullptr, 10), number);
    auto event = c->Wait(PKT_ORDER_EVENT_PUSH);
    ASSERT_TRUE(event);
    EXPECT_EQ(As<order_event_push>(*event).event, ORDER_EVENT_MODIFIED);
    EXPECT_STREQ(As<order_event_push>(*event).original_order_number, original);
    EXPECT_EQ(As<order_event_push>(*event).quantity, 2);
    EXPECT_EQ(day.OpenOrderCount(kDomestic), 7u);

    // A cancel asks for more than is left: what is left goes. The number is read as an integer.
    const order_reply cancelled = Order(*c, OrderRequest(kDomestic, code, SIDE_BUY, 5, 0, PRICE_TYPE_LIMIT,
                                                         ORDER_ACTION_CANCEL, std::to_string(number).c_str()));
    ASSERT_EQ(cancelled.result, ORDER_RESULT_ACCEPTED);
    EXPECT_EQ(cancelled.quantity, 1);
    event = c->Wait(PKT_ORDER_EVENT_PUSH);
    ASSERT_TRUE(event);
    EXPECT_EQ(As<order_event_push>(*event).event, ORDER_EVENT_CANCELLED);
    EXPECT_EQ(As<order_event_push>(*event).quantity, 1);
    EXPECT_EQ(day.OpenOrderCount(kDomestic), 6u);

    // The open orders list the modified one at its new price.
    c->Send(ToBytes(type_only_request{PKT_MY_ORDERS_REQ}));
    auto orders = c->Wait(PKT_MY_ORDERS_RES);
    ASSERT_TRUE(orders);
    const auto h = As<startup_list_header>(*orders);
    tag_pk_my_order last;
    std::memcpy(&last, orders->data() + sizeof h + (h.count - 1) * sizeof last, sizeof last);
    EXPECT_STREQ(last.order_number, modified.order_number);
    EXPECT_NEAR(last.price, price - 0.01, 1e-9);
    EXPECT_EQ(last.quantity, 2);

    // Each request is counted once, by its kind.
    const auto counts = day.ReceivedOrders();
    EXPECT_EQ(counts.total, 3u);
    EXPECT_EQ(counts.placed, 1u);
    EXPECT_EQ(counts.modified, 1u);
    EXPECT_EQ(counts.cancelled, 1u);
    EXPECT_EQ(counts.refused, 0u);
}

} // namespace
