// A program whose worker thread fails while the main thread waits on its messages, for the
// thread end test: argv[1] "throw" lets a C++ exception out of the thread's body, "fault"
// writes through a null pointer, "fulldisk" does that with no room left for the report.
// argv[2] is the log folder, argv[3] the name of the single-instance mutex it holds.
#include "core/ini/SafeFile.h"
#include "core/services/CrashReport.h"
#include "core/services/LogThread.h"

#include <cstring>
#include <stdexcept>

namespace {

HANDLE g_Mutex = nullptr;

__attribute__((noinline)) void Fault(volatile int* p)
{
    *p = 1;
}

class CFailingThread : public CThread {
public:
    CFailingThread(CLogThread& log, const wchar_t* how) : m_Log(log), m_How(how) {}
    void Run() override
    {
        for (int i = 0; i < 200; ++i)
            m_Log.Append(LogKind::Main, L"line " + std::to_wstring(i) + L"\n");
        m_Log.Append(LogKind::Main, L"last words\n");
        if (std::wcscmp(m_How, L"throw") == 0)
            throw std::runtime_error("the quote table is gone");
        if (std::wcscmp(m_How, L"fulldisk") == 0)
            safefile::SetDiskRoomForTest(40);
        Fault(nullptr);
    }

private:
    CLogThread& m_Log;
    const wchar_t* m_How;
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4)
        return 2;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    CrashReport::Install();
    g_Mutex = CreateMutexW(nullptr, FALSE, argv[3]);
    CrashReport::AddFinalStep([] { CloseHandle(g_Mutex); });

    CLogThread log;
    log.SetLogFolder(std::wstring(argv[2]) + L"\\");
    log.SetClock([] { return std::int64_t{1767225600}; });
    log.Start();
    CFailingThread worker(log, argv[1]);
    worker.Start();

    // The window thread: it goes on waiting for messages whatever became of the worker.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
