#include "platform/framework/Exception.h"
#include "platform/framework/MessageBox.h"

#include <exception>
#include <mutex>

namespace {
std::mutex g_sinkLock;
ExceptionSink g_sink;

BOOL CopyMessage(LPCWSTR text, LPWSTR buffer, UINT maxChars)
{
    if (!buffer || maxChars == 0)
        return FALSE;
    lstrcpynW(buffer, text, static_cast<int>(maxChars));
    return TRUE;
}
} // namespace

CException::~CException() = default;

BOOL CException::GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (buffer && maxChars)
        buffer[0] = 0;
    return FALSE;
}

CString CException::GetMessageText() const
{
    wchar_t buffer[512];
    if (!GetErrorMessage(buffer, 512))
        return CString();
    return CString(buffer);
}

int CException::ReportError(UINT type, UINT messageId) const
{
    CString text = GetMessageText();
    if (text.IsEmpty() && messageId)
        text.LoadString(messageId);
    if (text.IsEmpty())
        text = L"알 수 없는 오류가 발생했습니다.";
    return AfxMessageBox(text, type);
}

BOOL CResourceException::GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    return CopyMessage(L"리소스를 만들 수 없습니다.", buffer, maxChars);
}

BOOL CInvalidArgException::GetErrorMessage(LPWSTR buffer, UINT maxChars, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    return CopyMessage(L"잘못된 인수입니다.", buffer, maxChars);
}

void AfxThrowResourceException()
{
    throw CResourceException();
}
void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
void AfxThrowUserException()
{
    throw CUserException();
}

bool AfxGuardedCall(const std::function<void()>& fn, const std::function<void(const CString& what)>& onError)
{
    auto report = [&](const CString& what) {
        if (onError)
            onError(what);
    };
    try {
        fn();
        return true;
    } catch (const CException& e) {
        CString text = e.GetMessageText();
        report(text.IsEmpty() ? CString(L"framework exception") : text);
    } catch (const std::exception& e) {
        report(AfxToWide(e.what(), CP_ACP));
    } catch (...) {
        report(L"unknown exception");
    }
    return false;
}

void AfxSetExceptionSink(ExceptionSink sink)
{
    std::lock_guard lock(g_sinkLock);
    g_sink = std::move(sink);
}

void AfxReportHandlerException(UINT message, const CString& what)
{
    CString text;
    text.Format(L"message 0x%04X: %s", message, what.IsEmpty() ? L"unknown exception" : what.GetString());
    ::OutputDebugStringW(L"Tavrin framework: exception in a message handler, ");
    ::OutputDebugStringW(text);
    ::OutputDebugStringW(L"\n");
    ExceptionSink sink;
    {
        std::lock_guard lock(g_sinkLock);
        sink = g_sink;
    }
    // A sink that throws in turn must not take the window procedure down with it.
    if (sink) {
        try {
            sink(text);
        } catch (...) {
        }
    }
}
