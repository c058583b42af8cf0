#pragma once
// CGridCtrl: the program's grid control. A child window of class "MFCGridCtrl" showing a table
// of cells with fixed heading rows and columns, frozen rows and columns, merged ranges, a
// virtual mode, selection, in-place editing, sorting, the clipboard, drag and drop, printing,
// and the per-grid-id behaviour that ties grids to the screens (click forwarding, highlights,
// cell buttons, check boxes, markers and the spreadsheet export).
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/Wnd.h"

#include "controls/grid/GridCell.h"
#include "controls/grid/GridCellId.h"
#include "controls/grid/GridRules.h"
#include "controls/grid/GridServices.h"
#include "controls/grid/GridText.h"

class CTitleTip;
class CGridDropTarget;
class CGridCtrl;

// Notification codes the grid sends its owner (WM_NOTIFY).
enum : int {
    GVN_CLICK = -2,
    GVN_DBLCLK = -3,
    GVN_RCLICK = -5,
    GVN_SELCHANGING = -100,
    GVN_SELCHANGED = -101,
    GVN_BEGINDRAG = -109,
    GVN_ODCACHEHINT = -113,
    GVN_GETDISPINFO = -177,
    GVN_BEGINLABELEDIT = -175,
    GVN_ENDLABELEDIT = -176,
};

// Mask bits of the item record.
enum : UINT {
    GVIF_TEXT = 0x1,
    GVIF_IMAGE = 0x2,
    GVIF_PARAM = 0x4,
    GVIF_STATE = 0x8,
    GVIF_BKCLR = 0x10,
    GVIF_FGCLR = 0x20,
    GVIF_FORMAT = 0x40,
    GVIF_FONT = 0x80,
    GVIF_MARGIN = 0x100,
};

// Grid-line modes.
enum : int { GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3 };

// Mouse modes.
enum : int {
    MOUSE_NOTHING = 0,
    MOUSE_SELECT_ALL = 1,
    MOUSE_SELECT_COL = 2,
    MOUSE_SELECT_ROW = 3,
    MOUSE_SELECT_CELLS = 4,
    MOUSE_OVER_ROW_DIVIDE = 6,
    MOUSE_SIZING_ROW = 7,
    MOUSE_OVER_COL_DIVIDE = 8,
    MOUSE_SIZING_COL = 9,
    MOUSE_PREPARE_DRAG = 11,
    MOUSE_DRAGGING = 12,
};

constexpr UINT kInPlaceEditId = 8;
constexpr UINT_PTR kAutoScrollTimer = 0x201;
constexpr UINT kExcelCommandId = 1000;

// The item record: cell attributes by mask, used by SetCellItem and by virtual mode.
struct GRID_ITEM {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    DWORD state = 0;
    DWORD format = 0;
    int image = -1;
    COLORREF crBkClr = kUnsetColour;
    COLORREF crFgClr = kUnsetColour;
    LPARAM lParam = 0;
    LOGFONTW lfFont{};
    int margin = -1;
    std::wstring text;
};

// Notification carrying a cell (header, row, column).
struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

// End-of-edit notification of the in-place editor and the owner's text supply of virtual mode.
struct GRID_DISPINFO {
    NMHDR hdr;
    GRID_ITEM item;
};

// Cache hint of virtual mode: the range about to be painted, or all -1 after it.
struct GRID_CACHEHINT {
    NMHDR hdr;
    CCellRange range;
};

// Printing state handed between the print steps (page numbers are 1-based).
struct GridPrintInfo {
    UINT curPage = 1;
    UINT minPage = 1;
    UINT maxPage = 1;
    RECT drawRect{};
};

// Map records keyed "%06d|%06d".
struct GridCellButton {
    int kind = 1;
    int row = 0;
    int col = 0;
    std::wstring caption;
    int value = 0;
};
struct GridCheckBox {
    int row = 0;
    int col = 0;
    int state = 0; // 1 checked, 0 unchecked, -1 shown but not selectable
    RECT box{};
};
struct GridValuePair {
    int first = 0;
    int second = 0;
};
struct GridLadderMark {
    int kind = 1;
    int col = 0;
    int row = 0;
    int value = 0;
    int anchorX = 0; // set by painting; -100 after RefreshLadderMarks
    int anchorY = 0;
};

// Key of a cell in the selection maps.
inline unsigned long long GridSelKey(int row, int col)
{
    return (static_cast<unsigned long long>(static_cast<unsigned>(row)) << 32) | static_cast<unsigned>(col);
}

using GridCellFactory = CGridCellBase* (*)();
using GridVirtualCallback = BOOL (*)(GRID_DISPINFO* info, LPARAM param);
using GridCompareFunc = int (*)(const CGridCellBase* a, const CGridCellBase* b, LPARAM data);
using GridRowCompareFunc = int (*)(int rowA, int rowB, LPARAM data);

class CGridCtrl : public CWnd {
public:
    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // ---- window ----
    static BOOL RegisterWindowClass(HINSTANCE instance = nullptr);
    using CWnd::Create;
    BOOL Create(const RECT& rect, HWND parent, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL);
    BOOL Create(const RECT& rect, CWnd* parent, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL)
    {
        return Create(rect, parent ? parent->GetSafeHwnd() : nullptr, id, style);
    }
    // Attaches to a dialog's control (a custom control of class "MFCGridCtrl").
    using CWnd::SubclassDlgItem;
    BOOL SubclassDlgItem(UINT id, HWND parent);
    BOOL DestroyWindow() override;
    // The grid bound to a window handle, or null.
    static CGridCtrl* GridFromHandle(HWND wnd);

    void SetOwner(HWND owner) { m_hOwner = owner; }
    HWND GetOwner() const;
    void SetOwnerScreen(IGridOwner* owner) { m_pOwnerScreen = owner; }
    IGridOwner* GetOwnerScreen() const { return m_pOwnerScreen; }
    // The owner screen, or else the one registered under the requester key (null: none).
    IGridOwner* OwnerScreen() const;
    void SetGridId(int id) { m_nGridID = id; }
    int GetGridId() const { return m_nGridID; }
    void SetRequesterKey(int key) { m_nRequesterKey = key; }
    int GetRequesterKey() const { return m_nRequesterKey; }

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    // ---- counts and layout ----
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount(BOOL includeFrozen = FALSE) const
    {
        return m_nFixedRows + (includeFrozen ? m_nFrozenRows : 0);
    }
    int GetFixedColumnCount(BOOL includeFrozen = FALSE) const
    {
        return m_nFixedCols + (includeFrozen ? m_nFrozenCols : 0);
    }
    int GetFrozenRowCount() const { return m_nFrozenRows; }
    int GetFrozenColumnCount() const { return m_nFrozenCols; }
    int GetHeadingRowCount() const { return m_nHeadingRows; }
    BOOL SetRowCount(int n);
    BOOL SetColumnCount(int n);
    BOOL SetFixedRowCount(int n);
    BOOL SetFixedColumnCount(int n);
    BOOL SetFrozenColumnCount(int n);
    BOOL SetFrozenRowCount(int n);
    void SetFixedRowsBackColour(int n);
    int InsertRow(const std::wstring& heading, int before = -1);
    BOOL DeleteRow(int row);
    BOOL DeleteAllItems();

    int GetRowHeight(int row) const;
    BOOL SetRowHeight(int row, int height);
    int GetColumnWidth(int col) const;
    BOOL SetColumnWidth(int col, int width);
    int GetFixedRowHeight(BOOL includeFrozen = FALSE) const;
    int GetFixedColumnWidth(BOOL includeFrozen = FALSE) const;
    long GetVirtualHeight() const;
    long GetVirtualWidth() const;
    BOOL AutoSizeColumn(int col);
    BOOL AutoSizeRow(int row);
    void AutoSizeColumns();

    CCellID GetTopLeftNonFixedCell(BOOL forceRecalc = FALSE);
    BOOL GetCellOrigin(int row, int col, POINT& pt);
    BOOL GetCellRect(int row, int col, RECT& rect);
    BOOL GetCellRangeRect(const CCellRange& range, RECT& rect);
    CCellID GetCellFromPoint(POINT pt, BOOL allowOutside = FALSE);
    CCellRange GetVisibleNonFixedCellRange(RECT* rect = nullptr);
    CCellRange GetVisibleFixedCellRange(RECT* rect = nullptr);
    CCellRange GetUnboundedCellRange() const;
    CCellRange GetCellRange() const { return {0, 0, m_nRows - 1, m_nCols - 1}; }
    BOOL IsCellVisible(int row, int col);
    void EnsureVisible(int row, int col);
    BOOL IsValid(int row, int col) const { return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols; }
    BOOL IsValid(const CCellID& c) const { return IsValid(c.row, c.col); }
    BOOL IsValid(const CCellRange& r) const { return r.IsValid() && r.maxRow < m_nRows && r.maxCol < m_nCols; }

    BOOL RedrawCell(int row, int col);
    BOOL RedrawRange(const CCellRange& range);
    // Invalidates the shown part of every row whose flag is set (flags by row, fixed rows
    // included; rows past the flags are clear), full width, with one request to the window.
    BOOL InvalidateRows(const std::vector<std::uint8_t>& rowFlags);
    BOOL RedrawCellNow(int row, int col, HDC dc = nullptr);
    void Refresh();
    void ResetScrollBars();
    // How often the scroll bars were laid out anew: each is a few server calls and a frame repaint.
    int ScrollLayoutCount() const { return m_nScrollLayouts; }
    int GetVScrollMax() const { return m_nVScrollMax; }
    int GetHScrollMax() const { return m_nHScrollMax; }
    void ScrollToRow(int row);
    int GetScrollPos32(int bar, BOOL tracking = FALSE) const;
    BOOL SetScrollPos32(int bar, int pos, BOOL redraw = TRUE);

    int MergeCells(const CCellRange& range);
    CCellID GetMergedRange(int row, int col);
    int FindMergedRange(int row, int col) const;
    const std::vector<CCellRange>& GetMergedRanges() const { return m_arMerged; }
    BOOL GetMergedRect(int index, RECT& rect);

    BOOL IsOverRowResizeArea(POINT pt);
    BOOL IsOverColumnResizeArea(POINT pt);

    // ---- options ----
    void SetEditable(BOOL on) { m_bEditable = on; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetRedraw(BOOL allow, BOOL resetScrollBars = FALSE);
    BOOL IsRedrawAllowed() const { return m_bAllowDraw; }
    void EnableSelection(BOOL on)
    {
        SetSelectedRange(-1, -1, -1, -1);
        m_bEnableSelection = on;
    }
    BOOL IsSelectable() const { return m_bEnableSelection; }
    void SetListMode(BOOL on) { m_bListMode = on; }
    void SetSingleRowSelection(BOOL on) { m_bSingleRowSelection = on; }
    void SetSingleColSelection(BOOL on) { m_bSingleColSelection = on; }
    void SetWholeRowSelection(BOOL on) { m_bWholeRowSel = on; }
    void SetFixedColumnSelection(BOOL on) { m_bFixedColumnSelection = on; }
    void SetFixedRowSelection(BOOL on) { m_bFixedRowSelection = on; }
    void SetHeaderSort(BOOL on) { m_bSortOnClick = on; }
    void SetHandleTabKey(BOOL on) { m_bHandleTabKey = on; }
    void SetDoubleBuffering(BOOL on) { m_bDoubleBuffer = on; }
    BOOL GetDoubleBuffering() const { return m_bDoubleBuffer; }
    void EnableTitleTips(BOOL on) { m_bTitleTips = on; }
    void SetFrameFocusCell(BOOL on) { m_bFrameFocus = on; }
    BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
    void SetHighlightHeadings(BOOL on) { m_bHighlightHeadings = on; }
    void EnableDragAndDrop(BOOL on) { m_bAllowDragAndDrop = on; }
    void SetRowDragMode(BOOL on) { m_bRowDragMode = on ? 1 : 0; }
    void EnableColumnReorder(BOOL on) { m_bAllowColumnReorder = on ? 1 : 0; }
    void SetRowResize(BOOL on) { m_bAllowRowResize = on; }
    void SetColumnResize(BOOL on) { m_bAllowColumnResize = on; }
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }
    void SetGridLines(int mode) { m_nGridLines = mode; }
    int GetGridLines() const { return m_nGridLines; }
    void SetGridLineColor(COLORREF c) { m_crGridLineColour = c; }
    COLORREF GetGridLineColor() const { return m_crGridLineColour; }
    void SetNoHorzLineRows(std::set<int> rows) { m_setNoHorzLineRows = std::move(rows); }
    void SetNoVertLineCols(std::set<int> cols) { m_setNoVertLineCols = std::move(cols); }
    void SetHeadingMark(int value) { m_nHeadingMark = value; }
    int GetHeadingMark() const { return m_nHeadingMark; }
    void SetImageList(HIMAGELIST list) { m_hImageList = list; }
    HIMAGELIST GetImageList() const { return m_hImageList; }
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL GetSortAscending() const { return m_bAscending; }
    void SetSortKind(int col, int kind) { m_mapSortKind[col] = kind; }
    const std::map<int, int>& GetSortKinds() const { return m_mapSortKind; }
    int GetSortMarkRow() const { return m_nSortMarkRow; }
    void SetCompareFunction(GridCompareFunc f) { m_pfnCompare = f; }
    void SetVirtualCompare(GridRowCompareFunc f) { m_pfnVirtualCompare = f; }
    BOOL GetModified() const { return m_bModified; }
    void SetModified(BOOL on) { m_bModified = on; }
    void SetDefaultCellType(GridCellFactory f) { m_pfnCellFactory = f; }
    int GetMouseMode() const { return m_MouseMode; }
    COLORREF GetHeadingColour() const { return m_crPalette[0]; }
    HFONT GetListFont() const { return m_hListFont; }
    HFONT GetFixedPitchFont() const { return m_hFixedFont; }
    int GetWheelScrollLines() const { return m_nRowsPerWheelNotch; }

    // Virtual mode: no cell objects; the owner supplies every cell through the callback or a
    // GVN_GETDISPINFO notification.
    void SetVirtualMode(BOOL on);
    BOOL GetVirtualMode() const { return m_bVirtualMode; }
    void SetCallbackFunc(GridVirtualCallback f, LPARAM param)
    {
        m_pfnCallback = f;
        m_lParamCallback = param;
    }
    void SuspendDataRequests(BOOL on) { m_bSuspendRequests = on ? 1 : 0; }
    const std::vector<int>& GetRowOrder() const { return m_arRowOrder; }
    const std::vector<int>& GetColumnOrder() const { return m_arColOrder; }

    // ---- cells ----
    CGridCellBase* GetCell(int row, int col);
    BOOL SetCell(int row, int col, CGridCellBase* cell);
    CGridDefaultCell* GetDefaultCell(BOOL fixedRow, BOOL fixedCol) const;
    std::wstring GetCellText(int row, int col);
    BOOL SetCellText(int row, int col, const std::wstring& text);
    BOOL SetCellAuxText(int row, int col, const std::wstring& text);
    BOOL SetCellItem(const GRID_ITEM& item);
    BOOL SetCellState(int row, int col, DWORD state);
    DWORD GetCellState(int row, int col);
    BOOL SetCellFormat(int row, int col, DWORD format);
    BOOL SetCellBackColour(int row, int col, COLORREF colour);
    BOOL SetCellTextColour(int row, int col, COLORREF colour);
    BOOL SetCellFont(int row, int col, const LOGFONTW* font);
    BOOL SetCellData(int row, int col, LPARAM data);
    void SetCellModified(int row, int col);
    BOOL SetCellTextChecked(int row, int col, const std::wstring& text);
    BOOL IsCellEditable(int row, int col);
    void SetFont(HFONT font, BOOL redraw = TRUE);
    HFONT GetFont() const;

    // ---- focus, selection and clipboard ----
    virtual BOOL IsCellFocused(CGridCellBase* cell, int row, int col);
    virtual BOOL IsCellSelected(CGridCellBase* cell, int row, int col);
    virtual void ClearSelectedCells();
    virtual IDataObject* CopyTextFromGrid();
    virtual BOOL PasteDataObject(int row, int col, IDataObject* data, BOOL selectPasted);
    virtual void StartDrag();
    virtual DWORD HandleDragEnter(IDataObject* data, DWORD keyState, POINT pt);
    virtual DWORD HandleDragOver(IDataObject* data, DWORD keyState, POINT pt);
    virtual void HandleDragLeave();
    virtual BOOL HandleDrop(IDataObject* data, DWORD effect, POINT pt);
    // The same four under the drop target's names, for callers that use those.
    DWORD OnDragEnter(IDataObject* data, DWORD keyState, POINT pt) { return HandleDragEnter(data, keyState, pt); }
    DWORD OnDragOver(IDataObject* data, DWORD keyState, POINT pt) { return HandleDragOver(data, keyState, pt); }
    void OnDragLeave() { HandleDragLeave(); }
    BOOL OnDrop(IDataObject* data, DWORD effect, POINT pt) { return HandleDrop(data, effect, pt); }
    virtual void CutSelectedText();
    virtual void CopyToClipboard();
    virtual void PasteText();
    virtual void SelectAllCells();

    CCellID SetFocusCell(int row, int col);
    CCellID SetFocusCellId(CCellID cell) { return SetFocusCell(cell.row, cell.col); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE,
                          BOOL selectCells = TRUE);
    void SetSelectedRange(const CCellRange& r, BOOL forceRepaint = FALSE, BOOL selectCells = TRUE)
    {
        SetSelectedRange(r.minRow, r.minCol, r.maxRow, r.maxCol, forceRepaint, selectCells);
    }
    CCellRange GetSelectedCellRange() const { return GetUnboundedCellRange(); }
    int GetSelectedCount() const { return static_cast<int>(m_SelectedCellMap.size()); }
    void OnSelecting(const CCellID& cell);
    std::wstring GetSelectionText();
    int GetDragOverRow() const { return m_CellDragOver.row; }
    int GetDragOverCol() const { return m_CellDragOver.col; }
    int GetDragColumn() const { return m_nDragColumn; }
    int GetPressedRow() const { return m_nPressedRow; }
    void SetPressedRow(int row) { m_nPressedRow = row; }
    // Edit command states.
    BOOL CanCopy() const { return !m_SelectedCellMap.empty(); }
    BOOL CanCut() const { return m_bEditable && !m_SelectedCellMap.empty(); }
    BOOL CanPaste();
    BOOL CanSelectAll() const { return m_bEnableSelection; }

    // ---- editing and sorting ----
    virtual void OnEditCell(int row, int col, POINT pt, UINT ch);
    virtual void OnEndEditCell(int row, int col, const std::wstring& text);
    virtual BOOL ValidateEdit(int row, int col, const std::wstring& text);
    virtual void EndEditing();
    virtual void OnFixedColumnClick(CCellID& cell);
    virtual void OnFixedRowClick(CCellID& cell);
    BOOL SortByColumn(int col, BOOL ascending);
    BOOL SortItems(GridCompareFunc compare, int col, BOOL ascending, LPARAM data = 0, int low = 0, int high = -1);
    static int CompareCellText(const CGridCellBase* a, const CGridCellBase* b, LPARAM data);
    static int CompareCellNumber(const CGridCellBase* a, const CGridCellBase* b, LPARAM data);

    // ---- painting ----
    virtual void PaintAll(HDC dc);
    void FillFixedBackground(HDC dc);

    // ---- printing ----
    virtual void OnBeginPrinting(HDC dc, GridPrintInfo* info);
    virtual void OnPrint(HDC dc, GridPrintInfo* info);
    virtual void OnEndPrinting(HDC dc, GridPrintInfo* info);
    virtual void PrintRowCells(int firstCol, int endCol, int row, RECT rect, HDC dc, GridPrintInfo* info);
    virtual void PrintColumnHeadings(HDC dc, GridPrintInfo* info);
    virtual void PrintHeader(HDC dc, GridPrintInfo* info);
    virtual void PrintFooter(HDC dc, GridPrintInfo* info);
    virtual void PrintRowButtons(HDC dc, GridPrintInfo* info);
    virtual HIMAGELIST CreateDragImage(CCellID cell);
    // Prints every page on a printer dc (StartDoc .. EndDoc); false when nothing was printed.
    BOOL Print(HDC printerDC, const std::wstring& docName = L"Tavrin");
    // Text of the application title in the printed header (string resource 57344 by default).
    void SetPrintTitle(const std::wstring& title) { m_strPrintTitle = title; }
    void SetPrintClock(std::function<std::wstring()> clock) { m_fnPrintClock = std::move(clock); }

    // ---- additions by grid id ----
    void HighlightRow(int row, COLORREF colour);
    void HighlightClickedCell(int row, int col);
    void HighlightClickedCell() { HighlightClickedCell(m_nClickRow, m_nClickCol); }
    void TrackHoverCell();
    int GetHighlightedRow() const { return m_nHighlightRow; }
    CCellID GetClickedCell() const { return {m_nClickRow, m_nClickCol}; }
    // Takes the clicked cell's highlight off and forgets the clicked and the previous cell.
    void ClearClickedCell();
    CCellID GetHoverCell() const { return m_idHover; }
    void SetHoverCell(const CCellID& cell) { m_idHover = cell; }
    // Forgets the hover cell and its frames, then follows the mouse again.
    void ForgetHover();
    // The hover frames of a ladder (0 the price cell, 1 the order cell) and their colour.
    const RECT& GetHoverFrame(int index) const { return m_rcHoverFrame[index]; }
    COLORREF GetHoverFrameColour() const { return m_crFrame; }
    void SetKeyColumn(int col) { m_nKeyColumn = col; }
    void SetCellButton(int row, int col, const std::wstring& text, int value, COLORREF backColour);
    void SetCellButton(int row, int col, const std::wstring& text, COLORREF backColour)
    {
        SetCellButton(row, col, text, 0, backColour);
    }
    void SetCellCheckBox(int row, int col, int state);
    int GetCellCheckBox(int row, int col) const;
    const std::map<std::wstring, GridCheckBox>& GetCheckBoxes() const { return m_mapCheckBox; }
    void ClearCheckBoxes() { m_mapCheckBox.clear(); }
    void SetCellDrawValue(int col, int row, int value);
    void ClearDrawValues() { m_mapDrawValue.clear(); }
    const std::map<std::wstring, int>& GetDrawValues() const { return m_mapDrawValue; }
    void SetCellValuePair(int row, int col, int first, int second);
    BOOL GetCellValuePair(int row, int col, int& first, int& second) const;
    // A press on a ladder's order or stop cell that holds a quantity arms a drag until the
    // release; the display does not re-price the ladder meanwhile, so the drop lands on the
    // price that was pressed.
    bool IsLadderDragArmed() const { return m_bLadderDragArmed != FALSE; }
    void AddLadderMark(int col, int row, int value);
    void RemoveLadderMarks();
    void RefreshLadderMarks();
    std::vector<GridLadderMark> GetLadderMarks();
    void DrawLadderMarks(HDC dc, int x1, int y1, int x2, int y2);
    void DrawCellButton(HDC dc, RECT rect, BOOL pushed);
    void DrawCheckBox(HDC dc, GridCheckBox& box);
    // The keyed text map of the ladder grid and its lock (emptied by the panels on an account change).
    std::map<std::wstring, std::wstring>& GetKeyedTextMap() { return m_mapKeyedText; }
    std::recursive_mutex& GetMarkLock() { return m_MarkLock; }
    void EnableExcelMenu();
    BOOL IsContextMenuEnabled() const { return m_bContextMenu; }
    CTitleTip* GetTitleTip() const { return m_pTitleTip.get(); }
    CGridDropTarget* GetDropTarget() const { return m_pDropTarget; }
    HMENU GetPopupMenu() const { return m_hPopupMenu; }
    // The sheet exported: the heading row and the body rows of the shown columns that are not
    // tick boxes.
    gridtext::SheetData ExportSheet();
    // Writes the spreadsheet file; false when it cannot be written.
    BOOL ExportToFile(const std::wstring& path);
    // Writes the spreadsheet to the temporary folder and opens it; the path written, or empty.
    // The user is told when it cannot be written, and where it is when it cannot be opened.
    std::wstring ExportToExcel();

    BOOL ForwardCellButton(BOOL pressed, int row, int col);
    BOOL ForwardCheckBoxClick(int row, int col, POINT pt);
    BOOL ForwardClick(BOOL pressed, int row, int col);
    BOOL ForwardDoubleClick(int row, int col);
    BOOL ForwardKey(UINT key);

    // Message handlers, public so screens and tests can drive the grid the way the system does.
    void OnLButtonDown(UINT flags, POINT pt);
    void OnLButtonUp(UINT flags, POINT pt);
    void OnLButtonDblClk(UINT flags, POINT pt);
    void OnRButtonDown(UINT flags, POINT pt);
    void OnRButtonUp(UINT flags, POINT pt);
    void OnMouseMove(UINT flags, POINT pt);
    BOOL OnMouseWheel(UINT flags, short delta, POINT pt);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnImeChar(UINT ch);
    void OnVScroll(UINT code, UINT pos);
    void OnHScroll(UINT code, UINT pos);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void PaintRect(HDC dc, const RECT& paint);
    void OnCaptureChanged(HWND newCapture);
    void OnSysColorChange();
    UINT OnGetDlgCode();
    BOOL OnSetCursor(UINT hitTest);
    BOOL HandleCommand(UINT id);
    BOOL OnEndInPlaceEdit(const GRID_DISPINFO* info);

protected:
    void PreSubclassWindow() override;
    virtual CGridCellBase* CreateCell(int row, int col);
    virtual void DestroyCell(int row, int col);
    LRESULT SendMessageToParent(int row, int col, int code);
    LRESULT SendCacheHint(const CCellRange& range);
    BOOL InvalidateCellRect(const CCellRange& range);
    void ResetSelectedRange();
    void DrawBlock(HDC dc, const RECT& clip, int row0, int row1, int col0, int col1, int top, int left, bool cull,
                   int blockKind, const RECT& client);
    void DrawGridLines(HDC dc, const CCellRange& vis, const RECT& visRect, const CCellID& tl);
    void DrawMarkers(HDC dc);
    void DrawMarkerSquare(HDC dc, int row, int col, int value);
    CCellID GetScrollCellFromPoint(POINT pt, BOOL includeFixed);
    void SetDropHighlight(const CCellID& cell, BOOL on);
    DWORD EffectFromKeys(DWORD keyState) const { return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
    void SwapRows(int a, int b);
    void QuickSort(GridCompareFunc compare, int col, BOOL ascending, LPARAM data, int low, int high);
    void RestoreHighlightAfterSort();
    BOOL GetShownCellRect(int row, int col, RECT& rect); // the merged range's rectangle for a cell inside one
    int FindHighlightKeyRow(); // the first scrolling row whose key column holds the highlight key, or -1
    void RebuildCheckBoxes();
    // The request, owner action and status line of a click rule's row.
    void RunRowRule(const gridrules::ClickRule& rule, int row, int col);
    void LadderDragRelease(int row, int col);
    HWND ScreenWindow() const;
    HWND RuleTarget(gridrules::Target target) const;
    // Runs a grid action in the owner screen; its answer, false without an owner.
    bool AskOwner(GridAction action, const GridActionCell& cell) const;
    void ResetDefaultCells();
    void InvalidateRowRange(int row);
    void OnLButtonUpInternal(POINT pt);
    void ScrollByCode(int bar, UINT code);
    void MarkFixedBand(int row0, int row1, int col0, int col1, DWORD bandBit, BOOL entering);

private:
    const CCellRange* MergedBeingPainted() const;
    // Pages run across the columns first, then down the rows.
    int PageLastRow(int page) const;
    int PageLastColumn(int page) const;
    template <class PrintRow> void ForEachPageRow(int lastRow, PrintRow print) const;

    // ---- members ----
    int m_nGridID = 0;
    HWND m_hOwner = nullptr;
    IGridOwner* m_pOwnerScreen = nullptr;
    int m_nRequesterKey = 0;
    HFONT m_hListFont = nullptr;
    HFONT m_hFixedFont = nullptr;
    COLORREF m_crPalette[6]{};
    CCellID m_idHover, m_idPrevHover;
    int m_nHighlightRow = -1, m_nPrevHighlightRow = -1;
    int m_nClickRow = -1, m_nClickCol = -1, m_nPrevClickRow = -1, m_nPrevClickCol = -1;
    std::wstring m_strPrevHighlightKey, m_strHighlightKey;
    int m_nKeyColumn = 0;
    HMENU m_hPopupMenu = nullptr;
    BOOL m_bContextMenu = FALSE;
    int m_nSortMarkRow = 0;
    std::map<std::wstring, GridCellButton> m_mapCellButton;
    std::map<std::wstring, GridCheckBox> m_mapCheckBox;
    std::map<std::wstring, int> m_mapDrawValue;
    std::map<std::wstring, std::wstring> m_mapKeyedText;
    std::map<std::wstring, GridValuePair> m_mapValuePair;
    std::map<int, int> m_mapSortKind;
    std::set<int> m_setNoHorzLineRows;
    std::set<int> m_setNoVertLineCols;
    std::map<std::wstring, GridLadderMark> m_mapLadderMarks;
    std::vector<GridLadderMark> m_arLadderWork;
    std::recursive_mutex m_MarkLock;
    BOOL m_bPaintingMerged = FALSE;
    int m_nPaintingMerged = -1;
    COLORREF m_crGridLineColour = RGB(0xC0, 0xC0, 0xC0);
    COLORREF m_crWindowText = 0, m_crWindowColour = 0, m_cr3DFace = 0, m_crShadow = 0, m_crBorder = 0;
    COLORREF m_crTTipBackClr = kUnsetColour, m_crTTipTextClr = kUnsetColour;
    BOOL m_bVirtualMode = FALSE;
    GridVirtualCallback m_pfnCallback = nullptr;
    LPARAM m_lParamCallback = 0;
    BYTE m_bSuspendRequests = 0;
    int m_nGridLines = GVL_BOTH;
    BOOL m_bEditable = TRUE;
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bFixedColumnSelection = TRUE;
    BOOL m_bFixedRowSelection = TRUE;
    BOOL m_bSortOnClick = TRUE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bTitleTips = TRUE;
    BOOL m_bFrameFocus = TRUE;
    BOOL m_bHighlightHeadings = TRUE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = FALSE;
    BOOL m_bSingleColSelection = FALSE;
    BOOL m_bWholeRowSel = FALSE;
    BOOL m_bAllowRowResize = TRUE;
    BOOL m_bAllowColumnResize = TRUE;
    int m_nResizeCaptureRange = 3;
    int m_nRows = 0, m_nFixedRows = 0, m_nCols = 0, m_nFixedCols = 0;
    int m_nFrozenRows = 0, m_nFrozenCols = 0, m_nHeadingRows = 0;
    int m_nHeadingMark = -1;
    std::vector<CCellRange> m_arMerged;
    std::vector<int> m_arRowHeights, m_arColWidths;
    int m_nVScrollMax = 0, m_nHScrollMax = 0;
    int m_nBarState = 0;
    int m_nScrollLayouts = 0;
    GridCellFactory m_pfnCellFactory = nullptr;
    std::unique_ptr<CGridDefaultCell> m_cellDefault, m_cellFixedColDef, m_cellFixedRowDef, m_cellFixedRowColDef;
    HFONT m_hWindowFont = nullptr;
    HIMAGELIST m_hImageList = nullptr;
    std::vector<std::vector<CGridCellBase*>> m_RowData;
    int m_MouseMode = MOUSE_NOTHING;
    BOOL m_bLMouseButtonDown = FALSE, m_bRMouseButtonDown = FALSE;
    POINT m_LeftClickDownPoint{}, m_LastMousePoint{};
    CCellID m_LeftClickDownCell, m_SelectionStartCell, m_idCurrentCell, m_idPrevCell;
    UINT_PTR m_nTimerID = 0;
    int m_nTimerInterval = 150;
    int m_nRowsPerWheelNotch = 3;
    std::map<unsigned long long, CCellID> m_SelectedCellMap, m_PrevSelectedCellMap;
    std::unique_ptr<CTitleTip> m_pTitleTip;
    CCellID m_CellDragOver;
    CGridDropTarget* m_pDropTarget = nullptr;
    BOOL m_bMustUninitOLE = FALSE;
    BOOL m_bAscending = TRUE;
    int m_nSortColumn = -1;
    GridCompareFunc m_pfnCompare = nullptr;
    GridRowCompareFunc m_pfnVirtualCompare = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAllowDragAndDrop = FALSE;
    BYTE m_bRowDragMode = 1;
    BYTE m_bAllowColumnReorder = 0;
    int m_nDragColumn = -1;
    int m_nPressedRow = -1;
    BOOL m_bLadderDragArmed = FALSE;
    CCellID m_idButtonPressed;
    RECT m_rcHoverFrame[2]{};
    COLORREF m_crFrame = 0;
    std::vector<int> m_arColOrder, m_arRowOrder;
    CCellID m_idTopLeftCell;
    RECT m_rcSizing{};
    // Printing values in character units of the print font.
    HFONT m_hPrinterFont = nullptr;
    SIZE m_CharSize{}, m_LogicalPageSize{}, m_PaperSize{};
    int m_nHeaderHeight = 2, m_nFooterHeight = 2, m_nLeftMargin = 4, m_nRightMargin = 4, m_nTopMargin = 1,
        m_nBottomMargin = 1, m_nGap = 1;
    int m_nPageHeight = 0, m_nPageWidth = 0, m_nPageMultiplier = 1;
    int m_nPrintColumn = 0, m_nCurrPrintRow = 0, m_nNumPages = 0;
    std::vector<int> m_arPageFirstRow, m_arPageFirstCol;
    std::wstring m_strPrintTitle;
    std::function<std::wstring()> m_fnPrintClock;
    BOOL m_bDropRegistered = FALSE;
    BOOL m_bCreating = FALSE;
};

// The text key "%06d|%06d" of a grid cell, as the per-cell side tables use it.
std::wstring MakeCellKey(int first, int second);
// Turns selection off on a grid (pickers call it right after giving the grid its id).
void DisableGridSelection(CGridCtrl& grid);
