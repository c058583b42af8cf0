#include "core/xml/XmlFile.h"

#include "core/xml/TextConversion.h"
#include "core/xml/XmlDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

template <typename Ch> std::basic_string<Ch> Widen(std::string_view ascii)
{
    std::basic_string<Ch> s;
    for (char c : ascii)
        s += static_cast<Ch>(static_cast<unsigned char>(c));
    return s;
}

// Document text units to UTF-16 and back, for both widths of wchar_t.
template <typename Ch> std::u16string ToUtf16(const Ch* text, std::size_t n)
{
    std::u16string out;
    if constexpr (sizeof(Ch) == 2) {
        out.assign(reinterpret_cast<const char16_t*>(text), n);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            char16_t buf[2];
            int k = TextConversion::EncodeUtf16(static_cast<std::uint32_t>(text[i]), buf);
            out.append(buf, static_cast<std::size_t>(k));
        }
    }
    return out;
}

template <typename Ch> void AppendUtf16(std::basic_string<Ch>& out, const char16_t* units, std::size_t n)
{
    if constexpr (sizeof(Ch) == 2) {
        out.append(reinterpret_cast<const Ch*>(units), n);
    } else {
        for (std::size_t pos = 0; pos < n;) {
            std::uint32_t c;
            if (!TextConversion::DecodeUtf16(units, n, pos, c)) {
                c = 0xFFFD;
                ++pos;
            }
            out += static_cast<Ch>(c);
        }
    }
}

} // namespace

template <typename Ch> XmlFileT<Ch>::~XmlFileT()
{
    if (m_handle)
        std::fclose(m_handle);
}

template <typename Ch>
void XmlFileT<Ch>::AddResult(const char* kind, const char* textName, std::string_view textValue, long long length,
                             long long n)
{
    // File records share the document's record writer, then move to the file's own text.
    std::basic_string<Ch> saved;
    saved.swap(m_doc.m_result);
    m_doc.m_result.swap(m_result);
    m_doc.AddResult(kind, textName, Widen<Ch>(textValue), -1, length, -1, -1, n);
    m_result.swap(m_doc.m_result);
    m_doc.m_result.swap(saved);
}

template <typename Ch> bool XmlFileT<Ch>::FileError()
{
    int error = errno;
    std::string msg = std::generic_category().message(error);
    msg = msg.substr(0, std::min<std::size_t>(msg.find_first_of("\r\n"), 100));
    AddResult("file_error", "msg", msg, -1, error);
    return false;
}

template <typename Ch> bool XmlFileT<Ch>::ConvertInto(String& destination, const char* bytes, std::size_t count)
{
    const int cp = TextConversion::CodePageFromName(m_encoding);
    if constexpr (sizeof(Ch) == 1) {
        // The 8-bit document holds the ANSI code page: convert only when the file differs.
        if (cp <= 0) {
            destination.append(bytes, count);
            return true;
        }
    }
    const std::size_t units = cp == TextConversion::kUtf32 ? count / 4 : count;
    TextConversion conv("UTF-16", m_encoding, bytes, units);
    std::u16string wide(conv.Convert(nullptr), u'\0');
    conv.m_dstCapacity = wide.size();
    wide.resize(conv.Convert(wide.data()));
    if constexpr (sizeof(Ch) == 1) {
        TextConversion back("", "UTF-16", wide.data(), wide.size());
        std::string out(back.Convert(nullptr), '\0');
        back.m_dstCapacity = out.size();
        out.resize(back.Convert(out.data()));
        destination += out;
        AddResult("converted_to", "encoding", "ANSI", static_cast<long long>(out.size()));
    } else {
        AppendUtf16(destination, wide.data(), wide.size());
        AddResult("converted_to", "encoding", "UTF-16", static_cast<long long>(wide.size()));
    }
    return true;
}

template <typename Ch> bool XmlFileT<Ch>::ReadBlock(String& destination)
{
    m_result.clear();
    std::string name = m_encoding.empty() ? std::string() : m_encoding;
    if (m_blockBytes == 0) {
        AddResult("read", "encoding", name, 0);
        return true;
    }
    bool last = false;
    if (m_bytesDone + m_blockBytes >= m_fileSize) {
        m_blockBytes = static_cast<std::size_t>(m_fileSize - m_bytesDone);
        last = true;
    }
    std::vector<char> bytes(m_blockBytes);
    if (m_blockBytes && std::fread(bytes.data(), 1, m_blockBytes, m_handle) != m_blockBytes)
        return FileError();
    m_bytesDone += m_blockBytes;
    // A unit cut by the end of the block is read again with the next one.
    bool partialUnit = false;
    if (std::size_t rem = m_blockBytes % m_unitSize) {
        if (last) {
            partialUnit = true;
        } else {
            m_bytesDone -= rem;
            std::fseek(m_handle, -static_cast<long>(rem), SEEK_CUR);
        }
        m_blockBytes -= rem;
    }
    m_units = m_blockBytes / m_unitSize;

    // Zero units would end the text early: they are dropped.
    std::size_t nulls = 0, kept = 0;
    static const char kZero[4] = {};
    for (std::size_t i = 0; i < m_units; ++i) {
        const char* unit = bytes.data() + i * m_unitSize;
        if (std::memcmp(unit, kZero, m_unitSize) == 0)
            ++nulls;
        else
            std::memmove(bytes.data() + kept++ * m_unitSize, unit, m_unitSize);
    }
    m_units = kept;
    if (m_utf16 && m_swapped)
        TextConversion::SwapBytes(bytes.data(), m_units);

    // Hold back a character that the end of the block cuts; it is read again with the next block.
    bool truncation = false;
    bool detected = false;
    if (!m_utf16 && m_encoding.empty()) {
        int multi;
        bool cut;
        bool ok = TextConversion::TestUtf8(bytes.data(), m_units, multi, cut);
        if (ok || (cut && !last)) {
            m_encoding = "UTF-8";
            detected = true;
        }
    }
    std::size_t held = 0;
    if (!last) {
        TextConversion conv("", m_utf16 ? "UTF-16" : m_encoding, bytes.data(), m_units);
        if (m_unitSize == 4)
            held = 0; // whole 32-bit units: nothing can be cut
        else if (!conv.FindCutCharacter(held))
            truncation = true;
        else if (held >= m_units)
            held = 0; // a block that is all cut character would never advance
        else if (held) {
            std::size_t heldBytes = held * m_unitSize;
            m_bytesDone -= heldBytes;
            std::fseek(m_handle, -static_cast<long>(heldBytes), SEEK_CUR);
            m_blockBytes -= heldBytes;
            m_units -= held;
        }
    }
    AddResult("read", "encoding", m_encoding, static_cast<long long>(m_units));
    if (nulls)
        AddResult("nulls_removed", nullptr, {}, -1, static_cast<long long>(nulls));
    if (m_utf16 && m_swapped)
        AddResult("endian_swap", nullptr, {});
    if (!m_utf16 && (detected || name.empty()))
        AddResult("utf8_detection", "encoding", detected ? "UTF-8" : "", -1);
    if (truncation || partialUnit)
        AddResult("truncation_error", "encoding", m_encoding.empty() ? "ANSI" : m_encoding);

    if (m_utf16) {
        const auto* u = reinterpret_cast<const char16_t*>(bytes.data());
        if constexpr (sizeof(Ch) == 1) {
            TextConversion conv("", "UTF-16", u, m_units);
            std::string out(conv.Convert(nullptr), '\0');
            conv.m_dstCapacity = out.size();
            out.resize(conv.Convert(out.data()));
            destination += out;
        } else {
            AppendUtf16(destination, u, m_units);
        }
        return true;
    }
    return ConvertInto(destination, bytes.data(), m_units * m_unitSize);
}

template <typename Ch> bool XmlFileT<Ch>::WriteBlock(const void* units, std::size_t count, bool fromDocument)
{
    const void* data = units;
    std::vector<char> copy;
    if (m_utf16 && m_swapped) {
        (void)fromDocument; // the caller's text is never swapped in place
        copy.assign(static_cast<const char*>(units), static_cast<const char*>(units) + count * 2);
        TextConversion::SwapBytes(copy.data(), count);
        data = copy.data();
        AddResult("endian_swap", nullptr, {});
    }
    std::size_t bytes = count * m_unitSize;
    if (bytes && std::fwrite(data, 1, bytes, m_handle) != bytes)
        return FileError();
    m_bytesWritten += bytes;
    AddResult("write", "encoding", m_encoding, static_cast<long long>(count));
    return true;
}

template <typename Ch> bool XmlFileT<Ch>::WriteText(const Ch* text, std::ptrdiff_t count)
{
    m_result.clear();
    std::size_t n = count < 0 ? std::char_traits<Ch>::length(text) : static_cast<std::size_t>(count);
    if (n == 0) {
        AddResult("write", "encoding", m_encoding, 0);
        return true;
    }
    if (m_utf16) {
        std::u16string wide;
        if constexpr (sizeof(Ch) == 1) {
            TextConversion conv("UTF-16", "", text, n);
            wide.resize(conv.Convert(nullptr));
            conv.m_dstCapacity = wide.size();
            wide.resize(conv.Convert(wide.data()));
        } else {
            wide = ToUtf16(text, n);
        }
        return WriteBlock(wide.data(), wide.size(), true);
    }
    std::string bytes;
    bool lossy;
    if constexpr (sizeof(Ch) == 1) {
        TextConversion conv(m_encoding, "", text, n);
        bytes.resize(conv.Convert(nullptr));
        conv.m_dstCapacity = bytes.size();
        bytes.resize(conv.Convert(bytes.data()));
        lossy = conv.m_lossy;
        AddResult("converted_from", "encoding", "ANSI", static_cast<long long>(n));
    } else {
        std::u16string wide = ToUtf16(text, n);
        TextConversion conv(m_encoding, "UTF-16", wide.data(), wide.size());
        const std::size_t unitBytes = TextConversion::CodePageFromName(m_encoding) == TextConversion::kUtf32 ? 4 : 1;
        bytes.resize(conv.Convert(nullptr) * unitBytes);
        conv.m_dstCapacity = bytes.size() / unitBytes;
        bytes.resize(conv.Convert(bytes.data()) * unitBytes);
        lossy = conv.m_lossy;
        AddResult("converted_from", "encoding", "UTF-16", static_cast<long long>(wide.size()));
    }
    if (lossy || bytes.empty())
        AddResult("conversion_loss", nullptr, {});
    if (bytes.empty()) {
        // The code page could not take the text at all: writing nothing would lose it silently.
        return false;
    }
    return WriteBlock(bytes.data(), bytes.size(), false);
}

template class XmlFileT<char>;
template class XmlFileT<wchar_t>;
