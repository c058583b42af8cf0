#include "core/ini/IniFile.h"
#include "core/ini/SafeFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        m_path = std::wstring(dir) + L"tavrin_ini_test.ini";
        DeleteFileW(m_path.c_str());
    }
    void TearDown() override { DeleteFileW(m_path.c_str()); }

    void Write(const std::string& bytes) { std::ofstream(m_path.c_str(), std::ios::binary) << bytes; }
    std::string Read()
    {
        std::ifstream in(m_path.c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::wstring m_path;
};

} // namespace

TEST_F(IniFileTest, KoreanTextRoundTripsAsCodePage949)
{
    // "가나" is B0 A1 B3 AA in code page 949; the file has no byte-order mark.
    Write("[USER]\r\nNAME=\xB0\xA1\xB3\xAA\r\n");
    IniFile ini(m_path.c_str());
    EXPECT_EQ(ini.GetString(L"user", L"name", L"-"), L"가나");

    ini.SetString(L"USER", L"CITY", L"서울");
    ASSERT_TRUE(ini.Save());
    std::string saved = Read();
    EXPECT_EQ(saved, "[USER]\r\r\nCITY=\xBC\xAD\xBF\xEF\r\r\nNAME=\xB0\xA1\xB3\xAA\r\r\n");

    IniFile back(m_path.c_str());
    EXPECT_EQ(back.GetString(L"USER", L"CITY", L""), L"서울");
    EXPECT_EQ(back.GetString(L"USER", L"NAME", L""), L"가나");
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndSaveCreatesIt)
{
    IniFile ini(m_path.c_str());
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(ini.FindValue(L"CONNECT", L"SERVER_PORT"), nullptr);
    EXPECT_EQ(ini.GetInt(L"CONNECT", L"SERVER_PORT", 20010), 20010);
    EXPECT_EQ(ini.GetString(L"CONNECT", L"SERVER_IP1", L"none"), L"none");

    ini.SetInt(L"CONNECT", L"SERVER_PORT", -7);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(Read(), "[CONNECT]\r\r\nSERVER_PORT=-7\r\r\n");
}

TEST_F(IniFileTest, GetIntConvertsLikeWtoiAndKeepsTheTrimmedText)
{
    Write("[N]\na=  42  \nb=\nc=12abc\nd=abc\ne=+5\nf=99999999999\n");
    IniFile ini(m_path.c_str());
    struct Case {
        const wchar_t* key;
        int expect;
    } cases[] = {{L"a", 42}, {L"b", 0}, {L"c", 12}, {L"d", 0}, {L"e", 5}, {L"f", 2147483647}, {L"absent", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetInt(L"N", c.key, -1), c.expect) << c.key;
    EXPECT_STREQ(ini.FindValue(L"N", L"a"), L"42");
    // An empty value reads as the default text but as 0.
    EXPECT_EQ(ini.GetString(L"N", L"b", L"dflt"), L"dflt");
}

TEST_F(IniFileTest, SaveToAnUnwritablePathReportsFailure)
{
    IniFile ini(L"Z:\\no\\such\\folder\\x.ini");
    ini.SetString(L"A", L"b", L"c");
    EXPECT_FALSE(ini.Save());
}

namespace {

// A disk with room for `room` more bytes; the failures the writer logs are kept.
struct FullDisk {
    explicit FullDisk(unsigned long long room)
    {
        safefile::SetDiskRoomForTest(room);
        safefile::SetFailureLog([this](const std::wstring& line) { log.push_back(line); });
    }
    ~FullDisk()
    {
        safefile::SetDiskRoomForTest(std::nullopt);
        safefile::SetFailureLog({});
    }
    std::vector<std::wstring> log;
};

std::size_t TemporariesBeside(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileW((path + L".tmp*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    std::size_t n = 1;
    while (::FindNextFileW(h, &found))
        ++n;
    ::FindClose(h);
    return n;
}

} // namespace

TEST_F(IniFileTest, AFailingDiskKeepsTheOldFileWhereverTheWriteStops)
{
    const std::string old = "[GENERNAL]\r\r\nRUN_SCREEN_COUNT=12\r\r\n";
    IniFile ini(nullptr);
    ini.SetString(L"GENERNAL", L"RUN_SCREEN_COUNT", L"30");
    ini.SetString(L"SOUND", L"CONTRACT_SOUND_ALL", L"1");
    const unsigned long long size = ini.Bytes().size();
    for (unsigned long long failAt : {0ull, 1ull, size / 2ull, size - 1ull}) {
        Write(old);
        {
            FullDisk disk(failAt);
            EXPECT_FALSE(ini.Save(m_path.c_str())) << failAt;
            // The first failure is told; the same file failing again is not.
            EXPECT_EQ(disk.log.size(), failAt == 0 ? 1u : 0u) << failAt;
        }
        EXPECT_EQ(Read(), old) << "failing at byte " << failAt;
        EXPECT_EQ(TemporariesBeside(m_path), 0u) << failAt;
    }
    ASSERT_TRUE(ini.Save(m_path.c_str()));
    EXPECT_EQ(Read(), ini.Bytes());
}

TEST_F(IniFileTest, ARepeatedFailureIsLoggedOnceUntilTheFileIsWrittenAgain)
{
    IniFile ini(m_path.c_str());
    ini.SetInt(L"A", L"b", 1);
    FullDisk disk(3);
    EXPECT_FALSE(ini.Save());
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(disk.log.size(), 1u);
    ASSERT_NE(disk.log.front().find(m_path), std::wstring::npos);
    safefile::SetDiskRoomForTest(std::nullopt);
    ASSERT_TRUE(ini.Save());
    FullDisk again(3);
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(again.log.size(), 1u) << "a new failure after a success is told again";
}
