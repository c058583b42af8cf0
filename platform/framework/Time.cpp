#include "platform/framework/Time.h"

#include <ctime>

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    m_time = _mktime64(&t);
}

CTime::CTime(const SYSTEMTIME& st) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond) {}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

bool CTime::Local(struct tm& out) const
{
    return _localtime64_s(&out, &m_time) == 0;
}

#define FW_FIELD(name, expr)                                                                                           \
    int CTime::name() const                                                                                            \
    {                                                                                                                  \
        struct tm t {};                                                                                                \
        return Local(t) ? (expr) : 0;                                                                                  \
    }
FW_FIELD(GetYear, t.tm_year + 1900)
FW_FIELD(GetMonth, t.tm_mon + 1)
FW_FIELD(GetDay, t.tm_mday)
FW_FIELD(GetHour, t.tm_hour)
FW_FIELD(GetMinute, t.tm_min)
FW_FIELD(GetSecond, t.tm_sec)
FW_FIELD(GetDayOfWeek, t.tm_wday + 1)
#undef FW_FIELD

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t {};
    if (!Local(t))
        return false;
    st = SYSTEMTIME{};
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    return true;
}

CString CTime::Format(LPCWSTR format) const
{
    struct tm t {};
    if (!format || !Local(t))
        return CString();
    wchar_t buffer[256];
    size_t n = wcsftime(buffer, 256, format, &t);
    return CString(buffer, static_cast<int>(n));
}
