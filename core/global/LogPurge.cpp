#include "core/global/LogPurge.h"

#include "core/services/LogThread.h"

#include <ctime>

namespace {

// Local midnight of the file's date; false for digits that form no date.
bool FileDate(const std::wstring& name, std::int64_t& midnight)
{
    auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i)
            v = v * 10 + (name[i] - L'0');
        return v;
    };
    int year = num(0, 4), month = num(4, 2), day = num(6, 2);
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_isdst = -1;
    midnight = _mktime64(&t);
    return midnight != -1;
}

} // namespace

int PurgeOldLogFiles(const std::wstring& folder, std::int64_t serverTime)
{
    const std::int64_t cutoff = serverTime - kLogKeepSeconds;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int deleted = 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::wstring name = fd.cFileName;
        std::int64_t midnight = 0;
        if (!CLogThread::IsLogFileName(name) || !FileDate(name, midnight))
            continue;
        if (midnight < cutoff && DeleteFileW((folder + name).c_str()))
            ++deleted;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return deleted;
}
