#include "core/ini/SafeFile.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace safefile {

namespace {

std::mutex g_Lock;
std::function<void(const std::wstring&)> g_Log;
std::optional<unsigned long long> g_DiskRoom;
// The files whose last write failed: a full disk fails every save, and the log says so once.
std::set<std::wstring> g_Failing;

// The room a test left on the disk, taken for a write of `size` bytes: what may go down.
DWORD TakeRoom(DWORD size)
{
    std::lock_guard lock(g_Lock);
    if (!g_DiskRoom)
        return size;
    const DWORD n = static_cast<DWORD>(std::min<unsigned long long>(size, *g_DiskRoom));
    *g_DiskRoom -= n;
    return n;
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        const DWORD room = TakeRoom(part);
        DWORD put = 0;
        if (room && !::WriteFile(file, bytes.data() + done, room, &put, nullptr))
            return false;
        if (room < part) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        if (put != room)
            return false;
        done += put;
    }
    return true;
}

void Report(const std::wstring& path, const wchar_t* what, DWORD error)
{
    std::function<void(const std::wstring&)> log;
    {
        std::lock_guard lock(g_Lock);
        if (!g_Failing.insert(path).second)
            return;
        log = g_Log;
    }
    if (log)
        log(L"\"" + path + L"\" " + what + L" (error " + std::to_wstring(error) + L"); the old file is kept");
}

void Succeeded(const std::wstring& path)
{
    std::lock_guard lock(g_Lock);
    g_Failing.erase(path);
}

} // namespace

std::wstring WriteBeside(const std::wstring& path, std::string_view bytes)
{
    // Same folder, so the final move is a rename on one volume.
    const std::wstring temp = path + L".tmp" + std::to_wstring(::GetCurrentProcessId());
    HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Report(path, L"could not be written", ::GetLastError());
        return {};
    }
    const bool ok = WriteAll(h, bytes) && ::FlushFileBuffers(h);
    const DWORD error = ok ? 0 : ::GetLastError();
    const bool closed = ::CloseHandle(h) != FALSE;
    if (!ok || !closed) {
        ::DeleteFileW(temp.c_str());
        Report(path, L"could not be written", ok ? ::GetLastError() : error);
        return {};
    }
    return temp;
}

bool Commit(const std::wstring& temp, const std::wstring& path)
{
    if (!::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temp.c_str());
        Report(path, L"could not be replaced", error);
        return false;
    }
    Succeeded(path);
    return true;
}

bool Replace(const std::wstring& path, std::string_view bytes)
{
    const std::wstring temp = WriteBeside(path, bytes);
    return !temp.empty() && Commit(temp, path);
}

bool Append(const std::wstring& path, std::string_view bytes, std::string_view header)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Report(path, L"could not be written", ::GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = ::GetFileSizeEx(h, &size) != FALSE;
    LARGE_INTEGER end = size;
    ok = ok && ::SetFilePointerEx(h, end, nullptr, FILE_BEGIN);
    if (ok && size.QuadPart == 0 && !header.empty())
        ok = WriteAll(h, header);
    ok = ok && WriteAll(h, bytes) && ::FlushFileBuffers(h);
    const DWORD error = ok ? 0 : ::GetLastError();
    if (!ok) {
        // Cut back to what the file held, so a retry never follows a torn piece.
        if (::SetFilePointerEx(h, size, nullptr, FILE_BEGIN))
            ::SetEndOfFile(h);
    }
    ::CloseHandle(h);
    if (!ok) {
        Report(path, L"could not be written", error);
        ::SetLastError(error);
        return false;
    }
    Succeeded(path);
    return true;
}

void SetFailureLog(std::function<void(const std::wstring&)> log)
{
    std::lock_guard lock(g_Lock);
    g_Log = std::move(log);
}

void SetDiskRoomForTest(std::optional<unsigned long long> bytes)
{
    std::lock_guard lock(g_Lock);
    g_DiskRoom = bytes;
}

} // namespace safefile
