// The loss-cut monitor 1601 as its figures refresh: every 50 ms tick, one reply 48 of 1,000
// accounts (their valuations moved since the last) and ten replies 50 (ten positions and five
// fills each) are posted to an open 1601 as the network layer posts them, and the drain runs.
// Per tick: the drain's time (the replies applied, the name sort included, and the paints they
// cause) and each grid's paints. The limit, from the same run and tick: the same replies decoded
// with the bounded readers and their cell texts formatted without a grid, plus the grids' visible
// texts drawn with bare ExtTextOut on the grids' own DCs.
#include <windows.h>

#include "bench/support/BenchHost.h"
#include "core/global/Global.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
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
#include <string>
#include <vector>

namespace {

using bench::Figure;
using bench::Mean;
using bench::Percentile;

using Bytes = std::vector<std::uint8_t>;
constexpr int kTicks = 40;
constexpr int kDetailsPerTick = 10;
constexpr DWORD kTickMs = 50;

void PostCopy(HWND window, UINT message, const Bytes& packet)
{
    const auto n = static_cast<std::uint32_t>(packet.size());
    ::PostMessageW(window, message, reinterpret_cast<WPARAM>(MakePacketCopy(packet.data(), n)), n);
}

// One account with ten positions in the day's first domestic instruments and five fills.
testserver::RiskAccount WithTenPositions(testserver::RiskAccount a, std::uint32_t tick)
{
    a.positions.clear();
    a.losscutFills.clear();
    int n = 0;
    for (const auto& s : testserver::FirstSampleInstruments()) {
        if (s.marketKind != 130 || n == 10)
            continue;
        const double current = testserver::CAccountRisk::PathPrice(s.code, tick);
        a.positions.push_back({s.code, s.productKind, n % 2 ? 61 : 62, 1 + n, s.price, current,
                               static_cast<std::int64_t>((current - s.price) * 250000) * (n % 2 ? -1 : 1)});
        if (n < 5)
            a.losscutFills.push_back({s.code, 61, 1 + n, current, "09:3" + std::to_string(n) + ":00"});
        ++n;
    }
    return a;
}

struct Shown {
    RECT rect;
    std::wstring text;
};

// The texts a grid shows now, with their cells.
void VisibleTexts(CGridCtrl& grid, std::vector<Shown>& out)
{
    out.clear();
    RECT client{};
    ::GetClientRect(grid.GetSafeHwnd(), &client);
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            RECT cell{}, both{};
            if (!grid.GetCellRect(r, c, cell) || !::IntersectRect(&both, &cell, &client))
                continue;
            std::wstring text = grid.GetCellText(r, c);
            if (!text.empty())
                out.push_back({cell, std::move(text)});
        }
}

// The limit's formatting: every cell text the screen writes for these replies.
std::size_t FormatWithoutGrid(const Bytes& list, const std::vector<Bytes>& details, std::vector<std::wstring>& texts)
{
    texts.clear();
    if (auto l = ReadAdminList<LosscutAccountRow>(list.data(), list.size()))
        for (std::size_t i = 0; i < l->rows.size(); ++i) {
            const LosscutAccountRow row = l->rows[i];
            texts.push_back(admin::Wide(row.user_id));
            texts.push_back(admin::Wide(row.name));
            texts.push_back(admin::Wide(row.account));
            texts.push_back(FormatInt64WithCommas(row.valuation));
            texts.push_back(FormatIntWithCommas(row.liquidation_fees));
            texts.push_back(FormatInt64WithCommas(row.after_liquidation));
            texts.push_back(FormatInt64WithCommas(row.losscut_amount));
            texts.push_back(FormatInt64WithCommas(row.margin_left));
            texts.push_back(row.forced_state == 10 ? L"Y" : L"N");
        }
    for (const Bytes& d : details) {
        auto r = ReadLosscutDetailReply(d.data(), d.size());
        if (!r)
            continue;
        const LosscutAccountDetail& h = r->head;
        for (std::int64_t v : {h.after_liquidation, h.losscut_amount, h.margin_left, h.deposit, h.cumulative_realised,
                               h.today_valuation_pnl, h.open_collateral, h.after_liquidation})
            texts.push_back(FormatInt64WithCommas(v));
        for (std::int32_t v : {h.today_fees, h.liquidation_fees, h.units})
            texts.push_back(FormatIntWithCommas(v));
        texts.push_back(admin::Wide(h.opened));
        texts.push_back(ProductGroupName(h.product_code));
        auto code = [&](const char* c, std::int32_t side, std::int32_t quantity, double price) {
            texts.push_back(ShortCode(c));
            texts.push_back(CodeDisplayName(c));
            texts.push_back(side == 61 ? L"매도" : L"매수");
            texts.push_back(FormatIntWithCommas(quantity));
            std::wstring p;
            FormatPrice(c, p, PriceToUnits(c, price));
            texts.push_back(std::move(p));
        };
        for (const auto& p : r->positions) {
            code(p.code, p.side, p.quantity, p.average);
            texts.push_back(FormatInt64WithCommas(p.pnl));
        }
        for (const auto& f : r->fills) {
            code(f.code, f.side, f.quantity, f.price);
            texts.push_back(admin::Wide(f.time));
        }
    }
    return texts.size();
}

} // namespace

int main()
{
    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = 55;
    g.m_strUserId = L"admin01";
    const auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
    auto* store = new CMasterCodeStore();
    if (store->Build(codes.data(), codes.size()) != 1) {
        std::printf("losscut bench: the master codes were refused\n");
        return 1;
    }
    g.SetMasterCodeStore(store);

    // The book of 1,000 accounts; no server runs, the replies are posted as the receive worker does.
    testserver::CTestServer server;
    testserver::CAdminBackOffice office(server, testserver::CAdminBackOffice::Scale{500, 0, 0});
    testserver::CAccountRisk risk(office, {1000});

    bench::BenchHost host;
    if (!CScreenMixin::Open<CAdmin1601Dlg>(host, 1601, -1)) {
        std::printf("losscut bench: 1601 did not open\n");
        return 1;
    }
    auto* screen = dynamic_cast<CAdmin1601Dlg*>(g.FindOpenScreen(1)->m_pDialog);
    bench::Pump();
    admin::CCountedGrid* grids[] = {&screen->m_gridAccounts, &screen->m_gridBalance, &screen->m_gridSummary,
                                    &screen->m_gridPositions, &screen->m_gridFills};
    const char* names[] = {"accounts", "balance", "summary", "positions", "fills"};
    const HWND window = screen->GetSafeHwnd();
    const testserver::Login admin{"admin01", 55, 52};
    testserver::Packet request;
    request.bytes.resize(22);
    const std::uint32_t key = screen->RequesterKey();
    std::memcpy(request.bytes.data() + 4, &key, sizeof key);

    std::vector<double> drains, limits;
    std::uint32_t maxPaints[5] = {};
    std::uint32_t anyPaints = 0;
    std::vector<std::wstring> texts;
    std::vector<Shown> shown[5];
    std::printf("tick  drain ms (replies applied)  limit ms  paints (accounts balance summary positions fills)\n");
    for (int tick = 1; tick <= kTicks; ++tick) {
        const DWORD start = ::GetTickCount();
        // The server's side, outside the figures: prices moved, the replies built.
        risk.Revalue(static_cast<std::uint32_t>(tick));
        const auto accounts = risk.Accounts();
        std::vector<LosscutAccountRow> rows;
        rows.reserve(accounts.size());
        for (const auto& a : accounts)
            rows.push_back(testserver::LosscutRowOf(a));
        const Bytes list = testserver::RiskListReply(PKT_LOSSCUT_LIST1_RES, key, 1, rows);
        std::vector<Bytes> details;
        for (int d = 0; d < kDetailsPerTick; ++d) {
            const auto& a = accounts[static_cast<std::size_t>(tick * kDetailsPerTick + d) % accounts.size()];
            details.push_back(
                testserver::LosscutDetailReply(admin, request, WithTenPositions(a, static_cast<std::uint32_t>(tick))));
        }
        std::uint32_t before[5];
        for (int i = 0; i < 5; ++i)
            before[i] = grids[i]->m_nPaints;

        const double t0 = bench::Now();
        PostCopy(window, UM_LOSSCUT_LIST1_REPLY, list);
        for (const Bytes& d : details)
            PostCopy(window, UM_LOSSCUT_LIST2_REPLY, d);
        {
            // The posted replies first (and the layout they post), then the paints they left.
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        const double applied = bench::Now() - t0;
        bench::Pump();
        const double drain = bench::Now() - t0;

        std::uint32_t paints[5];
        for (int i = 0; i < 5; ++i) {
            paints[i] = grids[i]->m_nPaints - before[i];
            maxPaints[i] = std::max(maxPaints[i], paints[i]);
            anyPaints += paints[i];
            VisibleTexts(*grids[i], shown[i]);
        }
        // The limit: decode and format the same replies, draw what the grids show.
        const double t1 = bench::Now();
        FormatWithoutGrid(list, details, texts);
        for (int i = 0; i < 5; ++i) {
            HDC dc = ::GetDC(grids[i]->GetSafeHwnd());
            for (const Shown& s : shown[i])
                ::ExtTextOutW(dc, s.rect.left + 2, s.rect.top + 2, ETO_CLIPPED, &s.rect, s.text.c_str(),
                              static_cast<UINT>(s.text.size()), nullptr);
            ::ReleaseDC(grids[i]->GetSafeHwnd(), dc);
        }
        const double limit = bench::Now() - t1;
        drains.push_back(drain * 1e3);
        limits.push_back(limit * 1e3);
        std::printf("%4d  %8.3f (%8.3f)         %8.3f  %u %u %u %u %u\n", tick, drain * 1e3, applied * 1e3, limit * 1e3,
                    paints[0], paints[1], paints[2], paints[3], paints[4]);
        const DWORD spent = ::GetTickCount() - start;
        if (spent < kTickMs)
            ::Sleep(kTickMs - spent);
    }
    std::printf("rows shown %d, positions shown %d, texts formatted by the limit %zu\n",
                screen->m_gridAccounts.GetRowCount() - 1, screen->m_gridPositions.GetRowCount() - 1, texts.size());
    Figure("1601 drain per tick (48 of 1,000 rows, ten 50), mean", Mean(drains), Mean(limits), "ms", "<= 5");
    Figure("1601 drain per tick, 99th percentile", Percentile(drains, 0.99), Percentile(limits, 0.99), "ms", "<= 5");
    for (int i = 0; i < 5; ++i) {
        char what[64];
        std::snprintf(what, sizeof what, "1601 %s grid paints per tick, most", names[i]);
        Figure(what, maxPaints[i], 1, "", "<= 1");
    }
    if (anyPaints == 0)
        std::printf("no grid painted: the display driver gives no WM_PAINT\n");
    screen->SendMessage(WM_CLOSE);
    bench::Pump();
    return 0;
}
