// The option board's Win32-free parts: the push-159 reader, the intake's slots and drain, and
// the rules of the month labels, the strike window, the row texts and the leg ladder.
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/LadderPushes.h"
#include "tests/trading/windows/optionboard/BoardFixture.h"
#include "trading/windows/optionboard/BoardIntake.h"
#include "trading/windows/optionboard/BoardModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace boardtest;

namespace {

class BoardCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto store = std::make_shared<CMasterCodeStore>();
        const auto codes = MasterCodes();
        ASSERT_EQ(store->Build(codes.data(), codes.size()), 1)
            << std::string(store->GetLastError().begin(), store->GetLastError().end());
        InstallMasterCodeStore(store);
    }
    void TearDown() override { InstallMasterCodeStore(nullptr); }
};

// What the drain handed on, in order.
struct RecordingSink : IBoardDrainSink {
    std::vector<std::string> calls;
    std::uint32_t lastVolume = 0;
    double lastPrice = 0;
    void ApplyBoardPush(const std::uint8_t*, std::uint32_t) override { calls.push_back("board"); }
    void DrawLegLadder(BoardLeg leg, const std::uint8_t*, std::uint32_t length) override
    {
        calls.push_back(std::string(leg == kCallLeg ? "call" : "put") + " ladder " + std::to_string(length));
    }
    void DrawLegLastPrice(BoardLeg leg, double price) override
    {
        calls.push_back(leg == kCallLeg ? "call price" : "put price");
        lastPrice = price;
    }
    void ApplyFuturesQuote(const std::uint8_t*, std::uint32_t) override { calls.push_back("futures quote"); }
    void DrawFuturesLine(double price, std::uint32_t volume) override
    {
        calls.push_back("futures line");
        lastPrice = price;
        lastVolume = volume;
    }
};

std::vector<std::uint8_t> Trade(const std::string& code, std::int32_t count, std::uint32_t quantity, double price)
{
    auto p = CodePush(PKT_REALTIME_172, code, 48);
    Put(p, 21, count);
    Put(p, 34, quantity);
    Put(p, 38, price);
    return p;
}

CBoardIntake::Watch LegsWatch(int mode)
{
    CBoardIntake::Watch w;
    w.mode = mode;
    w.month = 1;
    w.futures = kFutures;
    w.call = OptionCode(true, 1, 15);
    w.put = OptionCode(false, 1, 14);
    return w;
}

} // namespace

TEST_F(BoardCore, BoardPushCountMustFitTheLength)
{
    const auto rec = BoardRecord(OptionCode(true, 1, 0), Strike(0), 1.5);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool read;
        std::size_t rows;
    } const cases[] = {
        {"two records as counted", BoardPush(50, 1, {rec, rec}), true, 2},
        {"none", BoardPush(50, 1, {}), true, 0},
        {"a count past the end", BoardPush(50, 1, {rec, rec}, 3), false, 0},
        {"a huge count", BoardPush(50, 1, {rec}, 0x7fffffff), false, 0},
        {"a negative count", BoardPush(50, 1, {rec}, -1 - 0x100), false, 0},
        {"shorter than the header", std::vector<std::uint8_t>(15, 0), false, 0},
    };
    for (const Case& c : cases) {
        const auto push = ReadOptionBoardPush(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(push.has_value(), c.read) << c.what;
        if (push) {
            EXPECT_EQ(push->rows.size(), c.rows) << c.what;
        }
    }
    auto reply = std::vector<std::uint8_t>(24, 0);
    Put(reply, 20, std::uint32_t{41});
    ASSERT_TRUE(ReadOptionBoardReply(reply.data(), reply.size()));
    EXPECT_EQ(ReadOptionBoardReply(reply.data(), reply.size())->days_to_expiry, 41u);
    EXPECT_FALSE(ReadOptionBoardReply(reply.data(), 23));
}

TEST_F(BoardCore, DrainTakesEachSlotOnceInItsOrder)
{
    CBoardIntake intake;
    intake.SetWatch(LegsWatch(1));
    const auto w = intake.GetWatch();
    // Newest first in each slot: two quotes for the call leave one ladder.
    intake.OnTradeTick(Trade(kFutures, 1, 2, 352.50).data(), 48);
    intake.OnTradeTick(Trade(kFutures, 1, 3, 352.55).data(), 48);
    intake.OnQuotePacket(kPushJobPrice, CodePush(PKT_REALTIME_173, kFutures, 89).data(), 89);
    intake.OnTradeTick(Trade(w.put, 1, 1, 3.20).data(), 48);
    intake.OnTradeTick(Trade(w.call, 1, 1, 4.10).data(), 48);
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, w.put, 200).data(), 200);
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, w.call, 200).data(), 200);
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_174, w.call, 360).data(), 360);
    const auto push = BoardPush(50, 1, {});
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, push.data(), static_cast<std::uint32_t>(push.size()));

    RecordingSink sink;
    intake.Drain(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"board", "call ladder 200", "put ladder 200", "call price",
                                                    "put price", "futures quote", "futures line"}));
    EXPECT_EQ(sink.lastVolume, 5u);
    EXPECT_DOUBLE_EQ(sink.lastPrice, 352.55);
    EXPECT_DOUBLE_EQ(intake.LegLastPrice(kCallLeg), 4.10);
    sink.calls.clear();
    intake.Drain(sink);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(BoardCore, IntakeTakesOnlyWhatTheBoardShows)
{
    CBoardIntake intake;
    intake.SetWatch(LegsWatch(0));
    const auto w = LegsWatch(1);
    RecordingSink sink;
    // The board alone: the legs take neither quotes nor trades; the futures still do.
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, w.call, 200).data(), 200);
    intake.OnTradeTick(Trade(w.call, 1, 1, 4.10).data(), 48);
    intake.OnTradeTick(Trade(kFutures, 1, 2, 352.50).data(), 48);
    intake.Drain(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"futures line"}));

    intake.SetWatch(w);
    sink.calls.clear();
    const std::string otherCall = OptionCode(true, 1, 3);
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, otherCall, 200).data(), 200);
    intake.OnQuotePacket(kPushJobPrice, CodePush(PKT_REALTIME_173, otherCall, 89).data(), 89);
    // A put's code in the call's place is no call.
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, w.put, 200).data(), 200);
    intake.OnTradeTick(Trade(kFutures, 0, 7, 352.50).data(), 48); // a trade without a fill
    intake.Drain(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"put ladder 200"}));
    EXPECT_EQ(intake.DroppedCount(), 0u);
}

TEST_F(BoardCore, ShortPushesAreDroppedNotDrawnOverTheLastOne)
{
    CBoardIntake intake;
    intake.SetWatch(LegsWatch(1));
    const auto w = intake.GetWatch();
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, w.call, 199).data(), 199);
    intake.OnQuotePacket(kPushJobPrice, CodePush(PKT_REALTIME_173, kFutures, 88).data(), 88);
    intake.OnTradeTick(Trade(kFutures, 1, 2, 352.5).data(), 45); // the fill's price cut off
    intake.OnQuotePacket(kPushJobDepth, nullptr, 200);
    RecordingSink sink;
    intake.Drain(sink);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(intake.DroppedCount(), 2u);
}

TEST_F(BoardCore, OneBoardPushWaitsAndLaterOnesAreDropped)
{
    CBoardIntake intake;
    intake.SetWatch(LegsWatch(1));
    const auto first = BoardPush(50, 1, {BoardRecord(OptionCode(true, 1, 0), Strike(0), 1.0)});
    const auto second = BoardPush(50, 1, {});
    const auto n = [](const std::vector<std::uint8_t>& b) { return static_cast<std::uint32_t>(b.size()); };
    intake.PutBoardSlotIfEmpty(2, kPushJobBoard, first.data(), n(first)); // another month
    EXPECT_FALSE(intake.IsBoardPushPending());
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, first.data(), n(first));
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, second.data(), n(second));
    struct LengthSink : RecordingSink {
        std::vector<std::uint32_t> lengths;
        void ApplyBoardPush(const std::uint8_t*, std::uint32_t length) override { lengths.push_back(length); }
    } sink;
    intake.Drain(sink);
    EXPECT_EQ(sink.lengths, (std::vector<std::uint32_t>{n(first)}));
    // Drained: the slot takes the next push again.
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, second.data(), n(second));
    EXPECT_TRUE(intake.IsBoardPushPending());

    // The close hook frees the slots; a push arriving afterwards finds none.
    intake.ReleaseSlots();
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, second.data(), n(second));
    intake.OnQuotePacket(kPushJobDepth, CodePush(PKT_REALTIME_171, intake.GetWatch().call, 200).data(), 200);
    EXPECT_FALSE(intake.IsBoardPushPending());
    sink.lengths.clear();
    intake.Drain(sink);
    EXPECT_TRUE(sink.lengths.empty());
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(BoardCore, AStoppedIntakeTakesNothing)
{
    CBoardIntake intake;
    intake.SetWatch(LegsWatch(1));
    intake.Stop();
    EXPECT_TRUE(intake.IsRealtimeStopped());
    intake.OnTradeTick(Trade(kFutures, 1, 2, 352.5).data(), 48);
    const auto push = BoardPush(50, 1, {});
    intake.PutBoardSlotIfEmpty(1, kPushJobBoard, push.data(), static_cast<std::uint32_t>(push.size()));
    EXPECT_FALSE(intake.IsBoardPushPending());
    RecordingSink sink;
    intake.Drain(sink);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(BoardCore, MonthLabelsRollTheYearOnce)
{
    EXPECT_EQ(board::MonthLabels(2024, 11, {11, 12, 3, 6}),
              (std::vector<std::wstring>{L"2024.11", L"2024.12", L"2025.03", L"2025.06"}));
    EXPECT_EQ(board::MonthLabels(2024, 1, {1, 2, 3, 6, 9}),
              (std::vector<std::wstring>{L"2024.01", L"2024.02", L"2024.03", L"2024.06"}));
    EXPECT_TRUE(board::MonthLabels(2024, 5, {}).empty());
}

TEST_F(BoardCore, StrikeWindowCentresOnTheNearestStrike)
{
    std::vector<double> highestFirst;
    for (int i = kStrikes - 1; i >= 0; --i)
        highestFirst.push_back(Strike(i));
    // The 10th highest strike sits in the sixth of 11 rows.
    EXPECT_EQ(board::CenterTopIndex(highestFirst, highestFirst[9], 11, 0), 4);
    EXPECT_EQ(board::CenterTopIndex(highestFirst, highestFirst[9] + 1.0, 11, 0), 4); // nearer to it than the next
    EXPECT_EQ(board::CenterTopIndex(highestFirst, highestFirst[1], 11, 7), 0);       // never above the first
    EXPECT_EQ(board::CenterTopIndex(highestFirst, 0, 11, 7), 7);                     // no price yet: unchanged
    EXPECT_EQ(board::NearestStrikeIndex({}, 350), -1);
    // Of two strikes equally near, the first (the higher) wins.
    EXPECT_EQ(board::NearestStrikeIndex({355.0, 350.0}, 352.5), 0);
}

TEST_F(BoardCore, BoardRowTexts)
{
    const std::string code = OptionCode(true, 1, 15);
    const double reference = OptionReference(true, 15);
    auto row =
        board::FormatBoardRow(BoardRecord(code, Strike(15), reference - 0.35, 0, 0, 0, 12345), reference, code.c_str());
    EXPECT_EQ(row.text[0], L"");
    EXPECT_EQ(row.text[1], L"");
    EXPECT_EQ(row.text[2], L"");
    EXPECT_EQ(row.text[3], L"12,345");
    EXPECT_EQ(row.text[5], L"▼ -0.35");
    EXPECT_EQ(row.tone[5], board::Tone::Blue);
    EXPECT_EQ(row.tone[6], board::Tone::Blue);

    row = board::FormatBoardRow(BoardRecord(code, Strike(15), 6.6, 5.0, 7.0, 5.5), 5.5, code.c_str());
    EXPECT_EQ(row.text[0], L"5.50");
    EXPECT_EQ(row.tone[0], board::Tone::Black);
    EXPECT_EQ(row.tone[1], board::Tone::Red);
    EXPECT_EQ(row.tone[2], board::Tone::Blue);
    EXPECT_EQ(row.text[4], L"20.00%");
    EXPECT_EQ(row.text[5], L"▲  1.10");
    EXPECT_EQ(row.text[6], L"6.60");
    row = board::FormatBoardRow(BoardRecord(code, Strike(15), 0), 0, code.c_str());
    EXPECT_EQ(row.text[4], L"0.00%"); // no price, no reference: no rate
}

TEST_F(BoardCore, LegLadderAroundTheReferenceBeforeAnyTrade)
{
    const std::string code = OptionCode(true, 1, 15);
    DepthPush d;
    for (int k = 0; k < 5; ++k) {
        d.askPrice[k] = 2.51 + 0.01 * k;
        d.askQuantity[k] = 10 + k;
        d.bidPrice[k] = 2.49 - 0.01 * k;
        d.bidQuantity[k] = 20 + k;
    }
    d.totals[0] = 60;
    d.totals[1] = 110;
    const auto ladder = board::BuildLegLadder(code.c_str(), 0.005, 2.50, d);
    EXPECT_EQ(ladder.baseRow, 5);
    EXPECT_EQ(ladder.cell[5][1].text, L"2.50");
    EXPECT_EQ(ladder.cell[1][1].text, L"2.54");
    EXPECT_EQ(ladder.cell[10][1].text, L"2.45");
    EXPECT_EQ(ladder.cell[4][0].text, L"10"); // 2.51: the best ask
    EXPECT_EQ(ladder.cell[6][2].text, L"20"); // 2.49: the best bid
    EXPECT_FALSE(ladder.cell[5][0].written);  // no level at the base price
    EXPECT_EQ(ladder.cell[11][1].text, L"50");
    EXPECT_EQ(ladder.cell[11][1].tone, board::Tone::Red);
    EXPECT_EQ(ladder.cell[1][1].tone, board::Tone::Red);
    EXPECT_EQ(ladder.cell[10][1].tone, board::Tone::Blue);
}

TEST_F(BoardCore, LegLadderStopsAtTheLowestPrice)
{
    const std::string code = OptionCode(true, 1, 29);
    DepthPush d;
    d.bidPrice[0] = 0.03;
    d.askPrice[0] = 0.04;
    // A base at the best bid moves to row 6; below 0.04 the rows end at the 0.01 row.
    auto ladder = board::BuildLegLadder(code.c_str(), 0.03, 0.05, d);
    EXPECT_EQ(ladder.baseRow, 6);
    EXPECT_EQ(ladder.cell[8][1].text, L"0.01");
    EXPECT_FALSE(ladder.drawn[9]);
    EXPECT_FALSE(ladder.drawn[10]);
    EXPECT_TRUE(ladder.drawn[11]);
    // A base of 0.02 in row 5: 0.01 in row 6, nothing below.
    ladder = board::BuildLegLadder(code.c_str(), 0.02, 0.05, d);
    EXPECT_EQ(ladder.baseRow, 5);
    EXPECT_EQ(ladder.cell[6][1].text, L"0.01");
    EXPECT_FALSE(ladder.drawn[7]);
}
