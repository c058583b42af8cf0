#pragma once
// XmlDocument: one XML text in memory, parsed into a table of element positions that a caller
// walks (find, enter, leave), reads (names, contents, attributes) and edits (add elements, set
// attributes) in place. Documents that are not well formed still give a usable tree; each defect
// is noted as a result record. One implementation over the character type: wide for Tavrin,
// 8-bit (the ANSI code page) for the Updater.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

template <typename Ch> class XmlFileT;

template <typename Ch> class XmlDocumentT {
public:
    using String = std::basic_string<Ch>;
    using View = std::basic_string_view<Ch>;

    // Node kinds.
    enum : int {
        kNodeElement = 1,
        kNodeText = 2,
        kNodeWhitespace = 4,
        kNodeCData = 8,
        kNodeProcessingInstruction = 16,
        kNodeComment = 32,
        kNodeDocumentType = 64,
        kNodeLoneEndTag = 128,
    };
    // Document flags.
    enum : int {
        kIgnoreCase = 8,
        kReadFile = 16,
        kWriteFile = 32,
    };
    // Options of AddElement.
    enum : int {
        kAddCData = 1,
        kAddNoLines = 2,
        kAddSpaceBeforeSlash = 4,
        kAddKeepReferences = 8,
        kAddStartTagOnly = 16,
        kAddBefore = 8192,
        kAddChild = 16384,
    };
    // Flags of EscapeText.
    enum : int {
        kEscapeAttribute = 1,
        kEscapeKeepReferences = 2,
    };

    explicit XmlDocumentT(const Ch* text = nullptr);
    ~XmlDocumentT();
    XmlDocumentT(const XmlDocumentT&) = delete;
    XmlDocumentT& operator=(const XmlDocumentT&) = delete;

    bool SetDocument(const Ch* text);
    bool SetDocument(const String& text) { return SetDocument(text.c_str()); }
    const String& GetDoc() const { return m_doc; }
    bool ParseDocument();
    // True when the last parse found exactly one root and no defect.
    bool IsWellFormed() const { return m_wellFormed; }

    // Result records of the last operation, as a sequence of empty elements.
    const String& GetResult() const { return m_result; }

    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = (m_flags & (kReadFile | kWriteFile)) | (flags & kIgnoreCase); }

    // Navigation.
    bool FindElement(const Ch* name = nullptr);
    bool FindElement(const String& name) { return FindElement(name.c_str()); }
    bool IntoElement();
    bool OutOfElement();
    void ResetMainPosition();
    // Moves to the next node of any kind after the current one at the current level.
    bool FindNode();
    int GetNodeKind() const { return m_nodeKind; }
    int GetParentPosition() const { return m_parent; }
    int GetMainPosition() const { return m_main; }
    int GetChildPosition() const { return m_child; }
    bool SavePosition(const String& name);
    bool RestorePosition(const String& name);

    // Reading.
    String GetTagName() const;
    String GetElementData() const;
    String GetAttribute(int position, const Ch* name) const;
    String GetAttribute(const Ch* name) const { return GetAttribute(m_main, name); }
    String GetAttribute(const String& name) const { return GetAttribute(m_main, name.c_str()); }

    // Editing.
    bool AddElement(const Ch* name, const Ch* value = nullptr, int options = 0);
    bool SetAttribute(int position, const Ch* name, const Ch* value);
    bool SetAttribute(const Ch* name, const Ch* value) { return SetAttribute(m_main, name, value); }
    bool SetAttributeNumber(const Ch* name, std::int32_t value);

    // Text rules shared with the writers of results and files.
    static String EscapeText(View text, int flags);
    static String UnescapeText(View text);
    // The encoding that the text declares ("xml" instruction, or an HTML meta charset).
    static String GetDeclaredEncoding(View text);

    // File modes: the document text is read from, or written to, the file block by block.
    // `encoding` names the file's encoding for writing (empty: the declared one, else UTF-8)
    // and may be empty for reading (a byte-order mark or UTF-8 detection decides).
    // A file open for reading is walked forward only: FindElement, FindNode, IntoElement and
    // OutOfElement scan the file as they go, and only the text from the current element (or
    // node) on is held. The start tags of the elements entered are dropped as the walk goes
    // on, so their attributes are then no longer at hand (their names are).
    bool Open(const std::filesystem::path& path, int mode, const char* encoding = nullptr,
              std::size_t blockSize = 16384);
    bool Close();
    bool ReadMore();
    bool Flush(std::ptrdiff_t count = -1);
    XmlFileT<Ch>* GetFile() const { return m_file.get(); }

    void FreePositionTable();
    void FreeSavedPositions();

private:
    friend class XmlFileT<Ch>;

    struct Entry {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        // Kept as two words rather than packed: a packed 10-bit end-tag length cannot hold
        // long names and would corrupt every offset after them.
        std::uint32_t startTagLength = 0;
        std::uint32_t endTagLength = 0;
        std::uint32_t flags = 0;
        std::uint32_t parent = 0;
        std::uint32_t firstChild = 0;
        std::uint32_t next = 0;
        std::uint32_t prev = 0;
    };
    enum : std::uint32_t {
        kLevelMask = 0xFFFF,
        kFirstChildMark = 1u << 16,
        kNoEndTagMark = 1u << 17,
        kFreeMark = 1u << 18,
        kIllFormedMark = 1u << 19,
        kUnendedMark = 1u << 20,
        // Read mode only: the end is not scanned yet; the start tag has left the window;
        // child elements were seen while scanning to the end.
        kOpenMark = 1u << 21,
        kGoneMark = 1u << 22,
        kHasChildrenMark = 1u << 23,
    };
    struct StreamToken {
        int kind = 0; // a node kind, or kNodeElement for a start tag and kNodeLoneEndTag for an end tag
        std::size_t start = 0, end = 0;
        bool empty = false; // a start tag that ends in "/>"
    };
    static constexpr std::uint32_t kBlockEntries = 65536;

    struct SavedPosition {
        int parent, main, child;
    };

    Entry& E(std::uint32_t i) { return m_blocks[i >> 16][i & 0xFFFF]; }
    const Entry& E(std::uint32_t i) const { return m_blocks[i >> 16][i & 0xFFFF]; }
    bool IsElement(int i) const;
    std::uint32_t NewEntry();
    void GrowPositionTable(std::uint32_t newSize);
    void LinkElement(std::uint32_t parent, std::uint32_t after, std::uint32_t entry);
    void ShiftOffsets(std::uint32_t entry, std::int64_t change, bool skipChildren);
    void ShiftSubtree(std::uint32_t root, std::int64_t change);
    void SpliceText(std::size_t offset, std::size_t replaced, View text);
    std::uint32_t LastChild(std::uint32_t parent) const;

    View NameAt(std::size_t offset) const;
    bool NameMatches(View tagName, const Ch* wanted) const;
    String ElementText(std::uint32_t entry) const;
    // Read mode: the forward walk over the file.
    bool StreamNext(std::size_t& pos, StreamToken& token);
    bool StreamRefill(std::size_t& pos);
    std::size_t StreamSkipContent(std::size_t from, bool& sawChildren, std::size_t* endTagStart);
    bool StreamFind(const Ch* name, bool anyNode);
    void StreamRelease(int& entry);
    bool StreamInto();
    bool StreamOutOf();
    void StreamCloseMain();

    void AddResult(const char* kind, const char* textName = nullptr, View textValue = {}, long long offset = -1,
                   long long length = -1, long long count = -1, long long offset2 = -1, long long n = -1);
    void AddSyntaxResult(const char* kind, std::size_t offset, std::size_t length);

    String m_doc;
    String m_result;
    int m_parent = 0;
    int m_main = 0;
    int m_child = 0;
    int m_nodeKind = 0;
    std::size_t m_nodeOffset = 0;
    std::size_t m_nodeLength = 0;
    int m_flags = 0;
    bool m_wellFormed = false;
    bool m_noResults = false; // the document that builds result records keeps none of its own
    std::vector<std::vector<Entry>> m_blocks;
    std::uint32_t m_tableSize = 0;
    std::uint32_t m_entryCount = 1;
    std::uint32_t m_freeHead = 0;
    std::map<String, SavedPosition> m_saved;
    std::unique_ptr<XmlFileT<Ch>> m_file;
};

using XmlDocument = XmlDocumentT<wchar_t>;
using XmlDocumentA = XmlDocumentT<char>;

extern template class XmlDocumentT<char>;
extern template class XmlDocumentT<wchar_t>;
