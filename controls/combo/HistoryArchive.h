#pragma once
// The byte layout in which a history combo stores its list: strings in the archive string
// format (a Unicode marker, a length that grows as needed, then UTF-16 code units).

#include "platform/framework/String.h"

#include <cstdint>
#include <vector>

namespace historyarchive {

void WriteWord(std::vector<uint8_t>& out, uint16_t value);
void WriteString(std::vector<uint8_t>& out, const CString& text);

// A bounded reader: every read checks the remaining length and fails instead of reading past it.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}
    bool ReadWord(uint16_t& value);
    // Reads the Unicode form and the plain 8-bit form (system code page).
    bool ReadString(CString& text);
    bool AtEnd() const { return m_p == m_end; }

private:
    bool ReadBytes(void* out, size_t count);
    const uint8_t* m_p;
    const uint8_t* m_end;
};

} // namespace historyarchive
