#include "core/xml/TextConversion.h"

#include "core/xml/TextConversionPlatform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The platform's code pages until a caller installs others; set up on first use.
TextConversionHooks& Hooks()
{
    static TextConversionHooks hooks = PlatformTextConversionHooks();
    return hooks;
}

struct Alias {
    const char* name;
    int codePage;
};

// Encoding names as they appear in XML and HTML declarations, lower case.
const Alias kAliases[] = {
    {"csptcp154", 154},
    {"cyrillic-asian", 154},
    {"cp154", 154},
    {"pt154", 154},
    {"ptcp154", 154},
    {"ibm437", 437},
    {"cspc8", 437},
    {"codepage437", 437},
    {"cp437", 437},
    {"cspc8codepage437", 437},
    {"asmo-708", 708},
    {"dos-720", 720},
    {"ibm737", 737},
    {"cp737", 737},
    {"ibm775", 775},
    {"ebcdic-cp-be", 775},
    {"ebcdic-cp-ch", 775},
    {"cp500", 775},
    {"csibm500", 775},
    {"cp775", 775},
    {"cspc775baltic", 775},
    {"ibm850", 850},
    {"cspc850multilingual", 850},
    {"cp850", 850},
    {"ibm852", 852},
    {"cp852", 852},
    {"cspcp852", 852},
    {"cp853", 853},
    {"ibm855", 855},
    {"cp855", 855},
    {"csibm855", 855},
    {"ibm857", 857},
    {"cp857", 857},
    {"csibm857", 857},
    {"ccsid00858", 858},
    {"cp00858", 858},
    {"cp858", 858},
    {"pc-multilingual-850+euro", 858},
    {"ibm00858", 858},
    {"ibm860", 860},
    {"cp860", 860},
    {"csibm860", 860},
    {"ibm861", 861},
    {"cp-is", 861},
    {"cp861", 861},
    {"csibm861", 861},
    {"ibm862", 862},
    {"cspc862latinhebrew", 862},
    {"cp862", 862},
    {"dos-862", 862},
    {"ibm863", 863},
    {"cp863", 863},
    {"csibm863", 863},
    {"ibm864", 864},
    {"cp864", 864},
    {"csibm864", 864},
    {"ibm865", 865},
    {"cp865", 865},
    {"csibm865", 865},
    {"ibm866", 866},
    {"cp866", 866},
    {"csibm866", 866},
    {"cp-gr", 869},
    {"ibm869", 869},
    {"cp869", 869},
    {"csibm869", 869},
    {"windows-874", 874},
    {"cp874", 874},
    {"tis-620", 874},
    {"dos-874", 874},
    {"iso-8859-11", 874},
    {"x-ms-cp932", 932},
    {"shift_jis", 932},
    {"sjis-win", 932},
    {"windows-932", 932},
    {"cp932", 932},
    {"ms_kanji", 932},
    {"ms932", 932},
    {"sjis-ms", 932},
    {"shifft_jis-ms", 932},
    {"windows-31j", 932},
    {"cswindows31j", 932},
    {"sjis", 932},
    {"shifft_jis", 932},
    {"shift-jis", 932},
    {"x-sjis", 932},
    {"sjis-open", 932},
    {"csshiftjis", 932},
    {"gb_2312-80", 936},
    {"gb231280", 936},
    {"windows-936", 936},
    {"cp936", 936},
    {"csiso58gb231280", 936},
    {"ms936", 936},
    {"gb2312-80", 936},
    {"gb2312", 936},
    {"csgb231280", 936},
    {"chinese", 936},
    {"iso-ir-58", 936},
    {"cn-gb", 936},
    {"csgb2312", 936},
    {"gbk", 936},
    {"ksc_5601", 949},
    {"uhc", 949},
    {"korean", 949},
    {"iso-ir-149", 949},
    {"csksc56011987", 949},
    {"ks_c_5601-1987", 949},
    {"ks_c_5601-1989", 949},
    {"ksc5601", 949},
    {"cp949", 949},
    {"ks_c_5601", 949},
    {"ks_c_5601_1987", 949},
    {"ks-c5601", 949},
    {"ks-c-5601", 949},
    {"big5-hkscs", 950},
    {"big5", 950},
    {"cp950", 950},
    {"x-x-big5", 950},
    {"csbig5", 950},
    {"cn-big5", 950},
    {"cp1125", 1125},
    {"cp1133", 1133},
    {"ibm-cp1133", 1133},
    {"ucs-2le", 1200},
    {"utf-16", 1200},
    {"utf16le", 1200},
    {"utf-16le", 1200},
    {"cp1200", 1200},
    {"ucs-2", 1200},
    {"unicode", 1200},
    {"utf16", 1200},
    {"ucs-2be", 1201},
    {"utf16be", 1201},
    {"utf-16be", 1201},
    {"unicodefffe", 1201},
    {"cp1201", 1201},
    {"ms-ee", 1250},
    {"windows-1250", 1250},
    {"cp1250", 1250},
    {"x-cp1250", 1250},
    {"ms-cyrl", 1251},
    {"windows-1251", 1251},
    {"cp1251", 1251},
    {"x-cp1251", 1251},
    {"ms-ansi", 1252},
    {"windows-1252", 1252},
    {"cp1252", 1252},
    {"x-ansi", 1252},
    {"ms-greek", 1253},
    {"windows-1253", 1253},
    {"cp1253", 1253},
    {"windows-1254", 1254},
    {"ms-turk", 1254},
    {"cp1254", 1254},
    {"ms-hebr", 1255},
    {"windows-1255", 1255},
    {"cp1255", 1255},
    {"ms-arab", 1256},
    {"windows-1256", 1256},
    {"cp1256", 1256},
    {"cp1256 ", 1256},
    {"windows-1257", 1257},
    {"cp1257", 1257},
    {"winbaltrim", 1257},
    {"windows-1258", 1258},
    {"cp1258", 1258},
    {"johab", 1361},
    {"cp1361", 1361},
    {"macintosh", 10000},
    {"csmacintosh", 10000},
    {"mac", 10000},
    {"x-mac-japanese", 10001},
    {"x-mac-chinesetrad", 10002},
    {"x-mac-korean", 10003},
    {"x-mac-arabic", 10004},
    {"x-mac-hebrew", 10005},
    {"x-mac-greek", 10006},
    {"x-mac-cyrillic", 10007},
    {"x-mac-chinesesimp", 10008},
    {"x-mac-romanian", 10010},
    {"x-mac-ukrainian", 10017},
    {"x-mac-thai", 10021},
    {"x-mac-ce", 10029},
    {"x-mac-icelandic", 10079},
    {"x-mac-turkish", 10081},
    {"x-mac-croatian", 10082},
    {"utf-32", 12000},
    {"utf32le", 12000},
    {"utf-32le", 12000},
    {"utf32", 12000},
    {"cp12000", 12000},
    {"utf32be", 12001},
    {"utf-32be", 12001},
    {"cp12001", 12001},
    {"x-chinese-cns", 20000},
    {"x-chinese_cns", 20000},
    {"x-cp20001", 20001},
    {"x_chinese-eten", 20002},
    {"x-chinese-eten", 20002},
    {"x-cp20003", 20003},
    {"x-cp20004", 20004},
    {"x-cp20005", 20005},
    {"x-ia5", 20105},
    {"x-ia5-german", 20106},
    {"x-ia5-swedish", 20107},
    {"x-ia5-norwegian", 20108},
    {"ibm367", 20127},
    {"us-ascii", 20127},
    {"ascii", 20127},
    {"cp367", 20127},
    {"iso-ir-6", 20127},
    {"us", 20127},
    {"csascii", 20127},
    {"ansi_x3.4-1968", 20127},
    {"ansi_x3.4-1986", 20127},
    {"iso646-us", 20127},
    {"iso-ir-6us", 20127},
    {"iso_646.irv:1991", 20127},
    {"x-cp20261", 20261},
    {"x-cp20269", 20269},
    {"koi", 20866},
    {"koi8r", 20866},
    {"koi8", 20866},
    {"koi8-r", 20866},
    {"cskoi8r", 20866},
    {"cseucpkdfmtjapanese", 20932},
    {"extended_unix_code_packed_format_for_japanese", 20932},
    {"euc-jp", 20932},
    {"x-cp20936", 20936},
    {"x-cp20949", 20949},
    {"koi8-ru", 21866},
    {"koi8-u", 21866},
    {"l1", 28591},
    {"ibm819", 28591},
    {"iso-ir-100", 28591},
    {"iso8859-1", 28591},
    {"csisolatin1", 28591},
    {"cp819", 28591},
    {"iso-8859-1", 28591},
    {"iso_8859-1:1987", 28591},
    {"latin1", 28591},
    {"iso_8859-1", 28591},
    {"l2", 28592},
    {"iso-ir-101", 28592},
    {"iso8859-2", 28592},
    {"csisolatin2", 28592},
    {"iso-8859-2", 28592},
    {"iso_8859-2:1987", 28592},
    {"latin2", 28592},
    {"iso_8859-2", 28592},
    {"l3", 28593},
    {"iso-ir-109", 28593},
    {"iso8859-3", 28593},
    {"csisolatin3", 28593},
    {"iso-8859-3", 28593},
    {"iso_8859-3:1988", 28593},
    {"latin3", 28593},
    {"iso_8859-3", 28593},
    {"l4", 28594},
    {"iso-ir-110", 28594},
    {"iso8859-4", 28594},
    {"csisolatin4", 28594},
    {"iso-8859-4", 28594},
    {"iso_8859-4:1988", 28594},
    {"latin4", 28594},
    {"iso_8859-4", 28594},
    {"iso-ir-144", 28595},
    {"iso8859-5", 28595},
    {"csisolatin5", 28595},
    {"iso-8859-5", 28595},
    {"csisolatincyrillic", 28595},
    {"cyrillic", 28595},
    {"iso_8859-5:1988", 28595},
    {"iso_8859-5", 28595},
    {"iso-ir-127", 28596},
    {"iso8859-6", 28596},
    {"iso-8859-6", 28596},
    {"iso_8859-6:1987", 28596},
    {"iso_8859-6", 28596},
    {"ecma-114", 28596},
    {"csisolatinarabic", 28596},
    {"arabic", 28596},
    {"iso-ir-126", 28597},
    {"iso8859-7", 28597},
    {"csisolatingreek", 28597},
    {"greek", 28597},
    {"elot_928", 28597},
    {"iso-8859-7", 28597},
    {"iso_8859-7:1987", 28597},
    {"greek8", 28597},
    {"iso_8859-7", 28597},
    {"ecma-118", 28597},
    {"csisolatinhebrew", 28598},
    {"hebrew", 28598},
    {"iso-ir-138", 28598},
    {"iso8859-8", 28598},
    {"visual", 28598},
    {"iso-8859-8", 28598},
    {"iso_8859-8:1988", 28598},
    {"iso_8859-8", 28598},
    {"l5", 28599},
    {"iso-ir-148", 28599},
    {"iso8859-9", 28599},
    {"iso-8859-9", 28599},
    {"iso_8859-9:1989", 28599},
    {"latin5", 28599},
    {"iso_8859-9", 28599},
    {"iso8859-13", 28603},
    {"iso-8859-13", 28603},
    {"l9", 28605},
    {"latin-9", 28605},
    {"iso_8859-15", 28605},
    {"iso8859-15", 28605},
    {"iso-8859-15", 28605},
    {"latin9", 28605},
    {"x-europa", 29001},
    {"iso8859-8-i", 38598},
    {"iso-8859-8-i", 38598},
    {"logical", 38598},
    {"iso-2022-jp", 50220},
    {"_iso-2022-jp", 50221},
    {"ms50221", 50221},
    {"iso-2022-jp-ms", 50221},
    {"csiso2022jp", 50221},
    {"iso2022-jp-ms", 50221},
    {"windows-50221", 50221},
    {"cp50221", 50221},
    {"_iso-2022-jp$sio", 50222},
    {"iso2022-kr", 50225},
    {"csiso2022kr", 50225},
    {"iso-2022-kr", 50225},
    {"x-cp50227", 50227},
    {"cp51932", 51932},
    {"x-euc", 51932},
    {"ms51932", 51932},
    {"x-euc-jp", 51932},
    {"windows-51932", 51932},
    {"euc-cn", 51936},
    {"x-euc-cn", 51936},
    {"euc-kr", 51949},
    {"cseuckr", 51949},
    {"hz-gb-2312", 52936},
    {"iso-4873:1986", 54936},
    {"gb18030", 54936},
    {"x-iscii-de", 57002},
    {"x-iscii-be", 57003},
    {"x-iscii-ta", 57004},
    {"x-iscii-te", 57005},
    {"x-iscii-as", 57006},
    {"x-iscii-or", 57007},
    {"x-iscii-ka", 57008},
    {"x-iscii-ma", 57009},
    {"x-iscii-gu", 57010},
    {"x-iscii-pa", 57011},
    {"unicode-1-1-utf-7", 65000},
    {"x-unicode-2-0-utf-7", 65000},
    {"csunicode11utf7", 65000},
    {"utf-7", 65000},
    {"unicode-1-1-utf-8", 65001},
    {"unicode-2-0-utf-8", 65001},
    {"x-unicode-2-0-utf-8", 65001},
    {"utf8", 65001},
    {"utf-8", 65001},
    {"cp65001", 65001},
};

constexpr std::size_t kBuckets = 155;

struct AliasIndex {
    std::vector<const Alias*> buckets[kBuckets];
    AliasIndex()
    {
        for (const auto& a : kAliases)
            buckets[Hash(a.name)].push_back(&a);
    }
    static std::size_t Hash(std::string_view name)
    {
        unsigned sum = 0;
        for (unsigned char c : name)
            sum += c;
        return sum % kBuckets;
    }
};

const AliasIndex& Index()
{
    static const AliasIndex index;
    return index;
}

// Code pages whose tail bytes can be mistaken for a whole character (lead/trail byte sets).
bool MultiByteCodePage(int cp)
{
    static const int kPages[] = {874,   932,   936,   949,   950,   1361,  10001, 10002, 10003, 10008, 10021, 20000,
                                 20001, 20002, 20003, 20004, 20833, 20932, 20936, 20949, 50220, 50221, 50222, 50225,
                                 50227, 50930, 50931, 50933, 50935, 50937, 50939, 51932, 51936, 51949, 52936, 54936};
    return std::find(std::begin(kPages), std::end(kPages), cp) != std::end(kPages);
}

int CodePageOrAnsi(std::string_view name)
{
    int cp = TextConversion::CodePageFromName(name);
    return cp < 0 ? 0 : cp;
}

} // namespace

void TextConversion::SetSystemHooks(ToWideFn toWide, FromWideFn fromWide)
{
    Hooks().toWide = toWide;
    Hooks().fromWide = fromWide;
}

void TextConversion::SetAnsiCodePage(int codePage)
{
    Hooks().ansiCodePage = codePage;
}

int TextConversion::CodePageFromName(std::string_view name)
{
    if (name.empty())
        return 0;
    if (name.substr(0, 6) == "UTF-32")
        return kUtf32;
    if (name.size() >= 100)
        return -1;
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const Alias* a : Index().buckets[AliasIndex::Hash(lower)])
        if (lower == a->name)
            return a->codePage;
    return -1;
}

bool TextConversion::NoFlagsCodePage(int cp)
{
    switch (cp) {
    case 65000:
    case 65001:
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
    case 52936:
    case 54936:
        return true;
    default:
        return cp >= 57002 && cp <= 57011;
    }
}

int TextConversion::EncodeUtf8(std::uint32_t c, char* out)
{
    char buf[4];
    int n;
    if (c < 0x80) {
        buf[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        buf[0] = static_cast<char>(0xC0 | (c >> 6));
        buf[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        buf[0] = static_cast<char>(0xE0 | (c >> 12));
        buf[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        buf[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        buf[0] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        buf[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        buf[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        buf[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    if (out)
        std::memcpy(out, buf, static_cast<std::size_t>(n));
    return n;
}

int TextConversion::EncodeUtf16(std::uint32_t c, char16_t* out)
{
    if (c > 0xFFFF) {
        if (out) {
            out[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        return 2;
    }
    if (out)
        out[0] = static_cast<char16_t>(c);
    return 1;
}

bool TextConversion::DecodeUtf8(const char* src, std::size_t n, std::size_t& pos, std::uint32_t& c)
{
    if (pos >= n)
        return false;
    auto lead = static_cast<unsigned char>(src[pos]);
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return true;
    }
    int more;
    if (!(lead & 0x20)) {
        c = lead & 0x1F;
        more = 1;
    } else if (!(lead & 0x10)) {
        c = lead & 0x0F;
        more = 2;
    } else if (!(lead & 0x08)) {
        c = lead & 0x07;
        more = 3;
    } else {
        return false;
    }
    std::size_t p = pos + 1;
    for (int i = 0; i < more; ++i, ++p) {
        if (p >= n)
            return false;
        auto b = static_cast<unsigned char>(src[p]);
        if (b < 0x80)
            return false;
        c = (c << 6) | (b & 0x3F);
    }
    pos = p;
    return true;
}

bool TextConversion::DecodeUtf16(const char16_t* src, std::size_t n, std::size_t& pos, std::uint32_t& c)
{
    if (pos >= n)
        return false;
    std::uint32_t u = src[pos];
    if (u < 0xD800 || u > 0xDFFF) {
        c = u;
        ++pos;
        return true;
    }
    if (pos + 1 >= n || src[pos + 1] == 0)
        return false;
    c = (((u & 0x3FF) << 10) | (src[pos + 1] & 0x3FFu)) + 0x10000;
    pos += 2;
    return true;
}

bool TextConversion::TestUtf8(const char* src, std::size_t n, int& multiByte, bool& cutAtEnd)
{
    multiByte = 0;
    cutAtEnd = false;
    std::size_t pos = 0;
    while (pos < n && src[pos] != '\0') {
        std::size_t start = pos;
        std::uint32_t c;
        if (!DecodeUtf8(src, n, pos, c)) {
            // A sequence fails at the end when the buffer ends before its declared length.
            auto lead = static_cast<unsigned char>(src[start]);
            std::size_t len = !(lead & 0x20) ? 2 : !(lead & 0x10) ? 3 : !(lead & 0x08) ? 4 : 1;
            bool tailOk = true;
            for (std::size_t p = start + 1; p < n && p < start + len; ++p)
                tailOk = tailOk && static_cast<unsigned char>(src[p]) >= 0x80;
            cutAtEnd = len > 1 && start + len > n && tailOk;
            return false;
        }
        if (pos - start > 1)
            ++multiByte;
    }
    return true;
}

void TextConversion::SwapBytes(void* units, std::size_t count)
{
    auto* p = static_cast<unsigned char*>(units);
    for (std::size_t i = 0; i < count; ++i)
        std::swap(p[2 * i], p[2 * i + 1]);
}

std::size_t TextConversion::MultiToWide(int cp, const char* src, std::size_t n, char16_t* dst, std::size_t cap)
{
    if (auto toWide = Hooks().toWide)
        return toWide(cp, src, n, dst, cap);
    std::size_t out = 0;
    auto put = [&](std::uint32_t c) {
        char16_t buf[2];
        int k = EncodeUtf16(c, buf);
        if (dst && out + static_cast<std::size_t>(k) > cap)
            return false;
        for (int i = 0; i < k; ++i, ++out)
            if (dst)
                dst[out] = buf[i];
        return true;
    };
    for (std::size_t pos = 0; pos < n;) {
        std::uint32_t c;
        if (cp == kUtf8) {
            if (!DecodeUtf8(src, n, pos, c) || c > 0x10FFFF) {
                c = 0xFFFD;
                ++pos;
            }
        } else {
            c = static_cast<unsigned char>(src[pos++]);
            if (cp == 20127 && c > 0x7F)
                c = '?';
        }
        if (!put(c))
            break;
    }
    return out;
}

std::size_t TextConversion::WideToMulti(int cp, const char16_t* src, std::size_t n, char* dst, std::size_t cap,
                                        bool* lossy)
{
    if (auto fromWide = Hooks().fromWide)
        return fromWide(cp, src, n, dst, cap, lossy);
    std::size_t out = 0;
    for (std::size_t pos = 0; pos < n;) {
        std::uint32_t c;
        if (!DecodeUtf16(src, n, pos, c)) {
            c = 0xFFFD;
            ++pos;
        }
        char buf[4];
        int k;
        if (cp == kUtf8) {
            k = EncodeUtf8(c, buf);
        } else {
            std::uint32_t limit = cp == 20127 ? 0x7F : 0xFF;
            if (c > limit) {
                c = '?';
                if (lossy)
                    *lossy = true;
            }
            buf[0] = static_cast<char>(c);
            k = 1;
        }
        if (dst && out + static_cast<std::size_t>(k) > cap)
            break;
        if (dst)
            std::memcpy(dst + out, buf, static_cast<std::size_t>(k));
        out += static_cast<std::size_t>(k);
    }
    return out;
}

std::size_t TextConversion::Convert(void* dst, const char* target)
{
    if (target)
        m_target = target;
    int to = CodePageOrAnsi(m_target);
    int from = CodePageOrAnsi(m_source);
    m_lossy = false;
    std::size_t count = 0;
    const std::size_t cap = m_dstCapacity;
    auto room = [&](std::size_t k) { return !dst || count + k <= cap; };

    if (from == kUtf32) {
        // Units may sit unaligned in a file block: read and write them bytewise.
        const auto* s = static_cast<const unsigned char*>(m_src);
        for (std::size_t i = 0; i < m_srcUnits; ++i) {
            std::uint32_t unit;
            std::memcpy(&unit, s + 4 * i, 4);
            if (to == kUtf8) {
                char buf[4];
                auto k = static_cast<std::size_t>(EncodeUtf8(unit, buf));
                if (!room(k))
                    break;
                if (dst)
                    std::memcpy(static_cast<char*>(dst) + count, buf, k);
                count += k;
            } else if (to == kUtf16) {
                char16_t buf[2];
                auto k = static_cast<std::size_t>(EncodeUtf16(unit, buf));
                if (!room(k))
                    break;
                if (dst)
                    std::memcpy(static_cast<char16_t*>(dst) + count, buf, k * sizeof(char16_t));
                count += k;
            } else {
                break;
            }
        }
    } else if (from == kUtf16) {
        const auto* s = static_cast<const char16_t*>(m_src);
        if (to == kUtf32) {
            for (std::size_t pos = 0; pos < m_srcUnits && room(1);) {
                std::uint32_t c;
                if (!DecodeUtf16(s, m_srcUnits, pos, c)) {
                    c = '?';
                    ++pos;
                }
                if (dst)
                    std::memcpy(static_cast<unsigned char*>(dst) + 4 * count, &c, 4);
                ++count;
            }
        } else if (to == kUtf16) {
            count = dst ? std::min(cap, m_srcUnits) : m_srcUnits;
            if (dst)
                std::memcpy(dst, s, count * sizeof(char16_t));
        } else {
            bool* lossFlag = NoFlagsCodePage(to) ? nullptr : &m_lossy;
            count = WideToMulti(to, s, m_srcUnits, static_cast<char*>(dst), cap, lossFlag);
        }
    } else {
        const auto* s = static_cast<const char*>(m_src);
        if (to == kUtf16) {
            count = MultiToWide(from, s, m_srcUnits, static_cast<char16_t*>(dst), cap);
        } else if (to == kUtf32) {
            if (from == kUtf8) {
                for (std::size_t pos = 0; pos < m_srcUnits && room(1);) {
                    std::uint32_t c;
                    if (!DecodeUtf8(s, m_srcUnits, pos, c)) {
                        c = '?';
                        ++pos;
                    }
                    if (dst)
                        std::memcpy(static_cast<unsigned char*>(dst) + 4 * count, &c, 4);
                    ++count;
                }
            }
        } else {
            std::vector<char16_t> wide(m_srcUnits);
            std::size_t units = MultiToWide(from, s, m_srcUnits, wide.data(), wide.size());
            bool* lossFlag = NoFlagsCodePage(to) ? nullptr : &m_lossy;
            count = WideToMulti(to, wide.data(), units, static_cast<char*>(dst), cap, lossFlag);
        }
    }
    m_result = count;
    return count;
}

bool TextConversion::FindCutCharacter(std::size_t& heldBack)
{
    heldBack = 0;
    int cp = CodePageOrAnsi(m_source);
    if (cp == kUtf16 || cp == 1201) {
        const auto* s = static_cast<const char16_t*>(m_src);
        if (m_srcUnits > 0 && s[m_srcUnits - 1] >= 0xD800 && s[m_srcUnits - 1] <= 0xDFFF)
            heldBack = 1;
        return true;
    }
    const auto* s = static_cast<const char*>(m_src);
    const std::size_t n = m_srcUnits;
    if (cp == kUtf8) {
        for (std::size_t p = n; p-- > 0;) {
            std::size_t end = p;
            std::uint32_t c;
            if (DecodeUtf8(s, n, end, c)) {
                heldBack = n - end;
                return true;
            }
        }
        heldBack = n;
        return true;
    }
    if (cp == 0)
        cp = Hooks().ansiCodePage;
    if (!MultiByteCodePage(cp) || n == 0)
        return true;

    std::vector<char16_t> whole(n);
    std::size_t wholeUnits = MultiToWide(cp, s, n, whole.data(), whole.size());
    char16_t tail[80], head[80], rest[80];
    int matches = 0;
    for (std::size_t k = 1; k < 40 && k <= n; ++k) {
        std::size_t t = MultiToWide(cp, s + n - k, k, tail, 80);
        if (t > wholeUnits || std::memcmp(tail, whole.data() + wholeUnits - t, t * sizeof(char16_t)) != 0)
            continue;
        if (++matches < 3 || k < 2)
            continue;
        for (std::size_t split = 1; split < k; ++split) {
            std::size_t a = MultiToWide(cp, s + n - k, split, head, 80);
            std::size_t b = MultiToWide(cp, s + n - k + split, k - split, rest, 80);
            if (a + b == t && std::memcmp(head, tail, a * sizeof(char16_t)) == 0 &&
                std::memcmp(rest, tail + a, b * sizeof(char16_t)) == 0) {
                heldBack = k - split;
                return true;
            }
        }
    }
    return false;
}
