// The chart screen 1301 and its view. First the view alone at 1,200 x 600 with volume: a full
// paint of 5,000 bars (zoom all) and of 70 bars, each into the view's memory bitmap and out,
// beside bare Polyline and FillRect calls drawing as many lines and rectangles on the same DC.
// Then the screen live: 1301 opened against the test server takes its day of bars there, then
// leaves it for the native push sender, which plays trades 172 of the chart's code at a true
// 10,000 pushes a second (one per segment) and 50,000 (in 1 ms bursts), each stamped with its
// send time. Per 50 ms tick: the screen's drain (its own timer) and the view's paints; per push:
// from its send to the end of the view's paint that shows it, beside the tick's floor (from its
// send to the start of the drain that takes it). Limit of the drain, in the same tick: a bare
// intake on the same code takes the same pushes, and its drain folds their fills into a plain
// bar and paints the view once, whole, into a memory dc.
#include <windows.h>

#include <winsock2.h>

#include "bench/support/BenchClock.h"
#include "bench/support/BenchHost.h"
#include "bench/support/ProcessMeters.h"
#include "bench/support/SenderLink.h"
#include "bench/support/StampLog.h"
#include "bench/support/TickFigures.h"

#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketTypes.h"
#include "platform/chart/ChartView.h"
#include "tools/testserver/ChartBars.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"
#include "trading/windows/chart/ChartIntake.h"
#include "trading/windows/chart/ChartSeries.h"
#include "trading/windows/chart/VEXAL1301Dlg.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// The view alone: full paints beside bare shapes.
int FullPaints()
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

    ::DeleteDC(target);
    ::DeleteObject(bitmap);
    ::ReleaseDC(view->Handle(), screen);
    view.reset();
    ::DestroyWindow(host);
    return 0;
}

// ---- the screen fed by the push sender ----

constexpr double kTick = CVEXAL1301Dlg::kDrainMs / 1000.0;

// The trading day's minute the trades fold at: the server clock stands still at 14:02 on 28
// December 2026, inside the last bar of the test server's day.
chart1301::ClockMinute FixedMinute()
{
    return {20261228, 14 * 60 + 2};
}

// An intake beside the screen's on the same code: it counts the trades and keeps their stamps
// (four bytes past the fills a push counts, which no reader of a 172 looks at) until the next
// tick takes them.
class StampingChart : public chart1301::CChartIntake {
public:
    StampingChart() : CChartIntake(FixedMinute) {}
    std::atomic<std::size_t> pushes{0};
    std::atomic<bool> stamping{false};
    bench::StampLog stamps;

    void EnqueueJob(int kind, const std::uint8_t* b, std::uint32_t n) override
    {
        ++pushes;
        if (stamping.load(std::memory_order_relaxed) && n >= 4) {
            std::uint32_t s;
            std::memcpy(&s, b + n - 4, 4);
            stamps.Note(s);
        }
        CChartIntake::EnqueueJob(kind, b, n);
    }
};

// The drain's limit: the fills of the taken pushes folded into one plain bar, then the view
// painted once, whole, into a memory dc of its size.
struct PlainBar {
    double open = 0, high = 0, low = 0, close = 0;
    std::uint64_t volume = 0;
    void Fold(double price, std::uint64_t quantity)
    {
        if (!volume)
            open = high = low = price;
        high = std::max(high, price);
        low = std::min(low, price);
        close = price;
        volume += quantity;
    }
};

struct Probe {
    explicit Probe(std::size_t ticks) : ticks(ticks) {}
    bench::SenderLink* link = nullptr;
    StampingChart* bare = nullptr;
    HWND view = nullptr;
    HDC memory = nullptr;
    bool measuring = false;
    bench::TimerTicks ticks;
    PlainBar plain;
    double Age(std::uint32_t stamp, double now) const { return link->Age(stamp, now); }
};
Probe* g_probe = nullptr;

LRESULT CALLBACK ScreenHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    Probe& p = *g_probe;
    if (msg != WM_TIMER || w != CVEXAL1301Dlg::kDrainTimer || !p.measuring)
        return ::DefSubclassProc(wnd, msg, w, l);
    const auto age = [&p](std::uint32_t s, double now) { return p.Age(s, now); };
    const double t0 = bench::Now();
    p.ticks.BeginTick(t0, p.bare->stamps.Take(), age);
    const LRESULT r = ::DefSubclassProc(wnd, msg, w, l);
    const double t1 = bench::Now();
    chart1301::CChartIntake::Taken taken = p.bare->Drain();
    for (const auto& job : taken.jobs)
        for (const chart1301::Fill& f : chart1301::ReadFills(job.data(), job.size()))
            p.plain.Fold(f.price, static_cast<std::uint64_t>(f.quantity));
    for (const chart::Bar& b : taken.folded) {
        p.plain.Fold(b.high, 0);
        p.plain.Fold(b.low, 0);
        p.plain.Fold(b.close, b.volume);
    }
    ::SendMessageW(p.view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(p.memory), PRF_CLIENT);
    p.ticks.EndTick(t1 - t0, bench::Now() - t1);
    return r;
}

LRESULT CALLBACK ViewHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    Probe& p = *g_probe;
    if (msg != WM_PAINT || !p.measuring)
        return ::DefSubclassProc(wnd, msg, w, l);
    const double t0 = bench::Now();
    const LRESULT r = ::DefSubclassProc(wnd, msg, w, l);
    p.ticks.Painted(t0, bench::Now(), [&p](std::uint32_t s, double now) { return p.Age(s, now); });
    return r;
}

// The trades of the test trading day for the code, as the sender plays them round and round,
// each with room for its stamp past the fills it counts.
std::vector<bench::SenderPush> TradePushes(const std::string& code, std::size_t count)
{
    testserver::CTestServer server;
    testserver::CTradingDay day(server);
    std::vector<bench::SenderPush> out;
    for (int step = 0; out.size() < count && step < 100000; ++step)
        for (auto& b : day.StepMarket(code)) {
            if (bench::PushType(b.data()) != PKT_REALTIME_172)
                continue;
            bench::SenderPush p;
            p.stamp = static_cast<std::uint32_t>(b.size());
            b.resize(b.size() + 4, 0);
            p.body = std::move(b);
            out.push_back(std::move(p));
        }
    return out;
}

bench::TickRun RunChart(bench::BenchHost& host, testserver::CTestServer& server, const bench::SenderPorts& ports,
                        unsigned rate, const char* pacing, const char* label, double seconds, Probe& probe, bool& ok)
{
    bench::TickRun run;
    run.screen = "chart 1301";
    run.label = label;
    run.pacing = pacing;
    run.tick = kTick;
    ok = false;
    CGlobal& g = *g_pGlobal;
    // The day of bars comes from the test server, as the screen asks for it when it opens.
    if (!bench::ConnectClient(server.GetPort()) || !CScreenMixin::Open<CVEXAL1301Dlg>(host, 1301, -1)) {
        std::printf("chart: 1301 did not open against the test server\n");
        return run;
    }
    const auto keys = g.GetScreenKeys(1301);
    auto* screen = dynamic_cast<CVEXAL1301Dlg*>(g.FindOpenScreen(keys.back())->m_pDialog);
    const double asked = bench::Now();
    while (screen->IsAwaitingBars() && bench::Now() - asked < 10)
        bench::PumpFor(0.02);
    chart::IChartView* view = screen->m_Page1.View();
    if (!view || view->Bars().empty()) {
        std::printf("chart: no bars from the test server\n");
        screen->SendMessageW(WM_CLOSE);
        return run;
    }
    const std::string code = screen->Code();
    bench::SenderLink link(ports);
    if (!link.Ok() || !link.Calibrate() || !link.Load(TradePushes(code, 4000))) {
        std::printf("chart: the push sender did not take the trades\n");
        screen->SendMessageW(WM_CLOSE);
        return run;
    }
    // From here the pushes come from the sender alone: the client leaves the test server.
    if (!bench::ConnectClient(ports.data)) {
        std::printf("chart: no connection to the push sender\n");
        screen->SendMessageW(WM_CLOSE);
        return run;
    }
    StampingChart bare;
    bare.Follow(code, screen->Unit());
    g.RegisterOpenScreen(91, 1301, HWND(nullptr), &bare);
    g.SetScreenCode(91, CodeRole::Current, code);

    RECT rc{};
    ::GetClientRect(view->Handle(), &rc);
    HDC dc = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::ReleaseDC(nullptr, dc);
    probe.link = &link;
    probe.bare = &bare;
    probe.view = view->Handle();
    probe.memory = memory;
    g_probe = &probe;
    ::SetWindowSubclass(screen->GetSafeHwnd(), ScreenHook, 1, 0);
    ::SetWindowSubclass(view->Handle(), ViewHook, 1, 0);

    // The sender plays until the client closes.
    constexpr double kWarmUp = 1.0;
    link.Play(rate, pacing, kWarmUp + 2 * seconds + 60);
    bench::PumpFor(kWarmUp);
    bare.stamps.Take();
    bare.stamping = true;
    probe.measuring = true;
    const std::size_t p0 = bare.pushes;
    const double c0 = bench::MachineCpu();
    const double start = bench::Now();
    run.bytesStart = bench::PrivateBytes();
    // A percentile of the ticks needs enough of them: a screen whose late drains leave fewer
    // ticks runs on, up to twice as long.
    bench::PumpFor(seconds);
    while (probe.ticks.Ticks() < bench::kMinTicksForP99 && bench::Now() - start < 2 * seconds)
        bench::PumpFor(kTick);
    run.bytesEnd = bench::PrivateBytes();
    run.seconds = bench::Now() - start;
    run.pushes = bare.pushes - p0;
    run.cpuPerPush = (bench::MachineCpu() - c0) / std::max<double>(1, static_cast<double>(run.pushes));
    probe.measuring = false;
    bare.stamping = false;
    const std::size_t barsShown = view->Bars().size();
    ::RemoveWindowSubclass(view->Handle(), ViewHook, 1);
    ::RemoveWindowSubclass(screen->GetSafeHwnd(), ScreenHook, 1);
    g_probe = nullptr;
    g.RemoveOpenScreen(91);
    screen->SendMessageW(WM_CLOSE);
    bench::PumpFor(0.2);
    g.m_Client.Stop();
    link.Done(run.sent, run.senderLate);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    std::printf("chart %s: %zu bars shown at the end; the limit's plain bar folded %llu lots\n", code.c_str(),
                barsShown, static_cast<unsigned long long>(probe.plain.volume));
    probe.ticks.Into(run);
    ok = true;
    return run;
}

int SenderRuns()
{
    const bench::SenderPorts ports = bench::FindSender();
    if (!ports.Known()) {
        std::printf("chart: the live runs skipped (no push sender; scripts/bench.sh starts one)\n");
        return 0;
    }
    CGlobal& g = *g_pGlobal;
    g.m_bLoggedIn = 1;
    std::tm minute{.tm_sec = 0,
                   .tm_min = 2,
                   .tm_hour = 14,
                   .tm_mday = 28,
                   .tm_mon = 11,
                   .tm_year = 126,
                   .tm_wday = 0,
                   .tm_yday = 0,
                   .tm_isdst = -1};
    const std::int64_t clock = std::mktime(&minute);
    g.m_ServerTime.SetTime(clock);
    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    testserver::InstallChartBars(server, [clock] { return clock; });
    if (!server.Start()) {
        std::printf("chart: the test server did not start\n");
        return 1;
    }
    g.m_Client.SetLogSink([](const std::wstring& text) { std::fwprintf(stderr, L"log: %ls\n", text.c_str()); });
    bench::BenchHost host;
    const char* env = std::getenv("TAVRIN_BENCH_SECONDS");
    const double seconds = env && std::atof(env) > 0 ? std::atof(env) : 60;
    const char* only = std::getenv("TAVRIN_BENCH_RATE"); // one of the rates, to run it alone
    struct Pace {
        unsigned rate;
        const char* pacing;
        const char* label;
    };
    for (const Pace& pace : {Pace{10000, "segment", "10,000/s"}, Pace{50000, "burst", "50,000/s"}}) {
        if (only && *only && static_cast<unsigned>(std::atoi(only)) != pace.rate)
            continue;
        auto probe = std::make_unique<Probe>(static_cast<std::size_t>(2 * seconds / kTick) + 100);
        bool ok = false;
        bench::TickRun run = RunChart(host, server, ports, pace.rate, pace.pacing, pace.label, seconds, *probe, ok);
        if (ok)
            bench::ReportTickRun(run);
    }
    std::printf("limit: the same trades through a bare intake on the code, their fills folded into a plain bar and "
                "the view painted once, whole, into a memory dc, in the same tick\n");
    server.Stop();
    return 0;
}

} // namespace

int main()
{
    if (!bench::StartScreenBench(54, L"demo01"))
        return 1;
    AfxSetMessageBoxHook([](const MessageBoxRequest&) { return IDOK; });
    if (const int failed = FullPaints())
        return failed;
    return SenderRuns();
}
