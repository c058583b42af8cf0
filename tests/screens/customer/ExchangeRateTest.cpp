// Screen 2107 against the test server: a year of rates at once with no account, the pages
// appended and sorted by currency with the mark where the new page began, the currency column's
// two widths, and a refusal that leaves the list.
#include "tests/screens/customer/DeskFixture.h"

#include "screenbase/common/PickerDates.h"
#include "screens/customer/rates/ExchangeRateDlg.h"

#include <ctime>

namespace {

using ExchangeRateTest = DeskScreenTest;

std::string DayText(std::int64_t seconds)
{
    const screenbase::LocalDay d = screenbase::ToLocalDay(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

TEST_F(ExchangeRateTest, AYearAtOnceThenPagesSortedByCurrency)
{
    auto* screen = Open<CUser2107Dlg>(2107);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 21; }));
    const auto sent = LastRequest(PKT_EXCHANGE_RATE_REQ);
    ASSERT_TRUE(sent);
    const std::int64_t now = std::time(nullptr);
    EXPECT_EQ(TextAt(*sent, 17, 9), DayText(now));
    EXPECT_EQ(TextAt(*sent, 8, 9), DayText(screenbase::YearBefore(now)));
    EXPECT_EQ(At<std::uint32_t>(*sent, 30), 20u);
    // 29 February has no day a year earlier: the year starts on 28 February.
    EXPECT_EQ(DayText(screenbase::YearBefore(CTime(2028, 2, 29, 10, 0, 0).GetTime())), "20270228");

    EXPECT_EQ(g.GetCellText(1, 1), L"EUR") << "sorted by currency";
    EXPECT_EQ(g.GetCellText(20, 1), L"USD");
    EXPECT_EQ(g.GetColumnWidth(1), 86) << "20 rows";
    EXPECT_EQ(g.GetHighlightedRow(), 1);
    EXPECT_EQ(g.GetGridId(), 2060);
    const std::wstring usdMarket = g.GetCellText(20, 3);
    EXPECT_FALSE(usdMarket.empty());

    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 41; }));
    EXPECT_EQ(At<std::uint32_t>(*LastRequest(PKT_EXCHANGE_RATE_REQ), 26), 2u);
    EXPECT_EQ(g.GetCellText(1, 1), L"EUR");
    EXPECT_EQ(g.GetCellText(40, 1), L"USD") << "the whole list sorted again";
    EXPECT_EQ(g.GetHighlightedRow(), 21) << "where the new page began";
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());

    // A refusal is told in the screen's box and leaves the list.
    test::MessageBoxCapture boxes;
    const std::uint32_t refused[4] = {PKT_EXCHANGE_RATE_RES, screen->RequesterKey(), 4, 0};
    Post(*screen, UM_EXCHANGE_RATE_REPLY,
         std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(refused),
                                   reinterpret_cast<const std::uint8_t*>(refused) + 16));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), L"권한이 없습니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"환율정보");
    EXPECT_EQ(g.GetRowCount(), 41);
}

TEST_F(ExchangeRateTest, TheCurrencyColumnNarrowsPast18RowsAndAShortPageKeepsNext)
{
    auto* screen = Open<CUser2107Dlg>(2107);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 21; }));
    for (int rows : {18, 19, 0}) {
        SCOPED_TRACE(rows);
        list_reply_header h{PKT_EXCHANGE_RATE_RES, screen->RequesterKey(), 1, rows};
        exchange_rate_row r{};
        std::strncpy(r.day, "2026-12-01", sizeof r.day);
        std::strncpy(r.currency, "JPY", sizeof r.currency);
        r.applied = 919;
        r.market = 910;
        // One more row than announced: the count decides.
        Post(*screen, UM_EXCHANGE_RATE_REPLY, ListBytes(h, std::vector<exchange_rate_row>(rows + 1, r)));
        ASSERT_TRUE(test::PumpUntil([&] { return g.GetRowCount() == rows + 1; }));
        EXPECT_EQ(g.GetColumnWidth(1), rows > 18 ? 86 : 104);
        EXPECT_EQ(g.GetHighlightedRow(), rows ? 1 : -1);
        EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());
    }
}

} // namespace
