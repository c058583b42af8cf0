#pragma once
// CUGCtrl: the grid window of the outside grid library, as far as the program grid uses it.
// Cells live in rows 0..n-1 and in the top heading (row -1); every event is offered first to the
// cell's type and then to the grid's virtual notifications, which a derived grid overrides.
#include "platform/framework/Framework.h"
#include "platform/matrixui/UGBuiltinTypes.h"
#include "platform/matrixui/UGCell.h"
#include "platform/matrixui/UGCellType.h"

#include <memory>
#include <vector>

class CUGEditBase;

// Sections of the grid window.
enum : int { UG_GRID = 1, UG_TOPHEADING = 2, UG_SIDEHEADING = 3, UG_CORNERBUTTON = 4 };
// Sort flags of SortBy and CompareCells.
enum : int { UG_SORT_ASCENDING = 1, UG_SORT_DESCENDING = 2 };
// Built-in cell-type ids.
enum : int { UGCT_NORMAL = 0, UGCT_DROPLIST = 1, UGCT_CHECKBOX = 2 };

class CUGCtrl : public CWnd {
public:
    CUGCtrl();
    ~CUGCtrl() override;

    // ---- creation ----
    // Takes the place (rectangle and id) of a dialog control, which goes away, and sets up.
    BOOL AttachGrid(CWnd* parent, UINT controlId);
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // ---- shape ----
    int SetNumberCols(int cols);
    int GetNumberCols() const { return m_cols; }
    int SetNumberRows(long rows);
    long GetNumberRows() const { return static_cast<long>(m_rows.size()); }
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    // A row of height 0 is hidden: it is not drawn and the arrow keys pass over it.
    int SetRowHeight(long row, int height);
    int GetRowHeight(long row) const;
    void SetDefRowHeight(int height) { m_defRowHeight = height; }
    // The top heading is row -1; height 0 hides it.
    void SetTopHeadingHeight(int height);
    int GetTopHeadingHeight() const { return m_topHeadingHeight; }
    void SetSideHeadingWidth(int width);
    int GetSideHeadingWidth() const { return m_sideHeadingWidth; }
    // 0: no scroll bar; 1: a scroll bar when the cells do not fit.
    void SetVScrollMode(int mode);
    void SetHScrollMode(int mode);
    // 1: paint through a memory bitmap (no flicker).
    void SetDoubleBufferMode(int mode) { m_doubleBuffer = mode != 0; }
    // The cell range (startCol, startRow)-(endCol, endRow) draws as one cell owned by its top left.
    int JoinCells(int startCol, long startRow, int endCol, long endRow);

    // ---- cells ----
    int GetCell(int col, long row, CUGCell* cell) const;
    int SetCell(int col, long row, CUGCell* cell);
    int QuickSetText(int col, long row, LPCWSTR text);
    LPCWSTR QuickGetText(int col, long row) const;
    int QuickSetLabelText(int col, long row, LPCWSTR text);
    int QuickSetNumber(int col, long row, double number);
    int QuickSetCellType(int col, long row, long type);
    int QuickSetCellTypeEx(int col, long row, long style);
    int QuickSetFont(int col, long row, CFont* font);
    int QuickSetAlignment(int col, long row, short alignment);
    int QuickSetTextColor(int col, long row, COLORREF colour);
    int QuickSetBackColor(int col, long row, COLORREF colour);
    int QuickSetHTextColor(int col, long row, COLORREF colour);
    int QuickSetHBackColor(int col, long row, COLORREF colour);
    int QuickSetBorder(int col, long row, short style);
    int QuickSetBorderColor(int col, long row, CPen* pen);
    int QuickSetReadOnly(int col, long row, BOOL readOnly);
    int QuickSetBitmap(int col, long row, CBitmap* bitmap);
    void SetDefFont(CFont* font);
    HFONT GetDefFont() const { return m_defFont; }

    // ---- cell types ----
    // The next id in registration order (the built-in types hold 0, 1 and 2).
    int AddCellType(CUGCellType* type);
    CUGCellType* GetCellType(int id) const;

    // ---- current cell, scrolling, painting ----
    int GotoCell(int col, long row);
    int GotoRow(long row) { return GotoCell(m_currentCol, row); }
    int GetCurrentCol() const { return m_currentCol; }
    long GetCurrentRow() const { return m_currentRow; }
    long GetTopRow() const { return m_topRow; }
    // Option: the current cell draws in its highlighted colours.
    void SetHighlightCurrentCell(BOOL on) { m_highlightCurrent = on != FALSE; }
    BOOL GetHighlightCurrentCell() const { return m_highlightCurrent; }
    // The cell's rectangle in client coordinates (joined cells: the whole range); false when
    // it is not on the screen.
    bool GetCellRect(int col, long row, RECT* rect) const;
    // The cell under a client point: section UG_GRID or UG_TOPHEADING, or 0 outside the cells.
    int HitTest(POINT point, int* col, long* row) const;
    int RedrawCell(int col, long row);
    int RedrawRow(long row);
    int RedrawAll();
    // A cell type asks for its cell to be painted without the focus rectangle this time.
    void SkipFocusRect() { m_skipFocusRect = true; }

    // ---- editing ----
    // Opens the in-cell editor on the current cell (0 when the cell cannot be edited).
    int StartEdit();
    int StartEdit(int col, long row, UINT firstKey = 0);
    CUGEditBase* GetEditWindow() const { return m_edit.get(); }
    bool IsEditing() const;
    // True while the edit verify runs (its message box takes the editor's focus for a moment).
    bool IsVerifying() const { return m_verifying; }
    // Called by the editor: each typed key, and the end of editing (once).
    BOOL OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey);
    void OnEditFinish(int col, long row, CWnd* edit, LPCWSTR text, BOOL cancelled);

    // ---- sorting ----
    int SortBy(int col, int flags = UG_SORT_ASCENDING);

    // ---- pop-up menu and hints ----
    CMenu* GetPopupMenu();
    int EnableMenu(BOOL enable)
    {
        m_menuEnabled = enable != FALSE;
        return 0;
    }
    int AddMenuItem(int id, LPCWSTR text);
    LPCWSTR GetShownHint() const { return m_hintText.GetString(); }

    // ---- notifications (override in the derived grid) ----
    virtual void SetUpGrid() {}
    virtual void OnCellLeftClick(int /*col*/, long /*row*/, int /*updn*/, RECT* /*rect*/, POINT* /*point*/,
                                 BOOL /*processed*/)
    {
    }
    virtual void OnCellDoubleClick(int /*col*/, long /*row*/, RECT* /*rect*/, POINT* /*point*/, BOOL /*processed*/) {}
    virtual void OnHeadingClick(int /*col*/, long /*row*/, int /*updn*/, RECT* /*rect*/, POINT* /*point*/,
                                BOOL /*processed*/)
    {
    }
    virtual void OnGridKeyDown(UINT* /*vcKey*/, BOOL /*processed*/) {}
    virtual int OnCellTypeNotify(long /*id*/, int /*col*/, long /*row*/, long /*msg*/, LONG_PTR /*param*/)
    {
        return TRUE;
    }
    virtual int VerifyEditKey(int /*col*/, long /*row*/, CWnd* /*edit*/, UINT* /*vcKey*/) { return TRUE; }
    // A nonzero answer keeps the new text (unless the edit was cancelled).
    virtual int FinishEdit(int /*col*/, long /*row*/, CWnd* /*edit*/, LPCWSTR /*text*/, BOOL /*cancelled*/)
    {
        return TRUE;
    }
    virtual int AllowMenu(int /*col*/, long /*row*/, int /*section*/) { return FALSE; }
    virtual void OnMenuCommand(int /*col*/, long /*row*/, int /*section*/, int /*item*/) {}
    virtual int GetHintText(int /*col*/, long /*row*/, int /*section*/, CString* /*text*/) { return FALSE; }
    virtual int CompareCells(CUGCell* first, CUGCell* second, int flags);
    virtual COLORREF GetDefaultBackColor(int section);
    virtual void DrawFocusRect(CDC* dc, RECT* rect) { ::DrawFocusRect(dc->GetSafeHdc(), rect); }
    // Shows the pop-up menu and returns the chosen item (0: none). Tests answer it.
    virtual UINT TrackPopup(HMENU menu, POINT screenPoint);

    // Drawing a cell the way the grid paints it (tests and types that paint elsewhere).
    void DrawCellTo(CDC* dc, int col, long row, const RECT& rect);

protected:
    struct Row {
        std::vector<CUGCell> cells;
        int height = -1; // -1: the default height
    };
    CUGCell* CellAt(int col, long row);
    const CUGCell* CellAt(int col, long row) const;
    // The origin of the joined range holding (col, row), or the cell itself.
    void JoinOrigin(int& col, long& row) const;
    void UpdateScrollBars();
    void EnsureVisible(long row);
    void Paint(CDC& dc, const RECT& client);
    void PaintCell(CDC& dc, int col, long row, const RECT& rect);
    void MoveCurrent(int dCol, long dRow);
    struct Hit {
        int section = 0;
        int col = -1;
        long row = -2;
        RECT rect{};
        POINT pt{};
    };
    Hit HitAt(CPoint point) const;
    void LeftPress(CPoint point, bool dbl);
    void RightPress(CPoint point, int updn);
    // Notes the cell a left button went down on and gives its type.
    CUGCellType* Press(int col, long row);
    void ShowHint(POINT point);
    void OpenMenu(POINT client);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnSetFocus(CWnd* previous);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    UINT OnGetDlgCode();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_cols = 0;
    std::vector<int> m_colWidths;
    std::vector<Row> m_rows;
    Row m_heading;
    struct Join {
        int startCol;
        long startRow;
        int endCol;
        long endRow;
    };
    std::vector<Join> m_joins;
    int m_defRowHeight = 20;
    int m_defColWidth = 75;
    int m_topHeadingHeight = 20;
    int m_sideHeadingWidth = 0;
    int m_vScrollMode = 1;
    int m_hScrollMode = 1;
    bool m_doubleBuffer = false;
    bool m_highlightCurrent = false;
    bool m_skipFocusRect = false;
    HFONT m_defFont = nullptr;
    long m_topRow = 0;
    int m_leftCol = 0;
    int m_currentCol = 0;
    long m_currentRow = -1;

    std::vector<CUGCellType*> m_types;
    CUGNormalType m_normalType;
    CUGDropListType m_dropListType;
    CUGCheckBoxType m_checkBoxType;

    std::unique_ptr<CUGEditBase> m_edit;
    int m_editCol = -1;
    long m_editRow = -1;
    bool m_verifying = false;

    CMenu m_menu;
    bool m_menuEnabled = false;

    HWND m_tooltip = nullptr;
    int m_hintCol = -2;
    long m_hintRow = -2;
    CString m_hintText;

    // The cell a left button went down on, whose type hears the release and the drag.
    int m_pressCol = -1;
    long m_pressRow = -1;
    bool m_pressed = false;
};
