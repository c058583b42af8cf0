#pragma once
// The web account check that a customer login passes before it reaches the trading server:
// "/gs.php" fetches a security text, "/ac.php" posts the id, the password and a proof value, and
// the XML reply says whether the account is valid and may name the trading-server address.
// Only a definite negative answer stops the login; an unreachable service lets it go on.
#include "core/handoff/HandOff.h"

#include <string>

// What the check needs of its surroundings; the login dialog supplies the real ones, tests fakes.
class IWebCheckHost {
public:
    virtual ~IWebCheckHost() = default;
    // 0 when host:port answers (the login's reachability probe).
    virtual int Probe(const std::wstring& host, int port) = 0;
    enum PostResult { POST_OK, POST_CONNECT_FAILED, POST_SEND_FAILED };
    // One HTTPS POST; `formBody` null sends no body. On failure the connection's error text and code.
    virtual PostResult Post(const std::wstring& host, int port, const char* object, const std::string* formBody,
                            std::string& reply, std::wstring& error, int& code) = 0;
    virtual std::wstring LocalAddress() = 0;
    virtual void Log(const std::wstring& line) = 0;
    // A message box with the login's caption.
    virtual void ShowMessage(const std::wstring& text) = 0;
    // Empties the password edit and gives it the focus.
    virtual void ResetPassword() = 0;
    // Both trading-server addresses of the session.
    virtual void SetServerAddresses(const std::wstring& address) = 0;
};

struct AccountReply {
    std::wstring result = L"AUTHFAIL";
    std::wstring missCount = L"-1";
    std::wstring address;
};

class CWebAccountCheck {
public:
    // Used when the record's host does not answer. None: a login's id and password go only where
    // the server record points, and with no host that answers nothing is contacted.
    static constexpr wchar_t kDefaultHost[] = L"";
    static constexpr int kPort = 443;

    // The record's host, with an optional ":port" (443 when none is given).
    struct Endpoint {
        std::wstring host;
        int port = kPort;
    };
    static Endpoint ParseEndpoint(const std::wstring& text);

    explicit CWebAccountCheck(IWebCheckHost& host) : m_host(host) {}

    // True lets the login continue; false stops it, the user has been told. On success with an
    // address it is written into the record's ip1 and ip2.
    bool CheckWebAccount(_server_info& record, const std::wstring& id, const std::wstring& password);

    bool RequestSecurityText(const Endpoint& host, std::wstring& security);
    bool RequestAccountCheck(const Endpoint& host, std::wstring& reply, const std::wstring& security,
                             const std::wstring& id, const std::wstring& password);

    // MD5 (lower-case hex) of the proof text chained over the security text and the id.
    static std::string MakeProof(const std::wstring& security, const std::wstring& id);
    // The form body of "/ac.php"; every name and value percent-encoded.
    static std::string BuildAccountForm(const std::wstring& security, const std::wstring& id,
                                        const std::wstring& password, const std::string& proof,
                                        const std::wstring& localAddress);
    // False when the reply is no XML document with a root element.
    static bool ParseAccountReply(const std::wstring& reply, AccountReply& out);

private:
    Endpoint ChooseHost(const Endpoint& host, const wchar_t* failureLog);

    IWebCheckHost& m_host;
};
