#pragma once
// The filtered input edits that dialogs subclass over their template edits: numbers, passwords
// from a fixed character set, and amounts shown with thousands separators. Refused characters,
// typed or pasted, are dropped without a beep.

#include "controls/edits/EditRules.h"
#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

// Shared filtering of typed and pasted characters; each edit names its character set and what
// follows an accepted input.
class CFilterEdit : public CEdit {
public:
    explicit CFilterEdit(editrules::CharFilter accept) : m_accept(accept) {}

protected:
    // Runs after an accepted character or a paste has changed the text.
    virtual void AfterInput();
    void OnChar(UINT ch, UINT repeat, UINT flags);
    LRESULT OnPaste(WPARAM, LPARAM);
    // Caret to the end of a non-empty text, scrolled into view.
    void CaretToEnd();
    DECLARE_MESSAGE_MAP()

private:
    editrules::CharFilter m_accept;
};

// Digits, backspace and ".".
class MyNumberEdit : public CFilterEdit {
public:
    MyNumberEdit() : CFilterEdit(editrules::IsNumberChar) {}
    // The text read as a number (blanks and commas ignored); 0 for no number.
    double GetValue() const;
};

// Digits, ASCII letters, backspace and ! # $ @ *; shown as U+25CF.
class MyPasswordEdit : public CFilterEdit {
public:
    static constexpr wchar_t kMaskChar = 0x25CF;
    MyPasswordEdit() : CFilterEdit(editrules::IsPasswordChar) {}

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCTW cs);
    DECLARE_MESSAGE_MAP()
};

// Digits and backspace; the text is kept grouped by thousands as it is typed.
class MyCommaEdit : public CFilterEdit {
public:
    MyCommaEdit() : CFilterEdit(editrules::IsCommaChar) {}

    // Shows a number text with thousands separators in any window; "" empties it.
    static void SetNumberText(LPCWSTR text, HWND window);
    static void SetNumberText(LPCWSTR text, CWnd* window) { SetNumberText(text, window ? window->m_hWnd : nullptr); }
    void SetNumberText(LPCWSTR text) { SetNumberText(text, m_hWnd); }
    // The amount without its separators; 0 for no number.
    long long GetValue() const;

protected:
    void AfterInput() override;
};
