#include "core/market/MarketNames.h"
#include "tests/core/market/MarketFixture.h"

using namespace market_test;

class MarketNamesTest : public MarketTest {};

TEST_F(MarketNamesTest, LongNames)
{
    struct {
        tag_pk_mastercode record;
        const wchar_t* name;
    } cases[] = {
        {Rec(Code('2', "01", '3', "252"), PRODUCT_INDEX_OPTIONS).Strike(252.5), L"K200 C 03 252"},
        {Rec(Code('3', "01", 'C', "260"), PRODUCT_INDEX_OPTIONS).Strike(260.0), L"K200 P 12 260"},
        {Rec(Code('1', "01", 'B'), PRODUCT_INDEX_FUTURES), L"K200 F 11"},
        {Rec(Code('1', "05", '6'), PRODUCT_MINI_FUTURES), L"미니 F 06"},
        {Rec(Code('2', "05", '3', "300"), PRODUCT_MINI_OPTIONS).Strike(300.75), L"미니 C 03 300"},
        {Rec(Code('3', "05", '3', "300"), PRODUCT_MINI_OPTIONS).Strike(300.0), L"미니 P 03 300"},
        {Rec(Code('1', "12", 'A'), PRODUCT_STOCK_FUTURES).Name("SAMSUNGELEC"), L"SAMSUN F 10"},
        {Rec("CLH25_0001", PRODUCT_CRUDE_OIL).Expiry(2025, 3), L"Crude Oil 03"},
        {Rec("GCJ25_0001", PRODUCT_GOLD).Expiry(2025, 12), L"Gold 12"},
        {Rec("ESH25_0001", PRODUCT_EMINI_SP500).Expiry(2025, 9), L"E-mini S&P500 09"},
        {Rec("6EH25_0001", PRODUCT_EURO_FX).Expiry(2025, 6), L"Euro FX 06"},
        {Rec("ODD", 777), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeLongName(c.record), c.name) << c.record.code;

    EXPECT_EQ(CodeDisplayName(IndexCall("250").c_str()), L"K200 C 03 250");
    EXPECT_EQ(CodeDisplayName("NOPE"), L"");
    EXPECT_EQ(CodeDisplayName(nullptr), L"");
}

TEST_F(MarketNamesTest, ShortNamesCodesAndCaptions)
{
    EXPECT_EQ(CodeShortName(StockOrdinary().c_str()), L"SAMSUN");
    EXPECT_EQ(CodeShortName(IndexFuture('3').c_str()), L" K200 F 2503");
    EXPECT_EQ(CodeShortName("CLH25_0001"), L"");
    EXPECT_EQ(CodeShortName(nullptr), L"");

    EXPECT_EQ(ShortCode(IndexCall("250").c_str()), L"201P3250"); // characters 3 to 10
    EXPECT_EQ(ShortCode("CLH25_0001"), L"CLH25_");
    EXPECT_EQ(ShortCode("ABC"), L"");

    struct {
        std::string code;
        const wchar_t* caption;
    } captions[] = {{IndexFuture('3'), L"선물 "}, {IndexPut("250"), L"옵션 "},       {MiniFuture(), L"미니선물 "},
                    {MiniCall(), L"미니옵션 "},   {StockLarge(), L"주식선물 "},      {"CLH25_0001", L"Crude Oil "},
                    {"GCJ25_0001", L"Gold "},     {"ESH25_0001", L"E-mini S&P500 "}, {"6EH25_0001", L"Euro FX "},
                    {"NOPE", L"UNKWN "}};
    for (const auto& c : captions)
        EXPECT_EQ(ProductKindCaption(c.code.c_str()), c.caption) << c.code;

    EXPECT_EQ(ProductGroupName(38), L"선물");
    EXPECT_EQ(ProductGroupName(115), L"해외선물");
    EXPECT_EQ(ProductGroupName(42), L"");
}

TEST_F(MarketNamesTest, MonthLetters)
{
    struct {
        char letter;
        int month;
    } cases[] = {{'1', 1}, {'9', 9}, {'A', 10}, {'B', 11}, {'C', 12}, {'a', 0}, {'D', 0}, {'0', 0}, {'\0', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CodeLetterToMonth(c.letter), c.month) << c.letter;

    EXPECT_EQ(GetExpiryMonth(IndexFuture('6').c_str()), 6);
    EXPECT_EQ(GetExpiryMonth("GCJ25_0001"), 4); // overseas: from the record
    EXPECT_EQ(GetExpiryMonth("NOPE"), 0);
}

TEST_F(MarketNamesTest, PriceTexts)
{
    struct {
        std::string code;
        int32_t units;
        const wchar_t* plain;
        const wchar_t* fixed;
    } cases[] = {
        {IndexFuture('3'), 25235, L"252.35", L"252.35"},      {IndexPut("250"), 525, L"5.25", L"  5.25"},
        {StockOrdinary(), 1234567, L"1234567", L"1,234,567"}, {"CLH25_0001", 8527, L"85.27", L" 85.27"},
        {"6EH25_0001", 108455, L"1.08455", L"1.08455"},       {"GCJ25_0001", 20005, L"2000.5", L"2000.5"},
    };
    for (const auto& c : cases) {
        std::wstring text;
        FormatPrice(c.code.c_str(), text, c.units);
        EXPECT_EQ(text, c.plain) << c.code;
        FormatPriceFixedWidth(c.code.c_str(), text, c.units);
        EXPECT_EQ(text, c.fixed) << c.code;
    }

    std::wstring kept = L"kept";
    FormatPrice("NOPE", kept, 1);
    FormatPriceFixedWidth("NOPE", kept, 1);
    FormatPriceChange("NOPE", kept, 1, 2);
    EXPECT_EQ(kept, L"kept");

    std::wstring text;
    FormatPriceChange(StockOrdinary().c_str(), text, 12350, 12400);
    EXPECT_EQ(text, L"12350  \u2192  12400");
    FormatPriceChange(IndexFuture('3').c_str(), text, 25235, 25240);
    EXPECT_EQ(text, L"252.35  \u2192  252.40");
    FormatPriceChange("CLH25_0001", text, 8527, 8530);
    EXPECT_EQ(text, L"85.27 -> 85.30");

    FormatHundredths(nullptr, text, -5);
    EXPECT_EQ(text, L"-0.05");
    FormatInt(nullptr, text, -5);
    EXPECT_EQ(text, L"-5");
    FormatUnitsWithDecimals("ESH25_0001", text, 500025);
    EXPECT_EQ(text, L"5000.25");
    FormatUnitsWithDecimals(IndexFuture('3').c_str(), text, 25235); // no decimals: the units as they are
    EXPECT_EQ(text, L"25235");

    struct {
        double value;
        const wchar_t* text;
    } trimmed[] = {{1.25, L"1.25"},     {3.0, L"3"},       {0.5, L"0.5"},
                   {-2.125, L"-2.125"}, {1.0000001, L"1"}, {0.000001, L"0.000001"}};
    for (const auto& c : trimmed) {
        FormatTrimmedDecimal(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST_F(MarketNamesTest, BoardPositions)
{
    struct {
        std::string code;
        int result, row, put;
    } cases[] = {
        {IndexCall("255"), 1, 0, 0}, // row 0 is the highest strike
        {IndexCall("252"), 1, 1, 0},
        {IndexPut("250"), 1, 2, 1},
        {IndexPut("260", '4'), 1, 0, 1},
        {MiniCall(), 1, 0, 0},
        {MiniPut(), 1, 0, 1},
        {StockLarge(), 1, 0, -1}, // HYUNDAI sorts before SAMSUNGELEC
        {StockOrdinary(), 1, 1, -1},
        {IndexFuture('3'), 0, -1, -1},
        {"NOPE", 0, -1, -1},
    };
    for (const auto& c : cases) {
        BoardPosition pos{7, 7};
        EXPECT_EQ(LocateCodeInBoard(c.code.c_str(), pos), c.result) << c.code;
        EXPECT_EQ(pos.row, c.row) << c.code;
        EXPECT_EQ(pos.put, c.put) << c.code;
    }
    EXPECT_EQ(FindIndexOptionMonthIndex(IndexCall("260", '4').c_str()), 1);
    EXPECT_EQ(FindMiniOptionMonthIndex(MiniCall().c_str()), 0);
    EXPECT_EQ(FindStockFuturesMonthIndex(StockLarge().c_str()), 0);
    EXPECT_EQ(FindIndexOptionMonthIndex("NOPE"), -1);
}

TEST_F(MarketNamesTest, OwnOrderRowBecomesAnOrderRecord)
{
    tag_pk_my_order row{};
    std::memcpy(row.order_number, "12345678901", 11); // full width, no terminating zero
    std::memcpy(row.original_order_number, "0000000007", 10);
    std::memcpy(row.account, "12345100000001", 14);
    std::memcpy(row.code, "KR4101P30000", 12);
    row.side = SIDE_BUY;
    row.side_extra = 3;
    row.quantity = 4;
    row.price = 252.35;
    row.price_type = PRICE_TYPE_LIMIT;
    row.condition = ORDER_CONDITION_IOC;
    row.action = ORDER_ACTION_MODIFY;

    order_data order{};
    CopyOwnOrderRecord(row, order);
    EXPECT_STREQ(order.order_number, "12345678901");
    EXPECT_STREQ(order.original_order_number, "0000000007");
    EXPECT_STREQ(order.account, "12345100000001");
    EXPECT_STREQ(order.code, "KR4101P30000");
    EXPECT_EQ(order.side, SIDE_BUY);
    EXPECT_EQ(order.order_quantity, 3);
    EXPECT_EQ(order.quantity, 4);
    EXPECT_EQ(order.price, 252.35);
    EXPECT_EQ(order.price_type, PRICE_TYPE_LIMIT);
    EXPECT_EQ(order.condition, ORDER_CONDITION_IOC);
    EXPECT_EQ(order.action, ORDER_ACTION_MODIFY);
    EXPECT_EQ(order.state, ORDER_STATE_LISTED);
}

TEST_F(MarketNamesTest, QuotePriceReachesTheCurrentStore)
{
    tag_pk_mastercode quote = Rec("GCJ25_0001", PRODUCT_GOLD).Price(2001.5);
    UpdateMasterRecordPrice(quote);
    EXPECT_EQ(double{store->OverseasList(PRODUCT_GOLD)[0].current_price}, 2001.5);
    InstallMasterCodeStore(nullptr);
    UpdateMasterRecordPrice(quote); // no store: nothing happens
}

namespace {

// Test converter: the record texts below are UTF-8, so names count in characters, not bytes.
std::wstring Utf8ToWide(const char* text, std::size_t width)
{
    std::wstring out;
    std::size_t i = 0;
    while (i < width && text[i] != '\0') {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < width; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(static_cast<wchar_t>(cp));
        i += 1 + extra;
    }
    return out;
}

} // namespace

TEST_F(MarketNamesTest, StockNamesKeepSixCharactersOfTheConvertedName)
{
    SetTextConverter(&Utf8ToWide);
    const tag_pk_mastercode stock = Rec(Code('1', "12", '3'), PRODUCT_STOCK_FUTURES).Name("삼성전자우선주식");
    EXPECT_EQ(CodeLongName(stock), L"삼성전자우선 F 03");
    EXPECT_EQ(MasterRecordShortName(stock), L"삼성전자우선");
    SetTextConverter(nullptr); // back to the build's own converter
}
