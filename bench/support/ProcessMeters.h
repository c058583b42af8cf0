#pragma once
// What the benchmarks read of the machine: CPU time of this process and of the prefix's
// wineserver (which works for every Wine system call the process makes; scripts/bench.sh finds
// its process), this process's private bytes, and where a thread's time went.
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

// Where the calling thread's time goes, from the kernel's schedule statistics of that thread
// (read through Wine's Z: drive): seconds on a cpu, and seconds runnable but waiting for one.
// What a span's wall time holds beyond both the thread spent blocked; under Wine that is mostly
// waiting for the wineserver's replies. Open it on the thread it is to follow.
class ThreadSchedule {
public:
    ThreadSchedule()
        : m_file(::CreateFileW(L"Z:\\proc\\thread-self\\schedstat", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~ThreadSchedule()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_file);
    }
    ThreadSchedule(const ThreadSchedule&) = delete;
    ThreadSchedule& operator=(const ThreadSchedule&) = delete;

    // False when the statistics cannot be read (not under Wine on Linux, or no schedstat).
    bool Read(double& running, double& waiting)
    {
        char text[128];
        DWORD got = 0;
        if (m_file == INVALID_HANDLE_VALUE || ::SetFilePointer(m_file, 0, nullptr, FILE_BEGIN) != 0 ||
            !::ReadFile(m_file, text, sizeof text - 1, &got, nullptr))
            return false;
        text[got] = '\0';
        unsigned long long run = 0, wait = 0;
        if (std::sscanf(text, "%llu %llu", &run, &wait) != 2)
            return false;
        running = static_cast<double>(run) * 1e-9;
        waiting = static_cast<double>(wait) * 1e-9;
        return true;
    }

private:
    HANDLE m_file;
};

} // namespace bench
