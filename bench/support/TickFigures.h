#pragma once
// What a screen bench records per push and per 50 ms tick, made before a run starts so that
// recording allocates nothing while private bytes are watched: ages of pushes in a histogram,
// and the drains of the ticks.
#include "bench/support/BenchClock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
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

struct TickRun;

// What a screen bench hooked into a screen's drain timer and its view's paints records: per
// tick the drain, its limit and the paints that followed it; per push its age at the start of
// the drain that takes it (the floor) and at the end of the first paint after that drain.
class TimerTicks {
public:
    explicit TimerTicks(std::size_t ticks)
    {
        m_drains.reserve(ticks);
        m_limits.reserve(ticks);
        m_paints.reserve(ticks);
        m_pending.reserve(1 << 20);
    }
    // A drain starts at `now` and takes the pushes of `stamps`; `age(stamp, when)` in seconds.
    template <class Age> void BeginTick(double now, const std::vector<std::uint32_t>& stamps, Age&& age)
    {
        // Paints since the last tick belong to it.
        if (!m_drains.empty() && m_paints.size() < m_paints.capacity())
            m_paints.push_back(m_paintSoFar);
        m_paintSoFar = 0;
        m_mostPaints = std::max(m_mostPaints, m_tickPaints);
        m_tickPaints = 0;
        for (std::uint32_t s : stamps) {
            m_floor.Add(age(s, now));
            if (m_pending.size() < m_pending.capacity())
                m_pending.push_back(s);
        }
    }
    void EndTick(double drain, double limit)
    {
        if (m_drains.size() < m_drains.capacity()) {
            m_drains.push_back(drain);
            m_limits.push_back(limit);
        }
    }
    // A paint from `start` to `end` that shows what the drains before it took.
    template <class Age> void Painted(double start, double end, Age&& age)
    {
        m_paintSoFar += end - start;
        ++m_tickPaints;
        for (std::uint32_t s : m_pending)
            m_shown.Add(age(s, end));
        m_pending.clear();
    }
    std::size_t Ticks() const { return m_drains.size(); }
    // The figures into a run's report.
    void Into(TickRun& run) const;

private:
    std::vector<double> m_drains, m_limits, m_paints;
    double m_paintSoFar = 0;
    int m_tickPaints = 0, m_mostPaints = 0;
    std::vector<std::uint32_t> m_pending; // stamps taken by a drain, not yet painted
    AgeHistogram m_shown, m_floor;
};

// One run of a screen fed by the push sender, as a screen bench prints it: the delivered rate,
// the drain per tick beside its same-run limit, push-to-paint beside the tick's floor, late
// drains, CPU per push and private bytes.
struct TickRun {
    std::string screen; // "chart 1301"
    const char* label;  // "10,000/s"
    const char* pacing; // "segment", "burst"
    const char* drainTarget = "-";
    std::size_t pushes = 0; // that reached the screen in the measured time
    double seconds = 0;
    unsigned sent = 0;     // by the sender, the whole play
    double senderLate = 0; // seconds, the latest send behind its schedule
    double tick = 0.05;
    std::vector<double> drains, paints, limits; // seconds per tick
    const AgeHistogram* shown = nullptr;        // push sent -> painted
    const AgeHistogram* floor = nullptr;        // push sent -> its drain starts
    double cpuPerPush = 0;                      // seconds, this process and the wineserver
    std::size_t bytesStart = 0, bytesEnd = 0;
    int mostPaints = 0; // of the screen's view in one tick
};

inline void TimerTicks::Into(TickRun& run) const
{
    run.drains = m_drains;
    run.limits = m_limits;
    run.paints = m_paints;
    run.shown = &m_shown;
    run.floor = &m_floor;
    run.mostPaints = m_mostPaints;
}

inline void ReportTickRun(const TickRun& r)
{
    std::vector<double> total(r.drains.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        total[i] = r.drains[i] + (i < r.paints.size() ? r.paints[i] : 0);
    const Behind behind = FallsBehind(total, r.tick);
    const double delivered = static_cast<double>(r.pushes) / std::max(1e-9, r.seconds);
    const char* s = r.screen.c_str();
    char p99[48], p99t[48], p99l[48], what[128], value[64], limit[64];
    std::printf("%s at %s %s: delivered %.0f pushes/s (%zu in %.1f s; the sender sent %u, at most %.2f ms late), "
                "%zu ticks\n",
                s, r.label, r.pacing, delivered, r.pushes, r.seconds, r.sent, r.senderLate * 1e3, r.drains.size());
    std::printf("  drain ms: median %.3f p99 %s | with its paints: median %.3f p99 %s max %.2f | limit: median %.3f "
                "p99 %s\n",
                Percentile(r.drains, 0.5) * 1e3, TickP99(r.drains, p99, sizeof p99), Percentile(total, 0.5) * 1e3,
                TickP99(total, p99t, sizeof p99t), behind.longest * 1e3, Percentile(r.limits, 0.5) * 1e3,
                TickP99(r.limits, p99l, sizeof p99l));
    std::printf("  push sent -> painted ms: p50 %.1f p99 %.1f over %llu pushes | floor (sent -> its drain starts): "
                "p50 %.1f p99 %.1f\n",
                r.shown->Percentile(0.5) * 1e3, r.shown->Percentile(0.99) * 1e3,
                static_cast<unsigned long long>(r.shown->Count()), r.floor->Percentile(0.5) * 1e3,
                r.floor->Percentile(0.99) * 1e3);
    std::printf("  falls behind: %d drains (with their paints) longer than a tick, %d of them not caught up within "
                "ten ticks | paints per tick at most %d | CPU per push %.2f us | private bytes %zu -> %zu KB\n",
                behind.late, behind.notCaught, r.mostPaints, r.cpuPerPush * 1e6, r.bytesStart / 1024,
                r.bytesEnd / 1024);

    const double limitMedian = std::max(1e-9, Percentile(r.limits, 0.5));
    std::snprintf(what, sizeof what, "%s at %s (delivered %.0f/s), drain median / p99", s, r.label, delivered);
    std::snprintf(value, sizeof value, "%.3f / %s ms", Percentile(r.drains, 0.5) * 1e3,
                  TickP99(r.drains, p99, sizeof p99));
    std::snprintf(limit, sizeof limit, "plain %.3f / %s ms", Percentile(r.limits, 0.5) * 1e3,
                  TickP99(r.limits, p99l, sizeof p99l));
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t%s\n", what, value, limit, Percentile(r.drains, 0.5) / limitMedian,
                r.drainTarget);
    std::snprintf(what, sizeof what, "%s at %s, drain and its paints median / p99 (%zu ticks)", s, r.label,
                  total.size());
    std::snprintf(value, sizeof value, "%.3f / %s ms", Percentile(total, 0.5) * 1e3, TickP99(total, p99t, sizeof p99t));
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t-\n", what, value, limit, Percentile(total, 0.5) / limitMedian);
    std::snprintf(what, sizeof what, "%s at %s, push sent -> painted p50 / p99", s, r.label);
    std::snprintf(value, sizeof value, "%.1f / %.1f ms", r.shown->Percentile(0.5) * 1e3,
                  r.shown->Percentile(0.99) * 1e3);
    std::snprintf(limit, sizeof limit, "floor %.1f / %.1f ms", r.floor->Percentile(0.5) * 1e3,
                  r.floor->Percentile(0.99) * 1e3);
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t<= 1.15\n", what, value, limit,
                r.shown->Percentile(0.99) / std::max(1e-9, r.floor->Percentile(0.99)));
    std::snprintf(what, sizeof what, "%s at %s, late drains / not caught up", s, r.label);
    std::snprintf(value, sizeof value, "%d / %d", behind.late, behind.notCaught);
    std::printf("FIGURE\t%s\t%s\t-\t-\tnone behind\n", what, value);
    std::snprintf(what, sizeof what, "%s at %s, private bytes end / start", s, r.label);
    std::snprintf(value, sizeof value, "%.1f MB", static_cast<double>(r.bytesEnd) / 1048576.0);
    std::snprintf(limit, sizeof limit, "%.1f MB", static_cast<double>(r.bytesStart) / 1048576.0);
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\tflat\n", what, value, limit,
                static_cast<double>(r.bytesEnd) / std::max(1.0, static_cast<double>(r.bytesStart)));
}

} // namespace bench
