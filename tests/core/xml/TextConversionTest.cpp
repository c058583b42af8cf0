#include "core/xml/TextConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(TextConversion, CodePageFromName)
{
    struct Case {
        const char* name;
        int codePage;
    } cases[] = {
        {"", 0},
        {"UTF-32", TextConversion::kUtf32},
        {"UTF-32BE", TextConversion::kUtf32},
        {"utf-32", 12000},
        {"UTF-8", 65001},
        {"euc-kr", 51949},
        {"KS_C_5601-1987", 949},
        {"ks_c_5601-1987", 949},
        {"cp1256 ", 1256},
        {"Shift_JIS", 932},
        {"us-ascii", 20127},
        {"utf-16BE", 1201},
        {"no-such", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextConversion::CodePageFromName(c.name), c.codePage) << c.name;
    EXPECT_EQ(TextConversion::CodePageFromName(std::string(100, 'a')), -1);
}

TEST(TextConversion, Utf8Decoding)
{
    struct Case {
        const char* bytes;
        bool ok;
        std::uint32_t code;
    } cases[] = {
        {"A", true, 'A'},
        {"\xc3\xa9", true, 0xE9},
        {"\xea\xb0\x80", true, 0xAC00},
        {"\xf0\x9f\x98\x80", true, 0x1F600},
        {"\xea\xb0", false, 0}, // cut by the end
        {"\xea"
         "A",
         false, 0}, // a byte below 128 where a following byte is due
        {"\xf8\x80\x80", false, 0},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        std::uint32_t code = 0;
        EXPECT_EQ(TextConversion::DecodeUtf8(c.bytes, std::strlen(c.bytes), pos, code), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(TextConversion, RoundTripsThroughUtf16AndUtf32)
{
    const std::string utf8 = "a\xc3\xa9\xea\xb0\x80\xf0\x9f\x98\x80";
    TextConversion toWide("UTF-16", "UTF-8", utf8.data(), utf8.size());
    std::u16string wide(toWide.Convert(nullptr), u'\0');
    toWide.m_dstCapacity = wide.size();
    toWide.Convert(wide.data());
    EXPECT_EQ(wide, u"a\u00e9\uac00\U0001F600");

    TextConversion to32("UTF-32", "UTF-16", wide.data(), wide.size());
    std::vector<std::uint32_t> units(to32.Convert(nullptr));
    to32.m_dstCapacity = units.size();
    to32.Convert(units.data());
    EXPECT_EQ(units, (std::vector<std::uint32_t>{'a', 0xE9, 0xAC00, 0x1F600}));

    TextConversion back("UTF-8", "UTF-32", units.data(), units.size());
    std::string bytes(back.Convert(nullptr), '\0');
    back.m_dstCapacity = bytes.size();
    back.Convert(bytes.data());
    EXPECT_EQ(bytes, utf8);

    // A lone surrogate gives "?", and a capacity bounds what is written.
    const char16_t lone[] = {u'x', 0xD800};
    TextConversion bad("UTF-32", "UTF-16", lone, 2);
    std::uint32_t out[4] = {};
    bad.m_dstCapacity = 1;
    EXPECT_EQ(bad.Convert(out), 1u);
    bad.m_dstCapacity = 4;
    EXPECT_EQ(bad.Convert(out), 2u);
    EXPECT_EQ(out[1], std::uint32_t('?'));
}

TEST(TextConversion, LossIsReported)
{
    const char16_t text[] = u"a\uac00";
    TextConversion conv("us-ascii", "UTF-16", text, 2);
    char out[8];
    conv.m_dstCapacity = sizeof out;
    EXPECT_EQ(conv.Convert(out), 2u);
    EXPECT_TRUE(conv.m_lossy);
    TextConversion utf8("UTF-8", "UTF-16", text, 2);
    utf8.m_dstCapacity = sizeof out;
    utf8.Convert(out);
    EXPECT_FALSE(utf8.m_lossy);
}

TEST(TextConversion, CutCharacterAtTheEndOfABlock)
{
    struct Case {
        const char* encoding;
        std::string bytes;
        std::size_t held;
    } cases[] = {
        {"UTF-8", "ab\xea\xb0", 2}, // two bytes of a three-byte character
        {"UTF-8", "ab\xea", 1},
        {"UTF-8", "ab\xea\xb0\x80", 0}, // whole character
        {"UTF-8", "abc", 0},
    };
    for (const auto& c : cases) {
        TextConversion conv("", c.encoding, c.bytes.data(), c.bytes.size());
        std::size_t held = 99;
        EXPECT_TRUE(conv.FindCutCharacter(held));
        EXPECT_EQ(held, c.held) << c.bytes;
    }
    const char16_t pair[] = {u'a', 0xD83D};
    TextConversion utf16("", "UTF-16", pair, 2);
    std::size_t held = 0;
    EXPECT_TRUE(utf16.FindCutCharacter(held));
    EXPECT_EQ(held, 1u);
}

TEST(TextConversion, Utf8Test)
{
    int multi = 0;
    bool cut = false;
    EXPECT_TRUE(TextConversion::TestUtf8("a\xc3\xa9", 3, multi, cut));
    EXPECT_EQ(multi, 1);
    EXPECT_FALSE(TextConversion::TestUtf8("a\xea\xb0", 3, multi, cut));
    EXPECT_TRUE(cut);
    EXPECT_FALSE(TextConversion::TestUtf8("\xb0\xa1 x", 4, multi, cut)); // code page 949 text
    EXPECT_FALSE(cut);
}

} // namespace
