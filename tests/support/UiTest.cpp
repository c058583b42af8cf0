#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <map>

namespace test {
namespace {
bool DispatchOne(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

std::map<UINT_PTR, std::function<void()>>& Pending()
{
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

void CALLBACK LaterProc(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    auto it = Pending().find(id);
    if (it == Pending().end())
        return;
    auto action = std::move(it->second);
    Pending().erase(it);
    action();
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ::PostMessageW(hwnd, message, wParam, lParam);
    PumpPending();
}
} // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        if (condition())
            return true;
        MSG msg;
        bool any = false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (!DispatchOne(msg))
                return condition();
            if (condition())
                return true;
        }
        if (::GetTickCount() - start >= timeoutMs)
            return condition();
        if (!any)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpPending()
{
    MSG msg;
    // Bounded, so a window that keeps posting to itself cannot hold the test here.
    for (int i = 0; i < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        if (!DispatchOne(msg))
            return;
}

UINT_PTR RunLater(std::function<void()> action, UINT delayMs)
{
    UINT_PTR id = ::SetTimer(nullptr, 0, delayMs, &LaterProc);
    Pending()[id] = std::move(action);
    return id;
}

void CancelLater(UINT_PTR id)
{
    ::KillTimer(nullptr, id);
    Pending().erase(id);
}

INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script, UINT timeoutMs)
{
    UINT_PTR stepId = 0, watchdogId = 0;
    std::function<void()> step;
    step = [&] {
        // The first tick may come before the dialog's window exists.
        if (!dialog.m_hWnd) {
            stepId = RunLater(step);
            return;
        }
        stepId = 0;
        watchdogId = RunLater(
            [&] {
                watchdogId = 0;
                ADD_FAILURE() << "the modal dialog was still open " << timeoutMs << " ms after its script";
                dialog.EndDialog(IDABORT);
            },
            timeoutMs);
        script(dialog);
    };
    stepId = RunLater(step);
    INT_PTR result = dialog.DoModal();
    if (stepId)
        CancelLater(stepId);
    if (watchdogId)
        CancelLater(watchdogId);
    return result;
}

MessageBoxCapture::MessageBoxCapture()
{
    m_previous = AfxSetMessageBoxHook([this](const MessageBoxRequest& request) {
        m_shown.push_back(request);
        if (m_answers.empty())
            return IDOK;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageBoxCapture::~MessageBoxCapture()
{
    AfxSetMessageBoxHook(std::move(m_previous));
}

bool Click(HWND control)
{
    if (!control || !::IsWindowEnabled(control))
        return false;
    wchar_t cls[32] = {};
    ::GetClassNameW(control, cls, 32);
    if (lstrcmpiW(cls, L"Button") == 0) {
        ::SendMessageW(control, BM_CLICK, 0, 0);
    } else {
        RECT r{};
        ::GetClientRect(control, &r);
        LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
        ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(control, WM_LBUTTONUP, 0, at);
    }
    PumpPending();
    return true;
}

void TypeText(HWND control, LPCWSTR text)
{
    if (!control || !text)
        return;
    ::SetFocus(control);
    for (const wchar_t* p = text; *p; ++p)
        ::PostMessageW(control, WM_CHAR, *p, 1);
    PumpPending();
}

void PressKey(HWND control, UINT virtualKey)
{
    if (control)
        ::SetFocus(control);
    HWND target = ::GetFocus();
    if (!target)
        target = control;
    UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    Post(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    Post(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

LRESULT SendNotify(HWND control, UINT code)
{
    HWND parent = ::GetParent(control);
    int id = ::GetDlgCtrlID(control);
    LRESULT r;
    if (static_cast<int>(code) < 0) {
        NMHDR header{control, static_cast<UINT_PTR>(id), code};
        r = ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    } else {
        r = ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }
    PumpPending();
    return r;
}

bool SelectComboItem(HWND combo, int index)
{
    if (!combo || !::IsWindowEnabled(combo))
        return false;
    if (::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR && index != -1)
        return false;
    SendNotify(combo, CBN_SELCHANGE);
    return true;
}

} // namespace test
