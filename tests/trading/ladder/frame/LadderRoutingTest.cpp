// The ladder intake behind the receive code's per-code routing: pushes reach the screen showing
// their code, and a close (stop, unregister, then free) under a push storm touches nothing freed.
#include "trading/ladder/frame/LadderIntake.h"

#include "LadderPushBuilders.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace ladder_test;

namespace {

class CountingSink : public ILadderJobSink {
public:
    std::vector<int> kinds;
    bool IsReadyToShowDepth() const override { return true; }
    void DispatchJob(int kind, const std::uint8_t*, std::uint32_t) override { kinds.push_back(kind); }
    void OnJobListDrained() override {}
};

void Dispatch(MyIOCPC& client, const std::vector<std::uint8_t>& p)
{
    std::uint32_t type;
    std::memcpy(&type, p.data(), 4);
    client.DispatchPacket(p.data(), static_cast<std::uint32_t>(p.size()), type, 0, nullptr);
}

const std::string kCode = "KR4101W30000";

TEST(LadderRouting, PushesReachTheLadderShowingTheirCodeOnly)
{
    CScreenRegistry registry;
    MyIOCPC client{&registry};
    client.SetLogSink([](const std::wstring&) {});
    CLadderIntake shown, other;
    registry.RegisterOpenScreen(41, 1201, HWND(nullptr), &shown);
    registry.RegisterOpenScreen(42, 2101, HWND(nullptr), &other);
    ASSERT_TRUE(registry.SetScreenCode(41, CodeRole::Current, kCode));
    ASSERT_TRUE(registry.SetScreenCode(42, CodeRole::Current, "CLH27"));

    Dispatch(client, Depth(kCode, 350.05, 0.05));
    Dispatch(client, Price(kCode, 350.0, 349.0));
    Dispatch(client, Ticks(kCode, {{"090001", 1, 350.0, '1'}}));
    CountingSink sink, otherSink;
    shown.DrainJobQueue(sink);
    other.DrainJobQueue(otherSink);
    EXPECT_EQ(sink.kinds, (std::vector<int>{kPushJobPrice, kPushJobDepth, kPushJobTicks}));
    EXPECT_TRUE(otherSink.kinds.empty());

    // A code change goes through the registry: the old code's pushes no longer arrive.
    ASSERT_TRUE(registry.SetScreenCode(41, CodeRole::Current, "KR4101W60000"));
    Dispatch(client, Ticks(kCode, {{"090002", 1, 350.0, '1'}}));
    EXPECT_EQ(shown.GetQueuedJobCount(), 0u);
}

TEST(LadderRouting, ACloseDuringAPushStormTouchesNothingFreed)
{
    CScreenRegistry registry;
    MyIOCPC client{&registry};
    client.SetLogSink([](const std::wstring&) {});
    auto intake = std::make_unique<CLadderIntake>();
    registry.RegisterOpenScreen(41, 1201, HWND(nullptr), intake.get());
    registry.SetScreenCode(41, CodeRole::Current, kCode);
    std::atomic<bool> go{true};
    const auto d = Depth(kCode, 350.05, 0.05);
    const auto t = Ticks(kCode, {{"090001", 1, 350.0, '1'}});
    std::vector<std::thread> receivers;
    for (int i = 0; i < 3; ++i) {
        receivers.emplace_back([&] {
            while (go.load()) {
                Dispatch(client, d);
                Dispatch(client, t);
            }
        });
    }
    CountingSink sink;
    for (int i = 0; i < 20; ++i)
        intake->DrainJobQueue(sink);
    intake->Stop();
    registry.RemoveOpenScreen(41); // the last call into the intake has returned
    intake->ReleaseSlots();
    intake.reset();
    for (int i = 0; i < 100; ++i)
        Dispatch(client, d);
    go = false;
    for (auto& r : receivers)
        r.join();
    EXPECT_EQ(registry.GetOpenScreenCount(), 0u);
}

} // namespace
