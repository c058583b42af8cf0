#include "tests/trading/windows/WindowsFixture.h"
#include "tests/support/SampleSession.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"

namespace windows_test {

using namespace std::chrono_literals;

namespace {
// The session's menu window: the screens hear of a new own-orders list from it, as the
// program's main window tells them.
CVEXALMenuDlg* g_pMenu = nullptr;
} // namespace

LRESULT CALLBACK MainWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case UM_ORDER_REPLY: {
        ReceivedPacket p(wp, lp);
        if (auto r = ReadOrderReply(p.data(), p.size()))
            TheOrderStore().OnOrderReply(*r);
        return 0;
    }
    case UM_ORDER_EVENT: {
        ReceivedPacket p(wp, lp);
        if (auto r = ReadOrderEventPush(p.data(), p.size()))
            TheOrderStore().ApplyFill(*r);
        return 0;
    }
    case UM_POSITION_QUERY_REPLY: {
        ReceivedPacket p(wp, lp);
        if (auto r = ReadPositionReply(p.data(), p.size()))
            ThePositionStore().OnPositionReply(*r);
        return 0;
    }
    case UM_MY_ORDERS_REPLY: {
        ReceivedPacket p(wp, lp);
        if (auto r = ReadOwnOrdersReply(p.data(), p.size()))
            TheOrderStore().LoadOwnOrders(OwnOrdersOf(r->rows.ToVector()));
        if (g_pMenu && g_pMenu->GetSafeHwnd())
            g_pMenu->BroadcastUpdate(UPDATE_ORDERS);
        return 0;
    }
    case UM_ORDER_REFUSAL:
        COrderModule::Instance().ShowPostedRefusals();
        return 0;
    default:
        return ::DefWindowProcW(wnd, msg, wp, lp);
    }
}

void WindowsSession::SetUp()
{
    CGlobal& g = *g_pGlobal;
    ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(LOGIN_KIND_CUSTOMER, L"demo01"));
    g.m_bGuest = 0;

    testserver::LoadSampleData(server);
    day.Install();
    fills.Install();
    walk.Install(day);
    server.SetSessionResponder(PKT_QUOTE_SUBSCRIBE_REQ,
                               [this](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                   const std::string code = ReadText(p.bytes.data(), p.bytes.size(), 8, 13);
                                   const auto action = ReadAt<std::uint32_t>(p.bytes.data(), p.bytes.size(), 29);
                                   std::lock_guard l(lock);
                                   if (action && *action == 5)
                                       subscribed.insert(code);
                                   else
                                       subscribed.erase(code);
                                   return std::vector<std::vector<std::uint8_t>>{};
                               });
    ASSERT_TRUE(server.Start());

    WNDCLASSW wc{};
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"WindowsTestMain";
    ::RegisterClassW(&wc);
    mainWnd =
        ::CreateWindowExW(0, wc.lpszClassName, L"main", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    g.SetMainWindow(mainWnd);
    COrderModule::Instance().Install(mainWnd, menuWnd.Services(), [this](int kind) { menuWnd.BroadcastUpdate(kind); });
    InstallProgramServices(g);

    MyIOCPC& client = g.m_Client;
    client.m_hNotifyWnd = mainWnd;
    ASSERT_NE(client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
    ASSERT_NE(client.Connect(L"127.0.0.1", server.GetPort()), 0);
    ASSERT_TRUE(server.WaitForClients(1, 5s));
    // The client learns its connection on its own thread, a moment after the server saw it.
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            client.BuildLoginRecord(L"demo01", L"demo1234", LOGIN_KIND_CUSTOMER);
            return client.SendLoginRecord();
        },
        5000));
    ASSERT_TRUE(test::PumpUntil([&] { return !server.LoggedInConnections().empty(); }, 5000));
    g.m_bConnected = 1;
    g.m_bLoggedIn = 1;

    ClearScreenCreators();
    RegisterTradingWindows();
    menuWnd.m_bRunStartup = false;
    ASSERT_TRUE(menuWnd.CreateMenuWindow());
    g_pMenu = &menuWnd;
}

void WindowsSession::TearDown()
{
    CGlobal& g = *g_pGlobal;
    g.CloseAllScreens();
    g_pMenu = nullptr;
    menuWnd.DestroyWindow();
    ClearScreenCreators();
    g.m_Client.DisconnectAll();
    g.m_Client.Stop();
    g.m_bConnected = 0;
    g.m_bLoggedIn = 0;
    COrderModule::Instance().EndSession();
    COrderModule::Instance().Uninstall();
    RemoveProgramServices();
    g.SetMainWindow(nullptr);
    ::DestroyWindow(mainWnd);
    server.Stop();
    if (g.m_pVirtualAccount)
        g.m_pVirtualAccount->ClearVerified();
}

void WindowsSession::StepMarket(const std::string& code)
{
    for (const auto& push : day.StepMarket(code))
        server.Broadcast(push);
}

std::set<std::string> WindowsSession::Subscribed()
{
    std::lock_guard l(lock);
    return subscribed;
}

std::vector<testserver::Packet> WindowsSession::Orders()
{
    std::vector<testserver::Packet> out;
    for (auto& p : server.Received())
        if (p.Type() == PKT_ORDER_REQ)
            out.push_back(p);
    return out;
}

void WindowsSession::RefuseEveryOrder(const std::wstring& reason)
{
    std::string message(64, '\0');
    message.resize(static_cast<std::size_t>(
        std::max(0, ::WideCharToMultiByte(949, 0, reason.c_str(), -1, message.data(), 63, nullptr, nullptr) - 1)));
    server.SetSessionResponder(
        PKT_ORDER_REQ, [message](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
            order_reply r{};
            r.type = PKT_ORDER_RES;
            r.result = 5;
            const auto* b = p.bytes.data();
            const std::size_t n = p.bytes.size();
            const std::string account = ReadText(b, n, 4, 14), code = ReadText(b, n, 22, 13);
            std::memcpy(r.account, account.data(), std::min(account.size(), sizeof r.account - 1));
            std::memcpy(r.code, code.data(), std::min(code.size(), sizeof r.code - 1));
            r.action = static_cast<std::int32_t>(ReadAt<std::uint32_t>(b, n, 18).value_or(0));
            r.side = static_cast<std::int32_t>(ReadAt<std::uint32_t>(b, n, 35).value_or(0));
            r.quantity = static_cast<std::int32_t>(ReadAt<std::uint32_t>(b, n, 39).value_or(0));
            std::memcpy(r.message, message.data(), std::min(message.size(), sizeof r.message - 1));
            std::vector<std::uint8_t> bytes(sizeof r);
            std::memcpy(bytes.data(), &r, sizeof r);
            return std::vector<std::vector<std::uint8_t>>{bytes};
        });
}

} // namespace windows_test
