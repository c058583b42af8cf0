// Geometry of the grid: counts, fixed and frozen rows and columns, sizes, cell rectangles,
// scroll bars, redraws and merged ranges.
#include <algorithm>
#include <climits>
#include <numeric>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridSupport.h"

// ---------------------------------------------------------------- cells

CGridCellBase* CGridCtrl::CreateCell(int row, int col)
{
    CGridCellBase* cell = m_pfnCellFactory ? m_pfnCellFactory() : new CGridCell;
    if (!cell)
        return nullptr;
    cell->SetGrid(this);
    cell->SetCoords(row, col);
    DWORD state = cell->GetState();
    if (row < m_nFixedRows)
        state |= GVIS_FIXED | GVIS_FIXEDROW;
    if (col < m_nFixedCols)
        state |= GVIS_FIXED | GVIS_FIXEDCOL;
    cell->SetState(state);
    return cell;
}

void CGridCtrl::DestroyCell(int row, int col)
{
    if (row < 0 || row >= static_cast<int>(m_RowData.size()))
        return;
    auto& cells = m_RowData[row];
    if (col < 0 || col >= static_cast<int>(cells.size()))
        return;
    delete cells[col];
    cells[col] = nullptr;
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL fixedRow, BOOL fixedCol) const
{
    if (fixedRow && fixedCol)
        return m_cellFixedRowColDef.get();
    if (fixedRow)
        return m_cellFixedRowDef.get();
    if (fixedCol)
        return m_cellFixedColDef.get();
    return m_cellDefault.get();
}

namespace {
// One cell and one item record shared by every grid in virtual mode: GetCell there is not
// re-entrant, a caller that needs two cells copies the first.
CGridCell& VirtualCell()
{
    static CGridCell cell;
    return cell;
}
GRID_DISPINFO& VirtualInfo()
{
    static GRID_DISPINFO info{};
    return info;
}
} // namespace

CGridCellBase* CGridCtrl::GetCell(int row, int col)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    if (!m_bVirtualMode) {
        if (row >= static_cast<int>(m_RowData.size()))
            return nullptr;
        int stored = col < static_cast<int>(m_arColOrder.size()) ? m_arColOrder[col] : col;
        auto& cells = m_RowData[row];
        if (stored < 0 || stored >= static_cast<int>(cells.size()))
            return nullptr;
        return cells[stored];
    }

    CGridDefaultCell* def = GetDefaultCell(row < m_nFixedRows, col < m_nFixedCols);
    GRID_DISPINFO& info = VirtualInfo();
    GRID_ITEM& item = info.item;
    item.row = row;
    item.col = col;
    item.mask = 0xFFFFFFFF;
    item.state = 0;
    item.format = def->GetFormat();
    item.image = -1;
    item.crFgClr = def->GetTextColour();
    item.crBkClr = def->GetBackColour();
    item.lParam = 0;
    if (const LOGFONTW* lf = def->GetFont())
        item.lfFont = *lf;
    item.margin = def->GetMargin();
    item.text.clear();
    if (m_SelectedCellMap.count(GridSelKey(row, col)))
        item.state |= GVIS_SELECTED;
    if (row < m_nFixedRows)
        item.state |= GVIS_FIXED | GVIS_FIXEDROW;
    if (col < m_nFixedCols)
        item.state |= GVIS_FIXED | GVIS_FIXEDCOL;
    if (CCellID(row, col) == m_idCurrentCell)
        item.state |= GVIS_FOCUSED;
    if (!m_bSuspendRequests) {
        item.row = row < static_cast<int>(m_arRowOrder.size()) ? m_arRowOrder[row] : row;
        item.col = col < static_cast<int>(m_arColOrder.size()) ? m_arColOrder[col] : col;
        if (m_pfnCallback) {
            m_pfnCallback(&info, m_lParamCallback);
        } else if (HWND owner = GetOwner(); owner && m_hWnd) {
            info.hdr.hwndFrom = m_hWnd;
            info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
            info.hdr.code = static_cast<UINT>(GVN_GETDISPINFO);
            ::SendMessageW(owner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        }
        item.row = row;
        item.col = col;
    }
    CGridCell& cell = VirtualCell();
    cell.Reset();
    cell.SetState(item.state);
    cell.SetFormat(item.format);
    cell.SetTextColour(item.crFgClr);
    cell.SetBackColour(item.crBkClr);
    cell.SetImage(item.image);
    cell.SetData(item.lParam);
    cell.SetMargin(item.margin);
    if (item.mask & GVIF_FONT)
        cell.SetFont(&item.lfFont);
    cell.SetText(item.text);
    cell.SetGrid(this);
    return &cell;
}

BOOL CGridCtrl::SetCell(int row, int col, CGridCellBase* cell)
{
    if (m_bVirtualMode || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !cell)
        return FALSE;
    if (row >= static_cast<int>(m_RowData.size()))
        return FALSE;
    auto& cells = m_RowData[row];
    if (col >= static_cast<int>(cells.size()))
        return FALSE;
    cell->SetCoords(row, col);
    cells[col] = cell;
    return TRUE;
}

// ---------------------------------------------------------------- counts

void CGridCtrl::SetVirtualMode(BOOL on)
{
    DeleteAllItems();
    m_bVirtualMode = on;
    m_bSortOnClick = on ? FALSE : m_bSortOnClick;
}

BOOL CGridCtrl::SetRowCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == m_nRows)
        return TRUE;
    m_idTopLeftCell = CCellID();
    if (n < m_nFixedRows)
        m_nFixedRows = n;
    if (m_idCurrentCell.row >= n)
        m_idCurrentCell = CCellID();
    ResetSelectedRange();

    const int old = m_nRows;
    const int defHeight = m_cellDefault->GetHeight();
    if (m_bVirtualMode) {
        m_arRowHeights.resize(n, defHeight);
        m_nRows = n;
        m_arRowOrder.resize(n);
        std::iota(m_arRowOrder.begin(), m_arRowOrder.end(), 0);
    } else if (n < old) {
        for (int r = n; r < old; ++r)
            for (int c = 0; c < m_nCols; ++c)
                DestroyCell(r, c);
        m_RowData.resize(n);
        m_arRowHeights.resize(n);
        m_nRows = n;
    } else {
        try {
            m_arRowHeights.resize(n, defHeight);
            m_RowData.resize(n);
            for (int r = old; r < n; ++r) {
                m_RowData[r].assign(m_nCols, nullptr);
                for (int c = 0; c < m_nCols; ++c)
                    m_RowData[r][c] = CreateCell(r, c);
            }
        } catch (const std::bad_alloc&) {
            for (int r = old; r < static_cast<int>(m_RowData.size()); ++r)
                for (auto* cell : m_RowData[r])
                    delete cell;
            m_RowData.resize(old);
            m_arRowHeights.resize(old);
            return FALSE;
        }
        m_nRows = n;
    }
    if (!m_bVirtualMode) {
        m_arRowOrder.resize(n);
        std::iota(m_arRowOrder.begin(), m_arRowOrder.end(), 0);
    }
    SetModified(TRUE);
    ResetScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == m_nCols)
        return TRUE;
    m_idTopLeftCell = CCellID();
    if (n < m_nFixedCols)
        m_nFixedCols = n;
    if (m_idCurrentCell.col >= n)
        m_idCurrentCell = CCellID();
    ResetSelectedRange();

    const int old = m_nCols;
    const int defWidth = m_cellDefault->GetWidth();
    try {
        if (!m_bVirtualMode) {
            if (n < old) {
                for (int r = 0; r < m_nRows; ++r) {
                    for (int c = n; c < old; ++c)
                        DestroyCell(r, c);
                    m_RowData[r].resize(n);
                }
            } else {
                for (int r = 0; r < m_nRows; ++r) {
                    m_RowData[r].resize(n, nullptr);
                    for (int c = old; c < n; ++c)
                        m_RowData[r][c] = CreateCell(r, c);
                }
            }
        }
        m_arColWidths.resize(n, defWidth);
    } catch (const std::bad_alloc&) {
        for (int r = 0; r < m_nRows; ++r) {
            for (int c = old; c < static_cast<int>(m_RowData[r].size()); ++c)
                delete m_RowData[r][c];
            m_RowData[r].resize(std::min<size_t>(old, m_RowData[r].size()));
        }
        m_arColWidths.resize(old);
        return FALSE;
    }
    m_nCols = n;
    m_arColOrder.resize(n);
    std::iota(m_arColOrder.begin(), m_arColOrder.end(), 0);
    SetModified(TRUE);
    ResetScrollBars();
    Refresh();
    return TRUE;
}

// Cells moving into or out of a fixed band lose their own colours for the defaults of where they
// now are. One leaving a band stays fixed while it lies in the other (the counts are not yet changed).
void CGridCtrl::MarkFixedBand(int row0, int row1, int col0, int col1, DWORD bandBit, BOOL entering)
{
    for (int r = row0; r < row1; ++r)
        for (int c = col0; c < col1; ++c)
            if (CGridCellBase* cell = GetCell(r, c)) {
                DWORD s = cell->GetState();
                if (entering) {
                    s |= GVIS_FIXED | bandBit;
                } else {
                    s &= ~(bandBit | GVIS_FIXED);
                    if (r < m_nFixedRows && c < m_nFixedCols)
                        s |= GVIS_FIXED;
                }
                cell->SetState(s);
                cell->SetTextColour(kUnsetColour);
                cell->SetBackColour(kUnsetColour);
            }
}

BOOL CGridCtrl::SetFixedRowCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == m_nFixedRows)
        return TRUE;
    SetSelectedRange(-1, -1, -1, -1);
    ResetSelectedRange();
    m_idTopLeftCell.col = -1;
    if (n > m_nRows && !SetRowCount(n))
        return FALSE;
    if (m_idCurrentCell.row < n)
        SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        if (n > m_nFixedRows)
            MarkFixedBand(m_nFixedRows, n, 0, m_nCols, GVIS_FIXEDROW, TRUE);
        else
            MarkFixedBand(n, m_nFixedRows, 0, m_nCols, GVIS_FIXEDROW, FALSE);
    }
    m_nFixedRows = n;
    if (m_nFixedRows + m_nFrozenRows > m_nRows)
        m_nFrozenRows = std::max(0, m_nRows - m_nFixedRows);
    ResetScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == m_nFixedCols)
        return TRUE;
    SetSelectedRange(-1, -1, -1, -1);
    ResetSelectedRange();
    m_idTopLeftCell.row = -1;
    if (n > m_nCols && !SetColumnCount(n))
        return FALSE;
    if (m_idCurrentCell.col < n)
        SetFocusCell(-1, -1);
    if (!m_bVirtualMode) {
        if (n > m_nFixedCols)
            MarkFixedBand(0, m_nRows, m_nFixedCols, n, GVIS_FIXEDCOL, TRUE);
        else
            MarkFixedBand(0, m_nRows, n, m_nFixedCols, GVIS_FIXEDCOL, FALSE);
    }
    m_nFixedCols = n;
    if (m_nFixedCols + m_nFrozenCols > m_nCols)
        m_nFrozenCols = std::max(0, m_nCols - m_nFixedCols);
    ResetScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFrozenColumnCount(int n)
{
    if (n < 0 || m_nFixedCols + n > m_nCols)
        return FALSE;
    m_nFrozenCols = n;
    m_idTopLeftCell = CCellID();
    ResetScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFrozenRowCount(int n)
{
    if (n < 0 || m_nFixedRows + n > m_nRows)
        return FALSE;
    m_nFrozenRows = n;
    m_idTopLeftCell = CCellID();
    ResetScrollBars();
    Refresh();
    return TRUE;
}

void CGridCtrl::SetFixedRowsBackColour(int n)
{
    if (!m_bVirtualMode) {
        for (int r = 0; r < n && r < m_nRows; ++r)
            for (int c = 0; c < m_nCols; ++c)
                if (CGridCellBase* cell = GetCell(r, c))
                    cell->SetBackColour(m_crPalette[0]);
    }
    m_nHeadingRows = n;
    if (n >= 0 && m_nFixedRows + n <= m_nRows) {
        m_nFrozenRows = n;
        m_idTopLeftCell = CCellID();
        ResetScrollBars();
        Refresh();
    }
}

int CGridCtrl::InsertRow(const std::wstring& heading, int before)
{
    if ((before >= 0 && before < m_nFixedRows) || before >= m_nRows)
        return -1;
    SetSelectedRange(-1, -1, -1, -1);
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    if (m_nCols == 0 && !SetColumnCount(1))
        return -1;
    int row = before < 0 ? m_nRows : before;
    const int defHeight = m_cellDefault->GetHeight();
    try {
        m_arRowHeights.insert(m_arRowHeights.begin() + row, defHeight);
        if (m_bVirtualMode) {
            m_arRowOrder.insert(m_arRowOrder.begin() + row, m_nRows);
        } else {
            m_RowData.insert(m_RowData.begin() + row, std::vector<CGridCellBase*>(m_nCols, nullptr));
            for (int c = 0; c < m_nCols; ++c)
                m_RowData[row][c] = CreateCell(row, c);
            m_arRowOrder.push_back(m_nRows);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    m_nRows++;
    m_idTopLeftCell = CCellID();
    if (!m_bVirtualMode) {
        SetCellText(row, 0, heading);
        if (!heading.empty()) {
            if (CGridCellBase* cell = GetCell(row, 0))
                m_arRowHeights[row] = cell->GetTextExtent(heading).cy;
        }
    }
    SetCellModified(row, 0);
    ResetScrollBars();
    Refresh();
    return row;
}

BOOL CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= m_nRows)
        return FALSE;
    SetSelectedRange(-1, -1, -1, -1);
    ResetSelectedRange();
    CCellID focus = m_idCurrentCell;
    SetFocusCell(-1, -1);
    if (m_bVirtualMode) {
        if (row < static_cast<int>(m_arRowOrder.size()))
            m_arRowOrder.erase(m_arRowOrder.begin() + row);
    } else {
        for (int c = 0; c < static_cast<int>(m_RowData[row].size()); ++c)
            delete m_RowData[row][c];
        m_RowData.erase(m_RowData.begin() + row);
        m_arRowOrder.resize(m_nRows - 1);
        std::iota(m_arRowOrder.begin(), m_arRowOrder.end(), 0);
    }
    m_arRowHeights.erase(m_arRowHeights.begin() + row);
    m_nRows--;
    if (row < m_nFixedRows)
        m_nFixedRows--;
    if (m_nFixedRows + m_nFrozenRows > m_nRows)
        m_nFrozenRows = std::max(0, m_nRows - m_nFixedRows);
    if (focus.row > row && IsValid(focus.row - 1, focus.col))
        m_idCurrentCell = CCellID(focus.row - 1, focus.col);
    m_idTopLeftCell = CCellID();
    ResetScrollBars();
    if (m_nSortColumn >= 0)
        RedrawCell(0, m_nSortColumn);
    m_nSortColumn = -1;
    SetModified(TRUE);
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::DeleteAllItems()
{
    SetSelectedRange(-1, -1, -1, -1);
    ResetSelectedRange();
    m_idCurrentCell = CCellID();
    m_arColWidths.clear();
    m_arRowHeights.clear();
    for (auto& row : m_RowData)
        for (auto* cell : row)
            delete cell;
    m_RowData.clear();
    m_arRowOrder.clear();
    m_arColOrder.clear();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    m_nFrozenRows = m_nFrozenCols = 0;
    m_idTopLeftCell = CCellID();
    ResetScrollBars();
    if (m_nSortColumn >= 0)
        RedrawCell(0, m_nSortColumn);
    m_nSortColumn = -1;
    m_bModified = TRUE;
    Refresh();
    return TRUE;
}

// ---------------------------------------------------------------- sizes

int CGridCtrl::GetRowHeight(int row) const
{
    if (row < 0 || row >= m_nRows)
        return -1;
    return m_arRowHeights[row];
}

BOOL CGridCtrl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_nRows || height < 0)
        return FALSE;
    if (m_arRowHeights[row] == height)
        return TRUE;
    m_arRowHeights[row] = height;
    ResetScrollBars();
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= m_nCols)
        return -1;
    return m_arColWidths[m_arColOrder[col]];
}

BOOL CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= m_nCols || width < 0)
        return FALSE;
    if (m_arColWidths[m_arColOrder[col]] == width)
        return TRUE;
    m_arColWidths[m_arColOrder[col]] = width;
    ResetScrollBars();
    return TRUE;
}

int CGridCtrl::GetFixedRowHeight(BOOL includeFrozen) const
{
    int n = GetFixedRowCount(includeFrozen), h = 0;
    for (int r = 0; r < n && r < m_nRows; ++r)
        h += m_arRowHeights[r];
    return h;
}

int CGridCtrl::GetFixedColumnWidth(BOOL includeFrozen) const
{
    int n = GetFixedColumnCount(includeFrozen), w = 0;
    for (int c = 0; c < n && c < m_nCols; ++c)
        w += GetColumnWidth(c);
    return w;
}

long CGridCtrl::GetVirtualHeight() const
{
    long h = 0;
    for (int v : m_arRowHeights)
        h += v;
    return h;
}

long CGridCtrl::GetVirtualWidth() const
{
    long w = 0;
    for (int v : m_arColWidths)
        w += v;
    return w;
}

BOOL CGridCtrl::AutoSizeColumn(int col)
{
    if (col < 0 || col >= m_nCols || !m_hWnd)
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    int width = 0;
    for (int r = 0; r < m_nRows; ++r)
        if (CGridCellBase* cell = GetCell(r, col)) {
            SIZE s = cell->GetCellExtent(dc);
            if (s.cx > width)
                width = s.cx;
        }
    ::ReleaseDC(m_hWnd, dc);
    m_arColWidths[m_arColOrder[col]] = width;
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int row)
{
    if (row < 0 || row >= m_nRows || !m_hWnd)
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    int height = 0;
    for (int c = 0; c < m_nCols; ++c)
        if (CGridCellBase* cell = GetCell(row, c)) {
            SIZE s = cell->GetCellExtent(dc);
            if (s.cy > height)
                height = s.cy;
        }
    ::ReleaseDC(m_hWnd, dc);
    m_arRowHeights[row] = height;
    ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns()
{
    for (int c = 0; c < m_nCols; ++c)
        if (GetColumnWidth(c) > 0)
            AutoSizeColumn(c);
    ResetScrollBars();
}

// ---------------------------------------------------------------- geometry

int CGridCtrl::GetScrollPos32(int bar, BOOL tracking) const
{
    if (!m_hWnd)
        return 0;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = static_cast<UINT>(tracking ? SIF_TRACKPOS : SIF_POS);
    if (!::GetScrollInfo(m_hWnd, bar, &si))
        return 0;
    return tracking ? si.nTrackPos : si.nPos;
}

BOOL CGridCtrl::SetScrollPos32(int bar, int pos, BOOL redraw)
{
    m_idTopLeftCell = CCellID();
    if (!m_hWnd)
        return FALSE;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    ::SetScrollInfo(m_hWnd, bar, &si, redraw);
    return TRUE;
}

CCellID CGridCtrl::GetTopLeftNonFixedCell(BOOL forceRecalc)
{
    if (!forceRecalc && m_idTopLeftCell.row >= 0 && m_idTopLeftCell.col >= 0)
        return m_idTopLeftCell;
    int vpos = GetScrollPos32(SB_VERT), hpos = GetScrollPos32(SB_HORZ);
    int col = GetFixedColumnCount(TRUE), right = 0;
    while (col < m_nCols - 1) {
        int w = GetColumnWidth(col);
        if (right + w > hpos)
            break;
        right += w;
        ++col;
    }
    int row = GetFixedRowCount(TRUE), bottom = 0;
    while (row < m_nRows - 1) {
        int h = GetRowHeight(row);
        if (bottom + h > vpos)
            break;
        bottom += h;
        ++row;
    }
    m_idTopLeftCell = CCellID(row, col);
    return m_idTopLeftCell;
}

BOOL CGridCtrl::GetCellOrigin(int row, int col, POINT& pt)
{
    if (!IsValid(row, col))
        return FALSE;
    CCellID tl;
    if (col >= GetFixedColumnCount(TRUE) || row >= GetFixedRowCount(TRUE))
        tl = GetTopLeftNonFixedCell();
    if (col < GetFixedColumnCount(TRUE)) {
        pt.x = 0;
        for (int c = 0; c < col; ++c)
            pt.x += GetColumnWidth(c);
    } else {
        if (col < tl.col)
            return FALSE;
        pt.x = GetFixedColumnWidth(TRUE);
        for (int c = tl.col; c < col; ++c)
            pt.x += GetColumnWidth(c);
    }
    if (row < GetFixedRowCount(TRUE)) {
        pt.y = 0;
        for (int r = 0; r < row; ++r)
            pt.y += GetRowHeight(r);
    } else {
        if (row < tl.row)
            return FALSE;
        pt.y = GetFixedRowHeight(TRUE);
        for (int r = tl.row; r < row; ++r)
            pt.y += GetRowHeight(r);
    }
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int row, int col, RECT& rect)
{
    POINT pt;
    if (!GetCellOrigin(row, col, pt))
        return FALSE;
    rect = {pt.x, pt.y, pt.x + GetColumnWidth(col) - 1, pt.y + GetRowHeight(row) - 1};
    return TRUE;
}

BOOL CGridCtrl::GetCellRangeRect(const CCellRange& range, RECT& rect)
{
    POINT tl, br;
    if (!GetCellOrigin(range.minRow, range.minCol, tl) || !GetCellOrigin(range.maxRow, range.maxCol, br))
        return FALSE;
    rect = {tl.x, tl.y, br.x + GetColumnWidth(range.maxCol) - 1, br.y + GetRowHeight(range.maxRow) - 1};
    return TRUE;
}

CCellID CGridCtrl::GetCellFromPoint(POINT pt, BOOL allowOutside)
{
    CCellID cell;
    if (!allowOutside && m_hWnd) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        if (!::PtInRect(&rc, pt))
            return cell;
    }
    CCellID tl = GetTopLeftNonFixedCell();
    // The index along one axis whose band holds v: a fixed one from the edge, else a scrolling one
    // from the top-left cell; -1 when v is before the grid or past its last band.
    auto hit = [](int v, int fixedSize, int fixedCount, int first, int count, auto size) {
        if (v < 0)
            return -1;
        const bool inFixed = v < fixedSize;
        int edge = inFixed ? 0 : fixedSize;
        for (int i = inFixed ? 0 : first, end = inFixed ? fixedCount : count; i < end && i >= 0; ++i) {
            edge += size(i);
            if (edge > v)
                return i;
        }
        return -1;
    };
    cell.col = hit(pt.x, GetFixedColumnWidth(TRUE), GetFixedColumnCount(TRUE), tl.col, m_nCols,
                   [this](int c) { return GetColumnWidth(c); });
    cell.row = hit(pt.y, GetFixedRowHeight(TRUE), GetFixedRowCount(TRUE), tl.row, m_nRows,
                   [this](int r) { return GetRowHeight(r); });
    return cell;
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(RECT* rect)
{
    RECT rc{0, 0, 0, 0};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    CCellID tl = GetTopLeftNonFixedCell();
    int bottom = GetFixedRowHeight(TRUE), maxRow = tl.row;
    for (int r = tl.row; r >= 0 && r < m_nRows; ++r) {
        bottom += GetRowHeight(r);
        maxRow = r;
        if (bottom >= rc.bottom)
            break;
    }
    int right = GetFixedColumnWidth(TRUE), maxCol = tl.col;
    for (int c = tl.col; c >= 0 && c < m_nCols; ++c) {
        right += GetColumnWidth(c);
        maxCol = c;
        if (right >= rc.right)
            break;
    }
    if (rect)
        *rect = {0, 0, std::min<LONG>(right, rc.right), std::min<LONG>(bottom, rc.bottom)};
    // Each axis is empty on its own: a list without rows still shows its heading's columns.
    return {tl.row, tl.col, tl.row < m_nRows ? maxRow : tl.row - 1, tl.col < m_nCols ? maxCol : tl.col - 1};
}

CCellRange CGridCtrl::GetVisibleFixedCellRange(RECT* rect)
{
    RECT rc{0, 0, 0, 0};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    CCellRange nonFixed = GetVisibleNonFixedCellRange();
    if (rect)
        *rect = {0, 0, std::min<LONG>(GetFixedColumnWidth(TRUE), rc.right),
                 std::min<LONG>(GetFixedRowHeight(TRUE), rc.bottom)};
    return {0, 0, nonFixed.maxRow, nonFixed.maxCol};
}

CCellRange CGridCtrl::GetUnboundedCellRange() const
{
    if (m_SelectedCellMap.empty())
        return {};
    CCellRange r(INT_MAX, INT_MAX, -1, -1);
    for (const auto& [key, cell] : m_SelectedCellMap) {
        r.minRow = std::min(r.minRow, cell.row);
        r.minCol = std::min(r.minCol, cell.col);
        r.maxRow = std::max(r.maxRow, cell.row);
        r.maxCol = std::max(r.maxCol, cell.col);
    }
    return r;
}

BOOL CGridCtrl::IsCellVisible(int row, int col)
{
    if (!IsValid(row, col) || !m_hWnd)
        return FALSE;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (row < GetFixedRowCount(TRUE) || col < GetFixedColumnCount(TRUE)) {
        POINT pt;
        if (!GetCellOrigin(row, col, pt))
            return FALSE;
        return pt.x < rc.right && pt.y < rc.bottom;
    }
    CCellRange vis = GetVisibleNonFixedCellRange();
    return row >= vis.minRow && row <= vis.maxRow && col >= vis.minCol && col <= vis.maxCol;
}

void CGridCtrl::EnsureVisible(int row, int col)
{
    if (!m_bAllowDraw || !m_hWnd || !IsValid(row, col))
        return;
    // Each step must move the scroll position; a step that does not ends the loop.
    auto step = [&](UINT msg, UINT code, int bar) {
        int before = GetScrollPos32(bar);
        ::SendMessageW(m_hWnd, msg, code, 0);
        return GetScrollPos32(bar) != before;
    };
    // Line by line until the index lies in the visible scrolling range of its axis.
    auto bringIn = [&](int index, bool vert) {
        const UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
        const int bar = vert ? SB_VERT : SB_HORZ;
        for (int guard = 0, count = vert ? m_nRows : m_nCols; guard < count + 1; ++guard) {
            CCellRange vis = GetVisibleNonFixedCellRange();
            if (index < (vert ? vis.minRow : vis.minCol)) {
                if (!step(msg, SB_LINEUP, bar)) // SB_LINELEFT on the horizontal bar
                    break;
            } else if (index > (vert ? vis.maxRow : vis.maxCol)) {
                if (!step(msg, SB_LINEDOWN, bar)) // SB_LINERIGHT
                    break;
            } else {
                break;
            }
        }
    };
    if (col >= GetFixedColumnCount(TRUE))
        bringIn(col, false);
    if (row >= GetFixedRowCount(TRUE))
        bringIn(row, true);
    RECT rc, cell;
    ::GetClientRect(m_hWnd, &rc);
    for (int guard = 0; guard < m_nCols && GetCellRect(row, col, cell); ++guard) {
        if (cell.right <= rc.right || cell.left <= GetFixedColumnWidth(TRUE))
            break;
        if (!step(WM_HSCROLL, SB_LINERIGHT, SB_HORZ))
            break;
    }
    for (int guard = 0; guard < m_nRows && GetCellRect(row, col, cell); ++guard) {
        if (cell.bottom <= rc.bottom || cell.top <= GetFixedRowHeight(TRUE))
            break;
        if (!step(WM_VSCROLL, SB_LINEDOWN, SB_VERT))
            break;
    }
}

// ---------------------------------------------------------------- redraw and scroll bars

BOOL CGridCtrl::RedrawCell(int row, int col)
{
    if (!m_bAllowDraw || !m_hWnd || !IsCellVisible(row, col))
        return FALSE;
    RECT rect;
    if (!GetShownCellRect(row, col, rect))
        return FALSE;
    rect.right++;
    rect.bottom++;
    ::InvalidateRect(m_hWnd, &rect, FALSE);
    return TRUE;
}

BOOL CGridCtrl::GetShownCellRect(int row, int col, RECT& rect)
{
    const int merged = FindMergedRange(row, col);
    return merged >= 0 ? GetMergedRect(merged, rect) : GetCellRect(row, col, rect);
}

BOOL CGridCtrl::RedrawRange(const CCellRange& range)
{
    if (!m_bAllowDraw || !m_hWnd)
        return FALSE;
    CCellRange vis = GetVisibleNonFixedCellRange().Intersect(range);
    if (!vis.IsValid())
        return FALSE;
    return InvalidateCellRect(vis);
}

BOOL CGridCtrl::InvalidateRows(const std::vector<std::uint8_t>& rowFlags)
{
    if (!m_bAllowDraw || !m_hWnd)
        return FALSE;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Runs of flagged rows become bands of the client area; a row's band takes the grid line
    // below it, as a cell's rectangle does.
    std::vector<RECT> bands;
    int y = 0, bandTop = -1;
    auto visit = [&](int row) {
        const bool flagged = row < static_cast<int>(rowFlags.size()) && rowFlags[static_cast<std::size_t>(row)];
        if (flagged && bandTop < 0)
            bandTop = y;
        else if (!flagged && bandTop >= 0) {
            bands.push_back({0, bandTop, client.right, y + 1});
            bandTop = -1;
        }
        y += GetRowHeight(row);
    };
    const int fixedRows = std::min(GetFixedRowCount(TRUE), m_nRows);
    for (int r = 0; r < fixedRows; ++r)
        visit(r);
    for (int r = std::max(GetTopLeftNonFixedCell().row, fixedRows); r < m_nRows && y < client.bottom; ++r)
        visit(r);
    if (bandTop >= 0)
        bands.push_back({0, bandTop, client.right, y + 1});
    if (bands.empty())
        return FALSE;
    if (bands.size() == 1) {
        ::InvalidateRect(m_hWnd, &bands[0], FALSE);
        return TRUE;
    }
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& band : bands) {
        HRGN part = ::CreateRectRgnIndirect(&band);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    ::InvalidateRgn(m_hWnd, region, FALSE);
    ::DeleteObject(region);
    return TRUE;
}

BOOL CGridCtrl::InvalidateCellRect(const CCellRange& range)
{
    RECT rect;
    if (!GetCellRangeRect(range, rect))
        return FALSE;
    rect.right++;
    rect.bottom++;
    ::InvalidateRect(m_hWnd, &rect, FALSE);
    return TRUE;
}

void CGridCtrl::Refresh()
{
    if (m_bAllowDraw && m_hWnd && ::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CGridCtrl::SetRedraw(BOOL allow, BOOL resetScrollBars)
{
    if (allow && !m_bAllowDraw) {
        m_bAllowDraw = TRUE;
        if (resetScrollBars)
            ResetScrollBars();
        Refresh();
    }
    m_bAllowDraw = allow;
}

void CGridCtrl::ResetScrollBars()
{
    m_idTopLeftCell = CCellID();
    if (!m_bAllowDraw || !m_hWnd || !::IsWindow(m_hWnd))
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0)
        return;
    ++m_nScrollLayouts;
    // The bars as the window has them now (the creation style may have shown them).
    const LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    m_nBarState = ((style & WS_VSCROLL) ? 2 : 0) | ((style & WS_HSCROLL) ? 1 : 0);
    if (m_nBarState & 2)
        rc.right += ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CXBORDER);
    if (m_nBarState & 1)
        rc.bottom += ::GetSystemMetrics(SM_CYHSCROLL) + ::GetSystemMetrics(SM_CYBORDER);
    const int fixedH = GetFixedRowHeight(TRUE), fixedW = GetFixedColumnWidth(TRUE);
    if (rc.right - fixedW <= 0 || rc.bottom - fixedH <= 0) {
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        m_nBarState = 0;
        m_nVScrollMax = m_nHScrollMax = 0;
        return;
    }
    int vrange = GetVirtualHeight() - fixedH, hrange = GetVirtualWidth() - fixedW;
    if (rc.bottom - fixedH < vrange) {
        rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        if (rc.right - fixedW < hrange)
            rc.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    } else if (rc.right - fixedW < hrange) {
        rc.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
        if (rc.bottom - fixedH < vrange)
            rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    int state = 0;
    if (rc.bottom - fixedH < vrange) {
        state |= 2;
        m_nVScrollMax = vrange - 1;
    } else {
        m_nVScrollMax = 0;
    }
    if (rc.right - fixedW < hrange) {
        state |= 1;
        m_nHScrollMax = hrange - 1;
    } else {
        m_nHScrollMax = 0;
    }
    if ((state & 2) != (m_nBarState & 2))
        ::ShowScrollBar(m_hWnd, SB_VERT, (state & 2) != 0);
    if ((state & 1) != (m_nBarState & 1))
        ::ShowScrollBar(m_hWnd, SB_HORZ, (state & 1) != 0);
    m_nBarState = state;

    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = m_nHScrollMax;
    si.nPage = m_nHScrollMax > 0 ? static_cast<UINT>(rc.right - fixedW) : 0;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.fMask |= SIF_DISABLENOSCROLL;
    si.nMax = m_nVScrollMax;
    si.nPage = m_nVScrollMax > 0 ? static_cast<UINT>(rc.bottom - fixedH) : 0;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    m_idTopLeftCell = CCellID();
}

void CGridCtrl::ScrollToRow(int row)
{
    if (gridrules::IsLadder(m_nGridID))
        RefreshLadderMarks();
    if (!m_hWnd || m_nRows <= 0)
        return;
    int mn = 0, mx = 0;
    ::GetScrollRange(m_hWnd, SB_VERT, &mn, &mx);
    long long pos = static_cast<long long>(row - 1) * mx / m_nRows;
    SetScrollPos32(SB_VERT, static_cast<int>(pos));
    m_idTopLeftCell = CCellID();
    Refresh();
}

// ---------------------------------------------------------------- merged ranges

int CGridCtrl::MergeCells(const CCellRange& range)
{
    if (range.minRow < 0 || range.minCol < 0 || range.maxRow < 0 || range.maxCol < 0 || range.maxRow >= m_nRows ||
        range.maxCol >= m_nCols || range.minRow > range.maxRow || range.minCol > range.maxCol)
        return -1;
    m_arMerged.push_back(range);
    return static_cast<int>(m_arMerged.size()) - 1;
}

int CGridCtrl::FindMergedRange(int row, int col) const
{
    for (size_t i = 0; i < m_arMerged.size(); ++i)
        if (m_arMerged[i].InRange(row, col))
            return static_cast<int>(i);
    return -1;
}

CCellID CGridCtrl::GetMergedRange(int row, int col)
{
    int i = FindMergedRange(row, col);
    if (i < 0)
        return {row, col};
    CCellID top = m_arMerged[i].GetTopLeft();
    CCellID tl = GetTopLeftNonFixedCell();
    if (top.row >= GetFixedRowCount(FALSE) && top.row < tl.row && m_nFrozenRows > 0 &&
        top.row >= GetFixedRowCount(TRUE))
        top.row = m_nFixedRows;
    if (top.col >= GetFixedColumnCount(FALSE) && top.col < tl.col && m_nFrozenCols > 0 &&
        top.col >= GetFixedColumnCount(TRUE))
        top.col = m_nFixedCols;
    return top;
}

// The client rectangle of a merged range (right and bottom its last pixels, as a cell's), its
// corners placed whether scrolled away or not; false when none of it is in view.
BOOL CGridCtrl::GetMergedRect(int index, RECT& rect)
{
    if (index < 0 || index >= static_cast<int>(m_arMerged.size()))
        return FALSE;
    const CCellRange& m = m_arMerged[index];
    if (!IsValid(m))
        return FALSE;
    CCellID tl = GetTopLeftNonFixedCell();
    auto edge = [&](int index, bool columns) {
        int fixedCount = columns ? GetFixedColumnCount(TRUE) : GetFixedRowCount(TRUE);
        int first = columns ? tl.col : tl.row;
        auto size = [&](int i) { return columns ? GetColumnWidth(i) : GetRowHeight(i); };
        int pos = 0;
        if (index < fixedCount) {
            for (int i = 0; i < index; ++i)
                pos += size(i);
            return pos;
        }
        pos = columns ? GetFixedColumnWidth(TRUE) : GetFixedRowHeight(TRUE);
        if (index >= first) {
            for (int i = first; i < index; ++i)
                pos += size(i);
        } else {
            for (int i = index; i < first; ++i)
                pos -= size(i);
        }
        return pos;
    };
    rect.left = edge(m.minCol, true);
    rect.top = edge(m.minRow, false);
    rect.right = edge(m.maxCol, true) + GetColumnWidth(m.maxCol) - 1;
    rect.bottom = edge(m.maxRow, false) + GetRowHeight(m.maxRow) - 1;
    RECT rc{0, 0, 0, 0};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    RECT outer{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, inter;
    return ::IntersectRect(&inter, &outer, &rc);
}

// ---------------------------------------------------------------- resize areas

BOOL CGridCtrl::IsOverRowResizeArea(POINT pt)
{
    if (pt.x >= GetFixedColumnWidth(FALSE))
        return FALSE;
    CCellID cell = GetCellFromPoint(pt, TRUE);
    if (!IsValid(cell))
        return FALSE;
    RECT r;
    if (!GetCellRect(cell.row, cell.col, r))
        return FALSE;
    if (cell.row > 0 && pt.y < r.top + m_nResizeCaptureRange)
        return TRUE;
    return pt.y > r.bottom - m_nResizeCaptureRange;
}

BOOL CGridCtrl::IsOverColumnResizeArea(POINT pt)
{
    if (pt.y >= GetFixedRowHeight(FALSE))
        return FALSE;
    CCellID cell = GetCellFromPoint(pt, TRUE);
    if (!IsValid(cell))
        return FALSE;
    RECT r;
    if (!GetCellRect(cell.row, cell.col, r))
        return FALSE;
    if (cell.col > 0 && pt.x < r.left + m_nResizeCaptureRange)
        return TRUE;
    return pt.x > r.right - m_nResizeCaptureRange;
}

// ---------------------------------------------------------------- font

void CGridCtrl::SetFont(HFONT font, BOOL redraw)
{
    LOGFONTW lf{};
    if (!font || !::GetObjectW(font, sizeof lf, &lf))
        return;
    m_cellDefault->SetFont(&lf);
    m_cellFixedColDef->SetFont(&lf);
    m_cellFixedRowDef->SetFont(&lf);
    m_cellFixedRowColDef->SetFont(&lf);
    m_hWindowFont = font;
    if (redraw)
        Refresh();
}

HFONT CGridCtrl::GetFont() const
{
    return m_cellDefault->GetFontObject();
}
