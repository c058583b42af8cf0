// A ladder screen against the test trading server on loopback: it subscribes its code and
// builds its ladder, the stream fills it, a stop fires once as the stream crosses it and the
// server answers the order, and the close releases the subscriptions and leaves the registry.
#include "LadderFrameFixture.h"

#include "LadderPushBuilders.h"

#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/QuoteStream.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"
#include "trading/orders/OrderModule.h"

#include <chrono>
#include <memory>

using namespace ladder_test;
using namespace std::chrono_literals;

namespace {

// The main window of the session as far as the order replies go: it keeps their results.
class ReplyWindow {
public:
    ReplyWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LadderTestReplies";
        ::RegisterClassW(&wc);
        m_hWnd =
            ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReplyWindow() { ::DestroyWindow(m_hWnd); }
    HWND hwnd() const { return m_hWnd; }
    std::vector<order_reply> orders;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l)
    {
        auto* self = reinterpret_cast<ReplyWindow*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (self && msg >= WM_USER + 1000 && msg < WM_USER + 1200) {
            ReceivedPacket packet(w, l);
            if (msg == UM_ORDER_REPLY)
                if (auto r = ReadOrderReply(packet.data(), packet.size()))
                    self->orders.push_back(*r);
            return 0;
        }
        return ::DefWindowProcW(wnd, msg, w, l);
    }
    HWND m_hWnd = nullptr;
};

class LadderServerTest : public LadderSession {
protected:
    void SetUp() override
    {
        LadderSession::SetUp();
        testserver::LoadSampleData(server);
        day = std::make_unique<testserver::CTradingDay>(server);
        day->Install();
        server.SetQuoteRate(600);
        quotes = std::make_unique<testserver::CQuoteStream>(server, *day);
        quotes->Install();
        ASSERT_TRUE(server.Start(0));

        CGlobal& g = *g_pGlobal;
        g.SetMainWindow(replies.hwnd());
        ASSERT_NE(g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
        ASSERT_NE(g.m_Client.Connect(L"127.0.0.1", server.GetPort()), 0);
        g.m_Client.SetWorkers(1);
        ASSERT_TRUE(server.WaitForClients(1, 5s));
        // The client sends once its connection's notice is in (after a previous test's close).
        ASSERT_TRUE(test::PumpUntil([&] {
            g.m_Client.BuildLoginRecord(L"demo01", L"demo1234", 54);
            return g.m_Client.SendLoginRecord();
        }));
        ASSERT_TRUE(test::PumpUntil([&] { return server.LoggedInConnections().size() == 1; }));
        g.m_bConnected = 1;
        g.m_bLoggedIn = 1;
        COrderModule::Instance().Install(replies.hwnd(), menuWnd.Services(), [](int) {});
    }
    void TearDown() override
    {
        LadderSession::TearDown();
        CGlobal& g = *g_pGlobal;
        g.m_Client.Stop();
        g.m_bConnected = g.m_bLoggedIn = 0;
        g.SetMainWindow(nullptr);
        COrderModule::Instance().Uninstall();
        quotes.reset();
        server.Stop();
    }

    testserver::CTestServer server;
    std::unique_ptr<testserver::CTradingDay> day;
    std::unique_ptr<testserver::CQuoteStream> quotes;
    ReplyWindow replies;
};

TEST_F(LadderServerTest, TheStreamFillsTheLadderAStopFiresOnceAndTheCloseReleasesItAll)
{
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open<CVEXAL1201Dlg>(1201);
    ASSERT_NE(frame, nullptr);
    TestFramePanel& panel = PanelOf(*frame);
    const std::string code = frame->GetCurrentCode();
    frame->SetAccountText(L"100051000000");

    // Subscribed on opening: the snapshot and the stream fill the summary, depth and ticks.
    ASSERT_TRUE(test::PumpUntil([&] { return quotes->SubscriberCount(code) == 1; }));
    ASSERT_TRUE(test::PumpUntil([&] {
        return !panel.ticks.GetCellText(1, 1).empty() && !panel.ticks.GetCellText(3, 1).empty() &&
               frame->GetCurrentPrice() > 0 && !panel.totals.GetCellText(0, 4).empty();
    }));
    const double last = frame->GetCurrentPrice();
    const int lastRow = panel.FindPriceRow(last);
    ASSERT_GT(lastRow, 0);
    int filledRows = 0;
    for (int r = std::max(1, lastRow - 8); r <= lastRow + 8 && r < panel.ladder.GetRowCount(); ++r)
        filledRows += !panel.ladder.GetCellText(r, 2).empty() || !panel.ladder.GetCellText(r, 4).empty();
    EXPECT_GE(filledRows, 5) << "the depth levels stand on their price rows";

    // A stop one tick either side: the walking price reaches one of them.
    const double up = StepPriceByTicks(code.c_str(), 1, last), down = StepPriceByTicks(code.c_str(), -1, last);
    frame->SendMessageW(UM_GRID2004_DBLCLK, 6, panel.FindPriceRow(up));
    frame->SendMessageW(UM_GRID2004_DBLCLK, 0, panel.FindPriceRow(down));
    ASSERT_EQ(panel.book.Count(), 2) << (boxes.Count() ? boxes.LastText().GetString() : L"");
    ASSERT_TRUE(test::PumpUntil([&] { return panel.book.Count() < 2; }, 20000));
    // The user cancels the other one; no drain runs between the count and the cancel.
    const std::size_t fired = 2 - static_cast<std::size_t>(panel.book.Count());
    panel.book.RemoveAll();
    ASSERT_TRUE(test::PumpUntil([&] { return replies.orders.size() >= fired; }));
    test::PumpUntil([] { return false; }, 300);
    ASSERT_EQ(replies.orders.size(), fired) << "each stop sends one order";
    EXPECT_EQ(replies.orders[0].result, 1) << "the server took the order";
    EXPECT_EQ(boxes.Count(), 0) << "a firing stop opens no window";

    // The close: the stream stops for this connection and the screen is out of the registry.
    const std::uint32_t key = frame->RequesterKey();
    frame->SendMessageW(WM_CLOSE);
    test::PumpPending();
    EXPECT_EQ(g_pGlobal->FindOpenScreen(key), nullptr);
    EXPECT_TRUE(test::PumpUntil([&] { return quotes->SubscriberCount(code) == 0; }));
}

} // namespace
