#include "core/xml/XmlDocument.h"

#include "core/xml/XmlFile.h"
#include "core/xml/XmlScan.h"

#include <algorithm>

using namespace xmlscan;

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

template class XmlDocumentT<char>;
template class XmlDocumentT<wchar_t>;
