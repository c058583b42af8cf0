#include "shell/app/WebAccountCheck.h"

#include "core/md5/MD5Checksum.h"
#include "core/xml/XmlDocument.h"
#include "platform/tamolib/Tamo.h"
#include "shell/app/LoginRules.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

std::u16string U16(const std::wstring& s)
{
    return std::u16string(s.begin(), s.end());
}

std::wstring Trimmed(const std::wstring& s)
{
    const wchar_t* ws = L" \t\r\n";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::wstring::npos)
        return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::wstring Format(const wchar_t* fmt, const std::wstring& text, int code)
{
    wchar_t buf[512];
    std::swprintf(buf, 512, fmt, text.c_str(), code);
    return buf;
}

std::string Field(const char* name, const std::string& value)
{
    return std::string(name) + "=" + login::FormUrlEncode(value);
}

// One POST of the check; a failure is logged under its step ("G" the security text, "A" the
// account check) and yields false.
bool PostStep(IWebCheckHost& host, const CWebAccountCheck::Endpoint& target, const char* object,
              const std::string* body, const wchar_t* step, std::string& reply)
{
    std::wstring error;
    int code = 0;
    switch (host.Post(target.host, target.port, object, body, reply, error, code)) {
    case IWebCheckHost::POST_CONNECT_FAILED:
        host.Log(Format((L"F_ConnectToHttpsServer_" + std::wstring(step) + L": %ls, Code: %d").c_str(), error, code));
        return false;
    case IWebCheckHost::POST_SEND_FAILED:
        host.Log(Format((L"F_SendHttpsRequest_" + std::wstring(step) + L": %ls, Code: %d").c_str(), error, code));
        return false;
    case IWebCheckHost::POST_OK:
        break;
    }
    return true;
}

} // namespace

std::string CWebAccountCheck::MakeProof(const std::wstring& security, const std::wstring& id)
{
    return CMD5Checksum::GetMD5(login::MakeProofText(U16(security), U16(id)));
}

std::string CWebAccountCheck::BuildAccountForm(const std::wstring& security, const std::wstring& id,
                                               const std::wstring& password, const std::string& proof,
                                               const std::wstring& localAddress)
{
    // Each value is encoded on its own: a "&" or "=" in a password must not start a new field.
    return Field("s", CTamo::StringToChar(security)) + "&" + Field("i", CTamo::StringToChar(id)) + "&" +
           Field("p", CTamo::StringToChar(password)) + "&" + Field("c", proof) + "&" +
           Field("v", CTamo::StringToChar(localAddress));
}

CWebAccountCheck::Endpoint CWebAccountCheck::ParseEndpoint(const std::wstring& text)
{
    Endpoint e;
    e.host = Trimmed(text);
    std::size_t colon = e.host.rfind(L':');
    if (colon != std::wstring::npos && colon + 1 < e.host.size() &&
        e.host.find_first_not_of(L"0123456789", colon + 1) == std::wstring::npos) {
        long port = std::wcstol(e.host.c_str() + colon + 1, nullptr, 10);
        if (port > 0 && port < 65536) {
            e.port = static_cast<int>(port);
            e.host.resize(colon);
        }
    }
    return e;
}

CWebAccountCheck::Endpoint CWebAccountCheck::ChooseHost(const Endpoint& host, const wchar_t* failureLog)
{
    if (m_host.Probe(host.host, host.port) == 0)
        return host;
    m_host.Log(Format(failureLog, host.host, 0));
    return Endpoint{kDefaultHost, kPort};
}

bool CWebAccountCheck::RequestSecurityText(const Endpoint& host, std::wstring& security)
{
    Endpoint target = ChooseHost(host, L"F_CheckHostAvailabilitySTR_GS: FAILED <%ls>");
    if (target.host.empty())
        return false;
    std::string reply;
    if (!PostStep(m_host, target, "/gs.php", nullptr, L"G", reply))
        return false;
    security = CTamo::CharToString(reply);
    return true;
}

bool CWebAccountCheck::RequestAccountCheck(const Endpoint& host, std::wstring& replyText, const std::wstring& security,
                                           const std::wstring& id, const std::wstring& password)
{
    Endpoint target = ChooseHost(host, L"F_CheckHostAvailabilitySTR_AS: FAILED <%ls>");
    if (target.host.empty())
        return false;
    std::string body = BuildAccountForm(security, id, password, MakeProof(security, id), m_host.LocalAddress());
    std::string reply;
    const bool posted = PostStep(m_host, target, "/ac.php", &body, L"A", reply);
    // The body holds the password: leave no copy of it in freed memory.
    std::fill(body.begin(), body.end(), '\0');
    if (!posted)
        return false;
    replyText = CTamo::CharToString(reply);
    return true;
}

bool CWebAccountCheck::ParseAccountReply(const std::wstring& reply, AccountReply& out)
{
    XmlDocument doc;
    if (!doc.SetDocument(reply.c_str()) || !doc.FindElement())
        return false;
    out = AccountReply();
    // The root's name does not matter; its children carry the answer.
    doc.IntoElement();
    while (doc.FindElement()) {
        std::wstring tag = Trimmed(doc.GetTagName());
        if (tag == L"RESULT")
            out.result = doc.GetElementData();
        else if (tag == L"MISSPWDCNT")
            out.missCount = doc.GetElementData();
        else if (tag == L"IP")
            out.address = doc.GetElementData();
    }
    return true;
}

bool CWebAccountCheck::CheckWebAccount(_server_info& record, const std::wstring& id, const std::wstring& password)
{
    const Endpoint host = ParseEndpoint(CTamo::CharToString(record.webauth, sizeof record.webauth));
    if (host.host.empty())
        return true;

    std::wstring security;
    if (!RequestSecurityText(host, security))
        return true;
    m_host.Log(L"S_Access_G: security");

    std::wstring reply;
    if (!RequestAccountCheck(host, reply, security, id, password))
        return true;
    if (reply.empty()) {
        m_host.ShowMessage(L"아이디가 존재하지 않습니다.");
        m_host.ResetPassword();
        m_host.Log(L"F_Access_A: invalid id");
        return false;
    }

    AccountReply answer;
    if (!ParseAccountReply(reply, answer))
        return true;

    const std::wstring& result = answer.result;
    if (result == L"SUCCESS") {
        m_host.Log(L"S_Access_A: security");
        std::wstring address = Trimmed(answer.address);
        if (!address.empty()) {
            CTamo::StringToChar(address, record.ip1, sizeof record.ip1);
            CTamo::StringToChar(address, record.ip2, sizeof record.ip2);
            m_host.SetServerAddresses(address);
        }
        return true;
    }
    if (result == L"INVALID_PASSWORD") {
        m_host.Log(L"F_Access_A: invalid password");
        wchar_t text[64];
        std::swprintf(text, 64, L"비밀번호 오류 : %d회",
                      static_cast<int>(std::wcstol(answer.missCount.c_str(), nullptr, 10)));
        m_host.ShowMessage(text);
    } else if (result == L"MISSPWD_EXCEED") {
        m_host.Log(L"F_Access_A: invalid password");
        m_host.ShowMessage(L"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다.");
    } else if (result == L"INVALID_ID") {
        m_host.Log(L"F_Access_A: invalid id");
        m_host.ShowMessage(L"아이디가 존재하지 않습니다.");
    } else {
        m_host.Log(L"F_Access_A: invalid auth");
        m_host.ShowMessage(L"인증에 실패하였습니다.");
    }
    m_host.ResetPassword();
    return false;
}
