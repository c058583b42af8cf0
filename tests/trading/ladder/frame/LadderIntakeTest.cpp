// The ladder intake: bounded slots, the snapshot kept until the display is ready, the stop and
// release paths under a push storm, and the push readers.
#include "trading/ladder/frame/LadderIntake.h"

#include "LadderPushBuilders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace ladder_test;

namespace {

struct Seen {
    int kind;
    std::int32_t marker;
    std::uint32_t length;
    double first; // the double at offset 25 (price) or 40 (depth)
};

class RecordingSink : public ILadderJobSink {
public:
    bool ready = true;
    std::vector<Seen> jobs;
    int listDrains = 0;
    CLadderIntake* reenter = nullptr;

    bool IsReadyToShowDepth() const override { return ready; }
    void DispatchJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override
    {
        Seen s{kind, 0, length, 0};
        std::memcpy(&s.marker, bytes + 4, 4);
        std::memcpy(&s.first, bytes + (kind == kPushJobPrice ? 25 : 40), 8);
        jobs.push_back(s);
        copies.emplace_back(bytes, bytes + length);
        if (reenter)
            reenter->DrainJobQueue(*this);
    }
    void OnJobListTaken(bool overflowed) override { taken.push_back(overflowed); }
    void OnJobListDrained() override { ++listDrains; }
    std::vector<bool> taken;
    std::vector<std::vector<std::uint8_t>> copies;
};

TEST(LadderIntake, KeepsTheNewestOfEachSlotAndDrainsPriceThenDepthThenTicks)
{
    std::vector<std::string> log;
    CLadderIntake intake([&](const std::string& line) { log.push_back(line); });
    for (int i = 0; i < 10; ++i) {
        const auto d = Depth("101V3000", 350.0 + i * 0.05, 0.05);
        intake.PutLatestJob(kPushJobDepth, d.data(), std::uint32_t(d.size()));
    }
    const auto t = Ticks("101V3000", {{"090001", 2, 350.4, '1'}});
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    const auto p = Price("101V3000", 350.45, 349.0);
    intake.PutLatestJob2(kPushJobPrice, p.data(), std::uint32_t(p.size()));

    RecordingSink sink;
    intake.DrainJobQueue(sink);
    ASSERT_EQ(sink.jobs.size(), 4u);
    EXPECT_EQ(sink.jobs[0].kind, kPushJobPrice);
    EXPECT_EQ(sink.jobs[1].kind, kPushJobDepth);
    EXPECT_DOUBLE_EQ(sink.jobs[1].first, 350.0 + 9 * 0.05);
    EXPECT_EQ(sink.jobs[2].kind, kPushJobTicks);
    EXPECT_EQ(sink.jobs[3].kind, kPushJobTicks);
    EXPECT_EQ(sink.listDrains, 1);
    EXPECT_TRUE(log.empty());

    // Nothing new: nothing handed on, and an empty list repaints nothing.
    intake.DrainJobQueue(sink);
    EXPECT_EQ(sink.jobs.size(), 4u);
    EXPECT_EQ(sink.listDrains, 1);
}

TEST(LadderIntake, DropsAndLogsPushesThatDoNotFitTheirLayout)
{
    struct Case {
        const char* what;
        int call; // 0 depth slot, 1 price slot, 2 list
        int kind;
        std::vector<std::uint8_t> bytes;
    };
    auto longDepth = Depth("101V3000", 1, 1, 10);
    longDepth.resize(361);
    auto shortDepth = Depth("101V3000", 1, 1);
    shortDepth.resize(199);
    auto longPrice = Price("101V3000", 1, 1);
    longPrice.push_back(0);
    auto shortPrice = Price("101V3000", 1, 1);
    shortPrice.pop_back();
    const Case cases[] = {
        {"depth over 360 bytes", 0, 1, longDepth},
        {"depth under 200 bytes", 0, 1, shortDepth},
        {"price of 90 bytes", 1, 3, longPrice},
        {"price of 88 bytes", 1, 3, shortPrice},
        {"count beyond the length", 2, 2, Ticks("101V3000", {{"090001", 1, 1.0, '1'}}, 0, 2)},
        {"huge count", 2, 2, Ticks("101V3000", {{"090001", 1, 1.0, '1'}}, 0, 0x7fffffff)},
        {"tick header cut", 2, 2, std::vector<std::uint8_t>(24, 0)},
        {"unknown kind", 2, 7, Ticks("101V3000", {})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        CLadderIntake intake([&](const std::string& line) { log.push_back(line); });
        const auto n = std::uint32_t(c.bytes.size());
        if (c.call == 0)
            intake.PutLatestJob(c.kind, c.bytes.data(), n);
        else if (c.call == 1)
            intake.PutLatestJob2(c.kind, c.bytes.data(), n);
        else
            intake.EnqueueJob(c.kind, c.bytes.data(), n);
        RecordingSink sink;
        intake.DrainJobQueue(sink);
        EXPECT_TRUE(sink.jobs.empty()) << c.what;
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_NE(log[0].find(std::to_string(n) + " bytes"), std::string::npos) << c.what;
    }
}

TEST(LadderIntake, KeepsASnapshotUntilTheDisplayIsReadyOrANewerPushReplacesIt)
{
    CLadderIntake intake;
    RecordingSink sink;
    sink.ready = false;
    const auto snapshot = Depth("101V3000", 350.0, 0.05, 5, QUOTE_SNAPSHOT_MARKER);
    intake.PutLatestJob(kPushJobDepth, snapshot.data(), std::uint32_t(snapshot.size()));
    for (int i = 0; i < 3; ++i)
        intake.DrainJobQueue(sink);
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_TRUE(intake.IsDepthPending());
    sink.ready = true;
    intake.DrainJobQueue(sink);
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].marker, QUOTE_SNAPSHOT_MARKER);
    EXPECT_FALSE(intake.IsDepthPending());

    // Not ready again: a plain push replaces a waiting snapshot and goes through at once.
    sink.ready = false;
    intake.PutLatestJob(kPushJobDepth, snapshot.data(), std::uint32_t(snapshot.size()));
    const auto plain = Depth("101V3000", 351.0, 0.05);
    intake.PutLatestJob(kPushJobDepth, plain.data(), std::uint32_t(plain.size()));
    intake.DrainJobQueue(sink);
    ASSERT_EQ(sink.jobs.size(), 2u);
    EXPECT_EQ(sink.jobs[1].marker, 0);
    EXPECT_DOUBLE_EQ(sink.jobs[1].first, 351.0);
}

TEST(LadderIntake, AfterTheStopNothingIsQueuedOrHandedOn)
{
    CLadderIntake intake;
    const auto t = Ticks("101V3000", {{"090001", 2, 350.4, '1'}});
    const auto d = Depth("101V3000", 350.0, 0.05);
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.PutLatestJob(kPushJobDepth, d.data(), std::uint32_t(d.size()));
    intake.Stop();
    EXPECT_TRUE(intake.IsRealtimeStopped());
    EXPECT_EQ(intake.GetQueuedJobCount(), 0u);
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.PutLatestJob(kPushJobDepth, d.data(), std::uint32_t(d.size()));
    EXPECT_EQ(intake.GetQueuedJobCount(), 0u);
    RecordingSink sink;
    intake.DrainJobQueue(sink);
    EXPECT_TRUE(sink.jobs.empty());
}

TEST(LadderIntake, IsNotReenteredFromAJob)
{
    CLadderIntake intake;
    const auto t = Ticks("101V3000", {{"090001", 2, 350.4, '1'}});
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    RecordingSink sink;
    sink.reenter = &intake;
    intake.DrainJobQueue(sink);
    EXPECT_EQ(sink.jobs.size(), 2u);
    EXPECT_EQ(sink.listDrains, 1);
}

TEST(LadderIntake, AListPastItsBoundKeepsTheNewestPushesInOrderAndSaysSo)
{
    std::vector<std::string> log;
    CLadderIntake intake([&](const std::string& line) { log.push_back(line); }, 8);
    for (int i = 0; i < 21; ++i) {
        const auto t = Ticks("101V3000", {{"090001", 1, 350.0 + i, '1'}});
        intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
        EXPECT_LE(intake.GetQueuedJobCount(), 8u);
    }
    RecordingSink sink;
    intake.DrainJobQueue(sink);
    EXPECT_EQ(sink.taken, std::vector<bool>{true});
    ASSERT_EQ(sink.jobs.size(), 5u);
    for (std::size_t k = 0; k < sink.copies.size(); ++k) {
        double price = 0;
        ASSERT_EQ(sink.copies[k].size(), kTradePushHeaderBytes + kTradeEntryBytes);
        std::memcpy(&price, sink.copies[k].data() + kTradePushHeaderBytes + 13, 8);
        EXPECT_DOUBLE_EQ(price, 366.0 + double(k)) << "the newest five, oldest first";
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("16 older pushes dropped"), std::string::npos) << log[0];

    // The next drain is an ordinary one again.
    const auto t = Ticks("101V3000", {{"090002", 1, 351.0, '1'}});
    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
    intake.DrainJobQueue(sink);
    EXPECT_EQ(sink.taken, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.size(), 1u);
}

// Receive threads push while the screen drains, stops and frees its slots: under the sanitizers
// any write into a freed slot or a lost job node shows.
TEST(LadderIntake, APushStormDuringACloseTouchesNothingFreed)
{
    for (int round = 0; round < 20; ++round) {
        CLadderIntake intake;
        std::atomic<bool> go{true};
        const auto d = Depth("101V3000", 350.0, 0.05, 10);
        const auto p = Price("101V3000", 350.0, 349.0);
        const auto t = Ticks("101V3000", {{"090001", 2, 350.4, '1'}, {"090001", 1, 350.45, '2'}});
        std::vector<std::thread> writers;
        for (int w = 0; w < 3; ++w) {
            writers.emplace_back([&] {
                while (go.load()) {
                    intake.PutLatestJob(kPushJobDepth, d.data(), std::uint32_t(d.size()));
                    intake.PutLatestJob2(kPushJobPrice, p.data(), std::uint32_t(p.size()));
                    intake.EnqueueJob(kPushJobTicks, t.data(), std::uint32_t(t.size()));
                }
            });
        }
        RecordingSink sink;
        for (int i = 0; i < 5; ++i)
            intake.DrainJobQueue(sink);
        intake.Stop();
        intake.ReleaseSlots();
        intake.DrainJobQueue(sink);
        go = false;
        for (auto& w : writers)
            w.join();
        EXPECT_EQ(intake.GetQueuedJobCount(), 0u);
        EXPECT_FALSE(intake.IsDepthPending());
    }
}

TEST(LadderPushes, ReadFiveOrTenLevelsAndTheNewestFiftyTrades)
{
    const auto five = Depth("101V3000", 350.0, 0.05);
    auto d = ReadDepthPush(five.data(), std::uint32_t(five.size()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->levels, 5);
    EXPECT_STREQ(d->code, "101V3000");
    EXPECT_EQ(d->totals[3], 400);
    EXPECT_DOUBLE_EQ(d->bidPrice[4], 350.0 - 5 * 0.05);
    EXPECT_EQ(d->askQuantity[4], 50);

    const auto ten = Depth("111V3000", 50000, 50, 10);
    d = ReadDepthPush(ten.data(), std::uint32_t(ten.size()));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->levels, 10);
    EXPECT_DOUBLE_EQ(d->askPrice[9], 50000 + 9 * 50);
    EXPECT_EQ(d->bidQuantity[9], 101);

    const auto p = Price("101V3000", 350.45, 349.0, QUOTE_SNAPSHOT_MARKER);
    const auto price = ReadPricePush(p.data(), std::uint32_t(p.size()));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->marker, QUOTE_SNAPSHOT_MARKER);
    EXPECT_DOUBLE_EQ(price->last, 350.45);
    EXPECT_DOUBLE_EQ(price->reference, 349.0);
    EXPECT_EQ(price->volume, 12345);
    EXPECT_DOUBLE_EQ(price->underlyingChange, -1.5);

    std::vector<Trade> trades;
    for (int k = 0; k < 60; ++k)
        trades.push_back({"0900" + std::to_string(10 + k), k + 1, 350.0 + k, 'a'});
    const auto t = Ticks("101V3000", trades);
    TradePush out;
    ASSERT_TRUE(ReadTradePush(t.data(), std::uint32_t(t.size()), out));
    EXPECT_EQ(out.count, 60);
    EXPECT_EQ(out.entries, kTradeEntriesShown);
    EXPECT_STREQ(out.entry[0].time, "090010");
    EXPECT_EQ(out.entry[49].quantity, 50);
    EXPECT_EQ(out.entry[49].side, 'a');

    const auto none = Ticks("101V3000", {}, 0, -3);
    ASSERT_TRUE(ReadTradePush(none.data(), std::uint32_t(none.size()), out));
    EXPECT_EQ(out.entries, 0);
}

} // namespace
