#pragma once
// XmlFileT: the file context of a document file open for reading or writing: the stream, its
// encoding and byte order, the block being read, and the records of the last file operation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

template <typename Ch> class XmlDocumentT;

template <typename Ch> class XmlFileT {
public:
    using String = std::basic_string<Ch>;

    explicit XmlFileT(XmlDocumentT<Ch>& doc) : m_doc(doc) {}
    ~XmlFileT();

    bool ReadBlock(String& destination);
    bool WriteText(const Ch* text, std::ptrdiff_t count);
    bool WriteBlock(const void* units, std::size_t count, bool fromDocument);
    bool FileError();

    std::FILE* m_handle = nullptr;
    bool m_utf16 = false;
    bool m_swapped = false; // byte order opposite to the machine's
    std::size_t m_blockSize = 16384;
    std::size_t m_blockBytes = 0;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_bytesDone = 0;
    std::uint64_t m_bytesWritten = 0;
    std::size_t m_unitSize = 1;
    std::size_t m_units = 0;
    String m_result;
    std::string m_encoding;
    std::size_t m_consumed = 0;
    std::ptrdiff_t m_keepMark = -1;
    String m_kept;
    std::map<String, unsigned> m_openNames; // use count of each element name added in write mode

    // Read mode: where the walk goes on, what the last refill dropped from the front of the
    // text, the elements entered (with their names, and whether their content is all scanned),
    // and the name of the current element.
    struct PathEntry {
        std::uint32_t entry;
        String name;
        bool ended;
        std::size_t after; // offset after the end tag, once ended
    };
    std::size_t m_scan = 0;
    std::size_t m_dropped = 0;
    std::vector<PathEntry> m_path;
    String m_mainName;

private:
    void AddResult(const char* kind, const char* textName, std::string_view textValue, long long length = -1,
                   long long n = -1);
    bool ConvertInto(String& destination, const char* bytes, std::size_t count);

    XmlDocumentT<Ch>& m_doc;
};

using XmlFile = XmlFileT<wchar_t>;

extern template class XmlFileT<char>;
extern template class XmlFileT<wchar_t>;
