#pragma once
// What the benchmarks share: the clock, the message pump and the figures of scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Seconds on the performance counter.
inline double Now()
{
    static const LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Every message waiting for this thread, paints included.
inline void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The thread's messages for `seconds`, waking for each as it comes.
inline void PumpFor(double seconds)
{
    const double end = Now() + seconds;
    while (Now() < end) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
}

inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

inline double Mean(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// One figure beside its limit of the same run: a line to read and a FIGURE line for the table.
inline void Figure(const char* what, double value, double limit, const char* unit, const char* target)
{
    const double ratio = limit > 0 ? value / limit : 0;
    std::printf("%-56s %10.3f %s   limit %10.3f %s   ratio %6.2f\n", what, value, unit, limit, unit, ratio);
    std::printf("FIGURE\t%s\t%.3f %s\t%.3f %s\t%.2f\t%s\n", what, value, unit, limit, unit, ratio, target);
}

} // namespace bench
