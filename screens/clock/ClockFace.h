#pragma once
// The texts of the clock face for one local time; kept apart from drawing so they test natively.
#include <string>

struct ClockTime {
    int year, month, day; // month 1-12
    int weekday;          // 0 = Sunday
    int hour, minute, second;
};

struct ClockTexts {
    std::wstring date;  // "2026년 12월 27일 일요일"
    std::wstring ampm;  // "AM" below 12 o'clock, else "PM"
    std::wstring time;  // on a 12-hour dial: 13-23 become 1-11, 0 and 12 stay
    std::wstring title; // 24-hour time, shown in the task bar
};

ClockTexts MakeClockTexts(const ClockTime& t);
