#include "updater/UpdateListReader.h"

namespace updatelist {

namespace {

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Second bytes of code page 949; none of them is a separator or a character Windows forbids.
bool IsTrailByte(unsigned char c)
{
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0x81 && c <= 0xFE);
}

bool IsSafeSegment(std::string_view s)
{
    if (s.empty() || s == "." || s == "..")
        return false;
    // Windows drops a trailing dot or space, so such a name would reach another file.
    if (s.back() == '.' || s.back() == ' ')
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
            ++i; // the second byte of a code page 949 character
            continue;
        }
        // Control characters, and a high byte that starts no two-byte character.
        if (c < 0x20 || c >= 0x7F)
            return false;
        switch (c) {
        case '\\':
        case ':':
        case '<':
        case '>':
        case '"':
        case '|':
        case '?':
        case '*':
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        if (!IsSafeSegment(
                path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

bool IsSha1Hex(std::string_view text)
{
    if (text.size() != 40)
        return false;
    for (char c : text)
        if (!IsHex(c))
            return false;
    return true;
}

bool SameSha1(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

Parsed Parse(std::string_view text)
{
    Parsed out;
    if (text.size() > kMaxListBytes)
        return out;
    bool valid = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::size_t space = line.find(' ');
        std::string_view path = line.substr(0, space);
        std::string_view hash;
        if (space != std::string_view::npos) {
            std::size_t second = line.find(' ', space + 1);
            hash =
                line.substr(space + 1, second == std::string_view::npos ? std::string_view::npos : second - space - 1);
        }
        if (!IsSafeRelativePath(path) || !IsSha1Hex(hash)) {
            valid = false;
            continue;
        }
        out.entries.push_back(Entry{std::string(path), std::string(hash)});
    }
    out.valid = valid;
    if (!valid)
        out.entries.clear();
    return out;
}

} // namespace updatelist
