#include "screenbase/common/PickerDates.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace screenbase;

namespace {
std::int64_t Local(int y, int m, int d, int hh = 12)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hh;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}
} // namespace

TEST(PickerDates, SinglePickerQueriesOnlyWhenTheDayChanges)
{
    EXPECT_FALSE(SinglePickerNeedsQuery(Local(2026, 12, 27, 9), Local(2026, 12, 27, 18)));
    EXPECT_TRUE(SinglePickerNeedsQuery(Local(2026, 11, 27), Local(2026, 12, 27))); // month only
    EXPECT_TRUE(SinglePickerNeedsQuery(Local(2025, 12, 27), Local(2026, 12, 27))); // year only
    EXPECT_TRUE(SinglePickerNeedsQuery(Local(2026, 12, 27), 0));                   // nothing stored yet
}

TEST(PickerDates, StartAfterEndMovesTheOtherPicker)
{
    struct Case {
        bool startClosed;
        std::int64_t picked, stored, other;
        bool query, moveOther;
    } cases[] = {
        {true, Local(2026, 12, 20), Local(2026, 12, 1), Local(2026, 12, 27), true, false},
        {true, Local(2026, 12, 28), Local(2026, 12, 1), Local(2026, 12, 27), true, true},
        {false, Local(2026, 11, 30), Local(2026, 12, 27), Local(2026, 12, 1), true, true},
        {false, Local(2026, 12, 27, 9), Local(2026, 12, 27, 15), Local(2026, 12, 1), false, false},
    };
    for (const auto& c : cases) {
        PairCloseUp r = PairPickerCloseUp(c.startClosed, c.picked, c.stored, c.other);
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.moveOther, c.moveOther);
    }
}

TEST(PickerDates, RangeStartsOnTheFirstDayOf2000)
{
    EXPECT_EQ(ToLocalDay(CalendarRangeStart()), (LocalDay{2000, 1, 1}));
    EXPECT_EQ(ToLocalDay(CalendarRangeStart() - 1), (LocalDay{1999, 12, 31}));
}

TEST(PickerDates, OneYearBeforeStartsAtMidnightAndLeapDaysTakeTheLastOfFebruary)
{
    struct Case {
        std::int64_t end;
        LocalDay start;
    } cases[] = {
        {Local(2026, 12, 27, 15), {2025, 12, 27}},
        {Local(2028, 2, 29, 10), {2027, 2, 28}}, // the year before has no 29 February
        {Local(2027, 3, 1), {2026, 3, 1}},
        {Local(2026, 1, 1), {2025, 1, 1}},
    };
    for (const auto& c : cases) {
        std::int64_t start = YearBefore(c.end);
        EXPECT_EQ(ToLocalDay(start), c.start);
        EXPECT_EQ(ToLocalDay(start - 1), ToLocalDay(start - 86400)) << "not midnight";
    }
}
