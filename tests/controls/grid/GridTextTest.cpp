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

TEST(GridText, SpreadsheetWritesEveryCellAsText)
{
    SheetData sheet;
    sheet.headings = {L"종목", L"금액"};
    sheet.widths = {80, 40};
    sheet.rows = {{L"=1+2", L"+3"}, {L"-4", L"@SUM(A1)"}, {L"<a&b>", L"1,234"}};
    std::string xml = BuildSpreadsheetXml(sheet);
    EXPECT_EQ(xml.find("Formula"), std::string::npos) << "no cell becomes a formula";
    EXPECT_EQ(xml.find("ss:Type=\"Number\""), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">=1+2</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">&lt;a&amp;b&gt;</Data>"), std::string::npos);
    EXPECT_NE(xml.find(ToUtf8(L"종목")), std::string::npos);
    EXPECT_NE(xml.find("ss:Width=\"60.00\""), std::string::npos) << "80 pixels as points";
    EXPECT_NE(xml.find("<Cell ss:StyleID=\"h\">"), std::string::npos) << "headings are bold";
}
