#include "updater/XMLProcessor.h"

#include "updater/Base64.h"
#include "updater/HostCheck.h"
#include "updater/ServerListReader.h"
#include "updater/UpdaterText.h"

#include <wincrypt.h>
#include <wininet.h>

#include <ctime>

namespace {

// The cache holds the Base64 of at most the largest list.
constexpr std::size_t kMaxCacheBytes = (serverlist::kMaxDocument + 2) / 3 * 4;

bool Rc4(const std::string& passphrase, const std::string& in, std::string& out, bool strong, bool encrypt)
{
    out.clear();
    // Named, not the type's default: which provider is the default differs between systems,
    // and with it the key length. The base provider derives 40 bits (the first five bytes of
    // the digest and eleven zero bytes), the enhanced one the whole digest.
    const wchar_t* provider = strong ? MS_ENHANCED_PROV_W : MS_DEF_PROV_W;
    HCRYPTPROV prov = 0;
    // The default container, as the cache has always been made; a session without one still
    // derives the same key from a context of its own.
    if (!::CryptAcquireContextW(&prov, nullptr, provider, PROV_RSA_FULL, 0) &&
        !::CryptAcquireContextW(&prov, nullptr, provider, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return false;
    bool ok = false;
    HCRYPTHASH hash = 0;
    HCRYPTKEY key = 0;
    if (::CryptCreateHash(prov, CALG_MD5, 0, 0, &hash) &&
        ::CryptHashData(hash, reinterpret_cast<const BYTE*>(passphrase.data()), static_cast<DWORD>(passphrase.size()),
                        0) &&
        ::CryptDeriveKey(prov, CALG_RC4, hash, CRYPT_EXPORTABLE | (strong ? (128u << 16) : 0u), &key)) {
        out = in;
        DWORD n = static_cast<DWORD>(out.size());
        BYTE* p = reinterpret_cast<BYTE*>(out.data());
        ok = out.empty() ||
             (encrypt ? ::CryptEncrypt(key, 0, TRUE, 0, p, &n, n) : ::CryptDecrypt(key, 0, TRUE, 0, p, &n));
        if (!ok)
            out.clear();
    }
    if (key)
        ::CryptDestroyKey(key);
    if (hash)
        ::CryptDestroyHash(hash);
    ::CryptReleaseContext(prov, 0);
    return ok;
}

std::string UpToZero(const std::string& s)
{
    return s.substr(0, s.find('\0'));
}

} // namespace

bool EncryptBuffer(const std::string& passphrase, const std::string& text, std::string& out, bool strong)
{
    return Rc4(passphrase, UpToZero(text), out, strong, true);
}

bool DecryptBuffer(const std::string& passphrase, const std::string& data, std::string& out, bool strong)
{
    if (!Rc4(passphrase, data, out, strong, false))
        return false;
    out = UpToZero(out);
    return true;
}

bool EnsureKeyContainer()
{
    HCRYPTPROV prov = 0;
    if (!::CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, 0) &&
        !::CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_NEWKEYSET))
        return false;
    bool ok = true;
    for (DWORD spec : {AT_SIGNATURE, AT_KEYEXCHANGE}) {
        HCRYPTKEY key = 0;
        if (::CryptGetUserKey(prov, spec, &key)) {
            ::CryptDestroyKey(key);
            continue;
        }
        if (::GetLastError() != static_cast<DWORD>(NTE_NO_KEY) || !::CryptGenKey(prov, spec, 0, &key)) {
            ok = false;
            break;
        }
        ::CryptDestroyKey(key);
    }
    ::CryptReleaseContext(prov, 0);
    return ok;
}

CXMLProcessor::CXMLProcessor(std::wstring sysDir, UpdaterSettings settings)
    : m_SysDir(std::move(sysDir)), m_Settings(std::move(settings))
{
}

bool CXMLProcessor::FetchServerList(std::vector<_server_info>& servers)
{
    std::vector<_server_info> cachedHosts;
    const bool cached = LoadCache();
    if (cached)
        ParseListHosts(cachedHosts);
    serverlist::ListSources src =
        serverlist::ChooseListSources(m_Settings.listHost, cached ? &cachedHosts : nullptr, _time64(nullptr));

    bool fetched;
    if (IsHostReachable(src.primaryHost))
        fetched = HttpGet(src.primaryUrl);
    else if (IsHostReachable(src.secondaryHost))
        fetched = HttpGet(src.secondaryUrl);
    else
        return false;
    // Only a list with a server is kept: an error page answered with 200 is no list either.
    if (fetched && ParseServers(servers)) {
        SaveCache();
        return true;
    }
    servers.clear();
    return LoadCache() && ParseServers(servers);
}

bool CXMLProcessor::LoadCache()
{
    m_Text.clear();
    std::string data;
    if (!updater::ReadWholeFile(CachePath(), data, kMaxCacheBytes))
        return false;
    // Caches written by the enhanced provider carry the whole digest as their key.
    for (bool strong : {false, true}) {
        std::string coded, plain;
        if (DecryptBuffer(m_Settings.cacheKey, data, coded, strong) && Base64Decode(coded, plain)) {
            m_Text = UpToZero(plain);
            return true;
        }
    }
    return false;
}

void CXMLProcessor::SaveCache()
{
    std::string sealed;
    if (!EncryptBuffer(m_Settings.cacheKey, Base64Encode(UpToZero(m_Text)), sealed))
        return;
    ::CreateDirectoryW(m_SysDir.c_str(), nullptr);
    // Write-once: the first good list stays; CREATE_NEW leaves an existing cache alone.
    HANDLE file =
        ::CreateFileW(CachePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    bool ok =
        sealed.empty() || (::WriteFile(file, sealed.data(), static_cast<DWORD>(sealed.size()), &written, nullptr) &&
                           written == sealed.size());
    ::CloseHandle(file);
    if (!ok)
        ::DeleteFileW(CachePath().c_str()); // a cut cache would stand for good
}

bool CXMLProcessor::HttpGet(const std::string& url)
{
    m_Text.clear();
    if (url.empty())
        return false;
    HINTERNET net = ::InternetOpenW(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!net)
        return false;
    DWORD timeout = 15000;
    ::InternetSetOptionW(net, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    ::InternetSetOptionW(net, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    bool ok = false;
    std::string body;
    const std::wstring wurl = updater::Widen(url);
    HINTERNET h = ::InternetOpenUrlW(net, wurl.c_str(), nullptr, 0,
                                     INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                                         INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_TRANSFER_ASCII,
                                     1);
    if (h) {
        DWORD status = 0, len = sizeof status;
        if (::HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &len, nullptr) &&
            status == 200) {
            char buf[16384];
            DWORD got = 0;
            ok = true;
            while (::InternetReadFile(h, buf, sizeof buf, &got)) {
                if (got == 0)
                    break;
                body.append(buf, got);
                if (body.size() > serverlist::kMaxDocument) {
                    ok = false;
                    break;
                }
                got = 0;
            }
            if (got != 0)
                ok = false;
        }
        ::InternetCloseHandle(h);
    }
    ::InternetCloseHandle(net);
    if (!ok)
        return false;
    // Line by line, every line ended by CR LF.
    std::string text;
    text.reserve(body.size() + body.size() / 16);
    std::size_t pos = 0;
    while (pos < body.size()) {
        std::size_t end = body.find('\n', pos);
        std::size_t stop = end == std::string::npos ? body.size() : end;
        std::size_t lineEnd = stop > pos && body[stop - 1] == '\r' ? stop - 1 : stop;
        text.append(body, pos, lineEnd - pos);
        text += "\r\n";
        pos = end == std::string::npos ? body.size() : end + 1;
    }
    m_Text = updater::Utf8ToAnsi(text);
    return true;
}

bool CXMLProcessor::ParseListHosts(std::vector<_server_info>& hosts)
{
    std::vector<_server_info> found = serverlist::ParseListHosts(m_Text);
    hosts.insert(hosts.end(), found.begin(), found.end());
    return !found.empty();
}

bool CXMLProcessor::ParseServers(std::vector<_server_info>& servers)
{
    std::vector<_server_info> found = serverlist::ParseServers(m_Text);
    servers.insert(servers.end(), found.begin(), found.end());
    return !found.empty();
}
