// The option board's real-time pipeline under a push storm over all strikes: a 1209 board in the
// order view with both legs chosen, set up against the test server on loopback, then fed by the
// native push sender (bench/receive/PushSender.cpp, out of process) at a true 10,000 pushes a
// second, one per segment (TAVRIN_BENCH_RATE=50000: 50,000 in 1 ms bursts): pushes 159 for every
// strike of one side, quotes 171 and 174 of the legs, trades 172 of the legs and the futures and
// futures quotes 173, in turn, each stamped with its send time. Per 50 ms drain: the drain's time
// with the paints it causes (median and, over at least 1,000 ticks, 99th percentile), the paints
// of each grid, a drain longer than its tick and whether the next ten catch up; per push of the
// legs and the futures: from its send to the end of the drain's paints that show it, beside the
// tick's own floor (from its send to the start of that drain); the drain's time is also given
// apart: its cell writes, and the paints they ask for. The limit, from the same run: the
// cells that changed in that drain drawn with bare FillRect and ExtTextOut on a memory dc of each
// grid's size. The rate printed is the rate that reached the screen.
#include <windows.h>

#include <psapi.h>

#include <winsock2.h>

#include "bench/support/BenchHost.h"
#include "bench/support/ProcessMeters.h"
#include "bench/support/SenderLink.h"
#include "bench/support/StampLog.h"
#include "bench/support/TickFigures.h"
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "core/screens/ScreenCatalogue.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "trading/windows/optionboard/User1302Dlg.h"
#include "trading/windows/optionboard/User1302Panel1.h"
#include "trading/windows/optionboard/User1302Panel2.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Figure;
using bench::Now;
using bench::Percentile;
using bench::Pump;

double PrivateMb()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<double>(pmc.PagefileUsage) / (1024.0 * 1024.0);
}

bool PumpUntil(const std::function<bool()>& done, double seconds)
{
    const double end = Now() + seconds;
    while (!done()) {
        if (Now() > end)
            return false;
        Pump();
        ::Sleep(1);
    }
    return true;
}

template <class T> void Put(std::vector<std::uint8_t>& p, std::size_t at, const T& v)
{
    std::memcpy(p.data() + at, &v, sizeof v);
}

std::vector<std::uint8_t> CodePush(std::uint32_t type, const std::string& code, std::size_t size)
{
    std::vector<std::uint8_t> p(size, 0);
    Put(p, 0, type);
    std::memcpy(p.data() + 8, code.data(), std::min<std::size_t>(code.size(), 12));
    return p;
}

// The texts of a grid's cells, to find what a drain changed.
struct Cell {
    RECT rect;
    std::wstring text;
};
std::vector<Cell> Snapshot(CGridCtrl& grid)
{
    std::vector<Cell> out;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            RECT rect{};
            if (!grid.GetCellRect(r, c, rect))
                continue;
            out.push_back({rect, grid.GetCellText(r, c)});
        }
    return out;
}

// Where the sender writes a push's send time: bytes no reader of the push looks at (159 and 172:
// four bytes past what the push counts).
std::uint32_t StampAt(std::uint32_t type, std::size_t size)
{
    return type == PKT_REALTIME_171 || type == PKT_REALTIME_174 ? bench::kDepthStampAt
           : type == PKT_REALTIME_173                           ? bench::kPriceStampAt
                                                                : static_cast<std::uint32_t>(size - 4);
}

// A board intake beside the screen's, on the same legs and futures: it counts the pushes routed to
// a board and keeps their stamps until the next drain takes them.
class StampingBoard : public IOptionBoardIntake {
public:
    std::atomic<std::size_t> pushes{0};
    std::atomic<bool> stamping{false};
    bench::StampLog stamps;

    bool IsRealtimeStopped() const override { return false; }
    int GetModeValue() const override { return kOptionMode; }
    void OnQuotePacket(int, const std::uint8_t* b, std::uint32_t n) override { Note(b, n); }
    void OnTradeTick(const std::uint8_t* b, std::uint32_t n) override { Note(b, n); }
    void PutBoardSlotIfEmpty(std::uint32_t, int, const std::uint8_t* b, std::uint32_t n) override { Note(b, n); }
    void PutFuturesSlot(int, const std::uint8_t* b, std::uint32_t n) override { Note(b, n); }

private:
    void Note(const std::uint8_t* b, std::uint32_t n)
    {
        ++pushes;
        const std::uint32_t at = StampAt(bench::PushType(b), n);
        if (!stamping.load(std::memory_order_relaxed) || at + 4 > n)
            return;
        std::uint32_t s;
        std::memcpy(&s, b + at, 4);
        stamps.Note(s);
    }
};

double EnvNumber(const char* name, double fallback)
{
    const char* s = std::getenv(name);
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : fallback;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    const bench::SenderPorts ports = bench::FindSender();
    if (!ports.Known()) {
        std::printf("optionboard: skipped (no push sender; scripts/bench.sh starts one)\n");
        return 0;
    }
    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = 54;
    g.m_strUserId = L"demo01";
    g.m_bLoggedIn = 1;
    const auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
    auto* store = new CMasterCodeStore();
    if (store->Build(codes.data(), codes.size()) != 1) {
        std::printf("optionboard bench: the master codes were refused\n");
        return 1;
    }
    g.SetMasterCodeStore(store);
    for (const auto& [n, title] : std::map<int, const wchar_t*>{{1209, L"옵션동시 주문"}})
        g.m_ScreenTitles[n] = title;

    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    const double centre = store->IndexFutures().empty() ? 350.0 : store->IndexFutures().front().current_price;
    server.SetResponder(PKT_MINI_ORDER_QUERY_REQ, [centre](const testserver::Packet& p) {
        std::vector<std::uint8_t> reply(24, 0);
        Put(reply, 0, PKT_MINI_ORDER_QUERY_RES);
        Put(reply, 4, p.Key());
        Put(reply, 8, centre);
        return std::vector<std::vector<std::uint8_t>>{reply};
    });
    if (!server.Start() || g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1) == 0 ||
        !g.m_Client.Connect(L"127.0.0.1", server.GetPort()) ||
        !PumpUntil([&] { return g.m_Client.GetConnectionId() != 0; }, 10)) {
        std::printf("optionboard bench: no loopback connection\n");
        return 1;
    }
    g.m_Client.BuildLoginRecord(L"demo01", L"demo1234", 54);
    g.m_Client.SendLoginRecord();
    if (!PumpUntil([&] { return !server.LoggedInConnections().empty(); }, 10)) {
        std::printf("optionboard bench: no login\n");
        return 1;
    }

    bench::BenchHost host;
    if (!CScreenMixin::Open<CUser1302Dlg>(host, 1209, -1)) {
        std::printf("optionboard bench: the board did not open\n");
        return 1;
    }
    CUser1302Dlg* board = dynamic_cast<CUser1302Dlg*>(g.FindOpenScreen(1)->m_pDialog);
    PumpUntil([&] { return board->GetCenterPrice() != 0; }, 10);
    CUser1302Panel1& panel = board->BoardPanel();
    const auto& strikes = store->IndexOptionStrikes(0);
    // Both legs at the strike nearest the centre.
    const double atm = strikes.empty() ? 0 : strikes[strikes.size() / 2];
    const tag_pk_mastercode* callRecord = store->FindOptionByStrike(0, 0, atm);
    const tag_pk_mastercode* putRecord = store->FindOptionByStrike(1, 0, atm);
    if (!callRecord || !putRecord) {
        std::printf("optionboard bench: no options in the first month\n");
        return 1;
    }
    const std::string call(callRecord->code, strnlen(callRecord->code, 13));
    const std::string put(putRecord->code, strnlen(putRecord->code, 13));
    board->TakeLeg(kCallLeg, 2, call);
    board->TakeLeg(kPutLeg, 2, put);
    const std::string futures = board->GetFuturesCode();
    // From here the drain runs by hand, one every 50 ms, so that each can be timed.
    board->KillTimer(kBoardDrainTimer);
    Pump();

    // The storm's packets: every strike of both sides in pushes of one side, the legs' quotes
    // and trades, the futures' trades and quotes.
    std::vector<tag_pk_mastercode> options[2];
    for (const auto& r : store->IndexOptionGroup(0))
        options[r.code[3] == '2' ? 0 : 1].push_back(r);
    auto sidePush = [&](int side, int round) {
        option_board_push_header h{PKT_PUSH_159, static_cast<std::uint32_t>(round % 3 == 0 ? 50 : 1), 1,
                                   static_cast<std::int32_t>(options[side].size())};
        std::vector<std::uint8_t> p(sizeof h + options[side].size() * sizeof(tag_pkoptionboarddata));
        std::memcpy(p.data(), &h, sizeof h);
        for (std::size_t i = 0; i < options[side].size(); ++i) {
            tag_pkoptionboarddata d{};
            std::memcpy(d.code, options[side][i].code, 12);
            d.strike = options[side][i].strike;
            d.current = options[side][i].current_price + 0.01 * (round % 20);
            d.open = options[side][i].current_price;
            d.high = d.current + 0.1;
            d.low = d.current > 0.1 ? d.current - 0.1 : 0.01;
            d.volume = 1000 + static_cast<std::uint32_t>(round);
            std::memcpy(p.data() + sizeof h + i * sizeof d, &d, sizeof d);
        }
        return p;
    };
    auto quote = [&](std::uint32_t type, const std::string& code, double bid, int round) {
        auto p = CodePush(type, code, 200);
        Put(p, 24, std::int32_t{100 + round % 50});
        Put(p, 28, std::int32_t{120 + round % 30});
        for (int k = 0; k < 5; ++k) {
            Put(p, 40 + 16 * k, bid + 0.01 * (k + 1));
            Put(p, 48 + 16 * k, std::int32_t{10 + (round + k) % 40});
            Put(p, 120 + 16 * k, bid - 0.01 * k);
            Put(p, 128 + 16 * k, std::int32_t{12 + (round + k) % 30});
        }
        return p;
    };
    auto trade = [&](const std::string& code, double price) {
        auto p = CodePush(PKT_REALTIME_172, code, 48);
        Put(p, 21, std::int32_t{1});
        Put(p, 34, std::uint32_t{1});
        Put(p, 38, price);
        return p;
    };
    auto futuresQuote = [&](double price, int round) {
        auto p = CodePush(PKT_REALTIME_173, futures, 89);
        Put(p, 65, std::uint32_t(50000 + round));
        Put(p, 69, std::uint32_t(200000 + round));
        Put(p, 73, price);
        return p;
    };

    // The storm, as the sender plays it round and round: 400 rounds of the seven pushes, each with
    // room for its stamp.
    const double callBase = callRecord->current_price, putBase = putRecord->current_price;
    std::vector<bench::SenderPush> storm;
    for (int round = 0; round < 400; ++round) {
        const double step = 0.01 * (round % 10);
        std::vector<std::vector<std::uint8_t>> burst = {
            sidePush(round % 2, round),
            quote(PKT_REALTIME_171, call, callBase + step, round),
            quote(PKT_REALTIME_174, put, putBase + step, round),
            trade(call, callBase + step),
            trade(put, putBase + step),
            trade(futures, centre + 0.05 * (round % 7)),
            futuresQuote(centre + 0.05 * (round % 7), round),
        };
        for (auto& b : burst) {
            const std::uint32_t type = bench::PushType(b.data());
            if (type == PKT_PUSH_159 || type == PKT_REALTIME_172)
                b.resize(b.size() + 4, 0);
            bench::SenderPush push;
            push.stamp = StampAt(type, b.size());
            push.body = std::move(b);
            storm.push_back(std::move(push));
        }
    }
    bench::SenderLink link(ports);
    if (!link.Ok() || !link.Calibrate() || !link.Load(storm)) {
        std::printf("optionboard bench: the push sender did not take the storm\n");
        return 1;
    }
    // From here the pushes come from the sender alone: the client leaves the test server.
    g.m_Client.Stop();
    if (!g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1) || !g.m_Client.Connect(L"127.0.0.1", ports.data)) {
        std::printf("optionboard bench: no connection to the push sender\n");
        return 1;
    }
    g.m_Client.SetWorkers(1);
    StampingBoard bare;
    g.RegisterOpenScreen(91, 1209, HWND(nullptr), &bare);
    g.SetScreenCode(91, CodeRole::Futures, futures);
    g.SetScreenCodes(91, CodeRole::Option, {std::string_view(call), std::string_view(put)});

    const char* only = std::getenv("TAVRIN_BENCH_RATE");
    const unsigned rate = only && std::atoi(only) == 50000 ? 50000u : 10000u;
    const char* pacing = rate == 50000 ? "burst" : "segment";
    const double seconds = EnvNumber("TAVRIN_BENCH_SECONDS", 60);
    constexpr double kTick = 0.05, kWarmUp = 1.0;
    link.Play(rate, pacing, kWarmUp + 2 * seconds + 60); // until the client closes

    CUser1302Panel2& order = *board->OrderPanel();
    CBoardGrid* grids[] = {&panel.m_gridCall,       &panel.m_gridPut,        &panel.m_gridStrike,
                           &board->StripGrid(),     &order.Ladder(kCallLeg), &order.Ladder(kPutLeg),
                           &order.Header(kCallLeg), &order.Header(kPutLeg)};
    constexpr int kGrids = sizeof grids / sizeof grids[0];
    std::vector<std::vector<Cell>> before(kGrids);
    HDC screenDc = ::GetDC(nullptr);
    const std::size_t most = static_cast<std::size_t>(2 * seconds / kTick) + 100;
    std::vector<double> drainMs, limitMs, drains, drainOnlyMs, paintOnlyMs, runningMs, waitingMs, blockedMs;
    for (auto* v : {&drainMs, &drainOnlyMs, &paintOnlyMs, &limitMs, &drains, &runningMs, &waitingMs, &blockedMs})
        v->reserve(most);
    bench::ThreadSchedule schedule; // this thread's: the drains' and the paints'
    bool scheduled = true;
    std::vector<std::uint32_t> taken;
    taken.reserve(1 << 20);
    bench::AgeHistogram shown, floor;
    int mostPaints = 0;
    std::size_t drainsThatPainted = 0;

    // The warm-up: the first pushes drained as the board's timer would, unmeasured.
    for (double end = Now() + kWarmUp; Now() < end;) {
        board->DrainRealtime();
        Pump();
        ::Sleep(static_cast<DWORD>(kTick * 1e3));
    }
    for (int i = 0; i < kGrids; ++i)
        before[static_cast<std::size_t>(i)] = Snapshot(*grids[i]);
    bare.stamps.Take();
    bare.stamping = true;
    const std::size_t p0 = bare.pushes;
    const double c0 = bench::MachineCpu();
    const std::size_t bytesStart = bench::PrivateBytes();
    const double memStart = PrivateMb();
    double memPeak = memStart;
    const double start = Now();
    double next = start + kTick;
    // A percentile of the ticks needs enough of them: a board whose late drains leave fewer runs
    // on, up to twice as long.
    while (Now() - start < seconds || (drainMs.size() < bench::kMinTicksForP99 && Now() - start < 2 * seconds)) {
        while (Now() < next)
            ::Sleep(1);
        next = std::max(next + kTick, Now()); // a late tick is not made up for with a burst of them
        int paints[kGrids];
        for (int i = 0; i < kGrids; ++i)
            paints[i] = grids[i]->m_nPaints;
        double run0 = 0, wait0 = 0, run1 = 0, wait1 = 0;
        scheduled = schedule.Read(run0, wait0) && scheduled;
        const double t0 = Now();
        taken = bare.stamps.Take();
        for (std::uint32_t stamp : taken)
            floor.Add(link.Age(stamp, t0));
        board->DrainRealtime();
        const double tDrained = Now();
        for (CBoardGrid* grid : grids)
            ::UpdateWindow(grid->GetSafeHwnd());
        const double t1 = Now();
        scheduled = schedule.Read(run1, wait1) && scheduled;
        runningMs.push_back((run1 - run0) * 1e3);
        waitingMs.push_back((wait1 - wait0) * 1e3);
        blockedMs.push_back(std::max(0.0, (t1 - t0) * 1e3 - runningMs.back() - waitingMs.back()));
        drainOnlyMs.push_back((tDrained - t0) * 1e3);
        paintOnlyMs.push_back((t1 - tDrained) * 1e3);
        for (std::uint32_t stamp : taken)
            shown.Add(link.Age(stamp, t1));
        drains.push_back(t1 - t0);
        drainMs.push_back((t1 - t0) * 1e3);
        bool painted = false;
        for (int i = 0; i < kGrids; ++i) {
            mostPaints = std::max(mostPaints, grids[i]->m_nPaints - paints[i]);
            painted = painted || grids[i]->m_nPaints != paints[i];
        }
        drainsThatPainted += painted;
        // The limit: the cells that changed in this drain, drawn bare on memory dcs of the grids' size.
        double bare2 = 0;
        for (int i = 0; i < kGrids; ++i) {
            std::vector<Cell> now = Snapshot(*grids[i]);
            std::vector<const Cell*> changed;
            for (std::size_t k = 0; k < now.size(); ++k)
                if (k >= before[static_cast<std::size_t>(i)].size() ||
                    before[static_cast<std::size_t>(i)][k].text != now[k].text)
                    changed.push_back(&now[k]);
            RECT client{};
            ::GetClientRect(grids[i]->GetSafeHwnd(), &client);
            HDC mem = ::CreateCompatibleDC(screenDc);
            HBITMAP bmp =
                ::CreateCompatibleBitmap(screenDc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
            HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
            HGDIOBJ oldFont = ::SelectObject(mem, grids[i]->GetFont());
            HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            const double b0 = Now();
            for (const Cell* c : changed) {
                ::FillRect(mem, &c->rect, white);
                ::ExtTextOutW(mem, c->rect.left + 2, c->rect.top + 3, ETO_CLIPPED, &c->rect, c->text.c_str(),
                              static_cast<UINT>(c->text.size()), nullptr);
            }
            bare2 += Now() - b0;
            ::SelectObject(mem, oldFont);
            ::SelectObject(mem, oldBmp);
            ::DeleteObject(bmp);
            ::DeleteDC(mem);
            before[static_cast<std::size_t>(i)] = std::move(now);
        }
        limitMs.push_back(bare2 * 1e3);
        Pump();
        memPeak = std::max(memPeak, PrivateMb());
    }
    const double took = Now() - start;
    const std::size_t pushes = bare.pushes - p0;
    const double cpuPerPush = (bench::MachineCpu() - c0) / std::max<double>(1, static_cast<double>(pushes));
    const std::size_t bytesEnd = bench::PrivateBytes();
    bare.stamping = false;
    g.RemoveOpenScreen(91);
    g.m_Client.Stop();
    unsigned sent = 0;
    double senderLate = 0;
    link.Done(sent, senderLate);
    ::ReleaseDC(nullptr, screenDc);
    const double memEnd = PrivateMb();

    const bench::Behind behind = bench::FallsBehind(drains, kTick);
    const double delivered = static_cast<double>(pushes) / took;
    char p99[48], p99l[48], what[128], value[64], limit[64];
    std::printf("option board 1209 in the order view, %zu strikes a side, legs %s and %s\n", options[0].size(),
                call.c_str(), put.c_str());
    std::printf(
        "%u/s %s: delivered %.0f board pushes/s (%zu in %.1f s reached a board; the sender sent %u and ran at "
        "most %.2f ms late); %zu drains, %zu of them painted; memory %.1f MB at the start, peak %.1f, end %.1f\n",
        rate, pacing, delivered, pushes, took, sent, senderLate * 1e3, drainMs.size(), drainsThatPainted, memStart,
        memPeak, memEnd);
    std::printf("  drain with its paints ms: median %.2f p99 %s max %.2f | limit: median %.3f p99 %s\n",
                Percentile(drainMs, 0.5), bench::TickP99(drainMs, p99, sizeof p99, 1), behind.longest * 1e3,
                Percentile(limitMs, 0.5), bench::TickP99(limitMs, p99l, sizeof p99l, 1));
    std::printf("  of which the drain's cell writes: median %.2f p99 %s | the paints: median %.2f p99 %s\n",
                Percentile(drainOnlyMs, 0.5), bench::TickP99(drainOnlyMs, p99, sizeof p99, 1),
                Percentile(paintOnlyMs, 0.5), bench::TickP99(paintOnlyMs, p99l, sizeof p99l, 1));
    if (scheduled) {
        // The slowest one in a hundred drains, and what their time was spent on.
        const double slow = Percentile(drainMs, 0.99);
        double slowRun = 0, slowWait = 0, slowBlocked = 0;
        std::size_t slowCount = 0;
        for (std::size_t i = 0; i < drainMs.size(); ++i)
            if (drainMs[i] >= slow) {
                ++slowCount;
                slowRun += runningMs[i];
                slowWait += waitingMs[i];
                slowBlocked += blockedMs[i];
            }
        const double slowAll = std::max(1e-9, slowRun + slowWait + slowBlocked);
        char p99r[48], p99w[48], p99b[48];
        std::printf(
            "  the drain with its paints on a cpu ms: median %.2f p99 %s | waiting for a cpu: median %.2f p99 %s "
            "| blocked: median %.2f p99 %s | the slowest 1 %% (%zu drains): on a cpu %.0f %%, waiting "
            "%.0f %%, blocked %.0f %%\n",
            Percentile(runningMs, 0.5), bench::TickP99(runningMs, p99r, sizeof p99r, 1), Percentile(waitingMs, 0.5),
            bench::TickP99(waitingMs, p99w, sizeof p99w, 1), Percentile(blockedMs, 0.5),
            bench::TickP99(blockedMs, p99b, sizeof p99b, 1), slowCount, 100 * slowRun / slowAll,
            100 * slowWait / slowAll, 100 * slowBlocked / slowAll);
    }
    std::printf("  push sent -> board painted ms: p50 %.1f p99 %.1f over %llu pushes | floor (sent -> its drain "
                "starts): p50 %.1f p99 %.1f\n",
                shown.Percentile(0.5) * 1e3, shown.Percentile(0.99) * 1e3,
                static_cast<unsigned long long>(shown.Count()), floor.Percentile(0.5) * 1e3,
                floor.Percentile(0.99) * 1e3);
    std::printf("  falls behind: %d drains longer than a tick, %d of them not caught up within ten ticks | CPU per "
                "push %.2f us | private bytes %zu -> %zu KB\n",
                behind.late, behind.notCaught, cpuPerPush * 1e6, bytesStart / 1024, bytesEnd / 1024);
    std::snprintf(what, sizeof what, "option board at %u/s (delivered %.0f/s), drain median / p99", rate, delivered);
    std::snprintf(value, sizeof value, "%.2f / %s ms", Percentile(drainMs, 0.5),
                  bench::TickP99(drainMs, p99, sizeof p99, 1));
    std::snprintf(limit, sizeof limit, "bare %.3f / %s ms", Percentile(limitMs, 0.5),
                  bench::TickP99(limitMs, p99l, sizeof p99l, 1));
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t-\n", what, value, limit,
                Percentile(drainMs, 0.5) / std::max(1e-9, Percentile(limitMs, 0.5)));
    std::snprintf(what, sizeof what, "option board at %u/s, push sent -> painted p50 / p99", rate);
    std::snprintf(value, sizeof value, "%.1f / %.1f ms", shown.Percentile(0.5) * 1e3, shown.Percentile(0.99) * 1e3);
    std::snprintf(limit, sizeof limit, "floor %.1f / %.1f ms", floor.Percentile(0.5) * 1e3,
                  floor.Percentile(0.99) * 1e3);
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t<= 1.15\n", what, value, limit,
                shown.Percentile(0.99) / std::max(1e-9, floor.Percentile(0.99)));
    std::snprintf(what, sizeof what, "option board at %u/s, late drains / not caught up", rate);
    std::snprintf(value, sizeof value, "%d / %d", behind.late, behind.notCaught);
    std::printf("FIGURE\t%s\t%s\t-\t-\tnone behind\n", what, value);
    Figure("option board paints of one grid in one drain, most", mostPaints, 1, "", "<= 1");
    Figure("option board memory growth during the storm", memPeak - memStart, memStart, "MB", "bounded");
    std::printf("memory: its limit column is what the process held before the storm\n");
    std::printf("limit: the cells each drain changed, drawn with bare FillRect and ExtTextOut on memory dcs of the\n"
                "       grids' sizes; the drain's figure includes the paints it caused (UpdateWindow of each grid)\n");

    g_pGlobal->CloseAllScreens();
    Pump();
    server.Stop();
    return 0;
}
