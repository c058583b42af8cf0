// The panel's window-free rules: the price spin's ticks, product titles, the ladder row of a
// price, position summaries, the order checks and the resize arithmetic.
#include "tests/trading/ladder/panel/PanelFixture.h"
#include "trading/orders/OrderSender.h"
#include "trading/ladder/panel/LadderPanelRules.h"

#include <gtest/gtest.h>

using namespace ladderpanel;
using namespace panel_test;

namespace {

class PanelRulesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallMasterCodeStore(PanelDayStore()); }
    void TearDown() override { InstallMasterCodeStore(nullptr); }
};

TEST_F(PanelRulesTest, TickTableByProduct)
{
    tick_info t;
    ASSERT_TRUE(GetTickInfo(kEuroFx.c_str(), t));
    EXPECT_DOUBLE_EQ(t.minimum, 0.0);
    EXPECT_DOUBLE_EQ(t.maximum, 10.0);
    EXPECT_DOUBLE_EQ(t.step, 0.00005);
    EXPECT_EQ(t.format, L"%.5lf");
    EXPECT_EQ(t.decimals, 5);

    ASSERT_TRUE(GetTickInfo(kStockFuture.c_str(), t));
    EXPECT_DOUBLE_EQ(t.step, 10.0);
    EXPECT_EQ(t.decimals, 0);
    EXPECT_DOUBLE_EQ(t.maximum, 70000); // the code's upper limit

    ASSERT_TRUE(GetTickInfo(kIndexFuture.c_str(), t));
    EXPECT_DOUBLE_EQ(t.maximum, 360.0);
    EXPECT_DOUBLE_EQ(t.step, 0.01);

    tick_info untouched;
    untouched.step = 7;
    EXPECT_FALSE(GetTickInfo("NOSUCHCODE01", untouched));
    EXPECT_DOUBLE_EQ(untouched.step, 7);
}

TEST_F(PanelRulesTest, ProductTitles)
{
    struct Case {
        std::string code;
        const wchar_t* title;
    };
    const Case cases[] = {
        {kDecemberCall, L"콜 12월 250.00"}, {kMarchPut, L"풋 3월 247.50"}, {kMiniCall, L"미니콜 3월 350.00"},
        {kEmini, L"E-mini S&&P500 3월물"},  {"NOSUCHCODE01", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatProductTitle(c.code.c_str()).title, c.title) << c.code;

    const code_list_item call = FormatProductTitle(kDecemberCall.c_str());
    EXPECT_STREQ(call.code, kDecemberCall.c_str());
    EXPECT_EQ(call.displayCode, L"201WC250"); // without the first three and the last character

    const std::wstring stock = FormatProductTitle(kStockFuture.c_str()).title;
    ASSERT_FALSE(stock.empty());
    EXPECT_EQ(stock.back(), L' ');
    EXPECT_EQ(FormatProductTitle(kIndexFuture.c_str()).title.rfind(L"선물 ", 0), 0u);
    EXPECT_EQ(SingleAmpersands(L"E-mini S&&P500 3월물"), L"E-mini S&P500 3월물");
}

TEST_F(PanelRulesTest, PriceRowsAndPricesOffTheLadder)
{
    // A ladder of index futures from 250.00 (row 1) down to 245.00 (row 101).
    const char* code = kIndexFuture.c_str();
    const int rows = 102;
    struct Case {
        double price;
        int row;
    };
    for (const Case& c :
         {Case{250.00, 1}, Case{249.95, 2}, Case{245.00, 101}, Case{250.05, -2}, Case{244.95, -2}, Case{0.0, -2}})
        EXPECT_EQ(FindPriceRow(code, c.price, L"250.00", L"245.00", rows), c.row) << c.price;
    EXPECT_EQ(FindPriceRow(code, 250.00, L"", L"", rows), -2);          // an empty ladder
    EXPECT_EQ(FindPriceRow(code, 250.00, L"250.00", L"245.00", 1), -2); // no price rows

    // Overseas: one tick over the whole ladder.
    EXPECT_EQ(FindPriceRow(kOverseas.c_str(), 71.20, L"71.25", L"70.00", 200), 6);
    EXPECT_EQ(FindPriceRow(kOverseas.c_str(), 71.26, L"71.25", L"70.00", 200), -2);
}

TEST_F(PanelRulesTest, PositionSummariesWeightTheirAverages)
{
    const std::int64_t big = 3'000'000'000LL;
    const std::vector<tag_pk_myposition_list> rows = {
        PositionRow(kIndexFuture, 62, 1, 340.00, big),
        PositionRow(kIndexFuture, 62, 3, 342.00, 5),
        PositionRow(kIndexFuture, 62, 0, 999.00, 0), // no quantity: no say in the average
        PositionRow(kIndexFuture, 61, 0, 330.00, -7),
    };
    position_summary sell, buy;
    SummarisePositions(rows, sell, buy);
    EXPECT_EQ(buy.quantity, 4);
    EXPECT_DOUBLE_EQ(buy.averagePrice, 341.50);
    EXPECT_EQ(buy.amount, big + 5);
    EXPECT_EQ(buy.side, 62);
    EXPECT_EQ(sell.quantity, 0);
    EXPECT_DOUBLE_EQ(sell.averagePrice, 0.0);
    EXPECT_EQ(sell.amount, -7);

    // Both sides held: the buy side is sold.
    sell.quantity = 2;
    const liquidation both = LiquidationOf(sell, buy);
    EXPECT_EQ(both.side, 61);
    EXPECT_EQ(both.quantity, 4);
    buy.quantity = 0;
    const liquidation shortOnly = LiquidationOf(sell, buy);
    EXPECT_EQ(shortOnly.side, 62);
    EXPECT_EQ(shortOnly.quantity, 2);
    EXPECT_EQ(LiquidationOf({}, {}).quantity, 0);
}

TEST_F(PanelRulesTest, OrderChecks)
{
    struct Case {
        std::string code;
        const wchar_t* quantity;
        const wchar_t* price;
        bool overseas;
        OrderRefusal refusal;
    };
    const Case cases[] = {
        {kIndexFuture, L"0", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"-3", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"1,000", L"340.00", false, OrderRefusal::None},
        {kIndexFuture, L"MODIFY", L"340.00", false, OrderRefusal::None},
        {kIndexFuture, L"1", L"360.00", false, OrderRefusal::None},
        {kIndexFuture, L"1", L"360.05", false, OrderRefusal::Price}, // one tick above the upper limit
        {kIndexFuture, L"1", L"319.95", false, OrderRefusal::Price},
        {kIndexFuture, L"1", L"340.03", false, OrderRefusal::Price}, // off the tick grid
        {kIndexFuture, L"1", L"", false, OrderRefusal::Price},
        {kIndexFuture, L"1", L"MARKET", false, OrderRefusal::None},
        {kStockFuture, L"1", L"MARKET", false, OrderRefusal::MarketNotAllowed},
        {kStockFuture, L"1", L"60,000", false, OrderRefusal::None},
        {kOverseas, L"1", L"360.05", true, OrderRefusal::None}, // no limits on 2101
        {kOverseas, L"1", L"", true, OrderRefusal::Price},
        // A limit of nothing is no order: 0, a blank and text that is no number are refused.
        {kOverseas, L"1", L"0", true, OrderRefusal::Price},
        {kOverseas, L"1", L"0.00", true, OrderRefusal::Price},
        {kOverseas, L"1", L"abc", true, OrderRefusal::Price},
        {kOverseas, L"1", L"78.5x", true, OrderRefusal::Price},
        {kOverseas, L"1", L" ", true, OrderRefusal::Price},
        {kOverseas, L"1", L"-1.00", true, OrderRefusal::Price},
        {kIndexFuture, L"1", L"340.00abc", false, OrderRefusal::Price},
        {kIndexFuture, L"1", L"3.4e2", false, OrderRefusal::Price},
        {kIndexFuture, L"1", L" 340.00 ", false, OrderRefusal::None},
        // The quantity checked is the quantity sent: no text passes as 2 and goes as 202612.
        {kIndexFuture, L"2,026,12", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"202,612", L"340.00", false, OrderRefusal::None},
        {kIndexFuture, L"1,0000", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"12abc", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L"99999999999", L"340.00", false, OrderRefusal::Quantity},
        {kIndexFuture, L",5", L"340.00", false, OrderRefusal::Quantity},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        OrderCheckInput in;
        in.code = c.code.c_str();
        in.quantity = c.quantity;
        in.price = c.price;
        in.upperLimit = c.code == kStockFuture ? 70000 : 360.00;
        in.lowerLimit = c.code == kStockFuture ? 50000 : 320.00;
        in.overseas = c.overseas;
        EXPECT_EQ(CheckOrderInput(in), c.refusal);
    }
}

TEST(PanelArithmeticTest, QuantityTextsReadAsTheyAreSent)
{
    struct Case {
        const wchar_t* text;
        std::int32_t quantity;
    } const cases[] = {{L"5", 5},
                       {L" 5 ", 5},
                       {L"1,000", 1000},
                       {L"202,612", 202612},
                       {L"2,026,12", 0},
                       {L"20,2612", 0},
                       {L"1,00", 0},
                       {L"", 0},
                       {L"-3", 0},
                       {L"1.5", 0},
                       {L"2147483647", 2147483647},
                       {L"2147483648", 0},
                       {L"3e2", 0}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(OrderQuantityOf(c.text), c.quantity);
    }
}

TEST(PanelArithmeticTest, StopTicksResizeCentringAndChoices)
{
    EXPECT_EQ(ClampStopTickText(L"15"), L"9");
    EXPECT_EQ(ClampStopTickText(L"-12"), L"-9");
    EXPECT_EQ(ClampStopTickText(L"-9"), L"-9");
    EXPECT_EQ(ClampStopTickText(L""), L"");
    EXPECT_EQ(ClampStopTickText(L"-"), L"-");

    EXPECT_EQ(WholeLadderRows(16), 0);
    EXPECT_EQ(WholeLadderRows(17), 17);
    EXPECT_EQ(WholeLadderRows(-20), -17);

    // 40 pixels taller: extra 2 rows, half 1.
    EXPECT_EQ(LadderTopRow(100, 40, true), 100 - 1 - 12);
    EXPECT_EQ(LadderTopRow(30, 40, false), 17);
    EXPECT_EQ(LadderTopRow(30, 0, false), 18);

    const std::vector<std::wstring> accounts = {L"A1", L"B2", L"C3"};
    EXPECT_EQ(ChooseAccountRow(accounts, L"C3", L"B2", L"A1"), 2);
    EXPECT_EQ(ChooseAccountRow(accounts, L"gone", L"B2", L"A1"), 1);
    EXPECT_EQ(ChooseAccountRow(accounts, L"gone", L"gone", L"C3"), 2);
    EXPECT_EQ(ChooseAccountRow(accounts, L"", L"", L""), 0);
    EXPECT_EQ(ChooseAccountRow({}, L"A1", L"", L""), -1);

    EXPECT_EQ(SignColour(1), 0x0000FFu);
    EXPECT_EQ(SignColour(-1), 0xFF0000u);
    EXPECT_EQ(SignColour(0), 0u);
}

} // namespace
