// The ladder's display state against a test panel: when depth shows, when the short ladder is
// re-priced, the trade marks and the once-per-job stop check, and a code change.
#include "trading/ladder/frame/LadderThreadState.h"

#include "LadderPushBuilders.h"
#include "TestLadderPanel.h"
#include "tests/core/market/MarketFixture.h"

#include <gtest/gtest.h>

using namespace ladder_test;

namespace {

class LadderThreadStateTest : public ::testing::Test {
protected:
    const std::string code = market_test::Code('1', "01", '3');
    std::shared_ptr<CMasterCodeStore> store;
    TestLadderPanel panel;
    CVEXAL1201Thread state{panel, 7};
    C1201Processor processor{state};

    void SetUp() override
    {
        auto records = market_test::StandardRecords();
        for (auto& r : records) {
            if (std::string(r.code) == code) {
                r.current_price = 350.0;
                r.upper_limit = 378.0;
                r.lower_limit = 322.0;
            }
        }
        store = market_test::BuildStore(records);
        InstallMasterCodeStore(store);
        panel.code = code;
        state.SetLadderMode(0);
        state.SetCode(code);
    }
    void TearDown() override { InstallMasterCodeStore(nullptr); }

    void Push(int kind, const std::vector<std::uint8_t>& p)
    {
        processor.DispatchJob(kind, p.data(), std::uint32_t(p.size()));
    }
    std::wstring Text(double price) const
    {
        std::wstring t;
        FormatPriceFixedWidth(code.c_str(), t, PriceToUnits(code.c_str(), price));
        return t;
    }
};

TEST_F(LadderThreadStateTest, DepthBeforeAnyPriceShowsOnlyTheTotals)
{
    EXPECT_EQ(panel.status, L"조회중 입니다...");
    EXPECT_FALSE(state.IsReadyToShowDepth());
    Push(kPushJobDepth, Depth(code, 350.05, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Totals, 0, 4), L"100");
    EXPECT_EQ(panel.GetCell(LadderGrid::Totals, 0, 2), L"200");
    EXPECT_EQ(panel.GetCell(LadderGrid::Totals, 0, 3), L"-100");
    EXPECT_EQ(panel.GetCell(LadderGrid::Totals, 1, 2), L"400");
    EXPECT_TRUE(panel.GetCell(LadderGrid::Ladder, 1, 3).empty());
}

TEST_F(LadderThreadStateTest, TheFirstDepthAfterAPriceCentresTheBestAskAndLaterOnesStayInTheBand)
{
    Push(kPushJobPrice, Price(code, 350.0, 349.0));
    ASSERT_TRUE(state.IsReadyToShowDepth());
    EXPECT_EQ(panel.queries, 1);
    Push(kPushJobDepth, Depth(code, 350.05, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 30, 3), Text(350.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 29, 3), Text(350.10));
    EXPECT_EQ(panel.Color(LadderGrid::Ladder, 30, 3), kLadderRed); // above the base price
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 30, 2), L"10");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 31, 4), L"11");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 35, 4), L"51");
    EXPECT_EQ(panel.repricedMarks, 1);

    // Two ticks up stays within rows 25 to 35: no re-pricing, and the old level cells clear.
    Push(kPushJobDepth, Depth(code, 350.15, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 30, 3), Text(350.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 28, 2), L"10");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 35, 4), L"");
    EXPECT_EQ(panel.repricedMarks, 1);

    // Far away, but a drag is armed: the rows hold still.
    panel.dragArmed = true;
    Push(kPushJobDepth, Depth(code, 351.05, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 30, 3), Text(350.05));
    EXPECT_EQ(panel.repricedMarks, 1);
    panel.dragArmed = false;
    Push(kPushJobDepth, Depth(code, 351.05, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 30, 3), Text(351.05));
    EXPECT_EQ(panel.repricedMarks, 2);
}

TEST_F(LadderThreadStateTest, ATradeJobMarksThePriceRowLaysOutOnceAndChecksStopsOnce)
{
    Push(kPushJobPrice, Price(code, 350.0, 349.0));
    Push(kPushJobDepth, Depth(code, 350.05, 0.05));
    Push(kPushJobTicks, Ticks(code, {{"090002", 3, 350.05, '1'}, {"090001", 1, 350.0, '2'}}));
    Push(kPushJobTicks, Ticks(code, {{"090003", 2, 350.0, '2'}}));
    // Every trade in the order it traded: entry 1 is the newest.
    EXPECT_EQ(panel.stopChecks, (std::vector<double>{350.0, 350.05, 350.0}));
    EXPECT_EQ(panel.layouts, std::vector<int>{30});
    EXPECT_EQ(panel.marks.back(), std::make_pair(panel.FindPriceRow(350.0), false));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 1, 0), L"09:00:03");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 2, 0), L"09:00:02");
    EXPECT_EQ(panel.Color(LadderGrid::Ticks, 2, 1), kLadderRed); // at the best ask
}

TEST_F(LadderThreadStateTest, ABatchWritesTheTickListAtItsEndAndARebuildKeepsOnlyItsTrades)
{
    Push(kPushJobPrice, Price(code, 350.0, 349.0));
    Push(kPushJobTicks, Ticks(code, {{"090001", 1, 350.0, '1'}}));
    Push(kPushJobTicks, Ticks(code, {{"090002", 2, 350.05, '1'}}));
    state.BeginTickBatch(false);
    Push(kPushJobTicks, Ticks(code, {{"090003", 3, 350.1, '1'}}));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 1, 0), L"09:00:02") << "written at the batch's end";
    const int evaluations = panel.evaluations;
    Push(kPushJobTicks, Ticks(code, {{"090004", 4, 350.15, '1'}}));
    state.RepaintTickList();
    EXPECT_EQ(panel.evaluations, evaluations + 1) << "the position valued once, at the last price";
    for (auto [row, time] : {std::pair{1, L"09:00:04"}, {2, L"09:00:03"}, {3, L"09:00:02"}, {4, L"09:00:01"}})
        EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, row, 0), time) << row;

    // Older pushes were dropped: the list shows only the trades that came with the batch.
    state.BeginTickBatch(true);
    Push(kPushJobTicks, Ticks(code, {{"090010", 5, 350.2, '1'}}));
    state.RepaintTickList();
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 1, 0), L"09:00:10");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 2, 0), L"");
    EXPECT_EQ(panel.GetCell(LadderGrid::Ticks, 2, 2), L"");
}

TEST_F(LadderThreadStateTest, ACodeChangeEmptiesTheDisplayAndTheStops)
{
    Push(kPushJobPrice, Price(code, 350.0, 349.0));
    Push(kPushJobTicks, Ticks(code, {{"090001", 1, 350.0, '1'}}));
    panel.status.clear();
    const int clears = panel.stopClears;
    state.SetCode(code);
    EXPECT_EQ(panel.status, L"조회중 입니다...");
    EXPECT_EQ(panel.stopClears, clears + 1);
    EXPECT_TRUE(panel.GetCell(LadderGrid::Ticks, 1, 0).empty());
    EXPECT_TRUE(panel.GetCell(LadderGrid::Summary, 0, 1).empty());
    EXPECT_FALSE(state.IsReadyToShowDepth());
    EXPECT_DOUBLE_EQ(state.GetUpperLimit(), 378.0);
}

TEST_F(LadderThreadStateTest, TheFullDomesticLadderKeepsItsBuiltPrices)
{
    for (double p = 378.0; p >= 322.0 - 1e-9; p -= 0.05)
        panel.fullRows.push_back(p);
    state.RebuildForQuoteType(true);
    EXPECT_EQ(state.GetLadderMode(), 1);
    const std::wstring top = panel.GetCell(LadderGrid::Ladder, 1, 3);
    Push(kPushJobPrice, Price(code, 350.0, 349.0));
    Push(kPushJobDepth, Depth(code, 350.05, 0.05));
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, 1, 3), top);
    EXPECT_EQ(panel.GetCell(LadderGrid::Ladder, panel.FindPriceRow(350.05), 2), L"10");
    EXPECT_EQ(panel.repricedMarks, 0);
    EXPECT_TRUE(state.IsPriceInDayRange(350.0));
    EXPECT_FALSE(state.IsPriceInDayRange(0));
}

} // namespace
