#pragma once
// The real-time intake of the chart screen 1301. The receive threads append each trade push of
// its code to a job list under the intake's lock; the screen's 50 ms drain takes the list whole
// and folds it on the user-interface thread. Should the drain fall behind (a window held in a
// modal loop), past a cap the intake folds pushes at once into bars of its own, so what it
// holds stays bounded: at most a bar per unit. No windows.h.
#include "core/net/ScreenIntake.h"
#include "trading/windows/chart/ChartSeries.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace chart1301 {

inline constexpr std::size_t kChartJobCap = 512;

class CChartIntake : public IChartIntake {
public:
    using Clock = std::function<ClockMinute()>;
    explicit CChartIntake(Clock clock) : m_Clock(std::move(clock)) {}

    // Receive side.
    bool IsRealtimeStopped() const override { return m_bStopped.load(std::memory_order_acquire); }
    void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;

    // User-interface side.
    struct Taken {
        std::vector<std::vector<std::uint8_t>> jobs;
        std::vector<chart::Bar> folded; // past the cap, in the unit given at the time
    };
    Taken Drain();
    // The code whose pushes it keeps (pushes of a code left behind are dropped) and the unit it
    // folds at past its cap; a change empties what it holds.
    void Follow(const std::string& code, std::uint32_t unit);
    // Stops for good without waiting: the list empties and pushes are refused from now on.
    void Stop();
    std::size_t QueuedJobs() const;

private:
    Clock m_Clock;
    std::atomic<bool> m_bStopped{false};
    mutable std::mutex m_Lock;
    std::vector<std::vector<std::uint8_t>> m_Jobs;
    std::vector<chart::Bar> m_Folded;
    std::string m_Code;
    std::uint32_t m_nUnit = kDefaultUnit;
};

} // namespace chart1301
