#pragma once
// CXMLProcessor: the server list. It learns the list hosts from the cached list, fetches the
// list from the first host that answers, falls back to the cache when the fetch fails, and
// keeps the first good list in the enciphered cache "Sys\service.enc".
#include "platform/framework/Framework.h"
#include "core/handoff/HandOff.h"
#include "updater/UpdaterSettings.h"

#include <string>
#include <vector>

class CXMLProcessor : public CObject {
public:
    static constexpr wchar_t kCacheFile[] = L"service.enc";

    CXMLProcessor(std::wstring sysDir, UpdaterSettings settings);

    // One record per SERVER element of the list; false when no list with a server was had.
    bool FetchServerList(std::vector<_server_info>& servers);
    // The document text from the cache; false when there is none or it cannot be read.
    bool LoadCache();
    // Writes the document text to the cache unless a cache exists already.
    void SaveCache();
    // The document text from the URL; false on a failed transfer, a status other than 200 or a
    // body above the largest list.
    bool HttpGet(const std::string& url);
    bool ParseListHosts(std::vector<_server_info>& hosts);
    bool ParseServers(std::vector<_server_info>& servers);

    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    std::wstring CachePath() const { return m_SysDir + kCacheFile; }

private:
    std::string m_Text;
    std::wstring m_SysDir;
    UpdaterSettings m_Settings;
};

// Makes sure the default key container of the base provider exists with both key pairs.
bool EnsureKeyContainer();
// RC4 of the cache: MD5 of the passphrase, key derived by the default provider (40 bits), or
// with `strong` the whole 128-bit digest. False when the provider cannot be had.
bool EncryptBuffer(const std::string& passphrase, const std::string& text, std::string& out, bool strong = false);
bool DecryptBuffer(const std::string& passphrase, const std::string& data, std::string& out, bool strong = false);
