// Geometry in a window: scroll bars, frozen columns, scrolling into view, virtual mode's paint
// hints and sort, and the title tip.
#include <gtest/gtest.h>

#include "GridTestHost.h"
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridSupport.h"

TEST(GridLayout, AttachesToADialogsCustomControl)
{
    GridTestHost host;
    CGridCtrl::RegisterWindowClass();
    HWND control =
        ::CreateWindowExW(0, L"MFCGridCtrl", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 10, 10, 300, 200,
                          host.hwnd(), reinterpret_cast<HMENU>(2013), ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    CGridCtrl g;
    ASSERT_TRUE(g.SubclassDlgItem(2013, host.hwnd()));
    EXPECT_EQ(g.GetGridId(), 2013);
    EXPECT_EQ(CGridCtrl::GridFromHandle(control), &g);
    EXPECT_TRUE(::GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    EXPECT_TRUE(g.GetDropTarget()->IsRegistered());
    g.SetColumnCount(3);
    g.SetRowCount(40);
    EXPECT_GT(g.GetVScrollMax(), 0);
    // A foreign -176 from a child with id 8 is not taken for the editor's record.
    NMHDR foreign{control, kInPlaceEditId, static_cast<UINT>(GVN_ENDLABELEDIT)};
    ::SendMessageW(control, WM_NOTIFY, kInPlaceEditId, reinterpret_cast<LPARAM>(&foreign));
}

TEST(GridLayout, ScrollBarsFollowTheContent)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 4, 3, 1, 1, RECT{0, 0, 300, 200});
    auto horizontal = [&] { return (::GetWindowLongW(g.GetSafeHwnd(), GWL_STYLE) & WS_HSCROLL) != 0; };
    EXPECT_EQ(g.GetVScrollMax(), 0);
    EXPECT_FALSE(horizontal());

    // Rows that no longer fit need the vertical bar; the width it takes makes the columns
    // (4 x 72 in a client area about 296 wide) overflow too.
    g.SetColumnCount(4);
    for (int c = 0; c < 4; ++c)
        g.SetColumnWidth(c, 72);
    EXPECT_FALSE(horizontal()) << "the columns alone fit";
    g.SetRowCount(30);
    EXPECT_GT(g.GetVScrollMax(), 0);
    EXPECT_TRUE(horizontal());
    EXPECT_GT(g.GetHScrollMax(), 0);

    // A client area smaller than the headings shows no bars at all.
    g.SetRowHeight(0, 400);
    EXPECT_EQ(::GetWindowLongW(g.GetSafeHwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

TEST(GridLayout, FrozenColumnsStayWhileTheRestScrolls)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 30, 12, 1, 1, RECT{0, 0, 300, 200});
    ASSERT_TRUE(g.SetFrozenColumnCount(1));
    POINT before;
    ASSERT_TRUE(g.GetCellOrigin(5, 1, before));
    ::SendMessageW(g.GetSafeHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
    ::SendMessageW(g.GetSafeHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(g.GetTopLeftNonFixedCell().col, 4);
    POINT after;
    ASSERT_TRUE(g.GetCellOrigin(5, 1, after));
    EXPECT_EQ(after.x, before.x) << "the frozen column does not move";
    POINT gone;
    EXPECT_FALSE(g.GetCellOrigin(5, 2, gone)) << "scrolled out of view";
    EXPECT_EQ(g.GetCellFromPoint(POINT{125, 30}), CCellID(1, 4));
    EXPECT_EQ(g.GetCellFromPoint(POINT{65, 30}), CCellID(1, 1));
}

TEST(GridLayout, ScrollCodesMoveEitherBarByRowsColumnsAndPages)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 40, 12, 1, 1, RECT{0, 0, 300, 200});
    g.SetRowHeight(1, 0);
    HWND w = g.GetSafeHwnd();
    auto vert = [&](UINT code) {
        ::SendMessageW(w, WM_VSCROLL, code, 0);
        return g.GetScrollPos32(SB_VERT);
    };
    auto horz = [&](UINT code) {
        ::SendMessageW(w, WM_HSCROLL, code, 0);
        return g.GetScrollPos32(SB_HORZ);
    };
    EXPECT_EQ(vert(SB_LINEDOWN), 20) << "a hidden row gives no step";
    EXPECT_EQ(vert(SB_LINEUP), 0);
    vert(SB_BOTTOM);
    EXPECT_EQ(g.GetVisibleNonFixedCellRange().maxRow, 39);
    EXPECT_EQ(vert(SB_TOP), 0);

    RECT client;
    ::GetClientRect(w, &client);
    const int page = client.right - 60;
    ASSERT_GT(g.GetHScrollMax(), page);
    EXPECT_EQ(horz(SB_PAGERIGHT), page) << "a page is the width beside the heading column";
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 0) << "the other bar stays";
    EXPECT_EQ(horz(SB_LINELEFT), page - 60);
    horz(SB_RIGHT);
    EXPECT_EQ(g.GetVisibleNonFixedCellRange().maxCol, 11);
    EXPECT_EQ(horz(SB_LEFT), 0);
}

TEST(GridLayout, EnsureVisibleAndScrollToRow)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 200, 4, 1, 1, RECT{0, 0, 300, 200});
    g.EnsureVisible(150, 2);
    CCellRange vis = g.GetVisibleNonFixedCellRange();
    EXPECT_GE(150, vis.minRow);
    EXPECT_LE(150, vis.maxRow);
    RECT r;
    ASSERT_TRUE(g.GetCellRect(150, 2, r));
    RECT client;
    ::GetClientRect(g.GetSafeHwnd(), &client);
    EXPECT_LE(r.bottom, client.bottom) << "wholly inside the window";

    g.ScrollToRow(1);
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 0);
    EXPECT_EQ(g.GetTopLeftNonFixedCell().row, 1);
    g.ScrollToRow(101);
    int mn = 0, mx = 0;
    ::GetScrollRange(g.GetSafeHwnd(), SB_VERT, &mn, &mx);
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 100 * mx / 200);
}

TEST(GridLayout, InvalidateRowsMarksOnlyTheShownFlaggedRowsInOneRegion)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 200, 4, 1, 1, RECT{0, 0, 300, 200});
    g.ScrollToRow(10);
    const HWND wnd = g.GetSafeHwnd();
    auto rowRect = [&](int row) {
        RECT r{};
        EXPECT_TRUE(g.GetCellRect(row, 1, r)) << row;
        r.top += 2; // inside the row: a band takes the grid line below its last row
        return r;
    };
    auto pending = [&](const RECT& r) {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(wnd, region, FALSE);
        const BOOL in = ::RectInRegion(region, &r);
        ::DeleteObject(region);
        return in != FALSE;
    };
    ::ValidateRect(wnd, nullptr);
    std::vector<std::uint8_t> flags(200, 0);
    EXPECT_FALSE(g.InvalidateRows(flags)) << "nothing flagged";
    flags[0] = flags[11] = flags[12] = flags[15] = flags[150] = 1; // 150 lies below the window
    EXPECT_TRUE(g.InvalidateRows(flags));
    for (int row : {0, 11, 12, 15})
        EXPECT_TRUE(pending(rowRect(row))) << row;
    for (int row : {10, 13, 14, 16})
        EXPECT_FALSE(pending(rowRect(row))) << row;

    ::ValidateRect(wnd, nullptr);
    flags.assign(200, 0);
    flags[150] = 1;
    EXPECT_FALSE(g.InvalidateRows(flags)) << "a row out of sight asks for no paint";
}

TEST(GridLayout, VirtualModeHintsAndSortsRows)
{
    GridTestHost host;
    CGridCtrl g;
    g.SetVirtualMode(TRUE);
    static std::vector<int> values;
    values = {0, 50, 10, 40, 20, 30};
    g.SetCallbackFunc(
        [](GRID_DISPINFO* info, LPARAM) -> BOOL {
            info->item.text = std::to_wstring(values[info->item.row]);
            return TRUE;
        },
        0);
    g.SetVirtualCompare([](int a, int b, LPARAM) { return values[a] - values[b]; });
    MakeGrid(g, host, 100, 6, 2, 1, 0);
    HDC dc = ::GetDC(g.GetSafeHwnd());
    g.PaintAll(dc);
    ::ReleaseDC(g.GetSafeHwnd(), dc);
    ASSERT_EQ(host.Count(WM_NOTIFY, GVN_ODCACHEHINT), 2);
    EXPECT_EQ(host.messages.front().row, 1) << "the visible range first";
    EXPECT_EQ(host.messages.back().row, -1) << "then all -1";

    ASSERT_TRUE(g.SortItems(nullptr, 0, FALSE, 0, 1, -1));
    std::vector<std::wstring> shown;
    for (int r = 1; r < 6; ++r)
        shown.push_back(g.GetCell(r, 0)->GetText());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"50", L"40", L"30", L"20", L"10"}));
    EXPECT_FALSE(g.SetCellText(1, 0, L"x")) << "no cell objects in virtual mode";
}

TEST(GridLayout, TitleTipShowsOnlyTextThatDoesNotFit)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 3000, 4, 2, 1, 0);
    ::SetFocus(g.GetSafeHwnd());
    CTitleTip tip;
    ASSERT_TRUE(tip.Create(g.GetSafeHwnd()));
    tip.Show(RECT{0, 20, 60, 39}, L"ab");
    EXPECT_FALSE(tip.IsVisible()) << "a text that fits shows no tip";
    tip.ShowAlways(RECT{0, 20, 60, 39}, L"ab");
    EXPECT_TRUE(tip.IsVisible());
    tip.Hide();
    tip.Show(RECT{0, 20, 60, 39}, L"아주 긴 종목 이름이 칸을 넘습니다");
    EXPECT_TRUE(tip.IsVisible());
    tip.Hide();
    tip.Show(RECT{0, 0, 0, 0}, L"아주 긴 종목 이름이 칸을 넘습니다");
    EXPECT_FALSE(tip.IsVisible()) << "an empty rectangle shows nothing";

    // The grid's own tip over a data cell of grid 3000.
    g.SetCellText(2, 1, L"아주 긴 종목 이름이 칸을 넘습니다");
    POINT p = CellCentre(g, 2, 1);
    ::SendMessageW(g.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_TRUE(g.GetTitleTip()->IsVisible());
    ::SendMessageW(g.GetSafeHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(g.GetTitleTip()->IsVisible()) << "scrolling hides the tip";
}
