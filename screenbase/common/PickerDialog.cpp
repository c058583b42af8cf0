#include "screenbase/common/ScreenBase.h"

#include <ctime>

namespace screenbase {
namespace {
SYSTEMTIME ToSystemTime(std::int64_t seconds)
{
    SYSTEMTIME st{};
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (localtime_s(&parts, &t) != 0)
        return st;
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    st.wSecond = static_cast<WORD>(parts.tm_sec);
    return st;
}
} // namespace

std::int64_t PickerTime(CDateTimeCtrl& picker)
{
    SYSTEMTIME st{};
    if (DateTime_GetSystemtime(picker.GetSafeHwnd(), &st) != GDT_VALID)
        return 0;
    std::tm parts{};
    parts.tm_year = st.wYear - 1900;
    parts.tm_mon = st.wMonth - 1;
    parts.tm_mday = st.wDay;
    parts.tm_hour = st.wHour;
    parts.tm_min = st.wMinute;
    parts.tm_sec = st.wSecond;
    parts.tm_isdst = -1;
    std::time_t t = std::mktime(&parts);
    return t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t);
}

void SetPickerTime(CDateTimeCtrl& picker, std::int64_t seconds)
{
    SYSTEMTIME st = ToSystemTime(seconds);
    DateTime_SetSystemtime(picker.GetSafeHwnd(), GDT_VALID, &st);
}

void SetPickerRange(CDateTimeCtrl& picker)
{
    SYSTEMTIME range[2] = {ToSystemTime(CalendarRangeStart()),
                           ToSystemTime(static_cast<std::int64_t>(std::time(nullptr)))};
    DateTime_SetRange(picker.GetSafeHwnd(), GDTR_MIN | GDTR_MAX, range);
}

} // namespace screenbase

namespace screenbase {

void BindControls(CDataExchange* dx, std::initializer_list<std::pair<int, CWnd*>> controls)
{
    for (const auto& [id, control] : controls)
        DDX_Control(dx, id, *control);
}

void PairPickerClosed(bool startClosed, CDateTimeCtrl& start, CDateTimeCtrl& end, std::int64_t& storedStart,
                      std::int64_t& storedEnd, const std::function<void()>& query)
{
    CDateTimeCtrl& closed = startClosed ? start : end;
    CDateTimeCtrl& other = startClosed ? end : start;
    std::int64_t& stored = startClosed ? storedStart : storedEnd;
    std::int64_t& otherStored = startClosed ? storedEnd : storedStart;

    std::int64_t picked = PickerTime(closed);
    PairCloseUp step = PairPickerCloseUp(startClosed, picked, stored, PickerTime(other));
    if (!step.query)
        return;
    if (step.moveOther) {
        SetPickerTime(other, picked);
        otherStored = picked;
    }
    query(); // before the store: the query still sees the previous day
    stored = picked;
}

void SinglePickerClosed(CDateTimeCtrl& picker, std::int64_t& stored, const std::function<void()>& query)
{
    std::int64_t picked = PickerTime(picker);
    if (!SinglePickerNeedsQuery(picked, stored))
        return;
    query(); // before the store: the query still sees the previous day
    stored = picked;
}

} // namespace screenbase
