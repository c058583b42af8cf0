// 1201 and 2101 against the test trading server, fed pushes the test writes and drained when the
// test says: the ladder's marks follow its rows when it re-prices, every trade of a push meets
// the stops in order, the price heading brings the last trade back, and a backlog drained at
// once shows what a drain after every push shows.
#include "tests/trading/ladder/panel/LadderSession.h"
#include "tests/trading/ladder/frame/LadderPushBuilders.h"
#include "tests/trading/orders/OrdersFixture.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderStore.h"
#include "trading/ladder/panel/LadderPage.h"
#include "trading/ladder/panel/LadderPanelIds.h"

#include "core/market/MarketCode.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using namespace windows_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

class PanelLiveTest : public ladder_panel_test::LadderSession {
protected:
    void TearDown() override
    {
        LadderSession::TearDown();
        TheOrderStore().LoadOwnOrders({});
    }

    // Opens a ladder from the menu on `code` with its password accepted; the screen drains only
    // when the test calls Drain.
    CLadderFrame* Open(const wchar_t* number, const std::string& code)
    {
        menuWnd.OpenTypedNumber(number);
        CLadderFrame* frame = OpenScreenOf<CLadderFrame>(_wtoi(number));
        if (!frame)
            return nullptr;
        if (frame->GetCurrentCode() != code)
            frame->ChangeCode(code);
        frame->KillTimer(frame->Traits().timerId);
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(frame->GetAccountText());
        if (!test::PumpUntil([&] { return Subscribed().count(code) == 1; }, 5000))
            return nullptr;
        return frame;
    }
    static CLadderPage& PageOf(CLadderFrame& frame) { return dynamic_cast<CLadderPage&>(*frame.Panel()); }
    static void Drain(CLadderFrame& frame) { frame.SendMessageW(WM_TIMER, frame.Traits().timerId); }

    // Sends a push and waits until every screen's intake holds it.
    void Send(const Bytes& push, const std::vector<CLadderFrame*>& frames)
    {
        std::vector<std::size_t> queued;
        for (CLadderFrame* f : frames)
            queued.push_back(f->RealtimeIntake().GetQueuedJobCount());
        server.Broadcast(push);
        const std::uint32_t type = ReadAt<std::uint32_t>(push.data(), push.size(), 0).value_or(0);
        ASSERT_TRUE(test::PumpUntil(
            [&] {
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    CLadderIntake& in = frames[i]->RealtimeIntake();
                    const bool there = type == 171   ? in.IsDepthPending()
                                       : type == 173 ? in.IsPricePending()
                                                     : in.GetQueuedJobCount() > queued[i];
                    if (!there)
                        return false;
                }
                return true;
            },
            5000))
            << "push " << type;
    }
    void SendAndDrain(const Bytes& push, const std::vector<CLadderFrame*>& frames)
    {
        ASSERT_NO_FATAL_FAILURE(Send(push, frames));
        for (CLadderFrame* f : frames)
            Drain(*f);
    }
    // A stop placed by double-click in a Stop column (0 sells, 6 buys), as the grid sends it.
    static void PlaceStop(CLadderFrame& frame, int column, double price)
    {
        const UINT message = frame.Traits().screen == 2101 ? UM_GRID2039_DBLCLK : UM_GRID2004_DBLCLK;
        frame.SendMessageW(message, column, PageOf(frame).FindPriceRow(price));
    }
    std::vector<std::uint32_t> OrderSides()
    {
        std::vector<std::uint32_t> sides;
        for (const auto& p : Orders())
            sides.push_back(
                ReadAt<std::uint32_t>(p.bytes.data(), p.bytes.size(), offsetof(order_request, value2)).value_or(0));
        return sides;
    }
    static std::string Narrow(const std::wstring& text) { return AfxToNarrow(text.c_str(), CP_UTF8).GetString(); }
};

double Tick(const std::string& code, double price)
{
    return StepPriceByTicks(code.c_str(), 1, price) - price;
}

double Step(const std::string& code, double price, int ticks)
{
    return StepPriceByTicks(code.c_str(), ticks, price);
}

double Reference(const std::string& code)
{
    const tag_pk_mastercode* record = g_pGlobal->m_pMasterCode->FindRecord(code.c_str());
    return record ? record->current_price : 0;
}

TEST_F(PanelLiveTest, EveryMarkFollowsThePricesWhenTheShortLadderReprices)
{
    test::MessageBoxCapture boxes;
    for (const auto& [number, code] :
         {std::pair{L"1201", kIndexFuture}, std::pair{L"2101", std::string("CLH270001")}}) {
        SCOPED_TRACE(code);
        CLadderFrame* frame = Open(number, code);
        ASSERT_NE(frame, nullptr);
        CLadderPage& page = PageOf(*frame);
        // The short ladder: 30 rows each side of the best ask.
        page.SendMessageW(WM_COMMAND, MAKEWPARAM(IDC_LP_QUOTE_TYPE, BN_CLICKED), 0);
        ASSERT_EQ(frame->ThreadState().GetLadderMode(), 0);
        test::PumpUntil([&] { return Subscribed().count(code) == 1; }, 5000);

        const double p0 = Reference(code), tick = Tick(code, p0);
        const std::vector<CLadderFrame*> one{frame};
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Price(code, p0, p0), one));
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, Step(code, p0, 1), tick), one));
        ASSERT_GE(page.FindPriceRow(p0), 1);

        // The book moves three ticks, within the band the ladder stays put in.
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, Step(code, p0, 4), tick), one));
        ASSERT_EQ(page.FindPriceRow(Step(code, p0, 4)), kShortLadderCentre - 3);
        // A buy stop three ticks up, an own sell two ticks up, then the book moves twelve ticks more.
        const double stopPrice = Step(code, p0, 3), ownPrice = Step(code, p0, 2);
        PlaceStop(*frame, 6, stopPrice);
        ASSERT_EQ(page.StopBook().Count(), 1) << Narrow(boxes.LastText().GetString());
        TheOrderStore().LoadOwnOrders({orders_test::Stored(7, 61, 4, ownPrice, frame->GetAccountNumber(), code)});
        menuWnd.BroadcastUpdate(UPDATE_ORDERS);
        const double ask = Step(code, p0, 16);
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, ask, tick), one));

        CGridCtrl& ladder = page.m_gridLadder;
        const int askRow = page.FindPriceRow(ask);
        ASSERT_EQ(askRow, kShortLadderCentre) << "re-priced around the new best ask";
        // Depth quantities stand only beside the new levels: asks at ask + k ticks, bids below it.
        for (int r = 1; r < ladder.GetRowCount(); ++r) {
            const int k = askRow - r; // ticks above the best ask
            EXPECT_EQ(ladder.GetCellText(r, 2).empty(), !(k >= 0 && k < 5)) << "ask column, row " << r;
            EXPECT_EQ(ladder.GetCellText(r, 4).empty(), !(k <= -1 && k >= -5)) << "bid column, row " << r;
        }
        // The stop, the own order and the last price stand on their prices' new rows only.
        const int stopRow = page.FindPriceRow(stopPrice), ownRow = page.FindPriceRow(ownPrice);
        const int lastRow = page.FindPriceRow(p0);
        for (int r = 1; r < ladder.GetRowCount(); ++r) {
            EXPECT_EQ(ladder.GetCellText(r, 6).empty(), r != stopRow) << "stop column, row " << r;
            EXPECT_EQ(ladder.GetCellText(r, 1), r == ownRow ? L"4" : L"") << "own sells, row " << r;
        }
        const auto marks = ladder.GetLadderMarks();
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].row, stopRow);
        EXPECT_EQ(page.MarkedRow(), lastRow);
        const COLORREF marked = ladder.GetCell(lastRow, 3)->GetBackColour();
        for (int r = 1; r < ladder.GetRowCount(); ++r) {
            if (r != lastRow) {
                EXPECT_NE(ladder.GetCell(r, 3)->GetBackColour(), marked) << "price column, row " << r;
            }
        }

        page.StopBook().RemoveAll();
        frame->SendMessageW(WM_CLOSE);
        test::PumpPending();
    }
}

TEST_F(PanelLiveTest, EveryTradeOfAPushMeetsTheStopsInOrderAndEachStopFiresOnce)
{
    test::MessageBoxCapture boxes;
    const std::string code = kIndexFuture;
    CLadderFrame* frame = Open(L"1201", code);
    ASSERT_NE(frame, nullptr);
    CLadderPage& page = PageOf(*frame);
    const double p0 = Reference(code), tick = Tick(code, p0);
    const std::vector<CLadderFrame*> one{frame};
    ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Price(code, p0, p0), one));
    ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, Step(code, p0, 1), tick), one));

    PlaceStop(*frame, 0, Step(code, p0, -2)); // sells when the market falls to it
    PlaceStop(*frame, 6, Step(code, p0, 2));  // buys when it rises to it
    ASSERT_EQ(page.StopBook().Count(), 2) << Narrow(boxes.LastText().GetString());

    // Entry 1 is the newest: the market went up through the buy stop, down through the sell stop
    // twice, and came back to where it was; only the newest trade is at p0.
    ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Ticks(code, {{"090005", 1, p0, '1'},
                                                                   {"090004", 1, Step(code, p0, -3), '2'},
                                                                   {"090003", 1, Step(code, p0, -2), '2'},
                                                                   {"090002", 1, Step(code, p0, 2), '1'},
                                                                   {"090001", 1, p0, '1'}}),
                                         one));
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() >= 2; }, 5000)) << "orders: " << Orders().size();
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(OrderSides(), (std::vector<std::uint32_t>{62, 61})) << "the buy stop was reached first";
    EXPECT_EQ(page.StopBook().Count(), 0);
    EXPECT_EQ(page.m_gridTicks.GetCellText(5, 1), page.m_gridTicks.GetCellText(1, 1));
    // The fired stops' marks are gone with them.
    for (int r = 1; r < page.m_gridLadder.GetRowCount(); ++r)
        for (int c : {0, 6})
            EXPECT_EQ(page.m_gridLadder.GetCellText(r, c), L"") << "row " << r << ", column " << c;
    EXPECT_TRUE(page.m_gridLadder.GetLadderMarks().empty());
}

TEST_F(PanelLiveTest, ThePriceHeadingBringsTheLastTradeBackOnBothScreens)
{
    for (const auto& [number, code] :
         {std::pair{L"1201", kIndexFuture}, std::pair{L"2101", std::string("CLH270001")}}) {
        SCOPED_TRACE(code);
        CLadderFrame* frame = Open(number, code);
        ASSERT_NE(frame, nullptr);
        CLadderPage& page = PageOf(*frame);
        ASSERT_EQ(frame->ThreadState().GetLadderMode(), 1) << "the full ladder";
        const double p0 = Reference(code), tick = Tick(code, p0);
        const std::vector<CLadderFrame*> one{frame};
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Price(code, p0, p0), one));
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, Step(code, p0, 1), tick), one));
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Ticks(code, {{"090001", 1, p0, '1'}}), one));
        // The market walks sixty ticks up, and the user has scrolled to the ladder's top.
        const double last = Step(code, p0, 60);
        ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Ticks(code, {{"090002", 1, last, '1'}}), one));
        CGridCtrl& ladder = page.m_gridLadder;
        const int lastRow = page.FindPriceRow(last);
        ASSERT_GE(lastRow, 1);
        ladder.ScrollToRow(1);

        RECT heading{};
        ASSERT_TRUE(ladder.GetCellRect(0, 3, heading));
        const LPARAM at = MAKELPARAM((heading.left + heading.right) / 2, (heading.top + heading.bottom) / 2);
        ladder.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        ladder.SendMessage(WM_LBUTTONUP, 0, at);
        const CCellRange shown = ladder.GetVisibleNonFixedCellRange();
        EXPECT_TRUE(lastRow > shown.minRow && lastRow < shown.maxRow)
            << "last trade on row " << lastRow << ", rows " << shown.minRow << " to " << shown.maxRow << " shown";

        frame->SendMessageW(WM_CLOSE);
        test::PumpPending();
    }
}

// What a screen shows, cell by cell: texts and colours of every grid the stream writes, and the
// price column's backgrounds.
std::vector<std::wstring> Shown(CLadderPage& page)
{
    std::vector<std::wstring> out;
    for (CGridCtrl* g :
         {&page.m_gridLadder, &page.m_gridTicks, &page.m_gridSummary, &page.m_gridTotals, &page.m_gridAccount}) {
        for (int r = 0; r < g->GetRowCount(); ++r)
            for (int c = 0; c < g->GetColumnCount(); ++c) {
                const CGridCellBase* cell = g->GetCell(r, c);
                out.push_back(std::to_wstring(r) + L"," + std::to_wstring(c) + L" " + g->GetCellText(r, c) + L" " +
                              std::to_wstring(cell ? cell->GetTextColour() : 0) + L" " +
                              std::to_wstring(cell ? cell->GetBackColour() : 0));
            }
        out.push_back(L"--");
    }
    out.push_back(L"marked " + std::to_wstring(page.MarkedRow()));
    return out;
}

TEST_F(PanelLiveTest, ABacklogDrainedAtOnceShowsWhatADrainPerPushShows)
{
    test::MessageBoxCapture boxes;
    const std::string code = kIndexFuture;
    CLadderFrame* each = Open(L"1201", code);
    ASSERT_NE(each, nullptr);
    CLadderFrame* once = Open(L"1201", code);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(each, once);
    const std::vector<CLadderFrame*> both{each, once};
    const double p0 = Reference(code), tick = Tick(code, p0);
    ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Price(code, p0, p0), both));
    ASSERT_NO_FATAL_FAILURE(SendAndDrain(ladder_test::Depth(code, Step(code, p0, 1), tick), both));
    for (CLadderFrame* f : both)
        PlaceStop(*f, 0, Step(code, p0, -4));
    for (CLadderFrame* f : both)
        ASSERT_EQ(PageOf(*f).StopBook().Count(), 1) << Narrow(boxes.LastText().GetString());

    // 300 pushes: single trades walking up and down (through the stop twice), and now and then a
    // push of three.
    int move = 0;
    for (int i = 0; i < 300; ++i) {
        move = (i / 20) % 2 == 0 ? move + (i % 3 == 0 ? -1 : 1) : move - (i % 3 == 0 ? -1 : 1);
        const double price = Step(code, p0, (i % 60 < 30 ? -1 : 1) * (i % 7) - (i / 30 == 4 ? 6 : 0) + move % 3);
        char time[8];
        std::snprintf(time, sizeof time, "09%04d", i);
        const Bytes push = i % 25 == 24 ? ladder_test::Ticks(code, {{time, 3, price, '1'},
                                                                    {time, 2, Step(code, price, 1), '2'},
                                                                    {time, 1, Step(code, price, -1), '1'}})
                                        : ladder_test::Ticks(code, {{time, i % 9 + 1, price, i % 2 ? '1' : '2'}});
        ASSERT_NO_FATAL_FAILURE(Send(push, both));
        Drain(*each);
    }
    ASSERT_EQ(once->RealtimeIntake().GetQueuedJobCount(), 300u);
    Drain(*once);
    EXPECT_EQ(once->RealtimeIntake().GetQueuedJobCount(), 0u);

    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() >= 2; }, 5000)) << "orders: " << Orders().size();
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Orders().size(), 2u) << "the stop of each screen fired once";
    const auto a = Shown(PageOf(*each)), b = Shown(PageOf(*once));
    ASSERT_EQ(a.size(), b.size());
    int differences = 0;
    for (std::size_t i = 0; i < a.size() && differences < 10; ++i)
        if (a[i] != b[i]) {
            ++differences;
            ADD_FAILURE() << "per push: " << Narrow(a[i]) << "\nat once: " << Narrow(b[i]);
        }
}

} // namespace
