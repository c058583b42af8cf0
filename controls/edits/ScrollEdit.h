#pragma once
// A multi-line edit (notices, alarm texts) that keeps its vertical scroll bar shown and its
// horizontal one hidden whatever its text.

#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

// Posted by the edit to itself after each typed character, so the check sees the new text.
extern const UINT UWM_CHECKTEXT_MSG;

class CScrollEdit : public CEdit {
public:
    void UpdateScrollBars(const CString& text);

    BOOL m_horizontalShown = FALSE;
    BOOL m_verticalShown = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCTW cs);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    LRESULT OnCheckText(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ReadBarsFromStyle();
};
