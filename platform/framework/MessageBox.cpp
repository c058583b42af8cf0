#include "platform/framework/App.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Sync.h"

namespace {
CCriticalSection& HookLock()
{
    static CCriticalSection lock;
    return lock;
}
MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}
} // namespace

MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook)
{
    CSingleLock lock(&HookLock(), TRUE);
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxRequest request{owner, CString(text), CString(caption), type};
    if (!caption) {
        CWinApp* app = AfxGetApp();
        request.caption = app && app->m_pszAppName ? app->m_pszAppName : L"Tavrin";
    }
    MessageBoxHook hook;
    {
        CSingleLock lock(&HookLock(), TRUE);
        hook = Hook();
    }
    if (hook)
        return hook(request);
    return ::MessageBoxW(owner, request.text, request.caption, type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    HWND owner = ::GetActiveWindow();
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main ? main->m_hWnd : nullptr;
    }
    return AfxShowMessageBox(owner, text, nullptr, type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(promptId);
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
