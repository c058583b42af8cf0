// Painting checked by pixels: heading and body colours, grid lines, merged ranges, selection,
// markers, the frozen separators and the cells' text.
#include <gtest/gtest.h>

#include <optional>

#include "GridTestHost.h"
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridDraw.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kCorner = RGB(10, 20, 30);
constexpr COLORREF kFixedRow = RGB(200, 40, 40);
constexpr COLORREF kFixedCol = RGB(40, 200, 40);
constexpr COLORREF kBody = RGB(255, 255, 240);

// A 32-bit DIB the grid paints into; pixels read back exactly.
class Canvas {
public:
    Canvas(int w, int h, COLORREF fill) : m_w(w), m_h(h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bmp.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
        m_dc.emplace(nullptr, m_bmp);
        m_dc->FillSolidRect(0, 0, w, h, fill);
    }
    ~Canvas() { m_dc.reset(); } // the bitmap leaves the DC before it is deleted
    HDC dc() const { return m_dc->GetSafeHdc(); }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        DWORD p = m_bits[y * m_w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int m_w, m_h;
    CBitmap m_bmp;
    std::optional<CMemoryDC> m_dc;
    DWORD* m_bits = nullptr;
};

// 6 rows x 4 columns of 60 x 20 pixels, one heading row and one heading column.
class GridPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGrid(grid, host, 100, 6, 4, 1, 1, RECT{0, 0, 300, 200});
        grid.GetDefaultCell(TRUE, TRUE)->SetBackColour(kCorner);
        grid.GetDefaultCell(TRUE, FALSE)->SetBackColour(kFixedRow);
        grid.GetDefaultCell(FALSE, TRUE)->SetBackColour(kFixedCol);
        grid.GetDefaultCell(FALSE, FALSE)->SetBackColour(kBody);
    }
    std::unique_ptr<Canvas> Paint()
    {
        RECT rc;
        ::GetClientRect(grid.GetSafeHwnd(), &rc);
        auto c = std::make_unique<Canvas>(rc.right, rc.bottom, kBody);
        grid.PaintAll(c->dc());
        return c;
    }
    GridTestHost host;
    CGridCtrl grid;
};

} // namespace

TEST_F(GridPaint, HeadingAreasBodyAndGridLines)
{
    auto c = Paint();
    EXPECT_EQ(c->At(2, 2), kCorner);
    EXPECT_EQ(c->At(62, 2), kFixedRow);
    EXPECT_EQ(c->At(2, 42), kFixedCol);
    EXPECT_EQ(c->At(122, 42), kBody);
    EXPECT_EQ(c->At(119, 45), RGB(0xC0, 0xC0, 0xC0)) << "vertical grid line at a column's last pixel";
    EXPECT_EQ(c->At(130, 39), RGB(0xC0, 0xC0, 0xC0)) << "horizontal grid line at a row's last pixel";
    EXPECT_EQ(c->At(119, 10), RGB(0xBE, 0xBE, 0xBE)) << "heading cells draw their own edge";
    EXPECT_EQ(c->At(130, 19), RGB(0xBE, 0xBE, 0xBE));

    grid.SetGridLines(GVL_HORZ);
    c = Paint();
    EXPECT_EQ(c->At(119, 45), kBody) << "no vertical lines in horizontal mode";
    EXPECT_EQ(c->At(130, 39), RGB(0xC0, 0xC0, 0xC0));

    grid.SetGridLines(GVL_BOTH);
    grid.SetNoVertLineCols({1});
    c = Paint();
    EXPECT_EQ(c->At(119, 45), kBody) << "a column in the no-line set has no line at its right";
    EXPECT_EQ(c->At(179, 45), RGB(0xC0, 0xC0, 0xC0));

    // A list without rows still shows its heading's text.
    grid.SetCellText(0, 2, L"WWWW");
    for (int rows : {6, 1}) {
        grid.SetRowCount(rows);
        c = Paint();
        int ink = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 122; x < 178; ++x)
                ink += c->At(x, y) != kFixedRow;
        EXPECT_GT(ink, 10) << rows << " rows";
    }
}

TEST_F(GridPaint, CellColoursSelectionAndFocus)
{
    grid.SetCellBackColour(3, 2, RGB(0, 0, 255));
    grid.SetSelectedRange(4, 1, 4, 1);
    auto c = Paint();
    EXPECT_EQ(c->At(125, 65), RGB(0, 0, 255)) << "an own back colour is always filled";
    EXPECT_EQ(c->At(65, 85), ::GetSysColor(COLOR_HIGHLIGHT)) << "selected, not focused";

    // The focus frame is drawn in the text colour only when the option is on.
    grid.SetSelectedRange(-1, -1, -1, -1);
    grid.SetCellBackColour(2, 2, RGB(0, 255, 0));
    grid.SetCellTextColour(2, 2, RGB(255, 0, 0));
    grid.SetCellText(2, 2, L"");
    grid.SetFocusCell(2, 2);
    grid.SetCellState(2, 2, grid.GetCellState(2, 2) | GVIS_FOCUSED);
    c = Paint();
    EXPECT_EQ(c->At(120, 45), RGB(255, 0, 0)) << "focus frame";
    EXPECT_EQ(c->At(125, 50), RGB(0, 255, 0));
    grid.SetFrameFocusCell(FALSE);
    c = Paint();
    EXPECT_EQ(c->At(120, 45), RGB(0, 255, 0));
}

TEST_F(GridPaint, MergedRangeIsDrawnOnceOverItsLines)
{
    ASSERT_EQ(grid.MergeCells({2, 1, 3, 2}), 0);
    grid.SetCellBackColour(2, 1, RGB(0, 128, 0));
    grid.SetCellBackColour(3, 2, RGB(255, 0, 0)); // covered: never drawn
    auto c = Paint();
    EXPECT_EQ(c->At(119, 50), RGB(0, 128, 0)) << "the inner grid line is covered";
    EXPECT_EQ(c->At(170, 70), RGB(0, 128, 0));
    EXPECT_EQ(c->At(179, 70), RGB(0xC0, 0xC0, 0xC0)) << "the range keeps its outer line";
}

TEST_F(GridPaint, HiddenRowsAndRedrawOff)
{
    grid.SetRowHeight(2, 0);
    grid.SetCellBackColour(3, 1, RGB(0, 0, 200));
    auto c = Paint();
    EXPECT_EQ(c->At(65, 45), RGB(0, 0, 200)) << "row 3 moves up into the space of hidden row 2";

    grid.SetRedraw(FALSE);
    Canvas blank(300, 200, kMagenta);
    grid.PaintAll(blank.dc());
    EXPECT_EQ(blank.At(2, 2), kMagenta);
    EXPECT_EQ(blank.At(119, 45), kMagenta);
    grid.SetRedraw(TRUE);
}

TEST_F(GridPaint, BodyFillerRunsToTheWindowEdge)
{
    auto c = Paint();
    // Columns end at 240; the client is wider.
    EXPECT_EQ(c->At(250, 45), kBody);
    EXPECT_EQ(c->At(250, 10), kFixedRow) << "the heading continues as a blank heading cell";
}

TEST_F(GridPaint, WindowPaintDrawsOnlyTheInvalidatedRowsAsPaintAllDoes)
{
    auto fromWindow = [](CGridCtrl& g) {
        RECT rc;
        ::GetClientRect(g.GetSafeHwnd(), &rc);
        auto c = std::make_unique<Canvas>(rc.right, rc.bottom, kMagenta);
        HDC dc = ::GetDC(g.GetSafeHwnd());
        ::BitBlt(c->dc(), 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
        ::ReleaseDC(g.GetSafeHwnd(), dc);
        return c;
    };
    HWND wnd = grid.GetSafeHwnd();
    RECT client;
    ::GetClientRect(wnd, &client);
    // Pixels of rows [top, bottom) that differ between two canvases of the grid's client size.
    auto differ = [&](const Canvas& a, const Canvas& b, int top, int bottom, int width = 0) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < (width ? width : client.right); ++x)
                n += a.At(x, y) != b.At(x, y);
        return n;
    };
    grid.SetCellText(2, 1, L"12,345");
    // The window's first paint leaves what lies outside its client area to a second one.
    ::UpdateWindow(wnd);
    ::UpdateWindow(wnd);
    auto before = fromWindow(grid);
    EXPECT_EQ(differ(*before, *Paint(), 0, client.bottom), 0) << "the whole window";

    // Rows 2 and 4 change and are invalidated; row 3 changes without it, so it keeps its pixels.
    std::vector<std::uint8_t> rows(6, 0);
    rows[2] = rows[4] = 1;
    for (int row : {2, 3, 4})
        grid.SetCellBackColour(row, 1 + row % 2, RGB(0, 0, 200));
    grid.SetCellText(4, 3, L"콜 9.50");
    grid.InvalidateRows(rows);
    ::UpdateWindow(wnd);
    EXPECT_FALSE(::GetUpdateRect(wnd, nullptr, FALSE)) << "the paint validates what it drew";
    auto after = fromWindow(grid);
    auto painted = Paint();
    EXPECT_GT(differ(*before, *painted, 40, 60), 0);
    EXPECT_EQ(differ(*after, *painted, 40, 60), 0) << "row 2";
    EXPECT_EQ(differ(*after, *painted, 80, 100), 0) << "row 4";
    EXPECT_GT(differ(*before, *painted, 61, 80), 0);
    EXPECT_EQ(differ(*after, *before, 61, 80), 0) << "row 3 was not invalidated";

    // A smaller grid beside it paints from the same kept buffer, at its own origin.
    CGridCtrl small;
    MakeGrid(small, host, 101, 3, 2, 1, 1, RECT{320, 10, 440, 70});
    small.SetCellBackColour(1, 1, RGB(0, 150, 0));
    small.SetCellText(2, 1, L"7.25");
    ::UpdateWindow(small.GetSafeHwnd());
    RECT smallClient;
    ::GetClientRect(small.GetSafeHwnd(), &smallClient);
    Canvas smallPainted(smallClient.right, smallClient.bottom, small.GetDefaultCell(FALSE, FALSE)->GetBackColour());
    small.PaintAll(smallPainted.dc());
    EXPECT_EQ(differ(*fromWindow(small), smallPainted, 0, smallClient.bottom, smallClient.right), 0);
}

TEST(GridPaintMarkers, DrawnValuesHeadingMarkAndFrozenSeparators)
{
    GridTestHost host;
    CGridCtrl grid;
    MakeGrid(grid, host, 2010, 6, 4, 1, 0, RECT{0, 0, 300, 200});
    grid.GetDefaultCell(FALSE, FALSE)->SetBackColour(kBody);
    struct Mark {
        int col, row, value;
        COLORREF colour;
    } marks[] = {{0, 2, 0, RGB(0, 0, 0)}, {1, 2, 1, 0xFF3200}, {2, 2, 2, RGB(255, 0, 0)}, {3, 2, -1, kBody}};
    for (const auto& m : marks)
        grid.SetCellDrawValue(m.col, m.row, m.value);
    Canvas c(300, 200, kBody);
    grid.PaintAll(c.dc());
    for (const auto& m : marks) {
        RECT r;
        grid.GetCellRect(m.row, m.col, r);
        EXPECT_EQ(c.At(r.left + 5, r.bottom - 5), m.colour) << "value " << m.value;
        EXPECT_EQ(c.At(r.left + 8, r.bottom - 5), kBody) << "5 pixels wide";
    }

    // Two heading-coloured rows under two frozen rows: a grey separator; one under two: black.
    GridTestHost host2;
    CGridCtrl frozen;
    MakeGrid(frozen, host2, 100, 8, 3, 1, 0, RECT{0, 0, 300, 200});
    frozen.SetFixedRowsBackColour(2);
    Canvas f(300, 200, kBody);
    frozen.PaintAll(f.dc());
    EXPECT_EQ(f.At(100, 59), RGB(0xBE, 0xBE, 0xBE));
    frozen.SetFixedRowsBackColour(1);
    frozen.SetFrozenRowCount(2);
    Canvas g(300, 200, kBody);
    frozen.PaintAll(g.dc());
    EXPECT_EQ(g.At(100, 59), RGB(0, 0, 0));
}

TEST_F(GridPaint, CheckBoxesOfStateMinusOneAreNotDrawn)
{
    // Column 1 is 60..119 wide, rows 20 high: a box's left edge is at x 84, from y 4 to 16 of its row.
    for (int row : {1, 2, 3})
        grid.SetCellCheckBox(row, 1, row == 1 ? 1 : row == 2 ? 0 : -1);
    auto c = Paint();
    EXPECT_EQ(c->At(84, 30), RGB(0, 0, 0)) << "a ticked box";
    EXPECT_EQ(c->At(84, 50), RGB(0, 0, 0)) << "an empty box";
    // State -1: neither the box nor the state text the cell holds.
    int ink = 0;
    for (int y = 64; y < 77; ++y)
        for (int x = 84; x < 97; ++x)
            ink += c->At(x, y) != kBody;
    EXPECT_EQ(ink, 0) << "state -1 is a cell without a box";
}

TEST(GridCellText, DrawsWhatDrawTextDraws)
{
    // Every alignment, boxes of odd and even sizes, a text that fits, one wider than its box
    // (with and without an end ellipsis), Korean, and texts DrawTextW lays out itself.
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const UINT vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    const UINT extras[] = {0, DT_END_ELLIPSIS};
    const RECT boxes[] = {{5, 3, 66, 23}, {4, 2, 58, 21}, {-7, 0, 30, 17}, {10, 10, 31, 40}};
    const std::wstring texts[] = {L"1,234.50", L"콜옵션 거래량", L"a\tb", L"W", L"0.01 0.02 0.03 0.04"};
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    int ink = 0; // the comparison means something only if text was drawn
    for (UINT a : aligns)
        for (UINT v : vertical)
            for (UINT e : extras)
                for (const RECT& box : boxes)
                    for (const std::wstring& text : texts) {
                        const UINT format = a | v | e | DT_SINGLELINE | DT_NOPREFIX;
                        Canvas ours(80, 50, kBody), theirs(80, 50, kBody);
                        for (Canvas* c : {&ours, &theirs}) {
                            ::SelectObject(c->dc(), font);
                            ::SetBkMode(c->dc(), TRANSPARENT);
                            ::SetTextColor(c->dc(), RGB(200, 0, 0));
                        }
                        RECT r1 = box, r2 = box;
                        griddraw::DrawCellText(ours.dc(), text, r1, format);
                        ::DrawTextW(theirs.dc(), text.c_str(), static_cast<int>(text.size()), &r2, format);
                        int differ = 0;
                        for (int y = 0; y < 50; ++y)
                            for (int x = 0; x < 80; ++x) {
                                differ += ours.At(x, y) != theirs.At(x, y);
                                ink += theirs.At(x, y) != kBody;
                            }
                        EXPECT_EQ(differ, 0)
                            << "format " << std::hex << format << std::dec << " box " << box.left << "," << box.top
                            << " " << box.right - box.left << "x" << box.bottom - box.top << " text of " << text.size();
                    }
    EXPECT_GT(ink, 0);
}
