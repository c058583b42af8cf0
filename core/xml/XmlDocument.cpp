#include "core/xml/XmlDocument.h"

#include "core/xml/TextConversion.h"
#include "core/xml/XmlEntities.h"
#include "core/xml/XmlFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

namespace {

template <typename Ch> constexpr std::uint32_t U(Ch c)
{
    if constexpr (sizeof(Ch) == 1)
        return static_cast<unsigned char>(c);
    else
        return static_cast<std::uint32_t>(c);
}

template <typename Ch> bool IsSpace(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\r');
}

template <typename Ch> bool IsAsciiLetter(Ch c)
{
    return (c >= Ch('a') && c <= Ch('z')) || (c >= Ch('A') && c <= Ch('Z'));
}

template <typename Ch> bool IsNameStart(Ch c)
{
    return IsAsciiLetter(c) || c == Ch('_') || c == Ch(':') || U(c) >= 0x80;
}

template <typename Ch> bool IsNameChar(Ch c)
{
    return IsNameStart(c) || (c >= Ch('0') && c <= Ch('9')) || c == Ch('-') || c == Ch('.');
}

// A tag name runs up to white space or the characters that end a tag.
template <typename Ch> bool EndsTagName(Ch c)
{
    return IsSpace(c) || c == Ch('/') || c == Ch('>') || c == Ch('<') || c == Ch('=') || c == Ch('"') || c == Ch('\'');
}

// The ">" that ends a tag from position p, passing over quoted attribute values; n when none.
template <typename Text> std::size_t FindTagEnd(const Text& doc, std::size_t p, std::size_t n)
{
    decltype(doc[0] + 0) quote = 0;
    for (; p < n; ++p) {
        if (quote) {
            if (doc[p] == quote)
                quote = 0;
        } else if (doc[p] == '"' || doc[p] == '\'') {
            quote = doc[p];
        } else if (doc[p] == '>') {
            return p;
        }
    }
    return n;
}

template <typename Ch> std::basic_string<Ch> Lit(std::string_view ascii)
{
    std::basic_string<Ch> s;
    s.reserve(ascii.size());
    for (char c : ascii)
        s += static_cast<Ch>(static_cast<unsigned char>(c));
    return s;
}

template <typename Ch> std::string Narrow(std::basic_string_view<Ch> text)
{
    std::string s;
    for (Ch c : text)
        s += U(c) < 0x80 ? static_cast<char>(U(c)) : '?';
    return s;
}

template <typename Ch> bool StartsWith(std::basic_string_view<Ch> text, std::size_t pos, std::string_view ascii)
{
    if (pos > text.size() || text.size() - pos < ascii.size())
        return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (text[pos + i] != static_cast<Ch>(static_cast<unsigned char>(ascii[i])))
            return false;
    return true;
}

template <typename Ch> std::size_t FindAscii(std::basic_string_view<Ch> text, std::size_t from, std::string_view ascii)
{
    const auto pattern = Lit<Ch>(ascii);
    return from > text.size() ? std::basic_string_view<Ch>::npos : text.find(pattern, from);
}

// Appends one code point to a text of the document's character type; false when the type
// cannot hold it (an 8-bit document whose code page lacks the character).
template <typename Ch> bool AppendCodePoint(std::basic_string<Ch>& out, std::uint32_t c)
{
    if constexpr (sizeof(Ch) == 1) {
        if (c < 0x80) {
            out += static_cast<Ch>(c);
            return true;
        }
        char16_t wide[2];
        int n = TextConversion::EncodeUtf16(c, wide);
        char bytes[8];
        bool lossy = false;
        std::size_t k = TextConversion::WideToMulti(0, wide, static_cast<std::size_t>(n), bytes, sizeof bytes, &lossy);
        if (k == 0 || lossy)
            return false;
        out.append(bytes, k);
        return true;
    } else if constexpr (sizeof(Ch) == 2) {
        char16_t wide[2];
        int n = TextConversion::EncodeUtf16(c, wide);
        for (int i = 0; i < n; ++i)
            out += static_cast<Ch>(wide[i]);
        return true;
    } else {
        out += static_cast<Ch>(c);
        return true;
    }
}

// Parses the reference at text[pos] ("&...;"); returns its length and code point, 0 if none.
template <typename Ch> std::size_t ParseReference(std::basic_string_view<Ch> text, std::size_t pos, std::uint32_t& code)
{
    constexpr std::size_t kMaxReference = 12; // "&#x10FFFF;" and the longest entity names fit
    std::size_t end = pos + 1;
    while (end < text.size() && end - pos <= kMaxReference && text[end] != Ch(';'))
        ++end;
    if (end >= text.size() || text[end] != Ch(';') || end == pos + 1)
        return 0;
    auto body = text.substr(pos + 1, end - pos - 1);
    if (body[0] == Ch('#')) {
        std::uint32_t value = 0;
        bool hex = body.size() > 1 && (body[1] == Ch('x') || body[1] == Ch('X'));
        std::size_t i = hex ? 2 : 1;
        if (i >= body.size())
            return 0;
        for (; i < body.size(); ++i) {
            std::uint32_t c = U(body[i]), digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return 0;
            value = value * (hex ? 16 : 10) + digit;
            if (value > 0x10FFFF)
                return 0;
        }
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        code = value;
        return end - pos + 1;
    }
    std::string name;
    for (Ch c : body) {
        if (U(c) >= 0x80)
            return 0;
        name += static_cast<char>(U(c));
    }
    if (name == "apos")
        code = '\'';
    else
        code = XmlEntityCodePoint(name.data(), name.size());
    return code ? end - pos + 1 : 0;
}

// A well-formed reference for the keep-references escaping: "&", then a letter, "#", "_" or
// ":", name characters, ";".
template <typename Ch> bool IsWellFormedReference(std::basic_string_view<Ch> text, std::size_t pos)
{
    std::size_t i = pos + 1;
    if (i >= text.size() || !(IsAsciiLetter(text[i]) || text[i] == Ch('#') || text[i] == Ch('_') || text[i] == Ch(':')))
        return false;
    for (++i; i < text.size(); ++i) {
        if (text[i] == Ch(';'))
            return true;
        if (!IsNameChar(text[i]))
            return false;
    }
    return false;
}

// One token of a start tag or instruction, as the attribute scan sees it.
struct TagToken {
    std::size_t start = 0;
    std::size_t length = 0;
    bool quoted = false;
};

template <typename Ch> bool IsTagSpecial(Ch c)
{
    switch (U(c)) {
    case '<':
    case '>':
    case '=':
    case '\\':
    case '/':
    case '?':
    case '!':
    case '"':
    case '\'':
    case ';':
        return true;
    default:
        return false;
    }
}

template <typename Ch>
bool NextTagToken(std::basic_string_view<Ch> text, std::size_t& pos, std::size_t end, TagToken& token)
{
    while (pos < end && IsSpace(text[pos]))
        ++pos;
    if (pos >= end)
        return false;
    token.start = pos;
    token.quoted = false;
    Ch c = text[pos];
    if (c == Ch('"') || c == Ch('\'')) {
        std::size_t close = pos + 1;
        while (close < end && text[close] != c)
            ++close;
        token.quoted = true;
        pos = close < end ? close + 1 : end;
    } else if (IsTagSpecial(c)) {
        ++pos;
    } else {
        while (pos < end && !IsSpace(text[pos]) && !IsTagSpecial(text[pos]))
            ++pos;
    }
    token.length = pos - token.start;
    return true;
}

template <typename Ch> bool IsNameTerminator(Ch c)
{
    return c == Ch(0) || c == Ch(' ') || c == Ch('=') || c == Ch('/') || c == Ch('[') || c == Ch(']');
}

template <typename Ch> std::size_t WantedLength(const Ch* wanted)
{
    std::size_t n = 0;
    while (!IsNameTerminator(wanted[n]))
        ++n;
    return n;
}

// Attribute names fold a-z onto A-Z without case, until a pair of equal characters above 127
// has been met; from there on they must be equal.
template <typename Ch> bool AttributeNameMatches(std::basic_string_view<Ch> token, const Ch* wanted, bool ignoreCase)
{
    std::size_t n = WantedLength(wanted);
    if (token.size() != n)
        return false;
    bool fold = ignoreCase;
    for (std::size_t i = 0; i < n; ++i) {
        Ch a = token[i], b = wanted[i];
        if (a == b) {
            if (U(a) > 127)
                fold = false;
            continue;
        }
        if (!fold)
            return false;
        auto up = [](Ch c) { return (c >= Ch('a') && c <= Ch('z')) ? static_cast<Ch>(c - Ch('a') + Ch('A')) : c; };
        if (up(a) != up(b))
            return false;
    }
    return true;
}

struct AttributeScan {
    bool found = false;
    bool bare = false; // the name stands without "=" and a value
    TagToken name;
    TagToken value;
    std::size_t insertAt = 0; // after the last token before the end of the tag
};

template <typename Ch>
AttributeScan ScanAttributes(std::basic_string_view<Ch> text, std::size_t from, std::size_t end, const Ch* wanted,
                             bool ignoreCase)
{
    AttributeScan scan;
    // The tag's closing ">", "/>" or "?>" is never part of an attribute, whatever stands before
    // it, so an edit can never land outside the tag.
    if (end > from && text[end - 1] == Ch('>')) {
        --end;
        if (end > from && (text[end - 1] == Ch('/') || text[end - 1] == Ch('?')))
            --end;
    }
    std::size_t pos = from;
    TagToken token;
    if (!NextTagToken(text, pos, end, token))
        return scan;
    scan.insertAt = token.start + token.length;
    bool afterEquals = false;
    bool pendingName = false;
    TagToken candidate;
    while (NextTagToken(text, pos, end, token)) {
        Ch c = text[token.start];
        if (!token.quoted && token.length == 1 && !afterEquals && (c == Ch('/') || c == Ch('>') || c == Ch('?')))
            break;
        scan.insertAt = token.start + token.length;
        bool isEquals = !token.quoted && token.length == 1 && c == Ch('=');
        if (pendingName) {
            if (isEquals) {
                afterEquals = true;
                continue;
            }
            if (afterEquals) {
                scan.found = true;
                scan.name = candidate;
                scan.value = token;
                return scan;
            }
            scan.found = true;
            scan.bare = true;
            scan.name = candidate;
            return scan;
        }
        if (afterEquals) {
            afterEquals = false;
            continue;
        }
        if (isEquals) {
            afterEquals = true;
            continue;
        }
        if (!token.quoted && AttributeNameMatches(text.substr(token.start, token.length), wanted, ignoreCase)) {
            pendingName = true;
            candidate = token;
        }
    }
    if (pendingName) {
        scan.found = true;
        scan.bare = !afterEquals;
        scan.name = candidate;
        if (afterEquals) {
            scan.value.start = scan.insertAt;
            scan.value.length = 0;
        }
    }
    return scan;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the position table

template <typename Ch> XmlDocumentT<Ch>::XmlDocumentT(const Ch* text)
{
    if (text)
        SetDocument(text);
}

template <typename Ch> XmlDocumentT<Ch>::~XmlDocumentT()
{
    Close();
    FreePositionTable();
    FreeSavedPositions();
}

template <typename Ch> void XmlDocumentT<Ch>::FreePositionTable()
{
    m_blocks.clear();
    m_tableSize = 0;
    m_entryCount = 1;
    m_freeHead = 0;
    m_parent = m_main = m_child = 0;
    m_nodeKind = 0;
    m_nodeOffset = m_nodeLength = 0;
}

template <typename Ch> void XmlDocumentT<Ch>::FreeSavedPositions()
{
    m_saved.clear();
}

template <typename Ch> void XmlDocumentT<Ch>::GrowPositionTable(std::uint32_t newSize)
{
    if (newSize <= m_tableSize)
        return;
    std::uint32_t last = m_tableSize ? (m_tableSize - 1) / kBlockEntries : 0;
    std::uint32_t block = (newSize - 1) / kBlockEntries;
    if (m_tableSize && block > last + 1) {
        // One call adds at most one block, so a full block is never moved.
        block = last + 1;
        newSize = (block + 1) * kBlockEntries;
    }
    if (m_blocks.size() <= block) {
        m_blocks.reserve(2 * block + 4);
        m_blocks.resize(block + 1);
    }
    if (m_tableSize && block != last)
        m_blocks[last].resize(kBlockEntries);
    m_blocks[block].resize(newSize - block * kBlockEntries);
    m_tableSize = newSize;
}

template <typename Ch> std::uint32_t XmlDocumentT<Ch>::NewEntry()
{
    if (m_freeHead) {
        std::uint32_t i = m_freeHead;
        m_freeHead = E(i).next;
        E(i) = Entry{};
        return i;
    }
    if (m_entryCount >= m_tableSize)
        GrowPositionTable(m_entryCount + m_entryCount / 2 + 1);
    std::uint32_t i = m_entryCount++;
    E(i) = Entry{};
    return i;
}

template <typename Ch> bool XmlDocumentT<Ch>::IsElement(int i) const
{
    return i > 0 && static_cast<std::uint32_t>(i) < m_entryCount &&
           !(E(static_cast<std::uint32_t>(i)).flags & kFreeMark);
}

template <typename Ch> std::uint32_t XmlDocumentT<Ch>::LastChild(std::uint32_t parent) const
{
    std::uint32_t first = E(parent).firstChild;
    return first ? E(first).prev : 0;
}

template <typename Ch>
void XmlDocumentT<Ch>::LinkElement(std::uint32_t parent, std::uint32_t after, std::uint32_t entry)
{
    Entry& e = E(entry);
    e.parent = parent;
    if (after) {
        Entry& sib = E(after);
        e.next = sib.next;
        std::uint32_t first = E(parent).firstChild;
        if (sib.next)
            E(sib.next).prev = entry;
        else
            E(first).prev = entry;
        sib.next = entry;
        e.prev = after;
        e.flags &= ~kFirstChildMark;
    } else {
        e.flags |= kFirstChildMark;
        std::uint32_t first = E(parent).firstChild;
        if (first) {
            e.next = first;
            e.prev = E(first).prev;
            E(first).prev = entry;
            E(first).flags &= ~kFirstChildMark;
        } else {
            e.next = 0;
            e.prev = entry;
        }
        E(parent).firstChild = entry;
    }
    e.flags &= ~kLevelMask;
    if (parent)
        e.flags |= std::min<std::uint32_t>((E(parent).flags & kLevelMask) + 1, kLevelMask);
}

template <typename Ch> void XmlDocumentT<Ch>::ShiftSubtree(std::uint32_t root, std::int64_t change)
{
    std::uint32_t i = E(root).firstChild;
    while (i) {
        E(i).start = static_cast<std::uint32_t>(E(i).start + change);
        if (E(i).firstChild) {
            i = E(i).firstChild;
            continue;
        }
        while (i != root && !E(i).next)
            i = E(i).parent;
        if (i == root)
            break;
        i = E(i).next;
    }
}

template <typename Ch> void XmlDocumentT<Ch>::ShiftOffsets(std::uint32_t entry, std::int64_t change, bool skipChildren)
{
    if (change == 0)
        return;
    if (entry == 0) {
        E(0).length = static_cast<std::uint32_t>(E(0).length + change);
        return;
    }
    if (!skipChildren)
        ShiftSubtree(entry, change);
    std::uint32_t cur = entry;
    for (;;) {
        for (std::uint32_t sib = E(cur).next; sib; sib = E(sib).next) {
            E(sib).start = static_cast<std::uint32_t>(E(sib).start + change);
            ShiftSubtree(sib, change);
        }
        std::uint32_t parent = E(cur).parent;
        E(parent).length = static_cast<std::uint32_t>(E(parent).length + change);
        if (parent == 0)
            break;
        cur = parent;
    }
}

template <typename Ch> void XmlDocumentT<Ch>::SpliceText(std::size_t offset, std::size_t replaced, View text)
{
    offset = std::min(offset, m_doc.size());
    replaced = std::min(replaced, m_doc.size() - offset);
    std::size_t newLength = m_doc.size() - replaced + text.size();
    if (newLength > m_doc.capacity())
        m_doc.reserve(newLength + newLength / 2 + 128);
    m_doc.replace(offset, replaced, text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// Result records

template <typename Ch>
void XmlDocumentT<Ch>::AddResult(const char* kind, const char* textName, View textValue, long long offset,
                                 long long length, long long count, long long offset2, long long n)
{
    constexpr std::size_t kResultLimit = 1000;
    if (m_noResults || m_result.size() >= kResultLimit)
        return;
    XmlDocumentT<Ch> records;
    records.m_noResults = true;
    records.SetDocument(m_result.c_str());
    while (records.FindElement()) {
    }
    records.AddElement(Lit<Ch>(kind).c_str(), nullptr, kAddNoLines);
    if (textName)
        records.SetAttribute(Lit<Ch>(textName).c_str(), String(textValue).c_str());
    auto number = [&](const char* name, long long v) {
        if (v >= 0)
            records.SetAttributeNumber(Lit<Ch>(name).c_str(),
                                       static_cast<std::int32_t>(std::min<long long>(v, INT32_MAX)));
    };
    number("offset", offset);
    number("length", length);
    number("count", count);
    number("offset2", offset2);
    number("n", n);
    m_result = records.m_doc;
}

template <typename Ch> void XmlDocumentT<Ch>::AddSyntaxResult(const char* kind, std::size_t offset, std::size_t length)
{
    AddResult(kind, nullptr, {}, static_cast<long long>(offset), static_cast<long long>(length));
}

// ---------------------------------------------------------------------------------------------
// Parsing

template <typename Ch> bool XmlDocumentT<Ch>::SetDocument(const Ch* text)
{
    if (m_flags & (kReadFile | kWriteFile))
        return false;
    if (text)
        m_doc = text;
    else
        m_doc.clear();
    m_result.clear();
    if (!text) {
        FreePositionTable();
        m_wellFormed = false;
        return false;
    }
    return ParseDocument();
}

template <typename Ch> typename XmlDocumentT<Ch>::View XmlDocumentT<Ch>::NameAt(std::size_t offset) const
{
    View doc(m_doc);
    std::size_t end = offset;
    while (end < doc.size() && !EndsTagName(doc[end]))
        ++end;
    return doc.substr(std::min(offset, doc.size()), end - std::min(offset, end));
}

template <typename Ch> bool XmlDocumentT<Ch>::ParseDocument()
{
    if (m_flags & kReadFile)
        return false; // a file being read is walked, not parsed whole
    m_parent = m_main = m_child = 0;
    m_nodeKind = 0;
    m_nodeOffset = m_nodeLength = 0;
    m_entryCount = 1;
    m_freeHead = 0;
    if (m_doc.size() > INT32_MAX) {
        // Offsets are 32-bit; a larger text is refused rather than mis-indexed.
        m_wellFormed = false;
        return false;
    }
    if (m_tableSize < 1)
        GrowPositionTable(std::max<std::uint32_t>(
            64, static_cast<std::uint32_t>(std::min<std::size_t>(m_doc.size() / 64, kBlockEntries))));
    E(0) = Entry{};
    E(0).length = static_cast<std::uint32_t>(m_doc.size());

    const View doc(m_doc);
    const std::size_t n = doc.size();
    const bool fold = (m_flags & kIgnoreCase) != 0;
    bool illFormed = false;

    struct Open {
        std::uint32_t entry;
        String key;
    };
    std::vector<Open> open;
    // Depths of the open elements by name, so an end tag finds its element without a walk.
    std::unordered_map<String, std::vector<std::size_t>> openByName;
    auto keyOf = [&](View name) {
        String key(name);
        if (fold)
            for (Ch& c : key)
                if (c >= Ch('A') && c <= Ch('Z'))
                    c = static_cast<Ch>(c - Ch('A') + Ch('a'));
        return key;
    };
    auto popTo = [&](std::size_t depth) {
        while (open.size() > depth) {
            auto& names = openByName[open.back().key];
            names.pop_back();
            open.pop_back();
        }
    };
    auto markUnended = [&](std::size_t fromDepth, std::size_t endOffset) {
        for (std::size_t d = open.size(); d-- > fromDepth;) {
            Entry& e = E(open[d].entry);
            e.length = static_cast<std::uint32_t>(endOffset - e.start);
            e.endTagLength = 0;
            e.flags |= kUnendedMark | kIllFormedMark;
            AddResult("unended_start_tag", "tagname", NameAt(e.start + 1), e.start, e.startTagLength);
        }
        illFormed = illFormed || open.size() > fromDepth;
    };

    std::size_t pos = 0;
    while (pos < n) {
        std::size_t lt = doc.find(Ch('<'), pos);
        if (lt == View::npos)
            break;
        Ch c = lt + 1 < n ? doc[lt + 1] : Ch(0);
        if (IsNameStart(c)) {
            // Start tag: the name, then attributes up to ">" outside quotation marks.
            std::size_t p = lt + 1;
            while (p < n && !EndsTagName(doc[p]))
                ++p;
            std::size_t nameEnd = p;
            p = FindTagEnd(doc, p, n);
            if (p >= n) {
                AddSyntaxResult("unterminated_tag_syntax", lt, n - lt);
                illFormed = true;
                break;
            }
            std::uint32_t parent = open.empty() ? 0 : open.back().entry;
            std::uint32_t entry = NewEntry();
            Entry& e = E(entry);
            e.start = static_cast<std::uint32_t>(lt);
            e.startTagLength = static_cast<std::uint32_t>(p + 1 - lt);
            e.length = e.startTagLength;
            LinkElement(parent, LastChild(parent), entry);
            if (doc[p - 1] != Ch('/')) {
                String key = keyOf(doc.substr(lt + 1, nameEnd - lt - 1));
                openByName[key].push_back(open.size());
                open.push_back({entry, std::move(key)});
            }
            pos = p + 1;
        } else if (c == Ch('/')) {
            std::size_t gt = doc.find(Ch('>'), lt + 2);
            if (gt == View::npos) {
                AddSyntaxResult("unterminated_tag_syntax", lt, n - lt);
                illFormed = true;
                break;
            }
            std::size_t p = lt + 2;
            while (p < gt && !EndsTagName(doc[p]))
                ++p;
            View name = doc.substr(lt + 2, p - lt - 2);
            auto it = openByName.find(keyOf(name));
            if (it != openByName.end() && !it->second.empty()) {
                std::size_t depth = it->second.back();
                markUnended(depth + 1, lt);
                popTo(depth + 1);
                Entry& e = E(open[depth].entry);
                e.length = static_cast<std::uint32_t>(gt + 1 - e.start);
                e.endTagLength = static_cast<std::uint32_t>(gt + 1 - lt);
                popTo(depth);
            } else {
                AddResult("lone_end_tag", "tagname", name, static_cast<long long>(lt),
                          static_cast<long long>(gt + 1 - lt));
                illFormed = true;
            }
            pos = gt + 1;
        } else if (c == Ch('?')) {
            std::size_t end = FindAscii(doc, lt + 2, "?>");
            if (end == View::npos) {
                AddSyntaxResult("unterminated_tag_syntax", lt, n - lt);
                illFormed = true;
                break;
            }
            pos = end + 2;
        } else if (c == Ch('!')) {
            if (StartsWith(doc, lt, "<!--")) {
                std::size_t end = FindAscii(doc, lt + 4, "-->");
                if (end == View::npos) {
                    AddSyntaxResult("comment_tag_syntax", lt, n - lt);
                    illFormed = true;
                    break;
                }
                pos = end + 3;
            } else if (StartsWith(doc, lt, "<![CDATA[")) {
                std::size_t end = FindAscii(doc, lt + 9, "]]>");
                if (end == View::npos) {
                    AddSyntaxResult("cdata_section_syntax", lt, n - lt);
                    illFormed = true;
                    break;
                }
                pos = end + 3;
            } else if (lt + 2 < n && doc[lt + 2] == Ch('D')) {
                // Document type, with its internal subset of <!E.., <!A.. and <!N.. declarations.
                std::size_t p = lt + 2;
                bool bad = false;
                while (p < n && doc[p] != Ch('>') && doc[p] != Ch('['))
                    ++p;
                if (p < n && doc[p] == Ch('[')) {
                    ++p;
                    while (p < n && doc[p] != Ch(']')) {
                        if (IsSpace(doc[p])) {
                            ++p;
                            continue;
                        }
                        if (!(StartsWith(doc, p, "<!") && p + 2 < n &&
                              (doc[p + 2] == Ch('E') || doc[p + 2] == Ch('A') || doc[p + 2] == Ch('N')))) {
                            bad = true;
                            break;
                        }
                        p = FindTagEnd(doc, p + 3, n);
                        if (p < n)
                            ++p;
                    }
                    if (!bad)
                        p = p < n ? doc.find(Ch('>'), p) : View::npos;
                }
                if (bad || p == View::npos || p >= n) {
                    std::size_t gt = doc.find(Ch('>'), bad ? p : lt);
                    AddSyntaxResult("doctype_tag_syntax", lt, (gt == View::npos ? n : gt + 1) - lt);
                    illFormed = true;
                    if (gt == View::npos)
                        break;
                    pos = gt + 1;
                } else {
                    pos = p + 1;
                }
            } else {
                std::size_t gt = doc.find(Ch('>'), lt + 2);
                const char* kind = StartsWith(doc, lt, "<!-") ? "comment_tag_syntax" : "exclamation_tag_syntax";
                AddSyntaxResult(kind, lt, (gt == View::npos ? n : gt + 1) - lt);
                illFormed = true;
                if (gt == View::npos)
                    break;
                pos = gt + 1;
            }
        } else {
            AddSyntaxResult("first_tag_syntax", lt, 1);
            illFormed = true;
            pos = lt + 1;
        }
    }
    markUnended(0, n);
    popTo(0);

    std::uint32_t roots = 0, second = 0;
    for (std::uint32_t i = E(0).firstChild; i; i = E(i).next)
        if (++roots == 2)
            second = i;
    if (roots == 0)
        AddResult("no_root_element");
    else if (second)
        AddResult("root_has_sibling", "tagname", NameAt(E(second).start + 1), E(second).start);
    m_wellFormed = roots == 1 && !illFormed;
    return m_wellFormed;
}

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

// ---------------------------------------------------------------------------------------------
// Editing

template <typename Ch> bool XmlDocumentT<Ch>::AddElement(const Ch* name, const Ch* value, int options)
{
    if ((m_flags & kReadFile) || !name || !*name)
        return false;
    const bool writing = (m_flags & kWriteFile) != 0;
    const bool asChild = (options & kAddChild) != 0;
    if (asChild && (!IsElement(m_main) || writing))
        return false;
    View valueView = value ? View(value) : View();
    if ((options & kAddStartTagOnly) && !valueView.empty())
        return false;
    if (writing)
        m_result.clear();

    // Placement.
    std::uint32_t parent, sibling;
    bool anchor = false;
    if (asChild) {
        parent = static_cast<std::uint32_t>(m_main);
        sibling = IsElement(m_child) ? static_cast<std::uint32_t>(m_child) : 0;
    } else {
        parent = IsElement(m_parent) ? static_cast<std::uint32_t>(m_parent) : 0;
        sibling = IsElement(m_main) ? static_cast<std::uint32_t>(m_main) : 0;
        anchor = m_nodeLength && m_nodeKind != kNodeElement;
    }

    // The element's text.
    const View nameView(name);
    const String crlf = Lit<Ch>("\r\n");
    String text;
    std::uint32_t startTag, endTag;
    text += Ch('<');
    text += nameView;
    if (!valueView.empty()) {
        text += Ch('>');
        if (options & kAddCData) {
            String cdata(valueView);
            const String split = Lit<Ch>("]]]]><![CDATA[>"), closer = Lit<Ch>("]]>");
            for (std::size_t at = cdata.find(closer); at != String::npos; at = cdata.find(closer, at + split.size()))
                cdata.replace(at, closer.size(), split);
            text += Lit<Ch>("<![CDATA[") + cdata + closer;
        } else {
            text += EscapeText(valueView, (options & kAddKeepReferences) ? kEscapeKeepReferences : 0);
        }
        text += Lit<Ch>("</");
        text += nameView;
        text += Ch('>');
        startTag = static_cast<std::uint32_t>(nameView.size() + 2);
        endTag = static_cast<std::uint32_t>(nameView.size() + 3);
    } else {
        text += (options & kAddStartTagOnly)       ? Lit<Ch>(">")
                : (options & kAddSpaceBeforeSlash) ? Lit<Ch>(" />")
                                                   : Lit<Ch>("/>");
        startTag = static_cast<std::uint32_t>(text.size());
        endTag = 0;
    }
    const std::size_t elementLength = text.size();
    if (!(options & kAddNoLines))
        text += crlf;

    // Insertion offset.
    const View doc(m_doc);
    std::size_t offset, replaced = 0, lead = 0;
    bool opened = false;
    String inserted;
    if (anchor) {
        offset = (options & kAddBefore) ? m_nodeOffset : m_nodeOffset + m_nodeLength;
    } else if (sibling) {
        offset = (options & kAddBefore) ? E(sibling).start : E(sibling).start + E(sibling).length;
    } else if (parent && E(parent).startTagLength >= E(parent).length) {
        Entry& p = E(parent);
        opened = true;
        if (p.flags & kNoEndTagMark) {
            offset = p.start + p.startTagLength - 1;
            p.flags &= ~kNoEndTagMark;
        } else {
            offset = p.start + p.startTagLength - 2;
            replaced = 1;
            p.startTagLength -= 1;
        }
        inserted = Lit<Ch>(">");
        if (!(options & kAddNoLines))
            inserted += crlf;
        lead = inserted.size();
        inserted += text;
        inserted += Lit<Ch>("</");
        View parentName = NameAt(p.start + 1);
        inserted += parentName;
        p.endTagLength = static_cast<std::uint32_t>(parentName.size() + 3);
    } else if (parent) {
        const Entry& p = E(parent);
        std::size_t afterStart = p.start + p.startTagLength;
        std::size_t beforeEnd = p.start + p.length - p.endTagLength;
        offset = (options & kAddBefore) ? afterStart : beforeEnd;
        if (afterStart == beforeEnd && !(options & kAddNoLines))
            lead = crlf.size();
    } else {
        offset = doc.size();
    }
    offset = std::min(offset, doc.size());
    if (!opened) {
        if (!(options & kAddNoLines)) {
            std::size_t p = offset;
            while (p < doc.size() && IsSpace(doc[p]))
                ++p;
            if (p == doc.size() || doc[p] == Ch('<'))
                offset = p;
        }
        inserted = lead ? crlf + text : text;
    }

    // The sibling to link after.
    std::uint32_t after;
    if (anchor)
        after = sibling;
    else if (!sibling && !parent)
        after = LastChild(0); // the text went to the end of the document, so the entry goes last too
    else if (options & kAddBefore)
        after = sibling ? ((E(sibling).flags & kFirstChildMark) ? 0 : E(sibling).prev) : 0;
    else if (!sibling)
        after = LastChild(parent);
    else
        after = sibling;

    if (writing) {
        // Text before the insertion point goes to the file once the held text outgrows its block.
        std::size_t grown = m_doc.size() + inserted.size() - replaced;
        if (m_file && grown > m_file->m_blockSize && grown > m_doc.capacity() && offset > 0) {
            std::size_t flushed = offset;
            if (!Flush(static_cast<std::ptrdiff_t>(flushed)))
                return false;
            m_result += m_file->m_result;
            offset -= flushed;
        }
    }

    std::uint32_t entry = NewEntry();
    SpliceText(offset, replaced, inserted);
    {
        Entry& e = E(entry);
        e.start = static_cast<std::uint32_t>(offset + lead);
        e.length = static_cast<std::uint32_t>(elementLength);
        e.startTagLength = startTag;
        e.endTagLength = endTag;
        if (options & kAddStartTagOnly)
            e.flags |= kNoEndTagMark;
    }
    if (writing) {
        std::uint32_t released = IsElement(m_child) ? static_cast<std::uint32_t>(m_child) : sibling;
        if (released && released != entry) {
            E(released).flags = kFreeMark;
            E(released).next = m_freeHead;
            m_freeHead = released;
        }
        E(0).firstChild = 0;
        LinkElement(0, 0, entry);
        E(0).length = static_cast<std::uint32_t>(m_doc.size());
        ++m_file->m_openNames[String(nameView)];
        parent = 0;
    } else {
        LinkElement(parent, after, entry);
        ShiftOffsets(entry, static_cast<std::int64_t>(inserted.size()) - static_cast<std::int64_t>(replaced), false);
    }

    m_nodeOffset = m_nodeLength = 0;
    m_nodeKind = kNodeElement;
    if (asChild) {
        m_child = static_cast<int>(entry);
    } else {
        m_parent = static_cast<int>(parent);
        m_main = static_cast<int>(entry);
        m_child = 0;
    }
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::SetAttribute(int position, const Ch* name, const Ch* value)
{
    if ((m_flags & kReadFile) || !name || !*name)
        return false;
    const bool writing = (m_flags & kWriteFile) != 0;
    if (writing)
        m_result.clear();
    bool element;
    std::size_t tagStart, from, end;
    if (m_nodeKind == kNodeElement || (!m_nodeLength && IsElement(position))) {
        if (!IsElement(position))
            return false;
        const Entry& e = E(static_cast<std::uint32_t>(position));
        element = true;
        tagStart = e.start;
        from = e.start + 1;
        end = e.start + e.startTagLength;
    } else if (position == m_main && m_nodeKind == kNodeProcessingInstruction && m_nodeLength) {
        element = false;
        tagStart = m_nodeOffset;
        from = m_nodeOffset + 2;
        end = m_nodeOffset + m_nodeLength;
    } else {
        return false;
    }
    end = std::min(end, m_doc.size());
    String escaped = EscapeText(value ? View(value) : View(), kEscapeAttribute);
    String quoted = Lit<Ch>("\"") + escaped + Lit<Ch>("\"");
    AttributeScan scan = ScanAttributes(View(m_doc), from, end, name, (m_flags & kIgnoreCase) != 0);
    std::size_t at, replaced;
    String text;
    if (scan.found && !scan.bare) {
        at = scan.value.start;
        replaced = scan.value.length;
        text = quoted;
    } else if (scan.found) {
        at = scan.name.start;
        replaced = scan.name.length;
        text = m_doc.substr(scan.name.start, scan.name.length) + Lit<Ch>("=") + quoted;
    } else {
        at = scan.insertAt;
        replaced = 0;
        text = Lit<Ch>(" ") + String(name, WantedLength(name)) + Lit<Ch>("=") + quoted;
    }
    const std::int64_t change = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(replaced);

    if (writing && m_file) {
        std::size_t grown = static_cast<std::size_t>(static_cast<std::int64_t>(m_doc.size()) + change);
        if (grown > m_file->m_blockSize && grown > m_doc.capacity() && tagStart > 0) {
            if (!Flush(static_cast<std::ptrdiff_t>(tagStart)))
                return false;
            m_result += m_file->m_result;
            at -= tagStart;
            if (!element)
                m_nodeOffset -= tagStart;
        }
    }

    SpliceText(at, replaced, text);
    if (element) {
        Entry& e = E(static_cast<std::uint32_t>(position));
        e.startTagLength = static_cast<std::uint32_t>(e.startTagLength + change);
        e.length = static_cast<std::uint32_t>(e.length + change);
        ShiftOffsets(static_cast<std::uint32_t>(position), change, false);
    } else {
        m_nodeLength = static_cast<std::size_t>(static_cast<std::int64_t>(m_nodeLength) + change);
        std::uint32_t parent = static_cast<std::uint32_t>(m_parent);
        if (IsElement(m_main)) {
            ShiftOffsets(static_cast<std::uint32_t>(m_main), change, true);
        } else if (std::uint32_t first = E(parent).firstChild) {
            E(first).start = static_cast<std::uint32_t>(E(first).start + change);
            ShiftOffsets(first, change, false);
        } else if (parent) {
            E(parent).length = static_cast<std::uint32_t>(E(parent).length + change);
            ShiftOffsets(parent, change, true);
        } else {
            E(0).length = static_cast<std::uint32_t>(E(0).length + change);
        }
    }
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::SetAttributeNumber(const Ch* name, std::int32_t value)
{
    return SetAttribute(m_main, name, Lit<Ch>(std::to_string(value)).c_str());
}

// ---------------------------------------------------------------------------------------------
// File modes

template <typename Ch>
bool XmlDocumentT<Ch>::Open(const std::filesystem::path& path, int mode, const char* encoding, std::size_t blockSize)
{
    if (m_file || (mode != kReadFile && mode != kWriteFile))
        return false;
    auto file = std::make_unique<XmlFileT<Ch>>(*this);
    file->m_blockSize = std::max<std::size_t>(blockSize, 64);
    file->m_encoding = encoding ? encoding : "";
#ifdef _WIN32
    file->m_handle = _wfopen(path.c_str(), mode == kReadFile ? L"rb" : L"wb");
#else
    file->m_handle = std::fopen(path.c_str(), mode == kReadFile ? "rb" : "wb");
#endif
    m_result.clear();
    if (!file->m_handle) {
        file->FileError();
        m_result = file->m_result;
        return false;
    }
    int cp = TextConversion::CodePageFromName(file->m_encoding);
    if (mode == kReadFile) {
        std::error_code ec;
        file->m_fileSize = std::filesystem::file_size(path, ec);
        unsigned char mark[3] = {};
        std::size_t got = std::fread(mark, 1, 3, file->m_handle);
        std::size_t skip = 0;
        if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
            file->m_utf16 = true;
            file->m_encoding = "UTF-16";
            skip = 2;
        } else if (got >= 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
            file->m_utf16 = file->m_swapped = true;
            file->m_encoding = "UTF-16BE";
            skip = 2;
        } else if (got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) {
            file->m_encoding = "UTF-8";
            skip = 3;
        } else if (cp == 1200 || cp == 1201) {
            file->m_utf16 = true;
            file->m_swapped = cp == 1201;
        }
        std::fseek(file->m_handle, static_cast<long>(skip), SEEK_SET);
        file->m_bytesDone = skip;
        m_flags |= kReadFile;
    } else {
        file->m_utf16 = cp == 1200 || cp == 1201;
        file->m_swapped = cp == 1201;
        if (file->m_utf16)
            std::fwrite(file->m_swapped ? "\xFE\xFF" : "\xFF\xFE", 1, 2, file->m_handle);
        m_flags |= kWriteFile;
    }
    file->m_unitSize = file->m_utf16 ? 2 : 1;
    if (mode == kReadFile && !file->m_utf16 && cp == TextConversion::kUtf32)
        file->m_unitSize = 4; // read in whole 32-bit units; written as bytes
    m_file = std::move(file);
    m_doc.clear();
    FreePositionTable();
    GrowPositionTable(64);
    E(0) = Entry{};
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::Close()
{
    if (!m_file)
        return false;
    bool ok = true;
    if (m_flags & kWriteFile) {
        ok = Flush(-1);
        m_result += m_file->m_result;
    }
    if (std::fclose(m_file->m_handle) != 0)
        ok = false;
    m_file->m_handle = nullptr;
    m_file.reset();
    m_flags &= ~(kReadFile | kWriteFile);
    return ok;
}

template <typename Ch> bool XmlDocumentT<Ch>::ReadMore()
{
    XmlFileT<Ch>* f = m_file.get();
    if (f)
        f->m_dropped = 0;
    if (!f || !(m_flags & kReadFile) || f->m_bytesDone >= f->m_fileSize)
        return false;
    const std::size_t held = m_doc.size();
    std::size_t consumed = std::min(f->m_consumed, held);
    if (f->m_keepMark >= 0) {
        std::size_t mark = std::min(static_cast<std::size_t>(f->m_keepMark), consumed);
        f->m_kept.append(m_doc, mark, consumed - mark);
        f->m_keepMark = -1;
    }
    std::size_t block = f->m_blockSize;
    std::size_t bytes;
    if (held == 0) {
        bytes = block;
    } else {
        std::size_t unconsumed = held - consumed;
        std::size_t reread = static_cast<std::size_t>(static_cast<std::uint64_t>(block) * unconsumed / held);
        if (consumed == 0 || unconsumed > held / 2)
            f->m_blockSize = block = block * 2;
        m_doc.erase(0, consumed);
        f->m_dropped = consumed;
        bytes = (block > reread ? block - reread : 0) / 4 * 4 + 4;
    }
    f->m_blockBytes = bytes;
    String more;
    bool ok = f->ReadBlock(more);
    // The file's records join the document's, under the same limit.
    if (m_result.size() < 1000)
        m_result += f->m_result;
    if (!ok)
        return false;
    m_doc += more;
    f->m_consumed = 0;
    if (m_tableSize)
        E(0).length = static_cast<std::uint32_t>(m_doc.size());
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::Flush(std::ptrdiff_t count)
{
    XmlFileT<Ch>* f = m_file.get();
    if (!f || !(m_flags & kWriteFile))
        return false;
    f->m_result.clear();
    if (f->m_bytesWritten == 0 && f->m_encoding.empty()) {
        String declared = GetDeclaredEncoding(m_doc);
        f->m_encoding = declared.empty() ? std::string("UTF-8") : Narrow(View(declared));
        int cp = TextConversion::CodePageFromName(f->m_encoding);
        if (cp == 1200 || cp == 1201) {
            // A document that declares UTF-16 is written as UTF-16, with its byte-order mark.
            f->m_utf16 = true;
            f->m_swapped = cp == 1201;
            f->m_unitSize = 2;
            std::fwrite(f->m_swapped ? "\xFE\xFF" : "\xFF\xFE", 1, 2, f->m_handle);
        }
    }
    std::size_t n = count < 0 ? m_doc.size() : std::min(static_cast<std::size_t>(count), m_doc.size());
    if (!f->WriteText(m_doc.c_str(), static_cast<std::ptrdiff_t>(n)))
        return false;
    m_doc.erase(0, n);
    // Only the current element is held in write mode; it moves with the text.
    for (std::uint32_t i = E(0).firstChild; i; i = E(i).next)
        E(i).start = E(i).start >= n ? static_cast<std::uint32_t>(E(i).start - n) : 0;
    E(0).length = static_cast<std::uint32_t>(m_doc.size());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Read mode: a forward walk over the file, holding only a window of its text

template <typename Ch> bool XmlDocumentT<Ch>::StreamRefill(std::size_t& pos)
{
    XmlFileT<Ch>* f = m_file.get();
    if (!f)
        return false;
    // Everything before the scan position, the current element and the current node may go.
    std::size_t keep = std::min(pos, m_doc.size());
    if (IsElement(m_main) && !(E(static_cast<std::uint32_t>(m_main)).flags & kGoneMark))
        keep = std::min<std::size_t>(keep, E(static_cast<std::uint32_t>(m_main)).start);
    if (m_nodeLength)
        keep = std::min(keep, m_nodeOffset);
    f->m_consumed = keep;
    bool more = ReadMore();
    const std::size_t d = f->m_dropped;
    if (d) {
        auto back = [d](std::size_t& v) { v = v >= d ? v - d : 0; };
        back(pos);
        back(f->m_scan);
        if (m_nodeLength)
            back(m_nodeOffset);
        auto shift = [&](std::uint32_t i) {
            Entry& e = E(i);
            if (e.flags & kGoneMark)
                return;
            if (e.start >= d) {
                e.start = static_cast<std::uint32_t>(e.start - d);
            } else {
                e.start = 0;
                e.flags |= kGoneMark;
            }
        };
        if (IsElement(m_main))
            shift(static_cast<std::uint32_t>(m_main));
        for (auto& p : f->m_path) {
            shift(p.entry);
            if (p.ended)
                back(p.after);
        }
    }
    return more;
}

template <typename Ch> bool XmlDocumentT<Ch>::StreamNext(std::size_t& pos, StreamToken& token)
{
    XmlFileT<Ch>* f = m_file.get();
    for (;;) {
        const View doc(m_doc);
        const std::size_t n = doc.size();
        const bool moreInFile = f && f->m_bytesDone < f->m_fileSize;
        if (pos >= n) {
            if (StreamRefill(pos))
                continue;
            return false;
        }
        if (doc[pos] != Ch('<')) {
            std::size_t lt = doc.find(Ch('<'), pos);
            if (lt == View::npos) {
                if (moreInFile && StreamRefill(pos))
                    continue;
                lt = n;
            }
            token.kind = kNodeWhitespace;
            for (std::size_t i = pos; i < lt; ++i)
                if (!IsSpace(doc[i])) {
                    token.kind = kNodeText;
                    break;
                }
            token.start = pos;
            token.end = lt;
            token.empty = false;
            return true;
        }
        // Enough of the tag to tell its kind.
        if (n - pos < 9 && moreInFile && StreamRefill(pos))
            continue;
        std::size_t end = View::npos;
        auto closer = [&](std::string_view c, std::size_t from) {
            std::size_t at = FindAscii(doc, from, c);
            return at == View::npos ? at : at + c.size();
        };
        Ch c = pos + 1 < n ? doc[pos + 1] : Ch(0);
        token.empty = false;
        if (StartsWith(doc, pos, "<!--")) {
            token.kind = kNodeComment;
            end = closer("-->", pos + 4);
        } else if (StartsWith(doc, pos, "<![CDATA[")) {
            token.kind = kNodeCData;
            end = closer("]]>", pos + 9);
        } else if (c == Ch('?')) {
            token.kind = kNodeProcessingInstruction;
            end = closer("?>", pos + 2);
        } else if (c == Ch('/')) {
            token.kind = kNodeLoneEndTag;
            end = closer(">", pos + 2);
        } else if (c == Ch('!')) {
            token.kind = kNodeDocumentType;
            std::size_t gt = doc.find(Ch('>'), pos);
            std::size_t bracket = doc.find(Ch('['), pos);
            end = bracket < gt ? closer("]>", bracket) : (gt == View::npos ? gt : gt + 1);
        } else if (IsNameStart(c)) {
            token.kind = kNodeElement;
            if (std::size_t gt = FindTagEnd(doc, pos + 1, n); gt < n) {
                end = gt + 1;
                token.empty = doc[gt - 1] == Ch('/');
            }
        } else {
            token.kind = kNodeText; // a "<" that starts no markup
            end = pos + 1;
        }
        if (end == View::npos) {
            if (moreInFile && StreamRefill(pos))
                continue;
            AddSyntaxResult("unterminated_tag_syntax", pos, n - pos);
            token.kind = kNodeText;
            end = n;
        }
        token.start = pos;
        token.end = end;
        return true;
    }
}

template <typename Ch>
std::size_t XmlDocumentT<Ch>::StreamSkipContent(std::size_t from, bool& sawChildren, std::size_t* endTagStart)
{
    std::size_t pos = from;
    std::size_t depth = 0;
    StreamToken t;
    while (StreamNext(pos, t)) {
        if (t.kind == kNodeElement) {
            sawChildren = true;
            if (!t.empty)
                ++depth;
        } else if (t.kind == kNodeLoneEndTag) {
            if (depth == 0) {
                *endTagStart = t.start;
                return t.end;
            }
            --depth;
        }
        pos = t.end;
    }
    *endTagStart = pos; // the file ended first: the element stays unended
    return pos;
}

template <typename Ch> void XmlDocumentT<Ch>::StreamRelease(int& entry)
{
    if (IsElement(entry)) {
        Entry& e = E(static_cast<std::uint32_t>(entry));
        e.flags = kFreeMark;
        e.next = m_freeHead;
        m_freeHead = static_cast<std::uint32_t>(entry);
    }
    entry = 0;
}

template <typename Ch> void XmlDocumentT<Ch>::StreamCloseMain()
{
    if (!m_file || !IsElement(m_main))
        return;
    Entry* e = &E(static_cast<std::uint32_t>(m_main));
    if (!(e->flags & kOpenMark))
        return;
    bool sawChildren = false;
    std::size_t endTagStart = 0;
    std::size_t after = StreamSkipContent(e->start + e->startTagLength, sawChildren, &endTagStart);
    e = &E(static_cast<std::uint32_t>(m_main)); // the table does not move, but keep it plain
    e->length = static_cast<std::uint32_t>(after - e->start);
    e->endTagLength = static_cast<std::uint32_t>(after - endTagStart);
    e->flags &= ~kOpenMark;
    if (sawChildren)
        e->flags |= kHasChildrenMark;
    if (after == endTagStart)
        e->flags |= kUnendedMark;
    m_file->m_scan = after;
}

template <typename Ch> bool XmlDocumentT<Ch>::StreamFind(const Ch* name, bool anyNode)
{
    XmlFileT<Ch>* f = m_file.get();
    if (!f || (!f->m_path.empty() && f->m_path.back().ended))
        return false;
    if (IsElement(m_main)) {
        Entry& e = E(static_cast<std::uint32_t>(m_main));
        if (e.flags & kOpenMark) {
            // Skipped without being held: nothing of it is needed any more.
            std::size_t from = e.start + e.startTagLength;
            StreamRelease(m_main);
            bool saw = false;
            std::size_t endTagStart;
            f->m_scan = StreamSkipContent(from, saw, &endTagStart);
        }
        StreamRelease(m_main);
    }
    m_child = 0;
    m_nodeKind = 0;
    m_nodeOffset = m_nodeLength = 0;
    std::size_t pos = f->m_scan;
    StreamToken t;
    while (StreamNext(pos, t)) {
        if (t.kind == kNodeLoneEndTag && !f->m_path.empty()) {
            // The end of the element entered.
            auto& top = f->m_path.back();
            top.ended = true;
            top.after = t.end;
            Entry& parent = E(top.entry);
            if (!(parent.flags & kGoneMark)) {
                parent.length = static_cast<std::uint32_t>(t.end - parent.start);
                parent.endTagLength = static_cast<std::uint32_t>(t.end - t.start);
            }
            parent.flags &= ~kOpenMark;
            f->m_scan = t.end;
            return false;
        }
        if (t.kind == kNodeElement) {
            View tagName = NameAt(t.start + 1);
            if (anyNode || NameMatches(tagName, name)) {
                std::uint32_t entry = NewEntry();
                Entry& e = E(entry);
                e.start = static_cast<std::uint32_t>(t.start);
                e.startTagLength = static_cast<std::uint32_t>(t.end - t.start);
                e.length = e.startTagLength;
                e.parent = static_cast<std::uint32_t>(m_parent);
                if (!t.empty)
                    e.flags |= kOpenMark;
                m_main = static_cast<int>(entry);
                f->m_mainName = String(tagName);
                m_nodeKind = kNodeElement;
                f->m_scan = t.end;
                return true;
            }
            if (!t.empty) {
                bool saw = false;
                std::size_t endTagStart;
                pos = StreamSkipContent(t.end, saw, &endTagStart);
            } else {
                pos = t.end;
            }
            continue;
        }
        if (anyNode) {
            m_nodeKind = t.kind;
            m_nodeOffset = t.start;
            m_nodeLength = t.end - t.start;
            f->m_scan = t.end;
            return true;
        }
        pos = t.end;
    }
    f->m_scan = pos;
    if (!f->m_path.empty()) {
        f->m_path.back().ended = true;
        f->m_path.back().after = pos;
    }
    return false;
}

template <typename Ch> bool XmlDocumentT<Ch>::StreamInto()
{
    XmlFileT<Ch>* f = m_file.get();
    if (!f || !IsElement(m_main) || m_nodeKind != kNodeElement)
        return false;
    const Entry& e = E(static_cast<std::uint32_t>(m_main));
    typename XmlFileT<Ch>::PathEntry entered{static_cast<std::uint32_t>(m_main), f->m_mainName, false, 0};
    if (!(e.flags & kOpenMark) && e.startTagLength >= e.length) {
        entered.ended = true; // an empty element has no content to walk
        entered.after = e.start + e.length;
    }
    f->m_scan = e.start + e.startTagLength;
    f->m_path.push_back(std::move(entered));
    m_parent = m_main;
    m_main = 0;
    m_child = 0;
    m_nodeKind = 0;
    m_nodeOffset = m_nodeLength = 0;
    return true;
}

template <typename Ch> bool XmlDocumentT<Ch>::StreamOutOf()
{
    XmlFileT<Ch>* f = m_file.get();
    if (!f || f->m_path.empty())
        return false;
    if (!f->m_path.back().ended) {
        // What is left of the level is stepped over, up to the entered element's end tag.
        if (IsElement(m_main) && (E(static_cast<std::uint32_t>(m_main)).flags & kOpenMark)) {
            Entry& e = E(static_cast<std::uint32_t>(m_main));
            std::size_t from = e.start + e.startTagLength;
            StreamRelease(m_main);
            bool saw = false;
            std::size_t endTagStart;
            f->m_scan = StreamSkipContent(from, saw, &endTagStart);
        }
        StreamRelease(m_main);
        m_nodeOffset = m_nodeLength = 0;
        bool saw = false;
        std::size_t endTagStart;
        std::size_t after = StreamSkipContent(f->m_scan, saw, &endTagStart);
        auto& top = f->m_path.back();
        top.ended = true;
        top.after = after;
        Entry& parent = E(top.entry);
        if (!(parent.flags & kGoneMark)) {
            parent.length = static_cast<std::uint32_t>(after - parent.start);
            parent.endTagLength = static_cast<std::uint32_t>(after - endTagStart);
        }
        parent.flags &= ~kOpenMark;
    }
    StreamRelease(m_main);
    auto top = std::move(f->m_path.back());
    f->m_path.pop_back();
    f->m_scan = top.after;
    m_main = static_cast<int>(top.entry);
    f->m_mainName = std::move(top.name);
    m_parent = f->m_path.empty() ? 0 : static_cast<int>(f->m_path.back().entry);
    m_child = 0;
    m_nodeKind = kNodeElement;
    m_nodeOffset = m_nodeLength = 0;
    return true;
}

template class XmlDocumentT<char>;
template class XmlDocumentT<wchar_t>;
