#include "core/ini/IniFile.h"

#include "core/ini/SafeFile.h"

#include <windows.h>

#include <cwchar>
#include <string_view>

namespace {

constexpr UINT kCodePage = 949;

std::u16string_view View(const wchar_t* s)
{
    return s ? std::u16string_view(reinterpret_cast<const char16_t*>(s), std::wcslen(s)) : std::u16string_view();
}

std::u16string Decode(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    int n = MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0)
        MultiByteToWideChar(kCodePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                            reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::string Encode(std::u16string_view text)
{
    if (text.empty())
        return {};
    auto src = reinterpret_cast<const wchar_t*>(text.data());
    int n = WideCharToMultiByte(kCodePage, 0, src, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(kCodePage, 0, src, static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Settings files are small; anything beyond this is not one of ours and is refused.
constexpr DWORD kMaxFileBytes = 16u * 1024 * 1024;

} // namespace

IniFile::IniFile(const wchar_t* path) : m_path(path ? path : L"")
{
    Load();
}

bool IniFile::Load(const wchar_t* path)
{
    const wchar_t* name = path ? path : m_path.c_str();
    HANDLE h = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    std::string bytes;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart <= kMaxFileBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() || ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        bytes.resize(ok ? got : 0);
    }
    CloseHandle(h);
    if (!ok)
        return false;
    m_data.Parse(bytes, &Decode);
    return true;
}

bool IniFile::Save(const wchar_t* path) const
{
    return safefile::Replace(path ? path : m_path, Bytes());
}

std::string IniFile::Bytes() const
{
    return m_data.Format(&Encode);
}

const wchar_t* IniFile::FindValue(const wchar_t* section, const wchar_t* key) const
{
    const std::u16string* v = m_data.Find(View(section), View(key));
    return v ? reinterpret_cast<const wchar_t*>(v->c_str()) : nullptr;
}

std::wstring IniFile::GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const
{
    const wchar_t* v = FindValue(section, key);
    if (!v || !*v)
        return def ? def : L"";
    return v;
}

int IniFile::GetInt(const wchar_t* section, const wchar_t* key, int def)
{
    const std::u16string* v = m_data.Find(View(section), View(key));
    if (!v)
        return def;
    std::u16string_view t(*v);
    while (!t.empty() && t.front() == u' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == u' ')
        t.remove_suffix(1);
    std::u16string trimmed(t);
    m_data.Set(View(section), View(key), trimmed);

    // Like _wtoi: optional sign, leading decimal digits, 0 when there are none; saturates.
    std::size_t i = 0;
    bool neg = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        neg = trimmed[i++] == u'-';
    long long n = 0;
    for (; i < trimmed.size() && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i) {
        n = n * 10 + (trimmed[i] - u'0');
        if (n > 2147483648LL)
            n = 2147483648LL;
    }
    if (neg)
        n = -n;
    if (n > 2147483647LL)
        n = 2147483647LL;
    return static_cast<int>(n);
}

void IniFile::SetString(const wchar_t* section, const wchar_t* key, const wchar_t* text)
{
    m_data.Set(View(section), View(key), View(text));
}

void IniFile::SetInt(const wchar_t* section, const wchar_t* key, int value)
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%d", value);
    SetString(section, key, buf);
}
