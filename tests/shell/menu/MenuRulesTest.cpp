#include "shell/menu/MenuRules.h"

#include <gtest/gtest.h>

using namespace menu;

TEST(LogoutTimes, DurationShowsWholeHours)
{
    // 25 h 3 min 4 s: the hours are not taken mod 24.
    EXPECT_EQ(FormatDuration(25 * 3600 + 3 * 60 + 4), L"25: 03: 04");
    EXPECT_EQ(FormatDuration(59), L"00: 00: 59");
    EXPECT_EQ(FormatDuration(-5), L"00: 00: 00");
    EXPECT_EQ(FormatClock(-1, -1, -1), L"-1: -1: -1");
}

TEST(Settings1001, ClampsAndLeadingNumbers)
{
    struct Case {
        const wchar_t* text;
        int count, time;
    } cases[] = {{L"3", 5, 3},       {L"45", 30, 45 >= 60 ? 60 : 45}, {L"", 5, 1}, {L"0", 5, 1}, {L"99", 30, 60},
                 {L"12abc", 12, 12}, {L"99999999999", 30, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampRunScreenCount(LeadingNumber(c.text)), c.count) << c.text;
        EXPECT_EQ(ClampFillMessageTime(LeadingNumber(c.text)), c.time) << c.text;
    }
}

TEST(FixedNumbers, ReadAtTheirPlacesAndRoundTrip)
{
    const int v[5] = {1, 20, 300, 4000, 50000};
    const std::wstring text = FormatFixedNumbers(v, 5);
    EXPECT_EQ(text, L"000001 000020 000300 004000 050000");
    EXPECT_EQ(ReadFixedNumbers(text, 5), (std::vector<int>{1, 20, 300, 4000, 50000}));
    // A short or empty text gives zeros for what is missing.
    EXPECT_EQ(ReadFixedNumbers(L"000007", 3), (std::vector<int>{7, 0, 0}));
}

TEST(Toolbar, ValuesAndDefaults)
{
    auto item = ParseToolbarValue(L"1201,호가클릭");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->number, L"1201");
    EXPECT_EQ(item->name, L"호가클릭");
    EXPECT_FALSE(ParseToolbarValue(L""));
    EXPECT_EQ(FormatToolbarValue(*item), L"1201,호가클릭");
    EXPECT_EQ(ParseToolbarValue(L"1201,abcdefghijklmnopqrstuvwxyz")->name.size(), 19u);

    auto grade52 = DefaultToolbar(55, 52);
    ASSERT_EQ(grade52.size(), 5u);
    EXPECT_EQ(grade52[3].number, L"1601");
    EXPECT_EQ(grade52[4].number, L"1601");
    EXPECT_EQ(DefaultToolbar(54, 0)[4].name, L"구좌수변경");
    EXPECT_EQ(DefaultToolbar(55, 51)[2].number, L"1204");
}

TEST(TypedNumbers, HistoryAndTheFourthDigit)
{
    EXPECT_FALSE(TypedScreenNumber(L"120"));
    EXPECT_EQ(TypedScreenNumber(L"1201"), 1201);
    EXPECT_FALSE(TypedScreenNumber(L"0999"));
    EXPECT_FALSE(TypedScreenNumber(L"abcd"));

    std::vector<int> h;
    AddToHistory(h, 1201);
    AddToHistory(h, 1203);
    AddToHistory(h, 1201);
    EXPECT_EQ(h, (std::vector<int>{1203, 1201}));
    for (int n = 2000; n < 2010; ++n)
        AddToHistory(h, n);
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h.front(), 2000); // both older numbers dropped, newest last
    EXPECT_EQ(h.back(), 2009);
}

TEST(HistoryFile, FormatAndParse)
{
    const std::string text = FormatHistory({{1201, '?', '?'}, {1204, '_', '?'}, {1201, '?', '?'}});
    EXPECT_EQ(text, "3\n1201 ? ?\n1204 _ ?\n1201 ? ?\n");
    auto lines = ParseHistory(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].marker1, '_');

    EXPECT_TRUE(ParseHistory("0\n").empty());
    EXPECT_TRUE(ParseHistory("31\n1201 ? ?\n").empty());
    EXPECT_TRUE(ParseHistory("").empty());
    // A broken line keeps what was read before it.
    EXPECT_EQ(ParseHistory("3\n1201 ? ?\nxx").size(), 1u);
    EXPECT_EQ(LayoutKey(0, 1201, L"POSITION"), L"00_1201_POSITION");
}

TEST(ScreenTable, CascadeAndAccounts)
{
    EXPECT_EQ(CascadeFor(3).x, 80);
    EXPECT_EQ(CascadeFor(13).y, 140);

    EXPECT_EQ(CheckScreenAccount(screens::FindScreen(1201), false, true, true), 1);
    EXPECT_EQ(CheckScreenAccount(screens::FindScreen(2101), true, false, true), 2);
    EXPECT_EQ(CheckScreenAccount(screens::FindScreen(1401), false, false, false), -1);
    EXPECT_EQ(CheckScreenAccount(screens::FindScreen(1105), false, false, false), 0);
}

TEST(ScreenTable, ScreensOpenInsideTheWorkAreaClearOfTheBar)
{
    const Area work{0, 0, 1280, 800};
    const Area topBar{0, 0, 1280, 62};
    struct Case {
        const char* what;
        Area window;
        std::optional<Area> bar;
        Area expected;
    };
    const Case cases[] = {
        {"the first cascade place lies under the bar", {20, 50, 420, 350}, topBar, {20, 62, 420, 362}},
        {"no bar shown: the cascade place stands", {20, 50, 420, 350}, std::nullopt, {20, 50, 420, 350}},
        {"clear of the bar already", {40, 80, 440, 380}, topBar, {40, 80, 440, 380}},
        {"a bar beside it covers nothing", {500, 10, 900, 310}, Area{0, 0, 400, 62}, {500, 10, 900, 310}},
        {"wider than the screen: narrowed to it", {100, 100, 1500, 400}, topBar, {0, 100, 1280, 400}},
        {"past the right edge", {1000, 100, 1400, 300}, topBar, {880, 100, 1280, 300}},
        {"past the bottom", {10, 700, 210, 900}, topBar, {10, 600, 210, 800}},
        {"a saved place off the screen's top left", {-50, -30, 350, 270}, topBar, {0, 62, 400, 362}},
        {"a bar at the bottom: the caption goes above it",
         {20, 770, 420, 810},
         Area{0, 760, 1280, 800},
         {20, 720, 420, 760}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Area got = FitScreenWindow(c.window, work, c.bar, 25);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
}

TEST(SoundPaths, ShortenedInTheMiddle)
{
    // One pixel a character.
    const auto width = [](std::wstring_view t) { return static_cast<int>(t.size()); };
    const std::wstring path = L"C:\\Program Files\\Tavrin\\Sound\\fill.wav";
    struct Case {
        int room;
        const wchar_t* shown;
    };
    for (const Case& c :
         {Case{100, path.c_str()}, Case{30, L"C:\\...\\Tavrin\\Sound\\fill.wav"}, Case{22, L"C:\\...\\Sound\\fill.wav"},
          Case{16, L"C:\\...\\fill.wav"}, Case{5, L"C:\\...\\fill.wav"}}) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(ShortenPathMiddle(path, c.room, width), c.shown);
    }
    // Nothing to leave out between the root and the file.
    EXPECT_EQ(ShortenPathMiddle(L"C:\\fill.wav", 3, width), L"C:\\fill.wav");
    EXPECT_EQ(ShortenPathMiddle(L"", 3, width), L"");
}

TEST(MakeRoom, ChoosesByCloseOrder)
{
    // Oldest first: 1204, then 1201 (two open), then 1205.
    const std::vector<OpenScreenView> open = {{0, 1204, 1}, {1, 1201, 2}, {2, 1205, 1}, {3, 1201, 2}};
    EXPECT_FALSE(ChooseScreenToClose(open, 3, 4, 0, 1205));
    EXPECT_EQ(ChooseScreenToClose(open, 4, 4, 0, 1205), 0u);
    // Same-number first wins even when older screens exist.
    EXPECT_EQ(ChooseScreenToClose(open, 4, 4, 1, 1205), 2u);
    // No same number: the first with more than one window.
    EXPECT_EQ(ChooseScreenToClose(open, 4, 4, 1, 1302), 1u);
    EXPECT_EQ(ChooseScreenToClose({{5, 1204, 1}}, 1, 1, 1, 1302), 5u);
}

TEST(Notifier, Placement)
{
    const Area bottomBar{0, 0, 1280, 770};
    auto p = PlaceNotifier(bottomBar, 1280, 800, 3, 170, 110);
    EXPECT_EQ(p.placement, 4);
    EXPECT_EQ(p.steps, 55);
    EXPECT_EQ(p.stepDelay, 1);
    EXPECT_EQ(p.startX, 1110);
    EXPECT_EQ(p.startY, 770);
    EXPECT_EQ(PlaceNotifier(bottomBar, 1280, 800, 0, 170, 110).placement, 1);
    EXPECT_EQ(PlaceNotifier(bottomBar, 1280, 800, 2, 170, 110).placement, 2);

    // Taskbar at the right: every corner gives the top right.
    const Area rightBar{0, 0, 1220, 800};
    for (int corner : {0, 1, 2, 3})
        EXPECT_EQ(PlaceNotifier(rightBar, 1280, 800, corner, 170, 110).placement, 3) << corner;

    // The centre is honoured: the middle of the work area.
    auto c = PlaceNotifier(bottomBar, 1280, 800, 4, 170, 110);
    EXPECT_EQ(c.placement, 5);
    EXPECT_EQ(c.startX, (1280 - 170) / 2);
    EXPECT_EQ(c.startY, (770 - 110) / 2);
}
