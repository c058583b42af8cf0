// 1201 and 2101 against the test trading server's day: once the account password is accepted,
// the sample positions of the code and their valuation at the live price stand in the account
// summary, and the sample orders resting on the code stand in the ladder's order columns.
#include "tests/trading/windows/WindowsFixture.h"
#include "tests/trading/ladder/panel/LadderClicks.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"

#include <cmath>

using namespace windows_test;

using ladder_panel_test::DoubleClick;

namespace {

class PanelPositionsTest : public WindowsSession {
protected:
    void SetUp() override
    {
        WindowsSession::SetUp();
        ClearLadderPlugins();
        RegisterLadderScreens();
        g_pGlobal->m_nOrderCheck = 0;
    }
    void TearDown() override
    {
        WindowsSession::TearDown();
        ClearLadderPlugins();
    }
    // Opens a ladder from the menu on `code`, types the sample password and waits for the
    // account summary to show the held quantity of `row` (1 sell, 2 buy).
    CLadderPage* OpenOn(const wchar_t* number, const std::string& code, int row, const wchar_t* quantity)
    {
        menuWnd.OpenTypedNumber(number);
        frame = OpenScreenOf<CLadderFrame>(_wtoi(number));
        if (!frame)
            return nullptr;
        auto* panel = dynamic_cast<CLadderPage*>(frame->Panel());
        if (!panel)
            return nullptr;
        if (frame->GetCurrentCode() != code)
            frame->ChangeCode(code);
        test::TypeText(&panel->m_editPassword, L"1234");
        test::PressKey(&panel->m_editPassword, VK_RETURN);
        const bool shown =
            test::PumpUntil([&] { return panel->m_gridAccount.GetCellText(row, 2) == quantity; }, 8000);
        EXPECT_TRUE(shown) << "quantity shown: "
                           << AfxToNarrow(panel->m_gridAccount.GetCellText(row, 2).c_str(), CP_UTF8).GetString();
        return shown ? panel : nullptr;
    }
    // The fixture's market moves only when stepped: a trade gives the screen its live price.
    void TradeOn(const std::string& code)
    {
        for (int step = 0; step < 20 && !(frame->GetCurrentPrice() > 0); ++step) {
            StepMarket(code);
            test::PumpUntil([] { return false; }, 20);
        }
    }
    static std::wstring Cell(CGridCtrl& g, int row, int col) { return g.GetCellText(row, col); }
    static std::wstring Won(long long value) { return FormatInt64WithCommas(value); }

    CLadderFrame* frame = nullptr;
};

TEST_F(PanelPositionsTest, DomesticLadderShowsTheSamplePositionValuedAtTheLivePriceAndItsOrders)
{
    test::MessageBoxCapture boxes;
    // The sample account holds 2 index futures bought at 351.80, and rests a buy of 1 at 351.50
    // and a sell of 2 at 353.60 on them.
    CLadderPage* panel = OpenOn(L"1201", kIndexFuture, 2, L"2");
    ASSERT_NE(panel, nullptr);
    CGridCtrl& summary = panel->m_gridAccount;
    EXPECT_EQ(Cell(summary, 2, 7), L"351.80");
    EXPECT_EQ(Cell(summary, 1, 2), L"0");

    // Valued at the last trade: 250,000 won a point for each of the two lots.
    TradeOn(kIndexFuture);
    auto expectValued = [&](double price) {
        const long long profit = std::llround((price - 351.80) * 2 * ContractMultiplier(PRODUCT_INDEX_FUTURES));
        return Cell(summary, 2, 8) == Won(profit);
    };
    ASSERT_TRUE(test::PumpUntil([&] { return expectValued(frame->GetCurrentPrice()); }))
        << AfxToNarrow(Cell(summary, 2, 8).c_str(), CP_UTF8).GetString() << " at " << frame->GetCurrentPrice();
    const double before = frame->GetCurrentPrice();
    EXPECT_EQ(summary.GetCell(2, 8)->GetTextColour(), before > 351.80 ? RGB(255, 0, 0) : before < 351.80 ? RGB(0, 0, 255) : RGB(0, 0, 0));

    // The market moves: the valuation follows the new price.
    for (int step = 0; step < 20 && frame->GetCurrentPrice() == before; ++step) {
        StepMarket(kIndexFuture);
        test::PumpUntil([] { return false; }, 20);
    }
    ASSERT_NE(frame->GetCurrentPrice(), before);
    EXPECT_TRUE(test::PumpUntil([&] { return expectValued(frame->GetCurrentPrice()); }))
        << AfxToNarrow(Cell(summary, 2, 8).c_str(), CP_UTF8).GetString() << " at " << frame->GetCurrentPrice();

    // The resting orders in their columns: sells in 1, buys in 5.
    CGridCtrl& ladder = panel->m_gridLadder;
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(ladder, panel->FindPriceRow(351.50), 5) == L"1"; }));
    EXPECT_EQ(Cell(ladder, panel->FindPriceRow(353.60), 1), L"2");
    EXPECT_EQ(boxes.Count(), 0);

    // An own buy placed by double-click nine ticks below the last trade joins them once the
    // server accepted it.
    const int base = panel->FindPriceRow(frame->GetCurrentPrice());
    panel->m_editQuantity.SetWindowText(L"1");
    DoubleClick(ladder, base + 9, 5);
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    EXPECT_TRUE(test::PumpUntil([&] { return Cell(ladder, base + 9, 5) == L"1"; }));
}

TEST_F(PanelPositionsTest, OverseasLadderShowsTheSamplePositionsOfTheOverseasAccount)
{
    test::MessageBoxCapture boxes;
    const double rate = GetExchangeRate();
    SetExchangeRate(1300.0);
    // Crude oil: 1 lot bought at 78.05.
    CLadderPage* panel = OpenOn(L"2101", "CLH27", 2, L"1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(frame->GetAccountNumber(), kOverseas);
    CGridCtrl& summary = panel->m_gridAccount;
    EXPECT_EQ(Cell(summary, 2, 7), L"78.05");
    TradeOn("CLH27");
    // 1,000 barrels a lot, in won at the day's rate.
    auto valued = [&] {
        const double price = frame->GetCurrentPrice();
        return price > 0 && Cell(summary, 2, 8) == Won(std::llround((price - 78.05) * 1000 * 1300.0));
    };
    ASSERT_TRUE(test::PumpUntil(valued)) << AfxToNarrow(Cell(summary, 2, 8).c_str(), CP_UTF8).GetString();
    // A crude-oil price above the average is a profit on the long.
    if (frame->GetCurrentPrice() > 78.05) {
        EXPECT_EQ(summary.GetCell(2, 8)->GetTextColour(), RGB(255, 0, 0));
    }
    // Its resting sell of 1 at 78.90.
    EXPECT_TRUE(test::PumpUntil([&] { return Cell(panel->m_gridLadder, panel->FindPriceRow(78.90), 1) == L"1"; }));

    EXPECT_EQ(boxes.Count(), 0);
    SetExchangeRate(rate);
}

} // namespace
