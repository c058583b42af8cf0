#pragma once
// CSslConnection: one HTTPS request over WinINet, with the whole answer read back. The server's
// certificate is checked in full; a server that asks for a client certificate gets the one of
// the chosen system store whose issuer carries the organizational unit set by the caller.
#include <array>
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
    // A send still waiting for the status line at the deadline fails as timed out
    // (ERROR_INTERNET_TIMEOUT) with the handles closed; the wait itself goes on on a worker of
    // its own until the host lets it end.
    bool SendRequest();
    bool SendFormRequest(const char* body, std::uint32_t length);
    // The answer, read until the server ends it; empty with an error text when it grows past
    // kMaxResponseBytes or the deadline passes first.
    std::string ReadResponse();

    // The answers this program asks for are a few hundred bytes: a host that sends more, or
    // sends slowly, is not waited for.
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024;
    static constexpr std::uint32_t kDefaultDeadlineMs = 10000;
    // From the connect on, the whole exchange ends by this many milliseconds.
    void SetDeadline(std::uint32_t milliseconds) { m_deadlineMs = milliseconds; }

    // The read loop: `read` fills up to `room` bytes and says how many (0: the end, false: an
    // error); `now` is a millisecond clock. Stops at `maxBytes` or at `deadline` on that clock.
    enum class ReadEnd { Complete, Failed, TooLarge, TimedOut };
    static ReadEnd ReadBounded(const std::function<bool(char* into, std::uint32_t room, std::uint32_t& got)>& read,
                               const std::function<std::uint64_t()>& now, std::uint64_t deadline, std::size_t maxBytes,
                               std::string& out);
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
    // The last answer was cut off by the size cap or the deadline.
    bool ResponseCut() const { return m_bResponseCut; }
    std::uint32_t GetErrorCode() const { return m_errorCode; }

    // Runs sends until one succeeds, `recover` declines an error, or the attempts run out.
    // `send` returns the WinINet error of one attempt (0 for success); `recover` handles an
    // error and says whether another attempt may follow.
    static bool RunSendAttempts(const std::function<std::uint32_t()>& send,
                                const std::function<bool(std::uint32_t)>& recover);

private:
    bool Send(const wchar_t* headers, const void* body, std::uint32_t length);
    bool Recover(std::uint32_t error);
    // The request, connection and internet handles, in that order, no longer held.
    std::array<void*, 3> ReleaseHandles();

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
    std::uint32_t m_deadlineMs = kDefaultDeadlineMs;
    std::uint64_t m_deadline = 0; // on GetTickCount64, set at the connect
    bool m_bResponseCut = false;
};
