// The option board's real-time pipeline under a push storm over all strikes: a 1209 board in the
// order view with both legs chosen takes, from the test server on loopback and as fast as they
// go, pushes 159 for every strike of both sides, quotes 171 and 174 of the legs, trades 172 of
// the legs and the futures and futures quotes 173. Per 50 ms drain: the drain's time with the
// paints it causes (mean and 99th percentile), the paints of each grid, and the memory held. The
// limit, from the same run: the cells that changed in that drain drawn with bare FillRect and
// ExtTextOut on a memory dc of each grid's size.
#include <windows.h>
#include <psapi.h>

#include "bench/support/BenchHost.h"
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
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Figure;
using bench::Mean;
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

} // namespace

int main()
{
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
        !g.m_Client.Connect(L"127.0.0.1", server.GetPort()) || !PumpUntil([&] { return g.m_Client.GetConnectionId() != 0; }, 10)) {
        std::printf("optionboard bench: no loopback connection\n");
        return 1;
    }
    g.m_Client.BuildLoginRecord(L"demo01", L"demo1234", 54);
    g.m_Client.SendLoginRecord();
    if (!PumpUntil([&] { return !server.LoggedInConnections().empty(); }, 10)) {
        std::printf("optionboard bench: no login\n");
        return 1;
    }
    const testserver::ConnectionId connection = server.LoggedInConnections().front().first;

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

    const double stormSeconds = 3.0;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> sent{0};
    const double callBase = callRecord->current_price, putBase = putRecord->current_price;
    std::thread sender([&] {
        for (int round = 0; !stop.load(); ++round) {
            const double step = 0.01 * (round % 10);
            const std::vector<std::vector<std::uint8_t>> burst = {
                sidePush(round % 2, round),
                quote(PKT_REALTIME_171, call, callBase + step, round),
                quote(PKT_REALTIME_174, put, putBase + step, round),
                trade(call, callBase + step),
                trade(put, putBase + step),
                trade(futures, centre + 0.05 * (round % 7)),
                futuresQuote(centre + 0.05 * (round % 7), round),
            };
            for (const auto& p : burst) {
                if (!server.SendTo(connection, p))
                    return;
                sent.fetch_add(1);
            }
        }
    });

    CUser1302Panel2& order = *board->OrderPanel();
    CBoardGrid* grids[] = {&panel.m_gridCall, &panel.m_gridPut, &panel.m_gridStrike, &board->StripGrid(),
                           &order.Ladder(kCallLeg), &order.Ladder(kPutLeg), &order.Header(kCallLeg),
                           &order.Header(kPutLeg)};
    constexpr int kGrids = sizeof grids / sizeof grids[0];
    std::vector<std::vector<Cell>> before(kGrids);
    for (int i = 0; i < kGrids; ++i)
        before[static_cast<std::size_t>(i)] = Snapshot(*grids[i]);
    HDC screenDc = ::GetDC(nullptr);
    std::vector<double> drainMs, limitMs;
    int mostPaints = 0;
    std::size_t drainsThatPainted = 0;
    const double memStart = PrivateMb();
    double memPeak = memStart;
    const double start = Now();
    double next = start + 0.05;
    while (Now() - start < stormSeconds) {
        while (Now() < next)
            ::Sleep(1);
        next += 0.05;
        int paints[kGrids];
        for (int i = 0; i < kGrids; ++i)
            paints[i] = grids[i]->m_nPaints;
        const double t0 = Now();
        board->DrainRealtime();
        for (CBoardGrid* grid : grids)
            ::UpdateWindow(grid->GetSafeHwnd());
        drainMs.push_back((Now() - t0) * 1e3);
        bool painted = false;
        for (int i = 0; i < kGrids; ++i) {
            mostPaints = std::max(mostPaints, grids[i]->m_nPaints - paints[i]);
            painted = painted || grids[i]->m_nPaints != paints[i];
        }
        drainsThatPainted += painted;
        // The limit: the cells that changed in this drain, drawn bare on memory dcs of the grids' size.
        double bare = 0;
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
            HBITMAP bmp = ::CreateCompatibleBitmap(screenDc, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
            HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
            HGDIOBJ oldFont = ::SelectObject(mem, grids[i]->GetFont());
            HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            const double b0 = Now();
            for (const Cell* c : changed) {
                ::FillRect(mem, &c->rect, white);
                ::ExtTextOutW(mem, c->rect.left + 2, c->rect.top + 3, ETO_CLIPPED, &c->rect, c->text.c_str(),
                              static_cast<UINT>(c->text.size()), nullptr);
            }
            bare += Now() - b0;
            ::SelectObject(mem, oldFont);
            ::SelectObject(mem, oldBmp);
            ::DeleteObject(bmp);
            ::DeleteDC(mem);
            before[static_cast<std::size_t>(i)] = std::move(now);
        }
        limitMs.push_back(bare * 1e3);
        Pump();
        memPeak = std::max(memPeak, PrivateMb());
    }
    stop = true;
    sender.join();
    ::ReleaseDC(nullptr, screenDc);
    const double memEnd = PrivateMb();

    std::printf("option board 1209 in the order view, %zu strikes a side, legs %s and %s\n", options[0].size(),
                call.c_str(), put.c_str());
    std::printf("%llu pushes in %.1f s (%.0f a second); %zu drains, %zu of them painted; memory %.1f MB at the start, "
                "peak %.1f, end %.1f\n",
                static_cast<unsigned long long>(sent.load()), stormSeconds, static_cast<double>(sent.load()) / stormSeconds,
                drainMs.size(), drainsThatPainted, memStart, memPeak, memEnd);
    Figure("option board drain under a push storm, mean", Mean(drainMs), Mean(limitMs), "ms", "");
    Figure("option board drain under a push storm, 99th percentile", Percentile(drainMs, 0.99), Percentile(limitMs, 0.99),
           "ms", "");
    Figure("option board paints of one grid in one drain, most", mostPaints, 1, "", "<= 1");
    Figure("option board memory growth during the storm", memPeak - memStart, memStart, "MB", "bounded");
    std::printf("memory: its limit column is what the process held before the storm\n");
    std::printf("limit: the cells each drain changed, drawn with bare FillRect and ExtTextOut on memory dcs of the\n"
                "       grids' sizes; the drain's figure includes the paints it caused (UpdateWindow of each grid)\n");

    g_pGlobal->CloseAllScreens();
    Pump();
    g.m_Client.Stop();
    server.Stop();
    return 0;
}
