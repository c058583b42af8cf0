#pragma once
// Bounded reads of fixed-width 8-bit text fields: a field without a terminating zero is read
// to its width, never past it.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Longest code text a master record can hold (its code field).
constexpr std::size_t kCodeFieldWidth = 13;

inline std::string_view BoundedText(const char* text, std::size_t width)
{
    if (!text)
        return {};
    return std::string_view(text, strnlen(text, width));
}

template <std::size_t N> inline std::string_view FieldText(const char (&field)[N])
{
    return BoundedText(field, N);
}

// A code as the callers pass it: zero-terminated, or a record's code field. Never reads more
// than one code field's width, so an unterminated field cannot run past its record.
inline std::string_view CodeKey(const char* code)
{
    return BoundedText(code, kCodeFieldWidth);
}

// Copies a text into a fixed field without its terminator; the field must be zeroed before.
template <std::size_t N> inline void CopyToField(char (&field)[N], std::string_view text)
{
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}
