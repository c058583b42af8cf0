#include "platform/wirelink/IOCPS.h"

#include "platform/wirelink/FrameCodec.h"

#include <ws2tcpip.h>

#include <cstring>

namespace {

constexpr std::size_t kMinReceivedFrame = 8; // type and requester key

std::wstring Widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace

ClientContext::~ClientContext()
{
    if (m_Socket != INVALID_SOCKET)
        closesocket(m_Socket);
}

IOCPS::IOCPS() : m_nMaxFrame(wirelink::kDefaultMaxFrame) {}

IOCPS::~IOCPS()
{
    Stop();
}

void IOCPS::ProcessReceivedJob(received_job*) {}
void IOCPS::OnConnected(ClientContext*) {}
void IOCPS::OnNewContext(ClientContext*) {}
void IOCPS::OnDisconnected(ClientContext*) {}
void IOCPS::OnLogText(const std::wstring&) {}

void IOCPS::NotifyReceivedPackage(CIOCPBuffer* buffer, int size, ClientContext* context)
{
    received_job job;
    job.kind = kJobPackageReceived;
    job.connectionId = context->m_nId;
    job.payloadSize = static_cast<std::uint32_t>(size);
    job.bufferKey = buffer->m_nKey;
    job.payload = buffer->m_Data.data();
    std::uint32_t type = 0;
    std::memcpy(&type, buffer->m_Data.data(), sizeof type);
    job.packetType = type;
    QueueReceivedJob(job, context);
}

void IOCPS::Log(const std::wstring& text)
{
    try {
        OnLogText(text);
    } catch (...) {
    }
}

int IOCPS::Start(int, int, int, int, int, int, int, int, int)
{
    if (m_bStarted)
        return 1;
    if (!m_bWinsock) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return 0;
        m_bWinsock = true;
    }
    {
        std::lock_guard lock(m_JobLock);
        m_bStopWorkers = false;
    }
    for (int i = 0; i < m_nWorkers; ++i)
        m_Workers.emplace_back([this] { WorkerLoop(); });
    m_bStarted = true;
    return 1;
}

void IOCPS::SetWorkers(int count)
{
    if (count < 1)
        count = 1;
    m_nWorkers = count;
    if (m_bStarted) {
        while (static_cast<int>(m_Workers.size()) < count)
            m_Workers.emplace_back([this] { WorkerLoop(); });
    }
}

void IOCPS::Stop()
{
    DisconnectAll();
    JoinReaders(true);
    {
        std::lock_guard lock(m_JobLock);
        m_bStopWorkers = true;
    }
    m_JobReady.notify_all();
    m_JobRoom.notify_all();
    for (auto& t : m_Workers) {
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else if (t.joinable())
            t.join();
    }
    m_Workers.clear();
    {
        std::lock_guard lock(m_JobLock);
        m_Jobs.clear();
    }
    m_bStarted = false;
    if (m_bWinsock) {
        WSACleanup();
        m_bWinsock = false;
    }
}

int IOCPS::Connect(const std::wstring& host, int port)
{
    if (!m_bStarted || port <= 0 || port > 65535)
        return 0;
    JoinReaders(false);
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    ADDRINFOW* found = nullptr;
    const std::wstring service = std::to_wstring(port);
    if (GetAddrInfoW(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        Log(L"connect: cannot resolve " + host);
        return 0;
    }
    SOCKET s = INVALID_SOCKET;
    for (ADDRINFOW* ai = found; ai; ai = ai->ai_next) {
        s = socket(ai->ai_family, ai->ai_socktype, ai->ai_protocol);
        if (s == INVALID_SOCKET)
            continue;
        if (connect(s, ai->ai_addr, static_cast<int>(ai->ai_addrlen)) == 0)
            break;
        closesocket(s);
        s = INVALID_SOCKET;
    }
    FreeAddrInfoW(found);
    if (s == INVALID_SOCKET) {
        Log(L"connect: no answer from " + host + L":" + service);
        return 0;
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);

    auto context = std::make_shared<ClientContext>();
    context->m_nId = m_nNextId++;
    context->m_Socket = s;
    OnNewContext(context.get());
    {
        std::lock_guard lock(m_ContextLock);
        m_Contexts[context->m_nId] = context;
    }
    std::lock_guard lock(m_ReaderLock);
    m_Readers.emplace_back([this, context] { ReaderLoop(context); });
    return 1;
}

void IOCPS::ReaderLoop(std::shared_ptr<ClientContext> context)
{
    context->m_ReaderId = std::this_thread::get_id();
    OnConnected(context.get());
    wirelink::FrameDecoder decoder(kMinReceivedFrame, m_nMaxFrame);
    std::vector<std::uint8_t> chunk(256 * 1024);
    bool protocolError = false;
    // Kept across reads so that a read costs no allocation of its own.
    std::vector<std::unique_ptr<CIOCPBuffer>> cut;
    std::vector<CIOCPBuffer*> filed;
    for (;;) {
        const int got =
            recv(context->m_Socket, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size()), 0);
        if (got <= 0 || context->m_bClosing)
            break;
        // Cut the whole read first, then file its buffers under one lock: the worker releases
        // buffers under the same lock, and a lock taken per package would make them collide.
        cut.clear();
        filed.clear();
        const bool ok = decoder.Feed(chunk.data(), static_cast<std::size_t>(got), [&](std::vector<std::uint8_t>&& pkt) {
            auto buffer = std::make_unique<CIOCPBuffer>();
            buffer->m_Data = std::move(pkt);
            cut.push_back(std::move(buffer));
        });
        filed.reserve(cut.size());
        {
            std::lock_guard lock(context->m_Lock);
            for (auto& buffer : cut) {
                buffer->m_nKey = ++context->m_nNextBufferKey;
                filed.push_back(buffer.get());
                context->m_ReceiveBuffers[buffer->m_nKey] = std::move(buffer);
            }
        }
        for (CIOCPBuffer* raw : filed)
            NotifyReceivedPackage(raw, static_cast<int>(raw->m_Data.size()), context.get());
        FlushPending(context);
        if (!ok) {
            protocolError = true;
            Log(L"protocol error on connection " + std::to_wstring(context->m_nId) + L": " + Widen(decoder.Error()) +
                L"; closing");
            break;
        }
    }
    const bool local = context->m_bClosing.exchange(true);
    shutdown(context->m_Socket, SD_BOTH);
    {
        std::lock_guard lock(m_ContextLock);
        auto it = m_Contexts.find(context->m_nId);
        if (it != m_Contexts.end() && it->second == context)
            m_Contexts.erase(it);
    }
    if (!local) {
        if (!protocolError)
            Log(L"connection " + std::to_wstring(context->m_nId) + L" closed by the peer");
        // Through the queue, so the notification comes after the packages already received.
        Job job;
        job.context = context;
        job.disconnected = true;
        PushJob(std::move(job), false);
    }
}

void IOCPS::QueueReceivedJob(const received_job& job, ClientContext* context)
{
    if (context->m_ReaderId == std::this_thread::get_id()) {
        context->m_Pending.push_back(job);
        return;
    }
    Job j;
    j.job = job;
    j.context = context->shared_from_this();
    PushJob(std::move(j), true);
}

void IOCPS::FlushPending(const std::shared_ptr<ClientContext>& context)
{
    std::size_t next = 0;
    while (next < context->m_Pending.size()) {
        std::unique_lock lock(m_JobLock);
        m_JobRoom.wait(lock, [&] { return m_Jobs.size() < m_nMaxQueued || m_bStopWorkers || context->m_bClosing; });
        if (m_bStopWorkers)
            break;
        // Past the limit only when the connection is closing, so its last jobs are not lost.
        while (next < context->m_Pending.size() && (m_Jobs.size() < m_nMaxQueued || context->m_bClosing)) {
            Job j;
            j.job = context->m_Pending[next++];
            j.context = context;
            m_Jobs.push_back(std::move(j));
        }
        const bool wake = m_nIdleWorkers > 0;
        lock.unlock();
        if (wake)
            m_JobReady.notify_all();
    }
    context->m_Pending.clear();
}

void IOCPS::PushJob(Job&& job, bool wait)
{
    std::unique_lock lock(m_JobLock);
    if (wait) {
        m_JobRoom.wait(lock, [&] {
            return m_Jobs.size() < m_nMaxQueued || m_bStopWorkers || (job.context && job.context->m_bClosing);
        });
    }
    if (m_bStopWorkers)
        return;
    m_Jobs.push_back(std::move(job));
    lock.unlock();
    m_JobReady.notify_one();
}

void IOCPS::WorkerLoop()
{
    std::deque<Job> batch;
    for (;;) {
        bool roomMade = false;
        {
            std::unique_lock lock(m_JobLock);
            ++m_nIdleWorkers;
            m_JobReady.wait(lock, [&] { return m_bStopWorkers || !m_Jobs.empty(); });
            --m_nIdleWorkers;
            if (m_bStopWorkers)
                return;
            roomMade = m_Jobs.size() >= m_nMaxQueued;
            // With one worker the whole backlog is taken at once, in order. More workers share it.
            if (m_nWorkers <= 1) {
                batch.swap(m_Jobs);
            } else {
                batch.push_back(std::move(m_Jobs.front()));
                m_Jobs.pop_front();
            }
        }
        if (roomMade)
            m_JobRoom.notify_all();
        for (Job& job : batch)
            RunJob(job);
        batch.clear();
    }
}

void IOCPS::RunJob(Job& job)
{
    try {
        if (job.disconnected)
            OnDisconnected(job.context.get());
        else
            ProcessReceivedJob(&job.job);
    } catch (...) {
        Log(L"a received job failed; the worker goes on");
    }
    if (!job.disconnected && job.context) {
        // A handler that did not release its buffer must not keep it for the connection's life.
        std::lock_guard lock(job.context->m_Lock);
        job.context->m_ReceiveBuffers.erase(job.job.bufferKey);
    }
}

int IOCPS::GetNumberOfConnections() const
{
    std::lock_guard lock(m_ContextLock);
    return static_cast<int>(m_Contexts.size());
}

void IOCPS::DisconnectAll()
{
    std::map<std::uint32_t, std::shared_ptr<ClientContext>> closing;
    {
        std::lock_guard lock(m_ContextLock);
        closing.swap(m_Contexts);
    }
    for (auto& [id, context] : closing) {
        context->m_bClosing = true;
        shutdown(context->m_Socket, SD_BOTH);
    }
    m_JobRoom.notify_all();
    JoinReaders(true);
}

void IOCPS::JoinReaders(bool all)
{
    std::vector<std::thread> readers;
    {
        std::lock_guard lock(m_ReaderLock);
        readers.swap(m_Readers);
    }
    std::vector<std::thread> keep;
    for (auto& t : readers) {
        if (t.get_id() == std::this_thread::get_id()) {
            keep.push_back(std::move(t));
            continue;
        }
        if (all) {
            t.join();
            continue;
        }
        // Only readers whose connection is gone are finished; the others stay.
        bool live = false;
        {
            std::lock_guard lock(m_ContextLock);
            for (auto& [id, c] : m_Contexts)
                if (c->m_ReaderId == t.get_id())
                    live = true;
        }
        if (live)
            keep.push_back(std::move(t));
        else
            t.join();
    }
    std::lock_guard lock(m_ReaderLock);
    for (auto& t : keep)
        m_Readers.push_back(std::move(t));
}

std::shared_ptr<ClientContext> IOCPS::FindClient(std::uint32_t id) const
{
    std::lock_guard lock(m_ContextLock);
    auto it = m_Contexts.find(id);
    return it == m_Contexts.end() ? nullptr : it->second;
}

bool IOCPS::SendPackage(std::uint32_t connectionId, const std::uint8_t* body, std::size_t size)
{
    if (!body || size == 0 || size > m_nMaxFrame)
        return false;
    auto context = FindClient(connectionId);
    if (!context || context->m_bClosing)
        return false;
    const auto frame = wirelink::EncodeFrame(body, size);
    std::lock_guard lock(context->m_SendLock);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const int n = send(context->m_Socket, reinterpret_cast<const char*>(frame.data() + sent),
                           static_cast<int>(frame.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::wstring IOCPS::GetHostIP() const
{
    sockaddr_in addr{};
    int len = sizeof addr;
    {
        std::lock_guard lock(m_ContextLock);
        for (auto& [id, c] : m_Contexts) {
            if (getsockname(c->m_Socket, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
                break;
        }
    }
    if (addr.sin_family != AF_INET) {
        char name[256] = {};
        addrinfo hints{};
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        if (gethostname(name, sizeof name - 1) == 0 && getaddrinfo(name, nullptr, &hints, &found) == 0 && found) {
            std::memcpy(&addr, found->ai_addr, sizeof addr);
            freeaddrinfo(found);
        }
    }
    if (addr.sin_family != AF_INET)
        return L"127.0.0.1";
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    return Widen(text);
}

std::wstring IOCPS::GetVersion() const
{
    std::lock_guard lock(m_VersionLock);
    return m_strVersion;
}

void IOCPS::SetVersion(const std::wstring& version)
{
    std::lock_guard lock(m_VersionLock);
    m_strVersion = version;
}
