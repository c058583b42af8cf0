#include "controls/grid/GridText.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace gridtext {

std::wstring MakeCellKey(int first, int second)
{
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%06d|%06d", first, second);
    return buf;
}

bool ParseCellKey(const std::wstring& key, int& first, int& second)
{
    auto bar = key.find(L'|');
    if (bar == std::wstring::npos || bar == 0 || bar + 1 >= key.size())
        return false;
    wchar_t* end = nullptr;
    long a = std::wcstol(key.c_str(), &end, 10);
    if (end != key.c_str() + bar)
        return false;
    long b = std::wcstol(key.c_str() + bar + 1, &end, 10);
    if (*end != 0)
        return false;
    first = static_cast<int>(a);
    second = static_cast<int>(b);
    return true;
}

static bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring Trim(const std::wstring& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::vector<std::vector<std::wstring>> SplitPasteText(const std::wstring& text)
{
    std::vector<std::vector<std::wstring>> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find(L'\n', pos);
        size_t end = nl == std::wstring::npos ? text.size() : nl;
        std::vector<std::wstring> fields;
        size_t f = pos;
        while (f < end) {
            size_t tab = text.find(L'\t', f);
            if (tab == std::wstring::npos || tab > end)
                tab = end;
            fields.push_back(text.substr(f, tab - f));
            f = tab + 1;
        }
        lines.push_back(std::move(fields));
        if (nl == std::wstring::npos)
            break;
        pos = nl + 1;
    }
    return lines;
}

double ParseNumberText(const std::wstring& text)
{
    // Sorting parses every compared text: a stack buffer keeps the usual case free of allocations.
    char small[64];
    std::string large;
    size_t n = 0;
    for (wchar_t c : text) {
        if (c == L',' || IsBlank(c))
            continue;
        if (c > 127)
            return 0;
        if (n < sizeof small - 1) {
            small[n] = static_cast<char>(c);
        } else {
            if (large.empty())
                large.assign(small, n);
            large.push_back(static_cast<char>(c));
        }
        ++n;
    }
    if (n == 0)
        return 0;
    small[n < sizeof small - 1 ? n : sizeof small - 1] = 0;
    const char* begin = large.empty() ? small : large.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    return end == begin ? 0 : v;
}

int CompareText(const std::wstring& a, const std::wstring& b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned>(a[i]) & 0xFFFFu;
        auto cb = static_cast<unsigned>(b[i]) & 0xFFFFu;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string ToUtf8(const std::wstring& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned long c = static_cast<unsigned long>(s[i]);
        if (sizeof(wchar_t) == 2) {
            c &= 0xFFFF;
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
                unsigned long lo = static_cast<unsigned long>(s[i + 1]) & 0xFFFF;
                if (lo >= 0xDC00 && lo < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    ++i;
                }
            }
        }
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate is not encodable
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// XML escape; control characters that XML 1.0 cannot carry are dropped, tab and line ends
// are kept as character references so cells keep their line breaks.
static std::string XmlText(const std::wstring& s)
{
    std::string out;
    for (char c : ToUtf8(s)) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            if (u >= 0x20)
                out.push_back(c);
        }
    }
    return out;
}

bool ReadSheetNumber(const std::wstring& text, SheetNumber& number)
{
    const std::wstring t = Trim(text);
    size_t i = 0;
    bool plus = false;
    std::string digits;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) {
        plus = t[i] == L'+';
        if (t[i] == L'-')
            digits.push_back('-');
        ++i;
    }
    // The whole part: plain digits, or groups of three after a first group of one to three.
    size_t whole = 0, group = 0;
    bool commas = false;
    for (; i < t.size(); ++i) {
        const wchar_t c = t[i];
        if (c >= L'0' && c <= L'9') {
            digits.push_back(static_cast<char>(c));
            ++whole;
            ++group;
            if (commas && group > 3)
                return false;
        } else if (c == L',') {
            if (group == 0 || group > 3 || (commas && group != 3))
                return false;
            commas = true;
            group = 0;
        } else {
            break;
        }
    }
    if (whole == 0 || (commas && group != 3))
        return false;
    // "0012" is a code, not twelve.
    const size_t first = digits.size() - whole;
    if (whole > 1 && digits[first] == '0')
        return false;
    size_t decimals = 0;
    if (i < t.size() && t[i] == L'.') {
        digits.push_back('.');
        for (++i; i < t.size() && t[i] >= L'0' && t[i] <= L'9'; ++i) {
            digits.push_back(static_cast<char>(t[i]));
            ++decimals;
        }
        if (decimals == 0)
            return false;
    }
    const bool percent = i < t.size() && t[i] == L'%';
    if (percent)
        ++i;
    // Past fifteen digits a spreadsheet no longer holds the number exactly.
    if (i != t.size() || whole + decimals > 15)
        return false;

    std::string shown = commas ? "#,##0" : "0";
    if (decimals > 0)
        shown += "." + std::string(decimals, '0');
    if (percent) {
        shown += "%";
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals + 2),
                      std::strtod(digits.c_str(), nullptr) / 100);
        digits = buf;
    }
    number.value = digits;
    number.format = plus ? "+" + shown + ";-" + shown + ";" + shown : shown;
    return true;
}

namespace {

// The number formats of a sheet, each a style "n<index>".
struct SheetStyles {
    std::vector<std::string> formats;
    std::string StyleOf(const std::string& format)
    {
        for (size_t i = 0; i < formats.size(); ++i)
            if (formats[i] == format)
                return "n" + std::to_string(i);
        formats.push_back(format);
        return "n" + std::to_string(formats.size() - 1);
    }
};

void AppendRow(std::string& xml, const std::vector<std::wstring>& cells, bool heading, SheetStyles& styles)
{
    xml += "   <Row>\n";
    SheetNumber number;
    for (const auto& text : cells) {
        if (!heading && ReadSheetNumber(text, number)) {
            xml += "    <Cell ss:StyleID=\"" + styles.StyleOf(number.format) + "\"><Data ss:Type=\"Number\">";
            xml += number.value;
        } else {
            xml += heading ? "    <Cell ss:StyleID=\"h\">" : "    <Cell>";
            xml += "<Data ss:Type=\"String\">";
            xml += XmlText(text);
        }
        xml += "</Data></Cell>\n";
    }
    xml += "   </Row>\n";
}

} // namespace

std::string BuildSpreadsheetXml(const SheetData& sheet)
{
    // The styles stand before the sheet: the rows are written first and put after them.
    SheetStyles styles;
    std::string table;
    for (int w : sheet.widths) {
        // Pixels to points at 96 dpi.
        char buf[64];
        std::snprintf(buf, sizeof buf, "   <Column ss:Width=\"%.2f\"/>\n", (w < 0 ? 0 : w) * 0.75);
        table += buf;
    }
    AppendRow(table, sheet.headings, true, styles);
    for (const auto& row : sheet.rows)
        AppendRow(table, row, false, styles);

    std::string xml;
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<?mso-application progid=\"Excel.Sheet\"?>\n";
    xml += "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
           " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";
    xml += " <Styles>\n  <Style ss:ID=\"Default\" ss:Name=\"Normal\"/>\n"
           "  <Style ss:ID=\"h\"><Font ss:Bold=\"1\"/></Style>\n";
    for (size_t i = 0; i < styles.formats.size(); ++i)
        xml += "  <Style ss:ID=\"n" + std::to_string(i) + "\"><NumberFormat ss:Format=\"" +
               XmlText(std::wstring(styles.formats[i].begin(), styles.formats[i].end())) + "\"/></Style>\n";
    xml += " </Styles>\n";
    std::wstring name = sheet.name.empty() ? L"Sheet1" : sheet.name;
    xml += " <Worksheet ss:Name=\"" + XmlText(name) + "\">\n  <Table>\n";
    xml += table;
    xml += "  </Table>\n </Worksheet>\n</Workbook>\n";
    return xml;
}

} // namespace gridtext
