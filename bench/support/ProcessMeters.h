#pragma once
// What the benchmarks read of the machine: CPU time of this process and of the prefix's
// wineserver (which works for every Wine system call the process makes; scripts/bench.sh finds
// its process), and this process's private bytes.
#include <windows.h>

#include <psapi.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// CPU seconds of this process, all threads.
inline double ProcessCpu()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto s = [](const FILETIME& f) {
        return static_cast<double>((static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
    };
    return s(kernel) + s(user);
}

// CPU seconds of the wineserver; NaN when it is not known.
inline double WineserverCpu()
{
    const char* pid = std::getenv("TAVRIN_WINESERVER_PID");
    if (!pid || !*pid)
        return NAN;
    const std::string path = std::string("Z:\\proc\\") + pid + "\\schedstat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return NAN;
    unsigned long long ns = 0;
    const int got = std::fscanf(f, "%llu", &ns);
    std::fclose(f);
    return got == 1 ? static_cast<double>(ns) * 1e-9 : NAN;
}

// This process and its wineserver.
inline double MachineCpu()
{
    const double server = WineserverCpu();
    return ProcessCpu() + (std::isnan(server) ? 0.0 : server);
}

inline std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    K32GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PagefileUsage;
}

} // namespace bench
