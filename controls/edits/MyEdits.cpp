#include "controls/edits/MyEdits.h"

#include "core/market/PriceHelpers.h"

#include <cwchar>
#include <string>

namespace {

std::wstring ClipboardText(HWND owner)
{
    std::wstring text;
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        const size_t bytes = ::GlobalSize(data);
        if (auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            // The clipboard's size bounds the read even when the text lacks its terminator.
            const size_t max = bytes / sizeof(wchar_t);
            size_t length = 0;
            while (length < max && chars[length])
                ++length;
            text.assign(chars, length);
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CFilterEdit, CEdit)
    ON_WM_CHAR()
    ON_MESSAGE(WM_PASTE, &CFilterEdit::OnPaste)
END_MESSAGE_MAP()

void CFilterEdit::OnChar(UINT ch, UINT, UINT)
{
    if (!m_accept(static_cast<wchar_t>(ch)))
        return;
    Default();
    AfterInput();
}

LRESULT CFilterEdit::OnPaste(WPARAM, LPARAM)
{
    if (GetStyle() & ES_READONLY)
        return 0;
    // A paste would otherwise bring in what typing cannot.
    const std::wstring accepted = editrules::FilterText(ClipboardText(m_hWnd), m_accept);
    if (accepted.empty())
        return 0;
    ReplaceSel(accepted.c_str(), TRUE);
    AfterInput();
    return 0;
}

void CFilterEdit::AfterInput()
{
    CaretToEnd();
}

void CFilterEdit::CaretToEnd()
{
    if (GetWindowTextLength() == 0)
        return;
    SetSel(-2, -1);
    SendMessage(EM_SCROLLCARET);
}

double MyNumberEdit::GetValue() const
{
    return ParseNumberText(GetWindowText().str());
}

BEGIN_MESSAGE_MAP(MyPasswordEdit, CFilterEdit)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void MyPasswordEdit::PreSubclassWindow()
{
    CFilterEdit::PreSubclassWindow();
    SetPasswordChar(kMaskChar);
}

int MyPasswordEdit::OnCreate(LPCREATESTRUCTW cs)
{
    const int result = CFilterEdit::OnCreate(cs);
    if (result != -1)
        SetPasswordChar(kMaskChar);
    return result;
}

void MyCommaEdit::SetNumberText(LPCWSTR text, HWND window)
{
    if (!window)
        return;
    const std::wstring grouped = editrules::GroupNumberText(text ? text : L"");
    ::SetWindowTextW(window, grouped.c_str());
}

void MyCommaEdit::AfterInput()
{
    if (GetWindowTextLength() == 0)
        return;
    SetNumberText(GetWindowText().GetString());
    CaretToEnd();
}

long long MyCommaEdit::GetValue() const
{
    CString text = GetWindowText();
    text.Remove(L',');
    text.Trim();
    return std::wcstoll(text.GetString(), nullptr, 10);
}
