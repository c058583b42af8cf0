// Parses arbitrary bytes, writes the map back and reads it again: the second read must
// give the same map whenever no written line is long enough to be split on reading.
#include "core/ini/IniData.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::u16string Latin1(std::string_view bytes)
{
    std::u16string out;
    for (unsigned char c : bytes)
        out.push_back(c);
    return out;
}

std::string ToLatin1(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(static_cast<char>(c));
    return out;
}

bool LinesFit(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        // Written as the line and CR CR, read back as the line, one CR and the LF.
        if (end - start > IniData::kMaxRead)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    IniData first;
    first.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &Latin1);
    std::string text = first.Format(&ToLatin1);

    IniData second;
    second.Parse(text, &Latin1);
    if (!LinesFit(text))
        return 0;
    if (second.Size() != first.Size())
        std::abort();
    first.ForEach([&](const std::u16string& s, const std::u16string& k, const std::u16string& v) {
        const std::u16string* got = second.Find(s, k);
        if (!got || *got != v)
            std::abort();
    });
    return 0;
}
