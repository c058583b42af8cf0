#include "core/services/LogThread.h"

#include "core/services/ServerTime.h"

#include <cwchar>
#include <ctime>

namespace {

constexpr wchar_t kKindLetters[kLogKindCount] = {L'o', L'c', L's', L't', L'm'};

// Opens the day's file for appending; a new file gets the byte-order mark. Only a file
// that does not exist is created, so a file held by another program is never replaced.
HANDLE OpenLogFile(const std::wstring& name, DWORD& error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            LARGE_INTEGER size{};
            if (GetFileSizeEx(h, &size) && size.QuadPart == 0) {
                static const unsigned char bom[2] = {0xFF, 0xFE};
                DWORD put = 0;
                WriteFile(h, bom, 2, &put, nullptr);
            }
            return h;
        }
        error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return INVALID_HANDLE_VALUE;
        h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            static const unsigned char bom[2] = {0xFF, 0xFE};
            DWORD put = 0;
            WriteFile(h, bom, 2, &put, nullptr);
            return h;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS) // made by someone else meanwhile: open it
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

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
}

CLogThread::~CLogThread()
{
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
    struct tm local{};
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

bool CLogThread::FlushAll()
{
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
    DWORD error = 0;
    HANDLE h = OpenLogFile(name, error);
    bool ok = h != INVALID_HANDLE_VALUE;
    if (ok) {
        SetFilePointer(h, 0, nullptr, FILE_END);
        while (!lines.empty()) {
            const std::wstring& line = lines.front();
            DWORD bytes = static_cast<DWORD>(line.size() * sizeof(wchar_t)), put = 0;
            if (bytes && (!WriteFile(h, line.data(), bytes, &put, nullptr) || put != bytes)) {
                error = GetLastError();
                ok = false;
                break;
            }
            lines.pop_front();
        }
        CloseHandle(h);
    }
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
