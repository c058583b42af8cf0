// The program's cell types: what each reports to the grid, and the pixels of their drawing
// where the colours and shapes are fixed (no theme, so the fallbacks are what shows).
#include "controls/mycug/UGExpandType.h"
#include "tests/controls/common/PaintSurface.h"
#include "tests/controls/mycug/MyCugFixtures.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

using namespace mycugtest;

namespace {

class CellTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.AddPlace(100, RECT{0, 0, 420, 400});
        ASSERT_TRUE(grid.AttachGrid(&host, 100));
        grid.gridId = 2022;
        grid.SetNumberCols(2);
        grid.SetNumberRows(8);
        grid.SetColWidth(0, 120);
        grid.SetColWidth(1, 160);
    }
    std::vector<long> Codes(long typeId) const
    {
        std::vector<long> out;
        for (const auto& n : grid.notes)
            if (n.id == typeId)
                out.push_back(n.code);
        return out;
    }
    // Draws one cell into a surface of the cell's size, as the grid paints it.
    void Draw(ctltest::PaintSurface& surface, int col, long row)
    {
        CDC dc;
        dc.Attach(surface.dc());
        grid.DrawCellTo(&dc, col, row, RECT{0, 0, surface.width(), surface.height()});
        dc.Detach();
    }
    TestWindow host;
    RecordingCug grid;
};

TEST_F(CellTypesTest, RadioCyclesWithSpaceAndClicksChooseByLine)
{
    grid.QuickSetCellType(1, 0, grid.GetRadioTypeId());
    grid.QuickSetLabelText(1, 0, L"one\ntwo\nthree\n");
    grid.SetRowHeight(0, 60);
    grid.GotoCell(1, 0);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        Key(grid, VK_SPACE);
        CUGCell cell;
        grid.GetCell(1, 0, &cell);
        seen.push_back(cell.GetNumber());
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 0, 1}));
    EXPECT_EQ(Codes(grid.GetRadioTypeId()), (std::vector<long>{100, 100, 100, 100}));
    EXPECT_EQ(grid.notes.back().param, 1);

    // Three lines without a final line feed offer two options.
    grid.QuickSetLabelText(1, 0, L"one\ntwo\nthree");
    grid.QuickSetNumber(1, 0, 1);
    Key(grid, VK_SPACE);
    CUGCell cell;
    grid.GetCell(1, 0, &cell);
    EXPECT_EQ(cell.GetNumber(), 0);

    // A click below the last option line chooses nothing.
    auto* radio = static_cast<CUGRadioType*>(grid.GetCellType(grid.GetRadioTypeId()));
    RECT r;
    grid.GetCellRect(1, 0, &r);
    const int line = radio->LineHeight(&cell);
    grid.notes.clear();
    POINT second{r.left + 10, r.top + line + line / 2};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(second));
    grid.SendMessage(WM_LBUTTONUP, 0, At(second));
    grid.GetCell(1, 0, &cell);
    EXPECT_EQ(cell.GetNumber(), 1);
    POINT third{r.left + 10, r.top + 2 * line + line / 2};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(third));
    grid.SendMessage(WM_LBUTTONUP, 0, At(third));
    grid.GetCell(1, 0, &cell);
    EXPECT_EQ(cell.GetNumber(), 1);
    EXPECT_EQ(Codes(grid.GetRadioTypeId()).size(), 1u);
}

TEST_F(CellTypesTest, RadioDrawsWhiteCirclesAndABlackDotOnTheChoice)
{
    grid.QuickSetCellType(1, 0, grid.GetRadioTypeId());
    grid.QuickSetLabelText(1, 0, L"a\nb\n");
    grid.QuickSetNumber(1, 0, 1);
    CUGCell cell;
    grid.GetCell(1, 0, &cell);
    const int line = static_cast<CUGRadioType*>(grid.GetCellType(grid.GetRadioTypeId()))->LineHeight(&cell);
    ctltest::PaintSurface surface(40, 2 * line);
    Draw(surface, 1, 0);
    const int size = line - 4;
    const int cx = 2 + size / 2;
    const int top0 = (line - size) / 2;
    // Option 0: white inside. Option 1: black at its centre, white around the dot.
    EXPECT_EQ(surface.At(cx, top0 + size / 2), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(cx, line + top0 + size / 2), RGB(0, 0, 0));
    EXPECT_EQ(surface.At(cx, line + top0 + 1), RGB(255, 255, 255));
    EXPECT_GT(surface.Count(RGB(0, 0, 0), 0, 0, 2 + size, line), 4); // the first circle's outline
}

TEST_F(CellTypesTest, ButtonReportsPressReleaseAndOnlyAClickOnTheSameCell)
{
    const long id = grid.GetButtonTypeId();
    grid.QuickSetCellType(1, 1, id);
    grid.QuickSetCellType(1, 2, id);
    const POINT a = Centre(grid, 1, 1);
    const POINT b = Centre(grid, 1, 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(a));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(b));
    grid.SendMessage(WM_LBUTTONUP, 0, At(b));
    EXPECT_EQ(Codes(id), (std::vector<long>{2, 3}));
    grid.notes.clear();
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(a));
    grid.SendMessage(WM_LBUTTONUP, 0, At(a));
    EXPECT_EQ(Codes(id), (std::vector<long>{2, 3, 1}));
    grid.notes.clear();
    Key(grid, VK_RETURN);
    EXPECT_EQ(Codes(id), (std::vector<long>{1}));
}

TEST_F(CellTypesTest, ButtonDrawsRaisedAndSunkenWhileHeld)
{
    const long id = grid.GetButtonTypeId();
    grid.QuickSetCellType(1, 1, id);
    grid.QuickSetText(1, 1, L"");
    ctltest::PaintSurface up(60, 20);
    Draw(up, 1, 1);
    // Raised: light top-left edge, dark bottom-right.
    EXPECT_EQ(up.At(0, 10), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(up.At(59, 10), ::GetSysColor(COLOR_3DDKSHADOW));
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(grid, 1, 1)));
    ctltest::PaintSurface down(60, 20);
    Draw(down, 1, 1);
    EXPECT_EQ(down.At(0, 10), ::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(down.At(59, 10), ::GetSysColor(COLOR_3DHIGHLIGHT));
    grid.SendMessage(WM_LBUTTONUP, 0, At(Centre(grid, 1, 1)));
}

class ExpandTest : public CellTypesTest {
protected:
    void SetUp() override
    {
        CellTypesTest::SetUp();
        for (long r : {0L, 4L})
            grid.QuickSetCellType(0, r, grid.GetExpandTypeId());
        grid.SetRowHeight(2, 33);
    }
    void ClickBox(long row)
    {
        RECT r;
        grid.GetCellRect(0, row, &r);
        auto* expand = static_cast<CUGExpandType*>(grid.GetCellType(grid.GetExpandTypeId()));
        const RECT box = expand->BoxRect(r);
        const POINT p{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        grid.SendMessage(WM_LBUTTONUP, 0, At(p));
    }
    std::vector<int> Heights() const
    {
        std::vector<int> out;
        for (long r = 0; r < grid.GetNumberRows(); ++r)
            out.push_back(grid.GetRowHeight(r));
        return out;
    }
};

TEST_F(ExpandTest, CollapseHidesDownToTheNextBoxAndExpandRestores)
{
    ClickBox(0);
    EXPECT_EQ(Heights(), (std::vector<int>{20, 0, 0, 0, 20, 20, 20, 20}));
    EXPECT_EQ(Codes(grid.GetExpandTypeId()), (std::vector<long>{16}));
    EXPECT_EQ(grid.notes.back().param, 1); // asked with the expanded flag
    ClickBox(0);
    EXPECT_EQ(Heights(), (std::vector<int>{20, 20, 33, 20, 20, 20, 20, 20}));
    // The last box hides everything below it.
    ClickBox(4);
    EXPECT_EQ(Heights(), (std::vector<int>{20, 20, 33, 20, 20, 0, 0, 0}));
}

TEST_F(ExpandTest, AToggleAnsweredWithZeroChangesNothing)
{
    grid.answer = 0;
    ClickBox(0);
    EXPECT_EQ(Heights(), (std::vector<int>{20, 20, 33, 20, 20, 20, 20, 20}));
    auto* expand = static_cast<CUGExpandType*>(grid.GetCellType(grid.GetExpandTypeId()));
    EXPECT_EQ(expand->ReadRecord(0, 0).expanded, 1);
}

TEST_F(ExpandTest, BoxGradientEdgesAndCellColours)
{
    ctltest::PaintSurface surface(120, 20);
    grid.GotoCell(1, 7); // the expand cell is not current
    Draw(surface, 0, 0);
    // Box at (4, 4), 11 by 11: corners, edges and the diagonal run towards light blue.
    EXPECT_EQ(surface.At(4, 4), RGB(0xE7, 0xEB, 0xEF));
    EXPECT_EQ(surface.At(14, 4), RGB(0xCB, 0xD1, 0xD7));
    EXPECT_EQ(surface.At(4, 14), RGB(0xCB, 0xD1, 0xD7));
    EXPECT_EQ(surface.At(14, 14), RGB(0xCB, 0xD1, 0xD7));
    EXPECT_EQ(surface.At(5, 4), RGB(0xA0, 0xB0, 0xC0));  // top edge, first part
    EXPECT_EQ(surface.At(12, 4), RGB(0x90, 0xA0, 0xC0)); // third part
    EXPECT_EQ(surface.At(4, 9), RGB(0xA0, 0xA8, 0xC0));  // left edge, middle part
    EXPECT_EQ(surface.At(14, 8), RGB(0x30, 0x48, 0x60)); // right edge
    // Diagonal t = 3 of d = 20 at (1, 2) inside the box.
    EXPECT_EQ(surface.At(5, 6), RGB(255 - 79 * 3 / 20, 255 - 55 * 3 / 20, 255 - 15 * 3 / 20));
    // Outside the box: the cell's background, white while not current.
    EXPECT_EQ(surface.At(100, 2), RGB(255, 255, 255));
    grid.GotoCell(0, 0);
    ctltest::PaintSurface current(120, 20);
    Draw(current, 0, 0);
    EXPECT_EQ(current.At(100, 2), RGB(0x31, 0x6A, 0xC5));
    EXPECT_EQ(current.At(5, 6), surface.At(5, 6)); // the box is the same bitmap
}

TEST_F(CellTypesTest, MultiFontColourTagChangesTheRestAndIsNeverDrawn)
{
    grid.QuickSetCellType(1, 0, grid.GetMultiFontTypeId());
    grid.QuickSetText(1, 0, L"a<:C,255,0,0>b");
    grid.QuickSetTextColor(1, 0, RGB(0, 0, 255));
    ctltest::PaintSurface surface(60, 20, RGB(255, 255, 255));
    Draw(surface, 1, 0);
    const RECT blue = surface.Bounds(RGB(0, 0, 255));
    const RECT red = surface.Bounds(RGB(255, 0, 0));
    ASSERT_LT(blue.left, blue.right);
    ASSERT_LT(red.left, red.right);
    EXPECT_LT(blue.right, red.left + 1); // the a before the b
    // Only two characters wide: the tag's text took no room.
    CUGCell cell;
    grid.GetCell(1, 0, &cell);
    CSize best;
    CDC dc;
    dc.Attach(surface.dc());
    grid.GetCellType(grid.GetMultiFontTypeId())->GetBestSize(&dc, &best, &cell);
    ::SelectObject(surface.dc(), grid.GetDefFont());
    SIZE ab{};
    ::GetTextExtentPoint32W(surface.dc(), L"ab", 2, &ab);
    dc.Detach();
    EXPECT_EQ(best.cx, ab.cx);
    EXPECT_LE(red.right, 3 + ab.cx + 1);
}

TEST_F(CellTypesTest, MultiFontTagsSplitUpperCasedWithDefaults)
{
    const auto pieces = CUGMultiFontType::Split(L"x<:f,tahoma,,700>y<:q>z<:c");
    ASSERT_EQ(pieces.size(), 8u); // x, tag, y, tag, z, and the three characters of an unended tag
    EXPECT_EQ(pieces[1].tag, (std::vector<std::wstring>{L"F", L"TAHOMA", L"", L"700"}));
    EXPECT_EQ(pieces[3].tag, (std::vector<std::wstring>{L"Q"}));
    EXPECT_EQ(pieces[5].ch, L'<');
}

TEST_F(CellTypesTest, SortArrowsPointUpDownOrShowADiamond)
{
    grid.QuickSetCellType(0, -1, grid.GetSortArrowTypeId());
    grid.QuickSetText(0, -1, L"");
    const int width = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cx = (100 - width + 100) / 2;
    const int cy = 10;
    struct Case {
        long style;
        RECT expected; // the shape's box around the strip's centre
    };
    // Up: apex 2 above the centre, base 3 below, 3 to each side; down: the mirror; diamond: 2 each way.
    for (const Case& c : {Case{18, {-3, -2, 4, 4}}, Case{34, {-3, -2, 4, 4}}, Case{2, {-2, -2, 3, 3}}}) {
        grid.QuickSetCellTypeEx(0, -1, c.style);
        ctltest::PaintSurface surface(100, 21, RGB(255, 255, 255));
        Draw(surface, 0, -1);
        RECT shape = surface.Bounds(RGB(0, 0, 0));
        ::OffsetRect(&shape, -cx, -cy);
        EXPECT_EQ(shape.left, c.expected.left) << c.style;
        EXPECT_EQ(shape.top, c.expected.top) << c.style;
        EXPECT_EQ(shape.right, c.expected.right) << c.style;
        EXPECT_EQ(shape.bottom, c.expected.bottom) << c.style;
        EXPECT_GT(surface.Count(RGB(0x40, 0x40, 0x40)), 0) << c.style; // the dark grey fill
        const int top = surface.Count(RGB(0, 0, 0), 0, cy - 2, 100, cy - 1);
        const int bottom = surface.Count(RGB(0, 0, 0), 0, cy + 3, 100, cy + 4);
        if (c.style == 18) {
            EXPECT_GT(bottom, top); // widest at the base, below
        } else if (c.style == 34) {
            EXPECT_GT(top, bottom);
        }
    }
}

} // namespace
