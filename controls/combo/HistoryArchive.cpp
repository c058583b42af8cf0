#include "controls/combo/HistoryArchive.h"

#include <cstring>

namespace historyarchive {

namespace {

void WriteByte(std::vector<uint8_t>& out, uint8_t value)
{
    out.push_back(value);
}

void WriteDword(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

void WriteWord(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void WriteString(std::vector<uint8_t>& out, const CString& text)
{
    const uint32_t length = static_cast<uint32_t>(text.GetLength());
    WriteByte(out, 0xFF);
    WriteWord(out, 0xFFFE);
    if (length < 0xFF) {
        WriteByte(out, static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(out, 0xFF);
        WriteWord(out, static_cast<uint16_t>(length));
    } else {
        WriteByte(out, 0xFF);
        WriteWord(out, 0xFFFF);
        WriteDword(out, length);
    }
    for (uint32_t i = 0; i < length; ++i)
        WriteWord(out, static_cast<uint16_t>(text.GetAt(static_cast<int>(i))));
}

bool Reader::ReadBytes(void* out, size_t count)
{
    if (static_cast<size_t>(m_end - m_p) < count)
        return false;
    std::memcpy(out, m_p, count);
    m_p += count;
    return true;
}

bool Reader::ReadWord(uint16_t& value)
{
    uint8_t b[2];
    if (!ReadBytes(b, 2))
        return false;
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool Reader::ReadString(CString& text)
{
    bool unicode = false;
    uint8_t first = 0;
    if (!ReadBytes(&first, 1))
        return false;
    uint32_t length = first;
    if (first == 0xFF) {
        uint16_t word = 0;
        if (!ReadWord(word))
            return false;
        if (word == 0xFFFE) {
            unicode = true;
            uint8_t byte = 0;
            if (!ReadBytes(&byte, 1))
                return false;
            length = byte;
            if (byte == 0xFF) {
                if (!ReadWord(word))
                    return false;
                length = word;
            }
        } else {
            length = word;
        }
        if (length == 0xFFFF) {
            uint8_t b[4];
            if (!ReadBytes(b, 4))
                return false;
            length = static_cast<uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
        }
    }
    const size_t unit = unicode ? 2 : 1;
    if (static_cast<size_t>(m_end - m_p) / unit < length)
        return false;
    if (unicode) {
        std::wstring value(length, L'\0');
        for (uint32_t i = 0; i < length; ++i) {
            uint16_t ch = 0;
            ReadWord(ch);
            value[i] = static_cast<wchar_t>(ch);
        }
        text = CString(std::move(value));
    } else {
        text = AfxToWide(reinterpret_cast<const char*>(m_p), CP_ACP, static_cast<int>(length));
        m_p += length;
    }
    return true;
}

} // namespace historyarchive
