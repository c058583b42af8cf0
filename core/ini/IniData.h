#pragma once
// IniData: the in-memory map of a settings file and its on-disk text format, free of
// Win32 so the parser can be fuzzed natively. Text is UTF-16 (char16_t); the caller
// supplies the code page conversion of the file's bytes.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class IniData {
public:
    // Converts the bytes of one line (code page 949 on disk) to UTF-16 and back.
    using Decoder = std::u16string (*)(std::string_view bytes);
    using Encoder = std::string (*)(std::u16string_view text);

    // Longest piece one read takes; a longer line is read as several lines.
    static constexpr std::size_t kMaxRead = 509;

    // Adds the entries of a file's bytes to the map.
    void Parse(std::string_view bytes, Decoder decode);
    // The whole map as file bytes: sections in order, every line ending in CR CR LF.
    std::string Format(Encoder encode) const;

    const std::u16string* Find(std::u16string_view section, std::u16string_view key) const;
    void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    std::size_t Size() const { return m_entries.size(); }

    // Walks the map in its order: fn(section, key, value).
    template <typename Fn> void ForEach(Fn&& fn) const
    {
        for (const auto& [k, v] : m_entries)
            fn(k.first, k.second, v);
    }

    // Compares without regard to the case of ASCII letters, as the file format does.
    static int CompareNoCase(std::u16string_view a, std::u16string_view b);

private:
    struct KeyLess {
        bool operator()(const std::pair<std::u16string, std::u16string>& a,
                        const std::pair<std::u16string, std::u16string>& b) const
        {
            int c = CompareNoCase(a.first, b.first);
            return c != 0 ? c < 0 : CompareNoCase(a.second, b.second) < 0;
        }
    };
    void ParseLine(std::u16string_view line, std::u16string& section);

    std::map<std::pair<std::u16string, std::u16string>, std::u16string, KeyLess> m_entries;
};
