#include "updater/StaffCode.h"

#include "updater/UpdaterText.h"

#include <windows.h>

namespace staff {

std::string ReadStaffCode(const std::wstring& codeFile)
{
    HANDLE file = ::CreateFileW(codeFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // Enough for leading white space and one word over the limit, which shows it is too long.
    char buf[256];
    DWORD got = 0;
    BOOL ok = ::ReadFile(file, buf, sizeof buf, &got, nullptr);
    ::CloseHandle(file);
    if (!ok)
        return {};
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    DWORD i = 0;
    while (i < got && space(buf[i]))
        ++i;
    std::string word;
    while (i < got && !space(buf[i]) && buf[i] != '\0') {
        word += buf[i++];
        if (word.size() > kMaxCodeLength)
            return {};
    }
    return word;
}

int CheckStaffCode(const std::wstring& library, const std::wstring& codeFile)
{
    DWORD attr = ::GetFileAttributesW(library.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    const std::wstring code = updater::Widen(ReadStaffCode(codeFile));
    // By its full path only: a library of the same name elsewhere on the search path is not asked.
    HMODULE module = ::LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return 0;
    using Analyse = int (*)(const wchar_t*);
    auto analyse = reinterpret_cast<Analyse>(reinterpret_cast<void*>(::GetProcAddress(module, kExportName)));
    int result = analyse ? analyse(code.c_str()) : 0;
    ::FreeLibrary(module);
    return result;
}

} // namespace staff
