#pragma once
// The paged lists of the customer screens (20 rows a page, or as the screen says): the page the
// next request asks for, the range its query was made with, and what a reply of a page does to
// the grid. A page-1 reply empties the grid's data rows; a later page appends below them. After
// the rows are in: "다음" is enabled by a full page, the first row of a later page (or row 1 of
// a first page) is marked RGB(255, 235, 235), scrolled into view and focused.
//
// "다음" asks for the next page of the range its query was made with: a date typed into a
// picker afterwards (which queries nothing) never mixes another range into the list. A list may
// also name the grid that loses its mark, and the column a new query sorts it by again, as soon
// as a page is asked for.
#include "controls/grid/CellKit.h"
#include "controls/grid/GridCtrl.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CPagedList {
public:
    explicit CPagedList(int pageRows = 20) : m_nPageRows(pageRows) {}

    // What asking for a page does to `grid`: its mark goes; a new query also sorts it by
    // `sortColumn` (newest first), -1 for none.
    void ResetOnRequest(CGridCtrl& grid, int sortColumn = -1)
    {
        m_pResetGrid = &grid;
        m_nResetSort = sortColumn;
    }
    // A new query over [from, to] (seconds since 1970): page 1, nothing shown yet.
    std::uint32_t Start(std::int64_t from = 0, std::int64_t to = 0);
    // The next page of the same query.
    std::uint32_t Next();
    std::uint32_t Page() const { return m_nPage; }
    std::int64_t From() const { return m_nFrom; }
    std::int64_t To() const { return m_nTo; }
    int RowsShown() const { return m_nRowsShown; }
    int LastPageRows() const { return m_nLastRows; }
    int PageRows() const { return m_nPageRows; }

    // A page of `count` rows arrived: on page 1 the data rows go, then the grid gets room for
    // the new rows. Returns the grid row of the first new one.
    int BeginPage(CGridCtrl& grid, int count);
    // A page of `rows` in: each in a grid row of height 20, written by `fill(gridRow, row)`, its
    // cells in their columns' formats.
    template <class Row, class Fill>
    void AddRows(CGridCtrl& grid, const std::vector<Row>& rows, std::span<const cellkit::Column> columns, Fill fill)
    {
        const int first = BeginPage(grid, static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = first + static_cast<int>(i);
            grid.SetRowHeight(r, 20);
            fill(r, rows[i]);
            cellkit::FormatRow(grid, r, columns);
        }
    }
    // After the rows: "다음" (`next`) by the row count, the mark, the scroll and the focus.
    void EndPage(CGridCtrl& grid, HWND next);
    // A column that narrows when the rows need the vertical scroll bar.
    void FitColumn(CGridCtrl& grid, int col, int wide, int narrow, int moreThanRows) const;

private:
    void ResetGrid(bool sort) const;

    int m_nPageRows;
    CGridCtrl* m_pResetGrid = nullptr;
    int m_nResetSort = -1;
    std::uint32_t m_nPage = 1;
    std::int64_t m_nFrom = 0, m_nTo = 0;
    int m_nRowsShown = 0;
    int m_nLastRows = 0;
};
