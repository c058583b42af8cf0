// The back office's risk book: the same book every run, the figures agreeing with each other, and
// every loss-cut class holding accounts in the demo's sample.
#include "tools/testserver/AccountRisk.h"

#include "tools/testserver/LosscutAnswers.h"
#include "tools/testserver/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testserver::CAccountRisk;
using testserver::RiskAccount;

struct Book {
    testserver::CTestServer server;
    testserver::CAdminBackOffice office{server};
};

TEST(AccountRisk, SameSeedSameBookAndFiguresAgree)
{
    Book one, two;
    const CAccountRisk a(one.office), b(two.office);
    const auto x = a.Accounts(), y = b.Accounts();
    ASSERT_EQ(x.size(), y.size());
    std::size_t customerAccounts = 0;
    for (const auto& c : one.office.Customers())
        customerAccounts += c.accounts.size();
    EXPECT_EQ(x.size(), customerAccounts);
    std::set<std::string> numbers;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const RiskAccount& r = x[i];
        EXPECT_EQ(r.account, y[i].account);
        EXPECT_EQ(r.marginLeft, y[i].marginLeft);
        EXPECT_TRUE(numbers.insert(r.account).second) << r.account;
        EXPECT_EQ(r.account.size(), 12u);
        std::int64_t pnl = 0;
        for (const auto& p : r.positions)
            pnl += p.pnl;
        std::int32_t fees = 0;
        for (std::int32_t f : r.fees)
            fees += f;
        EXPECT_EQ(r.valuationPnl, pnl);
        EXPECT_EQ(r.todayFees, fees);
        EXPECT_EQ(r.todayValuation, r.deposit + r.valuationPnl);
        EXPECT_EQ(r.afterLiquidation, r.todayValuation - r.liquidationFees);
        EXPECT_EQ(r.marginLeft, r.afterLiquidation - r.losscutAmount);
        EXPECT_EQ(r.holding, r.positions.empty() ? 11 : 10);
        EXPECT_EQ(r.overseas, r.productCode == testserver::kRiskOverseas);
    }
}

TEST(AccountRisk, DemoAccountsHoldTheSamplePositions)
{
    Book book;
    const CAccountRisk risk(book.office);
    for (const char* number : {"100051000000", "100031000001"}) {
        const auto a = risk.Account(number);
        ASSERT_TRUE(a) << number;
        EXPECT_EQ(a->userId, "demo01");
        std::size_t expected = 0;
        for (const auto& sp : testserver::SamplePositions())
            if (a->account == sp.account) {
                ++expected;
                const auto it = std::find_if(a->positions.begin(), a->positions.end(),
                                             [&](const auto& p) { return p.code == sp.code; });
                ASSERT_NE(it, a->positions.end()) << sp.code;
                EXPECT_EQ(it->side, sp.quantity < 0 ? 61 : 62);
                EXPECT_EQ(it->average, sp.averagePrice);
            }
        EXPECT_EQ(a->positions.size(), expected);
    }
    EXPECT_FALSE(risk.Account("999999999999"));
}

TEST(AccountRisk, EveryLosscutClassHoldsAccountsAndTodaysCutsComeInTimeOrder)
{
    Book book;
    const CAccountRisk risk(book.office);
    for (char code : {'M', 'N', 'Q', 'R', 'T', 'P', 'O'})
        EXPECT_FALSE(risk.LosscutList(code, "").empty()) << code;
    EXPECT_TRUE(risk.LosscutList('Z', "").empty());
    EXPECT_EQ(risk.LosscutList('M', "").size(), risk.Size());
    // Normal and due split the active accounts that were not liquidated.
    const auto active = risk.Filter([](const RiskAccount& a) { return a.accountState == 44 && a.forcedState != 10; });
    EXPECT_EQ(risk.LosscutList('P', "").size() + risk.LosscutList('Q', "").size(), active.size());
    const auto cut = risk.LosscutList('O', "");
    for (std::size_t i = 1; i < cut.size(); ++i)
        EXPECT_LE(cut[i - 1].losscutTime, cut[i].losscutTime);
    for (const auto& a : risk.LosscutList('N', "admin02"))
        EXPECT_EQ(a.admin, "admin02");
}

TEST(AccountRisk, ScaleGivesThatManyAccountsAndRevalueMovesThem)
{
    Book book;
    CAccountRisk risk(book.office, {1000});
    ASSERT_EQ(risk.Size(), 1000u);
    std::set<std::string> numbers;
    for (const auto& a : risk.Accounts())
        EXPECT_TRUE(numbers.insert(a.account).second) << a.account;
    const auto before = risk.Accounts();
    risk.Revalue(7);
    const auto after = risk.Accounts();
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        moved += before[i].todayValuation != after[i].todayValuation;
        EXPECT_EQ(before[i].losscutAmount, after[i].losscutAmount);
    }
    EXPECT_GT(moved, 100);
    risk.Revalue(0);
    EXPECT_EQ(risk.Accounts()[0].todayValuation, before[0].todayValuation);
}

TEST(AccountRisk, TheDetailReplyReadsBackAndCountsPastItsEndAreCut)
{
    Book book;
    const CAccountRisk risk(book.office);
    const auto cut = risk.LosscutList('O', "");
    const auto held = std::find_if(cut.begin(), cut.end(), [](const RiskAccount& a) { return !a.positions.empty(); });
    ASSERT_NE(held, cut.end());
    testserver::Packet request;
    request.bytes.resize(22);
    const testserver::Login admin{"admin01", 55, 52};
    const auto bytes = testserver::LosscutDetailReply(admin, request, *held);
    const std::size_t np = held->positions.size(), nf = held->losscutFills.size();
    ASSERT_EQ(bytes.size(), 111 + 37 * np + 42 * nf);
    struct Case {
        std::size_t length;
        std::size_t positions, fills;
    } cases[] = {
        {bytes.size(), np, nf},
        {bytes.size() - 1, np, nf - 1}, // the last fill is short
        {111 + 37 * np - 1, np - 1, 0}, // a short position: no fills are read after it
        {111, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = ReadLosscutDetailReply(bytes.data(), c.length);
        ASSERT_TRUE(r) << c.length;
        EXPECT_EQ(r->positions.size(), c.positions) << c.length;
        EXPECT_EQ(r->fills.size(), c.fills) << c.length;
    }
    const auto whole = ReadLosscutDetailReply(bytes.data(), bytes.size());
    EXPECT_EQ(whole->head.unused, 1u);
    EXPECT_EQ(whole->head.after_liquidation, held->afterLiquidation);
    EXPECT_EQ(std::string(whole->positions[0].code), held->positions[0].code);
    EXPECT_EQ(std::string(whole->fills[nf - 1].time), held->losscutFills[nf - 1].time);
    EXPECT_FALSE(ReadLosscutDetailReply(bytes.data(), 110));
    // A customer's connection and an unknown account carry nothing.
    EXPECT_EQ(testserver::LosscutDetailReply(std::nullopt, request, *held).size(), 111u);
    EXPECT_EQ(
        ReadLosscutDetailReply(testserver::LosscutDetailReply(admin, request, std::nullopt).data(), 111)->head.unused,
        3u);
}

} // namespace
