#include "core/services/LogThread.h"

#include "core/ini/SafeFile.h"
#include "core/services/CrashReport.h"
#include "core/services/ServerTime.h"

#include <chrono>
#include <cwchar>
#include <ctime>

namespace {

constexpr wchar_t kKindLetters[kLogKindCount] = {L'o', L'c', L's', L't', L'm'};

constexpr std::string_view kBom("\xFF\xFE", 2);

void CreateFolder(const std::wstring& folder)
{
    if (!folder.empty() && GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        CreateDirectoryW(folder.c_str(), nullptr);
}

} // namespace

CLogThread::CLogThread()
    : m_strFolder(ProgramFolder() + L"Log\\"),
      m_Report([](const std::wstring& text) { OutputDebugStringW(text.c_str()); })
{
    m_nFinalStep = CrashReport::AddFinalStep([this] { FlushNow(); });
}

CLogThread::~CLogThread()
{
    CrashReport::RemoveFinalStep(m_nFinalStep);
    if (m_hThread && !m_bFinished.load())
        Stop();
}

void CLogThread::SetLogFolder(std::wstring folder)
{
    m_strFolder = std::move(folder);
}

void CLogThread::SetClock(std::function<std::int64_t()> clock)
{
    m_Clock = std::move(clock);
}

void CLogThread::SetFailureReport(std::function<void(const std::wstring&)> report)
{
    m_Report = std::move(report);
}

std::int64_t CLogThread::Now() const
{
    if (m_Clock)
        return m_Clock();
    if (CServerTime* clock = CServerTime::ProcessClock())
        return clock->GetTime();
    return _time64(nullptr);
}

std::wstring CLogThread::FileName(const std::wstring& folder, LogKind kind, std::int64_t time)
{
    struct tm local {};
    if (!ServerLocalTime(time, local))
        local = tm{};
    wchar_t name[32];
    std::swprintf(name, 32, L"%04d%02d%02d.%lc.log", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  static_cast<wint_t>(kKindLetters[static_cast<int>(kind)]));
    return folder + name;
}

bool CLogThread::IsLogFileName(const std::wstring& name)
{
    // "YYYYMMDD.k.log" with k one of the five kinds, compared without case as the file system does.
    if (name.size() != 14)
        return false;
    for (int i = 0; i < 8; ++i)
        if (name[i] < L'0' || name[i] > L'9')
            return false;
    if (name[8] != L'.' || _wcsicmp(name.c_str() + 10, L".log") != 0)
        return false;
    wchar_t k = static_cast<wchar_t>(towlower(name[9]));
    for (wchar_t letter : kKindLetters)
        if (k == letter)
            return true;
    return false;
}

std::size_t CLogThread::QueuedLines() const
{
    std::lock_guard lock(m_Lock);
    std::size_t n = 0;
    for (const auto& q : m_Queues)
        n += q.size();
    return n;
}

void CLogThread::Append(LogKind kind, std::wstring line)
{
    {
        std::lock_guard lock(m_Lock);
        m_Queues[static_cast<int>(kind)].push_back(std::move(line));
        ++m_nAppends;
    }
    m_Wake.notify_one();
}

void CLogThread::Stop()
{
    {
        std::lock_guard lock(m_Lock);
        m_bStop.store(1);
    }
    m_Wake.notify_one();
    WaitWithMessagePump();
}

void CLogThread::Run()
{
    for (;;) {
        {
            // The wait and the test of the queues share the lock, so a line appended while
            // the writer goes to sleep always wakes it.
            std::unique_lock lock(m_Lock);
            m_Wake.wait(lock, [this] {
                if (m_bStop.load())
                    return true;
                if (m_bBlocked && m_nAppends == m_nBlockedAt)
                    return false; // a failed file is tried again at the next append
                for (const auto& q : m_Queues)
                    if (!q.empty())
                        return true;
                return false;
            });
            if (m_bStop.load())
                break;
        }
        FlushAll();
        Sleep(0);
    }
    // Everything queued before the stop still goes to its file.
    FlushAll();
    m_bFinished.store(1);
}

void CLogThread::FlushNow()
{
    // The writer may be the thread that failed, in the middle of a write it never ends.
    std::unique_lock write(m_WriteLock, std::defer_lock);
    if (!write.try_lock_for(std::chrono::seconds(2)))
        return;
    std::int64_t now = Now();
    for (int kind = 0; kind < kLogKindCount; ++kind)
        Flush(kind, now);
}

bool CLogThread::FlushAll()
{
    std::lock_guard write(m_WriteLock);
    std::uint64_t seen;
    {
        std::lock_guard lock(m_Lock);
        seen = m_nAppends;
    }
    std::int64_t now = Now();
    bool ok = true;
    for (int kind = 0; kind < kLogKindCount; ++kind)
        ok = Flush(kind, now) && ok;
    std::lock_guard lock(m_Lock);
    m_bBlocked = !ok;
    m_nBlockedAt = seen;
    if (ok)
        m_bReported = false;
    return ok;
}

bool CLogThread::Flush(int kind, std::int64_t now)
{
    std::deque<std::wstring> lines;
    {
        std::lock_guard lock(m_Lock);
        if (m_Queues[kind].empty())
            return true;
        lines.swap(m_Queues[kind]);
    }
    CreateFolder(m_strFolder);
    std::wstring name = FileName(m_strFolder, static_cast<LogKind>(kind), now);
    // The lines go down whole or not at all, so a full disk leaves neither a torn line nor,
    // after the retry, a line twice.
    std::string bytes;
    for (const std::wstring& line : lines)
        bytes.append(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(wchar_t));
    bool ok = safefile::Append(name, bytes, kBom);
    DWORD error = ok ? 0 : GetLastError();
    if (ok)
        return true;

    bool report = false;
    {
        // Keep what was not written ahead of anything appended meanwhile; after a stop
        // there is no next write, so the lines are dropped.
        std::lock_guard lock(m_Lock);
        if (!m_bStop.load()) {
            auto& q = m_Queues[kind];
            q.insert(q.begin(), lines.begin(), lines.end());
            // A file that stays shut must not make the queue grow without end: the oldest go.
            if (q.size() > kMaxKeptLines)
                q.erase(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(q.size() - kMaxKeptLines));
        }
        report = !m_bReported;
        m_bReported = true;
    }
    if (report && m_Report) {
        wchar_t text[64];
        std::swprintf(text, 64, L"log file cannot be written (error %lu): ", static_cast<unsigned long>(error));
        m_Report(text + name);
    }
    return false;
}
