#pragma once
// CTime (a local calendar time in seconds since 1970) and CTimeSpan.
#include "platform/framework/String.h"

#include <cstdint>

// winbase.h's old alias of GetTickCount would rename CTime::GetCurrentTime.
#undef GetCurrentTime

class FRAMEWORK_API CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(int64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
    {
    }
    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    auto operator<=>(const CTimeSpan&) const = default;
    CTimeSpan operator+(CTimeSpan o) const { return m_span + o.m_span; }
    CTimeSpan operator-(CTimeSpan o) const { return m_span - o.m_span; }

private:
    int64_t m_span = 0;
};

class FRAMEWORK_API CTime {
public:
    CTime() = default;
    CTime(__time64_t t) : m_time(t) {}
    // A local time; out-of-range fields are normalised as mktime does.
    CTime(int year, int month, int day, int hour, int minute, int second);
    CTime(const SYSTEMTIME& st);
    static CTime GetCurrentTime();

    __time64_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const; // 1-12
    int GetDay() const;   // 1-31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday
    bool GetAsSystemTime(SYSTEMTIME& st) const;
    // strftime codes (%Y %m %d %H %M %S %a %A %p ...) on the local time.
    CString Format(LPCWSTR format) const;

    auto operator<=>(const CTime&) const = default;
    CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTotalSeconds()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTotalSeconds()); }

private:
    bool Local(struct tm& out) const;
    __time64_t m_time = 0;
};
