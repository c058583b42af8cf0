// One quote ladder (screen 1201 with its own panel, CVEXAL1201Page2) on one code, fed by the
// native push sender at a true 10,000 pushes a second (one per segment) and 50,000 (in 1 ms
// bursts): the test trading day's own market steps (171, 172, 173), each push stamped with its
// send time. Per 50 ms tick: the drain and the paints of the ladder and tick grids; per push:
// from its send to the end of the ladder grid's paint that shows it, beside the tick's own floor
// (from its send to the start of the drain that takes it). A drain longer than its tick, and
// whether the next ten catch up. Limit of the drain, in the same tick: a bare intake on the same
// code takes the same pushes, and its drain writes the cells the screen shows into plain arrays
// and paints the ladder grid once into a memory dc. CPU per push and private bytes over the run.
#include "bench/support/BenchClock.h"
#include "bench/support/BenchHost.h"
#include "bench/support/ProcessMeters.h"
#include "bench/support/SenderLink.h"
#include "bench/support/StampLog.h"
#include "bench/support/TickFigures.h"

#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/LadderPushes.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTick = 0.05; // the frame's drain timer

void Pump(double seconds)
{
    const double end = bench::Now() + seconds;
    while (bench::Now() < end) {
        bench::Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
}

using bench::kDepthStampAt;
using bench::kPriceStampAt;

// Where the sender wrote a push's send time: four bytes past what a 172 counts, else the spare
// bytes of its kind.
std::uint32_t StampAt(const std::uint8_t* b, std::uint32_t n)
{
    const std::uint32_t type = bench::PushType(b);
    return type == PKT_REALTIME_171 ? kDepthStampAt : type == PKT_REALTIME_173 ? kPriceStampAt : n - 4;
}

// An intake beside the screen's on the same code: it counts the pushes and keeps their stamps
// until the next tick takes them.
class StampingIntake : public CLadderIntake {
public:
    std::atomic<std::size_t> pushes{0};
    std::atomic<bool> stamping{false};
    bench::StampLog stamps;

    void PutLatestJob(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        Note(b, n);
        CLadderIntake::PutLatestJob(k, b, n);
    }
    void PutLatestJob2(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        Note(b, n);
        CLadderIntake::PutLatestJob2(k, b, n);
    }
    void EnqueueJob(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        Note(b, n);
        CLadderIntake::EnqueueJob(k, b, n);
    }
    // The stamps of the pushes that arrived since the last call.
    const std::vector<std::uint32_t>& TakeStamps() { return stamps.Take(); }

private:
    void Note(const std::uint8_t* b, std::uint32_t n)
    {
        ++pushes;
        const std::uint32_t at = StampAt(b, n);
        if (!stamping.load(std::memory_order_relaxed) || at + 4 > n)
            return;
        std::uint32_t s;
        std::memcpy(&s, b + at, 4);
        stamps.Note(s);
    }
};

// The drain's limit: the cells the screen writes for each push, into plain arrays (the depth
// quantities at their price rows, the last-price mark, the day's prices, the tick list's insert
// at its top and the traded volume at the price row), then one paint of the ladder grid.
class PlainLadder : public ILadderJobSink {
public:
    PlainLadder(double upper, double lower, double tick)
        : m_upper(upper), m_tick(tick > 0 ? tick : 0.05),
          m_rows(static_cast<std::size_t>(std::max(1.0, std::round((upper - lower) / m_tick) + 1))), m_ladder(m_rows)
    {
    }
    bool IsReadyToShowDepth() const override { return true; }
    void OnJobListDrained() override {}
    void DispatchJob(int, const std::uint8_t* b, std::uint32_t n) override
    {
        switch (bench::PushType(b)) {
        case PKT_REALTIME_171:
            if (const auto d = ReadDepthPush(b, n)) {
                for (std::size_t r : m_depthRows)
                    m_ladder[r][1][0] = m_ladder[r][3][0] = 0;
                m_depthRows.clear();
                for (int k = 0; k < d->levels; ++k) {
                    Put(d->askPrice[k], 1, d->askQuantity[k]);
                    Put(d->bidPrice[k], 3, d->bidQuantity[k]);
                }
                for (int i = 0; i < 4; ++i)
                    std::snprintf(m_totals[i], sizeof m_totals[i], "%d", d->totals[i]);
            }
            break;
        case PKT_REALTIME_173:
            if (const auto p = ReadPricePush(b, n)) {
                if (m_lastRow < m_rows)
                    m_ladder[m_lastRow][2][0] = 0;
                m_lastRow = Row(p->last);
                if (m_lastRow < m_rows)
                    std::snprintf(m_ladder[m_lastRow][2], sizeof(Cell), ">%.2f", p->last);
                const double v[] = {p->last, p->open, p->high, p->low, p->last - p->reference, p->underlying};
                for (int i = 0; i < 6; ++i)
                    std::snprintf(m_summary[i], sizeof(Cell), "%.2f", v[i]);
                std::snprintf(m_summary[6], sizeof(Cell), "%d", p->volume);
            }
            break;
        case PKT_REALTIME_172:
            if (ReadTradePush(b, n, m_trade)) {
                for (int k = m_trade.entries - 1; k >= 0; --k) {
                    const TradeEntry& e = m_trade.entry[k];
                    std::memmove(&m_ticks[1], &m_ticks[0], sizeof(TickRow) * (kTradeEntriesShown - 1));
                    std::snprintf(m_ticks[0][0], sizeof(Cell), "%s", e.time);
                    std::snprintf(m_ticks[0][1], sizeof(Cell), "%.2f", e.price);
                    std::snprintf(m_ticks[0][2], sizeof(Cell), "%d", e.quantity);
                    std::snprintf(m_ticks[0][3], sizeof(Cell), "%c", e.side);
                    if (const std::size_t r = Row(e.price); r < m_rows) {
                        m_volume[r % kVolumeRows] += e.quantity;
                        std::snprintf(m_ladder[r][4], sizeof(Cell), "%d", m_volume[r % kVolumeRows]);
                    }
                }
            }
            break;
        default:
            break;
        }
    }

private:
    using Cell = char[16];
    using LadderRow = Cell[5];
    using TickRow = Cell[4];
    static constexpr std::size_t kVolumeRows = 4096;

    std::size_t Row(double price) const
    {
        const double r = std::round((m_upper - price) / m_tick);
        return r < 0 ? SIZE_MAX : static_cast<std::size_t>(r);
    }
    void Put(double price, int column, std::int32_t quantity)
    {
        const std::size_t r = Row(price);
        if (price <= 0 || r >= m_rows)
            return;
        std::snprintf(m_ladder[r][column], sizeof(Cell), "%d", quantity);
        m_depthRows.push_back(r);
    }

    double m_upper, m_tick;
    std::size_t m_rows;
    std::vector<LadderRow> m_ladder;
    std::vector<std::size_t> m_depthRows;
    std::size_t m_lastRow = SIZE_MAX;
    Cell m_totals[4] = {}, m_summary[7] = {};
    TickRow m_ticks[kTradeEntriesShown] = {};
    std::int32_t m_volume[kVolumeRows] = {};
    TradePush m_trade;
};

// What one run measures, hooked into the screen's windows.
struct Probe {
    bench::SenderLink* link = nullptr;
    StampingIntake* bare = nullptr;
    PlainLadder* plain = nullptr;
    CGridCtrl* ladderGrid = nullptr;
    HDC memory = nullptr;
    UINT_PTR timer = 0;
    bool measuring = false;
    std::vector<double> drains, limits, paints; // seconds per tick
    double paintSoFar = 0;                      // of the tick under way
    int ladderPaints = 0, tickPaints = 0, maxLadder = 0, maxTicks = 0;
    std::vector<std::uint32_t> pending; // stamps taken by a drain, not yet painted
    bench::AgeHistogram shown, floor;
};
Probe* g_probe = nullptr;

LRESULT CALLBACK FrameHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    Probe& p = *g_probe;
    if (msg != WM_TIMER || w != p.timer || !p.measuring)
        return ::DefSubclassProc(wnd, msg, w, l);
    const double t0 = bench::Now();
    // Paints since the last tick belong to it.
    if (!p.drains.empty())
        p.paints.push_back(p.paintSoFar);
    p.paintSoFar = 0;
    p.maxLadder = std::max(p.maxLadder, p.ladderPaints);
    p.maxTicks = std::max(p.maxTicks, p.tickPaints);
    p.ladderPaints = p.tickPaints = 0;
    for (std::uint32_t s : p.bare->TakeStamps()) {
        p.floor.Add(p.link->Age(s, t0));
        if (p.pending.size() < p.pending.capacity())
            p.pending.push_back(s);
    }
    const LRESULT r = ::DefSubclassProc(wnd, msg, w, l);
    const double t1 = bench::Now();
    p.bare->DrainJobQueue(*p.plain);
    p.ladderGrid->PaintAll(p.memory);
    const double t2 = bench::Now();
    if (p.drains.size() < p.drains.capacity()) {
        p.drains.push_back(t1 - t0);
        p.limits.push_back(t2 - t1);
    }
    return r;
}

LRESULT CALLBACK GridHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR)
{
    Probe& p = *g_probe;
    if (msg != WM_PAINT || !p.measuring)
        return ::DefSubclassProc(wnd, msg, w, l);
    const double t0 = bench::Now();
    const LRESULT r = ::DefSubclassProc(wnd, msg, w, l);
    const double t1 = bench::Now();
    p.paintSoFar += t1 - t0;
    ++(id == 1 ? p.ladderPaints : p.tickPaints);
    if (id == 1) {
        for (std::uint32_t s : p.pending)
            p.shown.Add(p.link->Age(s, t1));
        p.pending.clear();
    }
    return r;
}

const std::string& Code()
{
    static const std::string code = g_pGlobal->m_pMasterCode->GetDefaultDomesticCode();
    return code;
}

// The test trading day's market of the code, as the sender plays it: its snapshot once, then
// `steps` steps of 171, 172 and 173 round and round.
std::vector<bench::SenderPush> MarketPushes(const std::string& code, int steps)
{
    testserver::CTestServer server;
    testserver::CTradingDay day(server);
    std::vector<bench::SenderPush> out;
    for (auto& b : day.SnapshotPushes(code))
        out.push_back({std::move(b), bench::SenderPush::kNoStamp, true});
    for (int i = 0; i < steps; ++i) {
        for (auto& b : day.StepMarket(code)) {
            bench::SenderPush p;
            const std::uint32_t type = bench::PushType(b.data());
            if (type == PKT_REALTIME_172) {
                p.stamp = static_cast<std::uint32_t>(b.size());
                b.resize(b.size() + 4, 0); // past the entries the push counts
            } else {
                p.stamp = type == PKT_REALTIME_171 ? kDepthStampAt : kPriceStampAt;
            }
            p.body = std::move(b);
            out.push_back(std::move(p));
        }
    }
    return out;
}

struct RunResult {
    bool ok = false;
    std::size_t pushes = 0;
    double seconds = 0, cpuPerPush = NAN, senderLate = 0;
    unsigned sent = 0;
    std::size_t bytesStart = 0, bytesEnd = 0;
};

RunResult RunLadder(bench::BenchHost& host, const bench::SenderPorts& ports, unsigned rate, const char* pacing,
                    double seconds, Probe& probe)
{
    RunResult out;
    bench::SenderLink link(ports);
    if (!link.Ok() || !link.Calibrate() || !link.Load(MarketPushes(Code(), 20000)))
        return out;
    if (!bench::ConnectClient(ports.data) || !CScreenMixin::Open<CVEXAL1201Dlg>(host, 1201, -1))
        return out;
    const auto keys = g_pGlobal->GetScreenKeys(1201);
    auto* frame = dynamic_cast<CVEXAL1201Dlg*>(g_pGlobal->FindOpenScreen(keys.back())->m_pDialog);
    auto& panel = dynamic_cast<CLadderPage&>(*frame->Panel());
    const tag_pk_mastercode* record = g_pGlobal->m_pMasterCode->FindRecord(frame->GetCurrentCode().c_str());
    PlainLadder plain(record ? record->upper_limit : 400, record ? record->lower_limit : 300,
                      record ? record->tick_size : 0.05);
    StampingIntake bare;
    g_pGlobal->RegisterOpenScreen(91, 1201, HWND(nullptr), &bare);
    g_pGlobal->SetScreenCode(91, CodeRole::Current, frame->GetCurrentCode());
    RECT rc{};
    ::GetClientRect(panel.m_gridLadder.GetSafeHwnd(), &rc);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::ReleaseDC(nullptr, screen);

    probe.link = &link;
    probe.bare = &bare;
    probe.plain = &plain;
    probe.ladderGrid = &panel.m_gridLadder;
    probe.memory = memory;
    probe.timer = frame->Traits().timerId;
    const std::size_t ticks = static_cast<std::size_t>(seconds / kTick) + 100;
    probe.drains.reserve(ticks);
    probe.limits.reserve(ticks);
    probe.paints.reserve(ticks);
    probe.pending.reserve(1 << 20);
    g_probe = &probe;
    ::SetWindowSubclass(frame->GetSafeHwnd(), FrameHook, 1, 0);
    ::SetWindowSubclass(panel.m_gridLadder.GetSafeHwnd(), GridHook, 1, 0);
    ::SetWindowSubclass(panel.m_gridTicks.GetSafeHwnd(), GridHook, 2, 0);

    // The sender plays until the client closes; a screen that holds its thread for seconds in the
    // warm-up then starts the measured run with the backlog it left.
    constexpr double kWarmUp = 1.0;
    link.Play(rate, pacing, kWarmUp + seconds + 120);
    Pump(kWarmUp); // the snapshot and the first ladder
    bare.TakeStamps();
    bare.stamping = true;
    probe.measuring = true;
    const std::size_t p0 = bare.pushes;
    const double c0 = bench::MachineCpu();
    const double start = bench::Now();
    out.bytesStart = bench::PrivateBytes();
    // A percentile of the ticks needs enough of them: a screen whose late drains leave fewer ticks
    // runs on, up to twice as long.
    Pump(seconds);
    while (probe.drains.size() < bench::kMinTicksForP99 && bench::Now() - start < 2 * seconds)
        Pump(kTick);
    out.bytesEnd = bench::PrivateBytes();
    out.seconds = bench::Now() - start;
    out.pushes = bare.pushes - p0;
    out.cpuPerPush = (bench::MachineCpu() - c0) / std::max<double>(1, static_cast<double>(out.pushes));
    probe.measuring = false;
    bare.stamping = false;
    ::RemoveWindowSubclass(panel.m_gridLadder.GetSafeHwnd(), GridHook, 1);
    ::RemoveWindowSubclass(panel.m_gridTicks.GetSafeHwnd(), GridHook, 2);
    ::RemoveWindowSubclass(frame->GetSafeHwnd(), FrameHook, 1);
    g_probe = nullptr;
    g_pGlobal->RemoveOpenScreen(91);
    frame->SendMessageW(WM_CLOSE);
    Pump(0.2);
    g_pGlobal->m_Client.Stop();
    link.Done(out.sent, out.senderLate);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    out.ok = true;
    return out;
}

double EnvSeconds(double fallback)
{
    const char* s = std::getenv("TAVRIN_BENCH_SECONDS");
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : fallback;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (!bench::StartScreenBench(54, L"demo01"))
        return 1;
    AfxSetMessageBoxHook([](const MessageBoxRequest&) { return IDOK; });

    CGlobal& g = *g_pGlobal;
    testserver::StartupScale scale;
    // The panel fills its account combo from the login's accounts, as in the program.
    std::vector<tag_pk_virtual_account_list> rows;
    const auto list = testserver::AccountListReply(8, scale);
    if (CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows)) {
        auto* accounts = new CVirtualAccount();
        accounts->AppendAccounts(rows);
        delete g.m_pVirtualAccount;
        g.m_pVirtualAccount = accounts;
    }
    RegisterLadderScreen(1201, LadderPanelClass<CVEXAL1201Page2>());
    bench::BenchHost host;
    // What the network side drops or refuses goes with the figures.
    g.m_Client.SetLogSink([](const std::wstring& text) { std::fwprintf(stderr, L"log: %ls\n", text.c_str()); });

    const bench::SenderPorts ports = bench::FindSender();
    if (!ports.Known()) {
        std::printf("ladder: skipped (no push sender; scripts/bench.sh starts one)\n");
        return 0;
    }
    // --show S: the ladder at 60 pushes a second for S seconds, to be looked at; no figures.
    if (argc == 3 && std::wstring(argv[1]) == L"--show") {
        Probe probe;
        RunLadder(host, ports, 60, "segment", _wtof(argv[2]), probe);
        return 0;
    }

    const double seconds = EnvSeconds(60);
    std::printf("one ladder (1201, its own panel, full ladder) on %s; the native sender plays the trading day's "
                "171/172/173 for %.0f s a rate\n",
                Code().c_str(), seconds);
    struct Pace {
        unsigned rate;
        const char* pacing;
        const char* label;
    };
    const char* only = std::getenv("TAVRIN_BENCH_RATE"); // one of the rates, to run it alone
    for (const Pace& pace : {Pace{10000, "segment", "10,000/s"}, Pace{50000, "burst", "50,000/s"}}) {
        if (only && *only && static_cast<unsigned>(std::atoi(only)) != pace.rate)
            continue;
        auto probe = std::make_unique<Probe>();
        const RunResult run = RunLadder(host, ports, pace.rate, pace.pacing, seconds, *probe);
        if (!run.ok) {
            std::printf("%s: the run did not start\n", pace.label);
            continue;
        }
        const Probe& p = *probe;
        std::vector<double> total(p.drains.size());
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] = p.drains[i] + (i < p.paints.size() ? p.paints[i] : 0);
        const bench::Behind behind = bench::FallsBehind(p.drains, kTick);
        const double delivered = static_cast<double>(run.pushes) / run.seconds;
        char p99[48], p99l[48], p99t[48];
        std::printf("%s %s: delivered %.0f pushes/s (%zu in %.1f s; the sender ran at most %.2f ms late), %zu ticks\n",
                    pace.label, pace.pacing, delivered, run.pushes, run.seconds, run.senderLate * 1e3, p.drains.size());
        std::printf("  drain ms: median %.2f p99 %s max %.2f | with its paints: median %.2f p99 %s | limit (plain "
                    "cells + one paint): median %.3f p99 %s\n",
                    bench::Percentile(p.drains, 0.5) * 1e3, bench::TickP99(p.drains, p99, sizeof p99),
                    behind.longest * 1e3, bench::Percentile(total, 0.5) * 1e3, bench::TickP99(total, p99t, sizeof p99t),
                    bench::Percentile(p.limits, 0.5) * 1e3, bench::TickP99(p.limits, p99l, sizeof p99l));
        std::printf("  push sent -> ladder painted ms: p50 %.1f p99 %.1f over %llu pushes | floor (sent -> its drain "
                    "starts): p50 %.1f p99 %.1f\n",
                    p.shown.Percentile(0.5) * 1e3, p.shown.Percentile(0.99) * 1e3,
                    static_cast<unsigned long long>(p.shown.Count()), p.floor.Percentile(0.5) * 1e3,
                    p.floor.Percentile(0.99) * 1e3);
        std::printf(
            "  falls behind: %d drains longer than a tick, %d of them not caught up within ten ticks | "
            "paints per tick at most: ladder %d, ticks %d | CPU per push %.2f us | private bytes %zu -> %zu KB\n",
            behind.late, behind.notCaught, p.maxLadder, p.maxTicks, run.cpuPerPush * 1e6, run.bytesStart / 1024,
            run.bytesEnd / 1024);
        char what[112], value[64], limit[64];
        std::snprintf(what, sizeof what, "ladder at %s (delivered %.0f/s), drain median / p99", pace.label, delivered);
        std::snprintf(value, sizeof value, "%.2f / %s ms", bench::Percentile(p.drains, 0.5) * 1e3,
                      bench::TickP99(p.drains, p99, sizeof p99));
        std::snprintf(limit, sizeof limit, "plain %.3f / %s ms", bench::Percentile(p.limits, 0.5) * 1e3,
                      bench::TickP99(p.limits, p99l, sizeof p99l));
        std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t%s\n", what, value, limit,
                    bench::Percentile(p.drains, 0.5) / std::max(1e-9, bench::Percentile(p.limits, 0.5)),
                    pace.rate == 10000 ? "p99 <= 5 ms" : "p99 <= 15 ms");
        std::snprintf(what, sizeof what, "ladder at %s, drain and its paints, median (%zu ticks)", pace.label,
                      total.size());
        std::snprintf(value, sizeof value, "%.2f ms", bench::Percentile(total, 0.5) * 1e3);
        std::snprintf(limit, sizeof limit, "plain %.3f ms", bench::Percentile(p.limits, 0.5) * 1e3);
        std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t-\n", what, value, limit,
                    bench::Percentile(total, 0.5) / std::max(1e-9, bench::Percentile(p.limits, 0.5)));
        std::snprintf(what, sizeof what, "ladder at %s, push sent -> painted p50 / p99", pace.label);
        std::snprintf(value, sizeof value, "%.1f / %.1f ms", p.shown.Percentile(0.5) * 1e3,
                      p.shown.Percentile(0.99) * 1e3);
        std::snprintf(limit, sizeof limit, "floor %.1f / %.1f ms", p.floor.Percentile(0.5) * 1e3,
                      p.floor.Percentile(0.99) * 1e3);
        std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t<= 1.15\n", what, value, limit,
                    p.shown.Percentile(0.99) / std::max(1e-9, p.floor.Percentile(0.99)));
        std::snprintf(what, sizeof what, "ladder at %s, late drains / not caught up", pace.label);
        std::snprintf(value, sizeof value, "%d / %d", behind.late, behind.notCaught);
        std::printf("FIGURE\t%s\t%s\t-\t-\tnone behind\n", what, value);
        std::snprintf(what, sizeof what, "ladder at %s, private bytes end / start", pace.label);
        std::snprintf(value, sizeof value, "%.1f MB", static_cast<double>(run.bytesEnd) / 1048576.0);
        std::snprintf(limit, sizeof limit, "%.1f MB", static_cast<double>(run.bytesStart) / 1048576.0);
        std::printf("FIGURE\t%s\t%s\t%s\t%.2f\tflat\n", what, value, limit,
                    static_cast<double>(run.bytesEnd) / std::max(1.0, static_cast<double>(run.bytesStart)));
    }
    std::printf("limit: the same pushes through a bare intake on the code, their cells written into plain arrays "
                "and the ladder grid painted once into a memory dc, in the same tick\n");
    return 0;
}
