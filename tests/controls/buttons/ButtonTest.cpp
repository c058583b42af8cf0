#include "controls/buttons/AutoFont.h"
#include "controls/buttons/MyWBButton.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

using ctltest::PaintSurface;

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
// Flat colour of each slice of the test strip, in strip order.
constexpr COLORREF kSlice[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
constexpr COLORREF kCornerTL = RGB(10, 20, 30), kCornerTR = RGB(40, 50, 60), kCornerBL = RGB(70, 80, 90),
                   kCornerBR = RGB(100, 110, 120);

// A strip of four 40 x 20 slices, each a flat colour with marked 8/17-pixel corner blocks.
struct TestStrip {
    PaintSurface surface{160, 20};
    TestStrip()
    {
        for (int s = 0; s < 4; ++s) {
            const int x0 = 40 * s;
            surface.FillRect(x0, 0, x0 + 40, 20, kSlice[s]);
            surface.FillRect(x0, 0, x0 + 8, 8, kCornerTL);
            surface.FillRect(x0 + 23, 0, x0 + 40, 8, kCornerTR);
            surface.FillRect(x0, 12, x0 + 8, 20, kCornerBL);
            surface.FillRect(x0 + 23, 12, x0 + 40, 20, kCornerBR);
            // One marked pixel inside each corner block shows it is copied unscaled.
            surface.Set(x0 + 1, 1, RGB(1, 1, 1));
            surface.Set(x0 + 38, 18, RGB(2, 2, 2));
        }
    }
    // Makes the pressed slice transparent in its middle.
    void KeyPressedCentre() { surface.FillRect(40 + 10, 9, 40 + 30, 11, kKey); }
    HBITMAP bitmap() { return surface.Unselect(); }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 100, 30, m_parent,
                                      reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        ASSERT_TRUE(m_button.SubclassWindow(button));
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        DestroyWindow(m_parent);
    }
    void Paint(PaintSurface& target, UINT state)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = m_button.m_hWnd;
        dis.hDC = target.dc();
        dis.itemState = state;
        dis.rcItem = {0, 0, 100, 30};
        m_button.DrawItem(&dis);
    }

    HWND m_parent = nullptr;
    MyWBButton m_button;
};

TEST_F(ButtonTest, SubclassingMakesTheButtonOwnerDrawn)
{
    EXPECT_EQ(m_button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
}

TEST_F(ButtonTest, SliceIsScaledToTheButtonWithUnscaledCorners)
{
    TestStrip strip;
    ASSERT_TRUE(m_button.SetBitmapStrip(strip.bitmap(), 8, 8, 8, 17));
    PaintSurface target(100, 30);
    Paint(target, 0);
    EXPECT_EQ(target.At(0, 0), kCornerTL);
    EXPECT_EQ(target.At(1, 1), RGB(1, 1, 1));
    EXPECT_EQ(target.At(7, 7), kCornerTL);
    EXPECT_EQ(target.At(83, 0), kCornerTR);
    EXPECT_EQ(target.At(99, 7), kCornerTR);
    EXPECT_EQ(target.At(0, 22), kCornerBL);
    EXPECT_EQ(target.At(7, 29), kCornerBL);
    EXPECT_EQ(target.At(98, 28), RGB(2, 2, 2));
    EXPECT_EQ(target.At(83, 22), kCornerBR);
    // The rest is slice 0 stretched: centre and the four edges.
    EXPECT_EQ(target.At(50, 15), kSlice[0]);
    EXPECT_EQ(target.At(82, 3), kSlice[0]);
    EXPECT_EQ(target.At(50, 26), kSlice[0]);
    EXPECT_EQ(target.At(3, 15), kSlice[0]);
    EXPECT_EQ(target.At(95, 15), kSlice[0]);
}

TEST_F(ButtonTest, StatesPickTheirSlices)
{
    TestStrip strip;
    ASSERT_TRUE(m_button.SetBitmapStrip(strip.bitmap(), 8, 8, 8, 17));
    struct Case {
        UINT state;
        COLORREF centre;
    } cases[] = {
        {0, kSlice[0]},
        {ODS_SELECTED, kSlice[0]}, // pressed without the focus keeps the normal face
        {ODS_DISABLED, kSlice[2]},
        {ODS_FOCUS, kSlice[3]},
        {ODS_FOCUS | ODS_SELECTED, kSlice[1]},
    };
    for (const Case& c : cases) {
        PaintSurface target(100, 30);
        Paint(target, c.state);
        EXPECT_EQ(target.At(50, 15), c.centre) << "state " << c.state;
    }
    m_button.SetPressedLook(TRUE);
    PaintSurface chosen(100, 30);
    Paint(chosen, 0);
    EXPECT_EQ(chosen.At(50, 15), kSlice[1]);
}

TEST_F(ButtonTest, KeyColourShowsWhatLiesBehind)
{
    TestStrip strip;
    strip.KeyPressedCentre();
    strip.surface.FillRect(10, 9, 30, 11, kKey); // and the normal slice's
    ASSERT_TRUE(m_button.SetBitmapStrip(strip.bitmap(), 8, 8, 8, 17));

    PaintSurface normal(100, 30);
    Paint(normal, 0);
    EXPECT_EQ(normal.At(50, 15), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(normal.At(50, 10), kSlice[0]);

    // Focused and pressed: the pressed image lies over the focused one.
    PaintSurface pressed(100, 30);
    Paint(pressed, ODS_FOCUS | ODS_SELECTED);
    EXPECT_EQ(pressed.At(50, 15), kSlice[3]);
    EXPECT_EQ(pressed.At(50, 10), kSlice[1]);
}

TEST_F(ButtonTest, CaptionColourAndPressedShift)
{
    PaintSurface flat(160, 20, RGB(0, 200, 0)); // one colour for every slice
    ASSERT_TRUE(m_button.SetBitmapStrip(flat.Unselect(), 8, 8, 8, 17));
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    HFONT font = CreateFontIndirectW(&lf);
    m_button.SetTextFont(font);
    DeleteObject(font);
    const COLORREF ink = RGB(0, 0, 255);
    m_button.SetTextColour(ink);
    SetWindowTextW(m_button.m_hWnd, L"OK");

    PaintSurface focused(100, 30);
    Paint(focused, ODS_FOCUS);
    PaintSurface pushed(100, 30);
    Paint(pushed, ODS_FOCUS | ODS_SELECTED);
    PaintSurface disabled(100, 30);
    Paint(disabled, ODS_DISABLED);

    const RECT a = focused.Bounds(ink);
    const RECT b = pushed.Bounds(ink);
    ASSERT_LT(a.left, a.right) << "no caption drawn";
    EXPECT_EQ(b.left - a.left, 2);
    EXPECT_EQ(b.top - a.top, 1);
    EXPECT_EQ(disabled.Count(ink), 0);
    EXPECT_GT(disabled.Count(GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(ButtonTest, WithoutAStripOnlyTheFaceIsDrawn)
{
    PaintSurface notABitmap(4, 4);
    EXPECT_FALSE(m_button.SetBitmapStrip(reinterpret_cast<HBITMAP>(notABitmap.dc())));
    EXPECT_FALSE(m_button.SetBitmapStrip(nullptr));
    EXPECT_FALSE(m_button.HasImages());
    PaintSurface target(100, 30);
    Paint(target, ODS_FOCUS);
    EXPECT_EQ(target.Count(GetSysColor(COLOR_BTNFACE)), 100 * 30);
}

TEST_F(ButtonTest, BordersLargerThanTheButtonDoNotMirror)
{
    TestStrip strip;
    // A 20 x 12 button is narrower than its left and right borders together: the corners are
    // copied, the stretched parts that have no room are left out.
    m_button.MoveWindow(0, 0, 20, 12);
    ASSERT_TRUE(m_button.SetBitmapStrip(strip.bitmap(), 8, 8, 8, 17));
    PaintSurface target(100, 30);
    Paint(target, 0);
    EXPECT_EQ(target.At(0, 0), kCornerTL);
    EXPECT_EQ(target.At(19, 0), kCornerTR);
    EXPECT_EQ(target.At(0, 11), kCornerBL);
    EXPECT_EQ(target.At(19, 11), kCornerBR);
    EXPECT_EQ(target.At(18, 10), RGB(2, 2, 2));
    EXPECT_FALSE(m_button.SetBitmapStrip(strip.bitmap(), -1, 8, 8, 17));
}

TEST(AutoFont, KeepsItsRecordAndAppliesTheColour)
{
    CAutoFont font;
    const LOGFONTW& lf = font.GetLogFontRecord();
    EXPECT_STREQ(lf.lfFaceName, L"굴림");
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, 18);
    EXPECT_NE(font.GetSafeHandle(), nullptr);

    PaintSurface surface(2, 2);
    font.SetTextColour(RGB(1, 2, 3));
    EXPECT_NE(GetTextColor(surface.dc()), RGB(1, 2, 3));
    font.SetDC(surface.dc());
    font.SetTextColour(RGB(4, 5, 6));
    EXPECT_EQ(GetTextColor(surface.dc()), RGB(4, 5, 6));

    CAutoFont longName(L"AFaceNameThatIsFarLongerThanThirtyOneCharacters");
    EXPECT_EQ(lstrlenW(longName.GetLogFontRecord().lfFaceName), LF_FACESIZE - 1);
}

} // namespace
