// Screens 1205 and 2105 against the test server's month: the first query at once without a
// password, twenty-row pages appended and marked, the range of "다음", late pages dropped.
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/fills/FillsByTimeDlg.h"

#include <set>

namespace {

class FillsByTimeTest : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        // The month ends on Friday 18 December 2026.
        today = CTime(2026, 12, 18, 15, 0, 0).GetTime();
        month->SetToday(today);
    }
    std::size_t FillsIn(const std::string& account, const std::string& first, const std::string& last) const
    {
        std::size_t n = 0;
        for (const auto& f : month->Fills(account))
            n += f.day >= first && f.day <= last ? 1 : 0;
        return n;
    }
    std::int64_t today = 0;
};

TEST_F(FillsByTimeTest, PagesOfTheMonthAppendAndTheNextPageKeepsItsRange)
{
    auto* screen = Open<CUser1205Dlg>(1205);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& grid = screen->m_View.m_Grid;
    // The first query asks at once, no password involved.
    ASSERT_TRUE(
        test::PumpUntil([&] { return RequestCount(PKT_FILLS_BY_TIME_REQ) == 1 && screen->Query().Due() == 0; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_AUTH_REQ), 0u);

    const std::size_t total = FillsIn("100051000000", "20261201", "20261217");
    ASSERT_GT(total, 40u);
    screen->m_dtpStart.SetTime(CTime(2026, 12, 1, 9, 0, 0));
    screen->m_dtpEnd.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && grid.GetRowCount() == 21; }));
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(grid.GetHighlightedRow(), 1);
    EXPECT_EQ(grid.GetColumnWidth(1), 93); // 20 rows need the scroll bar
    // Newest first, sides coloured.
    EXPECT_GE(grid.GetCellText(1, 1), grid.GetCellText(20, 1));

    // A date typed into the start picker queries nothing; "다음" stays on its query's range.
    screen->m_dtpStart.SetTime(CTime(2026, 12, 16, 9, 0, 0));
    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && grid.GetRowCount() == 41; }));
    EXPECT_EQ(grid.GetHighlightedRow(), 21);
    for (int r = 1; r < grid.GetRowCount(); ++r)
        ASSERT_GE(grid.GetCellText(r, 1), L"2026-12-01");
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");
}

TEST_F(FillsByTimeTest, ALatePageOfAnEarlierQueryNeverJoinsTheNewList)
{
    auto* screen = Open<CUser1205Dlg>(1205);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& grid = screen->m_View.m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0; }));
    screen->m_dtpStart.SetTime(CTime(2026, 12, 1, 9, 0, 0));
    screen->m_dtpEnd.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && grid.GetRowCount() == 21; }));
    // "다음" of the long range, then a one-day query before its page comes back.
    const std::size_t oneDay = FillsIn("100051000000", "20261217", "20261217");
    test::Click(screen->GetDlgItem(60590));
    screen->m_dtpStart.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(
        test::PumpUntil([&] { return screen->Query().Due() == 0 && RequestCount(PKT_FILLS_BY_TIME_REQ) == 4; }));
    test::PumpPending();
    EXPECT_EQ(grid.GetRowCount(), static_cast<int>(oneDay) + 1);
    for (int r = 1; r < grid.GetRowCount(); ++r)
        EXPECT_EQ(grid.GetCellText(r, 1), L"2026-12-17");
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled());
}

TEST_F(FillsByTimeTest, TheOverseasTwinListsItsAccountAndAShortPageEndsTheList)
{
    auto* screen = Open<CUser2105Dlg>(2105);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Account(), L"100031000001");
    CGridCtrl& grid = screen->m_View.m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0; }));
    screen->m_dtpStart.SetTime(CTime(2026, 12, 16, 9, 0, 0));
    screen->m_dtpEnd.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    const std::size_t two = FillsIn("100031000001", "20261216", "20261217");
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && grid.GetRowCount() == int(two) + 1; }));
    EXPECT_EQ(grid.GetColumnWidth(1), two > 17 ? 93 : 110);
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(grid.GetGridId(), 2051);
    // 종목명: the contract, its display name in the tip.
    ASSERT_GT(two, 0u);
    const std::set<std::wstring> contracts = {L"CLH27", L"GCJ27", L"ESH27", L"6EH27",
                                              L"CLJ27", L"GCM27", L"ESM27", L"6EM27"};
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        EXPECT_EQ(contracts.count(grid.GetCellText(r, 2)), 1u) << r << " " << grid.GetCellText(r, 2);
        const auto* cell = dynamic_cast<CGridCell*>(grid.GetCell(r, 2));
        EXPECT_TRUE(cell && !cell->GetAuxText().empty()) << r;
    }
}

} // namespace
