// The loss-cut monitor 1601 fed by the native push sender: the sender plays replies 48 (a page
// of accounts of the risk book, their valuations moved from one reply to the next) to the open
// screen's requester key at a true 10,000 a second (one per segment) and 50,000 (in 1 ms bursts),
// each stamped with its send time in four bytes past the rows it counts (the list's reader cuts
// the count to what the length holds, whole rows only, so no reader looks at them). The replies
// wait in the screen's reply queue, which wakes its window once for all that came since the last
// pass; every 50 ms the thread takes the window's messages, so the screen applies in one pass what
// waits (and sends its detail request 49 once for it), then paints what they invalidated. Per
// tick: that drain with its paints; per reply: from its send to the end of the paints of the
// drain that applied it, beside the tick's floor (from its send to the start of that drain). A
// drain longer than its tick, and whether the next ten catch up. The limit, from the same tick:
// the same replies read with the bounded reader, every cell text the screen writes formatted
// into plain arrays, the rows ordered by name, and the account grid painted once into a memory
// dc. The rate printed is the rate of replies that reached the screen.
#include <windows.h>

#include <winsock2.h>

#include "bench/support/BenchHost.h"
#include "bench/support/ProcessMeters.h"
#include "bench/support/SenderLink.h"
#include "bench/support/TickFigures.h"
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "screens/admin/Admin1601Dlg.h"
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/LosscutAnswers.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kTick = 0.05;

// The replies the sender plays round and round: `variants` pages of `rows` accounts, each page
// after a move of the book's prices.
std::vector<bench::SenderPush> ListReplies(std::uint32_t key, std::size_t rows, int variants)
{
    testserver::CTestServer server;
    testserver::CAdminBackOffice office(server, testserver::CAdminBackOffice::Scale{500, 0, 0});
    testserver::CAccountRisk risk(office, {1000});
    std::vector<bench::SenderPush> out;
    for (int v = 0; v < variants; ++v) {
        risk.Revalue(static_cast<std::uint32_t>(v + 1));
        const auto accounts = risk.Accounts();
        std::vector<LosscutAccountRow> page;
        for (std::size_t i = 0; i < rows && !accounts.empty(); ++i)
            page.push_back(
                testserver::LosscutRowOf(accounts[(static_cast<std::size_t>(v) * rows + i) % accounts.size()]));
        bench::SenderPush p;
        p.body = testserver::RiskListReply(PKT_LOSSCUT_LIST1_RES, key, 1, page);
        p.stamp = static_cast<std::uint32_t>(p.body.size());
        p.body.resize(p.body.size() + 4, 0);
        out.push_back(std::move(p));
    }
    return out;
}

// The limit's work on the replies of a tick: every cell text the screen writes for them, into
// arrays kept from tick to tick, and the rows ordered by name.
class PlainList {
public:
    explicit PlainList(std::size_t rows) : m_texts(rows * 9), m_order(rows), m_names(rows) {}
    void Apply(const std::uint8_t* bytes, std::size_t length)
    {
        auto list = ReadAdminList<LosscutAccountRow>(bytes, length);
        if (!list)
            return;
        const std::size_t n = std::min(list->rows.size(), m_order.size());
        for (std::size_t i = 0; i < n; ++i) {
            const LosscutAccountRow row = list->rows[i];
            std::wstring* t = &m_texts[i * 9];
            t[0] = admin::Wide(row.user_id);
            t[1] = admin::Wide(row.name);
            t[2] = admin::Wide(row.account);
            t[3] = FormatInt64WithCommas(row.valuation);
            t[4] = FormatIntWithCommas(row.liquidation_fees);
            t[5] = FormatInt64WithCommas(row.after_liquidation);
            t[6] = FormatInt64WithCommas(row.losscut_amount);
            t[7] = FormatInt64WithCommas(row.margin_left);
            t[8] = row.forced_state == 10 ? L"Y" : L"N";
            m_names[i] = &t[1];
        }
        std::iota(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(n), std::size_t{0});
        std::stable_sort(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(n),
                         [&](std::size_t a, std::size_t b) { return *m_names[a] < *m_names[b]; });
    }

private:
    std::vector<std::wstring> m_texts;
    std::vector<std::size_t> m_order;
    std::vector<const std::wstring*> m_names;
};

// What the screen's window takes of the replies: counted, their stamps and bytes kept for the
// tick that applies them.
struct Probe {
    std::size_t replies = 0;
    std::vector<std::uint32_t> stamps;
    Bytes taken; // the tick's replies back to back, for the limit
    std::vector<std::size_t> sizes;
};
Probe* g_probe = nullptr;

// The screen as the bench opens it: every reply 48 it takes goes through the probe.
class ProbedScreen : public CAdmin1601Dlg {
protected:
    void ListReplyTaken(const std::uint8_t* bytes, std::uint32_t length) override
    {
        if (!g_probe || !bytes)
            return;
        Probe& p = *g_probe;
        const std::size_t n = length;
        ++p.replies;
        if (n >= 4 && p.stamps.size() < p.stamps.capacity()) {
            std::uint32_t s;
            std::memcpy(&s, bytes + n - 4, 4);
            p.stamps.push_back(s);
        }
        if (p.taken.size() + n <= p.taken.capacity() && p.sizes.size() < p.sizes.capacity()) {
            p.taken.insert(p.taken.end(), bytes, bytes + n);
            p.sizes.push_back(n);
        }
    }
};

double EnvNumber(const char* name, double fallback)
{
    const char* s = std::getenv(name);
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : fallback;
}

struct Pace {
    unsigned rate;
    const char* pacing;
    const char* label;
};

bool RunLosscut(bench::BenchHost& host, const bench::SenderPorts& ports, const Pace& pace, double seconds,
                std::size_t rows)
{
    CGlobal& g = *g_pGlobal;
    if (!CScreenMixin::Open<ProbedScreen>(host, 1601, -1)) {
        std::printf("losscut: 1601 did not open\n");
        return false;
    }
    const auto keys = g.GetScreenKeys(1601);
    auto* screen = dynamic_cast<CAdmin1601Dlg*>(g.FindOpenScreen(keys.back())->m_pDialog);
    const HWND window = screen->GetSafeHwnd();
    bench::PumpFor(0.2);
    const auto replies = ListReplies(screen->RequesterKey(), rows, 200);
    const std::size_t replySize = replies.front().body.size();
    bench::SenderLink link(ports);
    if (!link.Ok() || !link.Calibrate() || !link.Load(replies) || !bench::ConnectClient(ports.data)) {
        std::printf("losscut: the push sender did not take the replies\n");
        screen->SendMessageW(WM_CLOSE);
        return false;
    }
    auto probe = std::make_unique<Probe>();
    probe->stamps.reserve(1 << 20);
    probe->taken.reserve(kMaxBytesInFlight + (1 << 20));
    probe->sizes.reserve(1 << 16);
    g_probe = probe.get();

    RECT rc{};
    ::GetClientRect(screen->m_gridAccounts.GetSafeHwnd(), &rc);
    HDC dc = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::ReleaseDC(nullptr, dc);
    PlainList plain(rows);
    admin::CCountedGrid* grids[] = {&screen->m_gridAccounts, &screen->m_gridBalance, &screen->m_gridSummary,
                                    &screen->m_gridPositions, &screen->m_gridFills};

    bench::TickRun run;
    run.screen = "loss-cut 1601";
    run.label = pace.label;
    run.pacing = pace.pacing;
    run.tick = kTick;
    const std::size_t most = static_cast<std::size_t>(2 * seconds / kTick) + 100;
    run.drains.reserve(most);
    run.paints.reserve(most);
    run.limits.reserve(most);
    bench::AgeHistogram shown, floor;

    // One tick: the replies waiting when it begins, applied, then the paints they leave.
    auto tick = [&](bool measure) {
        std::uint32_t paints[5];
        for (int i = 0; i < 5; ++i)
            paints[i] = grids[i]->m_nPaints;
        probe->stamps.clear();
        probe->taken.clear();
        probe->sizes.clear();
        const double t0 = bench::Now();
        const std::size_t waiting = screen->Replies().Waiting();
        const std::size_t first = probe->replies;
        MSG m;
        while (probe->replies - first < waiting && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        // The scroll-bar layout the replies posted behind themselves.
        while (::PeekMessageW(&m, window, admin::UM_LOSSCUT_LAYOUT, admin::UM_LOSSCUT_LAYOUT, PM_REMOVE))
            ::DispatchMessageW(&m);
        const double t1 = bench::Now();
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double t2 = bench::Now();
        if (!measure)
            return;
        for (std::uint32_t s : probe->stamps) {
            floor.Add(link.Age(s, t0));
            shown.Add(link.Age(s, t2));
        }
        for (int i = 0; i < 5; ++i)
            run.mostPaints = std::max(run.mostPaints, static_cast<int>(grids[i]->m_nPaints - paints[i]));
        // The limit: the same replies into plain arrays, one paint of the account grid.
        const double l0 = bench::Now();
        std::size_t at = 0;
        for (std::size_t n : probe->sizes) {
            plain.Apply(probe->taken.data() + at, n);
            at += n;
        }
        screen->m_gridAccounts.CGridCtrl::PaintAll(memory);
        const double l1 = bench::Now();
        if (run.drains.size() < run.drains.capacity()) {
            run.drains.push_back(t1 - t0);
            run.paints.push_back(t2 - t1);
            run.limits.push_back(l1 - l0);
        }
    };

    constexpr double kWarmUp = 1.0;
    link.Play(pace.rate, pace.pacing, kWarmUp + 2 * seconds + 60); // until the client closes
    double next = bench::Now() + kTick;
    auto wait = [&] {
        while (bench::Now() < next)
            ::Sleep(1);
        next = std::max(next + kTick, bench::Now()); // a late tick is not made up with a burst of them
    };
    for (const double end = bench::Now() + kWarmUp; bench::Now() < end;) {
        wait();
        tick(false);
    }
    const std::size_t r0 = probe->replies;
    const double c0 = bench::MachineCpu();
    run.bytesStart = bench::PrivateBytes();
    const double start = bench::Now();
    // A percentile of the ticks needs enough of them: late drains that leave fewer run on, up to
    // twice as long.
    while (bench::Now() - start < seconds ||
           (run.drains.size() < bench::kMinTicksForP99 && bench::Now() - start < 2 * seconds)) {
        wait();
        tick(true);
    }
    run.seconds = bench::Now() - start;
    run.bytesEnd = bench::PrivateBytes();
    run.pushes = probe->replies - r0;
    run.cpuPerPush = (bench::MachineCpu() - c0) / std::max<double>(1, static_cast<double>(run.pushes));
    const int shownRows = screen->m_gridAccounts.GetRowCount() - 1;
    g.m_Client.Stop();
    link.Done(run.sent, run.senderLate);
    g_probe = nullptr;
    screen->SendMessageW(WM_CLOSE);
    bench::Pump();
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    std::printf("1601: replies 48 of %zu accounts (%zu bytes each), %d rows shown at the end\n", rows, replySize,
                shownRows);
    run.shown = &shown;
    run.floor = &floor;
    bench::ReportTickRun(run);
    // A reply's own cost, over every reply the measured ticks applied.
    const double perReply = std::accumulate(run.drains.begin(), run.drains.end(), 0.0) /
                            std::max<double>(1, static_cast<double>(run.pushes));
    const double perReplyLimit = std::accumulate(run.limits.begin(), run.limits.end(), 0.0) /
                                 std::max<double>(1, static_cast<double>(run.pushes));
    char what[96];
    std::snprintf(what, sizeof what, "loss-cut 1601 at %s, one reply 48 of %zu rows applied", pace.label, rows);
    bench::Figure(what, perReply * 1e6, perReplyLimit * 1e6, "us", "-");
    return true;
}

} // namespace

int main()
{
    if (!bench::StartScreenBench(55, L"admin01"))
        return 1;
    const bench::SenderPorts ports = bench::FindSender();
    if (!ports.Known()) {
        std::printf("losscut: skipped (no push sender; scripts/bench.sh starts one)\n");
        return 0;
    }
    // What the network side drops goes with the figures: replies past the window's bound, told
    // once a thousand by the client, here its first three.
    g_pGlobal->m_Client.SetLogSink([](const std::wstring& text) {
        static int told = 0;
        if (text.find(L"dropped") == std::wstring::npos || ++told <= 3)
            std::fwprintf(stderr, L"log: %ls\n", text.c_str());
    });

    const double seconds = EnvNumber("TAVRIN_BENCH_SECONDS", 60);
    const auto rows = static_cast<std::size_t>(EnvNumber("TAVRIN_BENCH_ROWS", 20));
    const char* only = std::getenv("TAVRIN_BENCH_RATE"); // one of the rates, to run it alone
    bench::BenchHost host;
    for (const Pace& pace : {Pace{10000, "segment", "10,000/s"}, Pace{50000, "burst", "50,000/s"}}) {
        if (only && *only && static_cast<unsigned>(std::atoi(only)) != pace.rate)
            continue;
        RunLosscut(host, ports, pace, seconds, rows);
    }
    std::printf("limit: the replies of each tick read with the bounded reader, every cell text the screen writes\n"
                "       formatted into plain arrays, the rows ordered by name, and the account grid painted once\n"
                "       into a memory dc\n");
    return 0;
}
