#include "core/xml/XmlDocument.h"

#include "core/xml/TextConversion.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlScan.h"

#include <algorithm>
#include <system_error>

using namespace xmlscan;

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
