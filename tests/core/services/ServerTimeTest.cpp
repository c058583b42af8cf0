#include "core/services/ServerTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Ticks come from the test, not from the system's timer.
class ManualTicks : public CTickSource {
public:
    UINT Begin(CMMTimer&, UINT periodMs, UINT) override
    {
        ++begins;
        period = periodMs;
        return fail ? 0 : 7;
    }
    void End(UINT) override { ++ends; }
    int begins = 0, ends = 0;
    UINT period = 0;
    bool fail = false;
};

class RecordingSink : public CServerTime::Sink {
public:
    void PostMinuteTick() override { ++minutes; }
    void SendKeepAlive() override { ++keepAlives; }
    int minutes = 0, keepAlives = 0;
};

std::int64_t LocalTime(int h, int mi, int s)
{
    struct tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_clock.Timer().SetTickSource(&m_ticks);
        m_clock.SetSink(&m_sink);
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_clock.Timer().Tick();
    }
    ManualTicks m_ticks;
    RecordingSink m_sink;
    CServerTime m_clock;
};

} // namespace

TEST_F(ServerTimeTest, PostsTheMinuteTickAtSecondOneOnly)
{
    m_clock.SetTime(LocalTime(12, 0, 0));
    Tick();
    EXPECT_EQ(m_clock.GetTimeText(), L"12:00:01");
    EXPECT_EQ(m_sink.minutes, 1);
    Tick();
    EXPECT_EQ(m_sink.minutes, 1);
    Tick(59); // 12:01:01
    EXPECT_EQ(m_clock.GetTimeText(), L"12:01:01");
    EXPECT_EQ(m_sink.minutes, 2);
}

TEST_F(ServerTimeTest, SendsOneKeepAliveEvery31TicksAfterStart)
{
    m_clock.Start();
    Tick(30);
    EXPECT_EQ(m_sink.keepAlives, 0);
    Tick();
    EXPECT_EQ(m_sink.keepAlives, 1);
    EXPECT_EQ(m_clock.KeepAliveCount(), 0u);
    Tick(31);
    EXPECT_EQ(m_sink.keepAlives, 2);
    // A new start begins the count again.
    Tick(20);
    m_clock.Start();
    Tick(30);
    EXPECT_EQ(m_sink.keepAlives, 2);
}

TEST_F(ServerTimeTest, StartAdvancesOneSecondAndStartsOneTimer)
{
    m_clock.SetTime(1000);
    m_clock.Start();
    m_clock.Start();
    EXPECT_EQ(m_clock.GetTime(), 1002);
    EXPECT_EQ(m_ticks.begins, 1);
    EXPECT_EQ(m_ticks.period, 1000u);
    EXPECT_TRUE(m_clock.Timer().IsRunning());
    Tick(3);
    EXPECT_EQ(m_clock.Timer().m_nElapsed, 3000u);
    EXPECT_EQ(m_clock.Timer().m_nTickCount, 3u);
}

TEST_F(ServerTimeTest, AFailedTimerStaysStoppedAndALaterStartTriesAgain)
{
    m_ticks.fail = true;
    m_clock.Start();
    EXPECT_FALSE(m_clock.Timer().IsRunning());
    m_ticks.fail = false;
    m_clock.Start();
    EXPECT_TRUE(m_clock.Timer().IsRunning());
    EXPECT_EQ(m_ticks.begins, 2);
}

TEST_F(ServerTimeTest, AnEarlierTimeFromTheServerIsFollowed)
{
    m_clock.SetTime(LocalTime(9, 30, 10));
    Tick(5);
    m_clock.SetTime(LocalTime(9, 30, 0)); // keep-alive reply behind our count
    Tick();
    EXPECT_EQ(m_clock.GetTimeText(), L"09:30:01");
}

TEST(ServerTimeSystemTimer, TicksThroughTheMultimediaTimer)
{
    class Counter : public CMMTimerListener {
    public:
        void OnTimer(CMMTimer&) override { ++ticks; }
        std::atomic<int> ticks{0};
    } counter;
    CMMTimer timer;
    timer.AddListener(&counter);
    ASSERT_TRUE(timer.Start(10));
    for (int i = 0; i < 2000 && counter.ticks.load() < 2; ++i)
        Sleep(5);
    timer.Stop();
    EXPECT_GE(counter.ticks.load(), 2);
    EXPECT_FALSE(timer.IsRunning());
}
