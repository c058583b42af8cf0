#include "screenbase/frames/PagedList.h"

#include "screenbase/frames/CustomerFrame.h"

std::uint32_t CPagedList::Start(std::int64_t from, std::int64_t to)
{
    m_nFrom = from;
    m_nTo = to;
    m_nRowsShown = 0;
    ResetGrid(true);
    return m_nPage = 1;
}

std::uint32_t CPagedList::Next()
{
    ResetGrid(false);
    return ++m_nPage;
}

void CPagedList::ResetGrid(bool sort) const
{
    if (!m_pResetGrid)
        return;
    if (sort && m_nResetSort >= 0)
        m_pResetGrid->SortByColumn(m_nResetSort, FALSE);
    m_pResetGrid->HighlightRow(-1, 0);
}

int CPagedList::BeginPage(CGridCtrl& grid, int count)
{
    m_nLastRows = count < 0 ? 0 : count;
    if (m_nPage <= 1) {
        grid.HighlightRow(-1, 0);
        grid.SetRowCount(grid.GetFixedRowCount());
        m_nRowsShown = 0;
    }
    const int first = grid.GetFixedRowCount() + m_nRowsShown;
    m_nRowsShown += m_nLastRows;
    grid.SetRowCount(grid.GetFixedRowCount() + m_nRowsShown);
    return first;
}

void CPagedList::EndPage(CGridCtrl& grid, HWND next)
{
    if (next)
        ::EnableWindow(next, m_nLastRows >= m_nPageRows ? TRUE : FALSE);
    int mark = -1;
    if (m_nPage > 1)
        mark = m_nLastRows > 0 ? grid.GetFixedRowCount() + m_nRowsShown - m_nLastRows : -1;
    else if (m_nRowsShown > 0)
        mark = grid.GetFixedRowCount();
    grid.HighlightRow(mark, customer::kNewPageRow);
    if (mark >= 0 && m_nPage > 1) {
        grid.ScrollToRow(mark);
        grid.SetFocusCell(mark, 0);
    }
    grid.ResetScrollBars();
    grid.Refresh();
}

void CPagedList::FitColumn(CGridCtrl& grid, int col, int wide, int narrow, int moreThanRows) const
{
    grid.SetColumnWidth(col, m_nRowsShown > moreThanRows ? narrow : wide);
}
