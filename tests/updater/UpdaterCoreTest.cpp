// The Updater's services on Win32: the cache's cipher, the cache file, file hashes, the staff
// check with its library, the progress bar and the download queue.
#include "updater/Base64.h"
#include "updater/ListBoxST.h"
#include "core/handoff/PeerWindow.h"
#include "updater/SkinProgress.h"
#include "updater/StaffCode.h"
#include "updater/UpdateList.h"
#include "updater/XMLProcessor.h"
#include "tests/updater/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

const std::wstring& Folder()
{
    static const std::wstring folder = handoff::FolderOf(handoff::OwnProgramPath());
    return folder;
}

// RC4 as the cipher is defined, to check the provider's key against.
std::string Rc4(const unsigned char* key, std::size_t keyLen, std::string data)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLen]) & 255;
        std::swap(s[i], s[j]);
    }
    for (std::size_t k = 0, i = 0, j = 0; k < data.size(); ++k) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        data[k] = static_cast<char>(data[k] ^ s[(s[i] + s[j]) & 255]);
    }
    return data;
}

const unsigned char kDigest[16] = {0xa9, 0xab, 0x60, 0xe8, 0x78, 0xec, 0x8d, 0xb8,
                                   0x9b, 0xca, 0x9d, 0xe2, 0xb2, 0xe0, 0xd9, 0xd0};

struct ScratchDir {
    std::wstring dir;
    explicit ScratchDir(const wchar_t* name) : dir(Folder() + name + L"\\")
    {
        ::CreateDirectoryW(dir.c_str(), nullptr);
    }
    ~ScratchDir()
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = ::FindFirstFileW((dir + L"*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                ::DeleteFileW((dir + fd.cFileName).c_str());
            while (::FindNextFileW(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryW(dir.c_str());
    }
};

} // namespace

TEST(CacheCipher, FortyBitKeyOfTheDefaultProviderAndTheStrongForm)
{
    const std::string key = UpdaterSettings::kDefaultCacheKey;
    const std::string text = "PFNFUlZFUiBpZD0iMSIvPg==";
    unsigned char weak[16] = {};
    std::memcpy(weak, kDigest, 5); // the first five bytes of MD5("Qm7vTx2Lp9Rz4Kw1Hd"), then zeros
    std::string sealed;
    ASSERT_TRUE(EncryptBuffer(key, text, sealed));
    EXPECT_EQ(sealed, Rc4(weak, 16, text));
    EXPECT_EQ(sealed.size(), text.size());
    std::string back;
    ASSERT_TRUE(DecryptBuffer(key, sealed, back));
    EXPECT_EQ(back, text);

    ASSERT_TRUE(EncryptBuffer(key, text, sealed, true));
    EXPECT_EQ(sealed, Rc4(kDigest, 16, text));
}

TEST(CacheFile, ReadsBothKeyFormsAndIsWrittenOnce)
{
    ScratchDir sys(L"cache-scratch");
    CXMLProcessor reader(sys.dir, UpdaterSettings{});
    const std::string doc = "<SERVER id=\"A\"><NAME>\xbd\xc7\xb0\xc5\xb7\xa1</NAME></SERVER>\r\n";
    reader.SetText(doc);
    reader.SaveCache();
    std::string file = ReadFile(reader.CachePath());
    EXPECT_EQ(file.size(), Base64Encode(doc).size()) << "no header, length or checksum";
    ASSERT_TRUE(reader.LoadCache());
    EXPECT_EQ(reader.Text(), doc);

    reader.SetText("<SERVER id=\"B\"/>");
    reader.SaveCache();
    EXPECT_EQ(ReadFile(reader.CachePath()), file) << "a cache, once written, is kept";

    // A cache of the 128-bit form (an enhanced provider's) is read as well.
    WriteFile(reader.CachePath(), Rc4(kDigest, 16, Base64Encode(doc)));
    ASSERT_TRUE(reader.LoadCache());
    EXPECT_EQ(reader.Text(), doc);
    // Neither form: unreadable.
    WriteFile(reader.CachePath(), "\x01\x02\x03\x04garbage");
    EXPECT_FALSE(reader.LoadCache());
    ::DeleteFileW(reader.CachePath().c_str());
    EXPECT_FALSE(reader.LoadCache());
}

TEST(FileSha1Hex, HashesInChunksAndTellsAnUnreadableFile)
{
    ScratchDir dir(L"sha-scratch");
    WriteFile(dir.dir + L"abc", "abc");
    EXPECT_EQ(FileSha1Hex(dir.dir + L"abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    WriteFile(dir.dir + L"big", std::string(1000000, 'a')); // many 16,000-byte chunks
    EXPECT_EQ(FileSha1Hex(dir.dir + L"big"), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    WriteFile(dir.dir + L"empty", "");
    EXPECT_EQ(FileSha1Hex(dir.dir + L"empty"), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(FileSha1Hex(dir.dir + L"missing"), "");
}

TEST(StaffCode, FirstWordWithABound)
{
    ScratchDir dir(L"staff-scratch");
    const std::wstring file = dir.dir + L"code.dat";
    struct {
        std::string content;
        std::string code;
    } cases[] = {
        {"  TVSTAFF-DEMO-01\r\nsecond line", "TVSTAFF-DEMO-01"},
        {"1234567890123456789", "1234567890123456789"}, // 19 bytes: the longest code
        {"12345678901234567890", ""},                   // 20 bytes: no code
        {std::string(40, 'X') + " tail", ""},           // a 40-byte word does not overflow
        {"", ""},
        {"\r\n\t ", ""},
    };
    for (const auto& c : cases) {
        WriteFile(file, c.content);
        EXPECT_EQ(staff::ReadStaffCode(file), c.code) << c.content;
    }
    ::DeleteFileW(file.c_str());
    EXPECT_EQ(staff::ReadStaffCode(file), "");
}

TEST(StaffCode, OnlyTheLibraryInTheProgramFolderAndItsExportDecide)
{
    ScratchDir dir(L"staff-lib-scratch");
    const std::wstring code = dir.dir + L"code.dat";
    const std::wstring library = dir.dir + L"Crewpane.dll";
    WriteFile(code, "TVSTAFF-DEMO-01");
    EXPECT_EQ(staff::CheckStaffCode(library, code), 0) << "no library";
    ASSERT_TRUE(::CopyFileW((Folder() + L"Crewpane.dll").c_str(), library.c_str(), FALSE));
    EXPECT_NE(staff::CheckStaffCode(library, code), 0);
    WriteFile(code, "TVSTAFF-DEMO-0");
    EXPECT_EQ(staff::CheckStaffCode(library, code), 0) << "a code it does not know";
    ::DeleteFileW(code.c_str());
    EXPECT_EQ(staff::CheckStaffCode(library, code), 0) << "the empty code";
    WriteFile(code, "TVSTAFF-DEMO-01");
    for (const wchar_t* stub : {L"crewpane_noexport.dll", L"crewpane_zero.dll"}) {
        ASSERT_TRUE(::CopyFileW((Folder() + stub).c_str(), library.c_str(), FALSE)) << stub;
        EXPECT_EQ(staff::CheckStaffCode(library, code), 0);
    }
    // The library is freed after the call: it can be replaced.
    EXPECT_TRUE(::DeleteFileW(library.c_str()));
}

TEST(SkinProgress, StartsEmptyAndIsFullAfterTheLastStep)
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
    HWND place = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 20, 20, 362, 20, parent, nullptr, nullptr, nullptr);
    // Nine 8-pixel slices, each its own colour.
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP skin = ::CreateCompatibleBitmap(screen, 72, 16);
    HGDIOBJ old = ::SelectObject(mem, skin);
    for (int i = 0; i < 9; ++i) {
        RECT r{i * 8, 0, i * 8 + 8, 16};
        HBRUSH b = ::CreateSolidBrush(RGB(20 * i, 10, 10));
        ::FillRect(mem, &r, b);
        ::DeleteObject(b);
    }
    ::SelectObject(mem, old);
    {
        const int n = 3;
        CSkinProgress bar(CWnd::FromHandle(place), n, skin);
        ASSERT_NE(bar.GetSafeHwnd(), nullptr);
        CRect client;
        bar.GetClientRect(&client);
        const int w = client.Width(), h = client.Height();
        auto colourAt = [&](int x) {
            HBITMAP target = ::CreateCompatibleBitmap(screen, w, h);
            HGDIOBJ prev = ::SelectObject(mem, target);
            bar.Draw(mem, w, h);
            COLORREF c = ::GetPixel(mem, x, h / 2);
            ::SelectObject(mem, prev);
            ::DeleteObject(target);
            return c;
        };
        EXPECT_EQ(colourAt(w / 2), RGB(140, 10, 10)) << "empty: the track (slice 7)";
        for (int i = 0; i < n; ++i)
            bar.StepIt();
        EXPECT_EQ(bar.GetPos(), n);
        EXPECT_EQ(CSkinProgress::DoneEnd(w, 8, bar.GetPos(), 0, n), w - 8);
        EXPECT_EQ(colourAt(w / 2 + 12), RGB(80, 10, 10)) << "full: the done fill (slice 4)";
        bar.StepIt();
        EXPECT_EQ(bar.GetPos(), n) << "never past the range";
    }
    // With no file the range is one step.
    CSkinProgress single(CWnd::FromHandle(place), 0, skin);
    EXPECT_EQ(single.GetUpper(), 1);
    single.StepIt();
    EXPECT_EQ(single.GetPos(), single.GetUpper());
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(skin);
    ::DestroyWindow(parent);
}

TEST(ListBoxST, LinesKeepTheirIconUntilEmptied)
{
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hwnd = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 0, 200, 100,
                                  parent, reinterpret_cast<HMENU>(1002), nullptr, nullptr);
    CListBoxST list;
    ASSERT_TRUE(list.SubclassWindow(hwnd));
    EXPECT_EQ(list.AddLine(L"New module\na.dll", 0), 0);
    EXPECT_EQ(list.AddLine(L"Module updated\nb.dll", 1), 1);
    EXPECT_EQ(list.GetImage(0), 0);
    EXPECT_EQ(list.GetImage(1), 1);
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetImage(0), -1);
    list.DestroyWindow();
    ::DestroyWindow(parent);
}
