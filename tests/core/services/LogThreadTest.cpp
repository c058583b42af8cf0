#include "core/services/LogThread.h"
#include "core/ini/SafeFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

std::int64_t LocalTime(int y, int mo, int d, int h, int mi, int s)
{
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

const std::string kBom = "\xFF\xFE";

class LogThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeTestFolder(L"tavrin_log_test");
        m_log.SetLogFolder(m_folder + L"Log\\"); // missing: the writer makes it
        m_log.SetClock([this] { return m_now.load(); });
        m_log.SetFailureReport([this](const std::wstring& text) {
            std::lock_guard lock(m_reportLock);
            m_reports.push_back(text);
        });
    }
    void TearDown() override
    {
        safefile::SetDiskRoomForTest(std::nullopt); // a test that failed part way leaves room again
        m_log.Stop();
        RemoveTree(m_folder);
    }
    std::wstring File(const wchar_t* name) { return m_folder + L"Log\\" + name; }
    std::size_t Reports()
    {
        std::lock_guard lock(m_reportLock);
        return m_reports.size();
    }

    std::wstring m_folder;
    std::atomic<std::int64_t> m_now{LocalTime(2026, 3, 9, 10, 0, 0)};
    CLogThread m_log;
    std::mutex m_reportLock;
    std::vector<std::wstring> m_reports;
};

} // namespace

TEST(LogFileName, FollowsTheFivePatternsByServerDate)
{
    std::int64_t t = LocalTime(2026, 1, 2, 23, 59, 59);
    struct Case {
        LogKind kind;
        const wchar_t* name;
    } cases[] = {{LogKind::Order, L"X\\20260102.o.log"},
                 {LogKind::Contract, L"X\\20260102.c.log"},
                 {LogKind::Stop, L"X\\20260102.s.log"},
                 {LogKind::Trail, L"X\\20260102.t.log"},
                 {LogKind::Main, L"X\\20260102.m.log"}};
    for (const auto& c : cases)
        EXPECT_EQ(CLogThread::FileName(L"X\\", c.kind, t), c.name);

    for (const wchar_t* ok : {L"20260102.o.log", L"19991231.M.LOG"})
        EXPECT_TRUE(CLogThread::IsLogFileName(ok)) << ok;
    for (const wchar_t* no : {L"20260102.x.log", L"20260102.o.txt", L"2026010.o.log", L"20260102_notes.txt",
                              L"a0260102.o.log", L"20260102.o.log.bak"})
        EXPECT_FALSE(CLogThread::IsLogFileName(no)) << no;
}

TEST_F(LogThreadTest, FirstLineOfTheDayStartsTheFileWithTheMarkLaterLinesAppend)
{
    ASSERT_TRUE(m_log.Start());
    m_log.Append(LogKind::Main, L"[10:00:00.000] 시작\r\n");
    std::wstring file = File(L"20260309.m.log");
    ASSERT_TRUE(WaitUntil([&] { return ReadBytes(file).size() > 2; }));
    m_log.Append(LogKind::Main, L"second\r\n");
    m_log.Append(LogKind::Contract, L"fill\r\n");
    m_log.Stop();

    EXPECT_EQ(ReadBytes(file), kBom + Utf16Bytes(L"[10:00:00.000] 시작\r\nsecond\r\n"));
    EXPECT_EQ(ReadBytes(File(L"20260309.c.log")), kBom + Utf16Bytes(L"fill\r\n"));
}

TEST_F(LogThreadTest, LinesFlushedAfterMidnightGoToTheNewDatesFile)
{
    // Queued before the writer runs, dated when they are written.
    m_log.Append(LogKind::Order, L"late\r\n");
    m_now = LocalTime(2026, 3, 10, 0, 0, 1);
    ASSERT_TRUE(m_log.Start());
    m_log.Stop();
    EXPECT_EQ(ReadBytes(File(L"20260310.o.log")), kBom + Utf16Bytes(L"late\r\n"));
    EXPECT_EQ(GetFileAttributesW(File(L"20260309.o.log").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogThreadTest, StopWritesEveryQueuedLine)
{
    ASSERT_TRUE(m_log.Start());
    std::wstring expect;
    for (int i = 0; i < 2000; ++i) {
        std::wstring line = L"line " + std::to_wstring(i) + L"\r\n";
        m_log.Append(LogKind::Trail, line);
        expect += line;
    }
    m_log.Stop();
    EXPECT_EQ(m_log.m_bFinished.load(), 1);
    EXPECT_EQ(m_log.QueuedLines(), 0u);
    EXPECT_EQ(ReadBytes(File(L"20260309.t.log")), kBom + Utf16Bytes(expect));
}

TEST_F(LogThreadTest, StopWithNothingQueuedEndsAtOnce)
{
    ASSERT_TRUE(m_log.Start());
    m_log.Stop();
    EXPECT_EQ(m_log.m_bFinished.load(), 1);
    EXPECT_EQ(GetFileAttributesW((m_folder + L"Log").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogThreadTest, AFileThatCannotBeOpenedIsKeptAndWrittenAtTheNextAppend)
{
    CreateDirectoryW((m_folder + L"Log").c_str(), nullptr);
    std::wstring file = File(L"20260309.s.log");
    {
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        const std::string earlier = kBom + Utf16Bytes(L"earlier\r\n");
        DWORD put = 0;
        WriteFile(h, earlier.data(), static_cast<DWORD>(earlier.size()), &put, nullptr);

        // The file is held without sharing: the writer must neither replace it nor lose the lines.
        ASSERT_TRUE(m_log.Start());
        m_log.Append(LogKind::Stop, L"one\r\n");
        m_log.Append(LogKind::Stop, L"two\r\n");
        ASSERT_TRUE(WaitUntil([&] { return Reports() >= 1; }));
        m_log.Append(LogKind::Stop, L"three\r\n"); // still held: tried again, not reported again
        ASSERT_TRUE(WaitUntil([&] { return m_log.QueuedLines() == 3; }));
        CloseHandle(h);
    }
    m_log.Append(LogKind::Stop, L"four\r\n");
    ASSERT_TRUE(WaitUntil([&] { return m_log.QueuedLines() == 0; }));
    m_log.Stop();

    EXPECT_EQ(ReadBytes(file), kBom + Utf16Bytes(L"earlier\r\none\r\ntwo\r\nthree\r\nfour\r\n"));
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(LogThreadTest, AFullDiskKeepsTheFileAsItWasAndTheLinesGoDownWholeLater)
{
    ASSERT_TRUE(m_log.Start());
    std::wstring file = File(L"20260309.m.log");
    m_log.Append(LogKind::Main, L"earlier\r\n");
    ASSERT_TRUE(WaitUntil([&] { return m_log.QueuedLines() == 0 && ReadBytes(file).size() > 2; }));
    const std::string before = ReadBytes(file);

    // Room for half a line: the write stops part way through it.
    safefile::SetDiskRoomForTest(10);
    m_log.Append(LogKind::Main, L"one line\r\n");
    m_log.Append(LogKind::Main, L"another\r\n");
    ASSERT_TRUE(WaitUntil([&] { return Reports() >= 1 && m_log.QueuedLines() == 2; }));
    EXPECT_EQ(ReadBytes(file), before);

    safefile::SetDiskRoomForTest(std::nullopt);
    m_log.Append(LogKind::Main, L"after\r\n");
    ASSERT_TRUE(WaitUntil([&] { return m_log.QueuedLines() == 0; }));
    m_log.Stop();
    EXPECT_EQ(ReadBytes(file), before + Utf16Bytes(L"one line\r\nanother\r\nafter\r\n"));
}
