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
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default:
            if (u >= 0x20)
                out.push_back(c);
        }
    }
    return out;
}

static void AppendRow(std::string& xml, const std::vector<std::wstring>& cells, bool heading)
{
    xml += "   <Row>\n";
    for (const auto& text : cells) {
        xml += heading ? "    <Cell ss:StyleID=\"h\">" : "    <Cell>";
        xml += "<Data ss:Type=\"String\">";
        xml += XmlText(text);
        xml += "</Data></Cell>\n";
    }
    xml += "   </Row>\n";
}

std::string BuildSpreadsheetXml(const SheetData& sheet)
{
    std::string xml;
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<?mso-application progid=\"Excel.Sheet\"?>\n";
    xml += "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
           " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n";
    xml += " <Styles>\n  <Style ss:ID=\"Default\" ss:Name=\"Normal\"/>\n"
           "  <Style ss:ID=\"h\"><Font ss:Bold=\"1\"/></Style>\n </Styles>\n";
    std::wstring name = sheet.name.empty() ? L"Sheet1" : sheet.name;
    xml += " <Worksheet ss:Name=\"" + XmlText(name) + "\">\n  <Table>\n";
    for (int w : sheet.widths) {
        // Pixels to points at 96 dpi.
        char buf[64];
        std::snprintf(buf, sizeof buf, "   <Column ss:Width=\"%.2f\"/>\n", (w < 0 ? 0 : w) * 0.75);
        xml += buf;
    }
    AppendRow(xml, sheet.headings, true);
    for (const auto& row : sheet.rows)
        AppendRow(xml, row, false);
    xml += "  </Table>\n </Worksheet>\n</Workbook>\n";
    return xml;
}

} // namespace gridtext
