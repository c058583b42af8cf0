#pragma once
// The Updater's settings, "Sys\updater.ini" (section "UPDATER"), all optional. Without them no
// list host and no update host is known: nothing is fetched and Tavrin starts at once.
#include <string>

struct UpdaterSettings {
    static constexpr wchar_t kFileName[] = L"updater.ini";
    static constexpr char kDefaultCacheKey[] = "Qm7vTx2Lp9Rz4Kw1Hd";

    std::string listHost;   // LIST_HOST: "name" or "name:port" of the server-list host
    std::string updateHost; // UPDATE_HOST: the update host when the list names none that answers
    std::string cacheKey = kDefaultCacheKey; // CACHE_KEY: passphrase of the list cache

    // Reads the file in `sysDir` (with its trailing backslash); absent keys keep the defaults.
    static UpdaterSettings Read(const std::wstring& sysDir);
};
