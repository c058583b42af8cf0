#pragma once
// CLogThread: the log writer. Any thread appends finished lines to one of five queues;
// the writer thread appends them to one UTF-16 file per log kind and server date.
#include "core/services/Thread.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

// The log kinds, in the order the writer flushes them.
enum class LogKind : int {
    Order,    // "o": orders sent and order notices
    Contract, // "c": fill notices
    Stop,     // "s": the stop-order book
    Trail,    // "t": the stop-loss and trailing-stop monitor
    Main,     // "m": the main window
};
inline constexpr int kLogKindCount = 5;

class CLogThread : public CThread {
public:
    CLogThread();
    ~CLogThread() override;

    // Queues a line exactly as given (the writer adds no terminator) and wakes the writer.
    void Append(LogKind kind, std::wstring line);
    void Run() override;
    // Sets the stop flag and wakes the writer, which writes every queued line before it
    // ends; then waits for it while dispatching messages.
    void Stop();
    // Writes every queued line from the calling thread, for a process that is about to end
    // abnormally; it waits a moment at most for a write of the writer thread to finish.
    void FlushNow();

    // The log folder, with its trailing backslash; default: program folder + "Log\".
    void SetLogFolder(std::wstring folder);
    // The clock that dates the files; default: the process's server clock.
    void SetClock(std::function<std::int64_t()> clock);
    // Told once when a log file cannot be opened, until a write succeeds again;
    // default: the debugger output.
    void SetFailureReport(std::function<void(const std::wstring&)> report);

    // "<folder>YYYYMMDD.<k>.log" for the local date of a server time.
    static std::wstring FileName(const std::wstring& folder, LogKind kind, std::int64_t time);
    // One of the five name patterns the writer makes; the purge deletes nothing else.
    static bool IsLogFileName(const std::wstring& name);

    std::size_t QueuedLines() const;

    // Lines of one kind kept for a file that cannot be opened; beyond this the oldest go.
    static constexpr std::size_t kMaxKeptLines = 100000;

    std::atomic<int> m_bStop{0};
    std::atomic<int> m_bFinished{0};

private:
    bool FlushAll();
    bool Flush(int kind, std::int64_t now);
    std::int64_t Now() const;

    std::array<std::deque<std::wstring>, kLogKindCount> m_Queues;
    mutable std::mutex m_Lock;
    std::timed_mutex m_WriteLock; // one flush at a time: the writer's or FlushNow's
    int m_nFinalStep = 0;
    std::condition_variable m_Wake;
    std::uint64_t m_nAppends = 0;   // under m_Lock
    std::uint64_t m_nBlockedAt = 0; // appends seen when a write last failed, 0: none failed
    bool m_bBlocked = false;
    bool m_bReported = false;

    std::wstring m_strFolder;
    std::function<std::int64_t()> m_Clock;
    std::function<void(const std::wstring&)> m_Report;
};
