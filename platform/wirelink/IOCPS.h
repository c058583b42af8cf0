#pragma once
// IOCPS: the connection engine of the network client library. It owns the sockets, one reader
// thread per connection that cuts the stream into packages, and the worker threads that run the
// received jobs in arrival order. Subclasses override the notifications.
#include <winsock2.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One received package, kept by its connection context until the job handler releases it.
struct CIOCPBuffer {
    std::uint32_t m_nKey = 0;
    std::vector<std::uint8_t> m_Data;
};

// What the worker hands to the job handler. Kind 5 is one received package.
struct received_job {
    std::uint32_t kind = 0;
    std::uint32_t connectionId = 0;
    std::uint32_t packetType = 0;
    std::uint32_t payloadSize = 0;
    std::uint32_t bufferKey = 0;
    const std::uint8_t* payload = nullptr;
};

// One connection. The first word is the connection id; the two user words are the subclass's.
class ClientContext : public std::enable_shared_from_this<ClientContext> {
public:
    std::uint32_t m_nId = 0;
    std::uint32_t m_nUserWord[2] = {0, 0};
    std::recursive_mutex m_Lock; // guards m_ReceiveBuffers
    std::map<std::uint32_t, std::unique_ptr<CIOCPBuffer>> m_ReceiveBuffers;

    ~ClientContext();

private:
    friend class IOCPS;
    SOCKET m_Socket = INVALID_SOCKET;
    std::mutex m_SendLock;
    std::atomic<bool> m_bClosing{false};
    std::uint32_t m_nNextBufferKey = 0;
    std::thread::id m_ReaderId;
    std::vector<received_job> m_Pending; // jobs of the current read, queued together
};

inline constexpr std::uint32_t kJobPackageReceived = 5;

class IOCPS {
public:
    IOCPS();
    IOCPS(const IOCPS&) = delete;
    IOCPS& operator=(const IOCPS&) = delete;
    virtual ~IOCPS();

    // Notifications, in the order of the original table.
    virtual void ProcessReceivedJob(received_job* job);
    virtual void OnConnected(ClientContext* context);
    virtual void OnNewContext(ClientContext* context);
    virtual void OnDisconnected(ClientContext* context);
    virtual void NotifyFileCompleted(ClientContext*) {}
    virtual void NotifyReceivedPackage(CIOCPBuffer* buffer, int size, ClientContext* context);
    virtual void NotifyContextRelease(ClientContext*) {}
    virtual void NotifyWriteCompleted(ClientContext*) {}
    virtual void OnLogText(const std::wstring& text);

    // The nine tuning values of the original engine are accepted and ignored; nonzero on success.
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
    // instead of growing the queue without bound.
    void SetMaxQueuedJobs(std::size_t jobs) { m_nMaxQueued = jobs ? jobs : 1; }

protected:
    // Sends one package on a connection; serialised per connection, safe from any thread.
    bool SendPackage(std::uint32_t connectionId, const std::uint8_t* body, std::size_t size);
    // Queues a received package for the workers (used by NotifyReceivedPackage). The packages of
    // one read go to the workers together, so a burst costs one wake-up, not one per package.
    void QueueReceivedJob(const received_job& job, ClientContext* context);

private:
    struct Job {
        received_job job;
        std::shared_ptr<ClientContext> context; // keeps the payload alive while the job runs
        bool disconnected = false;
    };

    void ReaderLoop(std::shared_ptr<ClientContext> context);
    void WorkerLoop();
    void RunJob(Job& job);
    void PushJob(Job&& job, bool wait);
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

    std::mutex m_JobLock;
    std::condition_variable m_JobReady;
    std::condition_variable m_JobRoom;
    std::deque<Job> m_Jobs;
    int m_nIdleWorkers = 0;
    bool m_bStopWorkers = false;
    std::vector<std::thread> m_Workers;

    mutable std::mutex m_VersionLock;
    std::wstring m_strVersion = L"1.0.0.0";
};
