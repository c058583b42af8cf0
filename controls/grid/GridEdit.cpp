// Cell setters, mouse interaction, in-place editing and sorting.
#include <windowsx.h>
#undef SubclassWindow // a windowsx.h macro that collides with the framework's CWnd::SubclassWindow

#include <algorithm>
#include <vector>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridSupport.h"
#include "controls/grid/GridText.h"

// ---------------------------------------------------------------- cell setters

std::wstring CGridCtrl::GetCellText(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetText() : std::wstring();
}

BOOL CGridCtrl::SetCellText(int row, int col, const std::wstring& text)
{
    if (m_bVirtualMode)
        return FALSE;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->SetText(text);
    SetCellModified(row, col);
    return TRUE;
}

BOOL CGridCtrl::SetCellAuxText(int row, int col, const std::wstring& text)
{
    auto* cell = m_bVirtualMode ? nullptr : dynamic_cast<CGridCell*>(GetCell(row, col));
    if (!cell)
        return FALSE;
    cell->SetAuxText(text);
    SetCellModified(row, col);
    return TRUE;
}

BOOL CGridCtrl::SetCellItem(const GRID_ITEM& item)
{
    if (m_bVirtualMode)
        return FALSE;
    CGridCellBase* cell = GetCell(item.row, item.col);
    if (!cell)
        return FALSE;
    if (item.mask & GVIF_TEXT)
        cell->SetText(item.text);
    if (item.mask & GVIF_IMAGE)
        cell->SetImage(item.image);
    if (item.mask & GVIF_PARAM)
        cell->SetData(item.lParam);
    if (item.mask & GVIF_STATE)
        SetCellState(item.row, item.col, item.state);
    if (item.mask & GVIF_BKCLR)
        cell->SetBackColour(item.crBkClr);
    if (item.mask & GVIF_FGCLR)
        cell->SetTextColour(item.crFgClr);
    if (item.mask & GVIF_FORMAT)
        cell->SetFormat(item.format);
    if (item.mask & GVIF_FONT)
        cell->SetFont(&item.lfFont);
    if (item.mask & GVIF_MARGIN)
        cell->SetMargin(item.margin);
    SetCellModified(item.row, item.col);
    return TRUE;
}

BOOL CGridCtrl::SetCellState(int row, int col, DWORD state)
{
    if (!IsValid(row, col))
        return FALSE;
    auto key = GridSelKey(row, col);
    if (state & GVIS_SELECTED)
        m_SelectedCellMap.emplace(key, CCellID(row, col));
    else
        m_SelectedCellMap.erase(key);
    if (m_bVirtualMode)
        return TRUE;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return FALSE;
    cell->SetState(state);
    return TRUE;
}

DWORD CGridCtrl::GetCellState(int row, int col)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

namespace {
// The per-cell setters act on stored cells only: in virtual mode the owner supplies every value.
template <class Set> BOOL SetOnStoredCell(CGridCtrl& grid, int row, int col, Set set)
{
    CGridCellBase* cell = grid.GetVirtualMode() ? nullptr : grid.GetCell(row, col);
    if (!cell)
        return FALSE;
    set(*cell);
    return TRUE;
}
} // namespace

BOOL CGridCtrl::SetCellFormat(int row, int col, DWORD format)
{
    return SetOnStoredCell(*this, row, col, [&](CGridCellBase& cell) { cell.SetFormat(format); });
}

BOOL CGridCtrl::SetCellBackColour(int row, int col, COLORREF colour)
{
    return SetOnStoredCell(*this, row, col, [&](CGridCellBase& cell) { cell.SetBackColour(colour); });
}

BOOL CGridCtrl::SetCellTextColour(int row, int col, COLORREF colour)
{
    return SetOnStoredCell(*this, row, col, [&](CGridCellBase& cell) { cell.SetTextColour(colour); });
}

BOOL CGridCtrl::SetCellFont(int row, int col, const LOGFONTW* font)
{
    return SetOnStoredCell(*this, row, col, [&](CGridCellBase& cell) { cell.SetFont(font); });
}

BOOL CGridCtrl::SetCellData(int row, int col, LPARAM data)
{
    return SetOnStoredCell(*this, row, col, [&](CGridCellBase& cell) { cell.SetData(data); });
}

void CGridCtrl::SetCellModified(int row, int col)
{
    if (col < 0 || col == m_nSortColumn) {
        if (m_nSortColumn >= 0)
            RedrawCell(0, m_nSortColumn);
        m_nSortColumn = -1;
    }
    if (IsValid(row, col) && !m_bVirtualMode)
        if (CGridCellBase* cell = GetCell(row, col))
            cell->SetState(cell->GetState() | GVIS_MODIFIED);
    m_bModified = TRUE;
}

// ---------------------------------------------------------------- editing

void CGridCtrl::OnEditCell(int row, int col, POINT pt, UINT ch)
{
    if (!IsValid(row, col) || !m_bEditable || (GetCellState(row, col) & GVIS_READONLY))
        return;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return;
    EnsureVisible(row, col);
    RECT rect;
    if (!GetShownCellRect(row, col, rect))
        return;
    cell->Edit(row, col, rect, pt, kInPlaceEditId, ch);
}

void CGridCtrl::OnEndEditCell(int row, int col, const std::wstring& text)
{
    CGridCellBase* cell = GetCell(row, col);
    std::wstring old = cell ? cell->GetText() : std::wstring();
    if (cell && text != old) {
        if (!m_bVirtualMode)
            cell->SetText(text);
        SetCellModified(row, col);
        if (ValidateEdit(row, col, text) && SendMessageToParent(row, col, GVN_ENDLABELEDIT) >= 0) {
            SetCellModified(row, col);
            RedrawCellNow(row, col);
        } else {
            if (!m_bVirtualMode)
                cell->SetText(old);
            SetCellModified(row, col);
        }
    }
    if ((cell = GetCell(row, col)) != nullptr)
        cell->OnEndEdit();

    if (const gridrules::EditEndRule* rule = gridrules::FindEditEndRule(m_nGridID))
        if (HWND target = RuleTarget(rule->target))
            ::SendMessageW(target, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
}

BOOL CGridCtrl::ValidateEdit(int row, int col, const std::wstring& text)
{
    CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->ValidateEdit(text) : TRUE;
}

void CGridCtrl::EndEditing()
{
    if (!IsValid(m_idCurrentCell))
        return;
    if (CGridCellBase* cell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
        cell->EndEdit();
}

// ---------------------------------------------------------------- sorting

int CGridCtrl::CompareCellText(const CGridCellBase* a, const CGridCellBase* b, LPARAM)
{
    if (!a || !b)
        return 0;
    return gridtext::CompareText(a->GetText(), b->GetText());
}

int CGridCtrl::CompareCellNumber(const CGridCellBase* a, const CGridCellBase* b, LPARAM)
{
    if (!a || !b)
        return 0;
    double x = gridtext::ParseNumberText(a->GetText()), y = gridtext::ParseNumberText(b->GetText());
    if (x < y)
        return -1;
    return x == y ? 0 : 1;
}

BOOL CGridCtrl::SortByColumn(int col, BOOL ascending)
{
    if (m_nSortColumn >= 0)
        RedrawCell(0, m_nSortColumn);
    m_nSortColumn = col;
    RedrawCell(0, col);
    m_bAscending = ascending;
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);

    GridCompareFunc compare = m_pfnCompare ? m_pfnCompare : &CGridCtrl::CompareCellText;
    if (!m_mapSortKind.empty()) {
        auto it = m_mapSortKind.find(col);
        int kind = it == m_mapSortKind.end() ? 0 : it->second;
        if (kind == 0)
            return FALSE;
        if (kind == 1)
            compare = &CGridCtrl::CompareCellText;
        else if (kind == 2)
            compare = &CGridCtrl::CompareCellNumber;
    }
    return SortItems(compare, col, ascending, 0, m_nFixedRows, -1);
}

void CGridCtrl::SwapRows(int a, int b)
{
    std::swap(m_RowData[a], m_RowData[b]);
    std::swap(m_arRowHeights[a], m_arRowHeights[b]);
}

BOOL CGridCtrl::SortItems(GridCompareFunc compare, int col, BOOL ascending, LPARAM data, int low, int high)
{
    if (col < 0 || col >= m_nCols)
        return FALSE;
    if (high == -1)
        high = m_nRows - 1;
    if (high <= low || low < 0 || high >= m_nRows)
        return FALSE;
    if (m_bVirtualMode) {
        if (!m_pfnVirtualCompare)
            return FALSE;
        GridRowCompareFunc rc = m_pfnVirtualCompare;
        auto first = m_arRowOrder.begin() + m_nFixedRows;
        if (ascending)
            std::stable_sort(first, m_arRowOrder.end(), [&](int a, int b) { return rc(a, b, data) < 0; });
        else
            std::stable_sort(first, m_arRowOrder.end(), [&](int a, int b) { return rc(b, a, data) < 0; });
        Refresh();
        return TRUE;
    }
    if (!compare)
        compare = &CGridCtrl::CompareCellText;
    QuickSort(compare, col, ascending, data, low, high);
    Refresh();
    return TRUE;
}

namespace {

// The grid's quick sort of rows low..high. keyOf(row) gives what a row is compared by and
// compare(a, b) orders two keys (-1, 0, 1); swap(i, j) exchanges two whole rows. The pivot key is
// taken once per partition; rows that compare equal are never exchanged.
template <class KeyOf, class Compare, class Swap>
void QuickSortRows(int low, int high, bool ascending, const KeyOf& keyOf, const Compare& compare, const Swap& swap)
{
    while (low < high) {
        int i = low, j = high;
        const auto pivot = keyOf((low + high) / 2);
        while (i <= j) {
            if (ascending) {
                while (i < high && compare(keyOf(i), pivot) < 0)
                    ++i;
                while (j > low && compare(keyOf(j), pivot) > 0)
                    --j;
            } else {
                while (i < high && compare(keyOf(i), pivot) > 0)
                    ++i;
                while (j > low && compare(keyOf(j), pivot) < 0)
                    --j;
            }
            if (i <= j) {
                if (compare(keyOf(i), keyOf(j)) != 0)
                    swap(i, j);
                ++i;
                --j;
            }
        }
        // Recurse into the smaller part so the depth stays logarithmic.
        if (j - low < high - i) {
            if (low < j)
                QuickSortRows(low, j, ascending, keyOf, compare, swap);
            low = i;
        } else {
            if (i < high)
                QuickSortRows(i, high, ascending, keyOf, compare, swap);
            high = j;
        }
    }
}

// A row's number for the number sort; a missing cell compares equal to everything, as
// CompareCellNumber has it.
struct NumberKey {
    double value;
    bool present;
};

int CompareNumberKeys(const NumberKey& a, const NumberKey& b)
{
    if (!a.present || !b.present)
        return 0;
    if (a.value < b.value)
        return -1;
    return a.value == b.value ? 0 : 1;
}

} // namespace

// Swaps cell pointers and heights, never cells; rows that compare equal are never exchanged.
void CGridCtrl::QuickSort(GridCompareFunc compare, int col, BOOL ascending, LPARAM data, int low, int high)
{
    // The cell of column col in a stored row, without touching the shared cell of virtual mode.
    const int stored = m_arColOrder[col];
    auto cellOf = [&](int r) -> CGridCellBase* {
        auto& cells = m_RowData[r];
        return stored < static_cast<int>(cells.size()) ? cells[stored] : nullptr;
    };
    if (compare == &CGridCtrl::CompareCellNumber) {
        // Each text is parsed once per sort, not at every comparison; the keys move with their
        // rows, so the order is the one CompareCellNumber gives.
        std::vector<NumberKey> keys(static_cast<std::size_t>(high - low + 1));
        for (int r = low; r <= high; ++r) {
            const CGridCellBase* cell = cellOf(r);
            keys[static_cast<std::size_t>(r - low)] = {cell ? gridtext::ParseNumberText(cell->GetText()) : 0.0,
                                                       cell != nullptr};
        }
        QuickSortRows(
            low, high, ascending != FALSE, [&](int r) { return keys[static_cast<std::size_t>(r - low)]; },
            CompareNumberKeys,
            [&](int a, int b) {
                SwapRows(a, b);
                std::swap(keys[static_cast<std::size_t>(a - low)], keys[static_cast<std::size_t>(b - low)]);
            });
        return;
    }
    QuickSortRows(
        low, high, ascending != FALSE, cellOf,
        [&](const CGridCellBase* a, const CGridCellBase* b) { return compare(a, b, data); },
        [&](int a, int b) { SwapRows(a, b); });
}

// ---------------------------------------------------------------- heading clicks

void CGridCtrl::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    auto kind = m_mapSortKind.find(cell.col);
    if (m_bSortOnClick && kind != m_mapSortKind.end() && kind->second != 0) {
        HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        BOOL ascending = cell.col == m_nSortColumn ? !m_bAscending : TRUE;
        SortByColumn(cell.col, ascending);
        RestoreHighlightAfterSort();
        RebuildCheckBoxes();
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::SetCursor(old);
    }
    if (m_bFixedRowSelection) {
        m_MouseMode = cell.col < m_nFixedCols ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
        m_SelectionStartCell = cell;
        OnSelecting(cell);
    }
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell) || !m_bFixedColumnSelection)
        return;
    m_MouseMode = cell.row < m_nFixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
    m_SelectionStartCell = cell;
    OnSelecting(cell);
}

void CGridCtrl::RestoreHighlightAfterSort()
{
    if (m_nHighlightRow < 0 || m_strHighlightKey.empty())
        return;
    if (int r = FindHighlightKeyRow(); r >= 0)
        m_nHighlightRow = m_nPrevHighlightRow = r;
}

void CGridCtrl::RebuildCheckBoxes()
{
    if (m_mapCheckBox.empty())
        return;
    int col = m_mapCheckBox.begin()->second.col;
    m_mapCheckBox.clear();
    for (int r = m_nFixedRows; r < m_nRows; ++r)
        SetCellCheckBox(r, col, _wtoi(GetCellText(r, col).c_str()));
}

// ---------------------------------------------------------------- mouse

namespace {
// Hands a grid point to a cell's own mouse handler, which takes it relative to the cell.
template <class Handler> void ToCell(CGridCtrl& grid, const CCellID& id, POINT pt, Handler handler)
{
    RECT r;
    if (CGridCellBase* c = grid.GetCell(id.row, id.col); c && grid.GetCellRect(id.row, id.col, r))
        handler(*c, POINT{pt.x - r.left, pt.y - r.top});
}
} // namespace

void CGridCtrl::OnLButtonDown(UINT flags, POINT pt)
{
    CCellID cell = GetCellFromPoint(pt, TRUE);
    ForwardCheckBoxClick(cell.row, cell.col, pt);
    ForwardClick(TRUE, cell.row, cell.col);
    ForwardCellButton(TRUE, cell.row, cell.col);

    if (m_hWnd)
        ::SetFocus(m_hWnd);
    m_LeftClickDownPoint = pt;
    m_LeftClickDownCell = cell;
    m_bLMouseButtonDown = TRUE;
    m_nDragColumn = -1;
    if (IsValid(cell))
        m_nPressedRow = cell.row;

    if (m_bAllowColumnResize && IsOverColumnResizeArea(pt)) {
        m_MouseMode = MOUSE_SIZING_COL;
        if (m_hWnd)
            ::SetCapture(m_hWnd);
        return;
    }
    if (m_bAllowRowResize && IsOverRowResizeArea(pt)) {
        m_MouseMode = MOUSE_SIZING_ROW;
        if (m_hWnd)
            ::SetCapture(m_hWnd);
        return;
    }
    EndEditing();
    if (!IsValid(cell))
        return;
    if (CGridCellBase* c = GetCell(cell.row, cell.col)) {
        RECT r;
        if (GetCellRect(cell.row, cell.col, r))
            c->OnClickDown(POINT{pt.x - r.left, pt.y - r.top});
        if (cell == m_idCurrentCell && !(flags & MK_CONTROL) && IsCellEditable(cell.row, cell.col)) {
            RECT tr = r;
            c->GetTextRect(tr);
            if (::PtInRect(&tr, pt))
                return;
        }
    }
    if (m_hWnd)
        ::SetCapture(m_hWnd);

    if (m_bAllowDragAndDrop && (GetCellState(cell.row, cell.col) & GVIS_SELECTED) && !(flags & MK_CONTROL)) {
        m_MouseMode = MOUSE_PREPARE_DRAG;
        return;
    }
    if (m_bAllowColumnReorder && cell.row < m_nFixedRows && cell.col >= m_nFixedCols) {
        SetSelectedRange(-1, -1, -1, -1);
        SetFocusCell(-1, -1);
        m_MouseMode = MOUSE_PREPARE_DRAG;
        m_nDragColumn = cell.col;
        return;
    }
    if (cell.row < m_nFixedRows || cell.col < m_nFixedCols)
        return; // heading clicks act on release

    SetFocusCell(cell.row, cell.col);
    SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GVIS_FOCUSED);
    RedrawCell(cell.row, cell.col);
    m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
    if (!(flags & MK_SHIFT) || !IsValid(m_SelectionStartCell))
        m_SelectionStartCell = m_idCurrentCell;
    OnSelecting(m_idCurrentCell);
    if (m_hWnd)
        m_nTimerID = ::SetTimer(m_hWnd, kAutoScrollTimer, static_cast<UINT>(m_nTimerInterval), nullptr);
}

void CGridCtrl::OnMouseMove(UINT flags, POINT pt)
{
    CCellID cell = GetCellFromPoint(pt, TRUE);
    m_LastMousePoint = pt;
    if (const gridrules::HoverRule* rule = gridrules::FindHoverRule(m_nGridID)) {
        const int firstRow = rule->dataRowsOnly ? m_nFixedRows + m_nHeadingRows : m_nFixedRows;
        CCellID hover =
            IsValid(cell) && cell.row >= firstRow && gridrules::HasColumn(rule->cols, cell.col) ? cell : CCellID();
        if (hover != m_idHover) {
            m_idPrevHover = m_idHover;
            m_idHover = hover;
            TrackHoverCell();
        }
    }

    if (!(flags & MK_LBUTTON) || !m_bLMouseButtonDown) {
        if (IsOverColumnResizeArea(pt) && m_bAllowColumnResize) {
            m_MouseMode = MOUSE_OVER_COL_DIVIDE;
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        } else if (IsOverRowResizeArea(pt) && m_bAllowRowResize) {
            m_MouseMode = MOUSE_OVER_ROW_DIVIDE;
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        } else if (m_MouseMode != MOUSE_NOTHING) {
            m_MouseMode = MOUSE_NOTHING;
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        if (m_bTitleTips && gridrules::HasTitleTips(m_nGridID) && IsValid(cell) && cell.row >= m_nFixedRows &&
            !m_bRMouseButtonDown) {
            if (CGridCellBase* c = GetCell(cell.row, cell.col); c && !c->GetText().empty()) {
                RECT r;
                if (GetShownCellRect(cell.row, cell.col, r)) {
                    c->GetTipTextRect(r);
                    m_pTitleTip->Show(r, c->GetTitleTipText(), nullptr, c->GetFont(), m_crTTipTextClr, m_crTTipBackClr);
                }
            }
        }
        if (CGridCellBase* c = GetCell(cell.row, cell.col))
            c->OnMouseOver();
        return;
    }

    switch (m_MouseMode) {
    case MOUSE_PREPARE_DRAG: {
        RECT rc{0, 0, 0, 0};
        if (m_hWnd)
            ::GetClientRect(m_hWnd, &rc);
        if (::PtInRect(&rc, pt) && IsValid(m_LeftClickDownCell))
            StartDrag();
        break;
    }
    case MOUSE_SELECT_ALL:
    case MOUSE_SELECT_COL:
    case MOUSE_SELECT_ROW:
    case MOUSE_SELECT_CELLS:
        if (IsValid(cell) && cell != m_idCurrentCell) {
            OnSelecting(cell);
            if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) {
                SetFocusCell(cell.row, cell.col);
                SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GVIS_FOCUSED);
                RedrawCell(cell.row, cell.col);
            }
        }
        break;
    default:
        break;
    }
}

void CGridCtrl::OnLButtonUp(UINT, POINT pt)
{
    CCellID cell = GetCellFromPoint(pt, TRUE);
    ForwardClick(FALSE, cell.row, cell.col);
    ForwardCellButton(FALSE, cell.row, cell.col);
    m_bLMouseButtonDown = FALSE;
    ::ClipCursor(nullptr);
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_nTimerID && m_hWnd) {
        ::KillTimer(m_hWnd, m_nTimerID);
        m_nTimerID = 0;
    }
    OnLButtonUpInternal(pt);
}

void CGridCtrl::OnLButtonUpInternal(POINT pt)
{
    CCellID down = m_LeftClickDownCell;
    switch (m_MouseMode) {
    case MOUSE_PREPARE_DRAG:
        ToCell(*this, down, pt, [](CGridCellBase& c, POINT at) { c.OnClick(at); });
        SendMessageToParent(down.row, down.col, GVN_CLICK);
        break;
    case MOUSE_SIZING_COL: {
        POINT origin;
        if (IsValid(down) && GetCellOrigin(0, down.col, origin)) {
            // The border pressed may be the left edge of the column: size the one before.
            int col = down.col;
            RECT r;
            GetCellRect(0, col, r);
            if (col > 0 && m_LeftClickDownPoint.x < r.left + m_nResizeCaptureRange) {
                --col;
                GetCellOrigin(0, col, origin);
            }
            SetColumnWidth(col, std::max<int>(0, pt.x - origin.x));
            ResetScrollBars();
            Refresh();
        }
        SendMessageToParent(down.row, down.col, GVN_SELCHANGED);
        break;
    }
    case MOUSE_SIZING_ROW: {
        POINT origin;
        if (IsValid(down) && GetCellOrigin(down.row, 0, origin)) {
            int row = down.row;
            RECT r;
            GetCellRect(row, 0, r);
            if (row > 0 && m_LeftClickDownPoint.y < r.top + m_nResizeCaptureRange) {
                --row;
                GetCellOrigin(row, 0, origin);
            }
            SetRowHeight(row, std::max<int>(0, pt.y - origin.y));
            ResetScrollBars();
            Refresh();
        }
        SendMessageToParent(down.row, down.col, GVN_SELCHANGED);
        break;
    }
    default:
        if (IsValid(down)) {
            if (down.row < m_nFixedRows) {
                OnFixedRowClick(down);
            } else if (down.col < m_nFixedCols) {
                OnFixedColumnClick(down);
            }
            SendMessageToParent(down.row, down.col, GVN_SELCHANGED);
        }
        break;
    }
    m_MouseMode = MOUSE_NOTHING;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (m_hWnd) {
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), BN_CLICKED),
                           reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CGridCtrl::OnLButtonDblClk(UINT, POINT pt)
{
    CCellID cell = GetCellFromPoint(pt, TRUE);
    ForwardDoubleClick(cell.row, cell.col);
    ForwardCheckBoxClick(cell.row, cell.col, pt);
    ForwardCellButton(TRUE, cell.row, cell.col);

    if (m_bAllowColumnResize && IsOverColumnResizeArea(pt) && IsValid(cell)) {
        RECT r;
        GetCellRect(cell.row, cell.col, r);
        int col = (cell.col > 0 && pt.x < r.left + m_nResizeCaptureRange) ? cell.col - 1 : cell.col;
        AutoSizeColumn(col);
        Refresh();
    } else if (m_bAllowRowResize && IsOverRowResizeArea(pt) && IsValid(cell)) {
        RECT r;
        GetCellRect(cell.row, cell.col, r);
        int row = (cell.row > 0 && pt.y < r.top + m_nResizeCaptureRange) ? cell.row - 1 : cell.row;
        AutoSizeRow(row);
        Refresh();
    } else if (IsValid(cell) && cell.row >= m_nFixedRows && cell.col >= m_nFixedCols && m_bEditable) {
        RECT r;
        if (CGridCellBase* c = GetCell(cell.row, cell.col); c && GetCellRect(cell.row, cell.col, r)) {
            RECT tr = r;
            c->GetTextRect(tr);
            tr.right++;
            tr.bottom++;
            if (::PtInRect(&tr, pt))
                OnEditCell(cell.row, cell.col, pt, VK_LBUTTON);
        }
    }
    ToCell(*this, cell, pt, [](CGridCellBase& c, POINT at) { c.OnDblClick(at); });
    SendMessageToParent(cell.row, cell.col, GVN_DBLCLK);
}

void CGridCtrl::OnRButtonDown(UINT, POINT pt)
{
    m_bRMouseButtonDown = TRUE;
    if (m_bContextMenu && m_hPopupMenu && m_hWnd) {
        POINT screen = pt;
        ::ClientToScreen(m_hWnd, &screen);
        ::TrackPopupMenu(m_hPopupMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    }
}

void CGridCtrl::OnRButtonUp(UINT, POINT pt)
{
    m_bRMouseButtonDown = FALSE;
    EndEditing();
    CCellID cell = GetCellFromPoint(pt, TRUE);
    if (IsValid(cell)) {
        SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
        ToCell(*this, cell, pt, [](CGridCellBase& c, POINT at) { c.OnRClick(at); });
        SendMessageToParent(cell.row, cell.col, GVN_RCLICK);
    } else {
        SendMessageToParent(-1, -1, GVN_RCLICK);
    }
}

BOOL CGridCtrl::OnMouseWheel(UINT, short delta, POINT)
{
    if (!m_hWnd)
        return FALSE;
    if (m_nRowsPerWheelNotch == -1) {
        int pages = delta / 120;
        for (int i = 0; i < pages; ++i)
            ::PostMessageW(m_hWnd, WM_VSCROLL, SB_PAGEUP, 0);
        for (int i = 0; i > pages; --i)
            ::PostMessageW(m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    } else {
        int lines = delta * m_nRowsPerWheelNotch / 120;
        for (int i = 0; i < lines; ++i)
            ::PostMessageW(m_hWnd, WM_VSCROLL, SB_LINEUP, 0);
        for (int i = 0; i > lines; --i)
            ::PostMessageW(m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    return TRUE;
}

BOOL CGridCtrl::OnSetCursor(UINT hitTest)
{
    if (hitTest != HTCLIENT)
        return FALSE;
    if (m_MouseMode == MOUSE_OVER_ROW_DIVIDE || m_MouseMode == MOUSE_SIZING_ROW) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (m_MouseMode == MOUSE_OVER_COL_DIVIDE || m_MouseMode == MOUSE_SIZING_COL) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (m_MouseMode == MOUSE_NOTHING) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        CCellID cell = GetCellFromPoint(pt, TRUE);
        if (CGridCellBase* c = GetCell(cell.row, cell.col))
            return c->OnSetCursor();
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}
