#include "controls/grid/GridExport.h"

#include <cwchar>
#include <filesystem>
#include <system_error>

#include "controls/grid/GridServices.h"
#include "core/ini/SafeFile.h"
#include "platform/framework/MessageBox.h"

namespace gridexport {

namespace {

std::filesystem::path ExportFolder(const std::wstring& folder)
{
    if (!folder.empty())
        return folder;
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : temp;
}

// Names of the program's exports: the prefix, and one of the extensions it wrote (".xls" before).
bool IsExportName(const std::wstring& name)
{
    const std::wstring prefix = kFilePrefix;
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::wstring ext = std::filesystem::path(name).extension().wstring();
    return _wcsicmp(ext.c_str(), gridtext::kSheetExtension) == 0 || _wcsicmp(ext.c_str(), L".xls") == 0;
}

} // namespace

std::wstring WriteSheet(const std::wstring& tag, const gridtext::SheetData& sheet, const std::wstring& folder)
{
    const std::filesystem::path dir = ExportFolder(folder);
    if (dir.empty())
        return {};
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    wchar_t stamp[40];
    std::swprintf(stamp, 40, L"_%04d%02d%02d_%02d%02d%02d_%03d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond, st.wMilliseconds);
    const std::wstring path = (dir / (kFilePrefix + tag + stamp + gridtext::kSheetExtension)).wstring();
    if (!safefile::Replace(path, gridtext::BuildSpreadsheetXml(sheet)))
        return {};
    return path;
}

bool OpenOrTell(HWND owner, const std::wstring& path)
{
    if (GetGridServices().OpenDocument(path))
        return true;
    AfxShowMessageBox(owner, (kNotOpened + path).c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

void TellNotWritten(HWND owner)
{
    AfxShowMessageBox(owner, kNotWritten, kCaption, MB_OK | MB_ICONWARNING);
}

int RemoveOldExports(const std::wstring& folder, long long maxAgeSeconds)
{
    const std::filesystem::path dir = ExportFolder(folder);
    if (dir.empty())
        return 0;
    std::error_code error;
    std::filesystem::directory_iterator it(dir, error);
    if (error)
        return 0;
    const auto limit = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(maxAgeSeconds);
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || !IsExportName(it->path().filename().wstring()))
            continue;
        const auto written = it->last_write_time(fileError);
        if (!fileError && written < limit && std::filesystem::remove(it->path(), fileError))
            ++removed;
    }
    return removed;
}

} // namespace gridexport
