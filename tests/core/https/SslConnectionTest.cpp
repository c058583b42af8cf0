#include "core/https/SslConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
