#pragma once
// A combo box that remembers what the user entered: the newest text on top, no duplicates, at
// most a fixed number of entries, and completion of what is typed from the list.

#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

#include <cstdint>
#include <vector>

class MyHistoryCombo : public CComboBox {
public:
    MyHistoryCombo() = default;

    // Trims blanks, puts the text on top, removes an older copy and entries past the limit;
    // returns the new entry's index (0).
    int AddToHistory(const CString& text);
    // Adds the edit text unless it is empty.
    void SaveCurrentText();

    // The list and the edit text in the archive layout (after saving the current text).
    std::vector<uint8_t> SaveHistory();
    // Replaces the list from the archive layout; false, with the list unchanged, for data that
    // is not a whole history.
    bool LoadHistory(const uint8_t* data, size_t size);

    void SetHistoryLimit(int limit) { m_historyLimit = limit < 0 ? 0 : limit; }
    int GetHistoryLimit() const { return m_historyLimit; }
    void SetAutoComplete(BOOL on) { m_autoComplete = on; }
    void SetSorted(BOOL sorted) { m_sorted = sorted; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void OnEditUpdate();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_autoComplete = TRUE;
    // Cleared by Delete and Backspace, so that deleting does not complete again.
    BOOL m_completionAllowed = TRUE;
    int m_historyLimit = 10;
    BOOL m_sorted = FALSE;
};
