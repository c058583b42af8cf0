#include "core/services/CrashReport.h"
#include "core/services/LogThread.h"
#include "core/services/Thread.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

struct Ended {
    bool ended = false;
    DWORD code = 0;
    DWORD ms = 0;
};

Ended RunChild(const std::wstring& how, const std::wstring& logFolder, const std::wstring& mutexName)
{
    std::wstring exe = ProgramFolder() + L"thread_end_child.exe";
    // Without its trailing backslash, which would escape the closing quote.
    const std::wstring folder = logFolder.substr(0, logFolder.find_last_not_of(L'\\') + 1);
    std::wstring cmd = L"\"" + exe + L"\" " + how + L" \"" + folder + L"\" " + mutexName;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Ended r;
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return r;
    const DWORD start = GetTickCount();
    r.ended = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    r.ms = GetTickCount() - start;
    if (!r.ended)
        TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &r.code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

std::wstring ReadUtf16(const std::wstring& path)
{
    std::string bytes = ReadBytes(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

} // namespace

// A worker that fails must not leave a process behind that holds the single-instance mutex
// with no window: the process ends, with the report, the log and the mutex seen to.
TEST(ThreadEnd, AFailingThreadEndsTheProcessWithReportLogAndMutexSeenTo)
{
    struct Case {
        const wchar_t* how;
        const wchar_t* reportHas;
    } cases[] = {
        {L"throw", L"Unhandled exception in thread "},
        {L"fault", L"Exception code: C0000005 ACCESS_VIOLATION\n"},
    };
    const std::wstring report = ProgramFolder() + L"thread_end_child.RPT";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "how: " << std::string(c.how, c.how + wcslen(c.how)));
        const std::wstring folder = MakeTestFolder(L"tavrin_thread_end");
        const std::wstring mutexName = L"TavrinThreadEndTest" + std::to_wstring(GetCurrentProcessId());
        DeleteFileW(report.c_str());

        Ended r = RunChild(c.how, folder, mutexName);
        ASSERT_TRUE(r.ended) << "the process stayed without its worker";
        EXPECT_LT(r.ms, 15000u);
        EXPECT_NE(r.code, 0u);

        const std::wstring text = ReadUtf16(report);
        EXPECT_NE(text.find(c.reportHas), std::wstring::npos);
        if (std::wstring(c.how) == L"throw") {
            EXPECT_NE(text.find(L": the quote table is gone\n"), std::wstring::npos);
        }

        const std::wstring log = ReadUtf16(CLogThread::FileName(folder, LogKind::Main, 1767225600));
        EXPECT_NE(log.find(L"line 199\nlast words\n"), std::wstring::npos);

        HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str());
        EXPECT_EQ(other, nullptr) << "the single-instance mutex outlived the process";
        if (other)
            CloseHandle(other);
        RemoveTree(folder);
    }
    DeleteFileW(report.c_str());
}

// A report that cannot be written whole is not written at all: the earlier ones stay readable.
TEST(ThreadEnd, AFullDiskLeavesTheEarlierReportsAsTheyWere)
{
    const std::wstring report = ProgramFolder() + L"thread_end_child.RPT";
    const std::string earlier = Utf16Bytes(L"//=====\nException code: C0000005 ACCESS_VIOLATION\nearlier report\n");
    {
        HANDLE h = CreateFileW(report.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(h, earlier.data(), static_cast<DWORD>(earlier.size()), &put, nullptr);
        CloseHandle(h);
    }
    const std::wstring folder = MakeTestFolder(L"tavrin_thread_end_full");
    Ended r = RunChild(L"fulldisk", folder, L"TavrinThreadEndFull" + std::to_wstring(GetCurrentProcessId()));
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(ReadBytes(report), earlier);
    RemoveTree(folder);
    DeleteFileW(report.c_str());
}
