#include "core/ini/IniData.h"

namespace {

char16_t Upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

int IniData::CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = Upper(a[i]), y = Upper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void IniData::Parse(std::string_view bytes, Decoder decode)
{
    // The files were read in text mode: Ctrl-Z ends the text and CR LF pairs arrive as LF.
    if (auto eof = bytes.find('\x1a'); eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);

    std::u16string section;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t lf = bytes.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
        std::string raw;
        raw.reserve(end - pos);
        for (std::size_t i = pos; i < end; ++i) {
            if (bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n')
                continue;
            raw.push_back(bytes[i]);
        }
        pos = end;

        std::u16string text = decode(raw);
        for (std::size_t at = 0; at < text.size(); at += kMaxRead)
            ParseLine(std::u16string_view(text).substr(at, kMaxRead), section);
    }
}

void IniData::ParseLine(std::u16string_view line, std::u16string& section)
{
    while (!line.empty() && line.front() == u' ')
        line.remove_prefix(1);
    // One LF, one CR, one more LF: so LF, CR LF and CR CR LF endings all read alike.
    for (char16_t c : {u'\n', u'\r', u'\n'})
        if (!line.empty() && line.back() == c)
            line.remove_suffix(1);
    while (!line.empty() && line.back() == u' ')
        line.remove_suffix(1);
    if (line.size() < 2)
        return;

    if (line.front() == u'[' && line.back() == u']') {
        section.assign(line.substr(1, line.size() - 2));
        return;
    }
    std::size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos || eq == 0 || section.empty())
        return;
    Set(section, line.substr(0, eq), line.substr(eq + 1));
}

std::string IniData::Format(Encoder encode) const
{
    // Written by a text-mode stream from "\r\n": each line end reaches the disk as CR CR LF.
    static constexpr std::string_view kEnd = "\r\r\n";
    std::string out;
    const std::u16string* current = nullptr;
    for (const auto& [k, v] : m_entries) {
        if (!current || CompareNoCase(*current, k.first) != 0) {
            if (current)
                out += kEnd;
            out += '[';
            out += encode(k.first);
            out += ']';
            out += kEnd;
            current = &k.first;
        }
        out += encode(k.second);
        out += '=';
        out += encode(v);
        out += kEnd;
    }
    return out;
}

const std::u16string* IniData::Find(std::u16string_view section, std::u16string_view key) const
{
    auto it = m_entries.find({std::u16string(section), std::u16string(key)});
    return it == m_entries.end() ? nullptr : &it->second;
}

void IniData::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    // operator[] keeps the spelling of the pair's first entry.
    m_entries[{std::u16string(section), std::u16string(key)}] = std::u16string(value);
}
