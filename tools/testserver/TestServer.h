#pragma once
// A trading server for tests and the demo. It speaks the wire framing and the records of the
// client from the same headers, answers hello, login and keep-alive by itself, and answers any
// other request, or pushes any packet, as a test scripts it. Listens on 127.0.0.1 only.
#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

struct Packet {
    std::vector<std::uint8_t> bytes;
    std::uint32_t Type() const;
    std::uint32_t Key() const; // the second word (0 for a 4-byte body)
};

// Builds the replies to one request (any number, each one packet).
using Responder = std::function<std::vector<std::vector<std::uint8_t>>(const Packet& request)>;

// Who a connection logged in as: kept from its accepted login until it closes.
struct Login {
    std::string userId;
    std::uint32_t kind = 0; // 54 customer, 55 administrator
    std::uint32_t role = 0; // the administrator value of the user
    bool IsAdministrator() const { return kind == 55; }
};

using ConnectionId = std::uint64_t;

// Builds the replies to one request of a connection, knowing its login (none before one).
using SessionResponder = std::function<std::vector<std::vector<std::uint8_t>>(
    ConnectionId connection, const std::optional<Login>& login, const Packet& request)>;

struct SampleUser {
    std::string id;
    std::string password;
    std::uint32_t loginKind; // 54 customer, 55 administrator
    std::uint32_t adminValue = 0;
    std::string text1;
    std::string text2;
};

class CTestServer {
public:
    CTestServer();
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    // Port 0 takes any free port; GetPort tells which.
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t GetPort() const { return m_nPort; }

    // Logins: a forced result code for every login (nullopt: check the users), the users.
    void SetLoginResult(std::optional<std::uint32_t> result);
    void SetHelloResult(std::uint32_t result);
    void AddUser(const SampleUser& user);
    // The server clock (seconds since 1970); without it the real time is used.
    void SetServerTime(std::optional<std::int64_t> seconds);

    // Replaces the built-in answer (or the silence, or a session answer) for one request type.
    void SetResponder(std::uint32_t requestType, Responder responder);
    // The answer set for a type (empty for the built-in ones).
    Responder GetResponder(std::uint32_t requestType) const;
    // A silent peer: the server stops reading and writing (the connection stays open).
    void SetSilent(bool silent) { m_bSilent = silent; }

    // Answers one request type with the connection's login, in place of any answer set before.
    void SetSessionResponder(std::uint32_t requestType, SessionResponder responder);
    // Sends one packet to one connection; false when it has gone.
    bool SendTo(ConnectionId connection, const std::vector<std::uint8_t>& packet);
    // Sends packets to one connection in one write, as a busy feed coalesces them; false when it has gone.
    bool SendAllTo(ConnectionId connection, const std::vector<std::vector<std::uint8_t>>& packets);
    // The open connections that have logged in, with their logins.
    std::vector<std::pair<ConnectionId, Login>> LoggedInConnections() const;
    // Called on the connection's reader thread once it has closed.
    void SetDisconnectHandler(std::function<void(ConnectionId)> handler);
    // Quote pushes a second for each streamed code (read by the quote stream).
    void SetQuoteRate(unsigned pushesPerSecond) { m_nQuoteRate = pushesPerSecond ? pushesPerSecond : 1; }
    unsigned GetQuoteRate() const { return m_nQuoteRate; }
    // Quote pushes a second for all streamed codes together, shared evenly among them; 0 leaves
    // the rate per code above.
    void SetTotalQuoteRate(unsigned pushesPerSecond) { m_nTotalQuoteRate = pushesPerSecond; }
    unsigned GetTotalQuoteRate() const { return m_nTotalQuoteRate; }

    // Sends one packet to every client; returns the number of clients.
    std::size_t Broadcast(const std::vector<std::uint8_t>& packet);
    // Sends bytes as they are (frames already encoded, or garbage) to every client.
    std::size_t BroadcastRaw(const std::vector<std::uint8_t>& bytes);
    void DisconnectClients();

    std::size_t ClientCount() const;
    bool WaitForClients(std::size_t count, std::chrono::milliseconds timeout) const;
    std::vector<Packet> Received() const;
    void ClearReceived();
    // Waits until a request of `type` has arrived (counting those already in); returns the first.
    std::optional<Packet> WaitForRequest(std::uint32_t type, std::chrono::milliseconds timeout) const;

    // What the server writes about itself (connections, protocol errors).
    void SetLogSink(std::function<void(const std::string&)> sink);

private:
    struct Client {
        SOCKET socket = INVALID_SOCKET;
        std::mutex sendLock;
        std::thread reader;
        std::atomic<bool> closed{false};
        ConnectionId id = 0;
        std::optional<Login> login; // under m_Lock
    };

    // A copy of the connected clients, to send to without holding the lock.
    std::vector<std::shared_ptr<Client>> ConnectedClients() const;
    void AcceptLoop();
    void ClientLoop(std::shared_ptr<Client> client);
    void Answer(const std::shared_ptr<Client>& client, const Packet& request);
    std::vector<std::vector<std::uint8_t>> BuiltInAnswer(Client& client, const Packet& request);
    bool SendFrame(Client& client, const std::vector<std::uint8_t>& packet);
    bool SendRaw(Client& client, const std::uint8_t* data, std::size_t size);
    std::int64_t Now() const;
    void Log(const std::string& text);

    SOCKET m_Listen = INVALID_SOCKET;
    std::uint16_t m_nPort = 0;
    std::thread m_Acceptor;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bSilent{false};
    bool m_bWinsock = false;

    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Changed;
    std::vector<std::shared_ptr<Client>> m_Clients;
    std::vector<std::shared_ptr<Client>> m_AllClients;
    std::vector<Packet> m_Received;
    std::map<std::uint32_t, Responder> m_Responders;
    std::map<std::uint32_t, SessionResponder> m_SessionResponders;
    std::function<void(ConnectionId)> m_DisconnectHandler;
    ConnectionId m_nNextConnection = 1;
    std::atomic<unsigned> m_nQuoteRate{6};
    std::atomic<unsigned> m_nTotalQuoteRate{0};
    std::map<std::string, SampleUser> m_Users;
    std::optional<std::uint32_t> m_LoginResult;
    std::uint32_t m_nHelloResult = 1;
    std::optional<std::int64_t> m_ServerTime;
    std::map<std::string, std::uint32_t> m_PasswordErrors;
    std::function<void(const std::string&)> m_LogSink;
};

} // namespace testserver
