// The chart view as the chart screen drives it: its pixels for a small fixed series, what a live
// change repaints, zoom and the scroll position.
#include "platform/chart/ChartFrame.h"
#include "platform/chart/ChartView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace chart;

namespace {

constexpr int kWidth = 400, kHeight = 240;

// Three bars, one of each direction, with volumes.
std::vector<Bar> Series()
{
    return {{900, 100, 105, 99, 104, 10}, {905, 104, 106, 100, 101, 20}, {910, 101, 102, 100, 101, 5}};
}

class ChartViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterChartViewClass());
        parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 60, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        view = CreateChartView(parent, RECT{0, 0, kWidth, kHeight}, 1);
        ASSERT_TRUE(view);
        view->SetVisibleCount(10);
    }
    void TearDown() override
    {
        view.reset();
        ::DestroyWindow(parent);
    }

    RECT Client() const
    {
        RECT r;
        ::GetClientRect(view->Handle(), &r);
        return r;
    }
    Frame CurrentFrame() const
    {
        return MakeFrame(Client(), view->Bars(), view->GetFirstVisible(), view->GetVisibleCount(),
                         view->IsVolumeShown());
    }

    // The view's whole client area as it paints it, read back from a 32-bit bitmap.
    void Capture()
    {
        const RECT r = Client();
        w = r.right;
        h = r.bottom;
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageW(view->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        ::GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        pixels.assign(p, p + static_cast<std::size_t>(w) * h);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
    }
    COLORREF At(int x, int y) const
    {
        const std::uint32_t v = pixels.at(static_cast<std::size_t>(y) * w + x);
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    bool Invalid(int x, int y) const
    {
        HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(view->Handle(), rgn, FALSE);
        const bool in = ::PtInRegion(rgn, x, y) != 0;
        ::DeleteObject(rgn);
        return in;
    }

    HWND parent = nullptr;
    std::unique_ptr<IChartView> view;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
};

TEST_F(ChartViewTest, CandlesVolumesAndLastPriceInTheProgramsColours)
{
    view->SetBars(Series());
    Capture();
    const Frame f = CurrentFrame();
    ASSERT_EQ(f.shown, 3);
    // Bodies: rising red, falling blue; the unchanged bar's wick black.
    EXPECT_EQ(At(f.X(0), f.Y(102)), kRisingColour);
    EXPECT_EQ(At(f.X(1), f.Y(102.5)), kFallingColour);
    EXPECT_EQ(At(f.X(2), f.Y(101.6)), kUnchangedColour);
    // Wicks reach the highs: above the rising body, below its top.
    EXPECT_EQ(At(f.X(0), f.Y(104.6)), kRisingColour);
    EXPECT_EQ(At(f.X(0) + 6, f.Y(104.6)), kBackColour);
    // Volumes in the bar's colour, scaled to the largest (20 fills the pane, 5 a quarter).
    ASSERT_GT(f.volumes.bottom, f.volumes.top);
    EXPECT_EQ(At(f.X(0), f.volumes.bottom - 3), kRisingColour);
    EXPECT_EQ(At(f.X(1), f.volumes.top + 4), kFallingColour);
    EXPECT_EQ(At(f.X(2), f.volumes.top + 4), kBackColour);
    EXPECT_EQ(At(f.X(2), f.volumes.bottom - 3), kUnchangedColour);
    // The last-price line runs across the empty left of the pane; its axis box is the bar's colour.
    EXPECT_EQ(At(f.prices.left + 5, f.Y(101)), kLastPriceColour);
    EXPECT_EQ(At(f.priceAxis.right - 2, f.Y(101)), kUnchangedColour);
    EXPECT_EQ(At(f.prices.left + 5, f.Y(103)), kBackColour);
}

TEST_F(ChartViewTest, BarsStyleDrawsTicksAndNoBodies)
{
    view->SetBars(Series());
    view->SetStyle(Style::Bars);
    Capture();
    const Frame f = CurrentFrame();
    const int tick = static_cast<int>(f.slot * 0.3);
    EXPECT_EQ(At(f.X(0), f.Y(102)), kRisingColour);        // the high-low line
    EXPECT_EQ(At(f.X(0) - 3, f.Y(102)), kBackColour);      // no body
    EXPECT_EQ(At(f.X(0) - tick, f.Y(100)), kRisingColour); // open to the left
    EXPECT_EQ(At(f.X(0) + tick, f.Y(104)), kRisingColour); // close to the right
}

TEST_F(ChartViewTest, VolumePaneOffGivesThePricesTheRoom)
{
    view->SetBars(Series());
    const int withVolume = CurrentFrame().prices.bottom;
    view->ShowVolume(false);
    const Frame f = CurrentFrame();
    EXPECT_GT(f.prices.bottom, withVolume);
    Capture();
    EXPECT_EQ(At(f.X(0), f.prices.bottom - 3), kBackColour);
}

// No bars, one bar and a flat range each give a sound frame: a finite, non-empty scale, and
// the single price in the middle of the pane.
TEST_F(ChartViewTest, EmptyOneBarAndFlatSeriesDrawSoundFrames)
{
    const std::vector<std::vector<Bar>> cases = {
        {}, {{900, 250, 250, 250, 250, 0}}, {{900, 7, 7, 7, 7, 3}, {901, 7, 7, 7, 7, 0}, {902, 7, 7, 7, 7, 1}}};
    for (const auto& bars : cases) {
        view->SetBars(bars);
        const Frame f = CurrentFrame();
        EXPECT_GT(f.high - f.low, 0);
        EXPECT_TRUE(std::isfinite(f.high) && std::isfinite(f.low));
        Capture();
        EXPECT_EQ(At(f.prices.left + 2, f.prices.top + 2), kBackColour);
        if (!bars.empty()) {
            const int middle = (f.prices.top + f.prices.bottom) / 2;
            EXPECT_NEAR(f.Y(bars.back().close), middle, 1);
            EXPECT_EQ(At(f.X(0), f.Y(bars[0].close)), kUnchangedColour);
        }
    }
}

TEST_F(ChartViewTest, LiveChangeRepaintsOnlyTheLastColumnLineAndAxis)
{
    std::vector<Bar> bars;
    for (int i = 0; i < 8; ++i)
        bars.push_back({static_cast<std::uint32_t>(900 + i), 100, 110, 90, 100, 50});
    view->SetBars(bars);
    ::UpdateWindow(view->Handle());
    ::ValidateRect(view->Handle(), nullptr);
    Frame f = CurrentFrame();

    Bar last = bars.back();
    last.close = 104;
    last.volume = 50; // the volume scale stays
    view->UpdateLastBar(last);
    EXPECT_TRUE(Invalid(f.X(7), f.Y(95)));
    EXPECT_TRUE(Invalid(f.priceAxis.left + 10, f.Y(108)));
    EXPECT_TRUE(Invalid(f.prices.left + 3, f.Y(104))); // the new last-price line
    EXPECT_TRUE(Invalid(f.prices.left + 3, f.Y(100))); // and where the old one was
    EXPECT_FALSE(Invalid(f.X(0), f.Y(95)));
    EXPECT_FALSE(Invalid(f.X(3), f.Y(108)));

    // A new high moves the scale: the whole frame repaints.
    ::ValidateRect(view->Handle(), nullptr);
    last.high = 130;
    view->UpdateLastBar(last);
    EXPECT_TRUE(Invalid(f.X(0), f.Y(95)));

    // A new bar while the newest is shown: it appears at the right.
    ::ValidateRect(view->Handle(), nullptr);
    view->AppendBar({908, 104, 105, 103, 105, 1});
    EXPECT_EQ(view->Bars().size(), 9u);
    EXPECT_TRUE(Invalid(f.X(0), f.Y(95)));
}

TEST_F(ChartViewTest, ZoomHeldWithinItsBoundsAndTheNewestStaysRight)
{
    std::vector<Bar> bars(5000, Bar{900, 10, 11, 9, 10, 1});
    view->SetBars(bars);
    view->SetVisibleCount(10);
    view->ZoomIn();
    EXPECT_EQ(view->GetVisibleCount(), 10);
    EXPECT_EQ(view->GetFirstVisible(), 4990);
    view->ZoomOut();
    EXPECT_GT(view->GetVisibleCount(), 10);
    EXPECT_EQ(view->GetFirstVisible() + view->GetVisibleCount(), 5000);
    view->ZoomAll();
    EXPECT_EQ(view->GetVisibleCount(), 5000);
    EXPECT_EQ(view->GetFirstVisible(), 0);
    view->ZoomOut();
    EXPECT_EQ(view->GetVisibleCount(), 5000);
    view->SetVisibleCount(100000);
    EXPECT_EQ(view->GetVisibleCount(), kMaxVisibleBars);
    view->SetVisibleCount(-3);
    EXPECT_EQ(view->GetVisibleCount(), kMinVisibleBars);

    // Fewer bars than the zoom: zoom out changes nothing, zoom all holds the minimum.
    view->SetBars(Series());
    view->SetVisibleCount(10);
    view->ZoomOut();
    EXPECT_EQ(view->GetVisibleCount(), 10);
    view->ZoomAll();
    EXPECT_EQ(view->GetVisibleCount(), 10);
    Capture(); // 5,000 bars and then three paint without fault
}

TEST_F(ChartViewTest, ScrollingBackKeepsThePlaceWhileBarsArrive)
{
    std::vector<Bar> bars(100, Bar{900, 10, 11, 9, 10, 1});
    view->SetBars(bars);
    view->SetVisibleCount(20);
    EXPECT_EQ(view->GetFirstVisible(), 80);
    ::SendMessageW(view->Handle(), WM_HSCROLL, SB_PAGELEFT, 0);
    const int back = view->GetFirstVisible();
    EXPECT_LT(back, 80);
    view->AppendBar({1000, 10, 11, 9, 10, 1});
    EXPECT_EQ(view->GetFirstVisible(), back);
    ::SendMessageW(view->Handle(), WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(view->GetFirstVisible(), 81);
    view->AppendBar({1001, 10, 11, 9, 10, 1});
    EXPECT_EQ(view->GetFirstVisible(), 82);
}

TEST(ChartViewClass, NoViewWithoutTheRegisteredClass)
{
    UnregisterChartViewClass();
    EXPECT_FALSE(IsChartViewRegistered());
    EXPECT_FALSE(CreateChartView(nullptr, RECT{0, 0, 10, 10}, 1));
    EXPECT_TRUE(RegisterChartViewClass());
    EXPECT_TRUE(IsChartViewRegistered());
}

} // namespace
