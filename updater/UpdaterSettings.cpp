#include "updater/UpdaterSettings.h"

#include "core/ini/IniFile.h"
#include "updater/ServerListReader.h"
#include "updater/UpdaterText.h"

UpdaterSettings UpdaterSettings::Read(const std::wstring& sysDir)
{
    UpdaterSettings s;
    IniFile ini((sysDir + kFileName).c_str());
    auto text = [&](const wchar_t* key) {
        return std::string(serverlist::Trim(updater::Narrow(ini.GetString(L"UPDATER", key, L""))));
    };
    s.listHost = text(L"LIST_HOST");
    s.updateHost = text(L"UPDATE_HOST");
    const int mb = ini.GetInt(L"UPDATER", L"MAX_FILE_MB", 0);
    if (mb >= 1 && mb <= 4095)
        s.maxFileBytes = static_cast<std::uint64_t>(mb) << 20;
    if (const wchar_t* key = ini.FindValue(L"UPDATER", L"CACHE_KEY"))
        s.cacheKey = updater::Narrow(key);
    return s;
}
