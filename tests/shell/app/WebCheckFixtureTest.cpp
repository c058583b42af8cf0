// The web account check against the local HTTPS fixture: real WinINet, real certificate checks.
#include "core/hostprobe/HostProbe.h"
#include "shell/app/HttpsPost.h"
#include "shell/app/WebAccountCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path of the Linux side, as this program under Wine reaches it.
std::string WinePath(const char* unixPath)
{
    std::string p = unixPath;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return "Z:" + p;
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

struct RealHost : IWebCheckHost {
    std::vector<std::wstring> messages, logs;
    int resets = 0;
    int Probe(const std::wstring& host, int port) override { return ProbeHostRaw(host, port, 4000); }
    PostResult Post(const std::wstring& host, int port, const char* object, const std::string* body, std::string& reply,
                    std::wstring& error, int& code) override
    {
        return PostHttps(host, port, object, body, reply, error, code);
    }
    std::wstring LocalAddress() override { return L"127.0.0.1"; }
    void Log(const std::wstring& line) override { logs.push_back(line); }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    void ResetPassword() override { ++resets; }
    void SetServerAddresses(const std::wstring&) override {}
};

class WebCheckFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = Env("TAVRIN_HTTPS_GOOD_PORT");
        routes = Env("TAVRIN_HTTPS_ROUTES");
        log = Env("TAVRIN_HTTPS_LOG");
        if (port.empty() || routes.empty() || log.empty())
            GTEST_SKIP() << "runs under the HTTPS fixture";
        std::string dir = WinePath(routes.c_str());
        replyFile = dir.substr(0, dir.find_last_of('\\') + 1) + "ac_reply.xml";
    }
    void Reply(const std::string& xml) { std::ofstream(replyFile, std::ios::binary | std::ios::trunc) << xml; }
    _server_info Record(const std::string& webauth)
    {
        _server_info r{};
        std::strcpy(r.id, "T1");
        std::strcpy(r.ip1, "10.1.1.1");
        std::strcpy(r.ip2, "10.1.1.2");
        std::strncpy(r.webauth, webauth.c_str(), sizeof r.webauth - 1);
        return r;
    }
    std::string ReceivedRequests()
    {
        std::ifstream in(WinePath(log.c_str()), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string port, routes, log, replyFile;
};

} // namespace

TEST_F(WebCheckFixture, EachXmlResultPassesOrStopsTheLogin)
{
    struct Case {
        const char* xml;
        bool passes;
        const wchar_t* message;
    } cases[] = {
        {"<AUTH><RESULT>SUCCESS</RESULT><IP></IP></AUTH>", true, nullptr},
        {"<AUTH><RESULT>INVALID_PASSWORD</RESULT><MISSPWDCNT>3</MISSPWDCNT></AUTH>", false, L"비밀번호 오류 : 3회"},
        {"<AUTH><RESULT>MISSPWD_EXCEED</RESULT></AUTH>", false, L"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다."},
        {"<AUTH><RESULT>INVALID_ID</RESULT></AUTH>", false, L"아이디가 존재하지 않습니다."},
        {"<AUTH><RESULT>LOCKED</RESULT></AUTH>", false, L"인증에 실패하였습니다."},
        {"", false, L"아이디가 존재하지 않습니다."},
    };
    for (const Case& c : cases) {
        Reply(c.xml);
        RealHost host;
        _server_info rec = Record("localhost:" + port);
        EXPECT_EQ(CWebAccountCheck(host).CheckWebAccount(rec, L"user01", L"p&w=1"), c.passes)
            << c.xml << "\n"
            << ::testing::PrintToString(host.logs);
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1u) << c.xml;
            EXPECT_EQ(host.messages[0], c.message) << c.xml;
        } else {
            EXPECT_TRUE(host.messages.empty()) << c.xml;
        }
    }
    // The form reached the service with every value encoded.
    std::string seen = ReceivedRequests();
    EXPECT_NE(seen.find("s=SEC%26TEXT+1&i=user01&p=p%26w%3D1&c="), std::string::npos) << seen;
    EXPECT_NE(seen.find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(WebCheckFixture, SuccessNamesTheTradingServer)
{
    Reply("<?xml version=\"1.0\"?><AUTH><RESULT>SUCCESS</RESULT><IP>127.0.0.1</IP></AUTH>");
    RealHost host;
    _server_info rec = Record("localhost:" + port);
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(rec, L"user01", L"pw"));
    EXPECT_STREQ(rec.ip1, "127.0.0.1");
    EXPECT_STREQ(rec.ip2, "127.0.0.1");
}

TEST_F(WebCheckFixture, NoHostSkipsTheCheckAndAnUntrustedServiceIsNotBelieved)
{
    std::size_t before = ReceivedRequests().size();
    RealHost host;
    _server_info none = Record("");
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(none, L"user01", L"pw"));
    EXPECT_EQ(ReceivedRequests().size(), before);

    // A service whose certificate fails the checks never sees the password, and cannot refuse.
    Reply("<AUTH><RESULT>INVALID_ID</RESULT></AUTH>");
    std::string untrusted = Env("TAVRIN_HTTPS_UNTRUSTED_PORT");
    ASSERT_FALSE(untrusted.empty());
    _server_info rec = Record("localhost:" + untrusted);
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(rec, L"user01", L"secret-pw"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ReceivedRequests().find("secret-pw"), std::string::npos);
}
