#include "tools/testserver/TestServer.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "platform/wirelink/FrameCodec.h"

#include <ws2tcpip.h>

#include <cstring>
#include <ctime>

namespace testserver {

namespace {

// The client sends 4-byte bodies (keep-alive, hello, start-up requests).
constexpr std::size_t kMinRequestFrame = 4;

constexpr std::uint32_t kLoginOk = 1;
constexpr std::uint32_t kLoginUnknownUser = 12;
constexpr std::uint32_t kLoginWrongPassword = 14;

template <class T> std::vector<std::uint8_t> Bytes(const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(p, p + sizeof record);
}

} // namespace

std::uint32_t Packet::Type() const
{
    return ReadAt<std::uint32_t>(bytes.data(), bytes.size(), 0).value_or(0);
}

std::uint32_t Packet::Key() const
{
    return ReadAt<std::uint32_t>(bytes.data(), bytes.size(), 4).value_or(0);
}

CTestServer::CTestServer() = default;

CTestServer::~CTestServer()
{
    Stop();
}

void CTestServer::SetLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard lock(m_Lock);
    m_LogSink = std::move(sink);
}

void CTestServer::Log(const std::string& text)
{
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(m_Lock);
        sink = m_LogSink;
    }
    if (sink)
        sink(text);
}

bool CTestServer::Start(std::uint16_t port)
{
    if (m_bRunning)
        return true;
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    m_bWinsock = true;
    m_Listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_Listen == INVALID_SOCKET)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_Listen, SOMAXCONN) != 0) {
        closesocket(m_Listen);
        m_Listen = INVALID_SOCKET;
        return false;
    }
    int len = sizeof addr;
    getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_nPort = ntohs(addr.sin_port);
    m_bRunning = true;
    m_Acceptor = std::thread([this] { AcceptLoop(); });
    return true;
}

void CTestServer::Stop()
{
    if (m_bRunning.exchange(false)) {
        closesocket(m_Listen);
        m_Listen = INVALID_SOCKET;
    }
    if (m_Acceptor.joinable())
        m_Acceptor.join();
    std::vector<std::shared_ptr<Client>> clients;
    {
        std::lock_guard lock(m_Lock);
        m_Clients.clear();
        clients.swap(m_AllClients);
    }
    for (auto& c : clients) {
        c->closed = true;
        shutdown(c->socket, SD_BOTH);
    }
    for (auto& c : clients) {
        if (c->reader.joinable())
            c->reader.join();
        closesocket(c->socket);
    }
    if (m_bWinsock) {
        WSACleanup();
        m_bWinsock = false;
    }
}

void CTestServer::AcceptLoop()
{
    while (m_bRunning) {
        SOCKET s = accept(m_Listen, nullptr, nullptr);
        if (s == INVALID_SOCKET)
            break;
        BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        auto client = std::make_shared<Client>();
        client->socket = s;
        std::lock_guard lock(m_Lock);
        client->id = m_nNextConnection++;
        m_Clients.push_back(client);
        // Every reader is joined by Stop, also those whose client has gone.
        m_AllClients.push_back(client);
        client->reader = std::thread([this, client] { ClientLoop(client); });
        m_Changed.notify_all();
    }
}

void CTestServer::ClientLoop(std::shared_ptr<Client> client)
{
    wirelink::FrameDecoder decoder(kMinRequestFrame, wirelink::kDefaultMaxFrame);
    std::vector<std::uint8_t> chunk(64 * 1024);
    for (;;) {
        while (m_bSilent && !client->closed && m_bRunning)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int got = recv(client->socket, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size()), 0);
        if (got <= 0)
            break;
        const bool ok = decoder.Feed(chunk.data(), static_cast<std::size_t>(got), [&](std::vector<std::uint8_t>&& b) {
            Packet request{std::move(b)};
            {
                std::lock_guard lock(m_Lock);
                m_Received.push_back(request);
            }
            m_Changed.notify_all();
            Answer(client, request);
        });
        if (!ok) {
            Log("protocol error: " + decoder.Error());
            break;
        }
    }
    client->closed = true;
    shutdown(client->socket, SD_BOTH);
    std::function<void(ConnectionId)> onClose;
    {
        std::lock_guard lock(m_Lock);
        std::erase(m_Clients, client);
        client->login.reset();
        onClose = m_DisconnectHandler;
    }
    m_Changed.notify_all();
    if (onClose)
        onClose(client->id);
    Log("client disconnected");
}

void CTestServer::Answer(const std::shared_ptr<Client>& client, const Packet& request)
{
    Responder responder;
    SessionResponder session;
    std::optional<Login> login;
    {
        std::lock_guard lock(m_Lock);
        auto s = m_SessionResponders.find(request.Type());
        if (s != m_SessionResponders.end()) {
            session = s->second;
            login = client->login;
        }
        auto it = m_Responders.find(request.Type());
        if (it != m_Responders.end())
            responder = it->second;
    }
    const auto replies = session     ? session(client->id, login, request)
                         : responder ? responder(request)
                                     : BuiltInAnswer(*client, request);
    for (const auto& reply : replies)
        SendFrame(*client, reply);
}

std::vector<std::vector<std::uint8_t>> CTestServer::BuiltInAnswer(Client& client, const Packet& request)
{
    switch (request.Type()) {
    case PKT_KEEPALIVE_REQ: {
        const auto now = static_cast<std::uint64_t>(Now());
        server_time_reply r{PKT_SERVER_TIME_RES, static_cast<std::uint32_t>(now),
                            static_cast<std::uint32_t>(now >> 32)};
        return {Bytes(r)};
    }
    case PKT_HELLO_REQ: {
        std::lock_guard lock(m_Lock);
        return {Bytes(hello_reply{PKT_HELLO_RES, m_nHelloResult})};
    }
    case PKT_LOGIN_REQ: {
        if (request.bytes.size() < sizeof(login_request))
            return {};
        login_request in;
        std::memcpy(&in, request.bytes.data(), sizeof in);
        const std::string id =
            ReadText(request.bytes.data(), request.bytes.size(), offsetof(login_request, user_id), 21);
        const std::string pw =
            ReadText(request.bytes.data(), request.bytes.size(), offsetof(login_request, password), 21);
        login_reply r;
        std::memset(&r, 0, sizeof r);
        r.type = PKT_LOGIN_RES;
        r.key = in.key;
        r.login_kind = in.login_kind;
        r.server_time = Now();
        std::lock_guard lock(m_Lock);
        auto user = m_Users.find(id);
        if (user == m_Users.end()) {
            r.result = kLoginUnknownUser;
        } else if (user->second.password != pw) {
            r.result = kLoginWrongPassword;
            r.password_errors = ++m_PasswordErrors[id];
        } else {
            r.result = kLoginOk;
            r.login_kind = user->second.loginKind;
            r.admin_value = user->second.adminValue;
            PutText(r.text1, user->second.text1);
            PutText(r.text2, user->second.text2);
            m_PasswordErrors.erase(id);
        }
        // The connection speaks for this user from now on; a refused login leaves it without one.
        if (r.result == kLoginOk && user != m_Users.end() && (!m_LoginResult || *m_LoginResult == kLoginOk))
            client.login = Login{id, user->second.loginKind, user->second.adminValue};
        else
            client.login.reset();
        if (m_LoginResult) {
            r.result = *m_LoginResult;
            if (r.result == kLoginWrongPassword && r.password_errors == 0)
                r.password_errors = 1;
        }
        return {Bytes(r)};
    }
    default:
        return {};
    }
}

bool CTestServer::SendRaw(Client& client, const std::uint8_t* data, std::size_t size)
{
    if (m_bSilent)
        return true; // as if sent: a silent peer gives no sign
    std::lock_guard lock(client.sendLock);
    std::size_t sent = 0;
    while (sent < size) {
        const int chunk = static_cast<int>(std::min<std::size_t>(size - sent, 1 << 20));
        const int n = send(client.socket, reinterpret_cast<const char*>(data + sent), chunk, 0);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool CTestServer::SendFrame(Client& client, const std::vector<std::uint8_t>& packet)
{
    const auto frame = wirelink::EncodeFrame(packet.data(), packet.size());
    return SendRaw(client, frame.data(), frame.size());
}

std::size_t CTestServer::Broadcast(const std::vector<std::uint8_t>& packet)
{
    const auto frame = wirelink::EncodeFrame(packet.data(), packet.size());
    return BroadcastRaw(frame);
}

std::vector<std::shared_ptr<CTestServer::Client>> CTestServer::ConnectedClients() const
{
    std::lock_guard lock(m_Lock);
    return m_Clients;
}

std::size_t CTestServer::BroadcastRaw(const std::vector<std::uint8_t>& bytes)
{
    std::size_t n = 0;
    for (auto& c : ConnectedClients())
        if (!c->closed && SendRaw(*c, bytes.data(), bytes.size()))
            ++n;
    return n;
}

void CTestServer::DisconnectClients()
{
    for (auto& c : ConnectedClients())
        shutdown(c->socket, SD_BOTH);
}

std::size_t CTestServer::ClientCount() const
{
    std::lock_guard lock(m_Lock);
    return m_Clients.size();
}

bool CTestServer::WaitForClients(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_Lock);
    return m_Changed.wait_for(lock, timeout, [&] { return m_Clients.size() == count; });
}

std::vector<Packet> CTestServer::Received() const
{
    std::lock_guard lock(m_Lock);
    return m_Received;
}

void CTestServer::ClearReceived()
{
    std::lock_guard lock(m_Lock);
    m_Received.clear();
}

std::optional<Packet> CTestServer::WaitForRequest(std::uint32_t type, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_Lock);
    std::optional<Packet> found;
    m_Changed.wait_for(lock, timeout, [&] {
        for (const auto& p : m_Received)
            if (p.Type() == type) {
                found = p;
                return true;
            }
        return false;
    });
    return found;
}

void CTestServer::SetLoginResult(std::optional<std::uint32_t> result)
{
    std::lock_guard lock(m_Lock);
    m_LoginResult = result;
}

void CTestServer::SetHelloResult(std::uint32_t result)
{
    std::lock_guard lock(m_Lock);
    m_nHelloResult = result;
}

void CTestServer::AddUser(const SampleUser& user)
{
    std::lock_guard lock(m_Lock);
    m_Users[user.id] = user;
}

void CTestServer::SetServerTime(std::optional<std::int64_t> seconds)
{
    std::lock_guard lock(m_Lock);
    m_ServerTime = seconds;
}

std::int64_t CTestServer::Now() const
{
    {
        std::lock_guard lock(m_Lock);
        if (m_ServerTime)
            return *m_ServerTime;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

Responder CTestServer::GetResponder(std::uint32_t requestType) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Responders.find(requestType);
    return it == m_Responders.end() ? Responder() : it->second;
}

void CTestServer::SetSessionResponder(std::uint32_t requestType, SessionResponder responder)
{
    std::lock_guard lock(m_Lock);
    m_SessionResponders[requestType] = std::move(responder);
}

void CTestServer::SetDisconnectHandler(std::function<void(ConnectionId)> handler)
{
    std::lock_guard lock(m_Lock);
    m_DisconnectHandler = std::move(handler);
}

bool CTestServer::SendTo(ConnectionId connection, const std::vector<std::uint8_t>& packet)
{
    std::shared_ptr<Client> target;
    {
        std::lock_guard lock(m_Lock);
        for (const auto& c : m_Clients)
            if (c->id == connection)
                target = c;
    }
    return target && !target->closed && SendFrame(*target, packet);
}

bool CTestServer::SendAllTo(ConnectionId connection, const std::vector<std::vector<std::uint8_t>>& packets)
{
    std::shared_ptr<Client> target;
    {
        std::lock_guard lock(m_Lock);
        for (const auto& c : m_Clients)
            if (c->id == connection)
                target = c;
    }
    if (!target || target->closed)
        return false;
    std::vector<std::uint8_t> bytes;
    for (const auto& packet : packets) {
        const auto frame = wirelink::EncodeFrame(packet.data(), packet.size());
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return SendRaw(*target, bytes.data(), bytes.size());
}

std::vector<std::pair<ConnectionId, Login>> CTestServer::LoggedInConnections() const
{
    std::lock_guard lock(m_Lock);
    std::vector<std::pair<ConnectionId, Login>> out;
    for (const auto& c : m_Clients)
        if (c->login && !c->closed)
            out.emplace_back(c->id, *c->login);
    return out;
}

void CTestServer::SetResponder(std::uint32_t requestType, Responder responder)
{
    std::lock_guard lock(m_Lock);
    m_Responders[requestType] = std::move(responder);
    m_SessionResponders.erase(requestType); // the newer answer holds
}

} // namespace testserver
