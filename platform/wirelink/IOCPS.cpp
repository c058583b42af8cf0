#include "platform/wirelink/IOCPS.h"

#include "platform/wirelink/FrameCodec.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::size_t kMinReceivedFrame = 8; // type and requester key
// A read into less room than this would cost a system call for a few packages.
constexpr std::size_t kMinReadRoom = 16 * 1024;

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

IOCPS::IOCPS() : m_nMaxFrame(wirelink::kDefaultMaxFrame), m_Ring(2 * m_nMaxQueued) {}

IOCPS::~IOCPS()
{
    Stop();
}

void IOCPS::SetMaxQueuedJobs(std::size_t jobs)
{
    std::lock_guard lock(m_JobLock);
    m_nMaxQueued = jobs ? jobs : 1;
    // The ring is remade only while it is empty and no worker runs jobs in it; until then the
    // smaller of the two bounds holds.
    if (m_nRingCount == 0 && m_nRingHeld == 0 && m_Ring.size() != 2 * m_nMaxQueued) {
        m_Ring = std::vector<Job>(2 * m_nMaxQueued);
        m_nRingHead = 0;
    }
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
    job.payload = buffer->m_pData;
    job.block = buffer->m_pBlock;
    std::uint32_t type = 0;
    std::memcpy(&type, buffer->m_pData, sizeof type);
    job.packetType = type;
    if (buffer->m_bInRead)
        TakeFromReader(job, context);
    else
        QueueReceivedJob(job, context);
}

void IOCPS::TakeFromReader(received_job& job, ClientContext* context)
{
    // A package its reader runs at once holds no block: the reader keeps the block until every
    // job of the read has run. Otherwise it joins the jobs of its read, which go to the workers
    // together.
    if (context->m_bReaderTurn)
        RunReceived(job);
    else
        context->m_Pending.push_back(job);
}

// ---------------------------------------------------------------- receive blocks

CReceivePool::~CReceivePool()
{
    for (CReceiveBlock* b : m_Free)
        delete b;
}

CReceiveBlock* CReceivePool::Take(std::size_t capacity, std::shared_ptr<ClientContext> owner)
{
    CReceiveBlock* block = nullptr;
    if (capacity <= kBlockSize) {
        std::lock_guard lock(m_Lock);
        if (!m_Free.empty()) {
            block = m_Free.back();
            m_Free.pop_back();
        }
    }
    if (!block) {
        block = new CReceiveBlock(this, std::max(capacity, kBlockSize));
        ++m_nMade;
    }
    block->m_nHolds.store(1, std::memory_order_relaxed);
    block->m_Owner = std::move(owner);
    return block;
}

void CReceivePool::Release(CReceiveBlock* block)
{
    if (block && block->m_nHolds.fetch_sub(1, std::memory_order_acq_rel) == 1)
        block->m_pPool->Return(block);
}

void CReceivePool::Return(CReceiveBlock* block)
{
    // The owner goes last: dropping it may free the connection, and this pool with it.
    const std::shared_ptr<ClientContext> owner = std::move(block->m_Owner);
    // Blocks made for one large frame, and blocks beyond what a steady feed needs, go back to
    // the heap; a storm therefore leaves the pool no larger than before it.
    bool kept = false;
    if (block->m_nCapacity == kBlockSize) {
        std::lock_guard lock(m_Lock);
        if (m_Free.size() < kKeepFree) {
            if (m_Free.capacity() < kKeepFree)
                m_Free.reserve(kKeepFree);
            m_Free.push_back(block);
            kept = true;
        }
    }
    if (!kept)
        delete block;
}

void IOCPS::ReleaseReceivedPackage(received_job* job)
{
    if (job && job->block) {
        CReceivePool::Release(job->block);
        job->block = nullptr;
    }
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
    InterlockedIncrement(&m_nJobSignal);
    WakeByAddressAll(const_cast<LONG*>(&m_nJobSignal));
    m_JobRoom.NotifyAll();
    for (auto& t : m_Workers) {
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else if (t.joinable())
            t.join();
    }
    m_Workers.clear();
    {
        std::lock_guard lock(m_JobLock);
        for (; m_nRingCount; --m_nRingCount) {
            Job& j = m_Ring[m_nRingHead];
            ReleaseReceivedPackage(&j.job);
            j = Job{};
            m_nRingHead = (m_nRingHead + 1) % m_Ring.size();
        }
        m_nRingHeld = 0;
        m_bRunningInRing = false;
        for (Job& j : m_Overflow)
            ReleaseReceivedPackage(&j.job);
        m_Overflow.clear();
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
    context->m_Pending.reserve(1024);
    OnConnected(context.get());
    CReceivePool& pool = context->m_ReceivePool;
    // Reads land in one block one after another; the packages are cut in place and point into
    // it. `parse` is where the next frame starts, `fill` where the next read goes.
    CReceiveBlock* block = pool.Take(CReceivePool::kBlockSize, context);
    std::size_t parse = 0, fill = 0;
    std::size_t nextFrame = 0; // size of the partial frame at `parse`, once its header is in
    bool protocolError = false;
    for (;;) {
        if (parse == fill && block->HeldOnce()) {
            // Every package of the block is done: the next read starts over at its beginning,
            // so a feed of one push at a time keeps reusing the same warm bytes.
            parse = fill = 0;
        }
        const std::size_t room = block->Capacity() - fill;
        const bool frameFits = nextFrame == 0 || parse + nextFrame <= block->Capacity();
        if (room < kMinReadRoom || !frameFits) {
            // The unfinished frame moves to a fresh block (one sized for it when it is larger
            // than a block); the old block goes back once its last package is released.
            CReceiveBlock* next = pool.Take(std::max(nextFrame, CReceivePool::kBlockSize), context);
            std::memcpy(next->Data(), block->Data() + parse, fill - parse);
            fill -= parse;
            parse = 0;
            CReceivePool::Release(block);
            block = next;
        }
        const std::size_t want = std::min<std::size_t>(block->Capacity() - fill, CReceivePool::kBlockSize);
        const int got =
            recv(context->m_Socket, reinterpret_cast<char*>(block->Data() + fill), static_cast<int>(want), 0);
        if (got <= 0 || context->m_bClosing)
            break;
        fill += static_cast<std::size_t>(got);
        // With nothing queued and nothing running, the reader runs the read's jobs itself as it
        // cuts them, on bytes still in its core's cache, and wakes no worker; otherwise they queue
        // behind what is there.
        {
            std::lock_guard lock(m_JobLock);
            context->m_bReaderTurn = TakeReaderTurn();
        }
        const bool direct = context->m_bReaderTurn;
        int cutHere = 0;
        const wirelink::FrameCut cut =
            wirelink::CutFrames(block->Data() + parse, fill - parse, kMinReceivedFrame, m_nMaxFrame,
                                [&](const std::uint8_t* body, std::size_t length) {
                                    CIOCPBuffer package;
                                    package.m_nKey = ++context->m_nNextBufferKey;
                                    package.m_pData = body;
                                    package.m_nSize = static_cast<std::uint32_t>(length);
                                    package.m_pBlock = direct ? nullptr : block;
                                    package.m_bInRead = true;
                                    if (!direct)
                                        ++cutHere;
                                    NotifyReceivedPackage(&package, static_cast<int>(length), context.get());
                                });
        if (direct) {
            context->m_bReaderTurn = false;
            EndReaderTurn();
        }
        // One hold for all the packages of the read, taken before any of them is queued.
        if (cutHere)
            block->Hold(cutHere);
        parse += cut.used;
        nextFrame = cut.nextFrame;
        FlushPending(context);
        if (!cut.ok) {
            protocolError = true;
            const std::size_t length = wirelink::ReadFrameLength(block->Data() + parse);
            Log(L"protocol error on connection " + std::to_wstring(context->m_nId) + L": " +
                Widen(wirelink::FrameLengthError(length, kMinReceivedFrame, m_nMaxFrame)) + L"; closing");
            break;
        }
    }
    CReceivePool::Release(block);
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
        job.context = context.get();
        job.keep = context;
        job.disconnected = true;
        PushJob(std::move(job), false);
    }
}

void IOCPS::QueueReceivedJob(const received_job& job, ClientContext* context)
{
    if (context->m_ReaderId == std::this_thread::get_id()) {
        received_job copy = job;
        TakeFromReader(copy, context);
        return;
    }
    Job j;
    j.job = job;
    j.context = context;
    j.keep = context->shared_from_this();
    PushJob(std::move(j), true);
}

bool IOCPS::AppendJob(Job&& job)
{
    const bool wasEmpty = QueuedJobs() == 0;
    // Once anything has overflowed, later jobs follow it there, so the order holds.
    if (m_nRingCount + m_nRingHeld < m_Ring.size() && m_Overflow.empty()) {
        m_Ring[(m_nRingHead + m_nRingCount) % m_Ring.size()] = std::move(job);
        ++m_nRingCount;
    } else {
        m_Overflow.push_back(std::move(job));
    }
    return ShouldWake(wasEmpty);
}

bool IOCPS::ShouldWake(bool wasEmpty) const
{
    // A busy worker finds new jobs when it comes back for more; more workers may share them.
    return m_nIdleWorkers > 0 && (wasEmpty || m_nWorkers > 1);
}

void IOCPS::WakeWorker()
{
    InterlockedIncrement(&m_nJobSignal);
    WakeByAddressSingle(const_cast<LONG*>(&m_nJobSignal));
}

bool IOCPS::TakeReaderTurn()
{
    if (m_nWorkers > 1 || m_bStopWorkers || m_nWorkersRunning > 0 || m_bReaderRunning || m_bRunningInRing ||
        QueuedJobs() != 0)
        return false;
    m_bReaderRunning = true;
    return true;
}

void IOCPS::EndReaderTurn()
{
    bool wake = false;
    {
        std::lock_guard lock(m_JobLock);
        m_bReaderRunning = false;
        // Jobs queued by others meanwhile waited for this turn to end.
        wake = QueuedJobs() != 0 && m_nIdleWorkers > 0;
    }
    if (wake)
        WakeWorker();
}

void IOCPS::FlushPending(const std::shared_ptr<ClientContext>& context)
{
    std::size_t next = 0;
    auto& pending = context->m_Pending;
    while (next < pending.size()) {
        bool wake = false;
        {
            std::unique_lock lock(m_JobLock);
            const std::size_t bound = std::min(m_nMaxQueued, m_Ring.size() / 2);
            if (QueuedJobs() >= bound && !m_bStopWorkers && !context->m_bClosing) {
                ++m_nRoomWaiters;
                m_JobRoom.Wait(lock, [&] { return QueuedJobs() < bound || m_bStopWorkers || context->m_bClosing; });
                --m_nRoomWaiters;
            }
            if (m_bStopWorkers)
                break;
            // Past the bound only when the connection is closing, so its last jobs are not lost.
            const std::size_t queued = QueuedJobs();
            std::size_t count = pending.size() - next;
            if (!context->m_bClosing)
                count = queued < bound ? std::min(count, bound - queued) : 0;
            // The ring takes what fits while nothing has overflowed, in one pass over its slots;
            // once anything has overflowed, later jobs follow it there, so the order holds.
            const std::size_t size = m_Ring.size();
            const std::size_t toRing = m_Overflow.empty() ? std::min(count, size - m_nRingCount - m_nRingHeld) : 0;
            std::size_t slot = m_nRingHead + m_nRingCount;
            if (slot >= size)
                slot -= size;
            for (std::size_t i = 0; i < toRing; ++i) {
                Job& j = m_Ring[slot];
                j.job = pending[next + i];
                j.context = context.get();
                j.keep.reset();
                j.disconnected = false;
                if (++slot == size)
                    slot = 0;
            }
            m_nRingCount += toRing;
            for (std::size_t i = toRing; i < count; ++i) {
                Job j;
                j.job = pending[next + i];
                j.context = context.get();
                m_Overflow.push_back(std::move(j));
            }
            next += count;
            wake = count > 0 && ShouldWake(queued == 0);
        }
        if (wake)
            WakeWorker();
    }
    // Jobs not queued (the workers stopped) give their bytes back.
    for (; next < pending.size(); ++next)
        ReleaseReceivedPackage(&pending[next]);
    pending.clear();
}

void IOCPS::PushJob(Job&& job, bool wait)
{
    bool wake = false;
    {
        std::unique_lock lock(m_JobLock);
        if (wait) {
            const std::size_t bound = std::min(m_nMaxQueued, m_Ring.size() / 2);
            ++m_nRoomWaiters;
            m_JobRoom.Wait(lock, [&] {
                return QueuedJobs() < bound || m_bStopWorkers || (job.context && job.context->m_bClosing);
            });
            --m_nRoomWaiters;
        }
        if (m_bStopWorkers) {
            ReleaseReceivedPackage(&job.job);
            return;
        }
        wake = AppendJob(std::move(job));
    }
    if (wake)
        WakeWorker();
}

void IOCPS::WorkerLoop()
{
    std::vector<Job> batch; // jobs taken out of the queue: the overflow's, or one of several workers'
    batch.reserve(64);
    for (;;) {
        bool roomMade = false;
        std::size_t inRing = 0, first = 0; // jobs run where they lie in the ring
        {
            std::unique_lock lock(m_JobLock);
            while (!m_bStopWorkers && (QueuedJobs() == 0 || m_bReaderRunning)) {
                // Read under the lock: a job queued after this check changes the signal, so the
                // wait below cannot miss it.
                LONG seen = m_nJobSignal;
                ++m_nIdleWorkers;
                lock.unlock();
                while (m_nJobSignal == seen)
                    WaitOnAddress(&m_nJobSignal, &seen, sizeof seen, INFINITE);
                lock.lock();
                --m_nIdleWorkers;
            }
            if (m_bStopWorkers)
                return;
            // With one worker the whole backlog is taken at once, in order, and the ring's jobs run
            // in their slots, which stay held until they have run. More workers share the
            // backlog a job at a time, each moved out of its slot.
            const bool whole = m_nWorkers <= 1 && !m_bRunningInRing;
            const std::size_t take = whole ? QueuedJobs() : 1;
            // The ring's jobs come before the overflow's.
            const std::size_t fromRing = std::min(take, m_nRingCount);
            const std::size_t size = m_Ring.size();
            if (whole) {
                inRing = fromRing;
                first = m_nRingHead;
                m_bRunningInRing = inRing > 0;
            } else {
                for (std::size_t i = 0; i < fromRing; ++i)
                    batch.push_back(std::move(m_Ring[(m_nRingHead + i) % size]));
            }
            // Slots behind the head are free at once unless a batch is running in the ring;
            // then they are freed with it.
            if (m_bRunningInRing)
                m_nRingHeld += fromRing;
            m_nRingHead = (m_nRingHead + fromRing) % size;
            m_nRingCount -= fromRing;
            if (const std::size_t fromOverflow = take - fromRing) {
                const auto end = m_Overflow.begin() + static_cast<std::ptrdiff_t>(fromOverflow);
                std::move(m_Overflow.begin(), end, std::back_inserter(batch));
                m_Overflow.erase(m_Overflow.begin(), end);
            }
            roomMade = m_nRoomWaiters > 0;
            ++m_nWorkersRunning;
        }
        if (roomMade)
            m_JobRoom.NotifyAll();
        if (inRing) {
            const std::size_t size = m_Ring.size();
            for (std::size_t i = 0, slot = first; i < inRing; ++i) {
                Job& job = m_Ring[slot];
                RunJob(job);
                job.keep.reset(); // a held connection goes now, not when the slot is next used
                if (++slot == size)
                    slot = 0;
            }
        }
        for (Job& job : batch)
            RunJob(job);
        batch.clear();
        {
            // The reader waits for the queue to shorten, never for slots: nobody to wake here.
            std::lock_guard lock(m_JobLock);
            if (inRing) {
                m_nRingHeld = 0;
                m_bRunningInRing = false;
            }
            --m_nWorkersRunning;
        }
    }
}

void IOCPS::RunReceived(received_job& job)
{
    try {
        ProcessReceivedJob(&job);
    } catch (...) {
        Log(L"a received job failed; the reader goes on");
    }
    ReleaseReceivedPackage(&job);
}

void IOCPS::RunJob(Job& job)
{
    try {
        if (job.disconnected)
            OnDisconnected(job.context);
        else
            ProcessReceivedJob(&job.job);
    } catch (...) {
        Log(L"a received job failed; the worker goes on");
    }
    // A handler that did not release its package must not keep its block from the pool.
    ReleaseReceivedPackage(&job.job);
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
    m_JobRoom.NotifyAll();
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
    auto frame = wirelink::EncodeFrame(body, size);
    bool sent = true;
    {
        std::lock_guard lock(context->m_SendLock);
        for (std::size_t done = 0; done < frame.size();) {
            const int n = send(context->m_Socket, reinterpret_cast<const char*>(frame.data() + done),
                               static_cast<int>(frame.size() - done), 0);
            if (n <= 0) {
                sent = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    // The frame is a copy of the body, passwords included: it goes back to the heap wiped.
    ::SecureZeroMemory(frame.data(), frame.size());
    return sent;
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
