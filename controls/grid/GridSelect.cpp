// Focus cell, selection, the clipboard commands, paste and OLE drag and drop.
#include <algorithm>
#include <climits>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridDraw.h"
#include "controls/grid/GridSupport.h"
#include "controls/grid/GridText.h"
#include "platform/tamolib/Tamo.h"

namespace {

// Stored cells carry the selection bit as well as the map; the virtual cell takes it from the map.
void MarkSelected(CGridCtrl& g, const CCellID& id, bool on)
{
    CGridCellBase* cell = g.GetVirtualMode() ? nullptr : g.GetCell(id.row, id.col);
    if (cell)
        cell->SetState(on ? cell->GetState() | GVIS_SELECTED : cell->GetState() & ~GVIS_SELECTED);
}

} // namespace

// The merged range being painted: its drawing cell shows the focus and selection of any cell in it.
const CCellRange* CGridCtrl::MergedBeingPainted() const
{
    if (!m_bPaintingMerged || m_nPaintingMerged < 0 || m_nPaintingMerged >= static_cast<int>(m_arMerged.size()))
        return nullptr;
    return &m_arMerged[m_nPaintingMerged];
}

// ---------------------------------------------------------------- hooks used by the cells

BOOL CGridCtrl::IsCellFocused(CGridCellBase* cell, int row, int col)
{
    (void)row;
    (void)col;
    if (cell && (cell->GetState() & GVIS_FOCUSED))
        return TRUE;
    if (const CCellRange* m = MergedBeingPainted())
        if (m->InRange(m_idCurrentCell) && (GetCellState(m_idCurrentCell.row, m_idCurrentCell.col) & GVIS_FOCUSED))
            return TRUE;
    return FALSE;
}

BOOL CGridCtrl::IsCellSelected(CGridCellBase* cell, int row, int col)
{
    (void)row;
    (void)col;
    if (cell && (cell->GetState() & GVIS_SELECTED))
        return TRUE;
    if (const CCellRange* m = MergedBeingPainted())
        for (int r = m->minRow; r <= m->maxRow; ++r)
            for (int c = m->minCol; c <= m->maxCol; ++c)
                if (m_SelectedCellMap.count(GridSelKey(r, c)))
                    return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------- focus and selection

CCellID CGridCtrl::SetFocusCell(int row, int col)
{
    CCellID cell(row, col);
    if (cell == m_idCurrentCell)
        return m_idCurrentCell;
    if (cell.row != -1 && cell.row < m_nFixedRows)
        cell.row = m_nFixedRows;
    if (cell.col != -1 && cell.col < m_nFixedCols)
        cell.col = m_nFixedCols;
    CCellID prev = m_idCurrentCell;
    m_idPrevCell = prev;
    m_idCurrentCell = cell;
    if (IsValid(prev)) {
        SetCellState(prev.row, prev.col, GetCellState(prev.row, prev.col) & ~GVIS_FOCUSED);
        RedrawCell(prev.row, prev.col);
        if (m_bHighlightHeadings) {
            if (prev.col != cell.col)
                for (int r = 0; r < m_nFixedRows; ++r)
                    RedrawCell(r, prev.col);
            if (prev.row != cell.row)
                for (int c = 0; c < m_nFixedCols; ++c)
                    RedrawCell(prev.row, c);
        }
    }
    return prev;
}

void CGridCtrl::ResetSelectedRange()
{
    for (const auto& [key, id] : m_SelectedCellMap)
        MarkSelected(*this, id, false);
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_SelectionStartCell = CCellID();
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint, BOOL selectCells)
{
    if (!m_bEnableSelection)
        return;
    HDC dc = nullptr;
    if (forceRepaint && m_hWnd && m_bAllowDraw)
        dc = ::GetDC(m_hWnd);

    CCellRange range(minRow, minCol, maxRow, maxCol);
    const bool clear = minRow == -1 && minCol == -1 && maxRow == -1 && maxCol == -1;
    if (!clear) {
        // A range that touches a merged range takes in the whole merged range.
        for (bool grown = true; grown;) {
            grown = false;
            for (const CCellRange& m : m_arMerged) {
                if (m.maxRow < range.minRow || m.minRow > range.maxRow || m.maxCol < range.minCol ||
                    m.minCol > range.maxCol)
                    continue;
                CCellRange u(std::min(range.minRow, m.minRow), std::min(range.minCol, m.minCol),
                             std::max(range.maxRow, m.maxRow), std::max(range.maxCol, m.maxCol));
                if (!(u == range)) {
                    range = u;
                    grown = true;
                }
            }
        }
    }
    auto redraw = [&](int r, int c) {
        if (dc)
            RedrawCellNow(r, c, dc);
        else
            RedrawCell(r, c);
    };

    m_PrevSelectedCellMap = m_SelectedCellMap;
    for (auto it = m_SelectedCellMap.begin(); it != m_SelectedCellMap.end();) {
        const CCellID id = it->second;
        if (!clear && range.InRange(id) && IsValid(id)) {
            ++it;
            continue;
        }
        MarkSelected(*this, id, false);
        it = m_SelectedCellMap.erase(it);
        redraw(id.row, id.col);
    }
    if (!clear && selectCells && IsValid(range)) {
        for (int r = range.minRow; r <= range.maxRow; ++r)
            for (int c = range.minCol; c <= range.maxCol; ++c) {
                auto key = GridSelKey(r, c);
                if (m_SelectedCellMap.count(key))
                    continue;
                MarkSelected(*this, CCellID(r, c), true);
                m_SelectedCellMap.emplace(key, CCellID(r, c));
                redraw(r, c);
            }
    }
    if (dc)
        ::ReleaseDC(m_hWnd, dc);
}

void CGridCtrl::OnSelecting(const CCellID& cell)
{
    if (!m_bEnableSelection)
        return;
    switch (m_MouseMode) {
    case MOUSE_SELECT_ALL:
        SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
        break;
    case MOUSE_SELECT_COL:
        if (cell.col >= m_nFixedCols && cell.col < m_nCols) {
            int from =
                m_bSingleColSelection || m_SelectionStartCell.col < m_nFixedCols ? cell.col : m_SelectionStartCell.col;
            SetSelectedRange(m_nFixedRows, std::min(from, cell.col), m_nRows - 1, std::max(from, cell.col));
        }
        break;
    case MOUSE_SELECT_ROW:
        if (cell.row >= m_nFixedRows && cell.row < m_nRows) {
            int firstCol = m_bWholeRowSel ? 0 : m_nFixedCols;
            int from = (m_bListMode && m_bSingleRowSelection) || m_SelectionStartCell.row < m_nFixedRows
                           ? cell.row
                           : m_SelectionStartCell.row;
            SetSelectedRange(std::min(from, cell.row), firstCol, std::max(from, cell.row), m_nCols - 1);
        }
        break;
    case MOUSE_SELECT_CELLS: {
        if (cell.row < m_nFixedRows || cell.col < m_nFixedCols || !IsValid(cell))
            return;
        CCellID start = IsValid(m_SelectionStartCell) ? m_SelectionStartCell : cell;
        SetSelectedRange(std::min(start.row, cell.row), std::min(start.col, cell.col), std::max(start.row, cell.row),
                         std::max(start.col, cell.col));
        break;
    }
    default:
        break;
    }
}

void CGridCtrl::SelectAllCells()
{
    SendMessageToParent(m_SelectionStartCell.row, m_SelectionStartCell.col, GVN_SELCHANGING);
    if (m_bEnableSelection)
        SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
    SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, GVN_SELCHANGED);
}

BOOL CGridCtrl::RedrawCellNow(int row, int col, HDC dc)
{
    if (!m_bAllowDraw || !IsValid(row, col))
        return FALSE;
    RECT rect;
    int merged = FindMergedRange(row, col);
    CCellID drawer(row, col);
    if (merged >= 0) {
        if (!GetMergedRect(merged, rect))
            return FALSE;
        drawer = m_arMerged[merged].GetTopLeft();
    } else if (!GetCellRect(row, col, rect)) {
        return FALSE;
    }
    HDC use = dc;
    if (!use) {
        if (!m_hWnd)
            return FALSE;
        use = ::GetDC(m_hWnd);
    }
    if (CGridCellBase* cell = GetCell(drawer.row, drawer.col)) {
        cell->SetCoords(drawer.row, drawer.col);
        cell->Draw(use, drawer.row, drawer.col, rect, TRUE);
    }
    HPEN pen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
    HGDIOBJ old = ::SelectObject(use, pen);
    griddraw::CellGridLines(use, rect, m_nGridLines);
    ::SelectObject(use, old);
    ::DeleteObject(pen);
    if (!dc)
        ::ReleaseDC(m_hWnd, use);
    return TRUE;
}

// ---------------------------------------------------------------- text through the owner's veto

BOOL CGridCtrl::IsCellEditable(int row, int col)
{
    return m_bEditable && IsValid(row, col) && !(GetCellState(row, col) & GVIS_READONLY);
}

BOOL CGridCtrl::SetCellTextChecked(int row, int col, const std::wstring& text)
{
    if (!IsCellEditable(row, col))
        return FALSE;
    if (SendMessageToParent(row, col, GVN_BEGINLABELEDIT) < 0)
        return FALSE;
    std::wstring old = GetCellText(row, col);
    if (old == text)
        return FALSE;
    SetCellText(row, col, text);
    if (ValidateEdit(row, col, text) && SendMessageToParent(row, col, GVN_ENDLABELEDIT) >= 0) {
        SetCellModified(row, col);
        RedrawCellNow(row, col);
        return TRUE;
    }
    SetCellText(row, col, old);
    return FALSE;
}

void CGridCtrl::ClearSelectedCells()
{
    if (!m_bEditable)
        return;
    std::vector<CCellID> cells;
    for (const auto& [key, id] : m_SelectedCellMap)
        cells.push_back(id);
    for (const CCellID& id : cells)
        SetCellTextChecked(id.row, id.col, L"");
}

// ---------------------------------------------------------------- copy

std::wstring CGridCtrl::GetSelectionText()
{
    CCellRange range = GetUnboundedCellRange();
    std::wstring text;
    if (!range.IsValid())
        return text;
    for (int r = range.minRow; r <= range.maxRow; ++r) {
        if (GetRowHeight(r) <= 0)
            continue;
        bool firstField = true;
        for (int c = range.minCol; c <= range.maxCol; ++c) {
            if (GetColumnWidth(c) <= 0)
                continue;
            if (!firstField)
                text += L'\t';
            firstField = false;
            CGridCellBase* cell = GetCell(r, c);
            if (cell && (cell->GetState() & GVIS_SELECTED))
                text += cell->GetText();
        }
        text += L"\r\n";
    }
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

IDataObject* CGridCtrl::CopyTextFromGrid()
{
    if (!GetUnboundedCellRange().IsValid())
        return nullptr;
    std::string bytes = CTamo::StringToChar(GetSelectionText());
    size_t size = ((bytes.size() + 1 + 4095) / 4096) * 4096;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, size);
    if (!block)
        return nullptr;
    char* p = static_cast<char*>(::GlobalLock(block));
    if (!p) {
        ::GlobalFree(block);
        return nullptr;
    }
    memcpy(p, bytes.data(), bytes.size());
    p[bytes.size()] = 0;
    ::GlobalUnlock(block);
    return new GridDataSource(block);
}

void CGridCtrl::CopyToClipboard()
{
    IDataObject* source = CopyTextFromGrid();
    if (!source)
        return;
    if (SUCCEEDED(::OleSetClipboard(source)))
        ::OleFlushClipboard(); // the text stays on the clipboard after the grid is gone
    source->Release();
}

void CGridCtrl::CutSelectedText()
{
    if (!m_bEditable)
        return;
    CopyToClipboard();
    ClearSelectedCells();
}

BOOL CGridCtrl::CanPaste()
{
    if (!IsValid(m_idCurrentCell) || !IsCellEditable(m_idCurrentCell.row, m_idCurrentCell.col))
        return FALSE;
    return ::IsClipboardFormatAvailable(CF_TEXT);
}

// ---------------------------------------------------------------- paste

BOOL CGridCtrl::PasteDataObject(int row, int col, IDataObject* data, BOOL selectPasted)
{
    if (!IsValid(row, col) || !m_bEditable || (GetCellState(row, col) & GVIS_READONLY) || !DataObjectHasText(data))
        return FALSE;
    std::wstring text;
    if (!ReadDataObjectText(data, text))
        return FALSE;

    int rowOffset = 0, maxRow = -1, maxCol = -1;
    for (const auto& fields : gridtext::SplitPasteText(text)) {
        int targetRow = row + rowOffset;
        while (targetRow < m_nRows && GetRowHeight(targetRow) <= 0) {
            ++targetRow;
            ++rowOffset;
        }
        int colOffset = 0;
        for (const auto& field : fields) {
            int targetCol = col + colOffset;
            while (targetCol < m_nCols && GetColumnWidth(targetCol) <= 0) {
                ++targetCol;
                ++colOffset;
            }
            if (IsValid(targetRow, targetCol)) {
                SetCellTextChecked(targetRow, targetCol, gridtext::Trim(field));
                SetCellState(targetRow, targetCol, GetCellState(targetRow, targetCol) & ~GVIS_SELECTED);
                maxRow = std::max(maxRow, targetRow);
                maxCol = std::max(maxCol, targetCol);
            }
            ++colOffset;
        }
        ++rowOffset;
    }
    if (selectPasted && maxRow >= 0 && maxCol >= 0) {
        SetSelectedRange(row, col, maxRow, maxCol, TRUE, TRUE);
    } else {
        SetSelectedRange(-1, -1, -1, -1);
        SetFocusCell(-1, -1);
        Refresh();
    }
    return TRUE;
}

void CGridCtrl::PasteText()
{
    if (!m_bEditable)
        return;
    CCellID start;
    CCellRange sel = GetUnboundedCellRange();
    if (sel.IsValid())
        start = sel.GetTopLeft();
    else if (IsValid(m_idCurrentCell))
        start = m_idCurrentCell;
    else if (CCellID tl = GetTopLeftNonFixedCell(); IsValid(tl))
        start = tl;
    else
        return;
    if (CGridCellBase* cell = GetCell(start.row, start.col); cell && cell->IsEditing() && cell->GetEditor()) {
        ::SendMessageW(cell->GetEditor(), WM_PASTE, 0, 0);
        return;
    }
    IDataObject* data = nullptr;
    if (SUCCEEDED(::OleGetClipboard(&data)) && data) {
        PasteDataObject(start.row, start.col, data, TRUE);
        data->Release();
    }
}

// ---------------------------------------------------------------- drag and drop

void CGridCtrl::StartDrag()
{
    if (!m_bAllowDragAndDrop && m_nDragColumn == -1)
        return;
    IDataObject* source = nullptr;
    if (m_nDragColumn >= 0)
        source = new GridDataSource(nullptr);
    if (!source && m_bAllowDragAndDrop)
        source = CopyTextFromGrid();
    if (!source)
        return;
    CCellID top = GetUnboundedCellRange().GetTopLeft();
    SendMessageToParent(top.row, top.col, GVN_BEGINDRAG);
    m_MouseMode = MOUSE_DRAGGING;
    m_bLMouseButtonDown = FALSE;
    DWORD effect = static_cast<GridDataSource*>(source)->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (effect & DROPEFFECT_MOVE)
        ClearSelectedCells();
    source->Release();
}

// The scrollable cell under a client point; fixed and frozen cells too when asked.
CCellID CGridCtrl::GetScrollCellFromPoint(POINT pt, BOOL includeFixed)
{
    CCellID tl = GetTopLeftNonFixedCell();
    if (!IsValid(tl))
        return {};
    if (includeFixed) {
        CCellID c = GetCellFromPoint(pt, TRUE);
        if (IsValid(c)) {
            CCellID m = GetMergedRange(c.row, c.col);
            return m;
        }
        return c;
    }
    CCellID cell;
    int x = GetFixedColumnWidth(TRUE);
    if (pt.x >= x) {
        for (int c = tl.col; c < m_nCols; ++c) {
            x += GetColumnWidth(c);
            if (pt.x < x) {
                cell.col = c;
                break;
            }
        }
    }
    int y = GetFixedRowHeight(TRUE);
    if (pt.y >= y) {
        for (int r = tl.row; r < m_nRows; ++r) {
            y += GetRowHeight(r);
            if (pt.y < y) {
                cell.row = r;
                break;
            }
        }
    }
    if (IsValid(cell))
        cell = GetMergedRange(cell.row, cell.col);
    return cell;
}

void CGridCtrl::SetDropHighlight(const CCellID& cell, BOOL on)
{
    if (!IsValid(cell))
        return;
    DWORD state = GetCellState(cell.row, cell.col);
    SetCellState(cell.row, cell.col, on ? (state | GVIS_DROPHILITED) : (state & ~GVIS_DROPHILITED));
    RedrawCellNow(cell.row, cell.col);
}

DWORD CGridCtrl::HandleDragEnter(IDataObject* data, DWORD keyState, POINT pt)
{
    CCellID cell = GetScrollCellFromPoint(pt, m_nDragColumn >= 0);
    m_CellDragOver = cell;
    if (m_nDragColumn >= 0) {
        if (cell.row >= 0 && cell.row < m_nFixedRows && cell.col >= m_nFixedCols)
            SetDropHighlight(cell, TRUE);
        return EffectFromKeys(keyState);
    }
    if (!m_bAllowDragAndDrop || !DataObjectHasText(data) || !IsValid(cell) || !IsCellEditable(cell.row, cell.col))
        return DROPEFFECT_NONE;
    SetDropHighlight(cell, TRUE);
    return EffectFromKeys(keyState);
}

DWORD CGridCtrl::HandleDragOver(IDataObject* data, DWORD keyState, POINT pt)
{
    CCellID cell = GetScrollCellFromPoint(pt, FALSE);
    bool accept;
    if (m_nDragColumn >= 0) {
        accept = cell.col >= m_nFixedCols && cell.row < m_nFixedRows;
    } else if (m_bRowDragMode) {
        accept = cell.row >= m_nFixedRows && cell.col >= m_nFixedCols;
    } else {
        if (!m_bAllowDragAndDrop || !m_bEditable || !DataObjectHasText(data))
            return DROPEFFECT_NONE;
        if (!IsValid(cell)) {
            accept = false;
        } else {
            if (!IsCellEditable(cell.row, cell.col))
                return DROPEFFECT_NONE;
            accept = true;
        }
    }
    if (!accept) {
        HandleDragLeave();
        m_CellDragOver = CCellID();
        return DROPEFFECT_NONE;
    }
    if (cell != m_CellDragOver) {
        if (IsValid(m_CellDragOver))
            SetDropHighlight(m_CellDragOver, FALSE);
        m_CellDragOver = cell;
        if (IsValid(m_CellDragOver))
            SetDropHighlight(m_CellDragOver, TRUE);
    }
    return EffectFromKeys(keyState);
}

void CGridCtrl::HandleDragLeave()
{
    if (IsValid(m_CellDragOver))
        SetDropHighlight(m_CellDragOver, FALSE);
}

BOOL CGridCtrl::HandleDrop(IDataObject* data, DWORD effect, POINT pt)
{
    (void)effect;
    (void)pt;
    m_MouseMode = MOUSE_NOTHING;
    if (m_nDragColumn < 0) {
        if (!m_bAllowDragAndDrop)
            return FALSE;
        if (!m_bRowDragMode &&
            (!m_bEditable ||
             (IsValid(m_CellDragOver) && (GetCellState(m_CellDragOver.row, m_CellDragOver.col) & GVIS_READONLY))))
            return FALSE;
    }
    HandleDragLeave();

    if (m_nDragColumn >= 0) {
        if (m_CellDragOver.col == m_nDragColumn || m_CellDragOver.row >= m_nFixedRows || m_CellDragOver.col < 0 ||
            m_CellDragOver.col >= m_nCols || m_nDragColumn >= m_nCols)
            return FALSE;
        int moved = m_arColOrder[m_nDragColumn];
        m_arColOrder.erase(m_arColOrder.begin() + m_nDragColumn);
        m_arColOrder.insert(m_arColOrder.begin() + m_CellDragOver.col, moved);
        m_nDragColumn = -1;
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    if (m_bRowDragMode) {
        const int from = m_nPressedRow, to = m_CellDragOver.row;
        // Both rows must be data rows of this grid; nothing outside the rows is touched.
        if (from < m_nFixedRows || from >= m_nRows || to < m_nFixedRows || to >= m_nRows)
            return FALSE;
        int at = from >= to ? to + 1 : to;
        if (at > m_nRows - 1)
            at = m_nRows - 1;
        if (m_bVirtualMode) {
            int entry = m_arRowOrder[from];
            m_arRowOrder.erase(m_arRowOrder.begin() + from);
            m_arRowOrder.insert(m_arRowOrder.begin() + at, entry);
        } else {
            auto cells = std::move(m_RowData[from]);
            int height = m_arRowHeights[from];
            m_RowData.erase(m_RowData.begin() + from);
            m_arRowHeights.erase(m_arRowHeights.begin() + from);
            m_RowData.insert(m_RowData.begin() + at, std::move(cells));
            m_arRowHeights.insert(m_arRowHeights.begin() + at, height);
            SetSelectedRange(-1, -1, -1, -1);
            SetCellModified(at, -1);
        }
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    return PasteDataObject(m_CellDragOver.row, m_CellDragOver.col, data, FALSE);
}
