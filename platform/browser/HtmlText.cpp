#include "platform/browser/HtmlText.h"

#include <cwctype>

namespace browser {

namespace {

std::wstring Lower(std::wstring_view s)
{
    std::wstring out(s);
    for (wchar_t& c : out)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return out;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f';
}

void AppendCodePoint(std::wstring& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += L'\xFFFD';
        return;
    }
    if constexpr (sizeof(wchar_t) == 2) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(cp);
}

// Decodes the entity at s[i] == '&'; returns the characters consumed (0: not an entity).
std::size_t DecodeEntity(std::wstring_view s, std::size_t i, std::wstring& out)
{
    const std::size_t end = s.find(L';', i);
    if (end == std::wstring_view::npos || end - i > 10)
        return 0;
    const std::wstring name = Lower(s.substr(i + 1, end - i - 1));
    if (name.empty())
        return 0;
    if (name[0] == L'#') {
        unsigned long cp = 0;
        const bool hex = name.size() > 1 && name[1] == L'x';
        const std::size_t from = hex ? 2 : 1;
        if (from >= name.size())
            return 0;
        for (std::size_t k = from; k < name.size(); ++k) {
            const wchar_t c = name[k];
            int d;
            if (c >= L'0' && c <= L'9')
                d = c - L'0';
            else if (hex && c >= L'a' && c <= L'f')
                d = c - L'a' + 10;
            else
                return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            if (cp > 0x10FFFF)
                cp = 0x110000; // stays out of range, decoded as a replacement character
        }
        AppendCodePoint(out, cp);
        return end - i + 1;
    }
    static const struct {
        const wchar_t* name;
        wchar_t ch;
    } kNamed[] = {{L"amp", L'&'},  {L"lt", L'<'},          {L"gt", L'>'},        {L"quot", L'"'},     {L"apos", L'\''},
                  {L"nbsp", L' '}, {L"middot", L'\x00B7'}, {L"copy", L'\x00A9'}, {L"bull", L'\x2022'}};
    for (const auto& e : kNamed)
        if (name == e.name) {
            out += e.ch;
            return end - i + 1;
        }
    return 0;
}

class Writer {
public:
    void Text(std::wstring_view s)
    {
        for (wchar_t c : s) {
            if (IsSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (m_pendingSpace && !m_lineStart)
                m_out += L' ';
            m_pendingSpace = false;
            m_out += c;
            m_lineStart = false;
            m_breaks = 0;
        }
    }
    void Raw(wchar_t c)
    {
        m_out += c;
        m_lineStart = false;
        m_breaks = 0;
        m_pendingSpace = false;
    }
    // Ends the line; `blank` asks for an empty line after it (paragraphs, headings).
    void Break(bool blank)
    {
        m_pendingSpace = false;
        const int want = blank ? 2 : 1;
        if (m_out.empty())
            return;
        while (m_breaks < want) {
            m_out += L"\r\n";
            ++m_breaks;
        }
        m_lineStart = true;
    }
    std::wstring Take()
    {
        while (m_out.size() >= 2 && m_out.compare(m_out.size() - 2, 2, L"\r\n") == 0)
            m_out.resize(m_out.size() - 2);
        return m_out;
    }

private:
    std::wstring m_out;
    bool m_lineStart = true;
    bool m_pendingSpace = false;
    int m_breaks = 0;
};

} // namespace

PageText HtmlToText(std::wstring_view html)
{
    PageText page;
    Writer w;
    std::wstring text;
    bool inTitle = false;
    std::size_t i = 0;
    auto flushText = [&] {
        if (text.empty())
            return;
        if (inTitle)
            page.title += text;
        else
            w.Text(text);
        text.clear();
    };
    while (i < html.size()) {
        const wchar_t c = html[i];
        if (c == L'&') {
            const std::size_t n = DecodeEntity(html, i, text);
            if (n) {
                i += n;
                continue;
            }
            text += c;
            ++i;
            continue;
        }
        if (c != L'<') {
            text += c;
            ++i;
            continue;
        }
        // A comment, declaration or tag.
        if (html.compare(i, 4, L"<!--") == 0) {
            const std::size_t end = html.find(L"-->", i + 4);
            i = end == std::wstring_view::npos ? html.size() : end + 3;
            continue;
        }
        const std::size_t close = html.find(L'>', i);
        if (close == std::wstring_view::npos) {
            text += html.substr(i);
            break;
        }
        std::wstring_view inner = html.substr(i + 1, close - i - 1);
        i = close + 1;
        const bool endTag = !inner.empty() && inner[0] == L'/';
        if (endTag)
            inner.remove_prefix(1);
        std::size_t n = 0;
        while (n < inner.size() && (std::iswalnum(inner[n]) || inner[n] == L'!'))
            ++n;
        const std::wstring tag = Lower(inner.substr(0, n));
        flushText();

        if (!endTag && (tag == L"script" || tag == L"style")) {
            // Skipped whole: the view never runs or applies anything of a page.
            const std::wstring lowerRest = Lower(html.substr(i));
            const std::size_t end = lowerRest.find(L"</" + tag);
            if (end == std::wstring::npos) {
                i = html.size();
            } else {
                const std::size_t gt = html.find(L'>', i + end);
                i = gt == std::wstring_view::npos ? html.size() : gt + 1;
            }
            continue;
        }
        if (tag == L"title") {
            inTitle = !endTag;
            continue;
        }
        if (tag == L"br") {
            w.Break(false);
        } else if (tag == L"p" || tag == L"h1" || tag == L"h2" || tag == L"h3" || tag == L"h4" || tag == L"h5" ||
                   tag == L"h6" || tag == L"ul" || tag == L"ol" || tag == L"table" || tag == L"hr") {
            w.Break(true);
        } else if (tag == L"div" || tag == L"tr" || tag == L"dt" || tag == L"dd") {
            w.Break(false);
        } else if (tag == L"li" && !endTag) {
            w.Break(false);
            w.Raw(L'\x2022');
            w.Raw(L' ');
        } else if ((tag == L"td" || tag == L"th") && !endTag) {
            w.Raw(L'\t');
        }
    }
    flushText();
    page.body = w.Take();
    // Titles keep single spaces only.
    Writer t;
    t.Text(page.title);
    page.title = t.Take();
    return page;
}

AddressKind ClassifyAddress(std::wstring_view address, std::wstring_view folder, std::wstring* path)
{
    std::wstring lower = Lower(address);
    if (lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0)
        return address.size() > (lower[4] == L's' ? 8u : 7u) ? AddressKind::Web : AddressKind::Refused;

    std::wstring file(address);
    if (lower.rfind(L"file:///", 0) == 0)
        file = file.substr(8);
    else if (lower.rfind(L"file://", 0) == 0)
        file = file.substr(7);
    for (wchar_t& c : file)
        if (c == L'/')
            c = L'\\';
    if (file.empty() || folder.empty() || file.find(L':', 2) != std::wstring::npos)
        return AddressKind::Refused;

    // Only a file straight inside the page folder or below it, named without "..".
    const std::wstring lowerFile = Lower(file);
    const std::wstring lowerFolder = Lower(folder);
    if (lowerFile.size() <= lowerFolder.size() || lowerFile.compare(0, lowerFolder.size(), lowerFolder) != 0)
        return AddressKind::Refused;
    const std::wstring rest = lowerFile.substr(lowerFolder.size());
    if (rest.find(L"..") != std::wstring::npos || rest[0] == L'\\')
        return AddressKind::Refused;
    const bool html = (rest.size() > 5 && rest.compare(rest.size() - 5, 5, L".html") == 0) ||
                      (rest.size() > 4 && rest.compare(rest.size() - 4, 4, L".htm") == 0);
    if (!html)
        return AddressKind::Refused;
    if (path)
        *path = file;
    return AddressKind::Local;
}

} // namespace browser
