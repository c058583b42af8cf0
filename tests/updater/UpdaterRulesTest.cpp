// The Updater's readers of outside text: the server list, the update list and the cache's Base64.
#include "updater/Base64.h"
#include "updater/ServerListReader.h"
#include "updater/UpdateListReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace serverlist;

TEST(Base64, RoundTripsAndRefusesWhatIsNotBase64)
{
    const struct {
        const char* plain;
        const char* coded;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(Base64Encode(v.plain), v.coded);
        std::string out;
        ASSERT_TRUE(Base64Decode(v.coded, out)) << v.coded;
        EXPECT_EQ(out, v.plain);
    }
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::string back;
    ASSERT_TRUE(Base64Decode(Base64Encode(all), back));
    EXPECT_EQ(back, all);
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9\x01", "Zm 9v", "\xa1\xa2Zg"})
        EXPECT_FALSE(Base64Decode(bad, back)) << bad;
}

namespace {

std::string F(const char* field, std::size_t width)
{
    return FieldText(field, width);
}

} // namespace

TEST(ServerList, MapsTopLevelServersWithTheirChildrenInAnyOrder)
{
    const char* doc =
        "<?xml version=\"1.0\"?>\r\n"
        "<XMLURL id=\"1\">list1.example</XMLURL>\r\n"
        "<SERVER id=\" S1 \" SELECTED=\"TRUE\"><PORT> 20010x</PORT><NAME> 실거래 서버 </NAME><TYPE>REAL</TYPE>"
        "<IP1>10.0.0.1</IP1><IP2>10.0.0.2</IP2><PATCH>patch.example:8080</PATCH><WEBAUTH>auth.example</WEBAUTH>"
        "<EXTRA>x</EXTRA></SERVER>\r\n"
        "<SERVER id=\"S2\" SELECTED=\"true\"><TYPE>TEST</TYPE></SERVER>\r\n"
        "<SERVER id=\"S3\" SELECTED=\" TRUE\"><PORT>none</PORT></SERVER>\r\n"
        "<WRAP><SERVER id=\"inner\"/></WRAP>\r\n";
    std::vector<_server_info> r = ParseServers(doc);
    ASSERT_EQ(r.size(), 3u) << "nested SERVER elements are not read";
    EXPECT_EQ(F(r[0].id, 10), "S1");
    EXPECT_EQ(r[0].selected, 1);
    EXPECT_EQ(F(r[0].type, 10), "REAL");
    EXPECT_EQ(F(r[0].name, 50), "실거래 서버");
    EXPECT_EQ(F(r[0].ip1, 20), "10.0.0.1");
    EXPECT_EQ(F(r[0].ip2, 20), "10.0.0.2");
    EXPECT_EQ(r[0].port, 20010);
    EXPECT_EQ(F(r[0].patch, 100), "patch.example:8080");
    EXPECT_EQ(F(r[0].webauth, 52), "auth.example");
    EXPECT_EQ(r[0].staff_login, 0);
    EXPECT_EQ(r[1].selected, 0) << "\"true\" is not SELECTED";
    EXPECT_EQ(r[2].selected, 0) << "SELECTED is compared untrimmed";
    EXPECT_EQ(r[2].port, 0);
    EXPECT_EQ(F(r[1].name, 50), "");
}

TEST(ServerList, LongValuesAreCutOnACharacterBoundary)
{
    // 1 + 2 * 24 = 49 bytes fill the 50-byte field; the 25th character would be split.
    std::string cp949(1, 'a');
    for (int i = 0; i < 30; ++i)
        cp949 += "\xb0\xa1";
    std::vector<_server_info> r = ParseServers("<SERVER id=\"0123456789AB\"><NAME>" + cp949 + "</NAME><IP1>" +
                                               std::string(40, '9') + "</IP1></SERVER>");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(F(r[0].id, 10), "012345678");
    EXPECT_EQ(F(r[0].name, 50), cp949.substr(0, 49));
    EXPECT_EQ(F(r[0].ip1, 20), std::string(19, '9'));
    char field[6];
    CopyField(field, sizeof field, "\xb0\xa1\xb0\xa1\xb0\xa1");
    EXPECT_EQ(F(field, 6), "\xb0\xa1\xb0\xa1");
    EXPECT_EQ(LeadingNumber("99999999999"), 2147483647);
}

TEST(ServerList, ListHostRecordsAndTheSourcesTheyGive)
{
    std::vector<_server_info> one = ParseListHosts("<XMLURL id=\"a\"> h1.example:81 </XMLURL><SERVER id=\"x\"/>");
    ASSERT_EQ(one.size(), 1u);
    const char* bytes = reinterpret_cast<const char*>(&one[0]);
    EXPECT_STREQ(bytes, "a");
    EXPECT_EQ(std::string(bytes + 10, 6), "XMLURL");
    EXPECT_EQ(ListHost(one[0]), "h1.example:81");
    for (std::size_t i = 0; i < sizeof(_server_info); ++i) {
        if (i >= 2 && !(i >= 10 && i < 16) && !(i >= 170 && i < 183)) {
            ASSERT_EQ(bytes[i], 0) << i;
        }
    }

    ListSources def = ChooseListSources("list.example", nullptr, 5);
    EXPECT_EQ(def.primaryUrl, "http://list.example/tavrin.xml") << "the default URL carries no query";
    EXPECT_EQ(def.secondaryUrl, def.primaryUrl);

    ListSources s1 = ChooseListSources("list.example", &one, 0x1'0000'0005LL);
    EXPECT_EQ(s1.primaryHost, "h1.example:81");
    EXPECT_EQ(s1.primaryUrl, "http://h1.example:81/tavrin.xml?t=5") << "the time is cut to 32 bits";
    EXPECT_EQ(s1.secondaryUrl, "http://list.example/tavrin.xml");

    std::vector<_server_info> two = ParseListHosts("<XMLURL>p</XMLURL><XMLURL>s</XMLURL>");
    ListSources s2 = ChooseListSources("d", &two, 7);
    EXPECT_EQ(s2.primaryUrl, "http://p/tavrin.xml?t=7");
    EXPECT_EQ(s2.secondaryUrl, "http://s/tavrin.xml?t=7");

    std::vector<_server_info> three = ParseListHosts("<XMLURL>p</XMLURL><XMLURL>s</XMLURL><XMLURL>t</XMLURL>");
    EXPECT_EQ(ChooseListSources("d", &three, 7).primaryUrl, "http://d/tavrin.xml") << "three leave the defaults";
    EXPECT_EQ(ChooseListSources("", nullptr, 7).primaryUrl, "") << "no built-in host, nothing to fetch";
}

TEST(ServerList, HostsMayCarryAPort)
{
    struct {
        const char* text;
        const char* host;
        int port;
    } cases[] = {{"h.example", "h.example", 80},  {"h.example:8080", "h.example", 8080},
                 {"127.0.0.1:1", "127.0.0.1", 1}, {"h:0", "h:0", 80},
                 {"h:65536", "h:65536", 80},      {"h:", "h:", 80},
                 {"h:80a", "h:80a", 80},          {"", "", 80}};
    for (const auto& c : cases) {
        HostPort hp = SplitHostPort(c.text);
        EXPECT_EQ(hp.host, c.host) << c.text;
        EXPECT_EQ(hp.port, c.port) << c.text;
    }
}

namespace {

_server_info Record(const char* type, int selected, const char* patch)
{
    _server_info r{};
    std::strcpy(r.id, "x");
    std::strcpy(r.type, type);
    r.selected = selected;
    std::strcpy(r.patch, patch);
    return r;
}

} // namespace

TEST(ServerChoice, SelectedAlternativeAndBuiltInHost)
{
    std::vector<_server_info> list = {Record("REAL", 1, "sel"), Record("TEST", 0, "test"), Record("REAL", 0, "alt")};
    struct Case {
        std::vector<_server_info> records;
        std::vector<const char*> up;
        int index;
        const char* host;
    } cases[] = {
        {list, {"sel", "alt"}, 0, "sel"},
        {list, {"alt"}, 2, "alt"}, // SELECTED silent, the later REAL answers
        {list, {}, 0, "builtin"},  // both silent
        {{Record("REAL", 0, "a"), Record("TEST", 1, "sel"), Record("REAL", 0, "b")}, {"a", "b"}, 0, "a"},
        {{Record("REAL", 1, "sel")}, {}, 0, "builtin"},                            // no alternative
        {{Record("REAL", 0, "a"), Record("REAL", 0, "b")}, {"a"}, -1, "builtin"},  // nothing SELECTED
        {{Record("REAL", 1, "one"), Record("TEST", 1, "two")}, {"two"}, 1, "two"}, // the later SELECTED
        {{}, {}, -1, "builtin"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<std::string> up(c.up.begin(), c.up.end());
        ServerChoice choice = ChooseServer(
            c.records, [&](const std::string& h) { return std::find(up.begin(), up.end(), h) != up.end(); }, "builtin");
        EXPECT_EQ(choice.index, c.index) << i;
        EXPECT_EQ(choice.updateHost, c.host) << i;
    }
}

TEST(UpdateList, ReadsValidListsAndRefusesAnyBadLineWhole)
{
    const std::string h = "0123456789abcdef0123456789ABCDEF01234567";
    updatelist::Parsed ok = updatelist::Parse("a.dll " + h + "\r\n\r\nData/Updater/b.exe " + h + " trailing words\n" +
                                              "\xc7\xd1/\xb1\xdb.txt " + h);
    ASSERT_TRUE(ok.valid);
    ASSERT_EQ(ok.entries.size(), 3u);
    EXPECT_EQ(ok.entries[0].path, "a.dll");
    EXPECT_EQ(ok.entries[0].sha1, h) << "the CR is not part of the hash";
    EXPECT_EQ(ok.entries[1].path, "Data/Updater/b.exe");
    EXPECT_EQ(ok.entries[2].path, "\xc7\xd1/\xb1\xdb.txt");
    EXPECT_TRUE(updatelist::Parse("").valid) << "an empty list is valid";

    const std::string bad[] = {
        "../x " + h,        "/x " + h,
        "C:/x " + h,        "a\\b " + h,
        "a//b " + h,        "a/./b " + h,
        "a/../b " + h,      "a. " + h,
        "a/b /c " + h,      "a*b " + h,
        "a\x01 " + h,       "a\xff " + h,
        "a.dll  " + h,      "a.dll " + h.substr(0, 39),
        "a.dll " + h + "0", "a.dll",
        "<html> " + h,      "a.dll g123456789abcdef0123456789abcdef01234567",
        "a.dll\t" + h,      " a.dll " + h,
        "a\xcf\\b " + h, // a backslash is no second byte
    };
    for (const std::string& line : bad) {
        updatelist::Parsed p = updatelist::Parse("good.dll " + h + "\n" + line + "\nlast.dll " + h + "\n");
        EXPECT_FALSE(p.valid) << line;
        EXPECT_TRUE(p.entries.empty()) << line;
    }
    // A list cut in the middle of its last line.
    EXPECT_FALSE(updatelist::Parse("a.dll " + h + "\nb.dll " + h.substr(0, 17)).valid);
    EXPECT_FALSE(updatelist::Parse(std::string(updatelist::kMaxListBytes + 1, '\n')).valid);
}

TEST(UpdateList, HashesCompareWithoutCase)
{
    EXPECT_TRUE(
        updatelist::SameSha1("ABCDEF0123456789abcdef0123456789ABCDEF01", "abcdef0123456789ABCDEF0123456789abcdef01"));
    EXPECT_FALSE(
        updatelist::SameSha1("abcdef0123456789abcdef0123456789abcdef01", "abcdef0123456789abcdef0123456789abcdef02"));
    EXPECT_FALSE(updatelist::SameSha1("", "a"));
}
