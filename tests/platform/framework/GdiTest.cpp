#include "platform/framework/Framework.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A bitmap of the screen's format to draw on, selected in a memory DC.
struct MemoryCanvas {
    CClientDC screen{nullptr};
    CBitmap bitmap;
    CMemoryDC dc;
    MemoryCanvas(int w, int h) : dc(screen, Made(bitmap, screen, w, h)) {}
    static HBITMAP Made(CBitmap& bitmap, CDC& screen, int w, int h)
    {
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        return bitmap;
    }
};

TEST(Gdi, FillsAndBlitsOnAMemoryDc)
{
    MemoryCanvas c(20, 10);
    c.dc.FillSolidRect(CRect(0, 0, 20, 10), RGB(0, 0, 255));
    c.dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(4, 4));
    EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(5, 4));

    // Magenta in the source stays out of the destination.
    MemoryCanvas src(4, 4);
    src.dc.FillSolidRect(CRect(0, 0, 4, 4), kMagenta);
    src.dc.FillSolidRect(CRect(0, 0, 2, 4), RGB(0, 255, 0));
    EXPECT_TRUE(c.dc.TransparentBlt(10, 0, 4, 4, &src.dc, 0, 0, 4, 4, kMagenta));
    EXPECT_EQ(RGB(0, 255, 0), c.dc.GetPixel(10, 0));
    EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(13, 0));
    EXPECT_TRUE(c.dc.BitBlt(0, 5, 4, 4, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(kMagenta, c.dc.GetPixel(3, 5));
}

TEST(Gdi, OwningObjectsDeleteTheirHandlesAndViewsNever)
{
    HGDIOBJ handle = nullptr;
    MemoryCanvas c(4, 4);
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        handle = pen.m_hObject;
        CPen* old = c.dc.SelectObject(&pen);
        ASSERT_NE(nullptr, old);
        EXPECT_FALSE(old->IsOwning());
        CPen* mine = c.dc.SelectObject(old); // back to the old pen; the view of ours goes with the DC
        EXPECT_EQ(handle, mine->m_hObject);
        EXPECT_NE(0u, ::GetObjectType(handle));
    }
    EXPECT_EQ(0u, ::GetObjectType(handle)); // the owning pen deleted its pen

    HFONT stock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CFont::FromHandle(stock);
    AfxOnIdle();
    EXPECT_NE(0u, ::GetObjectType(stock));

    // A view told to let go of its handle leaves it alive.
    HPEN stockPen = static_cast<HPEN>(::GetStockObject(BLACK_PEN));
    CPen* view = CPen::FromHandle(stockPen);
    EXPECT_FALSE(view->IsOwning());
    EXPECT_TRUE(view->DeleteObject());
    EXPECT_NE(0u, ::GetObjectType(stockPen));
    HBRUSH made = ::CreateSolidBrush(RGB(1, 1, 1));
    {
        GdiView<CBrush> other(made);
        other.Attach(::GetStockObject(WHITE_BRUSH)); // views the next handle, frees nothing
    }
    EXPECT_NE(0u, ::GetObjectType(made));
    ::DeleteObject(made);

    CBrush moved(RGB(9, 9, 9));
    HGDIOBJ h = moved.Detach();
    EXPECT_EQ(nullptr, moved.m_hObject);
    EXPECT_NE(0u, ::GetObjectType(h));
    ::DeleteObject(h);
}

TEST(Gdi, RegionsCombineAndWindowsTakeThemOver)
{
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 0, 30, 10);
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&a, &b, RGN_OR));
    EXPECT_TRUE(both.PtInRegion(25, 5));
    EXPECT_FALSE(both.PtInRegion(15, 5));

    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"skin", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr));
    EXPECT_NE(0, w.SetWindowRgn(both, FALSE));
    EXPECT_EQ(nullptr, both.m_hObject); // the window owns it now; our destructor must not delete it
    HRGN now = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(COMPLEXREGION, ::GetWindowRgn(w.m_hWnd, now));
    ::DeleteObject(now);
}

TEST(Gdi, BitmapFromABmpFile)
{
    // A 2x1 24-bit bitmap: one red and one blue pixel, rows padded to 4 bytes.
    const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40,  0,   0, 0, 2, 0, 0,
                                 0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 8, 0,   0,   0, 0, 0, 0, 0,
                                 0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 0, 0, 255, 255, 0, 0, 0, 0};
    wchar_t path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, path);
    wcscat(path, L"fw_test.bmp");
    FILE* f = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, f);
    fwrite(bmp, 1, sizeof(bmp), f);
    fclose(f);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(path));
    EXPECT_EQ(CSize(2, 1), bitmap.GetSize());
    {
        CMemoryDC dc(nullptr, bitmap);
        ASSERT_TRUE(dc);
        EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(0, 0));
        EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(1, 0));
    }
    EXPECT_FALSE(CBitmap().LoadFromFile(L"Z:\\no\\such.bmp"));
    ::DeleteFileW(path);
}

TEST(Gdi, TextExtentGrowsWithTheText)
{
    MemoryCanvas c(50, 20);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"굴림"));
    CFont* old = c.dc.SelectObject(&font);
    CSize one = c.dc.GetTextExtent(CString(L"가"));
    CSize two = c.dc.GetTextExtent(CString(L"가가"));
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(two.cx, one.cx);
    EXPECT_EQ(CSize(0, 0), c.dc.GetTextExtent(CString()));
    c.dc.SelectObject(old);
}

// The fixed-pitch Korean faces keep one advance for every Latin letter and digit, so the digits
// of ladders and grids line up; the proportional faces do not.
TEST(Gdi, FixedPitchKoreanFacesStayFixedPitch)
{
    MemoryCanvas c(50, 20);
    struct Case {
        const wchar_t* face;
        bool fixed;
    };
    for (const Case& k : {Case{L"굴림체", true}, Case{L"돋움체", true}, Case{L"GulimChe", true},
                          Case{L"DotumChe", true}, Case{L"굴림", false}}) {
        SCOPED_TRACE(k.face);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(90, k.face));
        CFont* old = c.dc.SelectObject(&font);
        const CSize narrow = c.dc.GetTextExtent(CString(L"iiii"));
        const CSize wide = c.dc.GetTextExtent(CString(L"WWWW"));
        EXPECT_EQ(k.fixed, narrow.cx == wide.cx) << narrow.cx << " against " << wide.cx;
        // Hangul still has glyphs of its own: two syllables are wider than one.
        EXPECT_GT(c.dc.GetTextExtent(CString(L"가가")).cx, c.dc.GetTextExtent(CString(L"가")).cx);
        c.dc.SelectObject(old);
    }
}

// The screen's pixel at a point of a 32-bit DIB that a DC has drawn into.
COLORREF DibPixel(const DWORD* bits, int width, int x, int y)
{
    ::GdiFlush();
    DWORD v = bits[y * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// A 32-bit DIB section in a scratch DC; the DC goes before the bitmap.
struct DibTarget {
    DWORD* bits = nullptr;
    CBitmap bitmap;
    CMemoryDC dc;
    DibTarget(int w, int h) : dc(nullptr, Make(bitmap, w, h, &bits)) {}
    static HBITMAP Make(CBitmap& bitmap, int w, int h, DWORD** bits)
    {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr, 0));
        return bitmap;
    }
};

TEST(MemoryDc, DoubleBufferCopiesItsRectangleOnceWhenItGoes)
{
    DibTarget target(40, 30);
    target.dc.FillSolidRect(0, 0, 40, 30, RGB(9, 9, 9));
    {
        CMemoryDC mem(target.dc, RECT{10, 5, 30, 25});
        ASSERT_TRUE(mem);
        EXPECT_TRUE(mem.IsBuffered());
        // Drawing uses the target's coordinates and stays in the buffer until the end.
        mem.FillSolidRect(10, 5, 20, 20, RGB(0, 0, 200));
        mem.SetPixel(12, 6, RGB(250, 1, 1));
        EXPECT_EQ(RGB(9, 9, 9), DibPixel(target.bits, 40, 12, 6));
    }
    EXPECT_EQ(RGB(250, 1, 1), DibPixel(target.bits, 40, 12, 6));
    EXPECT_EQ(RGB(0, 0, 200), DibPixel(target.bits, 40, 29, 24));
    EXPECT_EQ(RGB(9, 9, 9), DibPixel(target.bits, 40, 9, 5)); // outside the rectangle: untouched
    EXPECT_EQ(RGB(9, 9, 9), DibPixel(target.bits, 40, 30, 24));

    // An empty rectangle makes no buffer: the drawing goes to the target at once.
    CMemoryDC direct(target.dc, RECT{5, 5, 5, 5});
    EXPECT_FALSE(direct.IsBuffered());
    EXPECT_EQ(target.dc.GetSafeHdc(), direct.GetSafeHdc());
    direct.SetPixel(1, 1, RGB(7, 7, 7));
    EXPECT_EQ(RGB(7, 7, 7), DibPixel(target.bits, 40, 1, 1));
}

TEST(MemoryDc, ScratchDcGivesItsBitmapBackWhenItGoes)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
    HDC made = nullptr;
    {
        CMemoryDC first(screen, bitmap);
        ASSERT_TRUE(first);
        made = first;
        EXPECT_EQ(static_cast<HGDIOBJ>(bitmap), ::GetCurrentObject(first, OBJ_BITMAP));
        CMemoryDC second(screen, bitmap);
        EXPECT_FALSE(second) << "a bitmap lives in one DC at a time";
    }
    EXPECT_EQ(0u, ::GetObjectType(made)) << "the DC is deleted with the object";
    CMemoryDC again(screen, bitmap);
    EXPECT_TRUE(again) << "the bitmap came back out of the first DC";
}

class CPaintedWnd : public CWnd {
public:
    int paints = 0;
    COLORREF seen = CLR_INVALID;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(10, 20, 30));
        seen = dc.GetPixel(dc.m_ps.rcPaint.left, dc.m_ps.rcPaint.top);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(Gdi, PaintDcPaintsTheInvalidPartOnce)
{
    CPaintedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"paint", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr));
    w.UpdateWindow();
    int before = w.paints;
    w.InvalidateRect(CRect(0, 0, 10, 10));
    w.InvalidateRect(CRect(20, 20, 30, 30));
    w.UpdateWindow();
    EXPECT_EQ(before + 1, w.paints); // two invalidations, one paint
    EXPECT_EQ(RGB(10, 20, 30), w.seen);
    w.UpdateWindow();
    EXPECT_EQ(before + 1, w.paints); // nothing invalid: no paint

    CDC* dc = w.GetDC();
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(1, w.ReleaseDC(dc));
}

} // namespace
