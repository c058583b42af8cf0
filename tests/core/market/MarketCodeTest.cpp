#include "core/market/MarketCode.h"
#include "tests/core/market/MarketFixture.h"

using namespace market_test;

class MarketCodeTest : public MarketTest {};

TEST_F(MarketCodeTest, KindTests)
{
    const std::string call = IndexCall("250"), put = IndexPut("250"), future = IndexFuture('3');
    EXPECT_TRUE(IsIndexCallCode(call.c_str()));
    EXPECT_FALSE(IsIndexPutCode(call.c_str()));
    EXPECT_TRUE(IsIndexPutCode(put.c_str()));
    EXPECT_TRUE(IsIndexOptionsCode(put.c_str()));
    EXPECT_TRUE(IsMiniCallCode(MiniCall().c_str()));
    EXPECT_TRUE(IsMiniPutCode(MiniPut().c_str()));
    EXPECT_FALSE(IsIndexCallCode(MiniCall().c_str()));
    EXPECT_TRUE(IsMiniFuturesCode(MiniFuture().c_str()));
    EXPECT_TRUE(IsStockFuturesCode(StockOrdinary().c_str()));
    EXPECT_TRUE(UsesLargeStockTicks(StockLarge().c_str()));
    EXPECT_FALSE(UsesLargeStockTicks(StockOrdinary().c_str()));
    EXPECT_TRUE(IsDomesticCode(future.c_str()));
    EXPECT_TRUE(IsOverseasCode("CLH25_0001"));
    EXPECT_TRUE(IsCrudeOilCode("CLH25_0001"));
    EXPECT_TRUE(IsGoldCode("GCJ25_0001"));
    EXPECT_TRUE(IsEminiSp500Code("ESH25_0001"));
    EXPECT_TRUE(IsEuroFxCode("6EH25_0001"));
    EXPECT_TRUE(IsIndexOrOverseasCode(future.c_str()));
    EXPECT_TRUE(IsIndexOrOverseasCode(put.c_str()));
    EXPECT_TRUE(IsIndexOrOverseasCode("GCJ25_0001"));
    EXPECT_FALSE(IsIndexOrOverseasCode(MiniFuture().c_str()));
    for (const char* unknown : {"NOPE", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(IsDomesticCode(unknown));
        EXPECT_FALSE(IsOverseasCode(unknown));
        EXPECT_FALSE(IsIndexCallCode(unknown));
        EXPECT_FALSE(UsesLargeStockTicks(unknown));
    }
}

TEST_F(MarketCodeTest, AccountTests)
{
    EXPECT_TRUE(IsDomesticAccount(L"1234510001"));
    EXPECT_FALSE(IsDomesticAccount(L"1234520001"));
    EXPECT_TRUE(IsOverseasAccount(L"1234310001"));
    EXPECT_FALSE(IsOverseasAccount(L"1234510001"));
    EXPECT_FALSE(IsDomesticAccount(L"12345"));
    EXPECT_FALSE(IsOverseasAccount(L""));
}

TEST_F(MarketCodeTest, PricesToUnitsAndBack)
{
    const std::string future = IndexFuture('3');
    EXPECT_EQ(PriceToUnits(future.c_str(), 252.35), 25235);
    EXPECT_EQ(PriceToUnits(future.c_str(), 252.349999), 25235);
    EXPECT_EQ(PriceToUnitsTruncated(future.c_str(), 0.29), 29);
    EXPECT_EQ(PriceToUnitsTruncated(future.c_str(), 252.359), 25235);
    EXPECT_EQ(PriceToUnits(StockOrdinary().c_str(), 12350.9), 12350);
    EXPECT_EQ(PriceToUnits("CLH25_0001", 85.27), 8527);
    EXPECT_EQ(PriceToUnits("6EH25_0001", 1.08455), 108455);
    EXPECT_EQ(PriceToUnitsTruncated("CLH25_0001", 85.279), 8527);
    EXPECT_EQ(PriceToUnits("NOPE", 12.9), 12);
    EXPECT_EQ(PriceToUnits(future.c_str(), 1e300), INT32_MAX); // saturates, no overflow

    EXPECT_DOUBLE_EQ(UnitsToPrice(future.c_str(), 25235), 252.35);
    EXPECT_DOUBLE_EQ(UnitsToPrice(StockOrdinary().c_str(), 12350), 12350.0);
    EXPECT_DOUBLE_EQ(UnitsToPrice("CLH25_0001", 8527), 85.27);
    EXPECT_DOUBLE_EQ(UnitsToPrice("NOPE", 77), 77.0);
}

TEST_F(MarketCodeTest, TickTiersAndTheDirectionRule)
{
    const std::string call = IndexCall("250"), mini = MiniCall(), stock = StockOrdinary(), large = StockLarge();
    struct {
        TickUnitsFunction f;
        const std::string& code;
        int32_t units;
        int direction;
        int32_t tick;
    } cases[] = {
        {IndexFuturesTickUnits, call, 123, 1, 5},        {MiniFuturesTickUnits, call, 123, -1, 2},
        {IndexOptionTickUnits, call, 1000, 1, 5},        {IndexOptionTickUnits, call, 1000, -1, 1},
        {IndexOptionTickUnits, call, 1000, 0, 1},        {IndexOptionTickUnits, call, 999, 1, 1},
        {IndexOptionTickUnits, call, 999, -1, 1},        {IndexOptionTickUnits, call, 1001, -1, 5},
        {MiniOptionTickUnits, mini, 300, 1, 2},          {MiniOptionTickUnits, mini, 300, -1, 1},
        {MiniOptionTickUnits, mini, 1000, 1, 5},         {MiniOptionTickUnits, mini, 1000, -1, 2},
        {MiniOptionTickUnits, mini, 299, 1, 1},          {StockFuturesTickUnits, stock, 999, 1, 1},
        {StockFuturesTickUnits, stock, 1000, 1, 5},      {StockFuturesTickUnits, stock, 1000, -1, 1},
        {StockFuturesTickUnits, stock, 5000, 1, 10},     {StockFuturesTickUnits, stock, 10000, -1, 10},
        {StockFuturesTickUnits, stock, 50000, 1, 100},   {StockFuturesTickUnits, stock, 50000, -1, 50},
        {StockFuturesTickUnits, large, 9990, 1, 10},     {StockFuturesTickUnits, large, 10000, 1, 50},
        {StockFuturesTickUnits, large, 100000, -1, 100}, {StockFuturesTickUnits, large, 100000, 1, 500},
        {StockFuturesTickUnits, large, 500000, 1, 1000}, {StockFuturesTickUnits, large, 500000, -1, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.f(c.code.c_str(), c.units, c.direction), c.tick)
            << c.code << " at " << c.units << " dir " << c.direction;

    EXPECT_EQ(OverseasTickUnits("CLH25_0001", 0, 0), 1);  // 0.01 at 2 decimals
    EXPECT_EQ(OverseasTickUnits("ESH25_0001", 0, 0), 25); // 0.25 at 2 decimals
    EXPECT_EQ(OverseasTickUnits("6EH25_0001", 0, 0), 5);  // 0.00005 at 5 decimals
    EXPECT_EQ(OverseasTickUnits("GCJ25_0001", 0, 0), 1);
}

TEST_F(MarketCodeTest, GetTickUnitsReadsDownward)
{
    EXPECT_EQ(GetTickUnits(IndexFuture('3').c_str(), 25235), 5);
    EXPECT_EQ(GetTickUnits(MiniFuture().c_str(), 25235), 2);
    EXPECT_EQ(GetTickUnits(IndexCall("250").c_str(), 1000), 1);
    EXPECT_EQ(GetTickUnits(IndexCall("250").c_str(), 1005), 5);
    EXPECT_EQ(GetTickUnits(MiniCall().c_str(), 300), 1);
    EXPECT_EQ(GetTickUnits(StockOrdinary().c_str(), 50000), 50);
    EXPECT_EQ(GetTickUnits("ESH25_0001", 0), 25);
    EXPECT_EQ(GetTickUnits("NOPE", 1000), 1);
}

TEST_F(MarketCodeTest, CountingTicks)
{
    const std::string future = IndexFuture('3'), call = IndexCall("250"), mini = MiniCall(), minif = MiniFuture();
    const std::string stock = StockOrdinary(), large = StockLarge();
    struct {
        const std::string& code;
        int32_t high, low, ticks;
    } distance[] = {
        {future, 25250, 25200, 10},
        {minif, 25210, 25200, 5},
        {call, 1010, 995, 7}, // (1010 - 1000) / 5 + (1000 - 995)
        {call, 1000, 990, 10},
        {call, 1100, 1000, 20},
        {mini, 300, 290, 10},
        {mini, 304, 296, 6}, // (304 - 300) / 2 + (300 - 296)
        {mini, 1000, 300, 350},
        {mini, 1010, 296, 356}, // 2 + 350 + 4
        {mini, 1010, 990, 7},   // 2 + 5
        {stock, 50100, 49950, 2},
        {stock, 10000, 9000, 100},
        {stock, 60000, 4000, 200 + 500 + 800 + 100}, // several tiers, each at its own tick
        {large, 10100, 9900, 12},
        {"ESH25_0001", 500000, 499000, 40},
        {"NOPE", 100, 0, 0},
    };
    for (const auto& c : distance)
        EXPECT_EQ(TickDistanceUnits(c.code.c_str(), c.high, c.low), c.ticks) << c.code << " " << c.high << "-" << c.low;

    struct {
        const std::string& code;
        double high, low;
        int32_t rows;
    } rows[] = {
        {future, 252.50, 252.00, 11},     {minif, 252.10, 252.00, 6},
        {call, 10.10, 9.95, 8},                                  // 9.95 .. 10.00 and 10.05, 10.10
        {call, 9.99, 9.90, 10},           {mini, 3.04, 2.96, 7}, // 2.96, 2.97, 2.98, 2.99, 3.00, 3.02, 3.04
        {mini, 10.10, 9.90, 8},                                  // (1010 - 1000) / 5 + (999 - 990) / 2 + 2
        {mini, 10.10, 2.99, 354},                                // (1010 - 1000) / 5 + 651 - 299
        {mini, 2.99, 2.90, 10},           {mini, 11.00, 10.00, 21},
        {stock, 50100, 49950, 3},         {large, 10100, 9900, 13},
        {"CLH25_0001", 90.0, 80.0, 1000}, {"NOPE", 10.0, 1.0, -1},
    };
    for (const auto& c : rows)
        EXPECT_EQ(CountTicksInclusive(c.code.c_str(), c.high, c.low), c.rows)
            << c.code << " " << c.high << "-" << c.low;

    EXPECT_EQ(TickDistance(stock.c_str(), 50100, 49950), 2);
    EXPECT_EQ(TickDistance(stock.c_str(), 49950, 50100), -2);
    EXPECT_EQ(TickDistance(call.c_str(), 10.10, 9.95), 7);
    EXPECT_EQ(TickDistance(call.c_str(), 9.95, 10.10), -7);
    EXPECT_EQ(TickDistance("ESH25_0001", 5000.00, 5001.00), -4);
    EXPECT_EQ(TickDistance(future.c_str(), -1.0, 252.0), 0);
    EXPECT_EQ(TickDistance("NOPE", 10.0, 1.0), 0);
}

TEST_F(MarketCodeTest, OverseasRecordWithoutTickSizeCountsNoTicks)
{
    auto records = StandardRecords();
    records.push_back(Rec("ZERO_TICK_1", PRODUCT_GOLD).Tick(0.0, 1));
    InstallMasterCodeStore(BuildStore(records));
    EXPECT_EQ(TickDistanceUnits("ZERO_TICK_1", 1000, 0), 0);
    EXPECT_EQ(TickDistance("ZERO_TICK_1", 100.0, 0.0), 0);
    EXPECT_EQ(StepPriceByTicks("ZERO_TICK_1", 3, 100.0), 100.0);
}

TEST_F(MarketCodeTest, SteppingPrices)
{
    const std::string future = IndexFuture('3'), call = IndexCall("250"), mini = MiniCall(), minif = MiniFuture();
    const std::string stock = StockOrdinary(), large = StockLarge();
    struct {
        const std::string& code;
        int n;
        double price, expected;
    } cases[] = {
        {future, 1, 252.35, 252.40},
        {future, -2, 252.35, 252.25},
        {call, 1, 9.99, 10.00},
        {call, 1, 10.00, 10.05},
        {call, -1, 10.00, 9.99},
        {call, -1, 10.05, 10.00},
        {call, -2, 0.02, 0.01}, // never below 0.01
        {call, 3, 9.98, 10.05}, // the tier of each step from the price reached so far
        {minif, 5, 250.00, 250.10},
        {minif, -3, 0.04, 0.02},
        {mini, 1, 2.99, 3.00},
        {mini, 1, 3.00, 3.02},
        {mini, -1, 3.00, 2.99},
        {mini, -1, 10.00, 9.98},
        {mini, 1, 10.00, 10.05},
        {mini, -5, 0.03, 0.01},
        {stock, 1, 10000, 10050},
        {stock, -1, 10000, 9990},
        {stock, -1, 50000, 49950},
        {stock, 1, 49950.7, 50000},
        {stock, -3, 2, 1},
        {large, -2, 20, 10},
        {large, 1, 500000, 501000},
        {stock, 1000000, 100, 50000.0 + 100.0 * (1000000 - (900 + 800 + 500 + 800))}, // many steps, few rounds
        {"CLH25_0001", 3, 85.27, 85.30},
        {"CLH25_0001", -10, 0.05, 0.01},
        {"ESH25_0001", -2, 5000.00, 4999.50},
        {"NOPE", 5, 12.34, 12.34},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StepPriceByTicks(c.code.c_str(), c.n, c.price), c.expected)
            << c.code << " " << c.n << " from " << c.price;
}

TEST_F(MarketCodeTest, SpinSteps)
{
    const std::string stock = StockOrdinary(), large = StockLarge();
    EXPECT_DOUBLE_EQ(SpinStepValue(1, nullptr, 0.01, 9.99), 10.00);
    EXPECT_DOUBLE_EQ(SpinStepValue(1, nullptr, 0.01, 10.00), 10.05);
    EXPECT_DOUBLE_EQ(SpinStepValue(-5, nullptr, 0.01, 0.03), 0.01);
    EXPECT_DOUBLE_EQ(SpinStepValue(1, nullptr, 0.1, 3.00), 3.02);
    EXPECT_DOUBLE_EQ(SpinStepValue(-1, nullptr, 0.1, 3.00), 2.99);
    EXPECT_DOUBLE_EQ(SpinStepValue(2, nullptr, 0.05, 250.00), 250.04);
    EXPECT_DOUBLE_EQ(SpinStepValue(-5, nullptr, 0.05, 0.04), 0.02);
    EXPECT_DOUBLE_EQ(SpinStepValue(-3, nullptr, 1.0, 1.0), -2.0); // no lower bound
    EXPECT_DOUBLE_EQ(SpinStepValue(2, nullptr, 5.0, 10.0), 20.0);
    EXPECT_DOUBLE_EQ(SpinStepValue(1, stock.c_str(), 10.0, 10000.9), 10050.0);
    EXPECT_DOUBLE_EQ(SpinStepValue(-1, stock.c_str(), 10.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(SpinStepValue(-1, large.c_str(), 10.0, 10.0), 10.0);

    EXPECT_DOUBLE_EQ(AddSteps(3, 5.0, 10.0), 25.0);
    EXPECT_DOUBLE_EQ(AddSteps(-3, 5.0, 10.0), 5.0); // never below one step after a move down
    EXPECT_DOUBLE_EQ(AddSteps(0, 5.0, 2.0), 5.0);
    EXPECT_DOUBLE_EQ(AddSteps(1, 5.0, 2.0), 7.0);
}

TEST_F(MarketCodeTest, TickGrid)
{
    const std::string future = IndexFuture('3'), call = IndexCall("250"), mini = MiniCall(), minif = MiniFuture();
    const std::string stock = StockOrdinary(), large = StockLarge();
    struct {
        const std::string& code;
        int32_t units;
        bool on;
    } cases[] = {
        {future, 25235, true},
        {future, 25236, false},
        {call, 999, true},
        {call, 1003, false},
        {call, 1005, true},
        {minif, 25202, true},
        {minif, 25201, false},
        {mini, 299, true},
        {mini, 301, false},
        {mini, 302, true},
        {mini, 1002, false},
        {mini, 1005, true},
        {large, 10010, true},
        {large, 10015, false},
        {stock, 7, true},
        {stock, 0, false},
        {"CLH25_0001", 0, true},
        {"GCJ25_0001", -1, false},
        {"ESH25_0001", 500025, true},
        {"ESH25_0001", 500010, false},
        {"6EH25_0001", 108455, true},
        {"6EH25_0001", 108456, false},
        {"NOPE", 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnTickGrid(c.code.c_str(), c.units), c.on) << c.code << " " << c.units;
}

TEST_F(MarketCodeTest, StopOrderPrice)
{
    struct {
        std::string code;
        bool sells;
        double trigger;
        int32_t type;
        double price;
    } cases[] = {
        {IndexFuture('3'), true, 252.00, PRICE_TYPE_MARKET, 0.0},
        {"GCJ25_0001", false, 2000.0, PRICE_TYPE_MARKET, 0.0},
        {MiniFuture(), false, 250.00, PRICE_TYPE_LIMIT, 250.10},
        {MiniFuture(), true, 250.00, PRICE_TYPE_LIMIT, 249.90},
        {MiniCall(), false, 2.99, PRICE_TYPE_LIMIT, 3.08},
        {StockOrdinary(), true, 10000, PRICE_TYPE_LIMIT, 9900},
    };
    for (const auto& c : cases) {
        order_data order{};
        order.price = -1.0;
        SetStopOrderPrice(c.code.c_str(), order, c.sells, c.trigger);
        EXPECT_EQ(order.price_type, c.type) << c.code;
        EXPECT_DOUBLE_EQ(order.price, c.price) << c.code;
    }
    order_data untouched{};
    untouched.price = 7.0;
    SetStopOrderPrice("NOPE", untouched, false, 1.0);
    EXPECT_EQ(untouched.price_type, 0);
    EXPECT_EQ(untouched.price, 7.0);
}
