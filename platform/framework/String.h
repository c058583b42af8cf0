#pragma once
// CString (UTF-16) and CStringA (8-bit): value strings with the operations screen code uses.
#include "platform/framework/FrameworkApi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>
#include <type_traits>

template <class Ch> class CStringT;

namespace fw::detail {
// Character-width specific helpers of CStringT.
template <class Ch> struct StrTraits;
template <> struct StrTraits<wchar_t> {
    static int Count(const wchar_t* f, va_list a) { return _vscwprintf(f, a); }
    static int Print(wchar_t* b, size_t n, const wchar_t* f, va_list a) { return _vsnwprintf(b, n, f, a); }
    static wchar_t Upper(wchar_t c)
    {
        return static_cast<wchar_t>(
            reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
    }
    static wchar_t Lower(wchar_t c)
    {
        return static_cast<wchar_t>(
            reinterpret_cast<UINT_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
    }
    static bool Space(wchar_t c) { return iswspace(c) != 0; }
    static const wchar_t* Empty() { return L""; }
};
template <> struct StrTraits<char> {
    static int Count(const char* f, va_list a) { return _vscprintf(f, a); }
    static int Print(char* b, size_t n, const char* f, va_list a) { return _vsnprintf(b, n, f, a); }
    // Only ASCII letters change case: the other bytes may be halves of a double-byte character.
    static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
    static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    static bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static const char* Empty() { return ""; }
};
// A CString passed to Format goes on as its characters; anything else must be a plain value.
template <class Ch, class A> decltype(auto) FormatArg(const A& a)
{
    if constexpr (std::is_same_v<std::decay_t<A>, CStringT<Ch>>) {
        return a.GetString();
    } else {
        static_assert(std::is_trivially_copyable_v<std::decay_t<A>>, "Format takes only plain values and CStrings");
        return a;
    }
}
FRAMEWORK_API int LoadResourceString(UINT id, std::wstring& out);
} // namespace fw::detail

template <class Ch> class CStringT {
public:
    using XCHAR = Ch;
    using PCXSTR = const Ch*;
    using PXSTR = Ch*;

    CStringT() = default;
    CStringT(const Ch* p) : m_s(p ? p : T::Empty()) {}
    CStringT(const Ch* p, int n) : m_s(p ? p : T::Empty(), p && n > 0 ? static_cast<size_t>(n) : 0) {}
    explicit CStringT(Ch c, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, c) {}
    CStringT(const std::basic_string<Ch>& s) : m_s(s) {}
    CStringT(std::basic_string<Ch>&& s) : m_s(std::move(s)) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const Ch* GetString() const { return m_s.c_str(); }
    operator const Ch*() const { return m_s.c_str(); }
    const std::basic_string<Ch>& str() const { return m_s; }

    Ch GetAt(int i) const { return InRange(i) ? m_s[static_cast<size_t>(i)] : Ch(0); }
    void SetAt(int i, Ch c)
    {
        if (InRange(i))
            m_s[static_cast<size_t>(i)] = c;
    }
    Ch operator[](int i) const { return GetAt(i); }

    CStringT& operator=(const Ch* p)
    {
        m_s = p ? p : T::Empty();
        return *this;
    }
    CStringT& operator=(Ch c)
    {
        m_s.assign(1, c);
        return *this;
    }
    CStringT& operator+=(const CStringT& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CStringT& operator+=(const Ch* p)
    {
        if (p)
            m_s += p;
        return *this;
    }
    CStringT& operator+=(Ch c)
    {
        m_s += c;
        return *this;
    }
    void Append(const Ch* p) { *this += p; }
    void Append(const Ch* p, int n)
    {
        if (p && n > 0)
            m_s.append(p, static_cast<size_t>(n));
    }
    void AppendChar(Ch c) { m_s += c; }

    friend CStringT operator+(const CStringT& a, const CStringT& b)
    {
        CStringT r(a);
        r += b;
        return r;
    }
    friend CStringT operator+(const CStringT& a, const Ch* b)
    {
        CStringT r(a);
        r += b;
        return r;
    }
    friend CStringT operator+(const Ch* a, const CStringT& b)
    {
        CStringT r(a);
        r += b;
        return r;
    }
    friend CStringT operator+(const CStringT& a, Ch b)
    {
        CStringT r(a);
        r += b;
        return r;
    }
    friend CStringT operator+(Ch a, const CStringT& b)
    {
        CStringT r(a);
        r += b;
        return r;
    }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CStringT& a, const Ch* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CStringT& a, const Ch* b) { return a.Compare(b) != 0; }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.m_s >= b.m_s; }

    // Ordinal comparison by character code, as the sort orders of the lists expect.
    int Compare(const Ch* p) const
    {
        return m_s.compare(p ? p : T::Empty()) < 0 ? -1 : (m_s.compare(p ? p : T::Empty()) > 0 ? 1 : 0);
    }
    int CompareNoCase(const Ch* p) const
    {
        CStringT a(*this), b(p);
        a.MakeLower();
        b.MakeLower();
        return a.Compare(b);
    }

    CStringT& MakeUpper()
    {
        for (auto& c : m_s)
            c = T::Upper(c);
        return *this;
    }
    CStringT& MakeLower()
    {
        for (auto& c : m_s)
            c = T::Lower(c);
        return *this;
    }
    CStringT& MakeReverse()
    {
        m_s.assign(m_s.rbegin(), m_s.rend());
        return *this;
    }

    // Out-of-range arguments are clamped, never an error.
    CStringT Mid(int first) const { return Mid(first, GetLength()); }
    CStringT Mid(int first, int count) const
    {
        if (first < 0)
            first = 0;
        if (count < 0)
            count = 0;
        if (first >= GetLength())
            return CStringT();
        if (count > GetLength() - first)
            count = GetLength() - first;
        return CStringT(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
    }
    CStringT Left(int count) const { return Mid(0, count); }
    CStringT Right(int count) const
    {
        if (count < 0)
            count = 0;
        if (count > GetLength())
            count = GetLength();
        return Mid(GetLength() - count, count);
    }

    int Find(Ch c, int start = 0) const
    {
        if (start < 0)
            start = 0;
        if (start >= GetLength())
            return -1;
        auto p = m_s.find(c, static_cast<size_t>(start));
        return p == std::basic_string<Ch>::npos ? -1 : static_cast<int>(p);
    }
    int Find(const Ch* sub, int start = 0) const
    {
        if (!sub)
            return -1;
        if (start < 0)
            start = 0;
        if (start > GetLength())
            return -1;
        auto p = m_s.find(sub, static_cast<size_t>(start));
        return p == std::basic_string<Ch>::npos ? -1 : static_cast<int>(p);
    }
    int ReverseFind(Ch c) const
    {
        auto p = m_s.rfind(c);
        return p == std::basic_string<Ch>::npos ? -1 : static_cast<int>(p);
    }
    int FindOneOf(const Ch* set) const
    {
        if (!set)
            return -1;
        auto p = m_s.find_first_of(set);
        return p == std::basic_string<Ch>::npos ? -1 : static_cast<int>(p);
    }

    int Replace(Ch from, Ch to)
    {
        int n = 0;
        for (auto& c : m_s)
            if (c == from) {
                c = to;
                ++n;
            }
        return n;
    }
    // An empty search text replaces nothing.
    int Replace(const Ch* from, const Ch* to)
    {
        if (!from || !*from)
            return 0;
        std::basic_string<Ch> f(from), t(to ? to : T::Empty());
        int n = 0;
        for (size_t p = m_s.find(f); p != std::basic_string<Ch>::npos; p = m_s.find(f, p + t.size())) {
            m_s.replace(p, f.size(), t);
            ++n;
        }
        return n;
    }
    int Remove(Ch c)
    {
        auto old = m_s.size();
        std::erase(m_s, c);
        return static_cast<int>(old - m_s.size());
    }
    int Insert(int at, Ch c) { return Insert(at, CStringT(c).GetString()); }
    int Insert(int at, const Ch* p)
    {
        if (at < 0)
            at = 0;
        if (at > GetLength())
            at = GetLength();
        if (p)
            m_s.insert(static_cast<size_t>(at), p);
        return GetLength();
    }
    int Delete(int at, int count = 1)
    {
        if (at < 0)
            at = 0;
        if (count > 0 && at < GetLength())
            m_s.erase(static_cast<size_t>(at), static_cast<size_t>(count));
        return GetLength();
    }

    CStringT& TrimRight()
    {
        while (!m_s.empty() && T::Space(m_s.back()))
            m_s.pop_back();
        return *this;
    }
    CStringT& TrimLeft()
    {
        size_t i = 0;
        while (i < m_s.size() && T::Space(m_s[i]))
            ++i;
        m_s.erase(0, i);
        return *this;
    }
    CStringT& Trim() { return TrimRight().TrimLeft(); }
    CStringT& TrimRight(Ch c)
    {
        Ch s[2] = {c, 0};
        return TrimRight(s);
    }
    CStringT& TrimLeft(Ch c)
    {
        Ch s[2] = {c, 0};
        return TrimLeft(s);
    }
    CStringT& Trim(Ch c) { return TrimRight(c).TrimLeft(c); }
    CStringT& TrimRight(const Ch* set)
    {
        if (!set)
            return *this;
        auto p = m_s.find_last_not_of(set);
        m_s.erase(p == std::basic_string<Ch>::npos ? 0 : p + 1);
        return *this;
    }
    CStringT& TrimLeft(const Ch* set)
    {
        if (!set)
            return *this;
        m_s.erase(0, std::min(m_s.find_first_not_of(set), m_s.size()));
        return *this;
    }
    CStringT& Trim(const Ch* set) { return TrimRight(set).TrimLeft(set); }

    CStringT SpanIncluding(const Ch* set) const
    {
        if (!set)
            return CStringT();
        return Left(static_cast<int>(std::min(m_s.find_first_not_of(set), m_s.size())));
    }
    CStringT SpanExcluding(const Ch* set) const
    {
        if (!set)
            return *this;
        return Left(static_cast<int>(std::min(m_s.find_first_of(set), m_s.size())));
    }
    // Next token after `start`, skipping leading delimiters; at the end returns empty and sets start to -1.
    CStringT Tokenize(const Ch* delims, int& start) const
    {
        if (start < 0 || start >= GetLength() || !delims) {
            start = -1;
            return CStringT();
        }
        auto b = m_s.find_first_not_of(delims, static_cast<size_t>(start));
        if (b == std::basic_string<Ch>::npos) {
            start = -1;
            return CStringT();
        }
        auto e = m_s.find_first_of(delims, b);
        if (e == std::basic_string<Ch>::npos)
            e = m_s.size();
        start = static_cast<int>(e < m_s.size() ? e + 1 : e);
        return CStringT(m_s.substr(b, e - b));
    }

    // The buffer holds at least minLen characters plus a terminator until ReleaseBuffer.
    Ch* GetBuffer(int minLen)
    {
        if (minLen > GetLength())
            m_s.resize(static_cast<size_t>(minLen));
        return m_s.data();
    }
    Ch* GetBuffer() { return m_s.data(); }
    Ch* GetBufferSetLength(int n)
    {
        m_s.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return m_s.data();
    }
    // newLen -1 takes the length up to the first terminator written into the buffer.
    void ReleaseBuffer(int newLen = -1)
    {
        if (newLen < 0) {
            size_t n = 0;
            while (n < m_s.size() && m_s[n] != 0)
                ++n;
            m_s.resize(n);
        } else if (static_cast<size_t>(newLen) <= m_s.size()) {
            m_s.resize(static_cast<size_t>(newLen));
        }
    }

    template <class... A> void Format(const Ch* fmt, const A&... args)
    {
        m_s.clear();
        AppendRaw(fmt, fw::detail::FormatArg<Ch>(args)...);
    }
    template <class... A> void AppendFormat(const Ch* fmt, const A&... args)
    {
        AppendRaw(fmt, fw::detail::FormatArg<Ch>(args)...);
    }
    void FormatV(const Ch* fmt, va_list args)
    {
        m_s.clear();
        AppendV(fmt, args);
    }
    void AppendFormatV(const Ch* fmt, va_list args) { AppendV(fmt, args); }

    // Loads a string resource from the resource modules (the program's first).
    BOOL LoadString(UINT id) requires std::is_same_v<Ch, wchar_t>
    {
        std::wstring s;
        if (!fw::detail::LoadResourceString(id, s))
            return FALSE;
        m_s = std::move(s);
        return TRUE;
    }

private:
    using T = fw::detail::StrTraits<Ch>;
    bool InRange(int i) const { return i >= 0 && i < GetLength(); }
    void AppendRaw(const Ch* fmt, ...)
    {
        va_list a;
        va_start(a, fmt);
        AppendV(fmt, a);
        va_end(a);
    }
    void AppendV(const Ch* fmt, va_list args)
    {
        if (!fmt)
            return;
        va_list c;
        va_copy(c, args);
        int n = T::Count(fmt, c);
        va_end(c);
        if (n <= 0)
            return;
        size_t old = m_s.size();
        m_s.resize(old + static_cast<size_t>(n) + 1);
        va_copy(c, args);
        int w = T::Print(m_s.data() + old, static_cast<size_t>(n) + 1, fmt, c);
        va_end(c);
        m_s.resize(old + static_cast<size_t>(w < 0 ? 0 : w));
    }

    std::basic_string<Ch> m_s;
};

using CString = CStringT<wchar_t>;
using CStringW = CString;
using CStringA = CStringT<char>;

// Conversions name their code page: 949 for protocol text, CP_ACP for the system's.
FRAMEWORK_API CString AfxToWide(const char* text, UINT codePage, int length = -1);
FRAMEWORK_API CStringA AfxToNarrow(const wchar_t* text, UINT codePage, int length = -1);
inline CString AfxToWide(const CStringA& text, UINT codePage)
{
    return AfxToWide(text.GetString(), codePage, text.GetLength());
}
inline CStringA AfxToNarrow(const CString& text, UINT codePage)
{
    return AfxToNarrow(text.GetString(), codePage, text.GetLength());
}
