#include "platform/framework/App.h"
#include "platform/framework/String.h"

namespace fw::detail {
int LoadResourceString(UINT id, std::wstring& out)
{
    // String resources live in blocks of 16; the block id is id / 16 + 1.
    HINSTANCE module = nullptr;
    HRSRC res = AfxFindResource(MAKEINTRESOURCEW(id / 16 + 1), MAKEINTRESOURCEW(6) /* RT_STRING */, &module);
    if (!res)
        return 0;
    const wchar_t* p = nullptr;
    int n = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&p), 0);
    if (n <= 0 || !p)
        return 0;
    out.assign(p, static_cast<size_t>(n));
    return 1;
}
} // namespace fw::detail

CString AfxToWide(const char* text, UINT codePage, int length)
{
    CString out;
    if (!text)
        return out;
    if (length < 0)
        length = static_cast<int>(strlen(text));
    if (length == 0)
        return out;
    int n = ::MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    if (n <= 0)
        return out;
    ::MultiByteToWideChar(codePage, 0, text, length, out.GetBuffer(n), n);
    out.ReleaseBuffer(n);
    return out;
}

CStringA AfxToNarrow(const wchar_t* text, UINT codePage, int length)
{
    CStringA out;
    if (!text)
        return out;
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    if (length == 0)
        return out;
    int n = ::WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return out;
    ::WideCharToMultiByte(codePage, 0, text, length, out.GetBuffer(n), n, nullptr, nullptr);
    out.ReleaseBuffer(n);
    return out;
}
