#pragma once
// The query rules of the screens' date pickers, apart from the controls so they test natively.
#include <cstdint>

namespace screenbase {

// Local-calendar year, month and day of a time in seconds; a time that cannot be
// converted gives 0 in each part.
struct LocalDay {
    int year = 0, month = 0, day = 0;
    bool operator==(const LocalDay&) const = default;
};
LocalDay ToLocalDay(std::int64_t seconds);

// A single picker closed on `picked`: true when a query is due (the day differs from the stored
// one). The caller runs the query first and then stores the picked time, so the query still
// sees the previous date.
bool SinglePickerNeedsQuery(std::int64_t picked, std::int64_t stored);

// A start or end picker closed. When a query is due, says whether the other picker must follow
// the picked time (the start would otherwise lie after the end).
struct PairCloseUp {
    bool query = false;
    bool moveOther = false;
};
PairCloseUp PairPickerCloseUp(bool startClosed, std::int64_t picked, std::int64_t stored, std::int64_t other);

// 00:00:00 local time of the same month and day one year before `seconds`; 29 February, which
// the year before lacks, gives 28 February. A time that cannot be converted gives 0.
std::int64_t YearBefore(std::int64_t seconds);

// The first selectable moment: 1 January 2000, 00:00:00 local time.
std::int64_t CalendarRangeStart();

} // namespace screenbase
