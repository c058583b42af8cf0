// The start-up download of 5,000 master codes, 200 accounts and 1,000 own orders from the test
// server on loopback, timed from the requests to the fourth reply handled and to the dialog's
// end, against moving the same bytes over a loopback socket in the same run.
#include "core/global/Global.h"
#include "shell/menu/VEXALInitDlg.h"
#include "tools/testserver/StartupDownload.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class TimedInitDlg : public CVEXALInitDlg {
public:
    Clock::time_point started, allReplies;

protected:
    BOOL OnInitDialog() override
    {
        started = Clock::now();
        return CVEXALInitDlg::OnInitDialog();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const int before = m_nReceived;
        LRESULT r = CVEXALInitDlg::WindowProc(message, wParam, lParam);
        if (before < kReplies && m_nReceived == kReplies)
            allReplies = Clock::now();
        return r;
    }
};

// Sends `bytes` bytes from one loopback socket to another; the seconds it takes to receive them.
double RawLoopback(std::size_t bytes)
{
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    int len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    ::listen(listener, 1);
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    SOCKET server = ::accept(listener, nullptr, nullptr);
    std::vector<char> data(bytes, 'x');
    const auto start = Clock::now();
    std::thread sender([&] {
        std::size_t sent = 0;
        while (sent < data.size()) {
            int n = ::send(server, data.data() + sent,
                           static_cast<int>(std::min<std::size_t>(65536, data.size() - sent)), 0);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
    });
    std::vector<char> buffer(65536);
    std::size_t got = 0;
    while (got < bytes) {
        int n = ::recv(client, buffer.data(), static_cast<int>(buffer.size()), 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    ::closesocket(server);
    ::closesocket(client);
    ::closesocket(listener);
    return seconds;
}

} // namespace

int wmain()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);

    testserver::StartupScale scale;
    scale.codes = 5000;
    scale.accounts = 200;
    scale.orders = 1000;
    testserver::CTestServer server;
    testserver::InstallStartupDownload(server, scale);
    if (!server.Start(0)) {
        std::printf("the test server did not start\n");
        return 1;
    }
    const std::size_t bytes = testserver::AdminAccountListReply(0, scale).size() +
                              testserver::AccountListReply(8, scale).size() +
                              testserver::MyOrdersReply(0, scale).size() + testserver::MasterCodeReply(0, scale).size();

    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = 54;
    g.m_strUserId = L"demo01";
    // 5,000 master codes make one reply of about 1.47 MB, past the client's default frame bound.
    g.m_Client.SetMaxFrameSize(4u << 20);
    g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
    if (!g.m_Client.Connect(L"127.0.0.1", server.GetPort()) || !server.WaitForClients(1, std::chrono::seconds(5))) {
        std::printf("no connection to the test server\n");
        return 1;
    }
    g.m_Client.SetWorkers(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::printf("connected: connection %d\n", g.m_Client.GetConnectionId());

    constexpr int kRuns = 5;
    double replies = 0, ended = 0, raw = 0;
    int good = 0;
    for (int i = 0; i < kRuns; ++i) {
        TimedInitDlg dlg;
        dlg.m_nTimeoutMs = 20000;
        const INT_PTR result = dlg.DoModal();
        if (result != IDOK) {
            std::printf("run %d: the download did not end with IDOK (%d of 4 good)\n", i, dlg.m_nSucceeded);
            continue;
        }
        ++good;
        replies += std::chrono::duration<double>(dlg.allReplies - dlg.started).count();
        ended += std::chrono::duration<double>(Clock::now() - dlg.started).count();
        raw += RawLoopback(bytes);
    }
    if (!good)
        return 1;
    replies /= good;
    ended /= good;
    raw /= good;
    std::printf("start-up download: %d master codes, %d accounts, %d own orders, %zu bytes, %d runs\n", scale.codes,
                scale.accounts, scale.orders, bytes, good);
    std::printf("requests to fourth reply handled: %8.1f ms\n", replies * 1000);
    std::printf("requests to dialog end:           %8.1f ms  (includes the 100 ms poll and 100 ms close)\n",
                ended * 1000);
    std::printf("same bytes over loopback socket:  %8.2f ms\n", raw * 1000);
    std::printf("ratio replies / raw transfer:     %8.1f   (limit 200)\n", replies / raw);
    std::printf("FIGURE\tstart-up download, requests to fourth reply\t%.1f ms\tsame bytes over loopback %.2f ms\t%.1f\t"
                "<= 200\n",
                replies * 1000, raw * 1000, replies / raw);
    std::printf("FIGURE\tstart-up download, requests to dialog end (200 ms by design)\t%.1f ms\t\t\t\n", ended * 1000);
    g.m_Client.DisconnectAll();
    g.m_Client.Stop();
    server.Stop();
    return replies / raw <= 200 ? 0 : 2;
}
