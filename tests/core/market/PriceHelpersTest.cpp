#include <cmath>
#include <limits>

#include "core/market/PriceHelpers.h"
#include "tests/core/market/MarketFixture.h"

using namespace market_test;

TEST(PriceHelpers, ThousandsSeparators)
{
    struct {
        int32_t value;
        const wchar_t* text;
    } ints[] = {{-1234567, L"-1,234,567"}, {0, L"0"},       {999, L"999"},
                {1000, L"1,000"},          {-100, L"-100"}, {INT32_MIN, L"-2,147,483,648"}};
    for (const auto& c : ints)
        EXPECT_EQ(FormatIntWithCommas(c.value), c.text) << c.value;

    EXPECT_EQ(FormatWithCommas(1234567.4), L"1,234,567");
    EXPECT_EQ(FormatWithCommas(-999999.6), L"-1,000,000");
    EXPECT_EQ(FormatWithCommas(-0.4), L"0");
    EXPECT_EQ(FormatWithCommas(std::nan("")), L"");
    EXPECT_EQ(FormatInt64WithCommas(std::numeric_limits<int64_t>::max()), L"9,223,372,036,854,775,807");
    EXPECT_EQ(FormatInt64WithCommas(-12345678901LL), L"-12,345,678,901");
}

TEST(PriceHelpers, ParsingNumberTexts)
{
    struct {
        const wchar_t* text;
        int32_t value;
    } ints[] = {{L"1,000", 1000},
                {L" -12,345xyz", -12345},
                {L"abc", 0},
                {L"", 0},
                {L"+7", 7},
                {L"99,999,999,999", INT32_MAX},
                {L"-99999999999", INT32_MIN}};
    for (const auto& c : ints)
        EXPECT_EQ(ParseGroupedInt(c.text), c.value) << c.text;

    // Amounts past 32 bits read whole; the limits hold exactly and saturate beyond.
    struct {
        const wchar_t* text;
        int64_t value;
    } amounts[] = {{L"2,500,000,001", 2500000001LL},
                   {L" -3,000,000,000won", -3000000000LL},
                   {L"9,223,372,036,854,775,807", INT64_MAX},
                   {L"9223372036854775808", INT64_MAX},
                   {L"-9,223,372,036,854,775,808", INT64_MIN},
                   {L"-99999999999999999999", INT64_MIN},
                   {L"x1", 0}};
    for (const auto& c : amounts)
        EXPECT_EQ(ParseGroupedInt64(c.text), c.value) << c.text;

    struct {
        const wchar_t* text;
        double value;
    } numbers[] = {{L"  1,234.5 ", 1234.5}, {L"-0.25", -0.25}, {L"1,000", 1000.0}, {L"abc", 0.0}, {L"", 0.0},
                   {L"12abc", 12.0},        {L".5", 0.5},      {L"inf", 0.0},      {L"-", 0.0}};
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(ParseNumberText(c.text), c.value) << c.text;
}

TEST(PriceHelpers, ScalingRoundsHalfAwayFromZero)
{
    EXPECT_EQ(PriceToHundredths(-2.375), -238);
    EXPECT_EQ(PriceToHundredths(2.374), 237);
    EXPECT_EQ(PriceToHundredths(2.375), 238);
    EXPECT_EQ(TruncToHundredths(0.29), 29); // 0.29 x 100 is just below 29 in binary
    EXPECT_EQ(TruncToHundredths(-2.379), -237);
    EXPECT_EQ(ScalePriceToInt(85.27, 2), 8527);
    EXPECT_EQ(ScalePriceToInt(-85.27, 2), -8527);
    EXPECT_EQ(ScalePriceToInt(1.5, -1), 0); // no scale for negative decimals
    EXPECT_EQ(TruncToDecimals(1.08459, 4), 10845);
    EXPECT_EQ(RoundHalfAway64(-2.5), -3);
    EXPECT_EQ(RoundHalfAway64(2.5), 3);
    EXPECT_EQ(RoundHalfAway64(-2.4), -2);

    // Values off the wire never overflow the conversions.
    EXPECT_EQ(PriceToHundredths(1e300), INT32_MAX);
    EXPECT_EQ(PriceToHundredths(-1e300), -INT32_MAX);
    EXPECT_EQ(PriceToHundredths(std::nan("")), 0);
    EXPECT_EQ(ScalePriceToInt(1.0, 1000), INT32_MAX);
    EXPECT_EQ(RoundHalfAway64(1e30), std::numeric_limits<int64_t>::max());

    struct {
        int32_t d, value;
    } powers[] = {{-1, 0}, {0, 1}, {1, 10}, {5, 100000}, {9, 1000000000}, {10, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    for (const auto& c : powers)
        EXPECT_EQ(PowerOfTen(c.d), c.value) << c.d;
    EXPECT_DOUBLE_EQ(IntPower(2.0, 10), 1024.0);
    EXPECT_DOUBLE_EQ(IntPower(2.0, -2), 0.25);
    EXPECT_DOUBLE_EQ(IntPower(3.0, 0), 1.0);
}

class PositionValues : public MarketTest {};

TEST_F(PositionValues, ComparePrices)
{
    EXPECT_EQ(ComparePrices(nullptr, 1.004, 1.0), 0);
    EXPECT_EQ(ComparePrices(nullptr, 1.006, 1.0), 1);
    EXPECT_EQ(ComparePrices("CLH25_0001", 85.26, 85.27), -1);
    EXPECT_EQ(ComparePrices("6EH25_0001", 1.08451, 1.08450), 1);
    // A record without decimals compares in hundredths instead of calling every price equal.
    EXPECT_EQ(ComparePrices(IndexFuture('3').c_str(), 252.35, 252.40), -1);
    EXPECT_EQ(ComparePrices("NOPE", 2.0, 1.0), 1);
}

TEST_F(PositionValues, ProfitLossPerProduct)
{
    struct {
        int kind, side, quantity;
        double current, average;
        int64_t won;
    } cases[] = {
        {PRODUCT_INDEX_FUTURES, SIDE_BUY, 2, 253.00, 252.50, 250000},
        {PRODUCT_INDEX_FUTURES, SIDE_SELL, 2, 253.00, 252.50, -250000},
        {PRODUCT_INDEX_OPTIONS, SIDE_BUY, 3, 2.51, 2.50, 7500},
        {PRODUCT_MINI_FUTURES, SIDE_SELL, 1, 252.00, 252.10, 5000},
        {PRODUCT_STOCK_FUTURES, SIDE_BUY, 5, 12400, 12350, 2500},
        {PRODUCT_CRUDE_OIL, SIDE_SELL, 1, 85.00, 85.50, 550000},
        {PRODUCT_EURO_FX, SIDE_BUY, 1, 1.0850, 1.0845, 68750},
        {PRODUCT_GOLD, SIDE_BUY, 2, 2000.5, 2000.0, 110000},
        {PRODUCT_EMINI_SP500, SIDE_SELL, 1, 5000.00, 5001.25, 68750},
        {PRODUCT_INDEX_FUTURES, SIDE_BUY, 1, 0.004, 252.0, 0}, // current price rounds to 0
        {PRODUCT_INDEX_FUTURES, 60, 1, 253.0, 252.0, 0},
        {999, SIDE_BUY, 1, 253.0, 252.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfitLoss(c.kind, c.side, c.quantity, c.current, c.average), c.won) << c.kind << "/" << c.side;
}

TEST_F(PositionValues, ReturnRateAndContractAmounts)
{
    EXPECT_DOUBLE_EQ(CalcReturnRate(PRODUCT_INDEX_FUTURES, 0, 1000, 252.5), 0.0);
    EXPECT_DOUBLE_EQ(CalcReturnRate(PRODUCT_INDEX_FUTURES, 1, 250000, 250.0), 0.4);
    EXPECT_DOUBLE_EQ(CalcReturnRate(PRODUCT_CRUDE_OIL, 1, 1100000, 100.0), 1.0);
    EXPECT_DOUBLE_EQ(CalcReturnRate(999, 1, 1000, 10.0), 0.0);

    struct {
        int kind, quantity;
        double price;
        int64_t amount, noMini;
    } cases[] = {
        {PRODUCT_INDEX_FUTURES, 2, 252.35, 126175000, 126175000},
        {PRODUCT_MINI_OPTIONS, 3, 1.25, 187500, 0},
        {PRODUCT_MINI_FUTURES, 2, 250.0, 25000000, 0},
        {PRODUCT_STOCK_FUTURES, 4, 12350, 494000, 494000},
        {PRODUCT_CRUDE_OIL, 1, 85.5, 94050000, 94050000},
        {PRODUCT_EMINI_SP500, 2, 5000.25, 550027500, 550027500},
        {999, 1, 100.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcContractAmount(c.kind, c.quantity, c.price), c.amount) << c.kind;
        EXPECT_EQ(CalcContractAmountNoMini(c.kind, c.quantity, c.price), c.noMini) << c.kind;
    }
    EXPECT_DOUBLE_EQ(ContractMultiplier(PRODUCT_GOLD), 110000.0);
}
