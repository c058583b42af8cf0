// Painting: heading backgrounds, the four blocks of cells, grid lines, merged ranges, cell
// widgets, the per-grid-id markers and the frozen separators.
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridDraw.h"
#include "controls/grid/GridText.h"

namespace {

constexpr COLORREF kHeadingLine = RGB(0xBE, 0xBE, 0xBE);

enum BlockKind { kCorner, kLeft, kTop, kBody };

using griddraw::FillSolid;

// A one-pixel three-dimensional frame: top and left in one colour, right and bottom in another.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void FrameWith(HDC dc, const RECT& inclusive, COLORREF c)
{
    griddraw::Frame(dc, {inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1}, c);
}

} // namespace

void CGridCtrl::FillFixedBackground(HDC dc)
{
    RECT clip;
    if (::GetClipBox(dc, &clip) == ERROR)
        return;
    RECT visRect;
    GetVisibleNonFixedCellRange(&visRect);
    const int wfix = GetFixedColumnWidth(FALSE), hfix = GetFixedRowHeight(FALSE);
    if (clip.left < wfix && clip.top < hfix)
        FillSolid(dc, {clip.left, clip.top, wfix, hfix}, m_cellFixedRowColDef->GetBackColour());
    // Below the corner only, so the corner keeps its own colour.
    const LONG colTop = clip.top > hfix ? clip.top : hfix;
    if (clip.left < wfix && colTop < visRect.bottom)
        FillSolid(dc, {clip.left, colTop, wfix, visRect.bottom}, m_cellFixedColDef->GetBackColour());
    if (clip.top < hfix && clip.right > wfix && clip.left < visRect.right)
        FillSolid(dc, {wfix - 1, clip.top, visRect.right, hfix}, m_cellFixedRowDef->GetBackColour());
}

void CGridCtrl::DrawBlock(HDC dc, const RECT& clip, int row0, int row1, int col0, int col1, int top, int left,
                          bool cull, int blockKind, const RECT& client)
{
    // The ladder's marks take their anchors from the body cells they sit on. One lock for the
    // block, and no cell keys built while there are no marks: this runs for every visible cell.
    std::unique_lock<std::recursive_mutex> marksLock;
    if (blockKind == kBody && gridrules::IsLadder(m_nGridID))
        marksLock = std::unique_lock<std::recursive_mutex>(m_MarkLock);
    const bool anchorMarks = marksLock.owns_lock() && !m_mapLadderMarks.empty();
    int bottom = top - 1;
    for (int row = row0; row <= row1; ++row) {
        if (row < 0 || row >= m_nRows)
            continue;
        int h = m_arRowHeights[row];
        if (h <= 0)
            continue;
        RECT rect;
        rect.top = bottom + 1;
        rect.bottom = rect.top + h - 1;
        bottom = rect.bottom;
        if (cull) {
            if (rect.top > clip.bottom)
                break;
            if (rect.bottom < clip.top)
                continue;
        }
        int right = left - 1;
        for (int col = col0; col <= col1; ++col) {
            if (col < 0 || col >= m_nCols)
                continue;
            int w = GetColumnWidth(col);
            if (w <= 0)
                continue;
            rect.left = right + 1;
            rect.right = rect.left + w - 1;
            right = rect.right;
            if (anchorMarks) {
                auto it = m_mapLadderMarks.find(gridtext::MakeCellKey(col, row));
                if (it != m_mapLadderMarks.end() && it->second.kind != 0) {
                    it->second.anchorX = col == 0 ? rect.right - 2 : rect.left + 4;
                    it->second.anchorY = rect.top + 8;
                }
            }
            if (cull) {
                if (rect.left > clip.right)
                    break;
                if (rect.right < clip.left)
                    continue;
            }
            CGridCellBase* cell = GetCell(row, col);
            if (cell) {
                cell->SetCoords(row, col);
                cell->Draw(dc, row, col, rect, FALSE);
            }
            if (col != m_nCols - 1 || rect.right >= client.right)
                continue;
            if (blockKind == kTop) {
                RECT filler{rect.right + 1, rect.top, client.right - 2, rect.bottom};
                CGridCell blank;
                blank.SetGrid(this);
                DWORD state = cell ? cell->GetState() : (GVIS_FIXED | GVIS_FIXEDROW);
                blank.SetState(state & ~(GVIS_FOCUSED | GVIS_SELECTED));
                int sortCol = m_nSortColumn;
                m_nSortColumn = -1;
                blank.Draw(dc, row, col, filler, TRUE);
                m_nSortColumn = sortCol;
                if (!(state & GVIS_FIXED))
                    Draw3dRect(dc, {filler.left, filler.top, filler.right + 1, filler.bottom + 1},
                               m_cellDefault->GetBackColour(), m_crGridLineColour);
            } else if (blockKind == kBody) {
                RECT filler{rect.right + 1, rect.top, client.right - 1, rect.bottom};
                FillSolid(dc, filler, m_cellDefault->GetBackColour());
                Draw3dRect(dc, {filler.left, filler.top, filler.right + 1, filler.bottom + 1},
                           m_cellDefault->GetBackColour(), m_crGridLineColour);
            }
        }
    }
}

void CGridCtrl::DrawGridLines(HDC dc, const CCellRange& vis, const RECT& visRect, const CCellID& tl)
{
    HPEN linePen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
    HPEN headPen = ::CreatePen(PS_SOLID, 0, kHeadingLine);
    HGDIOBJ old = ::SelectObject(dc, linePen);
    const int frozenColEnd = m_nFixedCols + m_nFrozenCols, frozenRowEnd = m_nFixedRows + m_nFrozenRows;

    if (m_nGridLines == GVL_VERT || m_nGridLines == GVL_BOTH) {
        int x = GetFixedColumnWidth(FALSE);
        const int y0 = GetFixedRowHeight(FALSE);
        int headBottom = 0;
        for (int r = 0; r < m_nHeadingRows && r < m_nRows; ++r)
            headBottom += m_arRowHeights[r];
        int col = m_nFixedCols;
        if (col == frozenColEnd && tl.col > col)
            col = tl.col;
        while (col <= vis.maxCol) {
            if (col >= 0 && col < m_nCols) {
                int w = GetColumnWidth(col);
                if (w > 0) {
                    x += w;
                    if (!m_setNoVertLineCols.count(col)) {
                        ::MoveToEx(dc, x - 1, y0, nullptr);
                        ::LineTo(dc, x - 1, visRect.bottom);
                        if (m_nHeadingRows != 0 && headBottom > y0) {
                            ::SelectObject(dc, headPen);
                            ::MoveToEx(dc, x - 1, y0, nullptr);
                            ::LineTo(dc, x - 1, headBottom);
                            ::SelectObject(dc, linePen);
                        }
                    }
                }
            }
            ++col;
            if (col == frozenColEnd && tl.col > col)
                col = tl.col;
        }
    }
    if (m_nGridLines == GVL_HORZ || m_nGridLines == GVL_BOTH) {
        int y = GetFixedRowHeight(FALSE);
        const int x0 = GetFixedColumnWidth(FALSE);
        int row = m_nFixedRows;
        if (row == frozenRowEnd && tl.row > row)
            row = tl.row;
        while (row <= vis.maxRow) {
            if (row >= 0 && row < m_nRows) {
                int h = m_arRowHeights[row];
                if (h > 0) {
                    ::SelectObject(dc, row < m_nHeadingRows ? headPen : linePen);
                    y += h;
                    if (!m_setNoHorzLineRows.count(row)) {
                        ::MoveToEx(dc, x0, y - 1, nullptr);
                        ::LineTo(dc, visRect.right, y - 1);
                    }
                }
            }
            ++row;
            if (row == frozenRowEnd && tl.row > row)
                row = tl.row;
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(linePen);
    ::DeleteObject(headPen);
}

void CGridCtrl::DrawMarkerSquare(HDC dc, int row, int col, int value)
{
    RECT cell;
    if (!GetCellRect(row, col, cell))
        return;
    COLORREF c = value == 0 ? RGB(0, 0, 0) : value == 1 ? COLORREF(0xFF3200) : COLORREF(0x0000FF);
    RECT sq{cell.left + 3, cell.bottom - 8, cell.left + 8, cell.bottom - 3};
    FillSolid(dc, sq, c);
}

void CGridCtrl::DrawMarkers(HDC dc)
{
    auto drawValues = [&](bool column1) {
        for (const auto& [key, value] : m_mapDrawValue) {
            int col = 0, row = 0;
            if (value <= -1 || !gridtext::ParseCellKey(key, col, row))
                continue;
            DrawMarkerSquare(dc, row, column1 ? 1 : col, value);
        }
    };
    auto hoverFrames = [&]() {
        for (const RECT& r : m_rcHoverFrame)
            if (r.right > r.left && r.bottom > r.top)
                FrameWith(dc, r, m_crFrame);
    };
    const gridrules::MarkerRule* rule = gridrules::FindMarkerRule(m_nGridID);
    if (!rule)
        return;
    switch (rule->marker) {
    case gridrules::Marker::DrawnValues:
        drawValues(false);
        break;
    case gridrules::Marker::DrawnValuesInColumn1:
        drawValues(true);
        break;
    case gridrules::Marker::HeadingMark:
        if (m_nHeadingMark > -1)
            DrawMarkerSquare(dc, 0, 0, m_nHeadingMark);
        break;
    case gridrules::Marker::StrikeFrame: {
        POINT o;
        RECT row1;
        if (GetCellOrigin(1, 2, o) && GetCellRect(1, 2, row1))
            FrameWith(dc, {o.x, o.y, o.x + 51, row1.bottom}, RGB(0, 0, 0));
        break;
    }
    case gridrules::Marker::Ladder: {
        RECT price;
        if (GetCellRect(0, 3, price))
            FrameWith(dc, price, RGB(0, 0, 0));
        hoverFrames();
        std::lock_guard<std::recursive_mutex> lock(m_MarkLock);
        for (const auto& [key, mark] : m_mapLadderMarks) {
            if (mark.kind == 0 || mark.anchorX <= 0)
                continue;
            if (mark.col == 0)
                DrawLadderMarks(dc, mark.anchorX, mark.anchorY, mark.anchorX + 52, mark.anchorY + 17 * mark.value);
            else
                DrawLadderMarks(dc, mark.anchorX, mark.anchorY, mark.anchorX - 56, mark.anchorY - 17 * mark.value);
        }
        break;
    }
    case gridrules::Marker::HoverFrames:
        hoverFrames();
        break;
    }
}

void CGridCtrl::PaintAll(HDC dc)
{
    RECT clip;
    if (!m_bAllowDraw || ::GetClipBox(dc, &clip) == ERROR)
        return;
    FillFixedBackground(dc);

    RECT client{0, 0, 0, 0};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    const int hf = GetFixedRowHeight(TRUE), wf = GetFixedColumnWidth(TRUE);
    const CCellID tl = GetTopLeftNonFixedCell();
    RECT visRect;
    const CCellRange vis = GetVisibleNonFixedCellRange(&visRect);
    if (m_bVirtualMode)
        SendCacheHint(vis);

    // The plain cells' font, selected once: a cell then selects only a font of its own.
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = m_cellDefault->GetFontObject())
        oldFont = ::SelectObject(dc, font);
    const int fixedRowEnd = m_nFixedRows + m_nFrozenRows - 1, fixedColEnd = m_nFixedCols + m_nFrozenCols - 1;
    DrawBlock(dc, clip, 0, fixedRowEnd, 0, fixedColEnd, 0, 0, false, kCorner, client);
    DrawBlock(dc, clip, tl.row, vis.maxRow, 0, fixedColEnd, hf, 0, true, kLeft, client);
    DrawBlock(dc, clip, 0, fixedRowEnd, tl.col, vis.maxCol, 0, wf, true, kTop, client);
    DrawBlock(dc, clip, tl.row, vis.maxRow, tl.col, vis.maxCol, hf, wf, true, kBody, client);

    DrawGridLines(dc, vis, visRect, tl);

    m_bPaintingMerged = TRUE;
    for (int i = 0; i < static_cast<int>(m_arMerged.size()); ++i) {
        m_nPaintingMerged = i;
        const CCellRange& m = m_arMerged[i];
        RECT rect;
        if (!GetMergedRect(i, rect))
            continue;
        CGridCellBase* cell = GetCell(m.minRow, m.minCol);
        if (!cell)
            continue;
        rect.right--;
        rect.bottom--;
        // A range that starts in the scrolling area must not paint over the headings.
        int saved = ::SaveDC(dc);
        RECT area{m.minCol > fixedColEnd ? wf : 0, m.minRow > fixedRowEnd ? hf : 0, client.right, client.bottom};
        ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        cell->SetCoords(m.minRow, m.minCol);
        cell->Draw(dc, m.minRow, m.minCol, rect, TRUE);
        ::RestoreDC(dc, saved);
    }
    m_bPaintingMerged = FALSE;
    m_nPaintingMerged = -1;

    for (const auto& [key, button] : m_mapCellButton) {
        RECT rect;
        if (GetCellRect(button.row, button.col, rect))
            DrawCellButton(dc, rect, FALSE);
    }
    for (auto& [key, box] : m_mapCheckBox)
        DrawCheckBox(dc, box);

    DrawMarkers(dc);

    if (m_nFrozenRows > 0 || m_nFrozenCols > 0) {
        HPEN pen = ::CreatePen(PS_SOLID, 0, m_nHeadingRows == m_nFrozenRows ? kHeadingLine : RGB(0, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, pen);
        if (m_nFrozenRows > 0) {
            ::MoveToEx(dc, 0, hf - 1, nullptr);
            ::LineTo(dc, client.right, hf - 1);
        }
        if (m_nFrozenCols > 0) {
            ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
            ::MoveToEx(dc, wf, 0, nullptr);
            ::LineTo(dc, wf, client.bottom);
        }
        ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
    }

    if (oldFont)
        ::SelectObject(dc, oldFont);
    if (m_bVirtualMode)
        SendCacheHint(CCellRange(-1, -1, -1, -1));
}
