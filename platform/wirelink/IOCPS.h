#pragma once
// IOCPS: the connection engine of the network client library. It owns the sockets, one reader
// thread per connection that cuts the stream into packages, and the worker threads that run the
// received jobs in arrival order. With one worker, a reader that finds nothing queued and nothing
// running runs its read's jobs itself; jobs never run on two threads at once, and always in
// arrival order. Subclasses override the notifications.
#include <winsock2.h>

#include "platform/wirelink/SlimLock.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CReceiveBlock;
class CReceivePool;
class ClientContext;

// One received package as the reader cut it: its bytes lie in place in a receive block of the
// connection, which the package holds until it is released.
struct CIOCPBuffer {
    std::uint32_t m_nKey = 0;
    const std::uint8_t* m_pData = nullptr;
    std::uint32_t m_nSize = 0;
    CReceiveBlock* m_pBlock = nullptr;
    // Cut by the connection's reader in the read under way: its job joins that read's jobs.
    bool m_bInRead = false;
};

// What the worker hands to the job handler. Kind 5 is one received package. `block` is what
// the buffer key looks up: the job handler releases it through IOCPS::ReleaseReceivedPackage.
// It is null for a package its reader runs as it cuts it: the bytes last until the handler returns.
struct received_job {
    std::uint32_t kind = 0;
    std::uint32_t connectionId = 0;
    std::uint32_t packetType = 0;
    std::uint32_t payloadSize = 0;
    std::uint32_t bufferKey = 0;
    const std::uint8_t* payload = nullptr;
    CReceiveBlock* block = nullptr;
};

// Receive blocks of one connection. The reader takes them and the worker gives them back when
// their last package is released, so in a steady feed the same few blocks go round and no
// package costs an allocation on one thread and a free on another.
class CReceivePool {
public:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    CReceivePool() = default;
    CReceivePool(const CReceivePool&) = delete;
    CReceivePool& operator=(const CReceivePool&) = delete;
    ~CReceivePool();

    // A block of at least `capacity` bytes, held once (by the reader). While it is held the
    // block keeps `owner`, the connection whose pool this is, alive.
    CReceiveBlock* Take(std::size_t capacity, std::shared_ptr<ClientContext> owner);
    // Drops one hold; the last one returns the block to the pool.
    static void Release(CReceiveBlock* block);
    std::size_t BlocksMade() const { return m_nMade; }

private:
    friend class CReceiveBlock;
    void Return(CReceiveBlock* block);

    static constexpr std::size_t kKeepFree = 8;
    std::mutex m_Lock; // taken once per block, never per package
    std::vector<CReceiveBlock*> m_Free;
    std::atomic<std::size_t> m_nMade{0};
};

class CReceiveBlock {
public:
    std::uint8_t* Data() { return m_Data.get(); }
    std::size_t Capacity() const { return m_nCapacity; }
    // True when nobody but the holder that asks holds the block.
    bool HeldOnce() const { return m_nHolds.load(std::memory_order_acquire) == 1; }
    void Hold(int count) { m_nHolds.fetch_add(count, std::memory_order_relaxed); }

private:
    friend class CReceivePool;
    CReceiveBlock(CReceivePool* pool, std::size_t capacity)
        : m_pPool(pool), m_nCapacity(capacity), m_Data(new std::uint8_t[capacity])
    {
    }
    CReceivePool* m_pPool;
    std::size_t m_nCapacity;
    std::unique_ptr<std::uint8_t[]> m_Data;
    std::atomic<int> m_nHolds{0};
    std::shared_ptr<ClientContext> m_Owner; // set while the block is out of the pool
};

// One connection. The first word is the connection id; the two user words are the subclass's.
class ClientContext : public std::enable_shared_from_this<ClientContext> {
public:
    std::uint32_t m_nId = 0;
    std::uint32_t m_nUserWord[2] = {0, 0};
    std::recursive_mutex m_Lock;
    // Outlives every package cut from it: each queued job holds the context.
    CReceivePool m_ReceivePool;
    // Its blocks keep the context alive while a package cut from them is queued or running.

    ~ClientContext();

private:
    friend class IOCPS;
    SOCKET m_Socket = INVALID_SOCKET;
    std::mutex m_SendLock;
    std::atomic<bool> m_bClosing{false};
    std::uint32_t m_nNextBufferKey = 0;
    std::thread::id m_ReaderId;
    std::vector<received_job> m_Pending; // jobs of the current read, queued together
    bool m_bReaderTurn = false;          // the reader runs the jobs of the read under way itself
};

inline constexpr std::uint32_t kJobPackageReceived = 5;

class IOCPS {
public:
    IOCPS();
    IOCPS(const IOCPS&) = delete;
    IOCPS& operator=(const IOCPS&) = delete;
    virtual ~IOCPS();

    // Notifications a client overrides.
    virtual void ProcessReceivedJob(received_job* job);
    virtual void OnConnected(ClientContext* context);
    virtual void OnNewContext(ClientContext* context);
    virtual void OnDisconnected(ClientContext* context);
    virtual void NotifyFileCompleted(ClientContext*) {}
    virtual void NotifyReceivedPackage(CIOCPBuffer* buffer, int size, ClientContext* context);
    virtual void NotifyContextRelease(ClientContext*) {}
    virtual void NotifyWriteCompleted(ClientContext*) {}
    virtual void OnLogText(const std::wstring& text);

    // Callers pass nine tuning values; the engine sizes its own pools and ignores them. Nonzero on success.
    int Start(int, int, int, int, int, int, int, int, int);
    void Stop();
    void SetWorkers(int count);
    // Opens a connection (blocking); nonzero on success. OnConnected follows on the reader thread.
    int Connect(const std::wstring& host, int port);
    bool IsStarted() const { return m_bStarted; }
    int GetNumberOfConnections() const;
    // Closes every connection. A close asked for locally raises no OnDisconnected.
    void DisconnectAll();
    // The live context of a connection id, or null once it has gone.
    std::shared_ptr<ClientContext> FindClient(std::uint32_t id) const;
    std::wstring GetHostIP() const;
    std::wstring GetVersion() const;
    void SetVersion(const std::wstring& version);

    // Frames outside [8, max] close the connection as a protocol error.
    void SetMaxFrameSize(std::size_t bytes) { m_nMaxFrame = bytes; }
    std::size_t GetMaxFrameSize() const { return m_nMaxFrame; }
    // Received jobs waiting beyond this many make the reader wait, so a flood is held back by TCP
    // instead of growing the queue without bound. Set before connecting.
    void SetMaxQueuedJobs(std::size_t jobs);

    // Gives a received package's bytes back to its receive block; a second call does nothing.
    // The worker releases whatever the job handler did not.
    static void ReleaseReceivedPackage(received_job* job);

protected:
    // Sends one package on a connection; serialised per connection, safe from any thread.
    bool SendPackage(std::uint32_t connectionId, const std::uint8_t* body, std::size_t size);
    // Queues a received package for the workers (used by NotifyReceivedPackage). The packages of
    // one read go to the workers together, so a burst costs one wake-up, not one per package.
    void QueueReceivedJob(const received_job& job, ClientContext* context);

private:
    // A received package's job names its connection without holding it: the package's block
    // does, so queueing a job touches no reference count shared with the worker.
    struct Job {
        received_job job;
        ClientContext* context = nullptr;
        std::shared_ptr<ClientContext> keep; // the disconnect notification, and jobs queued by others
        bool disconnected = false;
    };

    void ReaderLoop(std::shared_ptr<ClientContext> context);
    void WorkerLoop();
    void RunJob(Job& job);
    void RunReceived(received_job& job);
    void TakeFromReader(received_job& job, ClientContext* context);
    // Under m_JobLock: true when the reader may run its read's jobs itself (nothing queued, none
    // running, one worker); it then holds the turn until EndReaderTurn.
    bool TakeReaderTurn();
    void EndReaderTurn();
    void PushJob(Job&& job, bool wait);
    // Under m_JobLock: appends a job; true when a sleeping worker must be woken.
    bool AppendJob(Job&& job);
    bool ShouldWake(bool wasEmpty) const;
    std::size_t QueuedJobs() const { return m_nRingCount + m_Overflow.size(); }
    void WakeWorker();
    void FlushPending(const std::shared_ptr<ClientContext>& context);
    void Log(const std::wstring& text);
    void JoinReaders(bool all);

    std::atomic<bool> m_bStarted{false};
    bool m_bWinsock = false;
    std::atomic<int> m_nWorkers{1};
    std::size_t m_nMaxFrame;
    std::size_t m_nMaxQueued = 4096;
    std::atomic<std::uint32_t> m_nNextId{1};

    mutable std::mutex m_ContextLock;
    std::map<std::uint32_t, std::shared_ptr<ClientContext>> m_Contexts;

    std::mutex m_ReaderLock;
    std::vector<std::thread> m_Readers;

    // The queue is a ring of slots made once, so queueing a job allocates nothing; past its
    // size only a closing connection's last jobs go on, to the overflow. A sleeping worker is
    // woken only when jobs arrive at an empty queue: one wake-up per batch.
    wirelink::SlimLock m_JobLock;
    std::vector<Job> m_Ring;
    std::size_t m_nRingHead = 0;
    std::size_t m_nRingCount = 0;
    // Slots behind the head that are not yet free: the jobs a worker is running in place (with
    // one worker the whole backlog runs where it lies, copied nowhere), and any taken after them.
    // The ring has room for the bound's waiting jobs besides such a batch.
    std::size_t m_nRingHeld = 0;
    bool m_bRunningInRing = false;
    // With one worker, jobs run on one thread at a time: the worker's batch, or a reader's read
    // run by the reader itself.
    int m_nWorkersRunning = 0;
    bool m_bReaderRunning = false;
    std::vector<Job> m_Overflow;
    // Counts the wake-ups: a sleeping worker waits on it changing (WaitOnAddress, which Wine
    // serves without a round trip to its server, unlike an event).
    volatile LONG m_nJobSignal = 0;
    wirelink::SlimCondition m_JobRoom; // the reader waits here under a flood only
    int m_nRoomWaiters = 0;
    int m_nIdleWorkers = 0;
    bool m_bStopWorkers = false;
    std::vector<std::thread> m_Workers;

    mutable std::mutex m_VersionLock;
    std::wstring m_strVersion = L"1.0.0.0";
};
