#pragma once
// GUI test helpers: drive windows as a user would and pump messages until the result shows.
#include "platform/framework/Framework.h"
#include "tests/support/Printers.h"

#include <deque>
#include <functional>
#include <vector>

namespace test {

// Pumps messages (through the PreTranslateMessage chain) until condition holds; false on time-out.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Dispatches what is already queued, then returns.
void PumpPending();
// Runs action from the message loop after delayMs (inside a DoModal loop, for instance); the id cancels it.
UINT_PTR RunLater(std::function<void()> action, UINT delayMs = 1);
void CancelLater(UINT_PTR id);
// Opens dialog modally and runs script once it is up; returns what DoModal returned. A dialog still
// open timeoutMs after the script is a test failure and is ended with IDABORT, so a test never hangs.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script, UINT timeoutMs = 30000);

// While alive, every message box is recorded and answered from the queue (IDOK once it is empty).
class MessageBoxCapture {
public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    void Answer(int button) { m_answers.push_back(button); } // queue the next answer
    const std::vector<MessageBoxRequest>& Shown() const { return m_shown; }
    int Count() const { return static_cast<int>(m_shown.size()); }
    CString LastText() const { return m_shown.empty() ? CString() : m_shown.back().text; }

private:
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_shown;
    MessageBoxHook m_previous;
};

// A left click: BM_CLICK for a button, mouse down/up at the centre otherwise; false when disabled.
bool Click(HWND control);
inline bool Click(CWnd* control)
{
    return control && Click(control->m_hWnd);
}
// Focuses control and types text at its caret, one WM_CHAR per character through the message loop.
void TypeText(HWND control, LPCWSTR text);
inline void TypeText(CWnd* control, LPCWSTR text)
{
    TypeText(control->m_hWnd, text);
}
// Focuses control (when given) and presses and releases a virtual key through the message loop.
void PressKey(HWND control, UINT virtualKey);
inline void PressKey(CWnd* control, UINT virtualKey)
{
    PressKey(control ? control->m_hWnd : HWND(nullptr), virtualKey);
}
// The same for the window that has the focus now.
inline void PressKey(UINT virtualKey)
{
    PressKey(HWND(nullptr), virtualKey);
}
// Tells the control's parent: WM_COMMAND for control notifications (EN_, CBN_, BN_...), WM_NOTIFY for
// common-control codes (NM_CLICK, TCN_SELCHANGE... the negative ones). Returns the parent's answer.
LRESULT SendNotify(HWND control, UINT code);
inline LRESULT SendNotify(CWnd* control, UINT code)
{
    return SendNotify(control->m_hWnd, code);
}
// Selects item index of a combo box and sends CBN_SELCHANGE, as picking it from the list does.
bool SelectComboItem(HWND combo, int index);
inline bool SelectComboItem(CWnd* combo, int index)
{
    return SelectComboItem(combo->m_hWnd, index);
}

} // namespace test
