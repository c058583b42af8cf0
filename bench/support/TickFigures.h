#pragma once
// What a screen bench records per push and per 50 ms tick, made before a run starts so that
// recording allocates nothing while private bytes are watched: ages of pushes in a histogram,
// and the drains of the ticks.
#include "bench/support/BenchClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bench {

// Ages from 0 to 20 s in steps of 0.1 ms; older ones count in the last step.
class AgeHistogram {
public:
    AgeHistogram() : m_counts(kSteps, 0) {}
    void Add(double seconds)
    {
        const auto step = static_cast<std::int64_t>(seconds * 1e4);
        ++m_counts[static_cast<std::size_t>(std::clamp<std::int64_t>(step, 0, kSteps - 1))];
        ++m_total;
    }
    std::uint64_t Count() const { return m_total; }
    // Seconds, at the upper edge of the step that holds the p-th share.
    double Percentile(double p) const
    {
        if (!m_total)
            return 0;
        const auto want = static_cast<std::uint64_t>(p * static_cast<double>(m_total - 1)) + 1;
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            seen += m_counts[i];
            if (seen >= want)
                return static_cast<double>(i + 1) * 1e-4;
        }
        return kSteps * 1e-4;
    }
    void Clear()
    {
        std::fill(m_counts.begin(), m_counts.end(), 0);
        m_total = 0;
    }

private:
    static constexpr std::int64_t kSteps = 200000;
    std::vector<std::uint32_t> m_counts;
    std::uint64_t m_total = 0;
};

// Percentiles of the ticks are told only over this many ticks; fewer, and a "p99" is the maximum.
inline constexpr std::size_t kMinTicksForP99 = 1000;

// A drain longer than its tick falls behind unless the ten ticks after it each drain within
// their tick again.
struct Behind {
    int late = 0;       // drains longer than the tick
    int notCaught = 0;  // of those, followed by a late drain within the next ten ticks
    double longest = 0; // seconds
};

inline Behind FallsBehind(const std::vector<double>& drains, double tick)
{
    Behind b;
    for (std::size_t i = 0; i < drains.size(); ++i) {
        b.longest = std::max(b.longest, drains[i]);
        if (drains[i] <= tick)
            continue;
        ++b.late;
        for (std::size_t k = i + 1; k <= i + 10 && k < drains.size(); ++k)
            if (drains[k] > tick) {
                ++b.notCaught;
                break;
            }
    }
    return b;
}

// "12.3" or, over too few ticks, "n/a (N ticks)".
inline const char* TickP99(const std::vector<double>& v, char* text, std::size_t size, double scale = 1e3)
{
    if (v.size() < kMinTicksForP99)
        std::snprintf(text, size, "n/a (%zu ticks)", v.size());
    else
        std::snprintf(text, size, "%.2f", Percentile(v, 0.99) * scale);
    return text;
}

} // namespace bench
