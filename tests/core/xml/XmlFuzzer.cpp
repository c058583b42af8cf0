// Feeds arbitrary bytes to the reader, 8-bit and wide, walks, reads and edits the tree, and
// checks after each edit of a well-formed document that the table still matches the text; then
// walks the same bytes as a file, read from memory.
#include "core/xml/TextConversion.h"
#include "core/xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

template <typename Ch> std::vector<std::basic_string<Ch>> Dump(XmlDocumentT<Ch>& doc)
{
    std::vector<std::basic_string<Ch>> out;
    const std::basic_string<Ch> mark(1, Ch('m'));
    doc.SavePosition(mark);
    doc.ResetMainPosition();
    while (doc.GetParentPosition())
        doc.OutOfElement(), doc.ResetMainPosition();
    for (int steps = 0; steps < 4000; ++steps) {
        if (doc.FindElement()) {
            out.push_back(doc.GetTagName() + Ch('|') + doc.GetElementData());
            doc.IntoElement();
        } else if (!doc.OutOfElement()) {
            break;
        }
    }
    doc.RestorePosition(mark);
    return out;
}

template <typename Ch> void Exercise(const std::basic_string<Ch>& text, const std::uint8_t* ops, std::size_t opCount)
{
    XmlDocumentT<Ch> doc;
    if (opCount && (ops[0] & 1))
        doc.SetFlags(XmlDocumentT<Ch>::kIgnoreCase);
    doc.SetDocument(text.c_str());
    const bool wellFormed = doc.IsWellFormed();
    const Ch name[] = {Ch('a'), Ch(0)};
    int steps = 0;
    for (;;) {
        if (++steps > 4000)
            break;
        if (doc.FindElement()) {
            doc.GetTagName();
            doc.GetElementData();
            doc.GetAttribute(name);
            doc.IntoElement();
            continue;
        }
        if (!doc.OutOfElement())
            break;
    }
    doc.ResetMainPosition();
    while (doc.FindNode() && ++steps < 8000) {
        doc.GetTagName();
        doc.GetElementData();
        doc.GetAttribute(name);
    }

    // Edits driven by the first bytes of the input.
    static const int kOptions[] = {0, 1, 2, 4, 8, 8192, 16384, 16384 | 2, 8192 | 16384, 1 | 2};
    doc.ResetMainPosition();
    while (doc.GetParentPosition())
        doc.OutOfElement(), doc.ResetMainPosition();
    for (std::size_t i = 1; i < opCount && i < 12; ++i) {
        std::uint8_t op = ops[i];
        switch (op & 3) {
        case 0:
            doc.FindElement();
            break;
        case 1:
            doc.IntoElement();
            break;
        case 2:
            doc.SetAttribute(name, name);
            break;
        default:
            doc.AddElement(name, (op & 4) ? name : nullptr, kOptions[(op >> 3) % 10]);
            break;
        }
        if (wellFormed && (op & 3) >= 2) {
            XmlDocumentT<Ch> reparsed;
            reparsed.SetFlags(doc.GetFlags());
            reparsed.SetDocument(doc.GetDoc().c_str());
            if (Dump(doc) != Dump(reparsed))
                std::abort();
        }
    }
    XmlDocumentT<Ch>::GetDeclaredEncoding(text);
}

void ExerciseConversions(const std::string& bytes)
{
    for (const char* from : {"UTF-8", "UTF-16", "", "ks_c_5601-1987"}) {
        std::size_t units = std::string(from) == "UTF-16" ? bytes.size() / 2 : bytes.size();
        TextConversion count("UTF-32", from, bytes.data(), units);
        std::vector<std::uint32_t> out(count.Convert(nullptr) + 1);
        count.m_dstCapacity = out.size();
        count.Convert(out.data());
        TextConversion wide("UTF-16", from, bytes.data(), units);
        std::u16string w(wide.Convert(nullptr), u'\0');
        wide.m_dstCapacity = w.size();
        wide.Convert(w.data());
        std::size_t held = 0;
        TextConversion cut("", from, bytes.data(), units);
        if (cut.FindCutCharacter(held) && held > units)
            std::abort();
    }
    TextConversion::CodePageFromName(bytes.substr(0, 120));
}

// The same bytes as a file walked in read mode, through small blocks.
template <typename Ch>
void ExerciseFile(const std::filesystem::path& path, const std::uint8_t* ops, std::size_t opCount)
{
    static const char* const kEncodings[] = {nullptr, "UTF-8", "UTF-16", "utf-16be", "latin1", "UTF-32"};
    XmlDocumentT<Ch> doc;
    const char* encoding = kEncodings[opCount ? ops[0] % 6 : 0];
    if (!doc.Open(path, XmlDocumentT<Ch>::kReadFile, encoding, 64))
        return;
    const Ch name[] = {Ch('a'), Ch(0)};
    for (std::size_t i = 0; i < 200; ++i) {
        std::uint8_t op = i < opCount ? ops[i] : static_cast<std::uint8_t>(i * 7);
        switch (op % 7) {
        case 0:
            doc.FindElement();
            break;
        case 1:
            doc.FindElement(name);
            break;
        case 2:
            doc.FindNode();
            break;
        case 3:
            doc.IntoElement();
            break;
        case 4:
            doc.OutOfElement();
            break;
        case 5:
            doc.GetElementData();
            doc.GetAttribute(name);
            doc.GetTagName();
            break;
        default:
            doc.ResetMainPosition();
            break;
        }
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::string narrow(reinterpret_cast<const char*>(data), size);
    Exercise(narrow, data, size);
    // The same bytes as 16-bit units for the wide document.
    std::wstring wide;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        wide += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    Exercise(wide, data, size);
    ExerciseConversions(narrow);

    // The file walk reads the input from a memory file: nothing goes to the disk, so an input
    // costs no file creation (a file per input held the run to a few hundred inputs a second).
    static const struct MemoryFile {
        int fd = memfd_create("tavrin_xml_fuzz", 0);
        std::filesystem::path path = "/proc/self/fd/" + std::to_string(fd);
    } memory;
    if (memory.fd >= 0 && ftruncate(memory.fd, 0) == 0 &&
        pwrite(memory.fd, data, size, 0) == static_cast<ssize_t>(size)) {
        ExerciseFile<char>(memory.path, data, size);
        ExerciseFile<wchar_t>(memory.path, data, size);
    }
    return 0;
}
