// A password the client sends leaves no copy behind in freed memory: every heap block freed
// during the send is searched for it. The program replaces the global operator delete to look,
// so it runs apart from the other network tests.
#include "core/net/MyIOCPC.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> g_watching{false};
std::string_view g_secret;
std::atomic<int> g_freedHoldingSecret{0};

void Inspect(void* p)
{
    if (!p || !g_watching.load(std::memory_order_acquire))
        return;
    const std::string_view block(static_cast<const char*>(p), _msize(p));
    if (block.find(g_secret) != std::string_view::npos)
        ++g_freedHoldingSecret;
}

} // namespace

// The default operator new takes its blocks from malloc, so free returns them.
void operator delete(void* p) noexcept
{
    Inspect(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Inspect(p);
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    Inspect(p);
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Inspect(p);
    std::free(p);
}

namespace {

class CapturingClient : public MyIOCPC {
public:
    int BuildPackageAndSend(int, unsigned size, const std::uint8_t* body, int) override
    {
        sent.assign(body, body + size);
        return 1;
    }
    std::vector<std::uint8_t> sent;
};

// A password change as its screen sends it.
template <class Record> void SendChange(MyIOCPC& client, Record r, const char* current, const char* fresh)
{
    PutText(r.password1, current);
    PutText(r.password2, fresh);
    client.SendWiped(r);
}

struct Case {
    const char* name;
    std::string_view secret;
    std::function<void(MyIOCPC&)> send;
};

TEST(PasswordCopies, NoBlockFreedBySendHoldsThePassword)
{
    const Case cases[] = {
        {"login", "S3cr3tPw",
         [](MyIOCPC& c) {
             c.BuildLoginRecord("demo01", "S3cr3tPw", 54);
             c.SendLoginRecord();
         }},
        {"account check", "9k7q",
         [](MyIOCPC& c) {
             auto r = AccountAuthRequest(7, "00051000123", "9k7q");
             c.SendAccountAuth(r);
         }},
        {"login password change", "N3wPassw",
         [](MyIOCPC& c) { SendChange(c, KeyedRequest<login_password_change_req>(7), "0ldPassw", "N3wPassw"); }},
        {"order password change", "9k7q",
         [](MyIOCPC& c) { SendChange(c, AccountRequest<order_password_change_req>(7, "ACC"), "1111", "9k7q"); }},
        {"administrator password change", "Adm1nPw9",
         [](MyIOCPC& c) { SendChange(c, KeyedRequest<admin_password_change_req>(7), "0ldPassw", "Adm1nPw9"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingClient client;
        client.sent.reserve(4096); // the capture itself frees nothing while watched
        g_secret = c.secret;
        g_freedHoldingSecret = 0;
        g_watching = true;
        c.send(client);
        g_watching = false;
        const std::string_view sent(reinterpret_cast<const char*>(client.sent.data()), client.sent.size());
        ASSERT_NE(sent.find(c.secret), std::string_view::npos) << "the password went out";
        EXPECT_EQ(g_freedHoldingSecret.load(), 0);
    }
}

// The frame the network library puts on the wire holds the body too: it goes the same way.
TEST(PasswordCopies, TheFrameSentOnTheSocketLeavesNoCopy)
{
    WSADATA wsa{};
    ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &wsa), 0);
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    MyIOCPC client;
    ASSERT_NE(client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
    client.SetWorkers(1);
    ASSERT_NE(client.Connect(L"127.0.0.1", ntohs(addr.sin_port)), 0);
    SOCKET peer = ::accept(listener, nullptr, nullptr);
    ASSERT_NE(peer, INVALID_SOCKET);
    for (int i = 0; i < 500 && client.GetConnectionId() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(client.GetConnectionId(), 0);

    std::string body(64, '\0');
    body.replace(16, 8, "W1r3Pass");
    g_secret = "W1r3Pass";
    g_freedHoldingSecret = 0;
    g_watching = true;
    const bool sent = client.BuildPackageAndSend(client.GetConnectionId(), static_cast<unsigned>(body.size()),
                                                 reinterpret_cast<const std::uint8_t*>(body.data()), 0) != 0;
    g_watching = false;
    ASSERT_TRUE(sent);
    std::string wire(256, '\0');
    int got = 0;
    for (int i = 0; i < 50 && std::string_view(wire.data(), static_cast<std::size_t>(got)).find(g_secret) ==
                                  std::string_view::npos;
         ++i) {
        const int n = ::recv(peer, wire.data() + got, static_cast<int>(wire.size()) - got, 0);
        if (n <= 0)
            break;
        got += n;
    }
    EXPECT_NE(std::string_view(wire.data(), static_cast<std::size_t>(got)).find(g_secret), std::string_view::npos)
        << "the password went out";
    EXPECT_EQ(g_freedHoldingSecret.load(), 0);
    ::closesocket(peer);
    ::closesocket(listener);
    client.Stop();
    ::WSACleanup();
}

} // namespace
