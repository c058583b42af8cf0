// One book per account: a trader buys 2 and sells 1 through the server, and every query of the
// account then tells the same fills, the same position and the same profit. Reply layouts are
// read at their documented offsets.
#include "WireClient.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/ReplyParts.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/SampleServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using namespace wiretest;

template <class T> T At(const Bytes& b, std::size_t offset)
{
    T v{};
    if (offset + sizeof v <= b.size())
        std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

std::string TextAt(const Bytes& b, std::size_t offset, std::size_t width)
{
    return ReadText(b.data(), b.size(), offset, width);
}

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

Bytes DatedList(std::uint32_t type, const char* account)
{
    dated_list_request r{};
    r.type = type;
    r.key = 77;
    PutText(r.account, account);
    PutText(r.first_day, Today());
    PutText(r.last_day, Today());
    r.start = 1;
    r.rows = 20;
    return ToBytes(r);
}

Bytes AccountQuery(std::uint32_t type, const char* account, std::size_t size)
{
    Bytes b(size, 0);
    const std::uint32_t words[2] = {type, 78};
    std::memcpy(b.data(), words, sizeof words);
    std::memcpy(b.data() + 8, account, std::strlen(account));
    return b;
}

// What differs between the domestic screens (1204, 1205, 1206) and the overseas ones (2104, 2105, 2106).
struct Market {
    const char* name;
    const char* account;
    const char* code;
    double perPoint;
    std::uint32_t collateralRequest, pnlRequest;
    std::size_t collateralRecord;  // where the position rows start
    std::size_t realisedAt, feeAt; // of the code's product group in the balances record
    std::size_t pnlRow, pnlAt, commissionAt;
};

const Market kMarkets[] = {
    // June index futures: group 0 (futures) in both lists.
    {"Domestic", kDomestic, "KR4101W60007", 250000, PKT_COLLATERAL_QUERY_REQ, PKT_PERIOD_PNL_REQ, 251, 123, 167, 87, 11,
     83},
    // E-mini S&P 500: the fourth overseas group.
    {"Overseas", kOverseas, "ESH270001", 50 * 1325.5, PKT_COLLATERAL_QUERY_OS_REQ, PKT_PERIOD_PNL_OS_REQ, 231,
     115 + 3 * 8, 151 + 3 * 4, 83, 35, 75},
};

class AccountBook : public ::testing::TestWithParam<Market> {
protected:
    void SetUp() override { ASSERT_TRUE(sample.server.Start(0)); }

    // The server as the demo runs it.
    testserver::CSampleServer sample;
    testserver::CTestServer& server = sample.server;
    testserver::CTradingDay& day = sample.day;
    testserver::CAccountRisk& risk = sample.risk;
};

TEST_P(AccountBook, EveryQueryTellsTheSameFillsPositionAndProfit)
{
    const Market& m = GetParam();
    WireClient client(server.GetPort());
    ASSERT_TRUE(client.Connected());
    client.Login("demo01", "demo1234");
    const double ask = day.BestAsk(m.code), bid = day.BestBid(m.code);
    ASSERT_GT(ask, bid);
    client.Send(OrderRequest(m.account, m.code, SIDE_BUY, 2, 0, PRICE_TYPE_MARKET));
    ASSERT_TRUE(client.Wait(PKT_ORDER_RES));
    client.Send(OrderRequest(m.account, m.code, SIDE_SELL, 1, 0, PRICE_TYPE_MARKET));
    ASSERT_TRUE(client.Wait(PKT_ORDER_RES));
    ASSERT_EQ(day.PositionOf(m.account, m.code), 1);
    // Bought 2 at the ask, sold 1 at the bid: one closed at a tick's loss, one held at the ask.
    const auto realised = static_cast<std::int64_t>(std::llround((bid - ask) * m.perPoint));
    const auto market = day.ViewMarket(m.code);
    ASSERT_TRUE(market);
    const auto heldProfit = static_cast<std::int64_t>(std::llround((market->last - ask) * m.perPoint));

    // The ladders' and the balances page's position rows (reply 32).
    type_text_request<27> positions{};
    positions.type = PKT_POSITION_QUERY_REQ;
    PutText(positions.text, m.account);
    client.Send(ToBytes(positions));
    const auto p32 = client.Wait(PKT_POSITION_QUERY_RES);
    ASSERT_TRUE(p32);
    bool held = false;
    const auto h = As<position_reply_header>(*p32);
    for (std::int32_t i = 0; i < h.count; ++i) {
        const Bytes row(p32->begin() + static_cast<std::ptrdiff_t>(sizeof h + i * 59),
                        p32->begin() + static_cast<std::ptrdiff_t>(sizeof h + (i + 1) * 59));
        if (TextAt(row, 18, 13) != m.code)
            continue;
        held = true;
        EXPECT_EQ(At<std::uint32_t>(row, 31), 62u);
        EXPECT_EQ(At<std::uint32_t>(row, 35), 1u);
        EXPECT_DOUBLE_EQ(At<double>(row, 39), ask);
        EXPECT_EQ(As<tag_pk_myposition_list>(row).amount, heldProfit);
    }
    EXPECT_TRUE(held);

    // The fills page (reply 56): both fills, in order.
    fills_query_request fq{};
    fq.type = PKT_FILLS_QUERY_REQ;
    fq.key = 79;
    PutText(fq.account, m.account);
    fq.rows = 100;
    client.Send(ToBytes(fq));
    const auto f56 = client.Wait(PKT_FILLS_QUERY_RES);
    ASSERT_TRUE(f56);
    ASSERT_EQ(As<list_reply_header>(*f56).count, 2);

    // The balances screen: the held position valued as reply 32 values it, today's realised loss
    // and fees of three contracts in the code's group.
    client.Send(AccountQuery(m.collateralRequest, m.account, 22));
    const auto balances = client.Wait(m.collateralRequest + 1);
    ASSERT_TRUE(balances);
    EXPECT_EQ(At<std::uint32_t>(*balances, 12), 1u);
    held = false;
    for (std::uint32_t i = 0; i < At<std::uint32_t>(*balances, 8); ++i) {
        const std::size_t row = m.collateralRecord + 53 * i;
        if (TextAt(*balances, row, 13) != m.code)
            continue;
        held = true;
        EXPECT_EQ(At<std::int32_t>(*balances, row + 13), 62);
        EXPECT_EQ(At<std::int32_t>(*balances, row + 17), 1);
        EXPECT_DOUBLE_EQ(At<double>(*balances, row + 21), ask);
        EXPECT_EQ(At<std::int64_t>(*balances, row + 29), heldProfit);
    }
    EXPECT_TRUE(held) << "the balances list the position the ladders show";
    EXPECT_EQ(At<std::int64_t>(*balances, m.realisedAt), realised);
    EXPECT_EQ(At<std::int32_t>(*balances, m.feeAt), 3 * testserver::CTradingDay::kFeePerContract);

    // The fills by time: today's two fills, the newest first, the sale with its realised loss.
    client.Send(DatedList(PKT_FILLS_BY_TIME_REQ, m.account));
    const auto byTime = client.Wait(PKT_FILLS_BY_TIME_RES);
    ASSERT_TRUE(byTime);
    ASSERT_EQ(At<std::uint32_t>(*byTime, 12), 2u);
    struct Row {
        std::int32_t side, quantity;
        double price;
        std::int64_t profit;
    } const expected[] = {{SIDE_SELL, 1, bid, realised}, {SIDE_BUY, 2, ask, 0}};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t row = 16 + 145 * i;
        EXPECT_EQ(TextAt(*byTime, row, 11), testserver::Dashed(Today()));
        EXPECT_EQ(TextAt(*byTime, row + 11, 13), m.code);
        EXPECT_EQ(At<std::int32_t>(*byTime, row + 24), expected[i].side);
        EXPECT_EQ(At<std::int32_t>(*byTime, row + 28), expected[i].quantity);
        EXPECT_DOUBLE_EQ(std::stod(TextAt(*byTime, row + 42, 10)), expected[i].price);
        EXPECT_EQ(At<std::int64_t>(*byTime, row + 72), expected[i].profit);
        EXPECT_EQ(At<std::int32_t>(*byTime, row + 80), 63) << "a market order";
    }

    // The period list's row of today: the realised loss in the code's group, the fees.
    client.Send(DatedList(m.pnlRequest, m.account));
    const auto pnl = client.Wait(m.pnlRequest + 1);
    ASSERT_TRUE(pnl);
    ASSERT_EQ(At<std::uint32_t>(*pnl, 12), 1u);
    EXPECT_EQ(TextAt(*pnl, 16, 11), testserver::Dashed(Today()));
    EXPECT_EQ(At<std::int64_t>(*pnl, 16 + m.pnlAt), realised);
    EXPECT_EQ(At<std::int32_t>(*pnl, 16 + m.commissionAt), 3 * testserver::CTradingDay::kFeePerContract);

    // The administrators' risk book: the same position and profit, today's realised and fees.
    const auto risked = risk.Account(m.account);
    ASSERT_TRUE(risked);
    held = false;
    for (const auto& p : risked->positions)
        if (p.code == m.code) {
            held = true;
            EXPECT_EQ(p.side, 62);
            EXPECT_EQ(p.quantity, 1);
            EXPECT_DOUBLE_EQ(p.average, ask);
            EXPECT_EQ(p.pnl, heldProfit);
        }
    EXPECT_TRUE(held);
    EXPECT_EQ(risked->todayRealised, realised);
    EXPECT_EQ(risked->todayFees, 3 * testserver::CTradingDay::kFeePerContract);
}

INSTANTIATE_TEST_SUITE_P(Screens, AccountBook, ::testing::ValuesIn(kMarkets),
                         [](const ::testing::TestParamInfo<Market>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The money screens refuse a closure or a transfer while positions are held: they go by the same book.
TEST(AccountBookPositions, TheMoneyScreensSeeThePositionsTheDayHolds)
{
    testserver::CSampleServer sample;
    ASSERT_TRUE(sample.server.Start(0));
    const std::string account = testserver::SampleAccountNumber(2); // domestic, nothing held at the start
    EXPECT_FALSE(sample.month.HasPositions(account));
    WireClient client(sample.server.GetPort());
    client.Login("demo01", "demo1234");
    client.Send(OrderRequest(account.c_str(), "KR4101W30000", SIDE_BUY, 1, 0, PRICE_TYPE_MARKET));
    ASSERT_TRUE(client.Wait(PKT_ORDER_RES));
    EXPECT_TRUE(sample.month.HasPositions(account));
    client.Send(OrderRequest(account.c_str(), "KR4101W30000", SIDE_SELL, 1, 0, PRICE_TYPE_MARKET));
    ASSERT_TRUE(client.Wait(PKT_ORDER_RES));
    EXPECT_FALSE(sample.month.HasPositions(account));
}

} // namespace
