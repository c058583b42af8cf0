#pragma once
// CWinApp: the one application object, its message loop and its registry profile.
#include "platform/framework/Wnd.h"

class FRAMEWORK_API CWinApp : public CCmdTarget {
public:
    // appName: the product name (message-box caption, profile key); null takes the program file's name.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance(); // FALSE ends the program after ExitInstance
    virtual int ExitInstance();  // the program's exit code
    virtual int Run();           // the message loop until WM_QUIT, then ExitInstance
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnIdle(LONG count);

    // Profile values under HKCU\Software\<registry key>\<profile name>\<section>.
    void SetRegistryKey(LPCWSTR key);
    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    // A null value deletes the entry; a null entry deletes the section.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);

    // An icon or cursor from the resource modules (shared handles: never destroyed).
    HICON LoadIcon(UINT id) const;
    HCURSOR LoadCursor(UINT id) const;
    HICON LoadStandardIcon(LPCWSTR id) const { return ::LoadIconW(nullptr, id); }
    HCURSOR LoadStandardCursor(LPCWSTR id) const { return ::LoadCursorW(nullptr, id); }

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    int m_exitCode = 0;

private:
    HKEY OpenSectionKey(LPCWSTR section, bool create);
    CString m_appName, m_registryKey, m_profileName;
};

FRAMEWORK_API CWinApp* AfxGetApp();
FRAMEWORK_API CWnd* AfxGetMainWnd();
FRAMEWORK_API HINSTANCE AfxGetInstanceHandle();
// The first module searched for resources (the program unless changed).
FRAMEWORK_API HINSTANCE AfxGetResourceHandle();
FRAMEWORK_API void AfxSetResourceHandle(HINSTANCE module);
// A library with its own templates and bitmaps registers itself (from DllMain) so they are found.
FRAMEWORK_API void AfxRegisterResourceModule(HINSTANCE module);
FRAMEWORK_API void AfxUnregisterResourceModule(HINSTANCE module);
// Looks in `preferred` first, then the resource handle, then the registered modules.
FRAMEWORK_API HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type, HINSTANCE* foundIn, HINSTANCE preferred = nullptr);

// The program's entry: runs the application object that the program defines.
FRAMEWORK_API int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow);
// Takes one message (waiting for it) through the PreTranslateMessage chain; FALSE on WM_QUIT,
// which stays in the queue for the outer loop.
FRAMEWORK_API BOOL AfxPumpMessage();
// The PreTranslateMessage chain: the target window and its parents, then the application.
FRAMEWORK_API BOOL AfxPreTranslateMessage(MSG* msg);
// Idle-time housekeeping of the message loops (temporary wrappers of destroyed windows go).
FRAMEWORK_API void AfxOnIdle();
