#include "screenbase/common/PickerDates.h"

#include <ctime>

namespace screenbase {

LocalDay ToLocalDay(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    if (localtime_s(&parts, &t) != 0)
        return {};
#else
    if (!localtime_r(&t, &parts))
        return {};
#endif
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

bool SinglePickerNeedsQuery(std::int64_t picked, std::int64_t stored)
{
    return !(ToLocalDay(picked) == ToLocalDay(stored));
}

PairCloseUp PairPickerCloseUp(bool startClosed, std::int64_t picked, std::int64_t stored, std::int64_t other)
{
    PairCloseUp r;
    if (ToLocalDay(picked) == ToLocalDay(stored))
        return r;
    r.query = true;
    std::int64_t start = startClosed ? picked : other;
    std::int64_t end = startClosed ? other : picked;
    r.moveOther = start > end;
    return r;
}

std::int64_t YearBefore(std::int64_t seconds)
{
    LocalDay day = ToLocalDay(seconds);
    if (day.year == 0)
        return 0;
    std::tm parts{};
    parts.tm_year = day.year - 1 - 1900;
    parts.tm_mon = day.month - 1;
    parts.tm_mday = day.month == 2 && day.day == 29 ? 28 : day.day;
    parts.tm_isdst = -1;
    std::time_t t = std::mktime(&parts);
    return t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t);
}

std::int64_t CalendarRangeStart()
{
    std::tm parts{};
    parts.tm_year = 100;
    parts.tm_mon = 0;
    parts.tm_mday = 1;
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

} // namespace screenbase
