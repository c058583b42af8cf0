#include "trading/ladder/frame/LadderIntake.h"

#include "core/net/LadderPushes.h"

#include <array>
#include <cstring>

CLadderIntake::Slot::Slot(std::uint32_t size) : capacity(size), buffer(new std::uint8_t[size]())
{
}

CLadderIntake::CLadderIntake(DropLog log) : m_Depth(kDepthPushSize10), m_Price(kPricePushBytes), m_Log(std::move(log))
{
}

CLadderIntake::~CLadderIntake() = default;

void CLadderIntake::Drop(const char* what, int kind, std::uint32_t length)
{
    if (m_Log)
        m_Log(std::string("ladder ") + what + " push dropped: kind " + std::to_string(kind) + ", " +
              std::to_string(length) + " bytes");
}

void CLadderIntake::Put(Slot& slot, int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    std::lock_guard lock(slot.lock);
    // Tested under the slot lock: a screen that stops or frees its slots meanwhile is not written.
    if (IsRealtimeStopped() || !slot.buffer)
        return;
    std::memcpy(slot.buffer.get(), bytes, length);
    slot.kind = kind;
    slot.length = length;
    slot.dirty = true;
}

void CLadderIntake::PutLatestJob(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsDepthPushLength(length)) {
        Drop("depth", kind, length);
        return;
    }
    Put(m_Depth, kind, bytes, length);
}

void CLadderIntake::PutLatestJob2(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsPricePushLength(length)) {
        Drop("price", kind, length);
        return;
    }
    Put(m_Price, kind, bytes, length);
}

void CLadderIntake::EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (IsRealtimeStopped())
        return;
    const bool fits = bytes && (kind == kLadderJobTicks    ? IsTradePushValid(bytes, length)
                                : kind == kLadderJobDepth ? IsDepthPushLength(length)
                                : kind == kLadderJobPrice ? IsPricePushLength(length)
                                                          : false);
    if (!fits) {
        Drop("queued", kind, length);
        return;
    }
    // The node and its copy are made before the lock; under it the node is only linked in.
    std::list<Job> node;
    node.push_back(Job{kind, std::vector<std::uint8_t>(bytes, bytes + length)});
    std::lock_guard lock(m_ListLock);
    if (IsRealtimeStopped())
        return;
    m_Jobs.splice(m_Jobs.end(), node);
}

void CLadderIntake::DrainJobQueue(ILadderJobSink& sink)
{
    if (m_bDraining)
        return;
    m_bDraining = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_bDraining};

    if (IsRealtimeStopped()) {
        ClearJobQueue();
        return;
    }

    // Price before depth, both before the queued ticks; each slot at most once a drain.
    std::array<std::uint8_t, kDepthPushSize10> copy;
    int kind = 0;
    if (const std::uint32_t n = Take(m_Price, copy.data(), kind, false); n && !IsRealtimeStopped())
        sink.DispatchJob(kind, copy.data(), n);
    // A snapshot that comes before the display can show it waits in its slot; a newer push
    // overwrites it there.
    const bool holdSnapshot = !sink.IsReadyToShowDepth();
    if (const std::uint32_t n = Take(m_Depth, copy.data(), kind, holdSnapshot); n && !IsRealtimeStopped())
        sink.DispatchJob(kind, copy.data(), n);

    std::list<Job> jobs;
    {
        std::lock_guard lock(m_ListLock);
        jobs.splice(jobs.end(), m_Jobs);
    }
    if (jobs.empty())
        return;
    for (const Job& job : jobs) {
        if (IsRealtimeStopped())
            return;
        if (job.kind == kLadderJobDepth || job.kind == kLadderJobTicks || job.kind == kLadderJobPrice)
            sink.DispatchJob(job.kind, job.bytes.data(), static_cast<std::uint32_t>(job.bytes.size()));
    }
    sink.OnJobListDrained();
}

std::uint32_t CLadderIntake::Take(Slot& slot, std::uint8_t* out, int& kind, bool holdSnapshot)
{
    std::lock_guard lock(slot.lock);
    if (!slot.dirty || !slot.buffer)
        return 0;
    std::int32_t marker;
    std::memcpy(&marker, slot.buffer.get() + 4, sizeof marker);
    if (holdSnapshot && marker == QUOTE_SNAPSHOT_MARKER)
        return 0;
    std::memcpy(out, slot.buffer.get(), slot.length);
    kind = slot.kind;
    slot.dirty = false;
    return slot.length;
}

void CLadderIntake::ClearJobQueue()
{
    std::list<Job> jobs;
    {
        std::lock_guard lock(m_ListLock);
        jobs.splice(jobs.end(), m_Jobs);
    }
}

void CLadderIntake::Stop()
{
    m_bStopped.store(true, std::memory_order_release);
    ClearJobQueue();
}

void CLadderIntake::ReleaseSlots()
{
    for (Slot* slot : {&m_Depth, &m_Price}) {
        std::unique_ptr<std::uint8_t[]> freed;
        std::lock_guard lock(slot->lock);
        freed.swap(slot->buffer);
        slot->dirty = false;
    }
}

bool CLadderIntake::IsDepthPending() const
{
    std::lock_guard lock(m_Depth.lock);
    return m_Depth.dirty;
}

bool CLadderIntake::IsPricePending() const
{
    std::lock_guard lock(m_Price.lock);
    return m_Price.dirty;
}

std::size_t CLadderIntake::GetQueuedJobCount() const
{
    std::lock_guard lock(m_ListLock);
    return m_Jobs.size();
}
