#include "screens/clock/ClockFace.h"

#include <cwchar>

namespace {
const wchar_t* const kWeekdays[7] = {L"일요일", L"월요일", L"화요일", L"수요일", L"목요일", L"금요일", L"토요일"};

std::wstring Format(const wchar_t* fmt, int a, int b, int c)
{
    wchar_t buf[32];
    std::swprintf(buf, sizeof buf / sizeof buf[0], fmt, a, b, c);
    return buf;
}
} // namespace

ClockTexts MakeClockTexts(const ClockTime& t)
{
    ClockTexts out;
    int wd = (t.weekday >= 0 && t.weekday < 7) ? t.weekday : 0;
    out.date = Format(L"%04d년 %02d월 %02d일 ", t.year, t.month, t.day) + kWeekdays[wd];
    out.ampm = t.hour < 12 ? L"AM" : L"PM";
    int dial = t.hour > 12 ? t.hour - 12 : t.hour;
    out.time = Format(L"%02d:%02d:%02d", dial, t.minute, t.second);
    out.title = Format(L"%02d:%02d:%02d", t.hour, t.minute, t.second);
    return out;
}
