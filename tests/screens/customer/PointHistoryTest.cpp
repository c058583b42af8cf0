// Screens 1104 and 2108 against the test server: the first page at once without a password,
// the entries of the month by product group, and the pages of a hundred with their "다음", their
// mark and their balance, from a server that answers as each case needs.
#include "tests/screens/customer/DeskFixture.h"

#include "screens/customer/points/PointHistoryDlg.h"

namespace {

using PointHistoryTest = DeskScreenTest;

point_history_row Row(std::int32_t kind, std::int32_t points)
{
    point_history_row r{};
    std::strncpy(r.date, "2026-12-01", sizeof r.date);
    r.kind = kind;
    r.groups[0] = points;
    r.points = points;
    return r;
}

TEST_F(PointHistoryTest, TheMonthsEntriesAtOnceWithTheBalance)
{
    auto* screen = Open<CUser1104Dlg>(1104);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_View.m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && Text(*screen, 60001) == L"23,450"; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_AUTH_REQ), 0u);
    const auto sent = LastRequest(PKT_POINT_HISTORY_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(At<std::uint32_t>(*sent, 44), 100u);
    EXPECT_EQ(TextAt(*sent, 22, 9), TextAt(*sent, 31, 9)) << "both pickers start on today";
    // A wider range brings the month's commissions, by product group.
    screen->m_dtpStart.SetTime(CTime::GetCurrentTime() - CTimeSpan(40, 0, 0, 0));
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() > 20; }));
    EXPECT_EQ(g.GetGridId(), 2019);
    EXPECT_EQ(g.GetColumnCount(), 8);
    EXPECT_EQ(g.GetCellText(1, 1), L"매수수수료 적립");
    EXPECT_EQ(g.GetColumnWidth(7), 84) << "more than 16 rows";
    bool granted = false;
    for (int r = 1; r < g.GetRowCount(); ++r)
        granted = granted || g.GetCellText(r, 1) == L"직권 적립";
    EXPECT_TRUE(granted);
    EXPECT_EQ(g.GetHighlightedRow(), 1);

    // The overseas twin offers overseas accounts only, with four groups.
    auto* overseas = Open<CUser2108Dlg>(2108);
    ASSERT_NE(overseas, nullptr);
    EXPECT_EQ(overseas->Account(), L"100031000001");
    EXPECT_EQ(overseas->AccountCombo().GetCount(), 2);
    EXPECT_EQ(overseas->m_View.m_Grid.GetColumnCount(), 7);
    EXPECT_EQ(overseas->m_View.m_Grid.GetGridId(), 2059);
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*overseas, 60001) == L"15,000"; }));
}

TEST_F(PointHistoryTest, PagesOfAHundredTheirMarkAndTheEmptyAndFailedAnswers)
{
    // The server answers page 1 with 100 rows, page 2 with 99 (the first of kind 38), then as set.
    std::int32_t result = 1, balance = 5000;
    int rowsOfFirstPage = 100;
    server.SetSessionResponder(PKT_POINT_HISTORY_REQ,
                               [&](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                   point_history_header h{PKT_POINT_HISTORY_RES, p.Key(), result, 0, balance};
                                   std::vector<point_history_row> rows;
                                   const std::uint32_t page = At<std::uint32_t>(p, 40);
                                   const int n = result != 1 ? 0 : page == 1 ? rowsOfFirstPage : 99;
                                   for (int i = 0; i < n; ++i)
                                       rows.push_back(Row(page == 2 && i == 0 ? 38 : 35, 100 + i));
                                   h.count = static_cast<std::int32_t>(rows.size());
                                   return std::vector<std::vector<std::uint8_t>>{ListBytes(h, rows)};
                               });
    auto* screen = Open<CUser1104Dlg>(1104);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_View.m_Grid;
    CWnd* next = screen->GetDlgItem(60590);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 101; }));
    EXPECT_TRUE(next->IsWindowEnabled()) << "a full page";
    EXPECT_EQ(Text(*screen, 60001), L"5,000");
    const auto first = LastRequest(PKT_POINT_HISTORY_REQ);

    test::Click(next);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 200; }));
    const auto second = LastRequest(PKT_POINT_HISTORY_REQ);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(At<std::uint32_t>(*second, 40), 2u);
    EXPECT_EQ(TextAt(*second, 22, 9), TextAt(*first, 22, 9)) << "the range of the query";
    EXPECT_FALSE(next->IsWindowEnabled()) << "99 rows";
    EXPECT_EQ(g.GetHighlightedRow(), 101);
    EXPECT_EQ(g.GetCellText(101, 1), L"") << "kind 38 is none of the four";
    EXPECT_EQ(g.GetCellText(102, 1), L"매수수수료 적립");

    // A success without rows empties the list and shows the balance.
    rowsOfFirstPage = 0;
    balance = 777;
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 1; }));
    EXPECT_EQ(Text(*screen, 60001), L"777");
    EXPECT_EQ(g.GetHighlightedRow(), -1);
    EXPECT_FALSE(next->IsWindowEnabled());

    // A failure leaves the list and the balance as they were.
    rowsOfFirstPage = 3;
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 4; }));
    test::MessageBoxCapture boxes;
    result = 2;
    balance = 1;
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), L"데이터 요청에 실패하였습니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"포인트내역조회");
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(Text(*screen, 60001), L"777");
}

} // namespace
