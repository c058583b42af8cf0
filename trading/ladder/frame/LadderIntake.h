#pragma once
// The real-time intake of a quote ladder (1201, 2101). Network worker threads write the newest
// depth and price push into two fixed slots and append trade-tick pushes to a job list; the
// screen's 50 ms timer drains them on the user-interface thread.
//
// The drain holds a slot or list lock only to copy the slot or take the whole list; it decodes
// and paints after releasing it, so a receive thread never waits on a paint, and a paint (or a
// stop order it fires) never runs under a lock the receive side holds. The receive side calls in
// with the registry lock held, which the stop check and the order store's screen walk take too.
// Win32-free.
#include "core/net/ScreenIntake.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The most jobs the list holds. A drain that comes later than that many pushes finds the newest
// half of them; the older half was dropped, and the screen rebuilds its tick list from what is
// left (the slots always hold the newest depth and price).
inline constexpr std::size_t kLadderJobLimit = 8192;

// What the drain hands its jobs to: the screen's job processor.
class ILadderJobSink {
public:
    virtual ~ILadderJobSink() = default;
    // A depth snapshot (marker 50) stays in its slot until this is true.
    virtual bool IsReadyToShowDepth() const = 0;
    // Before the jobs a drain took from the list; `overflowed` when older ones were dropped.
    virtual void OnJobListTaken(bool overflowed) { (void)overflowed; }
    // The bytes are the drain's copy, valid for the call only.
    virtual void DispatchJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
    // After a drain that took jobs from the list: the tick list repaints once.
    virtual void OnJobListDrained() = 0;
};

class CLadderIntake : public ILadderIntake {
public:
    using DropLog = std::function<void(const std::string&)>;

    explicit CLadderIntake(DropLog log = {}, std::size_t jobLimit = kLadderJobLimit);
    ~CLadderIntake() override;
    CLadderIntake(const CLadderIntake&) = delete;
    CLadderIntake& operator=(const CLadderIntake&) = delete;

    // Receive side (network worker threads).
    bool IsRealtimeStopped() const override { return m_bStopped.load(std::memory_order_acquire); }
    void PutLatestJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void PutLatestJob2(int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;

    // User-interface thread. The drain is not re-entered: a call from inside a job returns.
    void DrainJobQueue(ILadderJobSink& sink);
    void ClearJobQueue();
    // Sets the stopped flag (never cleared again) and empties the list.
    void Stop();
    // Frees both slots; a push arriving afterwards finds no slot and is dropped.
    void ReleaseSlots();

    bool IsDepthPending() const;
    bool IsPricePending() const;
    std::size_t GetQueuedJobCount() const;

private:
    struct Slot {
        mutable std::mutex lock;
        bool dirty = false;
        int kind = 0;
        std::uint32_t length = 0;
        std::uint32_t capacity;
        std::unique_ptr<std::uint8_t[]> buffer;
        explicit Slot(std::uint32_t size);
    };
    // Queued pushes back to back in one buffer: a push costs a copy, not an allocation, and a
    // drain takes the whole list by a swap.
    struct JobList {
        struct Job {
            int kind;
            std::uint32_t offset, length;
        };
        std::vector<std::uint8_t> bytes;
        std::vector<Job> jobs;
        void Clear()
        {
            bytes.clear();
            jobs.clear();
        }
        // Drops the oldest `count` jobs.
        void DropOldest(std::size_t count);
    };

    void Put(Slot& slot, int kind, const std::uint8_t* bytes, std::uint32_t length);
    // Copies a dirty slot out (at most its capacity) and clears it; 0 when there is nothing to take.
    std::uint32_t Take(Slot& slot, std::uint8_t* out, int& kind, bool holdSnapshot);
    void Drop(const char* what, int kind, std::uint32_t length);

    std::atomic<bool> m_bStopped{false};
    Slot m_Depth;
    Slot m_Price;
    mutable std::mutex m_ListLock;
    JobList m_Jobs;             // under m_ListLock
    std::size_t m_nDropped = 0; // jobs dropped since the last drain, under m_ListLock
    JobList m_Taken;            // the drain's, emptied (its room kept) after each
    std::size_t m_nJobLimit;
    bool m_bDraining = false;
    DropLog m_Log;
};
