#include "platform/framework/App.h"
#include "platform/framework/Sync.h"
#include "platform/framework/WndInternal.h"

#include <algorithm>
#include <vector>

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;

struct ResourceModules {
    CCriticalSection lock;
    std::vector<HINSTANCE> modules;
};
ResourceModules& Modules()
{
    static ResourceModules* m = new ResourceModules; // DLLs unregister during process exit
    return *m;
}

CString ProgramName()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}
} // namespace

CWinApp::CWinApp(LPCWSTR appName)
{
    m_appName = appName ? CString(appName) : ProgramName();
    m_pszAppName = m_appName;
    m_profileName = m_appName;
    m_pszProfileName = m_profileName;
    m_hInstance = ::GetModuleHandleW(nullptr);
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}
int CWinApp::ExitInstance()
{
    return m_exitCode;
}
BOOL CWinApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}
BOOL CWinApp::OnIdle(LONG)
{
    return FALSE;
}

int CWinApp::Run()
{
    MSG msg;
    for (;;) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            AfxOnIdle();
            for (LONG n = 0; OnIdle(n); ++n)
                if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                    break;
        }
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            m_exitCode = got == 0 ? static_cast<int>(msg.wParam) : -1;
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const
{
    HINSTANCE module = nullptr;
    if (!AfxFindResource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, &module))
        return nullptr;
    return ::LoadIconW(module, MAKEINTRESOURCEW(id));
}

HCURSOR CWinApp::LoadCursor(UINT id) const
{
    HINSTANCE module = nullptr;
    if (!AfxFindResource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(12) /* RT_GROUP_CURSOR */, &module))
        return nullptr;
    return ::LoadCursorW(module, MAKEINTRESOURCEW(id));
}

void CWinApp::SetRegistryKey(LPCWSTR key)
{
    m_registryKey = key ? key : L"";
    m_pszRegistryKey = m_registryKey.IsEmpty() ? nullptr : m_registryKey.GetString();
}

HKEY CWinApp::OpenSectionKey(LPCWSTR section, bool create)
{
    if (!m_pszRegistryKey || !section)
        return nullptr;
    CString path;
    path.Format(L"Software\\%s\\%s\\%s", m_registryKey, m_profileName, section);
    HKEY key = nullptr;
    LONG r =
        create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
               : ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_SET_VALUE, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    HKEY key = OpenSectionKey(section, false);
    if (!key)
        return static_cast<UINT>(defaultValue);
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG r = ::RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS && type == REG_DWORD ? value : static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    HKEY key = OpenSectionKey(section, true);
    if (!key || !entry) {
        if (key)
            ::RegCloseKey(key);
        return FALSE;
    }
    DWORD v = static_cast<DWORD>(value);
    LONG r = ::RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    CString fallback(defaultValue);
    HKEY key = OpenSectionKey(section, false);
    if (!key)
        return fallback;
    DWORD type = 0, size = 0;
    LONG r = ::RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    CString value;
    if (r == ERROR_SUCCESS && type == REG_SZ) {
        int chars = static_cast<int>(size / sizeof(wchar_t));
        r = ::RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(value.GetBuffer(chars + 1)), &size);
        value.ReleaseBuffer(r == ERROR_SUCCESS ? -1 : 0);
    }
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS && type == REG_SZ ? value : fallback;
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    if (!m_pszRegistryKey || !section)
        return FALSE;
    if (!entry) {
        HKEY parent = nullptr;
        CString path;
        path.Format(L"Software\\%s\\%s", m_registryKey, m_profileName);
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &parent) != ERROR_SUCCESS)
            return FALSE;
        LONG r = ::RegDeleteTreeW(parent, section);
        ::RegCloseKey(parent);
        return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = OpenSectionKey(section, value != nullptr);
    if (!key)
        return value == nullptr;
    LONG r;
    if (!value) {
        r = ::RegDeleteValueW(key, entry);
        if (r == ERROR_FILE_NOT_FOUND)
            r = ERROR_SUCCESS;
    } else {
        r = ::RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    }
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

CWinApp* AfxGetApp()
{
    return g_app;
}
CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}
HINSTANCE AfxGetInstanceHandle()
{
    return g_app && g_app->m_hInstance ? g_app->m_hInstance : ::GetModuleHandleW(nullptr);
}
HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}
void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceHandle = module;
}

void AfxRegisterResourceModule(HINSTANCE module)
{
    if (!module)
        return;
    ResourceModules& m = Modules();
    CSingleLock lock(&m.lock, TRUE);
    if (std::find(m.modules.begin(), m.modules.end(), module) == m.modules.end())
        m.modules.push_back(module);
}

void AfxUnregisterResourceModule(HINSTANCE module)
{
    ResourceModules& m = Modules();
    CSingleLock lock(&m.lock, TRUE);
    std::erase(m.modules, module);
}

HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type, HINSTANCE* foundIn, HINSTANCE preferred)
{
    std::vector<HINSTANCE> order;
    if (preferred)
        order.push_back(preferred);
    order.push_back(AfxGetResourceHandle());
    {
        ResourceModules& m = Modules();
        CSingleLock lock(&m.lock, TRUE);
        order.insert(order.end(), m.modules.begin(), m.modules.end());
    }
    for (HINSTANCE module : order) {
        if (HRSRC res = ::FindResourceW(module, name, type)) {
            if (foundIn)
                *foundIn = module;
            return res;
        }
    }
    if (foundIn)
        *foundIn = nullptr;
    return nullptr;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR cmdLine, int cmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = cmdLine;
    app->m_nCmdShow = cmdShow;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

BOOL AfxPreTranslateMessage(MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd;) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (!(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
            break;
        hwnd = ::GetParent(hwnd);
    }
    CWinApp* app = AfxGetApp();
    return app && app->PreTranslateMessage(msg);
}

BOOL AfxPumpMessage()
{
    MSG msg;
    BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
        if (got == 0)
            ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

void AfxOnIdle()
{
    fw::detail::PurgeTemporaryWindows();
    fw::detail::PurgeGdiViews();
}
