// The chart view at 1,200 x 600 with volume: a full paint of 5,000 bars (zoom all) and of 70
// bars, each into the view's memory bitmap and out; and a live trade tick (folded into the last
// bar, then the invalidated repaint). Each stands beside a limit measured in the same run: bare
// Polyline and FillRect calls drawing the same count of lines and rectangles on the same DC.
#include <windows.h>

#include "bench/support/BenchClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/chart/ChartView.h"
#include "trading/windows/chart/ChartSeries.h"

namespace {

constexpr int kWidth = 1200, kHeight = 600;
constexpr int kSamples = 7;

using bench::Now;

template <class F> double Median(int repeat, F&& f)
{
    std::vector<double> v;
    for (int s = 0; s < kSamples; ++s) {
        const double t0 = Now();
        for (int i = 0; i < repeat; ++i)
            f();
        v.push_back((Now() - t0) / repeat);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* what, double value, double limit, const char* unit, double scale, const char* target)
{
    const double ratio = limit > 0 ? value / limit : 0.0;
    std::printf("%-44s view %9.3f %s   limit %9.3f %s   ratio %6.2f\n", what, value * scale, unit, limit * scale, unit,
                ratio);
    std::printf("FIGURE\tchart %s\t%.3f %s\t%.3f %s\t%.2f\t%s\n", what, value * scale, unit, limit * scale, unit, ratio,
                target);
}

std::vector<chart::Bar> Day(int count)
{
    std::mt19937 random(1301);
    std::normal_distribution<double> step(0, 0.4);
    std::uniform_int_distribution<int> volume(200, 4000);
    std::vector<chart::Bar> bars;
    double close = 352.45;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = std::max(1.0, std::round((close + step(random)) * 20) / 20);
        const int minute = 9 * 60 + i % 405;
        bars.push_back({static_cast<std::uint32_t>(minute / 60 * 100 + minute % 60), open, std::max(open, close) + 0.1,
                        std::min(open, close) - 0.1, close, static_cast<std::uint32_t>(volume(random)),
                        static_cast<std::uint32_t>(20260000 + i / 405)});
    }
    return bars;
}

// What the limit draws: per line one Polyline of two points, per rectangle one FillRect.
void BareShapes(HDC dc, int lines, int rects)
{
    ::SelectObject(dc, ::GetStockObject(DC_PEN));
    ::SetDCPenColor(dc, RGB(255, 0, 0));
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    ::SetDCBrushColor(dc, RGB(0, 0, 255));
    for (int i = 0; i < lines; ++i) {
        const int x = i % kWidth;
        const POINT p[2] = {{x, 40 + i % 300}, {x, 120 + i % 300}};
        ::Polyline(dc, p, 2);
    }
    for (int i = 0; i < rects; ++i) {
        const int x = i % kWidth;
        const RECT r{x, 100 + i % 200, x + 5, 160 + i % 200};
        ::FillRect(dc, &r, brush);
    }
}

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ::DefWindowProcW(w, m, wp, lp);
}

} // namespace

int main()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ChartBenchHost";
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"chart bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                  kHeight + 40, nullptr, nullptr, wc.hInstance, nullptr);
    if (!chart::RegisterChartViewClass())
        return 1;
    auto view = chart::CreateChartView(host, RECT{0, 0, kWidth, kHeight}, 1);
    if (!view)
        return 1;
    view->ShowVolume(true);
    view->SetStyle(chart::Style::Candles);

    // The target of a full paint: a bitmap of the view's size on a memory DC.
    RECT client;
    ::GetClientRect(view->Handle(), &client);
    HDC screen = ::GetDC(view->Handle());
    HDC target = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    ::SelectObject(target, bitmap);
    auto fullPaint = [&] {
        ::SendMessageW(view->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT);
    };

    const std::vector<chart::Bar> day = Day(5000);
    std::printf("view %ldx%ld, candles with volume\n", client.right, client.bottom);
    struct Case {
        const char* what;
        int bars;
    } const cases[] = {{"full paint, 5,000 bars (zoom all)", 5000}, {"full paint, 70 bars", 70}};
    for (const Case& c : cases) {
        view->SetBars(std::vector<chart::Bar>(day.end() - c.bars, day.end()));
        view->SetVisibleCount(c.bars);
        fullPaint();
        const double painted = Median(c.bars > 1000 ? 5 : 40, fullPaint);
        // Each bar: a wick line, a body rectangle and a volume rectangle; then the copy out.
        const double limit = Median(c.bars > 1000 ? 5 : 40, [&] {
            BareShapes(target, c.bars, 2 * c.bars);
            ::BitBlt(screen, 0, 0, client.right, client.bottom, target, 0, 0, SRCCOPY);
        });
        Report(c.what, painted, limit, "ms", 1e3, "<= 2");
    }

    // A live tick: the trade folded into the last bar, then the invalidated part repainted.
    view->SetBars(std::vector<chart::Bar>(day.end() - 400, day.end()));
    view->SetVisibleCount(70);
    std::vector<chart::Bar> bars = view->Bars();
    ::UpdateWindow(view->Handle());
    int tick = 0;
    const chart1301::ClockMinute at{bars.back().day,
                                    static_cast<int>(bars.back().time / 100 * 60 + bars.back().time % 100)};
    const double live = Median(400, [&] {
        const double price = bars.back().close + ((++tick % 3) - 1) * 0.05;
        chart1301::FoldTrade(bars, at, 1, price, 1);
        view->UpdateLastBar(bars.back());
        ::UpdateWindow(view->Handle());
    });
    const double liveLimit = Median(400, [&] {
        BareShapes(target, 2, 2); // the wick and the last-price line; the body and the volume
        ::BitBlt(screen, 0, 0, 80, client.bottom, target, 0, 0, SRCCOPY);
    });
    Report("live tick (fold and repaint), 70 bars shown", live, liveLimit, "us", 1e6, "one per drain");
    std::printf("live ticks folded: %d, bars %zu\n", tick, bars.size());

    ::DeleteDC(target);
    ::DeleteObject(bitmap);
    ::ReleaseDC(view->Handle(), screen);
    view.reset();
    ::DestroyWindow(host);
    return 0;
}
