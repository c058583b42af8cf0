#pragma once
// The Updater's settings, "Sys\updater.ini" (section "UPDATER"), all optional. Without them no
// list host and no update host is known: nothing is fetched and Tavrin starts at once.
#include <cstdint>
#include <string>

struct UpdaterSettings {
    static constexpr wchar_t kFileName[] = L"updater.ini";
    static constexpr char kDefaultCacheKey[] = "Qm7vTx2Lp9Rz4Kw1Hd";
    static constexpr std::uint64_t kDefaultMaxFileMb = 256;

    std::string listHost;                    // LIST_HOST: "name" or "name:port" of the server-list host
    std::string updateHost;                  // UPDATE_HOST: the update host when the list names none that answers
    std::string cacheKey = kDefaultCacheKey; // CACHE_KEY: passphrase of the list cache
    // MAX_FILE_MB: the largest file the update may bring, in MiB (1 to 4095); a transfer past it
    // is given up while it runs.
    std::uint64_t maxFileBytes = kDefaultMaxFileMb << 20;

    // Reads the file in `sysDir` (with its trailing backslash); absent keys keep the defaults.
    static UpdaterSettings Read(const std::wstring& sysDir);
};
