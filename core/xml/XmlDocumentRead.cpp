#include "core/xml/XmlDocument.h"

#include "core/xml/XmlFile.h"
#include "core/xml/XmlScan.h"

#include <algorithm>

using namespace xmlscan;

// ---------------------------------------------------------------------------------------------
// Navigation

template <typename Ch> bool XmlDocumentT<Ch>::NameMatches(View tagName, const Ch* wanted) const
{
    if (!wanted)
        return true;
    std::size_t n = WantedLength(wanted);
    if (tagName.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        Ch a = tagName[i], b = wanted[i];
        if (a == b)
            continue;
        if (!(m_flags & kIgnoreCase))
            return false;
        auto low = [](Ch c) { return (c >= Ch('A') && c <= Ch('Z')) ? static_cast<Ch>(c - Ch('A') + Ch('a')) : c; };
        if (low(a) != low(b))
            return false;
    }
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::FindElement(const Ch* name)
{
    if (m_flags & kReadFile)
        return StreamFind(name, false);
    if ((m_flags & kWriteFile) || m_tableSize == 0)
        return false;
    std::uint32_t i =
        m_main ? E(static_cast<std::uint32_t>(m_main)).next : E(static_cast<std::uint32_t>(m_parent)).firstChild;
    for (; i; i = E(i).next) {
        if (NameMatches(NameAt(E(i).start + 1), name)) {
            m_main = static_cast<int>(i);
            m_child = 0;
            m_nodeKind = kNodeElement;
            m_nodeOffset = m_nodeLength = 0;
            return true;
        }
    }
    return false;
}

template <typename Ch> bool XmlDocumentT<Ch>::IntoElement()
{
    if (m_flags & kReadFile)
        return StreamInto();
    if (!IsElement(m_main) || m_nodeKind != kNodeElement)
        return false;
    m_parent = m_main;
    m_main = m_child;
    m_nodeKind = m_child ? kNodeElement : 0;
    m_child = 0;
    m_nodeOffset = m_nodeLength = 0;
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::OutOfElement()
{
    if (m_flags & kReadFile)
        return StreamOutOf();
    if (!IsElement(m_parent))
        return false;
    m_child = m_main;
    m_main = m_parent;
    m_parent = static_cast<int>(E(static_cast<std::uint32_t>(m_parent)).parent);
    m_nodeKind = kNodeElement;
    m_nodeOffset = m_nodeLength = 0;
    return true;
}

template <typename Ch> void XmlDocumentT<Ch>::ResetMainPosition()
{
    if ((m_flags & kReadFile) && m_file && IsElement(m_main)) {
        // A file is walked forward only: step over the current element, never back.
        if (E(static_cast<std::uint32_t>(m_main)).flags & kOpenMark)
            StreamCloseMain();
        StreamRelease(m_main);
    }
    m_main = 0;
    m_child = 0;
    m_nodeKind = 0;
    m_nodeOffset = m_nodeLength = 0;
}

template <typename Ch> bool XmlDocumentT<Ch>::FindNode()
{
    if (m_flags & kReadFile)
        return StreamFind(nullptr, true);
    if ((m_flags & kWriteFile) || m_tableSize == 0)
        return false;
    const View doc(m_doc);
    const std::uint32_t parent = static_cast<std::uint32_t>(m_parent);
    std::size_t limit = parent ? E(parent).start + E(parent).length - E(parent).endTagLength : doc.size();
    std::size_t pos;
    if (m_nodeLength)
        pos = m_nodeOffset + m_nodeLength;
    else if (m_main)
        pos = E(static_cast<std::uint32_t>(m_main)).start + E(static_cast<std::uint32_t>(m_main)).length;
    else
        pos = parent ? E(parent).start + E(parent).startTagLength : 0;
    limit = std::min(limit, doc.size());
    if (pos >= limit)
        return false;
    std::uint32_t nextElement = m_main ? E(static_cast<std::uint32_t>(m_main)).next : E(parent).firstChild;
    if (nextElement && E(nextElement).start == pos) {
        m_main = static_cast<int>(nextElement);
        m_child = 0;
        m_nodeKind = kNodeElement;
        m_nodeOffset = m_nodeLength = 0;
        return true;
    }
    std::size_t end;
    int kind;
    if (doc[pos] != Ch('<') || pos + 1 >= limit) {
        end = doc.find(Ch('<'), pos + 1);
        if (nextElement)
            end = std::min<std::size_t>(end, E(nextElement).start);
        end = std::min(end, limit);
        kind = kNodeWhitespace;
        for (std::size_t i = pos; i < end; ++i)
            if (!IsSpace(doc[i]))
                kind = kNodeText;
    } else {
        auto until = [&](std::string_view closer, std::size_t from) {
            std::size_t at = FindAscii(doc, from, closer);
            return at == View::npos ? limit : std::min(at + closer.size(), limit);
        };
        if (StartsWith(doc, pos, "<!--")) {
            kind = kNodeComment;
            end = until("-->", pos + 4);
        } else if (StartsWith(doc, pos, "<![CDATA[")) {
            kind = kNodeCData;
            end = until("]]>", pos + 9);
        } else if (doc[pos + 1] == Ch('?')) {
            kind = kNodeProcessingInstruction;
            end = until("?>", pos + 2);
        } else if (doc[pos + 1] == Ch('/')) {
            kind = kNodeLoneEndTag;
            end = until(">", pos + 2);
        } else if (doc[pos + 1] == Ch('!')) {
            kind = kNodeDocumentType;
            std::size_t close = FindAscii(doc, pos, "]>");
            std::size_t gt = doc.find(Ch('>'), pos);
            std::size_t bracket = doc.find(Ch('['), pos);
            end = (bracket < gt && close != View::npos) ? std::min(close + 2, limit)
                                                        : (gt == View::npos ? limit : std::min(gt + 1, limit));
        } else {
            kind = kNodeText;
            end = doc.find(Ch('<'), pos + 1);
            end = std::min(end, limit);
        }
    }
    if (end <= pos)
        return false;
    m_nodeKind = kind;
    m_nodeOffset = pos;
    m_nodeLength = end - pos;
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::SavePosition(const String& name)
{
    m_saved[name] = {m_parent, m_main, m_child};
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::RestorePosition(const String& name)
{
    auto it = m_saved.find(name);
    if (it == m_saved.end())
        return false;
    for (int i : {it->second.parent, it->second.main, it->second.child})
        if (i && !IsElement(i))
            return false;
    m_parent = it->second.parent;
    m_main = it->second.main;
    m_child = it->second.child;
    m_nodeKind = m_main ? kNodeElement : 0;
    m_nodeOffset = m_nodeLength = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::GetTagName() const
{
    const View doc(m_doc);
    if (m_nodeLength && m_nodeKind != kNodeElement) {
        switch (m_nodeKind) {
        case kNodeText:
        case kNodeWhitespace:
            return Lit<Ch>("#text");
        case kNodeCData:
            return Lit<Ch>("#cdata-section");
        case kNodeComment:
            return Lit<Ch>("#comment");
        case kNodeProcessingInstruction:
            return String(NameAt(m_nodeOffset + 2));
        case kNodeLoneEndTag:
            return String(NameAt(m_nodeOffset + 2));
        case kNodeDocumentType: {
            std::size_t p = m_nodeOffset + 2;
            while (p < doc.size() && !IsSpace(doc[p]) && doc[p] != Ch('>') && doc[p] != Ch('['))
                ++p;
            while (p < doc.size() && IsSpace(doc[p]))
                ++p;
            return String(NameAt(p));
        }
        default:
            return {};
        }
    }
    if (!IsElement(m_main))
        return {};
    if (m_file && (m_flags & kReadFile))
        return m_file->m_mainName;
    return String(NameAt(E(static_cast<std::uint32_t>(m_main)).start + 1));
}

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::ElementText(std::uint32_t entry) const
{
    const Entry& e = E(entry);
    if (e.startTagLength >= e.length || e.firstChild || (e.flags & kHasChildrenMark))
        return {};
    const View doc(m_doc);
    std::size_t pos = e.start + e.startTagLength;
    std::size_t end = std::min<std::size_t>(e.start + e.length - e.endTagLength, doc.size());
    String out;
    while (pos < end) {
        std::size_t lt = doc.find(Ch('<'), pos);
        if (lt == View::npos || lt > end)
            lt = end;
        out += UnescapeText(doc.substr(pos, lt - pos));
        if (lt >= end)
            break;
        auto skipPast = [&](std::string_view closer, std::size_t from) {
            std::size_t at = FindAscii(doc, from, closer);
            return at == View::npos || at + closer.size() > end ? end : at + closer.size();
        };
        if (StartsWith(doc, lt, "<![CDATA[")) {
            std::size_t close = FindAscii(doc, lt + 9, "]]>");
            std::size_t stop = close == View::npos || close > end ? end : close;
            out.append(doc.substr(lt + 9, stop > lt + 9 ? stop - lt - 9 : 0));
            pos = stop == end ? end : stop + 3;
        } else if (StartsWith(doc, lt, "<!--")) {
            pos = skipPast("-->", lt + 4);
        } else if (StartsWith(doc, lt, "<?")) {
            pos = skipPast("?>", lt + 2);
        } else if (StartsWith(doc, lt, "</")) {
            pos = skipPast(">", lt + 2);
        } else {
            out += Ch('<');
            pos = lt + 1;
        }
    }
    return out;
}

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::GetElementData() const
{
    const View doc(m_doc);
    if (m_nodeLength && m_nodeKind != kNodeElement) {
        std::size_t o = m_nodeOffset, n = m_nodeLength;
        auto inner = [&](std::size_t head, std::size_t tail) {
            return n >= head + tail ? String(doc.substr(o + head, n - head - tail)) : String();
        };
        switch (m_nodeKind) {
        case kNodeComment:
            return inner(4, StartsWith(doc, o + n - 3, "-->") ? 3 : 0);
        case kNodeProcessingInstruction:
            return inner(2, StartsWith(doc, o + n - 2, "?>") ? 2 : 0);
        case kNodeCData:
            return inner(9, StartsWith(doc, o + n - 3, "]]>") ? 3 : 0);
        case kNodeText:
        case kNodeWhitespace:
            return UnescapeText(doc.substr(o, n));
        case kNodeLoneEndTag:
            return inner(2, doc[o + n - 1] == Ch('>') ? 1 : 0);
        default:
            return String(doc.substr(o, n));
        }
    }
    if (!IsElement(m_main))
        return {};
    if (m_flags & kReadFile) {
        const_cast<XmlDocumentT*>(this)->StreamCloseMain();
        if (E(static_cast<std::uint32_t>(m_main)).flags & kGoneMark)
            return {};
    }
    return ElementText(static_cast<std::uint32_t>(m_main));
}

template <typename Ch>
typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::GetAttribute(int position, const Ch* name) const
{
    if (!name)
        return {};
    const View doc(m_doc);
    std::size_t from, end;
    if (position == m_main && m_nodeKind == kNodeProcessingInstruction && m_nodeLength) {
        from = m_nodeOffset + 2;
        end = m_nodeOffset + m_nodeLength;
    } else if (IsElement(position) && !(E(static_cast<std::uint32_t>(position)).flags & kGoneMark)) {
        const Entry& e = E(static_cast<std::uint32_t>(position));
        from = e.start + 1;
        end = e.start + e.startTagLength;
    } else {
        return {};
    }
    end = std::min(end, doc.size());
    AttributeScan scan = ScanAttributes(doc, from, end, name, (m_flags & kIgnoreCase) != 0);
    if (!scan.found || scan.bare)
        return {};
    View value = doc.substr(scan.value.start, scan.value.length);
    if (scan.value.quoted) {
        bool closed = value.size() >= 2 && value.back() == value.front();
        value = value.substr(1, value.size() - (closed ? 2 : 1));
    }
    return UnescapeText(value);
}

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::UnescapeText(View text)
{
    String out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == Ch('&')) {
            std::uint32_t code = 0;
            std::size_t len = ParseReference(text, i, code);
            if (len) {
                String decoded;
                if (AppendCodePoint(decoded, code)) {
                    out += decoded;
                    i += len;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::EscapeText(View text, int flags)
{
    String out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        Ch c = text[i];
        switch (U(c)) {
        case '<':
            out += Lit<Ch>("&lt;");
            break;
        case '>':
            out += Lit<Ch>("&gt;");
            break;
        case '&':
            if ((flags & kEscapeKeepReferences) && IsWellFormedReference(text, i))
                out += c;
            else
                out += Lit<Ch>("&amp;");
            break;
        case '\'':
            out += (flags & kEscapeAttribute) ? Lit<Ch>("&apos;") : String(1, c);
            break;
        case '"':
            out += (flags & kEscapeAttribute) ? Lit<Ch>("&quot;") : String(1, c);
            break;
        default:
            out += c;
        }
    }
    return out;
}

template <typename Ch> typename XmlDocumentT<Ch>::String XmlDocumentT<Ch>::GetDeclaredEncoding(View text)
{
    std::size_t start = 0;
    while (start < text.size() && (IsSpace(text[start]) || U(text[start]) == 0xFEFF))
        ++start;
    if (StartsWith(text, start, "<?xml") && start + 5 < text.size() && IsSpace(text[start + 5])) {
        std::size_t end = FindAscii(text, start, "?>");
        end = end == View::npos ? text.size() : end;
        const String name = Lit<Ch>("encoding");
        AttributeScan scan = ScanAttributes(text, start + 2, end, name.c_str(), false);
        if (scan.found && !scan.bare) {
            View v = text.substr(scan.value.start, scan.value.length);
            if (scan.value.quoted && v.size() >= 2)
                v = v.substr(1, v.size() - 2);
            return String(v);
        }
        return {};
    }
    // HTML: <meta http-equiv="Content-Type" content="...; charset=X"> inside the head.
    String lower(text);
    for (Ch& c : lower)
        if (c >= Ch('A') && c <= Ch('Z'))
            c = static_cast<Ch>(c - Ch('A') + Ch('a'));
    const View low(lower);
    std::size_t head = FindAscii(low, 0, "<head");
    if (head == View::npos)
        return {};
    std::size_t headEnd = FindAscii(low, head, "</head");
    headEnd = headEnd == View::npos ? low.size() : headEnd;
    const String equiv = Lit<Ch>("http-equiv"), content = Lit<Ch>("content");
    for (std::size_t meta = FindAscii(low, head, "<meta"); meta != View::npos && meta < headEnd;
         meta = FindAscii(low, meta + 5, "<meta")) {
        std::size_t gt = low.find(Ch('>'), meta);
        gt = gt == View::npos ? low.size() : gt;
        auto attr = [&](const String& name) {
            AttributeScan scan = ScanAttributes(low, meta + 1, gt, name.c_str(), false);
            if (!scan.found || scan.bare)
                return std::pair<std::size_t, std::size_t>{0, 0};
            std::size_t s = scan.value.start, l = scan.value.length;
            if (scan.value.quoted && l >= 2)
                return std::pair<std::size_t, std::size_t>{s + 1, l - 2};
            return std::pair<std::size_t, std::size_t>{s, l};
        };
        auto [es, el] = attr(equiv);
        if (low.substr(es, el) != View(Lit<Ch>("content-type")))
            continue;
        auto [cs, cl] = attr(content);
        View value = low.substr(cs, cl);
        std::size_t at = FindAscii(value, 0, "charset=");
        if (at == View::npos)
            continue;
        std::size_t b = at + 8, e = b;
        while (e < value.size() && value[e] != Ch(';') && !IsSpace(value[e]))
            ++e;
        return String(text.substr(cs + b, e - b));
    }
    return {};
}

template class XmlDocumentT<char>;
template class XmlDocumentT<wchar_t>;
