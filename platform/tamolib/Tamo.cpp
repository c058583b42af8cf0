#include "platform/tamolib/Tamo.h"

#include <windows.h>

#include <cstring>

std::wstring CTamo::CharToString(const char* src, std::size_t width)
{
    if (!src || width == 0)
        return {};
    std::size_t len = 0;
    while (len < width && src[len] != '\0')
        ++len;
    if (len == 0)
        return {};
    int n = MultiByteToWideChar(kCodePage, 0, src, static_cast<int>(len), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    if (n > 0)
        MultiByteToWideChar(kCodePage, 0, src, static_cast<int>(len), out.data(), n);
    return out;
}

std::string CTamo::StringToChar(const std::wstring& src)
{
    if (src.empty())
        return {};
    int n = WideCharToMultiByte(kCodePage, 0, src.data(), static_cast<int>(src.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    if (n > 0)
        WideCharToMultiByte(kCodePage, 0, src.data(), static_cast<int>(src.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::size_t CTamo::StringToChar(const std::wstring& src, char* dst, std::size_t width)
{
    if (!dst || width == 0)
        return 0;
    std::memset(dst, 0, width);
    // Convert character by character so a cut never splits a double-byte character
    // (or a surrogate pair) and the field keeps room for its terminating zero.
    std::size_t used = 0;
    const std::size_t room = width - 1;
    for (std::size_t i = 0; i < src.size();) {
        std::size_t units = (IS_HIGH_SURROGATE(src[i]) && i + 1 < src.size()) ? 2 : 1;
        char buf[8];
        int n = WideCharToMultiByte(kCodePage, 0, src.data() + i, static_cast<int>(units), buf, sizeof buf, nullptr,
                                    nullptr);
        if (n <= 0 || used + static_cast<std::size_t>(n) > room)
            break;
        std::memcpy(dst + used, buf, static_cast<std::size_t>(n));
        used += static_cast<std::size_t>(n);
        i += units;
    }
    return used;
}

std::wstring CTamo::TCHARToString(const wchar_t* src, std::size_t width)
{
    if (!src)
        return {};
    std::size_t len = 0;
    while (len < width && src[len] != L'\0')
        ++len;
    return std::wstring(src, len);
}
