#pragma once
// MyCug: the program's grid on the grid library, for the screens that use it instead of
// CGridCtrl. It adds the common set-up (fonts, pens, the program's cell types, the export menu),
// a highlighted row that is found again after a sort, the heading sort with arrows, and the
// per-grid-id reactions of MyCugRules.h, which reach the screens through IGridOwner and the
// installed grid services.
#include "controls/grid/GridServices.h"
#include "controls/grid/GridText.h"
#include "controls/mycug/UGButtonType.h"
#include "controls/mycug/UGExpandType.h"
#include "controls/mycug/UGMultiFontType.h"
#include "controls/mycug/UGRadioType.h"
#include "controls/mycug/UGSortArrowType.h"
#include "platform/matrixui/UGCtrl.h"

#include <string>

class MyCug : public CUGCtrl {
public:
    MyCug();
    ~MyCug() override;

    // ---- set by the owner after construction ----
    int gridId = 0;
    IGridOwner* owner = nullptr; // the screen object that answers the grid's actions
    int ownerKey = 0;            // requester key of the owning screen in the open-screen registry
    int rowCount = 0;            // rows and columns the owner declares for the highlight
    int colCount = 0;

    // Highlights a row (colours per grid id), or clears the highlight when negative.
    void SetHighlightRow(int row);
    int GetHighlightRow() const { return m_highlightRow; }
    // The row last asked for: the selected row, negative once the highlight was cleared.
    int GetRequestedRow() const { return m_requestedRow; }
    const std::wstring& GetHighlightKey() const { return m_highlightKey; }
    // Shades one cell (grid 2023); a negative row or column clears the shaded cell.
    void HighlightCell(int row, int col);

    // Writes the headings and the cells of the shown columns that are not tick boxes into a
    // spreadsheet file and opens it; the path, or empty when there was nothing to write (no
    // columns) or the file could not be written (the user is told then).
    std::wstring ExportToExcel();
    gridtext::SheetData ExportSheet();
    bool ExportToFile(const std::wstring& path);

    int GetSortColumn() const { return m_sortColumn; }
    int GetSortArrowTypeId() const { return m_sortArrowId; }
    int GetExpandTypeId() const { return m_expandId; }
    int GetRadioTypeId() const { return m_radioId; }
    int GetButtonTypeId() const { return m_buttonId; }
    int GetMultiFontTypeId() const { return m_multiFontId; }
    CFont* GetFont(int index) { return index >= 0 && index < 3 ? &m_fonts[index] : nullptr; }
    CPen* GetPen(int index) { return index >= 0 && index < 7 ? &m_pens[index] : nullptr; }

    // ---- library notifications ----
    void SetUpGrid() override;
    void OnCellLeftClick(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnCellDoubleClick(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnHeadingClick(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnGridKeyDown(UINT* vcKey, BOOL processed) override;
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override;
    int VerifyEditKey(int col, long row, CWnd* edit, UINT* vcKey) override;
    int FinishEdit(int col, long row, CWnd* edit, LPCWSTR text, BOOL cancelled) override;
    int AllowMenu(int col, long row, int section) override;
    void OnMenuCommand(int col, long row, int section, int item) override;
    int GetHintText(int col, long row, int section, CString* text) override;
    int CompareCells(CUGCell* first, CUGCell* second, int flags) override;
    COLORREF GetDefaultBackColor(int section) override;
    void DrawFocusRect(CDC* dc, RECT* rect) override;

    static constexpr int kExportItem = 1000;

private:
    std::wstring Column0Text(long row) const;
    void PaintRow(long row, COLORREF colour);
    // The window of the owning screen in the registry (by ownerKey), or null.
    HWND ScreenWindow() const;
    bool AskOwner(IGridOwner* target, GridAction action, int col, long row, LPCWSTR text = nullptr) const;

    CUGCell m_work;
    CPen m_pens[7];
    CFont m_fonts[3];
    COLORREF m_colours[4] = {};
    // Declared in this order; destroyed in the reverse.
    CUGMultiFontType m_multiFont;
    int m_multiFontId = -1;
    CUGButtonType m_button;
    int m_buttonId = -1;
    int m_sortColumn = -1; // names no column until the first heading click
    BOOL m_sortFlag = FALSE;
    CUGSortArrowType m_sortArrow;
    int m_sortArrowId = -1;
    CUGExpandType m_expand;
    int m_expandId = -1;
    CUGRadioType m_radio;
    int m_radioId = -1;

    int m_lastClickRow = -1, m_lastClickCol = -1;
    int m_prevClickRow = -1, m_prevClickCol = -1;
    int m_requestedRow = -2;
    int m_highlightRow = -2;
    int m_requestedCol = -2;
    int m_shadedCol = -2;
    int m_shadedRow = -2;
    std::wstring m_scratch;
    std::wstring m_highlightKey;
    POINT m_clickPoint{0, 0};
};
