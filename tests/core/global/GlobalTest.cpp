#include "core/global/Global.h"
#include "core/global/LogPurge.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/services/LogThread.h"
#include "core/services/SoundThread.h"

#include "tests/core/services/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <mutex>

namespace {

std::wstring DayName(std::int64_t t, const wchar_t* kind)
{
    struct tm local {};
    __time64_t v = t;
    _localtime64_s(&local, &v);
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%04d%02d%02d.%ls.log", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, kind);
    return buf;
}

void Touch(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ManualTicks : public CTickSource {
public:
    UINT Begin(CMMTimer&, UINT, UINT) override { return 1; }
    void End(UINT) override {}
};

} // namespace

TEST(LogPurge, DeletesOnlyTheProgramsOwnLogsOlderThan30Days)
{
    std::wstring folder = MakeTestFolder(L"tavrin_purge_test");
    std::int64_t now = _time64(nullptr);
    std::wstring old1 = DayName(now - 40 * 86400, L"m"), old2 = DayName(now - 31 * 86400 - 86400, L"c");
    std::wstring recent = DayName(now - 86400, L"o");
    const std::wstring others[] = {L"notes.txt", L"20000101_report.txt", L"20000101.x.log", L"20001399.m.log"};
    for (const auto& f : {old1, old2, recent})
        Touch(folder + f);
    for (const auto& f : others)
        Touch(folder + f);
    CreateDirectoryW((folder + L"20000101.t.log").c_str(), nullptr); // a folder with a log's name

    EXPECT_EQ(PurgeOldLogFiles(folder, now), 2);
    EXPECT_FALSE(Exists(folder + old1));
    EXPECT_FALSE(Exists(folder + old2));
    EXPECT_TRUE(Exists(folder + recent));
    for (const auto& f : others)
        EXPECT_TRUE(Exists(folder + f)) << f; // not ours, or no date: kept
    EXPECT_TRUE(Exists(folder + L"20000101.t.log"));
    RemoveTree(folder);
}

TEST(CodeHistories, KeepTenDistinctCodesNewestLastAndSortOptions)
{
    CCodeHistories h;
    h.Add(exp_history("101T6000"), 13);
    h.Add(exp_history("KR4201T62500"), 14); // call
    h.Add(exp_history("KR4301T62500"), 14); // put
    h.Add(exp_history("101T6000", L"again"), 13);
    ASSERT_EQ(h.All().size(), 3u);
    EXPECT_STREQ(h.All().back().code, "101T6000");
    EXPECT_EQ(h.All().back().text1, L"again");
    ASSERT_EQ(h.Calls().size(), 1u);
    EXPECT_STREQ(h.Calls()[0].code, "KR4201T62500");
    ASSERT_EQ(h.Puts().size(), 1u);
    EXPECT_STREQ(h.Puts()[0].code, "KR4301T62500");

    for (int i = 0; i < 10; ++i)
        h.Add(exp_history(("C" + std::to_string(i)).c_str()), 106);
    ASSERT_EQ(h.All().size(), 10u);
    EXPECT_STREQ(h.All().front().code, "C0"); // the three earlier codes were dropped, oldest first
    EXPECT_STREQ(h.All().back().code, "C9");

    exp_history found;
    EXPECT_FALSE(h.FindLastOption(found, [](const char*) { return 13; }));
    h.Add(exp_history("KR4201T63000"), 14);
    EXPECT_TRUE(h.FindLastOption(found, [](const char* c) { return c[3] == '2' ? 14 : 0; }));
    EXPECT_STREQ(found.code, "KR4201T63000");
}

TEST(ScreenSets, NameTheirScreens)
{
    std::vector<int> v;
    g_pGlobal->GetOrderEntryScreenNumbers(v);
    EXPECT_EQ(v, (std::vector<int>{1201, 1209, 1302, 2101}));
    EXPECT_TRUE(screens::IsDomesticTradeScreen(1208));
    EXPECT_FALSE(screens::IsDomesticTradeScreen(2101));
    EXPECT_TRUE(screens::IsOverseasScreen(2401));
    EXPECT_TRUE(screens::IsAccountServiceScreen(1111));
    EXPECT_FALSE(screens::IsAccountServiceScreen(1201));
}

TEST(Global, FindSvcGoodsReturnsNoneWhenNoKeyMatches)
{
    CGlobal& g = *g_pGlobal;
    tag_pk_svc_goods_list out;
    std::memset(&out, 0x55, sizeof out);
    EXPECT_FALSE(g.FindSvcGoods(7, &out));
    EXPECT_EQ(out.goods_key, 0);
    EXPECT_EQ(out.min_deposit, 0);

    g.m_SvcGoods.push_back({1, "A", 1000});
    g.m_SvcGoods.push_back({2, "B", 2000});
    EXPECT_FALSE(g.FindSvcGoods(3, &out)); // not the last record
    EXPECT_EQ(out.goods_key, 0);
    EXPECT_TRUE(g.FindSvcGoods(1, &out));
    EXPECT_EQ(out.min_deposit, 1000);
    g.m_SvcGoods.clear();
}

TEST(Global, PathsFollowTheProgramFolder)
{
    CGlobal& g = *g_pGlobal;
    CString program = ProgramFolder().c_str();
    EXPECT_EQ(g.Paths().programFolder, program);
    EXPECT_EQ(g.Paths().logFolder, program + L"Log\\");
    EXPECT_EQ(g.Paths().htmlFolder, program + L"Data\\Html\\");
    EXPECT_EQ(g.Paths().updaterSpare, program + L"Data\\Updater\\Updater.exe");
    EXPECT_EQ(g.Paths().serverIni, program + L"Sys\\server.ini");
    EXPECT_EQ(g.Paths().loginIni, program + L"User\\login.ini");
    g.SetUserPaths(L"kim");
    EXPECT_EQ(g.UserFiles().userFolder, program + L"User\\kim\\");
    EXPECT_EQ(g.UserFiles().chartTemplateFolder, program + L"User\\kim\\chart_template\\");
    EXPECT_EQ(g.UserFiles().shareInfoDat, program + L"User\\kim\\shareinfo.dat");

    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {{L"C:\\a\\b.txt", L"C:\\a\\"}, {L"C:\\a\\", L"C:\\a\\"}, {L"name", L""}, {L"", L""}};
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::PathFolder(c.path), CString(c.folder)) << c.path;
}

TEST(Global, StartsWithItsDefaults)
{
    CGlobal& g = *g_pGlobal;
    const int presets[15] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(g.m_Settings.quantityPresets[i], presets[i]);
    EXPECT_EQ(kScreenBackColour, RGB(230, 230, 220));
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(g.GetFixedFont(n), nullptr) << n;
    EXPECT_EQ(g.GetFixedFont(7), nullptr);
    EXPECT_STREQ(g.FixedFontDescription().lfFaceName, L"굴림");
    EXPECT_EQ(g.FixedFontDescription().lfHeight, 12);
    EXPECT_EQ(g.MakeFont(TRUE, 0, L"Arial", 8), nullptr); // no application main window in a test
    EXPECT_EQ(g.GetFontSlot(0), nullptr);
}

TEST(Global, LoadsTheInstalledSkinsAndIcons)
{
    CGlobal& g = *g_pGlobal;
    g.LoadSkinBitmaps();
    for (int i = 0; i < SKIN_COUNT; ++i)
        EXPECT_NE(g.GetSkin(i), nullptr) << i;
    const BITMAP* login = g.GetSkinInfo(SKIN_LOGIN);
    ASSERT_NE(login, nullptr);
    EXPECT_GT(login->bmWidth, 100);
    EXPECT_NE(login->bmBits, nullptr); // a DIB section, so its pixels can be scanned for the region
    EXPECT_EQ(g.GetSkin(SKIN_COUNT), nullptr);

    g.LoadAppIcons();
    for (int i = 0; i < ICON_COUNT; ++i)
        for (int size : {16, 24, 32})
            EXPECT_NE(g.GetIcon(i, size), nullptr) << i << " " << size;
}

TEST(Global, ClockTicksReachTheMainWindowAndTheNetworkClient)
{
    CGlobal& g = *g_pGlobal;
    HWND wnd = CreateWindowExW(0, L"STATIC", L"clock test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    g.SetMainWindow(wnd);
    ManualTicks ticks;
    g.m_ServerTime.Timer().SetTickSource(&ticks);

    struct tm t {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_isdst = -1;
    g.m_ServerTime.SetTime(_mktime64(&t)); // 09:00:00
    g.m_ServerTime.Start();                // 09:00:01: a start is no tick
    g.m_ServerTime.Timer().Tick();         // 09:00:02
    for (int i = 0; i < 59; ++i)           // ... 09:01:01
        g.m_ServerTime.Timer().Tick();

    MSG msg;
    int minutes = 0;
    while (PeekMessageW(&msg, wnd, UM_MINUTE_TICK, UM_MINUTE_TICK, PM_REMOVE))
        ++minutes;
    EXPECT_EQ(minutes, 1);
    // The keep-alive went out on the 31st tick (no connection here: the send just fails).
    EXPECT_EQ(g.m_ServerTime.KeepAliveCount(), 29u);

    g.m_ServerTime.Timer().Stop();
    g.m_ServerTime.Timer().SetTickSource(nullptr);
    g.SetMainWindow(nullptr);
    DestroyWindow(wnd);
}

TEST(Global, NetworkLogLinesGoToTheMainLog)
{
    std::wstring folder = MakeTestFolder(L"tavrin_global_log_test");
    CLogThread writer;
    writer.SetLogFolder(folder);
    writer.SetClock([] { return std::int64_t{1767225600}; });
    ASSERT_TRUE(writer.Start());
    g_pGlobal->SetLogWriter(&writer);
    g_pGlobal->m_Client.OnLogText(L"연결 끊김");
    g_pGlobal->SetLogWriter(nullptr);
    g_pGlobal->m_Client.OnLogText(L"not written");
    writer.Stop();

    std::string bytes = ReadBytes(folder + CLogThread::FileName(L"", LogKind::Main, 1767225600));
    ASSERT_GT(bytes.size(), 2u);
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text.find(L"not written"), std::wstring::npos);
    ASSERT_EQ(text.size() > 16 ? text[0] : 0, L'[');
    EXPECT_NE(text.find(L"] "), std::wstring::npos);
    EXPECT_NE(text.find(L"연결 끊김\r\n"), std::wstring::npos);
    RemoveTree(folder);
}

TEST(Global, CloseAllScreensEndsEvenWhenAScreenLeavesItsEntry)
{
    CGlobal& g = *g_pGlobal;
    g.CloseAllScreens(); // empty: returns at once

    struct Host : IScreenOwner {
        void CloseScreen(CProcessControl& entry) override { closed.push_back(entry.m_nKey); }
        void StopRealtime(CProcessControl&) override {}
        std::vector<std::uint32_t> closed;
    } host;
    g.SetScreenOwner(&host);
    g.RegisterOpenScreen(11, 1101, static_cast<HWND>(nullptr));
    g.RegisterOpenScreen(11, 1101, static_cast<HWND>(nullptr)); // second registration: one entry
    g.RegisterOpenScreen(12, 1201, static_cast<HWND>(nullptr));
    EXPECT_EQ(g.GetOpenScreenCount(), 2u);
    g.CloseAllScreens();
    EXPECT_EQ(g.GetOpenScreenCount(), 0u);
    EXPECT_EQ(host.closed, (std::vector<std::uint32_t>{11, 12}));
    g.SetScreenOwner(nullptr);
}

TEST(Global, AMessageBoxWithOnlyTheMainWindowOpenReenablesTheMenu)
{
    CGlobal& g = *g_pGlobal;
    HWND main = CreateWindowExW(0, L"STATIC", L"Tavrin", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND menu = CreateWindowExW(0, L"STATIC", L"menu", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(main && menu);
    g.SetMenuWindow(menu);
    EXPECT_EQ(CountOpenWindows(), 1);

    bool menuDisabledDuringBox = false;
    auto previous = AfxSetMessageBoxHook([&](const MessageBoxRequest& r) {
        menuDisabledDuringBox = !IsWindowEnabled(menu) && r.text == L"확인하세요";
        return IDOK;
    });
    EXPECT_EQ(ScreenMessageBox(main, L"확인하세요", L"Tavrin", MB_OK), IDOK);
    AfxSetMessageBoxHook(previous);
    EXPECT_TRUE(menuDisabledDuringBox);
    EXPECT_TRUE(IsWindowEnabled(menu));

    // A kept, hidden dialog is not an open window; a visible one is.
    HWND kept = CreateWindowExW(0, L"STATIC", L"감시설정", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CountOpenWindows(), 1);
    DisableMainWindow();
    EnableMainWindowIfAlone();
    EXPECT_TRUE(IsWindowEnabled(menu));
    DestroyWindow(kept);
    HWND title = CreateWindowExW(0, L"STATIC", L"입금신청", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(CountOpenWindows(), 2);
    DisableMainWindow();
    EnableMainWindowIfAlone();
    EXPECT_FALSE(IsWindowEnabled(menu)); // another program window is open: stays disabled

    SetWindowTitle(title, L"[1401] 입금신청");
    wchar_t text[64];
    GetWindowTextW(title, text, 64);
    EXPECT_STREQ(text, L" [1401] 입금신청");
    g.SetMenuWindow(nullptr);
    for (HWND w : {main, menu, title})
        DestroyWindow(w);
}

TEST(Global, EventSoundsFollowTheMenusSwitches)
{
    struct Host : ISoundEventHost {
        bool IsFillSoundAllOn() const override { return allOn; }
        bool IsEventSoundOn(int event) const override { return event != 3 && event != 6; }
        CString GetEventSoundPath(int event) const override
        {
            return event == 7 ? CString() : CString((L"e" + std::to_wstring(event) + L".wav").c_str());
        }
        CSoundThread* GetSoundThread() override { return thread; }
        bool allOn = true;
        CSoundThread* thread = nullptr;
    } host;
    // Not started: each case's queue is played by hand, so nothing races.
    std::vector<std::wstring> played;
    CSoundThread thread([&](const std::wstring& name) { played.push_back(name); });
    host.thread = &thread;

    CGlobal& g = *g_pGlobal;
    HWND wnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    g.SetSoundEventHost(&host);
    g.PlayEventSound(1); // without a main window: nothing
    EXPECT_EQ(thread.QueuedCount(), 0u);
    g.SetMainWindow(wnd);

    struct Case {
        int event;
        bool allOn;
        std::wstring expect; // empty: no sound
    } cases[] = {
        {1, true, L"e1.wav"},
        {1, false, L""},
        {3, true, L""},        // own switch off
        {5, false, L"e5.wav"}, // order sounds ignore the fill switch
        {6, true, L""},
        {7, true, L""}, // empty path
        {10, false, std::wstring(g.Paths().soundFolder.GetString()) + L"Deposit(Alarm).wav"},
        {0, true, L""},
        {11, true, L""},
    };
    for (const auto& c : cases) {
        played.clear();
        host.allOn = c.allOn;
        g.PlayEventSound(c.event);
        thread.PlayNext();
        if (c.expect.empty())
            EXPECT_TRUE(played.empty()) << c.event;
        else
            EXPECT_EQ(played, std::vector<std::wstring>{c.expect}) << c.event;
    }
    g.SetSoundEventHost(nullptr);
    g.SetMainWindow(nullptr);
    DestroyWindow(wnd);
}

TEST(Global, ANewMasterCodeStoreBecomesCurrentAndEmptiesTheOrderStores)
{
    CGlobal& g = *g_pGlobal;
    int resets = 0;
    g.SetStoreResetHook([&] { ++resets; });
    auto* first = new CMasterCodeStore();
    g.SetMasterCodeStore(first);
    EXPECT_EQ(CurrentMasterCodeStore().get(), first);
    EXPECT_EQ(g.m_pMasterCode, first);
    g.SetMasterCodeStore(new CMasterCodeStore()); // the first is freed
    EXPECT_NE(CurrentMasterCodeStore().get(), first);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(g.GetProductKind("nocode"), 0);
    g.SetStoreResetHook({});
    g.SetMasterCodeStore(nullptr);
    EXPECT_EQ(CurrentMasterCodeStore(), nullptr);
}
