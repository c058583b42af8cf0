#include "updater/UpdateList.h"

#include "updater/UpdaterText.h"
#include "updater/resource.h"

#include <objbase.h>
#include <urlmon.h>
#include <wincrypt.h>
#include <wininet.h>

#include <atomic>
#include <cstdint>

namespace {

// The one transfer at a time: written before its worker starts, the result read after it ended.
struct TransferSlot {
    std::wstring url;
    std::wstring target;
    std::uint64_t cap = 0; // bytes; a transfer past it is given up while it runs
    std::atomic<bool> overCap{false};
    HRESULT result = E_FAIL;
};
TransferSlot g_slot;
std::atomic<bool> g_stopped{false};

// Gives up a running transfer once the update has been stopped.
class StopCallback : public IBindStatusCallback {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IBindStatusCallback) {
            *out = static_cast<IBindStatusCallback*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) override
    {
        // Stopped at the cap as the bytes arrive, so a huge answer never fills the disk first.
        if (progress > g_slot.cap || progressMax > g_slot.cap)
            g_slot.overCap = true;
        return g_stopped || g_slot.overCap ? E_ABORT : S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }
};

DWORD WINAPI DownloadThreadProc(void*)
{
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    StopCallback callback;
    HRESULT hr =
        g_stopped ? E_ABORT : ::URLDownloadToFileW(nullptr, g_slot.url.c_str(), g_slot.target.c_str(), 0, &callback);
    ::DeleteUrlCacheEntryW(g_slot.url.c_str()); // the next pass fetches it anew; a cut one leaves no copy
    if (SUCCEEDED(hr) && !g_slot.overCap) {
        // A transfer that told no progress is measured once whole.
        WIN32_FILE_ATTRIBUTE_DATA info{};
        if (!::GetFileAttributesExW(g_slot.target.c_str(), GetFileExInfoStandard, &info) ||
            ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > g_slot.cap)
            g_slot.overCap = true;
    }
    if (g_slot.overCap)
        hr = E_ABORT;
    if (g_stopped)
        hr = E_ABORT;
    g_slot.result = hr;
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return 0;
}

// Runs one transfer of the slot to its end, the window's messages handled meanwhile.
HRESULT RunTransfer(const std::wstring& url, const std::wstring& target, std::uint64_t cap, HWND owner,
                    const std::wstring& shownName)
{
    g_slot.url = url;
    g_slot.target = target;
    g_slot.cap = cap;
    g_slot.overCap = false;
    g_slot.result = E_FAIL;
    HANDLE thread = ::CreateThread(nullptr, 0, DownloadThreadProc, nullptr, 0, nullptr);
    if (!thread)
        return E_FAIL;
    if (owner && !shownName.empty()) {
        ::SetDlgItemTextW(owner, IDC_FILE_NAME, (L"파일명: " + shownName).c_str());
        ::InvalidateRect(owner, nullptr, TRUE);
        ::UpdateWindow(owner);
    }
    PumpUntilThreadEnds(thread);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    if (FAILED(g_slot.result))
        ::DeleteFileW(target.c_str()); // what a given-up transfer wrote is never kept
    return g_slot.result;
}

std::wstring FileNameOf(const std::wstring& path)
{
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool IsInside(const std::wstring& folder, const std::wstring& path)
{
    wchar_t full[MAX_PATH * 4];
    DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    if (n == 0 || n >= std::size(full))
        return false;
    std::wstring prefix = folder + L"\\";
    return n > prefix.size() && ::CompareStringOrdinal(full, static_cast<int>(prefix.size()), prefix.c_str(),
                                                       static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

void UpdateList::StopAll()
{
    g_stopped = true;
}
bool UpdateList::Stopped()
{
    return g_stopped;
}

void UpdateList::Setup(const std::wstring& programDir, const std::string& listUrl, const std::string& filesUrl,
                       std::uint64_t maxFileBytes)
{
    m_MaxFileBytes = maxFileBytes;
    m_ProgramDir = programDir;
    while (!m_ProgramDir.empty() && m_ProgramDir.back() == L'\\')
        m_ProgramDir.pop_back();
    m_ListUrl = listUrl;
    m_FilesUrl = filesUrl;
}

std::wstring UpdateList::LocalPath(const std::string& path) const
{
    std::wstring p = updater::Widen(path);
    for (wchar_t& c : p)
        if (c == L'/')
            c = L'\\';
    return m_ProgramDir + L"\\" + p;
}

bool UpdateList::Read()
{
    m_Same.clear();
    m_Changed.clear();
    m_New.clear();
    m_Entries.clear();
    if (m_ListUrl.empty() || g_stopped)
        return false;
    const std::wstring local = m_ProgramDir + L"\\" + kLocalListFile;
    const std::wstring part = local + kPartSuffix;
    if (FAILED(RunTransfer(updater::Widen(m_ListUrl), part, updatelist::kMaxListBytes, nullptr, L"")))
        return false;
    std::string text;
    updatelist::Parsed list;
    if (updater::ReadWholeFile(part, text, updatelist::kMaxListBytes))
        list = updatelist::Parse(text);
    for (const updatelist::Entry& e : list.entries) {
        // The name must stand in the code page whole and stay inside the program folder.
        const std::wstring wide = updater::Widen(e.path);
        if (wide.empty() || updater::Narrow(wide) != e.path || !IsInside(m_ProgramDir, LocalPath(e.path)))
            list.valid = false;
    }
    // The list in the folder is replaced only by one that is taken.
    if (!list.valid || !::MoveFileExW(part.c_str(), local.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFileW(part.c_str());
        return false;
    }
    m_Entries = list.entries;
    for (const updatelist::Entry& e : m_Entries) {
        const std::wstring path = LocalPath(e.path);
        DWORD attr = ::GetFileAttributesW(path.c_str());
        if (attr == INVALID_FILE_ATTRIBUTES)
            m_New.push_back(e.path);
        else if (updatelist::SameSha1(FileSha1Hex(path), e.sha1))
            m_Same.push_back(e.path);
        else
            m_Changed.push_back(e.path); // also a file that cannot be read: it is fetched again
    }
    return true;
}

bool UpdateList::DownloadNew(int i)
{
    if (i < 0 || i >= static_cast<int>(m_New.size()))
        return false;
    return Download(m_New[i]);
}

bool UpdateList::DownloadChanged(int i)
{
    if (i < 0 || i >= static_cast<int>(m_Changed.size()))
        return false;
    return Download(m_Changed[i]);
}

std::string UpdateList::HashOf(const std::string& path) const
{
    for (const updatelist::Entry& e : m_Entries)
        if (e.path == path)
            return e.sha1;
    return {};
}

bool UpdateList::Download(const std::string& path)
{
    if (g_stopped)
        return false;
    const std::wstring target = LocalPath(path);
    const std::wstring part = target + kPartSuffix;
    EnsureDirectory(target.substr(0, target.find_last_of(L'\\') + 1));
    ::DeleteFileW(part.c_str());
    HRESULT hr =
        RunTransfer(updater::Widen(m_FilesUrl + "/" + path), part, m_MaxFileBytes, m_Owner, FileNameOf(target));
    // Installed only whole and as listed: a failed or cut transfer, an error page or a
    // mismatch leaves the installed file as it was.
    bool ok = SUCCEEDED(hr) && !g_stopped && updatelist::SameSha1(FileSha1Hex(part), HashOf(path)) &&
              ::MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        ::DeleteFileW(part.c_str());
    return ok;
}

std::string FileSha1Hex(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string hex;
    HCRYPTPROV prov = 0;
    HCRYPTHASH hash = 0;
    if (::CryptAcquireContextW(&prov, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
        ::CryptCreateHash(prov, CALG_SHA1, 0, 0, &hash)) {
        BYTE buf[16000];
        DWORD got = 0;
        bool ok = true;
        while ((ok = ::ReadFile(file, buf, sizeof buf, &got, nullptr) != FALSE) && got > 0)
            if (!::CryptHashData(hash, buf, got, 0)) {
                ok = false;
                break;
            }
        BYTE digest[20];
        DWORD len = sizeof digest;
        if (ok && ::CryptGetHashParam(hash, HP_HASHVAL, digest, &len, 0) && len == 20) {
            static const char kHex[] = "0123456789abcdef";
            for (BYTE b : digest) {
                hex += kHex[b >> 4];
                hex += kHex[b & 15];
            }
        }
    }
    if (hash)
        ::CryptDestroyHash(hash);
    if (prov)
        ::CryptReleaseContext(prov, 0);
    ::CloseHandle(file);
    return hex;
}

bool PumpUntilThreadEnds(HANDLE thread)
{
    for (;;) {
        DWORD r = ::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            return true;
        if (r != WAIT_OBJECT_0 + 1)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            if (::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0)
                return true;
        }
    }
}

void EnsureDirectory(const std::wstring& folder)
{
    if (folder.empty())
        return;
    DWORD attr = ::GetFileAttributesW(folder.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY))
        CreateDirectoryPath(folder);
}

void CreateDirectoryPath(const std::wstring& path)
{
    for (std::size_t i = 0; i < path.size(); ++i)
        if ((path[i] == L'\\' || path[i] == L'/') && i > 0 && path[i - 1] != L':')
            ::CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    ::CreateDirectoryW(path.c_str(), nullptr);
}
