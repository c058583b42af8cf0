#include "controls/combo/MyHistoryCombo.h"

#include "controls/combo/HistoryArchive.h"

BEGIN_MESSAGE_MAP(MyHistoryCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, &MyHistoryCombo::OnEditUpdate)
END_MESSAGE_MAP()

int MyHistoryCombo::AddToHistory(const CString& text)
{
    CString entry = text;
    entry.Trim(L' ');
    InsertString(0, entry);
    const int older = FindStringExact(0, entry);
    if (older != CB_ERR && older != 0)
        DeleteString(static_cast<UINT>(older));
    for (int surplus = GetCount() - m_historyLimit; surplus > 0; --surplus)
        DeleteString(static_cast<UINT>(m_historyLimit));
    SetCurSel(0);
    return 0;
}

void MyHistoryCombo::SaveCurrentText()
{
    const CString text = GetWindowText();
    if (!text.IsEmpty())
        AddToHistory(text);
}

std::vector<uint8_t> MyHistoryCombo::SaveHistory()
{
    SaveCurrentText();
    std::vector<uint8_t> out;
    const int count = GetCount();
    historyarchive::WriteWord(out, static_cast<uint16_t>(count < 0 ? 0 : count));
    for (int i = 0; i < count && i <= 0xFFFF; ++i)
        historyarchive::WriteString(out, GetLBText(i));
    historyarchive::WriteString(out, GetWindowText());
    return out;
}

bool MyHistoryCombo::LoadHistory(const uint8_t* data, size_t size)
{
    if (!data && size)
        return false;
    // Read everything first, so a short or damaged archive leaves the list as it was.
    historyarchive::Reader reader(data, size);
    uint16_t count = 0;
    if (!reader.ReadWord(count))
        return false;
    std::vector<CString> entries(count);
    for (CString& entry : entries)
        if (!reader.ReadString(entry))
            return false;
    CString current;
    if (!reader.ReadString(current))
        return false;

    ResetContent();
    for (const CString& entry : entries)
        AddString(entry);
    const int match = FindStringExact(-1, current);
    if (match != CB_ERR)
        SetCurSel(match);
    else if (GetStyle() & CBS_DROPDOWN)
        SetWindowText(current);
    return true;
}

BOOL MyHistoryCombo::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!m_sorted)
        cs.style &= ~static_cast<DWORD>(CBS_SORT);
    return CComboBox::PreCreateWindow(cs);
}

BOOL MyHistoryCombo::PreTranslateMessage(MSG* msg)
{
    if (m_autoComplete && msg->message == WM_KEYDOWN)
        m_completionAllowed = msg->wParam != VK_DELETE && msg->wParam != VK_BACK;
    return CComboBox::PreTranslateMessage(msg);
}

void MyHistoryCombo::OnEditUpdate()
{
    if (!m_autoComplete || !m_completionAllowed)
        return;
    const CString typed = GetWindowText();
    const int length = typed.GetLength();
    const DWORD selection = static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
    const bool haveSelection = selection != static_cast<DWORD>(CB_ERR);
    const int start = static_cast<short>(LOWORD(selection));
    const int end = static_cast<short>(HIWORD(selection));

    if (SelectString(-1, typed) == CB_ERR) {
        SetWindowText(typed);
        if (haveSelection)
            SetEditSel(start, end);
        return;
    }
    if (end < length && haveSelection)
        SetEditSel(start, end);
    else
        SetEditSel(length, -1);
}
