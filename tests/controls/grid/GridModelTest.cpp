// The grid's data model, layout, cells, focus, selection, copy text and sorting.
#include <gtest/gtest.h>

#include "GridTestHost.h"
#include "controls/grid/GridCtrl.h"

namespace {

// A grid with a heading row, a heading column and one text per cell "r,c".
void Fill(CGridCtrl& g)
{
    for (int r = 0; r < g.GetRowCount(); ++r)
        for (int c = 0; c < g.GetColumnCount(); ++c)
            g.SetCellText(r, c, std::to_wstring(r) + L"," + std::to_wstring(c));
}

} // namespace

TEST(GridModel, NewGridDefaults)
{
    CGridCtrl g;
    EXPECT_EQ(g.GetRowCount(), 0);
    EXPECT_EQ(g.GetColumnCount(), 0);
    EXPECT_EQ(g.GetGridLines(), GVL_BOTH);
    EXPECT_EQ(g.GetGridLineColor(), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(g.GetFrameFocusCell());
    EXPECT_TRUE(g.GetDoubleBuffering());
    EXPECT_EQ(g.GetSortColumn(), -1);
    EXPECT_EQ(g.GetGridId(), 0) << "a grid forwards nothing until it has an id";
    EXPECT_EQ(g.GetHeadingColour(), COLORREF(0xF3EDE7));
    EXPECT_TRUE(CGridCtrl::RegisterWindowClass()) << "registering again succeeds";
}

TEST(GridModel, CellDefaultsResolveThroughDefaultCell)
{
    CGridCtrl g(3, 3, 1, 1);
    CGridCellBase* cell = g.GetCell(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFormat(), 0x8824u);
    EXPECT_EQ(cell->GetMargin(), g.GetDefaultCell(FALSE, FALSE)->GetMargin());
    EXPECT_EQ(cell->GetTextColour(), kUnsetColour);
    EXPECT_EQ(cell->GetBackColour(), kUnsetColour);
    EXPECT_EQ(cell->GetFontObject(), g.GetDefaultCell(FALSE, FALSE)->GetFontObject());
    EXPECT_EQ(g.GetCellState(0, 1) & 0x30, 0x30u);
    EXPECT_EQ(g.GetCellState(1, 0) & 0x50, 0x50u);
    EXPECT_EQ(g.GetCellState(1, 1) & 0x70, 0u);
}

TEST(GridModel, CellsWithTheSameOwnFontShareOneLiveFontObject)
{
    CGridCtrl g(3, 3, 1, 1);
    LOGFONTW bold = *g.GetDefaultCell(FALSE, FALSE)->GetFont();
    bold.lfWeight = FW_BOLD;
    ASSERT_TRUE(g.SetCellFont(1, 1, &bold));
    ASSERT_TRUE(g.SetCellFont(2, 2, &bold));
    HFONT first = g.GetCell(1, 1)->GetFontObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g.GetCell(2, 2)->GetFontObject(), first);
    LOGFONTW seen{};
    ASSERT_EQ(::GetObjectW(first, sizeof seen, &seen), static_cast<int>(sizeof seen))
        << "not deleted by the second ask";
    EXPECT_EQ(seen.lfWeight, FW_BOLD);

    LOGFONTW light = bold;
    light.lfWeight = FW_LIGHT;
    ASSERT_TRUE(g.SetCellFont(2, 2, &light));
    HFONT second = g.GetCell(2, 2)->GetFontObject();
    ASSERT_EQ(::GetObjectW(second, sizeof seen, &seen), static_cast<int>(sizeof seen));
    EXPECT_EQ(seen.lfWeight, FW_LIGHT) << "another record gets its own font";
}

TEST(GridModel, CellResetCopyAndDefaultCellRules)
{
    CGridCtrl g(2, 2, 0, 0);
    CGridCell a, b;
    a.SetGrid(&g);
    a.SetText(L"x");
    a.SetTipText(L"tip");
    a.SetTipEnabled(TRUE);
    a.SetFormat(static_cast<DWORD>(-1));
    a.Reset();
    EXPECT_EQ(a.GetTipText(), L"tip") << "reset keeps the tip text";
    EXPECT_EQ(a.GetText(), L"");
    EXPECT_FALSE(a.IsTipEnabled());

    a.SetGrid(&g);
    a.SetTipEnabled(TRUE);
    b.CopyFrom(a);
    EXPECT_EQ(b.GetTipText(), L"");
    EXPECT_FALSE(b.IsTipEnabled());
    EXPECT_EQ(b.GetGrid(), &g);
    EXPECT_EQ(b.GetFormat(), 0x8824u) << "the unset format arrives resolved";

    CGridDefaultCell* def = g.GetDefaultCell(FALSE, FALSE);
    def->SetState(GVIS_SELECTED);
    def->SetData(42);
    EXPECT_EQ(def->GetState(), static_cast<DWORD>(GVIS_READONLY));
    EXPECT_EQ(def->GetData(), 0);
}

TEST(GridModel, TextExtentOfMultiLineAndVerticalText)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 2, 2, 0, 0);
    CGridCellBase* cell = g.GetCell(0, 0);
    cell->SetFormat(DT_WORDBREAK);
    SIZE wide = cell->GetTextExtent(L"WWWWWWWWWW");
    SIZE two = cell->GetTextExtent(L"WWWWWWWWWW\nW");
    EXPECT_EQ(two.cx, wide.cx) << "as wide as its widest line";
    EXPECT_GT(two.cy, wide.cy);

    CGridCellBase* v = g.GetCell(1, 1);
    SIZE flat = v->GetTextExtent(L"ABCDEFGH");
    LOGFONTW lf = *v->GetFont();
    lf.lfEscapement = 900;
    v->SetFont(&lf);
    SIZE up = v->GetTextExtent(L"ABCDEFGH");
    EXPECT_EQ(up.cx, flat.cy);
    EXPECT_EQ(up.cy, flat.cx + 4 * v->GetMargin());
}

TEST(GridModel, CountsRowsAndMergedRanges)
{
    CGridCtrl g(5, 4, 1, 1);
    EXPECT_EQ(g.InsertRow(L"x", 0), -1) << "inside the fixed rows";
    EXPECT_EQ(g.InsertRow(L"x", 5), -1) << "beyond the rows";
    int row = g.InsertRow(L"new", 2);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(g.GetRowCount(), 6);
    EXPECT_EQ(g.GetCellText(2, 0), L"new");

    EXPECT_TRUE(g.DeleteRow(0));
    EXPECT_EQ(g.GetFixedRowCount(), 0) << "deleting a fixed row lowers the fixed count";
    EXPECT_FALSE(g.DeleteRow(99));

    CGridCtrl m(4, 4, 1, 0);
    EXPECT_EQ(m.MergeCells({2, 1, 1, 2}), -1);
    EXPECT_EQ(m.MergeCells({1, 1, 4, 2}), -1);
    EXPECT_EQ(m.MergeCells({1, 1, 2, 2}), 0);
    EXPECT_EQ(m.GetMergedRange(2, 2), CCellID(1, 1));
    EXPECT_EQ(m.GetMergedRange(3, 3), CCellID(3, 3));

    CGridCtrl h(3, 2, 1, 0);
    h.SetFixedRowsBackColour(5);
    EXPECT_EQ(h.GetHeadingRowCount(), 5);
    EXPECT_EQ(h.GetFrozenRowCount(), 0) << "frozen count unchanged when n exceeds the rows";
    EXPECT_EQ(h.GetCell(2, 1)->GetBackColour(), COLORREF(0xF3EDE7));
}

TEST(GridModel, GetCellBoundsAndVirtualMode)
{
    CGridCtrl g(3, 3, 1, 1);
    EXPECT_EQ(g.GetCell(-1, 0), nullptr);
    EXPECT_EQ(g.GetCell(3, 0), nullptr);
    EXPECT_EQ(g.GetCell(0, 3), nullptr);

    CGridCtrl v;
    v.SetVirtualMode(TRUE);
    v.SetCallbackFunc(
        [](GRID_DISPINFO* info, LPARAM) -> BOOL {
            info->item.text = L"v" + std::to_wstring(info->item.row) + L"." + std::to_wstring(info->item.col);
            return TRUE;
        },
        0);
    v.SetColumnCount(3);
    v.SetRowCount(4);
    v.SetFixedRowCount(1);
    v.SetFixedColumnCount(1);
    EXPECT_EQ(v.GetCell(4, 0), nullptr);
    CGridCellBase* a = v.GetCell(1, 1);
    EXPECT_EQ(a->GetText(), L"v1.1");
    CGridCellBase* b = v.GetCell(2, 2);
    EXPECT_EQ(a, b) << "one shared cell";
    EXPECT_EQ(a->GetText(), L"v2.2");
    EXPECT_EQ(v.GetCell(0, 1)->GetState() & 0x30, 0x30u);
    EXPECT_EQ(v.GetCell(1, 0)->GetState() & 0x50, 0x50u);
    v.SetFocusCell(2, 1);
    EXPECT_EQ(v.GetCell(2, 1)->GetState() & GVIS_FOCUSED, static_cast<DWORD>(GVIS_FOCUSED));
}

TEST(GridModel, ChangingFixedCountsRemarksTheCellsThatMove)
{
    // 0x10 fixed, 0x20 in a fixed row, 0x40 in a fixed column.
    CGridCtrl g(4, 4, 1, 1);
    g.SetCellBackColour(2, 2, RGB(1, 2, 3));
    ASSERT_TRUE(g.SetFixedRowCount(3));
    EXPECT_EQ(g.GetCellState(2, 2) & 0x70, 0x30u);
    EXPECT_EQ(g.GetCell(2, 2)->GetBackColour(), kUnsetColour) << "a cell entering the band drops its own colour";
    ASSERT_TRUE(g.SetFixedColumnCount(3));
    EXPECT_EQ(g.GetCellState(2, 2) & 0x70, 0x70u);
    EXPECT_EQ(g.GetCellState(3, 2) & 0x70, 0x50u);

    ASSERT_TRUE(g.SetFixedRowCount(1));
    EXPECT_EQ(g.GetCellState(2, 2) & 0x70, 0x50u) << "still fixed through its column";
    EXPECT_EQ(g.GetCellState(2, 3) & 0x70, 0u);
    ASSERT_TRUE(g.SetFixedColumnCount(1));
    EXPECT_EQ(g.GetCellState(2, 2) & 0x70, 0u);
    EXPECT_EQ(g.GetCellState(0, 2) & 0x70, 0x30u) << "the heading row keeps its marks";
    EXPECT_EQ(g.GetCellState(2, 0) & 0x70, 0x50u);
}

TEST(GridModel, ValuePairIsFoundUnderTheCellItWasSetFor)
{
    CGridCtrl g(6, 6, 1, 1);
    int a = -1, b = -1;
    EXPECT_FALSE(g.GetCellValuePair(2, 5, a, b));
    g.SetCellValuePair(2, 5, 3, 4);
    ASSERT_TRUE(g.GetCellValuePair(2, 5, a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    a = b = -1;
    EXPECT_FALSE(g.GetCellValuePair(5, 2, a, b)) << "the mirrored cell has no pair";
    EXPECT_EQ(a, -1) << "outputs untouched";
}

TEST(GridModel, DefaultHeightAppliesToNewRows)
{
    CGridCtrl g;
    ApplyToDefaultCells(&g, 20);
    g.SetColumnCount(2);
    g.SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(g.GetRowHeight(r), 20);
}

TEST(GridModel, FocusCellMovesPastFixedCells)
{
    CGridCtrl g(5, 5, 2, 1);
    g.SetFocusCell(0, 0);
    EXPECT_EQ(g.GetFocusCell(), CCellID(2, 1));
}

TEST(GridModel, CopyTextOfSelection)
{
    CGridCtrl g(6, 5, 1, 1);
    Fill(g);
    g.SetSelectedRange(1, 1, 2, 3);
    EXPECT_EQ(g.GetSelectionText(), L"1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3");

    // An unselected cell inside the covering range gives an empty field.
    g.SetCellState(2, 2, g.GetCellState(2, 2) & ~GVIS_SELECTED);
    EXPECT_EQ(g.GetSelectionText(), L"1,1\t1,2\t1,3\r\n2,1\t\t2,3");

    // Hidden rows and columns leave no field and no tab.
    g.SetSelectedRange(1, 1, 3, 3);
    g.SetRowHeight(2, 0);
    g.SetColumnWidth(2, 0);
    EXPECT_EQ(g.GetSelectionText(), L"1,1\t1,3\r\n3,1\t3,3");

    g.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_EQ(g.CopyTextFromGrid(), nullptr) << "nothing selected, nothing copied";
}

TEST(GridModel, DeleteSkipsReadOnlyAndOwnerVetoes)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 4, 4, 1, 1);
    Fill(g);
    g.SetCellState(1, 2, g.GetCellState(1, 2) | GVIS_READONLY);
    host.notifyAnswer = [](int code, int row, int col) -> LRESULT {
        return code == GVN_BEGINLABELEDIT && row == 2 && col == 2 ? -1 : 0;
    };
    g.SetSelectedRange(1, 1, 2, 2);
    g.ClearSelectedCells();
    EXPECT_EQ(g.GetCellText(1, 1), L"");
    EXPECT_EQ(g.GetCellText(1, 2), L"1,2") << "read-only";
    EXPECT_EQ(g.GetCellText(2, 2), L"2,2") << "vetoed by the owner";
    EXPECT_EQ(g.GetCellText(2, 1), L"");
    EXPECT_TRUE(g.GetCellState(1, 1) & GVIS_MODIFIED);
}

TEST(GridModel, SelectAllNotifiesEvenWithoutSelection)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 4, 4, 1, 1);
    g.EnableSelection(FALSE);
    g.SelectAllCells();
    ASSERT_EQ(host.Count(WM_NOTIFY, GVN_SELCHANGING), 1);
    ASSERT_EQ(host.Count(WM_NOTIFY, GVN_SELCHANGED), 1);
    EXPECT_EQ(g.GetSelectedCount(), 0);
    g.EnableSelection(TRUE);
    g.SelectAllCells();
    EXPECT_EQ(g.GetSelectedCount(), 9);
}

// ---------------------------------------------------------------- sorting

TEST(GridSort, KindsAndDirection)
{
    CGridCtrl g(6, 2, 1, 0);
    const wchar_t* names[] = {L"나", L"다", L"가", L"", L"라"};
    const wchar_t* amounts[] = {L"1,234", L"  -5", L"", L"12", L"999"};
    for (int r = 1; r < 6; ++r) {
        g.SetCellText(r, 0, names[r - 1]);
        g.SetCellText(r, 1, amounts[r - 1]);
    }
    g.SetSortKind(0, 1);
    g.SetSortKind(1, 2);

    ASSERT_TRUE(g.SortByColumn(1, TRUE));
    std::vector<std::wstring> got;
    for (int r = 1; r < 6; ++r)
        got.push_back(g.GetCellText(r, 1));
    EXPECT_EQ(got, (std::vector<std::wstring>{L"  -5", L"", L"12", L"999", L"1,234"}))
        << "numbers with separators sort as numbers; empty counts as 0";

    ASSERT_TRUE(g.SortByColumn(0, FALSE));
    got.clear();
    for (int r = 1; r < 6; ++r)
        got.push_back(g.GetCellText(r, 0));
    EXPECT_EQ(got, (std::vector<std::wstring>{L"라", L"다", L"나", L"가", L""}));
    EXPECT_EQ(g.GetCellText(1, 1), L"999") << "whole rows move";
}

static int CompareNumbersEachTime(const CGridCellBase* a, const CGridCellBase* b, LPARAM data)
{
    return CGridCtrl::CompareCellNumber(a, b, data);
}

TEST(GridSort, NumbersParsedOnceSortAsWhenParsedAtEachComparison)
{
    // The number sort parses each row once; an owner compare that parses at every comparison
    // must give the same rows in the same places, equal numbers included, both ways.
    const wchar_t* amounts[] = {L"1,234", L"  -5",  L"",           L"12",  L"999", L"12", L"-5", L"0",
                                L"x",     L"1,234", L"-1,000,000", L"3.5", L"12",  L"7",  L"-0"};
    const int n = static_cast<int>(std::size(amounts));
    for (BOOL ascending : {TRUE, FALSE}) {
        CGridCtrl once(n + 1, 2, 1, 0), each(n + 1, 2, 1, 0);
        for (CGridCtrl* g : {&once, &each})
            for (int r = 1; r <= n; ++r) {
                g->SetCellText(r, 0, amounts[r - 1]);
                g->SetCellText(r, 1, std::to_wstring(r));
            }
        once.SetSortKind(0, 2);
        each.SetCompareFunction(&CompareNumbersEachTime);
        ASSERT_TRUE(once.SortByColumn(0, ascending));
        ASSERT_TRUE(each.SortByColumn(0, ascending));
        for (int r = 1; r <= n; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(once.GetCellText(r, 1), each.GetCellText(r, 1));
            EXPECT_EQ(once.GetCellText(r, 0), each.GetCellText(r, 0));
        }
    }
}

TEST(GridSort, UnsortableColumnStillMovesMark)
{
    CGridCtrl g(4, 3, 1, 0);
    g.SetCellText(1, 2, L"b");
    g.SetCellText(2, 2, L"a");
    g.SetSortKind(0, 1);
    g.SetSelectedRange(1, 0, 2, 2);
    EXPECT_FALSE(g.SortByColumn(2, TRUE)) << "absent from a non-empty kind map";
    EXPECT_EQ(g.GetCellText(1, 2), L"b");
    EXPECT_EQ(g.GetSortColumn(), 2);
    EXPECT_EQ(g.GetSelectedCount(), 0);
}

TEST(GridSort, TenThousandEqualAndSortedRowsStayShallow)
{
    // Equal keys and presorted keys must neither recurse deeply nor reorder equal rows.
    CGridCtrl g(10001, 2, 1, 0);
    for (int r = 1; r <= 10000; ++r) {
        g.SetCellText(r, 0, L"same");
        g.SetCellText(r, 1, std::to_wstring(r));
    }
    g.SetSortKind(0, 1);
    ASSERT_TRUE(g.SortByColumn(0, TRUE));
    EXPECT_EQ(g.GetCellText(1, 1), L"1");
    EXPECT_EQ(g.GetCellText(10000, 1), L"10000");
}

TEST(GridSort, ModifyingTheSortColumnClearsTheMark)
{
    CGridCtrl g(4, 2, 1, 0);
    g.SetSortKind(0, 1);
    g.SortByColumn(0, TRUE);
    g.SetCellText(2, 1, L"x");
    EXPECT_EQ(g.GetSortColumn(), 0);
    g.SetCellText(2, 0, L"x");
    EXPECT_EQ(g.GetSortColumn(), -1);
    g.SortByColumn(0, TRUE);
    g.DeleteRow(1);
    EXPECT_EQ(g.GetSortColumn(), -1) << "deleting a row clears the sort mark";
}
