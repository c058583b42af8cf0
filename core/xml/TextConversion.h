#pragma once
// TextConversion: one conversion between two encodings named as in XML declarations
// (8-bit code pages, UTF-8, UTF-16 and UTF-32), and the search for a character cut by
// the end of a file block. Code-page tables come from the system through SetSystemHooks,
// so this file stays free of Win32 and can be tested and fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TextConversion {
public:
    static constexpr int kUtf32 = 65005; // our own UTF-32 codec, not a system code page
    static constexpr int kUtf16 = 1200;
    static constexpr int kUtf8 = 65001;

    // Multibyte (code page) to UTF-16 and back. With dst null only count. `lossy` reports a
    // default character put in for one the code page lacks (null: do not ask).
    using ToWideFn = std::size_t (*)(int codePage, const char* src, std::size_t n, char16_t* dst, std::size_t cap);
    using FromWideFn = std::size_t (*)(int codePage, const char16_t* src, std::size_t n, char* dst, std::size_t cap,
                                       bool* lossy);
    // Installs the system's code-page conversion. Without it UTF-8, US-ASCII and Latin-1 are
    // converted here and every other code page is read as Latin-1.
    static void SetSystemHooks(ToWideFn toWide, FromWideFn fromWide);
    // The code page that the empty encoding name (ANSI) stands for in the cut search.
    static void SetAnsiCodePage(int codePage);

    TextConversion() = default;
    TextConversion(std::string_view target, std::string_view source, const void* src, std::size_t srcUnits)
        : m_target(target), m_source(source), m_src(src), m_srcUnits(srcUnits)
    {
    }

    // 0 for an empty name (the ANSI code page), kUtf32 for a name starting "UTF-32",
    // -1 for a name not in the alias table.
    static int CodePageFromName(std::string_view name);
    // Code pages that take no conversion flags, so their loss cannot be asked for.
    static bool NoFlagsCodePage(int codePage);

    // Converts m_srcUnits source units into dst (at most m_dstCapacity target units), or only
    // counts when dst is null. A non-null target replaces the one set. Returns m_result.
    std::size_t Convert(void* dst, const char* target = nullptr);

    // The number of source units at the end of a block that belong to a character the block
    // cuts (to be read again with the next block); false when no boundary can be found.
    bool FindCutCharacter(std::size_t& heldBack);

    // UTF codecs; with a null destination they only count.
    static int EncodeUtf8(std::uint32_t c, char* out);
    static int EncodeUtf16(std::uint32_t c, char16_t* out);
    // Decodes one sequence at src[*pos] (advancing pos); false when it does not decode.
    static bool DecodeUtf8(const char* src, std::size_t n, std::size_t& pos, std::uint32_t& c);
    static bool DecodeUtf16(const char16_t* src, std::size_t n, std::size_t& pos, std::uint32_t& c);
    // Whole-buffer UTF-8 test up to the end or a zero byte; `cutAtEnd` tells whether the failing
    // sequence ran into the end of the buffer. `multiByte` counts the sequences longer than a byte.
    static bool TestUtf8(const char* src, std::size_t n, int& multiByte, bool& cutAtEnd);

    // Byte-swaps each 16-bit unit in place.
    static void SwapBytes(void* units, std::size_t count);

    // System code-page conversions with the built-in fallback.
    static std::size_t MultiToWide(int codePage, const char* src, std::size_t n, char16_t* dst, std::size_t cap);
    static std::size_t WideToMulti(int codePage, const char16_t* src, std::size_t n, char* dst, std::size_t cap,
                                   bool* lossy);

    std::string m_target;
    std::string m_source;
    const void* m_src = nullptr;
    std::size_t m_srcUnits = 0;
    std::size_t m_dstCapacity = 0;
    std::size_t m_result = 0;
    bool m_lossy = false;
};
