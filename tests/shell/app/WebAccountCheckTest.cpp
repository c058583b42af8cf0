#include "shell/app/WebAccountCheck.h"

#include "core/md5/MD5Checksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

struct FakeHost : IWebCheckHost {
    bool hostAnswers = true;
    std::map<std::string, std::string> replies; // object -> reply; absent: the connect fails
    bool sendFails = false;
    std::vector<std::wstring> probes, logs, messages, postedHosts, addresses;
    std::vector<std::string> objects, bodies;
    int passwordResets = 0;

    int Probe(const std::wstring& host, int port) override
    {
        probes.push_back(host + L":" + std::to_wstring(port));
        return hostAnswers ? 0 : -1;
    }
    PostResult Post(const std::wstring& host, int port, const char* object, const std::string* body, std::string& reply,
                    std::wstring& error, int& code) override
    {
        postedHosts.push_back(host + L":" + std::to_wstring(port));
        objects.push_back(object);
        bodies.push_back(body ? *body : "<none>");
        auto it = replies.find(object);
        if (it == replies.end()) {
            error = L"Cannot connect to internet";
            code = 12029;
            return POST_CONNECT_FAILED;
        }
        if (sendFails) {
            error = L"Cannot perform http request";
            code = 12175;
            return POST_SEND_FAILED;
        }
        reply = it->second;
        return POST_OK;
    }
    std::wstring LocalAddress() override { return L"10.0.0.7"; }
    void Log(const std::wstring& line) override { logs.push_back(line); }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    void ResetPassword() override { ++passwordResets; }
    void SetServerAddresses(const std::wstring& a) override { addresses.push_back(a); }
};

_server_info Record(const char* webauth)
{
    _server_info r{};
    std::strcpy(r.id, "S1");
    std::strcpy(r.ip1, "1.1.1.1");
    std::strcpy(r.ip2, "2.2.2.2");
    std::strcpy(r.webauth, webauth);
    return r;
}

bool Contains(const std::vector<std::wstring>& v, const std::wstring& s)
{
    for (const auto& x : v)
        if (x == s)
            return true;
    return false;
}

} // namespace

TEST(WebAccountCheck, NoHostInTheRecordSkipsTheCheckWithoutTouchingTheNetwork)
{
    FakeHost host;
    _server_info rec = Record("");
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(rec, L"user", L"pw"));
    _server_info none{};
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(none, L"user", L"pw"));
    EXPECT_TRUE(host.probes.empty());
    EXPECT_TRUE(host.objects.empty());
}

TEST(WebAccountCheck, EachReplyResultGivesItsMessageAndAnswer)
{
    struct Case {
        const char* reply;
        bool passes;
        const wchar_t* message; // null: none
        const wchar_t* log;
    } cases[] = {
        {"<R><RESULT>SUCCESS</RESULT></R>", true, nullptr, L"S_Access_A: security"},
        {"<R><RESULT>INVALID_PASSWORD</RESULT><MISSPWDCNT>2</MISSPWDCNT></R>", false, L"비밀번호 오류 : 2회",
         L"F_Access_A: invalid password"},
        {"<R><RESULT>INVALID_PASSWORD</RESULT></R>", false, L"비밀번호 오류 : -1회", L"F_Access_A: invalid password"},
        {"<R><RESULT>MISSPWD_EXCEED</RESULT></R>", false, L"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다.",
         L"F_Access_A: invalid password"},
        {"<R><RESULT> INVALID_ID</RESULT></R>", false, L"인증에 실패하였습니다.", L"F_Access_A: invalid auth"},
        {"<R><RESULT>INVALID_ID</RESULT></R>", false, L"아이디가 존재하지 않습니다.", L"F_Access_A: invalid id"},
        {"<R><OTHER>1</OTHER></R>", false, L"인증에 실패하였습니다.", L"F_Access_A: invalid auth"},
        {"", false, L"아이디가 존재하지 않습니다.", L"F_Access_A: invalid id"},
        {"not xml at all", true, nullptr, L"S_Access_G: security"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.replies["/gs.php"] = "SEC";
        host.replies["/ac.php"] = c.reply;
        _server_info rec = Record("auth.test");
        EXPECT_EQ(CWebAccountCheck(host).CheckWebAccount(rec, L"user", L"pw"), c.passes) << c.reply;
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1u) << c.reply;
            EXPECT_EQ(host.messages[0], c.message) << c.reply;
            EXPECT_EQ(host.passwordResets, 1) << c.reply;
        } else {
            EXPECT_TRUE(host.messages.empty()) << c.reply;
            EXPECT_EQ(host.passwordResets, 0) << c.reply;
        }
        EXPECT_TRUE(Contains(host.logs, c.log)) << c.reply;
        EXPECT_STREQ(rec.ip1, "1.1.1.1") << c.reply;
    }
}

TEST(WebAccountCheck, SuccessWithAnAddressReplacesBothServerAddresses)
{
    FakeHost host;
    host.replies["/gs.php"] = "SEC";
    host.replies["/ac.php"] = "<?xml version=\"1.0\"?><AUTH><RESULT>SUCCESS</RESULT><IP> 127.0.0.9 </IP></AUTH>";
    _server_info rec = Record("auth.test");
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(rec, L"user", L"pw"));
    EXPECT_STREQ(rec.ip1, "127.0.0.9");
    EXPECT_STREQ(rec.ip2, "127.0.0.9");
    ASSERT_EQ(host.addresses.size(), 1u);
    EXPECT_EQ(host.addresses[0], L"127.0.0.9");
}

TEST(WebAccountCheck, AnUnreachableServiceLetsTheLoginGoOn)
{
    FakeHost noService; // every connect fails
    _server_info rec = Record("auth.test");
    EXPECT_TRUE(CWebAccountCheck(noService).CheckWebAccount(rec, L"user", L"pw"));
    EXPECT_TRUE(Contains(noService.logs, L"F_ConnectToHttpsServer_G: Cannot connect to internet, Code: 12029"));
    EXPECT_EQ(noService.objects.size(), 1u);

    FakeHost sendFails;
    sendFails.replies["/gs.php"] = "SEC";
    sendFails.sendFails = true;
    EXPECT_TRUE(CWebAccountCheck(sendFails).CheckWebAccount(rec, L"user", L"pw"));
    EXPECT_TRUE(Contains(sendFails.logs, L"F_SendHttpsRequest_G: Cannot perform http request, Code: 12175"));

    FakeHost acDown; // the second post fails
    acDown.replies["/gs.php"] = "SEC";
    EXPECT_TRUE(CWebAccountCheck(acDown).CheckWebAccount(rec, L"user", L"pw"));
    EXPECT_TRUE(Contains(acDown.logs, L"F_ConnectToHttpsServer_A: Cannot connect to internet, Code: 12029"));
    EXPECT_TRUE(acDown.messages.empty());
}

TEST(WebAccountCheck, ASilentHostEndsTheCheckWithoutContactingAnyOther)
{
    FakeHost host;
    host.hostAnswers = false;
    host.replies["/gs.php"] = "SEC";
    host.replies["/ac.php"] = "<R><RESULT>AUTHFAIL</RESULT></R>";
    _server_info rec = Record("auth.test");
    EXPECT_TRUE(CWebAccountCheck(host).CheckWebAccount(rec, L"user", L"pw")); // skipped, not refused
    ASSERT_EQ(host.probes.size(), 1u);
    EXPECT_EQ(host.probes[0], L"auth.test:443");
    EXPECT_TRUE(Contains(host.logs, L"F_CheckHostAvailabilitySTR_GS: FAILED <auth.test>"));
    EXPECT_TRUE(host.postedHosts.empty());
    EXPECT_TRUE(host.messages.empty());
    // Each step on its own, too: no id or password leaves for a host nobody configured.
    std::wstring text;
    CWebAccountCheck check(host);
    EXPECT_FALSE(
        check.RequestAccountCheck(CWebAccountCheck::ParseEndpoint(L"auth.test"), text, L"SEC", L"user", L"pw"));
    EXPECT_TRUE(host.postedHosts.empty());
}

TEST(WebAccountCheck, TheRecordsHostMayNameItsPort)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* host;
        int port;
    } cases[] = {
        {L"auth.test", L"auth.test", 443},         {L" localhost:8443 ", L"localhost", 8443},
        {L"auth.test:", L"auth.test:", 443},       {L"auth.test:99999", L"auth.test:99999", 443},
        {L"auth.test:44x", L"auth.test:44x", 443}, {L"", L"", 443},
    };
    for (const Case& c : cases) {
        CWebAccountCheck::Endpoint e = CWebAccountCheck::ParseEndpoint(c.text);
        EXPECT_EQ(e.host, c.host) << c.text;
        EXPECT_EQ(e.port, c.port) << c.text;
    }
}

TEST(WebAccountCheck, TheFormCarriesEncodedFieldsAndTheProof)
{
    FakeHost host;
    host.replies["/gs.php"] = "a b&c";
    host.replies["/ac.php"] = "<R><RESULT>SUCCESS</RESULT></R>";
    _server_info rec = Record("auth.test");
    CWebAccountCheck(host).CheckWebAccount(rec, L"user", L"p&i=x");
    ASSERT_EQ(host.bodies.size(), 2u);
    EXPECT_EQ(host.bodies[0], "<none>");
    std::string proof = CWebAccountCheck::MakeProof(L"a b&c", L"user");
    EXPECT_EQ(host.bodies[1], "s=a+b%26c&i=user&p=p%26i%3Dx&c=" + proof + "&v=10.0.0.7");
    EXPECT_EQ(host.objects[1], "/ac.php");
    // The proof of an empty security text and id is the digest of "1".
    EXPECT_EQ(CWebAccountCheck::MakeProof(L"", L""), "c4ca4238a0b923820dcc509a6f75849b");
}
