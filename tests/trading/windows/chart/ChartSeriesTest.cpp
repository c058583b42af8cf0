// Reply 155's reader, the folding of trades into bars around a request, the intake's cap and
// the rules of the saved values.
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "trading/windows/chart/ChartIntake.h"
#include "trading/windows/chart/ChartSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace chart1301;
using Bytes = std::vector<std::uint8_t>;

namespace {

template <class T> void Put(Bytes& b, std::size_t at, const T& v)
{
    if (b.size() < at + sizeof v)
        b.resize(at + sizeof v);
    std::memcpy(b.data() + at, &v, sizeof v);
}

chart_bar_row Row(std::uint32_t start, double o, double h, double l, double c, std::uint32_t v,
                  const char* day = "20261228")
{
    chart_bar_row r{};
    std::strncpy(r.day, day, sizeof r.day);
    r.start = start;
    r.open = o;
    r.high = h;
    r.low = l;
    r.close = c;
    r.volume = v;
    return r;
}

Bytes Reply(const std::vector<chart_bar_row>& rows, std::uint32_t result = CHART_RESULT_OK,
            const char* code = "101W3000", std::uint32_t unit = 5,
            std::int32_t count = std::numeric_limits<std::int32_t>::min())
{
    chart_bars_reply_header h{};
    h.type = PKT_CHART_BARS_RES;
    h.key = 7;
    h.result = result;
    h.count = count != std::numeric_limits<std::int32_t>::min() ? count : static_cast<std::int32_t>(rows.size());
    std::strncpy(h.code, code, sizeof h.code);
    h.kind = CHART_KIND_MINUTES;
    h.unit = unit;
    Bytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    for (const auto& r : rows)
        Put(b, b.size(), r);
    return b;
}

// A trade push 172 of the code with one fill per (quantity, price).
Bytes Trades(const std::vector<std::pair<std::int32_t, double>>& fills, std::int32_t count = -1)
{
    Bytes b(25, 0);
    Put(b, 0, PKT_REALTIME_172);
    std::memcpy(b.data() + 8, "101W3000", 8);
    Put(b, 21, count >= 0 ? count : static_cast<std::int32_t>(fills.size()));
    for (const auto& [q, p] : fills) {
        const std::size_t at = b.size();
        b.resize(at + 23, 0);
        std::memcpy(b.data() + at, "101500", 6);
        Put(b, at + 9, q);
        Put(b, at + 13, p);
    }
    return b;
}

constexpr ClockMinute At(int hh, int mm)
{
    return {20261228, hh * 60 + mm};
}

TEST(ChartBarsReply, ReadsGoodRepliesAndRefusesBadOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Bytes bytes;
        bool read;
        std::size_t rows;
        std::size_t dropped;
    };
    Bytes shortHeader = Reply({});
    shortHeader.resize(36);
    Bytes cut = Reply({Row(900, 1, 2, 1, 2, 3), Row(905, 2, 3, 2, 3, 4)});
    cut.pop_back();
    const Case cases[] = {
        {"no bars", Reply({}), true, 0, 0},
        {"one bar", Reply({Row(900, 250, 251, 249, 250.5, 10)}), true, 1, 0},
        {"flat", Reply({Row(900, 5, 5, 5, 5, 0), Row(905, 5, 5, 5, 5, 0)}), true, 2, 0},
        {"negative count", Reply({Row(900, 1, 2, 1, 2, 3)}, CHART_RESULT_OK, "101W3000", 5, -2), true, 0, 0},
        {"count past the length", Reply({Row(900, 1, 2, 1, 2, 3)}, CHART_RESULT_OK, "101W3000", 5, 2), false, 0, 0},
        {"row cut short", cut, false, 0, 0},
        {"header cut short", shortHeader, false, 0, 0},
        {"NaN and infinite prices, high below low",
         Reply(
             {Row(900, nan, 2, 1, 2, 3), Row(905, 1, inf, 1, 2, 3), Row(910, 1, 1, 2, 1, 3), Row(915, 1, 2, 1, 2, 3)}),
         true, 1, 3},
        {"failure", Reply({}, CHART_RESULT_FAILED), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = ReadChartBarsReply(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(r.has_value(), c.read);
        if (!r)
            continue;
        EXPECT_EQ(r->rows.size(), c.rows);
        EXPECT_EQ(r->dropped, c.dropped);
        EXPECT_STREQ(r->code, "101W3000");
        EXPECT_EQ(r->key, 7u);
    }
    auto good = Reply({Row(1455, 250, 251.25, 249.5, 250.75, 1234)});
    auto r = ReadChartBarsReply(good.data(), good.size());
    ASSERT_TRUE(r);
    const chart_bar_row row = r->rows[0]; // packed: fields are read by value
    const std::uint32_t start = row.start, volume = row.volume;
    const double high = row.high;
    EXPECT_EQ(start, 1455u);
    EXPECT_EQ(high, 251.25);
    EXPECT_EQ(volume, 1234u);
    EXPECT_STREQ(row.day, "20261228");
    EXPECT_EQ(r->unit, 5u);
}

TEST(ChartFills, CountBoundedByTheLengthAndTradesWithoutAFillSkipped)
{
    EXPECT_EQ(ReadFills(Trades({{3, 250.5}, {1, 250.55}}).data(), Trades({{3, 250.5}, {1, 250.55}}).size()).size(), 2u);
    const Bytes overrun = Trades({{3, 250.5}}, 40);
    ASSERT_EQ(ReadFills(overrun.data(), overrun.size()).size(), 1u);
    const Bytes none = Trades({{0, 250.5}, {2, 0}, {-4, 250}, {2, std::nan("")}});
    EXPECT_TRUE(ReadFills(none.data(), none.size()).empty());
    const Bytes header = Trades({}, 0);
    EXPECT_TRUE(ReadFills(header.data(), 20).empty());
}

TEST(ChartFold, TradesMoveTheLastBarOrStartTheNext)
{
    std::vector<chart::Bar> bars{{1005, 250, 251, 249, 250, 100, 20261228}};
    EXPECT_EQ(FoldTrade(bars, At(10, 7), 5, 252, 3), Change::LastBar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].high, 252);
    EXPECT_EQ(bars[0].close, 252);
    EXPECT_EQ(bars[0].open, 250);
    EXPECT_EQ(bars[0].volume, 103u);
    // The clock passes 10:10: a bar of its own.
    EXPECT_EQ(FoldTrade(bars, At(10, 10), 5, 248.5, 2), Change::NewBar);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].time, 1010u);
    EXPECT_EQ(bars[1].low, 248.5);
    EXPECT_EQ(bars[1].volume, 2u);
    // Units floor the clock: 60 minutes from 10:59 is 10:00; a clock behind stays in the last.
    EXPECT_EQ(BarStart(10 * 60 + 59, 60), 1000u);
    EXPECT_EQ(BarStart(9 * 60 + 14, 15), 900u);
    EXPECT_EQ(FoldTrade(bars, At(10, 2), 5, 249, 1), Change::LastBar);
    EXPECT_EQ(bars.size(), 2u);
    // The next day starts a bar though its time is earlier.
    EXPECT_EQ(FoldTrade(bars, {20261229, 9 * 60}, 5, 249, 1), Change::NewBar);
    EXPECT_EQ(FoldTrade(bars, At(10, 20), 5, 0, 1), Change::None);
}

TEST(ChartSeries, TradesDuringTheRequestFoldAfterTheReply)
{
    CChartSeries series;
    series.Expect("101W3000", CHART_KIND_MINUTES, 5);
    const Bytes push = Trades({{4, 253}, {1, 247}});
    EXPECT_EQ(series.FoldPacket(At(10, 11), push.data(), push.size()), Change::NewBar);
    EXPECT_TRUE(series.Bars().empty());
    EXPECT_EQ(series.HeldBars(), 1u);

    // A late reply of the code shown before is dropped; this one is taken with the held trades.
    auto stale = ReadChartBarsReply(Reply({Row(900, 1, 1, 1, 1, 1)}, 1, "101W6000").data(),
                                    Reply({Row(900, 1, 1, 1, 1, 1)}, 1, "101W6000").size());
    EXPECT_EQ(series.TakeReply(*stale), CChartSeries::Reply::Stale);
    auto otherUnit = ReadChartBarsReply(Reply({}, 1, "101W3000", 10).data(), Reply({}, 1, "101W3000", 10).size());
    EXPECT_EQ(series.TakeReply(*otherUnit), CChartSeries::Reply::Stale);
    const Bytes reply = Reply({Row(1005, 250, 251, 249, 250, 100), Row(1010, 250, 252, 250, 251, 10)});
    auto r = ReadChartBarsReply(reply.data(), reply.size());
    EXPECT_EQ(series.TakeReply(*r), CChartSeries::Reply::Taken);
    ASSERT_EQ(series.Bars().size(), 2u);
    EXPECT_EQ(series.Bars()[1].high, 253);
    EXPECT_EQ(series.Bars()[1].low, 247);
    EXPECT_EQ(series.Bars()[1].volume, 15u);
    EXPECT_EQ(series.Bars()[1].open, 250);
    // Answered once: a second copy is stale.
    EXPECT_EQ(series.TakeReply(*r), CChartSeries::Reply::Stale);
    EXPECT_EQ(series.FoldPacket(At(10, 14), push.data(), push.size()), Change::LastBar);
    EXPECT_EQ(series.Bars()[1].volume, 20u);
}

TEST(ChartSeries, RefusedRequestLeavesAnEmptyChart)
{
    CChartSeries series;
    series.Expect("101W3000", CHART_KIND_MINUTES, 5);
    series.FoldTrade(At(10, 0), 250, 1);
    const Bytes refused = Reply({Row(900, 1, 1, 1, 1, 1)}, CHART_RESULT_FAILED);
    EXPECT_EQ(series.TakeReply(*ReadChartBarsReply(refused.data(), refused.size())), CChartSeries::Reply::Refused);
    EXPECT_TRUE(series.Bars().empty());
    EXPECT_FALSE(series.IsAwaiting());
}

TEST(ChartIntake, PastItsCapFoldsAtOnceSoWhatItHoldsStaysBounded)
{
    int clockCalls = 0;
    CChartIntake intake([&] {
        ++clockCalls;
        return At(10, 3);
    });
    intake.Follow("101W3000", 5);
    const Bytes push = Trades({{2, 250}});
    Bytes otherCode = push;
    std::memcpy(otherCode.data() + 8, "101W6000", 8);
    intake.EnqueueJob(kPushJobTicks, otherCode.data(), static_cast<std::uint32_t>(otherCode.size()));
    EXPECT_EQ(intake.QueuedJobs(), 0u);
    for (std::size_t i = 0; i < kChartJobCap + 1000; ++i)
        intake.EnqueueJob(kPushJobTicks, push.data(), static_cast<std::uint32_t>(push.size()));
    EXPECT_EQ(intake.QueuedJobs(), kChartJobCap);
    auto taken = intake.Drain();
    EXPECT_EQ(taken.jobs.size(), kChartJobCap);
    ASSERT_EQ(taken.folded.size(), 1u);
    EXPECT_EQ(taken.folded[0].time, 1000u);
    EXPECT_EQ(taken.folded[0].volume, 2000u);
    EXPECT_EQ(clockCalls, 1000);
    // Other kinds, and anything after the stop, are refused.
    intake.EnqueueJob(1, push.data(), static_cast<std::uint32_t>(push.size()));
    EXPECT_EQ(intake.QueuedJobs(), 0u);
    intake.Stop();
    EXPECT_TRUE(intake.IsRealtimeStopped());
    intake.EnqueueJob(kPushJobTicks, push.data(), static_cast<std::uint32_t>(push.size()));
    EXPECT_EQ(intake.QueuedJobs(), 0u);
}

TEST(ChartRules, SavedValuesReadWithinTheirRules)
{
    EXPECT_EQ(ChartKindOf(86), 86u);
    EXPECT_EQ(ChartKindOf(7), 86u);
    EXPECT_EQ(ChartUnitOf(30), 30u);
    EXPECT_EQ(ChartUnitOf(7), 5u);
    EXPECT_EQ(ChartUnitOf(-1), 5u);
    EXPECT_EQ(ChartZoomOf(0), 10);
    EXPECT_EQ(ChartZoomOf(70), 70);
    EXPECT_EQ(ChartZoomOf(99999), 5000);
    EXPECT_EQ(TemplateSlotOf(3, [] { return 8; }), 3);
    EXPECT_EQ(TemplateSlotOf(12, [] { return 8; }), 8);
    EXPECT_EQ(TemplateSlotOf(-1, [] { return 8; }), 8);
    EXPECT_EQ(TemplateSlotOf(-1, [] { return 77; }), 0);
    EXPECT_EQ(TemplateFileName(L"C:\\T\\User\\kim\\chart_template\\", 4),
              L"C:\\T\\User\\kim\\chart_template\\04_1301_template");
}

} // namespace
