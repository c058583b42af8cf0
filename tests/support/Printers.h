#pragma once
// Lets GoogleTest print framework strings as text (UTF-8) in failure messages.
#include "platform/framework/String.h"

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << "L\"" << AfxToNarrow(s, CP_UTF8).GetString() << "\"";
}
inline void PrintTo(const CStringA& s, std::ostream* os)
{
    *os << "\"" << s.GetString() << "\"";
}
