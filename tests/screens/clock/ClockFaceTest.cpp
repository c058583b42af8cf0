#include "screens/clock/ClockFace.h"

#include <gtest/gtest.h>

TEST(ClockFace, TwelveHourDialAndTaskBarTitle)
{
    struct Case {
        int hour, minute, second;
        const wchar_t *ampm, *time, *title;
    } cases[] = {
        {12, 30, 5, L"PM", L"12:30:05", L"12:30:05"}, {0, 30, 5, L"AM", L"00:30:05", L"00:30:05"},
        {13, 0, 0, L"PM", L"01:00:00", L"13:00:00"},  {11, 59, 59, L"AM", L"11:59:59", L"11:59:59"},
        {23, 1, 2, L"PM", L"11:01:02", L"23:01:02"},
    };
    for (const auto& c : cases) {
        ClockTexts t = MakeClockTexts({2026, 12, 27, 0, c.hour, c.minute, c.second});
        EXPECT_EQ(t.ampm, c.ampm) << c.hour;
        EXPECT_EQ(t.time, c.time) << c.hour;
        EXPECT_EQ(t.title, c.title) << c.hour;
    }
}

TEST(ClockFace, DateLineNamesTheWeekday)
{
    EXPECT_EQ(MakeClockTexts({2026, 12, 27, 0, 9, 0, 0}).date, L"2026년 12월 27일 일요일");
    EXPECT_EQ(MakeClockTexts({2027, 1, 2, 6, 9, 0, 0}).date, L"2027년 01월 02일 토요일");
}
