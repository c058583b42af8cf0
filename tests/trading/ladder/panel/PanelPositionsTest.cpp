// 1201 and 2101 against the test trading server's day: once the account password is accepted,
// the sample positions of the code and their valuation at the live price stand in the account
// summary, and the sample orders resting on the code stand in the ladder's order columns.
#include "tests/trading/ladder/panel/LadderSession.h"
#include "tests/trading/ladder/panel/LadderClicks.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/panel/LadderPage.h"
#include "trading/ladder/tabs/LadderTabs.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace windows_test;

using ladder_panel_test::DoubleClick;

namespace {

class PanelPositionsTest : public ladder_panel_test::LadderSession {
protected:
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
        const bool shown = test::PumpUntil([&] { return panel->m_gridAccount.GetCellText(row, 2) == quantity; }, 8000);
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
    EXPECT_EQ(summary.GetCell(2, 8)->GetTextColour(), before > 351.80   ? RGB(255, 0, 0)
                                                      : before < 351.80 ? RGB(0, 0, 255)
                                                                        : RGB(0, 0, 0));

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

// The order requests as the server received them: side, quantity, code and second price.
struct SentOrder {
    std::uint32_t side, quantity;
    std::string code;
    double secondPrice;
};
SentOrder Sent(const testserver::Packet& p)
{
    const auto* b = p.bytes.data();
    const std::size_t n = p.bytes.size();
    return {ReadAt<std::uint32_t>(b, n, 35).value_or(0), ReadAt<std::uint32_t>(b, n, 39).value_or(0),
            ReadText(b, n, 22, 13), ReadAt<double>(b, n, 74).value_or(-1.0)};
}

TEST_F(PanelPositionsTest, LiquidationSendsOnlyWhatIsHeldInTheShownCode)
{
    test::MessageBoxCapture boxes;
    CLadderPage* panel = OpenOn(L"1201", kIndexFuture, 2, L"2");
    ASSERT_NE(panel, nullptr);
    test::Click(&panel->m_checkMarket);
    ASSERT_EQ(panel->m_checkMarket.GetCheck(), BST_CHECKED);
    auto liquidate = [&] { test::Click(&panel->m_btnLiquidate); };

    // The June future holds nothing: the March rows go and 청산 sends nothing.
    frame->ChangeCode("KR4101W60007");
    TradeOn("KR4101W60007");
    EXPECT_TRUE(test::PumpUntil([&] { return Cell(panel->m_gridAccount, 2, 2).empty(); }));
    liquidate();
    test::PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(boxes.LastText(), L"청산할 포지션이 없습니다.");

    // Back on March, 청산 sells the 2 held; once filled, the position is gone and a second 청산
    // sends nothing.
    frame->ChangeCode(kIndexFuture);
    TradeOn(kIndexFuture);
    liquidate();
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    const SentOrder first = Sent(Orders()[0]);
    EXPECT_EQ(first.side, 61u);
    EXPECT_EQ(first.quantity, 2u);
    EXPECT_EQ(first.code, kIndexFuture);
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(panel->m_gridAccount, 2, 2).empty(); }))
        << AfxToNarrow(Cell(panel->m_gridAccount, 2, 2).c_str(), CP_UTF8).GetString();
    liquidate();
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Orders().size(), 1u);
    EXPECT_EQ(boxes.LastText(), L"청산할 포지션이 없습니다.");
}

TEST_F(PanelPositionsTest, AnOrderCarriesTheScreensLastTradeAsItsSecondPrice)
{
    CLadderPage* panel = OpenOn(L"1201", kIndexFuture, 2, L"2");
    ASSERT_NE(panel, nullptr);
    TradeOn(kIndexFuture);
    const double last = frame->GetCurrentPrice();
    ASSERT_GT(last, 0);
    const int base = panel->FindPriceRow(last);
    panel->m_editQuantity.SetWindowText(L"1");
    DoubleClick(panel->m_gridLadder, base + 9, 5);
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    EXPECT_DOUBLE_EQ(Sent(Orders()[0]).secondPrice, last);
}

TEST_F(PanelPositionsTest, TabsMarkAnOrderOnceTheServerAcceptedIt)
{
    CLadderPage* panel = OpenOn(L"1201", kIndexFuture, 2, L"2");
    ASSERT_NE(panel, nullptr);
    // The 350 call rests a sell of the account: marked as sells only.
    const std::string call350 = "KR4201W33505";
    frame->ChangeCode(call350);
    TradeOn(call350);
    auto* index = dynamic_cast<CVEXAL1201Page1_1*>(frame->GetTabPage(0));
    ASSERT_NE(index, nullptr);
    CGridCtrl& board = index->m_gridBoard;
    int row350 = -1;
    for (int r = 2; r < board.GetRowCount(); ++r)
        if (board.GetCellText(r, 1) == L"350.00")
            row350 = r;
    ASSERT_GE(row350, 0);
    auto mark = [&] {
        const auto& values = board.GetDrawValues();
        auto it = values.find(MakeCellKey(0, row350));
        return it == values.end() ? -1 : it->second;
    };
    ASSERT_TRUE(test::PumpUntil([&] { return mark() == 1; })) << mark();

    // A resting buy: reply 23 alone brings it, and the call's cell marks both sides.
    const int base = panel->FindPriceRow(frame->GetCurrentPrice());
    panel->m_editQuantity.SetWindowText(L"1");
    DoubleClick(panel->m_gridLadder, base + 5, 5);
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    EXPECT_TRUE(test::PumpUntil([&] { return mark() == 0; })) << mark();
}

TEST_F(PanelPositionsTest, TheServersRefusalReachesTheScreenThatSentTheOrder)
{
    CLadderPage* panel = OpenOn(L"1201", kIndexFuture, 2, L"2");
    ASSERT_NE(panel, nullptr);
    TradeOn(kIndexFuture);
    auto status = [&] { return std::wstring(panel->GetDlgItem(IDC_LADDER_STATUS)->GetWindowText().GetString()); };

    // A market buy is the order's own text, and a query finishing after it leaves the text be.
    test::Click(&panel->m_checkMarket);
    panel->m_editMarketQuantity.SetWindowText(L"1");
    test::Click(&panel->m_btnMarketBuy);
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    const std::wstring bought = L" 시장가 매수 주문 신청을 하였습니다.";
    EXPECT_EQ(status(), bought);
    const std::size_t asked = server.Received().size();
    panel->QueryLadderAtPrice(frame->GetCurrentPrice());
    ASSERT_TRUE(test::PumpUntil([&] {
        const auto received = server.Received();
        for (std::size_t i = asked; i < received.size(); ++i)
            if (received[i].Type() == PKT_LADDER_CODE_QUERY_REQ)
                return true;
        return false;
    }));
    test::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(status(), bought);

    // From now on the server refuses every order, with its reason.
    RefuseEveryOrder(L"주문가능수량이 부족합니다.");
    const int base = panel->FindPriceRow(frame->GetCurrentPrice());
    panel->m_editQuantity.SetWindowText(L"1");
    DoubleClick(panel->m_gridLadder, base + 9, 5);
    EXPECT_TRUE(test::PumpUntil([&] { return status() == L" 주문거부 : 주문가능수량이 부족합니다."; }))
        << AfxToNarrow(status().c_str(), CP_UTF8).GetString();
}

TEST_F(PanelPositionsTest, OverseasLadderShowsTheSamplePositionsOfTheOverseasAccount)
{
    test::MessageBoxCapture boxes;
    const double rate = GetExchangeRate();
    SetExchangeRate(1300.0);
    // Crude oil: 1 lot bought at 78.05.
    CLadderPage* panel = OpenOn(L"2101", "CLH270001", 2, L"1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(frame->GetAccountNumber(), kOverseas);
    CGridCtrl& summary = panel->m_gridAccount;
    EXPECT_EQ(Cell(summary, 2, 7), L"78.05");
    TradeOn("CLH270001");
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
