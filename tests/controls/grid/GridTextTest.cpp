// Pasted-text splitting, cell keys, number parsing and the spreadsheet file.
#include <gtest/gtest.h>

#include "controls/grid/GridText.h"

using namespace gridtext;
using Lines = std::vector<std::vector<std::wstring>>;

TEST(GridText, PasteSplitsAtTabsOnly)
{
    struct Case {
        const wchar_t* text;
        Lines lines;
    } cases[] = {
        {L"a\tb\nc,d", {{L"a", L"b"}, {L"c,d"}}},     {L"1,234,567\t8", {{L"1,234,567", L"8"}}},
        {L"x\r\n\r\ny", {{L"x\r"}, {L"\r"}, {L"y"}}}, {L"x\n\ny", {{L"x"}, {}, {L"y"}}},
        {L"a\t\tb\t", {{L"a", L"", L"b"}}},           {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPasteText(c.text), c.lines) << "text: " << ToUtf8(c.text);
    EXPECT_EQ(Trim(L" \t 12 \r"), L"12");
}

TEST(GridText, CellKeysAndNumbers)
{
    EXPECT_EQ(MakeCellKey(3, 12), L"000003|000012");
    int a = 0, b = 0;
    ASSERT_TRUE(ParseCellKey(L"000003|000012", a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 12);
    EXPECT_FALSE(ParseCellKey(L"000003", a, b));
    EXPECT_FALSE(ParseCellKey(L"x|1", a, b));

    EXPECT_DOUBLE_EQ(ParseNumberText(L" 1,234,567 "), 1234567);
    EXPECT_DOUBLE_EQ(ParseNumberText(L"-12.5"), -12.5);
    EXPECT_DOUBLE_EQ(ParseNumberText(L""), 0);
    EXPECT_DOUBLE_EQ(ParseNumberText(L"가나"), 0);
    EXPECT_LT(CompareText(L"a", L"b"), 0);
    EXPECT_GT(CompareText(L"ab", L"a"), 0);
    EXPECT_EQ(CompareText(L"가", L"가"), 0);
}

TEST(GridText, SheetNumbersAreTheShownAmountsQuantitiesPricesAndRates)
{
    struct Case {
        const wchar_t* text;
        const char* value; // nullptr: a text cell
        const char* format;
    } const cases[] = {
        {L"325,000", "325000", "#,##0"},
        {L"-1,250,000", "-1250000", "#,##0"},
        {L" 2 ", "2", "0"},
        {L"0", "0", "0"},
        {L"325.05", "325.05", "0.00"},
        {L"1,234.5", "1234.5", "#,##0.0"},
        {L"-3.21%", "-0.0321", "0.00%"},
        {L"+12", "12", "+0;-0;0"},
        {L"0.75", "0.75", "0.00"},
        // Codes, account numbers, dates, times and cut groups stay text.
        {L"00012345", nullptr, nullptr},
        {L"101S3000", nullptr, nullptr},
        {L"2026/12/28", nullptr, nullptr},
        {L"2026-12-28", nullptr, nullptr},
        {L"10:31:57", nullptr, nullptr},
        {L"1,23,456", nullptr, nullptr},
        {L"1234,567", nullptr, nullptr},
        {L"1,", nullptr, nullptr},
        {L"1.", nullptr, nullptr},
        {L".5", nullptr, nullptr},
        {L"-", nullptr, nullptr},
        {L"", nullptr, nullptr},
        {L"=1+2", nullptr, nullptr},
        {L"1e5", nullptr, nullptr},
        {L"1234567890123456", nullptr, nullptr}, // past what a spreadsheet holds exactly
        {L"매수", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SheetNumber n;
        const bool number = ReadSheetNumber(c.text, n);
        ASSERT_EQ(number, c.value != nullptr) << ToUtf8(c.text);
        if (number) {
            EXPECT_EQ(n.value, c.value) << ToUtf8(c.text);
            EXPECT_EQ(n.format, c.format) << ToUtf8(c.text);
        }
    }
}

TEST(GridText, SpreadsheetHasNumberCellsAndTextCellsButNoFormula)
{
    SheetData sheet;
    sheet.headings = {L"종목", L"금액", L"1"};
    sheet.widths = {80, 40, 10};
    sheet.rows = {{L"=1+2", L"325,000", L"-4"}, {L"@SUM(A1)", L"1,234", L"12.50%"}, {L"<a&b>", L"", L"00012"}};
    const std::string xml = BuildSpreadsheetXml(sheet);
    EXPECT_EQ(xml.find("Formula"), std::string::npos) << "no cell becomes a formula";
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">=1+2</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">&lt;a&amp;b&gt;</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">00012</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Cell ss:StyleID=\"h\"><Data ss:Type=\"String\">1</Data>"), std::string::npos)
        << "a heading is text, and bold";
    // One style per number format, declared before the sheet that uses it.
    const size_t style = xml.find("<Style ss:ID=\"n0\"><NumberFormat ss:Format=\"#,##0\"/></Style>");
    ASSERT_NE(style, std::string::npos);
    EXPECT_LT(style, xml.find("<Worksheet"));
    EXPECT_NE(xml.find("<Cell ss:StyleID=\"n0\"><Data ss:Type=\"Number\">325000</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Cell ss:StyleID=\"n0\"><Data ss:Type=\"Number\">1234</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"Number\">0.1250</Data>"), std::string::npos);
    EXPECT_EQ(xml.find("ss:ID=\"n3\""), std::string::npos) << "three formats: #,##0, 0 and 0.00%";
    EXPECT_NE(xml.find(ToUtf8(L"종목")), std::string::npos);
    EXPECT_NE(xml.find("ss:Width=\"60.00\""), std::string::npos) << "80 pixels as points";
}
