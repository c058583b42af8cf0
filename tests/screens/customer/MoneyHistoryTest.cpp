// Screens 1402 and 1404 against the test server's month: the first page at once without a
// password, the states and amounts of the rows, a request made on 1401 listed as in progress.
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/history/MoneyHistoryDlg.h"

namespace {

class MoneyHistoryTest : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        month->SetToday(CTime(2026, 12, 18, 15, 0, 0).GetTime());
    }
};

TEST_F(MoneyHistoryTest, TheMonthsDepositsWithTheirStatesAndAmounts)
{
    auto* screen = Open<CUser1402Dlg>(1402);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        test::PumpUntil([&] { return RequestCount(PKT_DEPOSIT_HISTORY_REQ) == 1 && screen->Query().Due() == 0; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_AUTH_REQ), 0u);
    screen->m_dtpStart.SetTime(CTime(2026, 11, 1, 9, 0, 0));
    test::Click(screen->GetDlgItem(60580));
    CGridCtrl& g = screen->m_View.m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 3; }));
    // Oldest first: the new deposit, then the further one, both done.
    EXPECT_EQ(g.GetCellText(1, 2), L"신규입금");
    EXPECT_EQ(g.GetCellText(1, 5), L"10,000,000");
    EXPECT_EQ(g.GetCellText(1, 6), L"10,000,000");
    EXPECT_EQ(g.GetCellText(1, 7), L"처리완료");
    EXPECT_EQ(g.GetCellText(2, 2), L"추가입금");
    EXPECT_EQ(g.GetCellText(1, 4), L"홍길동");
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(g.GetColumnWidth(8), 140);

    // Account B's deposit in progress shows nothing deposited.
    test::SelectComboItem(screen->GetDlgItem(60750), 2);
    ASSERT_EQ(screen->Account(), L"100051000002");
    test::Click(screen->GetDlgItem(60580));
    // Oldest first: the opening deposit, then today's one in progress.
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetCellText(2, 7) == L"처리중"; }));
    EXPECT_EQ(g.GetCellText(2, 5), L"3,000,000");
    EXPECT_EQ(g.GetCellText(2, 6), L"0");
}

TEST_F(MoneyHistoryTest, TheWithdrawalsNewestFirst)
{
    auto* screen = Open<CUser1404Dlg>(1404);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0; }));
    screen->m_dtpStart.SetTime(CTime(2026, 11, 1, 9, 0, 0));
    test::Click(screen->GetDlgItem(60580));
    CGridCtrl& g = screen->m_View.m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 2; }));
    EXPECT_EQ(g.GetCellText(1, 3), L"2,000,000");
    EXPECT_EQ(g.GetCellText(1, 4), L"500");
    EXPECT_EQ(g.GetCellText(1, 8), L"처리완료");
    EXPECT_EQ(g.GetGridId(), 2018);
}

} // namespace
