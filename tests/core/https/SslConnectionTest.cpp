#include "core/https/SslConnection.h"

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

// WinINet error numbers the checks below expect.
constexpr std::uint32_t kInvalidCa = 12045;
constexpr std::uint32_t kNameInvalid = 12038;
constexpr std::uint32_t kClientCertNeeded = 12044;

int FixturePort(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

#define REQUIRE_FIXTURE(var)                                                                                           \
    const int var = FixturePort("TAVRIN_HTTPS_" #var "_PORT");                                                         \
    if (!var)                                                                                                          \
    GTEST_SKIP() << "needs the HTTPS fixture (run_with_fixture.sh)"

struct Exchange {
    bool connected = false;
    bool sent = false;
    std::string answer;
    std::string error;
    std::uint32_t code = 0;
};

Exchange Post(int port, const char* object, const char* form = nullptr)
{
    CSslConnection c;
    c.SetHost("localhost");
    c.SetPort(static_cast<std::uint16_t>(port));
    c.SetObject(object);
    c.SetAgentName("Tavrin test");
    Exchange e;
    e.connected = c.ConnectToServer("POST");
    if (e.connected)
        e.sent = form ? c.SendFormRequest(form, static_cast<std::uint32_t>(std::string(form).size())) : c.SendRequest();
    if (e.sent)
        e.answer = c.ReadResponse();
    e.error = c.GetErrorText();
    e.code = c.GetErrorCode();
    return e;
}

TEST(SslConnection, AttemptLimit)
{
    int sends = 0;
    EXPECT_FALSE(CSslConnection::RunSendAttempts([&] { return ++sends, kClientCertNeeded; },
                                                 [](std::uint32_t) { return true; }));
    EXPECT_EQ(sends, CSslConnection::kMaxSendAttempts);

    sends = 0;
    EXPECT_TRUE(CSslConnection::RunSendAttempts([&] { return ++sends < 3 ? kClientCertNeeded : 0u; },
                                                [](std::uint32_t) { return true; }));
    EXPECT_EQ(sends, 3);

    sends = 0;
    EXPECT_FALSE(
        CSslConnection::RunSendAttempts([&] { return ++sends, kInvalidCa; }, [](std::uint32_t) { return false; }));
    EXPECT_EQ(sends, 1);
}

TEST(SslConnection, NoCertificateCheckIsSwitchedOff)
{
    EXPECT_EQ(CSslConnection::kDefaultRequestFlags & 0x3000u, 0u); // no ignore-name, no ignore-date
}

TEST(SslConnection, GoodFormPost)
{
    REQUIRE_FIXTURE(GOOD);
    Exchange e = Post(GOOD, "/echo", "s=SECURITY&i=user&p=pw&c=0123&v=127.0.0.1");
    ASSERT_TRUE(e.sent) << e.error << " " << e.code;
    EXPECT_EQ(e.answer, "POST /echo\napplication/x-www-form-urlencoded\ns=SECURITY&i=user&p=pw&c=0123&v=127.0.0.1");
}

TEST(SslConnection, LongAnswerArrivesWhole)
{
    REQUIRE_FIXTURE(GOOD);
    Exchange e = Post(GOOD, "/big");
    ASSERT_TRUE(e.sent) << e.error << " " << e.code;
    std::string expected;
    for (int i = 0; i < 400; ++i)
        expected += "0123456789abcdef";
    EXPECT_EQ(e.answer, expected);
}

TEST(SslConnection, UntrustedAuthorityIsRefused)
{
    REQUIRE_FIXTURE(UNTRUSTED);
    Exchange e = Post(UNTRUSTED, "/gs.php");
    EXPECT_TRUE(e.connected);
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.error, "Cannot perform http request");
    EXPECT_EQ(e.code, kInvalidCa);
}

TEST(SslConnection, WrongHostNameIsRefused)
{
    REQUIRE_FIXTURE(WRONGHOST);
    Exchange e = Post(WRONGHOST, "/gs.php");
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.error, "Cannot perform http request");
    EXPECT_EQ(e.code, kNameInvalid);
}

TEST(SslConnection, ServerClosingEarlyFails)
{
    REQUIRE_FIXTURE(CLOSEEARLY);
    Exchange e = Post(CLOSEEARLY, "/gs.php");
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.error, "Cannot perform http request");
    EXPECT_NE(e.code, 0u);
    EXPECT_TRUE(e.answer.empty());
}

// The MY store of the test prefix holds no certificate from an issuer with this unit.
TEST(SslConnection, ClientCertificateDemandWithoutMatchingCertificate)
{
    REQUIRE_FIXTURE(CLIENTCERT);
    CSslConnection c;
    c.SetHost("localhost");
    c.SetPort(static_cast<std::uint16_t>(CLIENTCERT));
    c.SetObject("/gs.php");
    c.SetOrganizationalUnit("No Such Unit");
    ASSERT_TRUE(c.ConnectToServer("POST"));
    // Wine reports the demand as a failed channel rather than as a client-certificate request;
    // either way the request fails and no answer is read.
    EXPECT_FALSE(c.SendRequest());
    EXPECT_EQ(c.GetErrorText().rfind("Cannot perform http request", 0), 0u) << c.GetErrorText();
}

// The exchange on a thread of its own that owns what it uses, so a call that never returns fails
// the test at `limitMs` instead of holding the run. The connection comes back with the result, to
// be closed when the caller chooses.
struct Bounded {
    bool finished = false;
    std::string answer;
    std::string error;
    std::uint32_t code = 0;
    std::unique_ptr<CSslConnection> conn;
};

Bounded RunBounded(int port, const char* object, std::uint32_t deadlineMs, DWORD limitMs)
{
    struct Shared {
        HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        Bounded result;
        ~Shared() { ::CloseHandle(done); }
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, port, object, deadlineMs] {
        auto c = std::make_unique<CSslConnection>();
        c->SetHost("localhost");
        c->SetPort(static_cast<std::uint16_t>(port));
        c->SetObject(object);
        c->SetDeadline(deadlineMs);
        Bounded& r = shared->result;
        if (c->ConnectToServer("POST") && c->SendRequest())
            r.answer = c->ReadResponse();
        r.error = c->GetErrorText();
        r.code = c->GetErrorCode();
        r.conn = std::move(c);
        r.finished = true;
        ::SetEvent(shared->done);
    }).detach();
    if (::WaitForSingleObject(shared->done, limitMs) != WAIT_OBJECT_0)
        return {};
    return std::move(shared->result);
}

// A host that answers without end, or a byte at a time (its body, or its status line and
// headers too), is cut off by the cap or the deadline, soon and without holding what it sent.
TEST(SslConnection, AHostileHostIsCutOffSoonWithMemoryBounded)
{
    REQUIRE_FIXTURE(GOOD);
    constexpr std::uint32_t kDeadline = 4000;
    constexpr std::uint32_t kTimeout = 12002; // the WinINet timeout
    struct Case {
        const char* object;
        const char* error;
        std::uint32_t code;
    } cases[] = {
        {"/gigabyte", "Response too large", 0},
        {"/drip", "Response timed out", kTimeout},
        {"/driphead", "Cannot perform http request", kTimeout},
    };
    for (const Case& c : cases) {
        PROCESS_MEMORY_COUNTERS_EX before{};
        before.cb = sizeof before;
        GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&before), before.cb);
        const ULONGLONG start = GetTickCount64();
        Bounded e = RunBounded(GOOD, c.object, kDeadline, kDeadline + 10000);
        e.conn.reset(); // the caller is free again only once it has closed the connection
        const ULONGLONG took = GetTickCount64() - start;

        PROCESS_MEMORY_COUNTERS_EX after{};
        after.cb = sizeof after;
        GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&after), after.cb);
        ASSERT_TRUE(e.finished) << c.object << ": the exchange did not end";
        EXPECT_TRUE(e.answer.empty()) << c.object;
        EXPECT_EQ(e.error, c.error) << c.object << ": " << e.code;
        if (c.code) {
            EXPECT_EQ(e.code, c.code) << c.object;
        }
        EXPECT_LT(took, kDeadline + 3000u) << c.object;
        EXPECT_LT(after.PeakPagefileUsage, before.PagefileUsage + (32u << 20))
            << c.object << ": " << before.PagefileUsage << " before, private " << before.PrivateUsage;
    }
}

TEST(SslConnection, ClientCertificateChoiceByIssuerUnit)
{
    CSslConnection c;
    c.SetHost("localhost");
    c.SetObject("/gs.php");
    c.SetOrganizationalUnit("No Such Unit");
    ASSERT_TRUE(c.ConnectToServer("POST")); // WinINet connects only when sending
    EXPECT_FALSE(c.SetClientCertificate());
    EXPECT_EQ(c.GetErrorText(), "Cannot find the required certificate");
    EXPECT_FALSE(c.SendRequest()); // the handles were closed
}

} // namespace

TEST(ResponseRead, AnAnswerIsCutAtItsCapOrItsDeadline)
{
    struct Case {
        const char* what;
        std::uint32_t bytesPerRead; // 0: the answer ends after `total`
        std::size_t total;          // bytes before the end (or the error)
        bool error;                 // the read fails after `total`
        std::uint64_t msPerRead;
        CSslConnection::ReadEnd end;
        std::size_t kept;
    } cases[] = {
        {"a short answer", 100, 300, false, 5, CSslConnection::ReadEnd::Complete, 300},
        {"a gigabyte", 1024, std::size_t(1) << 30, false, 0, CSslConnection::ReadEnd::TooLarge, 0},
        {"a byte every 2 s", 1, 1000, false, 2000, CSslConnection::ReadEnd::TimedOut, 5},
        {"a broken read", 100, 200, true, 0, CSslConnection::ReadEnd::Failed, 200},
    };
    for (const Case& c : cases) {
        std::uint64_t clock = 0;
        std::size_t sent = 0, reads = 0;
        auto read = [&](char* into, std::uint32_t room, std::uint32_t& got) {
            ++reads;
            clock += c.msPerRead;
            if (sent >= c.total) {
                got = 0;
                return !c.error;
            }
            got = std::min<std::uint32_t>({room, c.bytesPerRead, static_cast<std::uint32_t>(c.total - sent)});
            std::memset(into, 'x', got);
            sent += got;
            return true;
        };
        std::string out;
        const auto end = CSslConnection::ReadBounded(
            read, [&] { return clock; }, 10000, CSslConnection::kMaxResponseBytes, out);
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(out.size(), c.kept) << c.what;
        EXPECT_LE(reads, 70u) << c.what << ": stops at once, not at the end of the stream";
    }
}
