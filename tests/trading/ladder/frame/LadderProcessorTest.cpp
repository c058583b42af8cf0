// The job processors: the code test, levels per product, the reference routine per group and
// the trade-tick rows.
#include "trading/ladder/frame/LadderProcessor.h"

#include "LadderPushBuilders.h"
#include "tests/core/market/MarketFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ladder_test;

namespace {

class RecordingDisplay : public ILadderDisplay {
public:
    std::string code;
    bool ready = true;
    int depthMarks = 0, tickMarks = 0, ends = 0, repaints = 0, rowsSet = 0;
    std::vector<depth_data> depths;
    std::vector<price_data> prices;
    struct Tick {
        std::string time;
        bool top;
        int row;
        std::int32_t quantity;
        double price;
    };
    std::vector<Tick> ticks;

    std::string GetCurrentCode() const override { return code; }
    bool IsReadyToShowDepth() const override { return ready; }
    void MarkDepthSnapshotSeen() override { ++depthMarks; }
    void MarkTickSnapshotSeen() override { ++tickMarks; }
    void ShowDepth(const depth_data& d) override { depths.push_back(d); }
    void ShowPrice(const price_data& p) override { prices.push_back(p); }
    void SetTickRows(int rows) override { rowsSet = rows; }
    void AddTradeTick(const TradeEntry& e, bool top, int row, std::int32_t quantity, std::uint8_t,
                      double price) override
    {
        ticks.push_back({e.time, top, row, quantity, price});
    }
    void EndTradeTicks() override { ++ends; }
    void RepaintTickList() override { ++repaints; }
};

class LadderProcessorTest : public market_test::MarketTest {
protected:
    RecordingDisplay display;
    C1201Processor processor{display};

    void Dispatch(int kind, const std::vector<std::uint8_t>& p)
    {
        processor.DispatchJob(kind, p.data(), std::uint32_t(p.size()));
    }
};

TEST_F(LadderProcessorTest, FillsTenLevelsForStockFuturesAndFiveForOthersFromTheSameLayout)
{
    struct Case {
        std::string code;
        int levels;
        TickUnitsFunction rule;
        PriceFormatFunction format;
    };
    const Case cases[] = {
        {StockOrdinary(), 10, StockFuturesTickUnits, FormatInt},
        {IndexFuture('3'), 5, IndexFuturesTickUnits, FormatHundredths},
        {IndexCall("250"), 5, IndexOptionTickUnits, FormatHundredths},
        {MiniFuture(), 5, MiniFuturesTickUnits, FormatHundredths},
        {MiniPut(), 5, MiniOptionTickUnits, FormatHundredths},
        {"CLH25_0001", 5, OverseasTickUnits, FormatUnitsWithDecimals},
    };
    for (const Case& c : cases) {
        display = RecordingDisplay{};
        display.code = c.code;
        Dispatch(kPushJobDepth, Depth(c.code, 500.0, 1.0, 10));
        ASSERT_EQ(display.depths.size(), 1u) << c.code;
        const depth_data& d = display.depths[0];
        EXPECT_EQ(d.levels, c.levels) << c.code;
        EXPECT_EQ(d.tickRule, c.rule) << c.code;
        EXPECT_EQ(d.formatPrice, c.format) << c.code;
        EXPECT_EQ(d.total2, 200);
        EXPECT_DOUBLE_EQ(d.askPrice[c.levels - 1], 500.0 + (c.levels - 1));
        EXPECT_EQ(d.bidQuantity[c.levels - 1], 10 * c.levels + 1);
        EXPECT_EQ(d.askQuantity[9], c.levels == 10 ? 100 : 0) << c.code;
    }
}

TEST_F(LadderProcessorTest, IgnoresAnotherCodeAndAProductTheLadderDoesNotShow)
{
    display.code = IndexFuture('3');
    Dispatch(kPushJobDepth, Depth(IndexFuture('6'), 350.0, 0.05));
    Dispatch(kPushJobPrice, Price(IndexFuture('6'), 350.0, 349.0));
    Dispatch(kPushJobTicks, Ticks(IndexFuture('6'), {{"090001", 1, 350.0, '1'}}));
    display.code = "XYZ";
    Dispatch(kPushJobDepth, Depth("XYZ", 350.0, 0.05));
    Dispatch(kPushJobPrice, Price("XYZ", 350.0, 349.0));
    Dispatch(9, Price("XYZ", 350.0, 349.0));
    EXPECT_TRUE(display.depths.empty());
    EXPECT_TRUE(display.prices.empty());
    EXPECT_TRUE(display.ticks.empty());
    EXPECT_EQ(display.ends, 0);
}

TEST_F(LadderProcessorTest, PricesCarryTheReferenceRoutineOfTheirGroup)
{
    display.code = IndexFuture('3');
    Dispatch(kPushJobPrice, Price(IndexFuture('3'), 352.5, 350.0));
    display.code = "ESH25_0001";
    Dispatch(kPushJobPrice, Price("ESH25_0001", 5000.25, 4990.0));
    ASSERT_EQ(display.prices.size(), 2u);
    const price_data& p = display.prices[0];
    EXPECT_DOUBLE_EQ(p.last, 352.5);
    EXPECT_DOUBLE_EQ(p.reference, 350.0);
    EXPECT_DOUBLE_EQ(p.open, 350.5);
    EXPECT_EQ(p.volume, 12345);
    EXPECT_DOUBLE_EQ(p.underlying, 350.25);
    EXPECT_EQ(p.referencePrices, GetReferencePrices);
    EXPECT_EQ(display.prices[1].referencePrices, GetReferencePricesEmini);

    ReferencePrices r;
    EXPECT_FALSE(GetReferencePrices("NOPE", r));
    ASSERT_TRUE(GetReferencePricesEmini("ESH25_0001", r));
    EXPECT_DOUBLE_EQ(r.upper, 1000.0);
}

TEST_F(LadderProcessorTest, WritesTradeTicksNewestOnTopAndChecksOncePerPush)
{
    display.code = IndexFuture('3');
    Dispatch(kPushJobTicks, Ticks(display.code, {{"090001", 2, 350.0, '1'}}, QUOTE_SNAPSHOT_MARKER));
    ASSERT_EQ(display.ticks.size(), 1u);
    EXPECT_TRUE(display.ticks[0].top);
    EXPECT_EQ(display.ticks[0].row, 1);
    EXPECT_EQ(display.tickMarks, 1);
    EXPECT_EQ(display.ends, 1);

    display.ticks.clear();
    Dispatch(kPushJobTicks,
             Ticks(display.code, {{"090003", 1, 350.1, '1'}, {"090002", 2, 350.05, '2'}, {"090001", 3, 350.0, '1'}}));
    EXPECT_EQ(display.rowsSet, kTradeEntriesShown);
    ASSERT_EQ(display.ticks.size(), 3u);
    EXPECT_EQ(display.ticks[0].row, 3);
    EXPECT_EQ(display.ticks[0].time, "090001");
    EXPECT_EQ(display.ticks[2].row, 1);
    EXPECT_FALSE(display.ticks[2].top);
    EXPECT_DOUBLE_EQ(display.ticks[2].price, 350.1);
    EXPECT_EQ(display.ends, 2);

    // Sixty entries write only the list's fifty rows; an over-counted push writes nothing.
    display.ticks.clear();
    std::vector<Trade> many(60, Trade{"090000", 1, 350.0, '1'});
    Dispatch(kPushJobTicks, Ticks(display.code, many));
    EXPECT_EQ(display.ticks.size(), 50u);
    EXPECT_EQ(display.ticks.front().row, 50);
    Dispatch(kPushJobTicks, Ticks(display.code, {{"090001", 1, 350.0, '1'}}, 0, 5));
    EXPECT_EQ(display.ticks.size(), 50u);
    EXPECT_EQ(display.ends, 3);

    // No entries: the list is only resized.
    display.ticks.clear();
    Dispatch(kPushJobTicks, Ticks(display.code, {}));
    EXPECT_TRUE(display.ticks.empty());
    EXPECT_EQ(display.ends, 4);
}

// Through the intake: a snapshot that comes before the display is ready is shown, once, when it is.
TEST_F(LadderProcessorTest, ShowsAnEarlySnapshotOnceTheDisplayIsReady)
{
    display.code = IndexFuture('3');
    display.ready = false;
    CLadderIntake intake;
    const auto d = Depth(display.code, 350.0, 0.05, 5, QUOTE_SNAPSHOT_MARKER);
    intake.PutLatestJob(kPushJobDepth, d.data(), std::uint32_t(d.size()));
    intake.DrainJobQueue(processor);
    EXPECT_TRUE(display.depths.empty());
    display.ready = true;
    intake.DrainJobQueue(processor);
    intake.DrainJobQueue(processor);
    EXPECT_EQ(display.depths.size(), 1u);
    EXPECT_EQ(display.depthMarks, 1);

    const auto t = Ticks(display.code, {{"090001", 2, 350.0, '1'}});
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.DrainJobQueue(processor);
    EXPECT_EQ(display.repaints, 1);
}

} // namespace
