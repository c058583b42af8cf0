#include "core/xml/XmlSystemText.h"

#include "core/xml/TextConversionPlatform.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

std::size_t ToWide(int codePage, const char* src, std::size_t n, char16_t* dst, std::size_t cap)
{
    if (n == 0 || n > INT_MAX)
        return 0;
    int got =
        MultiByteToWideChar(static_cast<UINT>(codePage), 0, src, static_cast<int>(n), reinterpret_cast<wchar_t*>(dst),
                            dst ? static_cast<int>(std::min<std::size_t>(cap, INT_MAX)) : 0);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t FromWide(int codePage, const char16_t* src, std::size_t n, char* dst, std::size_t cap, bool* lossy)
{
    if (n == 0 || n > INT_MAX)
        return 0;
    BOOL usedDefault = FALSE;
    int got = WideCharToMultiByte(
        static_cast<UINT>(codePage), 0, reinterpret_cast<const wchar_t*>(src), static_cast<int>(n), dst,
        dst ? static_cast<int>(std::min<std::size_t>(cap, INT_MAX)) : 0, nullptr, lossy ? &usedDefault : nullptr);
    if (lossy && usedDefault)
        *lossy = true;
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

} // namespace

TextConversionHooks PlatformTextConversionHooks()
{
    return {&ToWide, &FromWide, static_cast<int>(GetACP())};
}

void InstallSystemTextConversion()
{
    TextConversion::SetSystemHooks(&ToWide, &FromWide);
    TextConversion::SetAnsiCodePage(static_cast<int>(GetACP()));
}
