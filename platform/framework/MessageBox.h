#pragma once
// The one message-box function of the program. A hook (tests install one) sees every box first.
#include "platform/framework/String.h"

#include <functional>

struct MessageBoxRequest {
    HWND owner;
    CString text;
    CString caption;
    UINT type;
};
// Returns the button pressed (IDOK, IDYES...).
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs hook (empty: the real MessageBoxW) and returns the previous one.
FRAMEWORK_API MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);
// A null caption takes the product name of the application object.
FRAMEWORK_API int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
FRAMEWORK_API int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
FRAMEWORK_API int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
