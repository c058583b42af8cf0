#include "core/global/PasswordHash.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

// A verify-only context of the provider that has SHA-256; no key container is touched.
class CryptContext {
public:
    CryptContext()
    {
        if (!::CryptAcquireContextW(&m_h, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
            m_h = 0;
    }
    ~CryptContext()
    {
        if (m_h)
            ::CryptReleaseContext(m_h, 0);
    }
    HCRYPTPROV get() const { return m_h; }

private:
    HCRYPTPROV m_h = 0;
};

} // namespace

bool CPasswordHash::Hash(const std::array<std::uint8_t, 16>& salt, std::wstring_view text,
                         std::array<std::uint8_t, 32>& out)
{
    CryptContext provider;
    HCRYPTHASH hash = 0;
    if (!provider.get() || !::CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, &hash))
        return false;
    DWORD size = static_cast<DWORD>(out.size());
    const bool ok = ::CryptHashData(hash, salt.data(), static_cast<DWORD>(salt.size()), 0) &&
                    ::CryptHashData(hash, reinterpret_cast<const BYTE*>(text.data()),
                                    static_cast<DWORD>(text.size() * sizeof(wchar_t)), 0) &&
                    ::CryptGetHashParam(hash, HP_HASHVAL, out.data(), &size, 0) && size == out.size();
    ::CryptDestroyHash(hash);
    return ok;
}

bool CPasswordHash::Set(std::wstring_view text)
{
    Clear();
    CryptContext provider;
    if (!provider.get() || !::CryptGenRandom(provider.get(), static_cast<DWORD>(m_Salt.size()), m_Salt.data()))
        return false;
    m_bSet = Hash(m_Salt, text, m_Hash);
    if (!m_bSet)
        Clear();
    return m_bSet;
}

void CPasswordHash::Clear()
{
    ::SecureZeroMemory(m_Salt.data(), m_Salt.size());
    ::SecureZeroMemory(m_Hash.data(), m_Hash.size());
    m_bSet = false;
}

bool CPasswordHash::Matches(std::wstring_view text) const
{
    std::array<std::uint8_t, 32> typed{};
    if (!m_bSet || !Hash(m_Salt, text, typed))
        return false;
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < typed.size(); ++i)
        diff |= static_cast<std::uint8_t>(typed[i] ^ m_Hash[i]);
    ::SecureZeroMemory(typed.data(), typed.size());
    return diff == 0;
}
