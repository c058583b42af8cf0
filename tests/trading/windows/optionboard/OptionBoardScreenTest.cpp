// Screens 1302, 1209 and 1202 opened from the real menu window against the test trading server: the
// month buttons and their registrations, the board filled from push 159, the strike window,
// the picked legs and their live ladders, and one paint per grid per drain.
#include "tests/support/SampleSession.h"
#include "controls/grid/GridMessages.h"
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tests/trading/windows/optionboard/BoardFixture.h"
#include "tools/testserver/OptionBoardFeed.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"
#include "screens/customer/CustomerScreens.h"
#include "trading/windows/order1202/User1202Dlg.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"
#include "trading/windows/TradingWindows.h"
#include "trading/windows/optionboard/User1302Dlg.h"
#include "trading/windows/optionboard/User1302Panel1.h"
#include "trading/windows/optionboard/User1302Panel2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>

using namespace boardtest;
using namespace std::chrono_literals;

namespace {

constexpr double kCentre = 352.45; // reply 28's centring price: the nearest strike is 352.50

std::int64_t November2024()
{
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 10;
    t.tm_mday = 14;
    t.tm_hour = 10;
    return static_cast<std::int64_t>(std::mktime(&t));
}

struct Sent {
    std::uint32_t type, key, a, b;
};

class OptionBoardScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(g_pGlobal->m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0); }
    static void TearDownTestSuite() { g_pGlobal->m_Client.Stop(); }

    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        g.m_strUserId = L"demo01";
        g.m_bLoggedIn = 1;
        g.SetUserPaths(L"boardtest");
        CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
        CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
        ScreenLayouts().clear();
        g.m_ServerTime.SetTime(November2024());
        auto* store = new CMasterCodeStore();
        codes = MasterCodes();
        ASSERT_EQ(store->Build(codes.data(), codes.size()), 1);
        g.SetMasterCodeStore(store);
        ASSERT_NO_FATAL_FAILURE(test::LoadSampleAccounts());

        testserver::LoadSampleData(server);
        feed = std::make_unique<testserver::COptionBoardFeed>(server, 250, codes);
        feed->Install();
        server.SetResponder(PKT_MINI_ORDER_QUERY_REQ, [](const testserver::Packet& p) {
            std::vector<std::uint8_t> reply(24, 0);
            Put(reply, 0, PKT_MINI_ORDER_QUERY_RES);
            Put(reply, 4, p.Key());
            Put(reply, 8, kCentre);
            return std::vector<std::vector<std::uint8_t>>{reply};
        });
        ASSERT_TRUE(server.Start());
        g.m_Client.SetConnectionId(0);
        ASSERT_NO_FATAL_FAILURE(test::LogIn(server, "demo01", "demo1234", 54));

        InstallProgramServices(g);
        ClearScreenCreators();
        RegisterTradingWindows();
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
        server.ClearReceived();
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        RemoveProgramServices();
        g_pGlobal->m_Client.DisconnectAll();
        feed.reset();
        server.Stop();
        g_pGlobal->m_bLoggedIn = 0;
    }

    CUser1302Dlg* Open(int number)
    {
        menuWnd.OpenTypedNumber(CString(std::to_wstring(number).c_str()));
        return test::OpenScreenOf<CUser1302Dlg>(number);
    }
    // The requests of a type the server has taken so far, as four words.
    std::vector<Sent> Requests(std::uint32_t type) const
    {
        std::vector<Sent> out;
        for (const auto& p : server.Received()) {
            if (p.Type() != type)
                continue;
            Sent s{p.Type(), p.Key(), 0, 0};
            if (p.bytes.size() >= 16) {
                std::memcpy(&s.a, p.bytes.data() + 8, 4);
                std::memcpy(&s.b, p.bytes.data() + 12, 4);
            }
            out.push_back(s);
        }
        return out;
    }
    // Subscriptions (packet 20) as code, feed, action.
    std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> Subscriptions() const
    {
        std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> out;
        for (const auto& p : server.Received()) {
            if (p.Type() != PKT_QUOTE_SUBSCRIBE_REQ || p.bytes.size() < 33)
                continue;
            std::uint32_t feedKind = 0, action = 0;
            std::memcpy(&feedKind, p.bytes.data() + 25, 4);
            std::memcpy(&action, p.bytes.data() + 29, 4);
            out.emplace_back(std::string(reinterpret_cast<const char*>(p.bytes.data() + 8),
                                         strnlen(reinterpret_cast<const char*>(p.bytes.data() + 8), 13)),
                             feedKind, action);
        }
        return out;
    }
    static bool BoardFilled(CUser1302Dlg& d)
    {
        CUser1302Panel1& p = d.BoardPanel();
        return !p.m_gridCall.GetCellText(CUser1302Panel1::kFirstDataRow, 6).empty() &&
               !p.m_gridPut.GetCellText(CUser1302Panel1::kFirstDataRow, 0).empty();
    }
    void Dispatch(const std::vector<std::uint8_t>& packet)
    {
        std::uint32_t type = 0;
        std::memcpy(&type, packet.data(), 4);
        g_pGlobal->m_Client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), type,
                                           g_pGlobal->m_Client.GetConnectionId(), nullptr);
    }

    testserver::CTestServer server;
    std::unique_ptr<testserver::COptionBoardFeed> feed;
    std::vector<std::uint8_t> codes;
    CVEXALMenuDlg menuWnd;
};

TEST_F(OptionBoardScreen, TheOrderBoardOpensCentredAndFillsFromTheServer)
{
    CUser1302Dlg* d = Open(1209);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetViewMode(), 1);
    EXPECT_TRUE(::IsWindowVisible(d->GetSafeHwnd()));
    EXPECT_FALSE(::IsIconic(d->GetSafeHwnd()));
    EXPECT_EQ(d->GetWindowText(), L"[1209] 옵션동시 주문");
    EXPECT_EQ(d->GetDlgItem(60084)->GetWindowText(), L"옵션전광판");
    const wchar_t* labels[4] = {L"2024.11", L"2024.12", L"2025.03", L"2025.06"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d->GetDlgItem(60241 + i)->GetWindowText(), labels[i]);
    EXPECT_EQ(d->GetFuturesCode(), kFutures);

    // Month 1 registered, the centring price asked, the futures' two feeds opened.
    ASSERT_TRUE(test::PumpUntil([&] { return !Requests(PKT_OPTION_BOARD_REQ).empty(); }));
    const auto boards = Requests(PKT_OPTION_BOARD_REQ);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].key, d->RequesterKey());
    EXPECT_EQ(boards[0].a, 1u);
    EXPECT_EQ(boards[0].b, 5u);
    ASSERT_TRUE(test::PumpUntil([&] { return Subscriptions().size() == 2; }));
    EXPECT_EQ(Subscriptions()[0], std::make_tuple(std::string(kFutures), 19u, 5u));
    EXPECT_EQ(Subscriptions()[1], std::make_tuple(std::string(kFutures), 18u, 5u));

    // Reply 28 centres 11 rows on 352.50, the 15th highest of 30 strikes: the top index is 9.
    CUser1302Panel1& panel = d->BoardPanel();
    ASSERT_TRUE(test::PumpUntil([&] { return d->GetCenterPrice() == kCentre; }));
    EXPECT_EQ(panel.VisibleRows(), 11);
    EXPECT_EQ(panel.TopIndex(), 9);
    const int centreRow = CUser1302Panel1::kFirstDataRow + 14 - 9;
    EXPECT_EQ(panel.m_gridStrike.GetCellText(centreRow, 2), L"352.50");
    EXPECT_EQ(panel.HighlightedRow(), centreRow);
    // Reply 158: the days to expiry; pushes 159: both sides, the calls first.
    ASSERT_TRUE(test::PumpUntil([&] { return !d->StripGrid().GetCellText(0, 10).empty(); }));
    ASSERT_TRUE(test::PumpUntil([&] { return BoardFilled(*d); }, 8000));
    // Every visible strike shows both sides once the whole sides are in.
    // (a push that came while another waited is dropped; the server sends whole sides again)
    test::PumpUntil(
        [&] {
            for (int r = CUser1302Panel1::kFirstDataRow; r < CUser1302Panel1::kFirstDataRow + 11; ++r)
                if (panel.m_gridCall.GetCellText(r, 3).empty() || panel.m_gridPut.GetCellText(r, 3).empty())
                    return false;
            return true;
        },
        10000);
    for (int r = CUser1302Panel1::kFirstDataRow; r < CUser1302Panel1::kFirstDataRow + 11; ++r) {
        EXPECT_FALSE(panel.m_gridCall.GetCellText(r, 3).empty()) << "call row " << r;
        EXPECT_FALSE(panel.m_gridPut.GetCellText(r, 3).empty()) << "put row " << r;
    }
}

TEST_F(OptionBoardScreen, MonthButtonsRegisterAndReleaseOnlyTheLastBoardsMonth)
{
    CUser1302Dlg* board = Open(1302);
    CUser1302Dlg* orders = Open(1209);
    ASSERT_TRUE(board && orders);
    EXPECT_EQ(board->GetViewMode(), 0);
    EXPECT_EQ(board->GetWindowText(), L"[1302] 옵션시세전광판");
    EXPECT_EQ(board->BoardPanel().VisibleRows(), 24);
    // The strike grid stands between the sides; the order view widens it by 72 pixels.
    auto rectOf = [](CWnd& w) {
        RECT r{};
        ::GetWindowRect(w.GetSafeHwnd(), &r);
        return r;
    };
    CUser1302Panel1& p = board->BoardPanel();
    const RECT call0 = rectOf(p.m_gridCall), strike0 = rectOf(p.m_gridStrike), put0 = rectOf(p.m_gridPut);
    EXPECT_EQ(strike0.left, call0.right);
    EXPECT_EQ(put0.left, strike0.right);
    EXPECT_GT(strike0.right - strike0.left, 52);
    const RECT strike1 = rectOf(orders->BoardPanel().m_gridStrike);
    EXPECT_EQ((strike1.right - strike1.left) - (strike0.right - strike0.left), 72);
    ASSERT_TRUE(test::PumpUntil([&] { return Requests(PKT_OPTION_BOARD_REQ).size() == 2; }));
    // The board alone fills from the same push 159.
    ASSERT_TRUE(test::PumpUntil([&] { return BoardFilled(*board); }, 8000));
    server.ClearReceived();

    // The selected month's button sends nothing.
    test::Click(board->GetDlgItem(60241));
    // Month 2 on 1302: 1209 still shows month 1, so month 1 stays registered.
    test::Click(board->GetDlgItem(60242));
    // Month 3: 1302 was the only board on month 2, which is released.
    test::Click(board->GetDlgItem(60243));
    ASSERT_TRUE(test::PumpUntil([&] { return Requests(PKT_OPTION_BOARD_REQ).size() == 3; }));
    test::PumpPending();
    const auto sent = Requests(PKT_OPTION_BOARD_REQ);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(std::make_pair(sent[0].a, sent[0].b), std::make_pair(2u, 5u));
    EXPECT_EQ(std::make_pair(sent[1].a, sent[1].b), std::make_pair(2u, 6u));
    EXPECT_EQ(std::make_pair(sent[2].a, sent[2].b), std::make_pair(3u, 5u));
    EXPECT_EQ(board->GetSelectedMonth(), 3);
    EXPECT_EQ(board->GetSelectedItemText(), L"2025.03");
    EXPECT_EQ(board->BoardPanel().Strikes().size(), static_cast<std::size_t>(kStrikes));
}

TEST_F(OptionBoardScreen, TheToggleShowsTheOrderPanelAndBack)
{
    CUser1302Dlg* d = Open(1302);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return d->GetCenterPrice() == kCentre; }));
    CUser1302Panel2& orders = *d->OrderPanel();
    CWnd* toggle = d->GetDlgItem(60084);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetWindowText(), L"옵션동시주문");
    EXPECT_FALSE(::IsWindowVisible(orders.GetSafeHwnd()));
    // The call window takes a code while the board is alone: the toggle then registers it.
    ::SendMessageW(d->GetSafeHwnd(), UM_CALL_GRID_CLICK, 0, CUser1302Panel1::kFirstDataRow + 5);
    server.ClearReceived();

    // The mouse reaches the toggle and the month buttons: nothing lies over them.
    for (int id : {60084, 60241, 60244}) {
        RECT r{};
        ::GetWindowRect(d->GetDlgItem(id)->GetSafeHwnd(), &r);
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const HWND hit = ::WindowFromPoint(centre);
        EXPECT_EQ(hit, d->GetDlgItem(id)->GetSafeHwnd())
            << "button " << id << " lies under control " << ::GetDlgCtrlID(hit);
    }
    test::Click(toggle);
    test::PumpPending();
    EXPECT_EQ(d->GetViewMode(), 1);
    EXPECT_EQ(toggle->GetWindowText(), L"옵션전광판");
    EXPECT_TRUE(::IsWindowVisible(orders.GetSafeHwnd()));
    EXPECT_EQ(d->BoardPanel().VisibleRows(), 11);
    // The order panel lies inside the screen, below the board, and the screen grew to hold it.
    RECT open{}, panel{}, board{};
    ::GetWindowRect(d->GetSafeHwnd(), &open);
    ::GetWindowRect(orders.GetSafeHwnd(), &panel);
    ::GetWindowRect(d->BoardPanel().GetSafeHwnd(), &board);
    EXPECT_GE(panel.top, board.bottom);
    EXPECT_LE(panel.bottom, open.bottom);
    EXPECT_LE(panel.right, open.right);
    const std::string call = d->LegCode(kCallLeg);
    if (!call.empty()) {
        ASSERT_TRUE(test::PumpUntil([&] {
            for (const auto& s : Subscriptions())
                if (std::get<0>(s) == call && std::get<1>(s) == 17u && std::get<2>(s) == 5u)
                    return true;
            return false;
        }));
    }

    test::Click(toggle);
    test::PumpPending();
    EXPECT_EQ(d->GetViewMode(), 0);
    EXPECT_EQ(toggle->GetWindowText(), L"옵션동시주문");
    EXPECT_FALSE(::IsWindowVisible(orders.GetSafeHwnd()));
    EXPECT_EQ(d->BoardPanel().VisibleRows(), 24);
}

TEST_F(OptionBoardScreen, StrikeWindowScrollsWithinTheList)
{
    CUser1302Dlg* d = Open(1209);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return d->GetCenterPrice() == kCentre; }));
    CUser1302Panel1& panel = d->BoardPanel();
    const HWND wnd = d->GetSafeHwnd();
    ::SendMessageW(wnd, UM_STRIKE_SCROLL, 3, 0); // "▲"
    EXPECT_EQ(panel.TopIndex(), 8);
    for (int i = 0; i < 40; ++i)
        ::SendMessageW(wnd, UM_STRIKE_SCROLL, 2, 0); // "▼" to the end and past it
    EXPECT_EQ(panel.TopIndex(), kStrikes - 11);
    EXPECT_EQ(panel.m_gridStrike.GetCellText(CUser1302Panel1::kFirstDataRow, 2), L"340.00");
    for (int i = 0; i < 40; ++i)
        ::SendMessageW(wnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); // up to the start and past it
    EXPECT_EQ(panel.TopIndex(), 0);
    EXPECT_EQ(panel.m_gridStrike.GetCellText(CUser1302Panel1::kFirstDataRow, 2), L"387.50");
    // The "행사가" heading re-centres.
    ::SendMessageW(wnd, UM_STRIKE_GRID_CLICK, 2, 1);
    EXPECT_EQ(panel.TopIndex(), 9);
}

TEST_F(OptionBoardScreen, APickedLegTakesItsQuotesAndTheLadderFollows)
{
    CUser1302Dlg* d = Open(1209);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return d->GetCenterPrice() == kCentre; }));
    CUser1302Panel1& panel = d->BoardPanel();
    const int row = CUser1302Panel1::kFirstDataRow + 5; // 352.50
    server.ClearReceived();
    // "매수" of the call: the call window takes the buy tab and the code, the strike is marked.
    ::SendMessageW(d->GetSafeHwnd(), UM_STRIKE_GRID_CLICK, 1, row);
    const std::string call = OptionCode(true, 1, 15);
    EXPECT_EQ(d->LegCode(kCallLeg), call);
    EXPECT_EQ(d->LegTab(kCallLeg), 2);
    EXPECT_EQ(panel.m_gridStrike.GetCellText(row, 1), L"●");
    EXPECT_EQ(d->OrderPanel()->Header(kCallLeg).GetCellText(0, 0), L"콜 11월 352.50");
    ASSERT_TRUE(test::PumpUntil([&] { return Subscriptions().size() == 2; }));
    EXPECT_EQ(Subscriptions()[0], std::make_tuple(call, 17u, 5u));
    EXPECT_EQ(Subscriptions()[1], std::make_tuple(call, 18u, 5u));
    // A click on a marked cell changes nothing.
    ::SendMessageW(d->GetSafeHwnd(), UM_STRIKE_GRID_CLICK, 1, row);
    EXPECT_EQ(Subscriptions().size(), 2u);
    // "매도" of the put one strike lower, through the put grid with the sell tab chosen first.
    ::SendMessageW(d->GetSafeHwnd(), UM_STRIKE_GRID_CLICK, 5, row + 1);
    const std::string put = OptionCode(false, 1, 14);
    EXPECT_EQ(d->LegCode(kPutLeg), put);
    EXPECT_EQ(d->LegTab(kPutLeg), 1);
    EXPECT_EQ(panel.m_gridStrike.GetCellText(row + 1, 5), L"●");

    // A quote of the call through the receive code: the ladder shows it after the drain.
    auto quote = CodePush(PKT_REALTIME_171, call, 200);
    const double ask = 6.02, bid = 6.0;
    Put(quote, 24, std::int32_t{45});
    Put(quote, 28, std::int32_t{70});
    Put(quote, 40, ask);
    Put(quote, 48, std::int32_t{9});
    Put(quote, 120, bid);
    Put(quote, 128, std::int32_t{11});
    Dispatch(quote);
    Dispatch(CodePush(PKT_REALTIME_171, call, 120)); // short: dropped, never drawn
    CGridCtrl& ladder = d->OrderPanel()->Ladder(kCallLeg);
    ASSERT_TRUE(test::PumpUntil([&] { return !ladder.GetCellText(11, 0).empty(); }));
    // No trade yet: the ladder centres on the reference price, 6.00, which is the best bid.
    EXPECT_EQ(ladder.GetCellText(6, 1), L"6.00");
    EXPECT_EQ(ladder.GetCellText(6, 2), L"11");
    EXPECT_EQ(ladder.GetCellText(4, 0), L"9");
    EXPECT_EQ(ladder.GetCellText(11, 1), L"25");
    EXPECT_EQ(d->OrderPanel()->MarkedRow(kCallLeg), 6);
    // A trade of the call: the header shows it against the reference.
    auto trade = CodePush(PKT_REALTIME_172, call, 48);
    Put(trade, 21, std::int32_t{1});
    Put(trade, 34, std::uint32_t{2});
    Put(trade, 38, 6.02);
    Dispatch(trade);
    ASSERT_TRUE(test::PumpUntil([&] { return !d->OrderPanel()->Header(kCallLeg).GetCellText(1, 0).empty(); }));
    EXPECT_EQ(d->OrderPanel()->Header(kCallLeg).GetCellText(1, 0), L"6.02");
    EXPECT_EQ(d->OrderPanel()->Header(kCallLeg).GetCellText(1, 1), L"▲");
    EXPECT_EQ(d->OrderPanel()->MarkedRow(kCallLeg), 4); // the row that shows 6.02

    // Closing in view mode 1 releases both legs and the futures, and the month.
    server.ClearReceived();
    ::SendMessageW(d->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return Requests(PKT_OPTION_BOARD_REQ).size() == 1; }));
    const auto released = Subscriptions();
    EXPECT_NE(std::find(released.begin(), released.end(), std::make_tuple(call, 17u, 6u)), released.end());
    EXPECT_NE(std::find(released.begin(), released.end(), std::make_tuple(put, 18u, 6u)), released.end());
    EXPECT_NE(std::find(released.begin(), released.end(), std::make_tuple(std::string(kFutures), 19u, 6u)),
              released.end());
    EXPECT_EQ(Requests(PKT_OPTION_BOARD_REQ)[0].b, 6u);
}

TEST_F(OptionBoardScreen, EachGridPaintsAtMostOncePerDrain)
{
    CUser1302Dlg* d = Open(1209);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return BoardFilled(*d); }, 8000));
    ::SendMessageW(d->GetSafeHwnd(), UM_STRIKE_GRID_CLICK, 1, CUser1302Panel1::kFirstDataRow + 5);
    // The drain runs by hand from here, so that each one's paints can be counted.
    d->KillTimer(kBoardDrainTimer);
    test::PumpPending();
    CUser1302Panel1& panel = d->BoardPanel();
    CBoardGrid* grids[] = {&panel.m_gridCall, &panel.m_gridPut, &panel.m_gridStrike, &d->StripGrid()};
    const std::string call = d->LegCode(kCallLeg);
    int painted = 0;
    for (int round = 0; round < 5; ++round) {
        // Many pushes between two drains: every strike of both sides, quotes and trades.
        for (int i = 0; i < 4; ++i) {
            std::vector<tag_pkoptionboarddata> records;
            for (int s = 0; s < kStrikes; ++s)
                records.push_back(BoardRecord(OptionCode(i % 2 == 0, 1, s), Strike(s), 1.0 + round * 0.01 + s * 0.1,
                                              1.0, 2.0, 0.5, 100 + round));
            Dispatch(BoardPush(round % 2 ? 1 : 50, 1, records));
            auto trade = CodePush(PKT_REALTIME_172, kFutures, 48);
            Put(trade, 21, std::int32_t{1});
            Put(trade, 34, std::uint32_t{1});
            Put(trade, 38, 352.5 + 0.05 * i);
            Dispatch(trade);
            Dispatch(CodePush(PKT_REALTIME_171, call, 200));
        }
        int before[4];
        for (int g = 0; g < 4; ++g)
            before[g] = grids[g]->m_nPaints;
        d->DrainRealtime();
        test::PumpPending();
        for (int g = 0; g < 4; ++g) {
            EXPECT_LE(grids[g]->m_nPaints - before[g], 1) << "grid " << g << ", round " << round;
            painted += grids[g]->m_nPaints - before[g];
        }
    }
    EXPECT_GT(painted, 0);
}

TEST_F(OptionBoardScreen, ADrainInvalidatesOnlyTheRowsThatChanged)
{
    CUser1302Dlg* d = Open(1209);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return BoardFilled(*d); }, 8000));
    // The server's feed stops (its board requests answered with nothing from here); what it sent
    // is drained and painted.
    server.SetSessionResponder(PKT_OPTION_BOARD_REQ,
                               [](testserver::ConnectionId, const std::optional<testserver::Login>&,
                                  const testserver::Packet&) { return std::vector<std::vector<std::uint8_t>>{}; });
    feed.reset();
    d->KillTimer(kBoardDrainTimer);
    CUser1302Panel1& panel = d->BoardPanel();
    CBoardGrid* grids[] = {&panel.m_gridCall, &panel.m_gridPut, &panel.m_gridStrike, &d->StripGrid()};
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            test::PumpPending();
            d->DrainRealtime();
            for (CBoardGrid* g : grids)
                ::UpdateWindow(g->GetSafeHwnd());
            ::Sleep(20);
        }
    };
    settle();
    // The calls of the whole month, and the strike shown three rows down.
    const int row = CUser1302Panel1::kFirstDataRow + 3;
    const std::wstring key = panel.m_gridStrike.GetCellText(row, 2);
    int changed = -1;
    std::vector<tag_pkoptionboarddata> calls;
    for (int s = 0; s < kStrikes; ++s) {
        calls.push_back(BoardRecord(OptionCode(true, 1, s), Strike(s), 1.0 + s * 0.1, 1.0, 2.0, 0.5, 100));
        wchar_t text[16];
        std::swprintf(text, 16, L"%.2f", Strike(s));
        if (key == text)
            changed = s;
    }
    ASSERT_GE(changed, 0);
    Dispatch(BoardPush(50, 1, calls));
    settle();
    RECT band{};
    ASSERT_TRUE(panel.m_gridCall.GetCellRect(row, 0, band));

    auto updateBox = [](CGridCtrl& g, RECT& box) {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetUpdateRgn(g.GetSafeHwnd(), region, FALSE);
        ::GetRgnBox(region, &box);
        ::DeleteObject(region);
        return kind != NULLREGION && kind != ERROR;
    };
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool onlyChanged; // the push carries the changed strike alone
        bool callRowPainted;
    };
    const Case cases[] = {
        {"the whole side again, one strike changed", 50, false, true},
        {"that strike alone again, unchanged", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls[static_cast<std::size_t>(changed)].current += 0.05 * (c.callRowPainted ? 1 : 0);
        const std::vector<tag_pkoptionboarddata> push =
            c.onlyChanged ? std::vector<tag_pkoptionboarddata>{calls[static_cast<std::size_t>(changed)]} : calls;
        Dispatch(BoardPush(c.kind, 1, push));
        test::PumpPending();
        d->DrainRealtime();
        RECT box{};
        EXPECT_EQ(updateBox(panel.m_gridCall, box), c.callRowPainted);
        if (c.callRowPainted) {
            // The changed row's band, the grid line below it included (a cell's rectangle ends
            // on its last pixel), and nothing else.
            EXPECT_GE(box.top, band.top);
            EXPECT_LE(box.bottom, band.bottom + 2);
        }
        // The puts had no push.
        EXPECT_FALSE(updateBox(panel.m_gridPut, box));
        for (CBoardGrid* g : grids)
            ::UpdateWindow(g->GetSafeHwnd());
    }
}

// ---------------------------------------------------------------- the simultaneous order

class SimultaneousOrder : public OptionBoardScreen {
protected:
    void SetUp() override
    {
        OptionBoardScreen::SetUp();
        day = std::make_unique<testserver::CTradingDay>(server);
        day->Install();
        g_pGlobal->m_Settings.orderConfirm = 0;
        g_pGlobal->m_bGuest = 0;
        g_pGlobal->m_bConnected = 1;
        COrderModule::Instance().Install(nullptr, menuWnd.Services(), [](int) {});
    }
    void TearDown() override
    {
        COrderModule::Instance().Uninstall();
        g_pGlobal->m_bConnected = 0;
        OptionBoardScreen::TearDown();
        g_pGlobal->m_Settings.orderConfirm = 0;
        g_pGlobal->m_bGuest = 0;
        day.reset();
    }
    // 1209 with a call to buy at the market and a put to sell at a typed limit, the password
    // checked by the server.
    CUser1302Dlg* Ready()
    {
        CUser1302Dlg* d = Open(1209);
        if (!d || !test::PumpUntil([&] { return d->GetCenterPrice() != 0; }))
            return nullptr;
        const HWND wnd = d->GetSafeHwnd();
        ::SendMessageW(wnd, UM_STRIKE_GRID_CLICK, 1, CUser1302Panel1::kFirstDataRow + 5);
        ::SendMessageW(wnd, UM_STRIKE_GRID_CLICK, 5, CUser1302Panel1::kFirstDataRow + 6);
        CUser1302Panel2& panel = *d->OrderPanel();
        COrderMiniPage1& call = panel.OrderWindow(kCallLeg).m_page1;
        COrderMiniPage1& put = panel.OrderWindow(kPutLeg).m_page1;
        test::SelectComboItem(&call.m_comboType, 1);
        call.m_editQuantity.SetWindowText(L"2");
        put.m_editQuantity.SetWindowText(L"3");
        put.m_editPrice.SetWindowText(L"4.55");
        test::TypeText(&panel.m_editPassword, L"1234");
        test::Click(panel.GetDlgItem(1084));
        if (!test::PumpUntil([&] { return g_pGlobal->m_pVirtualAccount->IsPasswordKnown(panel.Account()); }))
            return nullptr;
        server.ClearReceived();
        return d;
    }
    std::vector<order_request> Orders() const
    {
        std::vector<order_request> out;
        for (const auto& p : server.Received())
            if (p.Type() == PKT_ORDER_REQ && p.bytes.size() >= sizeof(order_request)) {
                order_request r{};
                std::memcpy(&r, p.bytes.data(), sizeof r);
                out.push_back(r);
            }
        return out;
    }
    std::unique_ptr<testserver::CTradingDay> day;
};

TEST_F(SimultaneousOrder, OneButtonSendsTheCallThenThePut)
{
    test::MessageBoxCapture boxes;
    CUser1302Dlg* d = Ready();
    ASSERT_NE(d, nullptr);
    CUser1302Panel2& panel = *d->OrderPanel();
    // The password box keeps nothing once the server has answered.
    EXPECT_EQ(panel.m_editPassword.GetWindowText(), L"");
    test::Click(panel.GetDlgItem(60240));
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 2; }));
    const auto orders = Orders();
    const std::string call = d->LegCode(kCallLeg), put = d->LegCode(kPutLeg);
    EXPECT_EQ(std::string(orders[0].code, strnlen(orders[0].code, sizeof orders[0].code)), call);
    EXPECT_EQ(orders[0].value1, static_cast<std::uint32_t>(ORDER_ACTION_NEW));
    EXPECT_EQ(orders[0].value2, static_cast<std::uint32_t>(SIDE_BUY));
    EXPECT_EQ(orders[0].value3, 2u);
    EXPECT_EQ(orders[0].value4, static_cast<std::uint32_t>(PRICE_TYPE_MARKET));
    EXPECT_EQ(orders[0].value5, static_cast<std::uint32_t>(ORDER_CONDITION_NORMAL));
    EXPECT_EQ(orders[0].price, 0.0);
    EXPECT_EQ(std::string(orders[1].code, strnlen(orders[1].code, sizeof orders[1].code)), put);
    EXPECT_EQ(orders[1].value2, static_cast<std::uint32_t>(SIDE_SELL));
    EXPECT_EQ(orders[1].value3, 3u);
    EXPECT_EQ(orders[1].value4, static_cast<std::uint32_t>(PRICE_TYPE_LIMIT));
    EXPECT_DOUBLE_EQ(orders[1].price, 4.55);
    EXPECT_EQ(d->GetDlgItem(60019)->GetWindowText(), L" 옵션동시 주문 신청을 하였습니다.");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(SimultaneousOrder, EachLegOrdersUnderAKeyOfItsOwnAndCarriesNoSecondPrice)
{
    test::MessageBoxCapture boxes;
    CUser1302Dlg* d = Ready();
    ASSERT_NE(d, nullptr);
    CUser1302Panel2& panel = *d->OrderPanel();
    const std::string call = d->LegCode(kCallLeg), put = d->LegCode(kPutLeg);
    // One trade of each leg through the receive code, shown in the leg's header.
    for (const auto& [code, price] : {std::pair{call, 6.02}, std::pair{put, 4.65}}) {
        auto trade = CodePush(PKT_REALTIME_172, code, 48);
        Put(trade, 21, std::int32_t{1});
        Put(trade, 34, std::uint32_t{2});
        Put(trade, 38, price);
        Dispatch(trade);
    }
    ASSERT_TRUE(test::PumpUntil([&] {
        return panel.Header(kCallLeg).GetCellText(1, 0) == L"6.02" &&
               panel.Header(kPutLeg).GetCellText(1, 0) == L"4.65";
    }));
    test::Click(panel.GetDlgItem(60240));
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 2; }));
    // Only the ladders lend a second price.
    EXPECT_DOUBLE_EQ(Orders()[0].price2, 0.0);
    EXPECT_DOUBLE_EQ(Orders()[1].price2, 0.0);
    EXPECT_EQ(boxes.Count(), 0) << AfxToNarrow(boxes.LastText(), CP_UTF8).GetString();
    EXPECT_NE(panel.OrderWindow(kCallLeg).OrderKey(), panel.OrderWindow(kPutLeg).OrderKey());
}

// The program's link, except that the network takes only the first order.
class FirstOrderOnly : public IOrderLink {
public:
    IOrderLink& real = COrderModule::Instance();
    int sends = 0;
    bool IsConnected() const override { return real.IsConnected(); }
    bool IsGuest() const override { return real.IsGuest(); }
    bool OnInterfaceThread() const override { return real.OnInterfaceThread(); }
    void ShowRefusal(const std::wstring& text) override { real.ShowRefusal(text); }
    void PostRefusal(const std::wstring& text) override { real.PostRefusal(text); }
    bool Send(const order_request& request) override { return ++sends == 1 && real.Send(request); }
    void WriteOrderLog(const std::wstring& line) override { real.WriteOrderLog(line); }
    double ScreenLastPrice(std::uint32_t key, const std::string& code) const override
    {
        return real.ScreenLastPrice(key, code);
    }
    std::wstring OperatorId() const override { return real.OperatorId(); }
};

TEST_F(SimultaneousOrder, APutThatCannotFollowItsCallIsTold)
{
    test::MessageBoxCapture boxes;
    CUser1302Dlg* d = Ready();
    ASSERT_NE(d, nullptr);
    FirstOrderOnly link;
    SetOrderLink(&link);
    test::Click(d->OrderPanel()->GetDlgItem(60240));
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 1; }));
    SetOrderLink(&COrderModule::Instance());
    EXPECT_EQ(link.sends, 2);
    const std::wstring told = L"콜 주문만 전송되었습니다. 풋 주문은 전송되지 않았습니다.";
    EXPECT_EQ(d->GetDlgItem(60019)->GetWindowText(), L" " + told);
    EXPECT_EQ(boxes.LastText(), told);
}

// Answers the next order confirmations, one button each, as a user would click them.
void AnswerConfirmations(std::vector<int> buttons)
{
    auto queue = std::make_shared<std::vector<int>>(std::move(buttons));
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [queue, answer] {
        HWND box = ::FindWindowW(nullptr, L"매수확인");
        if (!box)
            box = ::FindWindowW(nullptr, L"매도확인");
        if (box && !queue->empty()) {
            ::PostMessageW(box, WM_COMMAND, queue->front(), 0);
            queue->erase(queue->begin());
        }
        if (!queue->empty())
            test::RunLater(*answer, 20);
    };
    test::RunLater(*answer, 20);
}

TEST_F(SimultaneousOrder, WithConfirmationBothAreConfirmedBeforeEitherGoes)
{
    CUser1302Dlg* d = Ready();
    ASSERT_NE(d, nullptr);
    g_pGlobal->m_Settings.orderConfirm = 1;
    CWnd* status = d->GetDlgItem(60019);
    status->SetWindowText(L" before");
    // The call confirmed, the put declined: nothing goes and the status line stays.
    AnswerConfirmations({IDOK, IDCANCEL});
    test::Click(d->OrderPanel()->GetDlgItem(60240));
    test::PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(status->GetWindowText(), L" before");
    // Both confirmed: both go.
    AnswerConfirmations({IDOK, IDOK});
    test::Click(d->OrderPanel()->GetDlgItem(60240));
    ASSERT_TRUE(test::PumpUntil([&] { return Orders().size() == 2; }));
    EXPECT_EQ(status->GetWindowText(), L" 옵션동시 주문 신청을 하였습니다.");
}

TEST_F(SimultaneousOrder, RefusalsSendNothing)
{
    test::MessageBoxCapture boxes;
    CUser1302Dlg* d = Ready();
    ASSERT_NE(d, nullptr);
    CUser1302Panel2& panel = *d->OrderPanel();
    CWnd* status = d->GetDlgItem(60019);
    // A modify tab: only the sell-or-buy message.
    panel.OrderWindow(kPutLeg).SelectTab(3);
    test::Click(panel.GetDlgItem(60240));
    EXPECT_EQ(boxes.LastText(), L"동시주문은 매도 또는 매수가 선택된 상태에서만 가능합니다.");
    panel.OrderWindow(kPutLeg).SelectTab(1);
    // A guest: the sender refuses, and no success text is shown.
    g_pGlobal->m_bGuest = 1;
    status->SetWindowText(L" before");
    test::Click(panel.GetDlgItem(60240));
    test::PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(status->GetWindowText(), L" before");
    // The ladder's totals row is never a price row, whatever it shows.
    panel.Ladder(kCallLeg).SetCellText(11, 1, L"25");
    EXPECT_EQ(panel.FindCallPriceRow(25), -1);
}

// ---------------------------------------------------------------- order window 1202

class OrderWindow1202 : public SimultaneousOrder {
protected:
    void SetUp() override
    {
        SimultaneousOrder::SetUp();
        RegisterCustomerScreens();
    }
    CUser1202Dlg* Open1202()
    {
        menuWnd.OpenTypedNumber(L"1202");
        const auto keys = g_pGlobal->GetScreenKeys(1202);
        if (keys.empty())
            return nullptr;
        CProcessControl* entry = g_pGlobal->FindOpenScreen(keys.back());
        return entry ? dynamic_cast<CUser1202Dlg*>(entry->m_pDialog) : nullptr;
    }
};

TEST_F(OrderWindow1202, TheFourthCharacterChecksThePasswordAndTheWindowOrders)
{
    test::MessageBoxCapture boxes;
    CUser1202Dlg* d = Open1202();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetWindowText(), L"[1202] 지수선옵 주문");
    COrderMiniDlg& w = d->OrderWindow();
    EXPECT_EQ(w.GetCaptionText(), L"지수선옵 주문");
    // Ordering before the password: refused by the screen's check.
    EXPECT_FALSE(d->CheckPasswordEntered());
    EXPECT_EQ(boxes.LastText(), L"비밀번호를 입력하세요.");
    server.ClearReceived();
    test::TypeText(d->GetDlgItem(60820), L"123");
    test::PumpPending();
    EXPECT_FALSE(server.WaitForRequest(PKT_ACCOUNT_AUTH_REQ, 200ms));
    test::TypeText(d->GetDlgItem(60820), L"4");
    ASSERT_TRUE(server.WaitForRequest(PKT_ACCOUNT_AUTH_REQ, 5s));
    ASSERT_TRUE(test::PumpUntil([&] { return d->CheckPasswordEntered(); }));
    EXPECT_EQ(d->GetDlgItem(60820)->GetWindowText(), L"");

    // An order through the mini order window: the future at a limit.
    const std::string futures = kFutures;
    w.m_page1.SetCode(futures.c_str(), 1);
    // The code's price (reply 30 to the window's query) shows in the price box; the order still
    // carries no second price, which only the ladders lend.
    code_price_reply quote{};
    quote.type = PKT_CODE_ACCOUNT_QUERY_RES;
    quote.key = d->RequesterKey();
    std::memcpy(quote.code, kFutures, std::strlen(kFutures));
    quote.price = 352.35;
    std::vector<std::uint8_t> bytes(sizeof quote);
    std::memcpy(bytes.data(), &quote, sizeof quote);
    Dispatch(bytes);
    ASSERT_TRUE(test::PumpUntil([&] { return w.m_page1.PriceText() == L"352.35"; }));
    w.SelectTab(2);
    w.m_page1.m_editQuantity.SetWindowText(L"1");
    w.m_page1.m_editPrice.SetWindowText(L"352.50");
    server.ClearReceived();
    EXPECT_TRUE(w.PlaceOrder());
    ASSERT_TRUE(server.WaitForRequest(PKT_ORDER_REQ, 5s));
    const auto order = *server.WaitForRequest(PKT_ORDER_REQ, 1s);
    order_request r{};
    std::memcpy(&r, order.bytes.data(), sizeof r);
    EXPECT_EQ(std::string(r.code, strnlen(r.code, sizeof r.code)), futures);
    EXPECT_EQ(r.value2, static_cast<std::uint32_t>(SIDE_BUY));
    EXPECT_DOUBLE_EQ(r.price, 352.50);
    EXPECT_DOUBLE_EQ(r.price2, 0.0);
}

TEST_F(OrderWindow1202, RepliesReachTheWindowOnlyThroughTheScreen)
{
    CUser1202Dlg* d = Open1202();
    ASSERT_NE(d, nullptr);
    COrderMiniDlg& w = d->OrderWindow();
    w.m_page1.SetCode(kFutures, 1);
    ladder_code_query_reply r{};
    r.type = PKT_LADDER_CODE_QUERY_RES;
    r.key = d->RequesterKey();
    std::memcpy(r.account, d->AccountField(), std::min<std::size_t>(strnlen(d->AccountField(), 14), 13));
    std::memcpy(r.code, kFutures, std::strlen(kFutures));
    r.count1 = 7;
    r.count2 = 9;
    std::vector<std::uint8_t> bytes(sizeof r);
    std::memcpy(bytes.data(), &r, sizeof r);
    Dispatch(bytes);
    ASSERT_TRUE(test::PumpUntil([&] { return w.m_nOrderableSell == 7; }));
    EXPECT_EQ(w.m_nOrderableBuy, 9);
    // A reply shorter than its record is dropped by the screen.
    r.count1 = 1;
    std::memcpy(bytes.data(), &r, sizeof r);
    bytes.resize(40);
    Dispatch(bytes);
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(w.m_nOrderableSell, 7);
}

TEST_F(OrderWindow1202, AnAdministratorOrdersWithoutAPassword)
{
    g_pGlobal->m_nLoginKind = 55;
    SetLogin(55, L"admin01");
    CUser1202Dlg* d = Open1202();
    CUser1302Dlg* board = Open(1209);
    ASSERT_TRUE(d && board);
    EXPECT_TRUE((d->GetDlgItem(60820)->GetStyle() & ES_READONLY) != 0);
    EXPECT_TRUE(d->CheckPasswordEntered());
    EXPECT_TRUE((board->OrderPanel()->m_editPassword.GetStyle() & ES_READONLY) != 0);
    EXPECT_TRUE(board->OrderPanel()->CheckPasswordKnown());
    SetLogin(54, L"demo01");
    g_pGlobal->m_nLoginKind = 54;
}

} // namespace
