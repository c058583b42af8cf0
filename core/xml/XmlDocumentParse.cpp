#include "core/xml/XmlDocument.h"

#include "core/xml/XmlScan.h"

#include <algorithm>
#include <cstdint>

using namespace xmlscan;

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

template class XmlDocumentT<char>;
template class XmlDocumentT<wchar_t>;
