// Screens 1206 and 2106 against the test server's month: the password first, the daily rows of
// the ledger with their net, the totals over every page since the query, late pages dropped.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/market/PriceHelpers.h"
#include "core/net/PacketCopy.h"
#include "screens/customer/pnl/PeriodPnlDlg.h"

#include <cstring>

namespace {

class PeriodPnlTest : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        month->SetToday(CTime(2026, 12, 18, 15, 0, 0).GetTime());
    }
};

std::vector<std::uint8_t> OneRow(std::int64_t futures, std::int64_t options, std::int32_t commission)
{
    period_pnl_row r{};
    std::strcpy(r.date, "2026-12-17");
    r.pnl[0] = futures;
    r.pnl[1] = options;
    r.commission = commission;
    std::vector<std::uint8_t> out(16 + sizeof r);
    const std::uint32_t head[4] = {PKT_PERIOD_PNL_RES, 0, 1, 1};
    std::memcpy(out.data(), head, sizeof head);
    std::memcpy(out.data() + 16, &r, sizeof r);
    return out;
}

TEST_F(PeriodPnlTest, AVerifiedAccountListsItsDaysWithTotalsOverEveryPage)
{
    auto* screen = Open<CUser1206Dlg>(1206);
    ASSERT_NE(screen, nullptr);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_PERIOD_PNL_REQ), 0u); // no password yet
    screen->m_dtpStart.SetTime(CTime(2026, 11, 13, 9, 0, 0));
    screen->m_dtpEnd.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    test::TypeText(&screen->m_editPassword, L"1234");
    test::Click(screen->GetDlgItem(60005));
    CPeriodPnlView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && v.m_Grid.GetRowCount() == 21; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_AUTH_REQ), 1u);
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());
    const auto days = month->Days("100051000000", false);
    ASSERT_GT(days.size(), 20u);
    std::int64_t net20 = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        for (std::int64_t p : days[i].pnl)
            net20 += p;
        net20 -= days[i].commission;
    }
    EXPECT_EQ(v.Total(7), net20);
    EXPECT_EQ(v.m_Totals.GetCellText(0, 7), FormatInt64WithCommas(net20));
    EXPECT_EQ(v.m_Totals.GetCellText(0, 10), L""); // points and collateral never totalled
    EXPECT_EQ(v.m_Totals.GetCellText(0, 11), L"");
    EXPECT_EQ(v.m_Grid.GetColumnWidth(0), 83);

    // The next page adds to the totals.
    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && v.m_Grid.GetRowCount() > 21; }));
    std::int64_t netAll = 0;
    for (std::size_t i = 0; i < days.size() && i < 40; ++i) {
        if (days[i].day < "20261113")
            break;
        for (std::int64_t p : days[i].pnl)
            netAll += p;
        netAll -= days[i].commission;
    }
    EXPECT_EQ(v.Total(7), netAll);
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), 21);
}

TEST_F(PeriodPnlTest, TheNetOfARowAndANewQueryStartingTheTotalsAgain)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    auto* screen = Open<CUser1206Dlg>(1206);
    ASSERT_NE(screen, nullptr);
    CPeriodPnlView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return RequestCount(PKT_PERIOD_PNL_REQ) == 1 && screen->Query().Due() == 0; }));
    const auto bytes = OneRow(100, -30, 20);
    std::uint8_t* copy = MakePacketCopy(bytes.data(), bytes.size());
    ::PostMessageW(screen->GetSafeHwnd(), UM_PERIOD_PNL_REPLY, reinterpret_cast<WPARAM>(copy), bytes.size());
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 2; }));
    EXPECT_EQ(v.m_Grid.GetCellText(1, 7), L"50");
    EXPECT_EQ(v.m_Grid.GetCell(1, 7)->GetTextColour(), RGB(255, 0, 0));
    EXPECT_EQ(v.m_Grid.GetCell(1, 6)->GetTextColour(), RGB(0, 0, 0));
    EXPECT_EQ(v.Total(7), 50);
    EXPECT_EQ(v.m_Grid.GetColumnWidth(0), 100);
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled());
}

TEST_F(PeriodPnlTest, AskingForAPageUnmarksTheListAndOnlyANewQueryResortsItAndSaysSo)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    auto* screen = Open<CUser1206Dlg>(1206);
    ASSERT_NE(screen, nullptr);
    CPeriodPnlView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return RequestCount(PKT_PERIOD_PNL_REQ) == 1 && screen->Query().Due() == 0; }));
    screen->m_dtpStart.SetTime(CTime(2026, 11, 13, 9, 0, 0));
    screen->m_dtpEnd.SetTime(CTime(2026, 12, 17, 9, 0, 0));
    v.m_Grid.SortByColumn(7, TRUE);
    // Checked before any reply is pumped: what the request itself does.
    ::SendMessageW(screen->GetDlgItem(60005)->GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(v.m_Grid.GetSortColumn(), 0);
    EXPECT_FALSE(v.m_Grid.GetSortAscending());
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 조회중 입니다...");
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && v.m_Grid.GetRowCount() == 21; }));
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), 1);

    v.m_Grid.SortByColumn(7, TRUE);
    ::SendMessageW(screen->GetDlgItem(60590)->GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), -1);
    EXPECT_EQ(v.m_Grid.GetSortColumn(), 7) << "a next page keeps the user's sort";
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.") << "the next page asks silently";
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && v.m_Grid.GetRowCount() > 21; }));
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), 21);
}

TEST_F(PeriodPnlTest, TheOverseasTwinHasFourGroupsAndElevenColumns)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100031000001");
    auto* screen = Open<CUser2106Dlg>(2106);
    ASSERT_NE(screen, nullptr);
    CPeriodPnlView& v = screen->m_View;
    ASSERT_TRUE(
        test::PumpUntil([&] { return RequestCount(PKT_PERIOD_PNL_OS_REQ) == 1 && screen->Query().Due() == 0; }));
    EXPECT_EQ(v.m_Totals.GetColumnCount(), 11);
    EXPECT_EQ(v.m_Grid.GetColumnWidth(4), 151);
    EXPECT_EQ(v.m_Grid.GetGridId(), 2058);
}

} // namespace
