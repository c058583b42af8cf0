// Native builds have no code page 949 converter: each byte becomes one character, which keeps
// the ASCII codes, numbers and account texts exact.
#include <cstddef>
#include <string>

std::wstring DefaultProtocolToWide(const char* text, std::size_t width)
{
    std::wstring out;
    if (!text)
        return out;
    for (std::size_t i = 0; i < width && text[i] != '\0'; ++i)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(text[i])));
    return out;
}
