#pragma once
// CUGEditBase: the in-cell editor. Every typed character goes to the grid's edit verify first;
// Enter or losing the focus ends the edit, Escape cancels it, and the grid hears the end once.
#include "platform/framework/Framework.h"

class CUGCtrl;

class CUGEditBase : public CWnd {
public:
    CUGEditBase(CUGCtrl& grid, int col, long row) : m_grid(grid), m_col(col), m_row(row) {}
    // Opens over rect (grid client coordinates) with the cell's text and font.
    BOOL Open(const RECT& rect, LPCWSTR text, HFONT font, DWORD alignStyle);
    // Ends the edit: the grid's finish hears the editor's text, or the original text when cancelled.
    void Finish(bool cancel);
    bool IsFinished() const { return m_finished; }
    int GetCol() const { return m_col; }
    long GetRow() const { return m_row; }

protected:
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    CUGCtrl& m_grid;
    int m_col;
    long m_row;
    CString m_original;
    bool m_finished = false;
};
