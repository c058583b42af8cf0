// A password the client sends leaves no copy behind in freed memory: every heap block freed
// during the send is searched for it. The program replaces the global operator delete to look,
// so it runs apart from the other network tests.
#include "core/net/MyIOCPC.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string_view>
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

} // namespace
