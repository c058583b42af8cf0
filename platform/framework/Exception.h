#pragma once
// Framework exceptions (thrown and caught by value or reference) and a guard that runs a callable.
#include "platform/framework/String.h"

#include <functional>

class FRAMEWORK_API CException {
public:
    CException() = default;
    virtual ~CException();
    // Fills buffer with the message; returns FALSE when the exception has none.
    virtual BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext = nullptr) const;
    CString GetMessageText() const;
    // Shows the message through AfxMessageBox (UI thread only); messageId is the fallback string resource.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;
};

// A window class or other resource could not be made.
class FRAMEWORK_API CResourceException : public CException {
public:
    BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext = nullptr) const override;
};

// An argument (an index, a handle) was outside what the operation accepts.
class FRAMEWORK_API CInvalidArgException : public CException {
public:
    BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext = nullptr) const override;
};

// A user-facing failure already reported to the user (data exchange throws it after its message).
class FRAMEWORK_API CUserException : public CException {};

[[noreturn]] FRAMEWORK_API void AfxThrowResourceException();
[[noreturn]] FRAMEWORK_API void AfxThrowInvalidArgException();
[[noreturn]] FRAMEWORK_API void AfxThrowUserException();

// Where an exception caught at a window procedure is reported besides the debugger output: the
// program points it at its log. The window goes on with its next message. Null: the debugger
// output only. Set it on the user-interface thread before windows run, or between messages.
using ExceptionSink = std::function<void(const CString& what)>;
FRAMEWORK_API void AfxSetExceptionSink(ExceptionSink sink);
// Reports a caught exception of a message handler: "message 0x%04X: what".
FRAMEWORK_API void AfxReportHandlerException(UINT message, const CString& what);

// Runs fn; a C++ exception out of it is caught and described to onError (never a message box,
// so it is safe on worker threads). Returns true when fn returned normally.
FRAMEWORK_API bool AfxGuardedCall(const std::function<void()>& fn,
                                  const std::function<void(const CString& what)>& onError);
