#pragma once
// CTamo: protocol text (8-bit, code page 949) to wide text and back.
#include <cstddef>
#include <string>

class CTamo {
public:
    static constexpr unsigned kCodePage = 949;

    // Reads at most `width` bytes of `src` (stops at a zero byte) as code page 949.
    static std::wstring CharToString(const char* src, std::size_t width);
    static std::wstring CharToString(const std::string& src) { return CharToString(src.data(), src.size()); }

    // Writes `src` into a field of `width` bytes, zero-filled. A text that does not fit is
    // cut on a character boundary so the field never ends in half a double-byte character.
    // Returns the number of text bytes written (without the terminating zero).
    static std::size_t StringToChar(const std::wstring& src, char* dst, std::size_t width);
    static std::string StringToChar(const std::wstring& src);

    // The wide text of a TCHAR string (wide already in this Unicode build): bounded copy.
    static std::wstring TCHARToString(const wchar_t* src, std::size_t width);
};
