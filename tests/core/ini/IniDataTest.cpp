#include "core/ini/IniData.h"

#include <gtest/gtest.h>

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

IniData Parse(std::string_view text)
{
    IniData d;
    d.Parse(text, &Latin1);
    return d;
}

std::u16string U(std::string_view s)
{
    return Latin1(s);
}

} // namespace

TEST(IniData, ReadsEntryLinesAsThePartsSayAndNoMore)
{
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        const char* value; // null: the pair is absent
    } cases[] = {
        {"[CONNECT]\n  SERVER_PORT=20010  \n", "CONNECT", "SERVER_PORT", "20010"},
        {"[S]\nKEY = VALUE\n", "S", "KEY ", " VALUE"}, // spaces around "=" stay
        {"[S]\nKEY = VALUE\n", "S", "KEY", nullptr},
        {"[S]\nk=a=b\n", "S", "k", "a=b"},    // split at the first "="
        {"[S]\nk=\n", "S", "k", ""},          // empty value kept
        {"k=v\n[S]\n", "S", "k", nullptr},    // before the first header
        {"[S]\n[]\nk=v\n", "", "k", nullptr}, // after "[]"
        {"[S]\n=v\n", "S", "", nullptr},      // "=" first
        {"[S]\nnoequals\n", "S", "noequals", nullptr},
        {"[S]\nk=1\nk=2\n", "S", "k", "2"}, // later line replaces
        {"[S]\r\nk=crlf\r\n", "S", "k", "crlf"},
        {"[S]\r\r\nk=crcrlf\r\r\n", "S", "k", "crcrlf"},
        {"[S]\nk=nolf", "S", "k", "nolf"},              // last line without an end
        {"[S]\nk=v\x1a\nj=after\n", "S", "j", nullptr}, // Ctrl-Z ends the text
        {"[Sound]\nOrder_Sound1=1\n", "SOUND", "ORDER_SOUND1", "1"},
    };
    for (const auto& c : cases) {
        IniData d = Parse(c.file);
        const std::u16string* v = d.Find(U(c.section), U(c.key));
        if (!c.value) {
            EXPECT_EQ(v, nullptr) << c.file;
        } else {
            ASSERT_NE(v, nullptr) << c.file;
            EXPECT_EQ(*v, U(c.value)) << c.file;
        }
    }
}

TEST(IniData, SplitsOverlongLinesIntoSeveralReads)
{
    // The first read takes 509 characters; the rest of the line is read as a line of its own.
    std::string tail = "k2=tail";
    std::string line = "k1=" + std::string(IniData::kMaxRead - 3, 'x') + tail;
    IniData d = Parse("[S]\n" + line + "\n");
    ASSERT_NE(d.Find(u"S", u"k1"), nullptr);
    EXPECT_EQ(d.Find(u"S", u"k1")->size(), IniData::kMaxRead - 3);
    ASSERT_NE(d.Find(u"S", u"k2"), nullptr);
    EXPECT_EQ(*d.Find(u"S", u"k2"), u"tail");
}

TEST(IniData, WritesSectionsInOrderWithCrCrLfAndReadsThemBack)
{
    IniData d;
    d.Set(u"SOUND", u"b", u"2");
    d.Set(u"CONNECT", u"SERVER_IP1", u"10.0.0.1");
    d.Set(u"sound", u"A", u"1"); // same section as "SOUND", first spelling kept
    d.Set(u"SOUND", u"B", u"3"); // same pair as "b": replaces its value

    std::string text = d.Format(&ToLatin1);
    EXPECT_EQ(text, "[CONNECT]\r\r\nSERVER_IP1=10.0.0.1\r\r\n"
                    "\r\r\n"
                    "[sound]\r\r\nA=1\r\r\nb=3\r\r\n");

    IniData back = Parse(text);
    EXPECT_EQ(back.Size(), d.Size());
    d.ForEach([&](const std::u16string& s, const std::u16string& k, const std::u16string& v) {
        ASSERT_NE(back.Find(s, k), nullptr);
        EXPECT_EQ(*back.Find(s, k), v);
    });
}

TEST(IniData, EmptyMapWritesNothing)
{
    EXPECT_EQ(IniData().Format(&ToLatin1), "");
}
