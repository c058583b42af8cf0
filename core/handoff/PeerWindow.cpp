#include "core/handoff/PeerWindow.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace handoff {

namespace {

std::wstring CanonicalPath(const std::wstring& path)
{
    if (path.empty())
        return {};
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return path;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(n);
    // Short (8.3) and long names of one file must compare equal.
    DWORD m = GetLongPathNameW(full.c_str(), nullptr, 0);
    if (m == 0)
        return full;
    std::wstring longer(m, L'\0');
    m = GetLongPathNameW(full.c_str(), longer.data(), m);
    longer.resize(m);
    return longer;
}

} // namespace

std::wstring OwnProgramPath()
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size())
            return std::wstring(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::wstring FolderOf(const std::wstring& path)
{
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring WindowProgramPath(HWND window)
{
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid) || pid == 0)
        return {};
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    std::vector<wchar_t> buf(1024);
    DWORD size = static_cast<DWORD>(buf.size());
    std::wstring path;
    if (QueryFullProcessImageNameW(process, 0, buf.data(), &size))
        path.assign(buf.data(), size);
    CloseHandle(process);
    return path;
}

bool IsSameProgramPath(const std::wstring& a, const std::wstring& b)
{
    std::wstring ca = CanonicalPath(a), cb = CanonicalPath(b);
    if (ca.empty() || cb.empty())
        return false;
    return CompareStringOrdinal(ca.c_str(), static_cast<int>(ca.size()), cb.c_str(), static_cast<int>(cb.size()),
                                TRUE) == CSTR_EQUAL;
}

bool IsWindowOfProgram(HWND window, const std::wstring& programPath)
{
    if (!window || !IsWindow(window))
        return false;
    return IsSameProgramPath(WindowProgramPath(window), programPath);
}

namespace {

struct FindContext {
    const wchar_t* title;
    const std::wstring* program;
    HWND found;
};

BOOL CALLBACK FindProc(HWND window, LPARAM param)
{
    auto* ctx = reinterpret_cast<FindContext*>(param);
    wchar_t text[64];
    int n = GetWindowTextW(window, text, 64);
    if (n >= 0 && n < 63 && wcscmp(text, ctx->title) == 0 && IsWindowOfProgram(window, *ctx->program)) {
        ctx->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindProgramWindow(const wchar_t* title, const std::wstring& programPath)
{
    FindContext ctx{title, &programPath, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

void ActivateWindow(HWND window)
{
    if (!window)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else
        SetForegroundWindow(window);
}

bool SendCopyData(HWND to, HWND from, ULONG_PTR code, const void* data, DWORD size, UINT timeoutMs)
{
    COPYDATASTRUCT cds{code, size, const_cast<void*>(data)};
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds),
                               SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool SendCopyText(HWND to, HWND from, ULONG_PTR code, const char* text, UINT timeoutMs)
{
    return SendCopyData(to, from, code, text, static_cast<DWORD>(strlen(text) + 1), timeoutMs);
}

} // namespace handoff
