// Chart 1301 as a user meets it: opened from the menu window, its bars from the test trading
// server, trades pushed by the server moving the last bar; zoom, units, the pickers, the
// indicator page, the saved values and the template file; the refusal without the chart view.
#include "controls/grid/GridMessages.h"
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/TradeRecords.h"
#include "platform/chart/ChartView.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/ChartBars.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "trading/windows/chart/VEXAL1301Dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using namespace std::chrono_literals;

constexpr const char* kNearestFuture = "KR4101W30000";

// 10:32 local time on a trading day: bars from 09:00 to the 10:30 bar.
std::int64_t TradingClock(int hour, int minute)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 28;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

std::vector<std::uint8_t> TradePush(const char* code, std::int32_t quantity, double price)
{
    std::vector<std::uint8_t> b(sizeof(trade_tick_header) + sizeof(trade_tick), 0);
    trade_tick_header h{};
    h.type = PKT_REALTIME_172;
    std::strncpy(h.code, code, sizeof h.code);
    h.count = 1;
    trade_tick t{};
    std::memcpy(t.time, "103200", 6);
    t.quantity = quantity;
    t.price = price;
    t.side = TRADE_SIDE_BUY;
    std::memcpy(b.data(), &h, sizeof h);
    std::memcpy(b.data() + sizeof h, &t, sizeof t);
    return b;
}

CVEXAL1301Dlg* OpenChart(std::size_t nth = 0)
{
    const auto keys = g_pGlobal->GetScreenKeys(1301);
    if (keys.size() <= nth)
        return nullptr;
    CProcessControl* entry = g_pGlobal->FindOpenScreen(keys[nth]);
    return entry ? dynamic_cast<CVEXAL1301Dlg*>(entry->m_pDialog) : nullptr;
}

class ChartScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        g.m_strUserId = L"charttest";
        g.SetUserPaths(L"charttest");
        CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
        CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
        // Templates of an earlier test would carry its look into this one.
        for (int slot = 0; slot < 10; ++slot)
            ::DeleteFileW(chart1301::TemplateFileName(g.UserFiles().chartTemplateFolder.GetString(), slot).c_str());
        ScreenLayouts().clear();
        testserver::StartupScale scale;
        auto* store = new CMasterCodeStore();
        auto codes = testserver::MasterCodeReply(0, scale);
        ASSERT_EQ(store->Build(codes.data(), codes.size()), 1);
        g.SetMasterCodeStore(store);

        ASSERT_TRUE(chart::RegisterChartViewClass());
        ClearScreenCreators();
        RegisterScreenCreator(1301, CVEXAL1301Dlg::Creator());

        clock = TradingClock(10, 32);
        g.m_ServerTime.SetTime(clock);
        testserver::LoadSampleData(server);
        testserver::InstallChartBars(server, [this] { return clock.load(); });
        ASSERT_TRUE(server.Start(0));
        notify = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        g.m_Client.m_hNotifyWnd = notify;
        ASSERT_NE(g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
        g.m_Client.SetWorkers(1);
        ASSERT_NE(g.m_Client.Connect(L"127.0.0.1", server.GetPort()), 0);
        ASSERT_TRUE(server.WaitForClients(1, 5s));
        g.m_bLoggedIn = 1;

        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        g_pGlobal->m_bLoggedIn = 0;
        g_pGlobal->m_Client.Stop();
        server.Stop();
        test::PumpPending();
        ::DestroyWindow(notify);
    }

    // Opens 1301 from the menu and waits for its day of bars.
    CVEXAL1301Dlg* OpenWithBars()
    {
        menuWnd.OpenTypedNumber(L"1301");
        CVEXAL1301Dlg* chart = OpenChart();
        if (!chart)
            return nullptr;
        if (!test::PumpUntil([&] { return !chart->IsAwaitingBars(); }, 10000))
            return nullptr;
        return chart;
    }
    void Push(const char* code, std::int32_t quantity, double price)
    {
        server.Broadcast(TradePush(code, quantity, price));
    }

    std::atomic<std::int64_t> clock{0};
    testserver::CTestServer server;
    HWND notify = nullptr;
    CVEXALMenuDlg menuWnd;
};

TEST_F(ChartScreenTest, OpensOnTheNearestFutureAndTradesMoveTheLastBar)
{
    test::MessageBoxCapture boxes;
    CVEXAL1301Dlg* chart = OpenWithBars();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(boxes.Count(), 0);
    CString title;
    chart->GetWindowText(title);
    EXPECT_EQ(title, L" [1301] 선물종합차트");
    EXPECT_EQ(chart->Code(), kNearestFuture);
    EXPECT_EQ(chart->Unit(), 5u);
    chart::IChartView* view = chart->m_Page1.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStyle(), chart::Style::Candles);
    EXPECT_TRUE(view->IsVolumeShown());
    EXPECT_EQ(view->GetVisibleCount(), 70);
    // 09:00 to the 10:30 bar, ending at the sample price where the quotes begin.
    ASSERT_EQ(view->Bars().size(), 19u);
    EXPECT_EQ(view->Bars().front().time, 900u);
    EXPECT_EQ(view->Bars().back().time, 1030u);
    EXPECT_DOUBLE_EQ(view->Bars().back().close, testserver::FindSampleInstrument(kNearestFuture)->price);
    // The feed of the code was asked for: packet 20, feed 18, action 5.
    auto subscribe = server.WaitForRequest(PKT_QUOTE_SUBSCRIBE_REQ, 5s);
    ASSERT_TRUE(subscribe);
    EXPECT_EQ(ReadAt<quote_subscribe_request>(subscribe->bytes.data(), subscribe->bytes.size(), 0)->value2, 18u);

    // A trade inside the last bar moves it; one without a fill changes nothing.
    const chart::Bar before = view->Bars().back();
    Push(kNearestFuture, 7, before.high + 0.5);
    Push(kNearestFuture, 0, before.low - 5);
    Push("KR4101W60007", 3, 1.0); // another code's trade never reaches this chart
    ASSERT_TRUE(test::PumpUntil([&] { return view->Bars().back().volume == before.volume + 7; }));
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(view->Bars().size(), 19u);
    EXPECT_DOUBLE_EQ(view->Bars().back().close, before.high + 0.5);
    EXPECT_DOUBLE_EQ(view->Bars().back().high, before.high + 0.5);
    EXPECT_DOUBLE_EQ(view->Bars().back().low, before.low);
    EXPECT_EQ(view->Bars().back().volume, before.volume + 7);

    // The clock passes 10:35: the next trade starts a bar.
    g_pGlobal->m_ServerTime.SetTime(TradingClock(10, 35));
    Push(kNearestFuture, 2, 352.10);
    ASSERT_TRUE(test::PumpUntil([&] { return view->Bars().size() == 20; }));
    EXPECT_EQ(view->Bars().back().time, 1035u);
    EXPECT_EQ(view->Bars().back().volume, 2u);
    EXPECT_DOUBLE_EQ(view->Bars().back().open, 352.10);
}

TEST_F(ChartScreenTest, ZoomUnitsAndPickersAsAUserDrivesThem)
{
    CVEXAL1301Dlg* chart = OpenWithBars();
    ASSERT_NE(chart, nullptr);
    chart::IChartView* view = chart->m_Page1.View();
    test::Click(&chart->m_Page1.m_btnZoomIn);
    EXPECT_LT(view->GetVisibleCount(), 70);
    test::Click(&chart->m_Page1.m_btnZoomAll);
    EXPECT_EQ(view->GetVisibleCount(), 19);
    test::Click(&chart->m_Page1.m_btnZoomOut);
    EXPECT_EQ(view->GetVisibleCount(), 19); // already every bar

    // Ten-minute bars: a new request, answered with the day at that unit.
    ASSERT_TRUE(test::SelectComboItem(&chart->m_Page1.m_comboUnit, 3));
    EXPECT_EQ(chart->Unit(), 10u);
    ASSERT_TRUE(test::PumpUntil([&] { return !chart->IsAwaitingBars(); }));
    EXPECT_EQ(view->Bars().size(), 10u);

    // A late reply for the code shown before is dropped.
    chart_bars_request late{};
    late.type = PKT_CHART_BARS_REQ;
    late.key = chart->RequesterKey();
    std::strncpy(late.code, "KR4105W30003", sizeof late.code);
    late.value1 = CHART_KIND_MINUTES;
    late.value2 = 10;
    testserver::Packet p;
    p.bytes.assign(reinterpret_cast<const std::uint8_t*>(&late), reinterpret_cast<const std::uint8_t*>(&late + 1));
    auto lateReply = testserver::AnswerChartBars(p, clock.load());
    ::PostMessageW(chart->m_hWnd, UM_CHART_BARS_REPLY,
                   reinterpret_cast<WPARAM>(MakePacketCopy(lateReply.data(), lateReply.size())), lateReply.size());
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(chart->Code(), kNearestFuture);
    EXPECT_EQ(view->Bars().size(), 10u);

    // Grid 2500: the second listed month; grid 2501: a put, and the strike column does nothing.
    ASSERT_GE(chart->m_FuturesGrid.GetColumnCount(), 2);
    chart->SendMessage(UM_GRID2500_CLICK, 1, 0);
    EXPECT_EQ(chart->Code(), "KR4101W60007");
    ASSERT_TRUE(test::PumpUntil([&] { return !chart->IsAwaitingBars(); }));
    EXPECT_EQ(g_pGlobal->GetScreenCodes(chart->RequesterKey(), CodeRole::Current),
              (std::vector<std::string>{"KR4101W60007"}));
    chart->SendMessage(UM_GRID2501_CLICK, 1, 1);
    EXPECT_EQ(chart->Code(), "KR4101W60007");
    ASSERT_GE(chart->m_OptionsGrid.GetRowCount(), 2);
    chart->SendMessage(UM_GRID2501_CLICK, 2, 1);
    EXPECT_EQ(chart->Code().substr(0, 5), "KR430");
    // The code history took the choice.
    exp_history last;
    EXPECT_TRUE(g_pGlobal->FindLastOptionInHistory(last));
}

TEST_F(ChartScreenTest, IndicatorPageSwitchesStyleAndVolumeButNotWhileBlocked)
{
    CVEXAL1301Dlg* chart = OpenWithBars();
    ASSERT_NE(chart, nullptr);
    chart::IChartView* view = chart->m_Page1.View();
    EXPECT_EQ(chart->m_Page2.BlockWord(), 0u);
    chart->SendMessage(UM_GRID2023_RADIO, 0, 0);
    EXPECT_EQ(view->GetStyle(), chart::Style::Bars);
    chart->SendMessage(UM_GRID2023_RADIO, 1, 0);
    EXPECT_EQ(view->GetStyle(), chart::Style::Candles);
    for (LPARAM row : {0, 1, 2, 3})
        chart->SendMessage(UM_GRID2023_CELLCLICK, 0, row);
    EXPECT_TRUE(view->IsVolumeShown());
    chart->SendMessage(UM_GRID2023_CELLCLICK, 0, CVEXAL1301Page2::kVolumeRow);
    EXPECT_FALSE(view->IsVolumeShown());
    // While bars are awaited the page's block word stands and the grid asks before a click.
    server.SetResponder(PKT_CHART_BARS_REQ,
                        [](const testserver::Packet&) { return std::vector<std::vector<std::uint8_t>>{}; });
    chart->SetUnit(15);
    EXPECT_TRUE(chart->IsAwaitingBars());
    EXPECT_NE(chart->m_Page2.BlockWord(), 0u);
    EXPECT_TRUE(chart->m_Page2.OnGridAction(2023, GridAction::ClicksBlocked, {}));
    chart->SendMessage(UM_GRID2023_CELLCLICK, 0, CVEXAL1301Page2::kVolumeRow);
    EXPECT_FALSE(view->IsVolumeShown());
}

TEST_F(ChartScreenTest, SavedValuesAndTheTemplateComeBack)
{
    CVEXAL1301Dlg* chart = OpenWithBars();
    ASSERT_NE(chart, nullptr);
    chart->m_Page1.View()->SetVisibleCount(33);
    chart->SendMessage(UM_GRID2023_RADIO, 0, 0);
    screen_layout_data row;
    row.screen = 1301;
    chart->SaveLayoutValues(row);
    EXPECT_EQ(row.chartKind, 86);
    EXPECT_EQ(row.chartUnit, 5);
    EXPECT_EQ(row.chartZoom, 33);
    EXPECT_GE(row.chartCode, 0);
    EXPECT_LT(row.chartCode, 10);
    EXPECT_STREQ(row.code, kNearestFuture);
    const std::wstring file = chart->TemplateFile();
    chart->CloseScreen();
    test::PumpPending();
    ASSERT_EQ(OpenChart(), nullptr);
    std::ifstream in(std::string(file.begin(), file.end()));
    ASSERT_TRUE(in) << "no template written";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("ZOOM=33"), std::string::npos);
    EXPECT_NE(text.str().find("STYLE=0"), std::string::npos);

    // Reopened from the saved layout: its zoom, its slot; an unknown unit reads as 5 minutes,
    // an unknown code as the nearest future.
    row.chartUnit = 7;
    std::strncpy(row.code, "NOSUCHCODE", sizeof row.code);
    row.rect[2] = 900;
    row.rect[3] = 500;
    ScreenLayouts().push_back(row);
    ASSERT_EQ(OpenScreen(1301, screens::FindScreen(1301), menuWnd, 0, 0), 1);
    chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->m_Page1.View()->GetVisibleCount(), 33);
    EXPECT_EQ(chart->m_Page1.View()->GetStyle(), chart::Style::Bars);
    EXPECT_EQ(chart->Unit(), 5u);
    EXPECT_EQ(chart->Code(), kNearestFuture);
    EXPECT_EQ(chart->TemplateSlot(), row.chartCode);
    chart->CloseScreen();

    // A saved slot of 12 is no slot: a new one of 0 to 9.
    ScreenLayouts()[0].chartCode = 12;
    ASSERT_EQ(OpenScreen(1301, screens::FindScreen(1301), menuWnd, 0, 0), 1);
    chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(chart->TemplateSlot(), 0);
    EXPECT_LT(chart->TemplateSlot(), 10);
}

TEST_F(ChartScreenTest, ARefusedRequestShowsItsTextAndAnEmptyChart)
{
    server.SetResponder(PKT_CHART_BARS_REQ, [](const testserver::Packet& request) {
        auto reply = testserver::AnswerChartBars(request, 0);
        const std::uint32_t failed = CHART_RESULT_FAILED;
        std::memcpy(reply.data() + offsetof(chart_bars_reply_header, result), &failed, 4);
        return std::vector<std::vector<std::uint8_t>>{reply};
    });
    CVEXAL1301Dlg* chart = OpenWithBars();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->m_Page1.View()->Bars().empty());
    CString status;
    chart->m_staticStatus.GetWindowText(status);
    EXPECT_EQ(status, L" 차트 조회에 실패했습니다.");
}

TEST_F(ChartScreenTest, WithoutTheChartViewTheLauncherRefusesAndMakesNothing)
{
    chart::UnregisterChartViewClass();
    test::MessageBoxCapture boxes;
    menuWnd.OpenTypedNumber(L"1301");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), L"차트 라이브러리를 찾을 수 없습니다.");
    EXPECT_EQ(boxes.Shown()[0].caption, L"Tavrin");
    EXPECT_EQ(OpenChart(), nullptr);
    EXPECT_TRUE(chart::RegisterChartViewClass());
}

} // namespace
