#include "core/xml/XmlDocument.h"

#include "core/xml/XmlFile.h"
#include "core/xml/XmlScan.h"

#include <algorithm>
#include <cstdint>

using namespace xmlscan;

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

template class XmlDocumentT<char>;
template class XmlDocumentT<wchar_t>;
