#pragma once
// CPasswordHash: what the screen lock needs of the login password, without the password: a
// random salt and the SHA-256 of salt and text. A memory dump of the running program shows
// neither the password nor a hash that a table of common passwords would match.
#include <array>
#include <cstdint>
#include <string_view>

class CPasswordHash {
public:
    // Salts and hashes `text`; false (and nothing kept) when the system cannot hash.
    bool Set(std::wstring_view text);
    void Clear();
    bool IsSet() const { return m_bSet; }
    // True when `text` hashes to the kept hash (compared in constant time).
    bool Matches(std::wstring_view text) const;

private:
    static bool Hash(const std::array<std::uint8_t, 16>& salt, std::wstring_view text,
                     std::array<std::uint8_t, 32>& out);

    std::array<std::uint8_t, 16> m_Salt{};
    std::array<std::uint8_t, 32> m_Hash{};
    bool m_bSet = false;
};

// Overwrites a secret's characters before the string lets them go, so the freed or kept
// buffer does not hold the password on.
template <class Text> void WipeText(Text& text)
{
    if (const int n = text.GetLength(); n > 0) {
        volatile wchar_t* p = text.GetBuffer();
        for (int i = 0; i < n; ++i)
            p[i] = 0;
    }
    text.Empty();
}
