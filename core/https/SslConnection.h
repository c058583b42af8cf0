#pragma once
// CSslConnection: one HTTPS request over WinINet, with the whole answer read back. The server's
// certificate is checked in full; a server that asks for a client certificate gets the one of
// the chosen system store whose issuer carries the organizational unit set by the caller.
#include <cstdint>
#include <functional>
#include <string>

class CSslConnection {
public:
    static constexpr int kMaxSendAttempts = 20;
    // Reload, no cache write, secure, keep the connection. Certificate errors are never ignored.
    static constexpr std::uint32_t kDefaultRequestFlags = 0x84C00000;

    CSslConnection() = default;
    virtual ~CSslConnection();
    CSslConnection(const CSslConnection&) = delete;
    CSslConnection& operator=(const CSslConnection&) = delete;

    bool ConnectToServer(const char* verb);
    bool SendRequest();
    bool SendFormRequest(const char* body, std::uint32_t length);
    std::string ReadResponse();
    bool SetClientCertificate();
    const void* FindCertificate();
    void Close();

    void SetHost(std::string host) { m_host = std::move(host); }
    void SetObject(std::string object) { m_object = std::move(object); }
    void SetUser(std::string user) { m_user = std::move(user); }
    void SetPassword(std::string password) { m_password = std::move(password); }
    void SetPort(std::uint16_t port) { m_port = port; }
    void SetAgentName(std::string agent) { m_agentName = std::move(agent); }
    void SetOrganizationalUnit(std::string unit) { m_organizationalUnit = std::move(unit); }
    void SetStoreIndex(int index) { m_storeIndex = index; }
    const std::string& GetErrorText() const { return m_errorText; }
    std::uint32_t GetErrorCode() const { return m_errorCode; }

    // Runs sends until one succeeds, `recover` declines an error, or the attempts run out.
    // `send` returns the WinINet error of one attempt (0 for success); `recover` handles an
    // error and says whether another attempt may follow.
    static bool RunSendAttempts(const std::function<std::uint32_t()>& send,
                                const std::function<bool(std::uint32_t)>& recover);

private:
    bool Send(const wchar_t* headers, const void* body, std::uint32_t length);
    bool Recover(std::uint32_t error);

    void* m_internet = nullptr;
    void* m_request = nullptr;
    void* m_connection = nullptr;
    std::string m_host;
    std::string m_object;
    std::string m_user;
    std::string m_password;
    std::uint16_t m_port = 443;
    std::uint32_t m_requestFlags = kDefaultRequestFlags;
    void* m_store = nullptr;
    const void* m_certificate = nullptr;
    int m_storeIndex = 0;
    std::string m_agentName;
    std::string m_organizationalUnit;
    std::string m_errorText;
    std::uint32_t m_errorCode = 0;
    std::uintptr_t m_requestCounter = 0;
};
