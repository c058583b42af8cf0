#include "trading/ladder/frame/LadderIntake.h"

#include "core/net/LadderPushes.h"

#include <algorithm>
#include <array>
#include <cstring>

CLadderIntake::Slot::Slot(std::uint32_t size) : capacity(size), buffer(new std::uint8_t[size]()) {}

CLadderIntake::CLadderIntake(DropLog log, std::size_t jobLimit)
    : m_Depth(kDepthPushSize10), m_Price(kPricePushBytes), m_nJobLimit(std::max<std::size_t>(jobLimit, 2)),
      m_Log(std::move(log))
{
}

void CLadderIntake::JobList::DropOldest(std::size_t count)
{
    count = std::min(count, jobs.size());
    if (count == 0)
        return;
    const std::uint32_t cut = count < jobs.size() ? jobs[count].offset : static_cast<std::uint32_t>(bytes.size());
    bytes.erase(bytes.begin(), bytes.begin() + cut);
    jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(count));
    for (Job& job : jobs)
        job.offset -= cut;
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
    const bool fits = bytes && (kind == kPushJobTicks   ? IsTradePushValid(bytes, length)
                                : kind == kPushJobDepth ? IsDepthPushLength(length)
                                : kind == kPushJobPrice ? IsPricePushLength(length)
                                                        : false);
    if (!fits) {
        Drop("queued", kind, length);
        return;
    }
    std::lock_guard lock(m_ListLock);
    if (IsRealtimeStopped())
        return;
    // A drain this late shows the newest pushes, not a second of old ones: the older half goes
    // (once per half a list, so a push still costs a copy).
    if (m_Jobs.jobs.size() >= m_nJobLimit) {
        const std::size_t half = m_nJobLimit / 2;
        m_Jobs.DropOldest(half);
        m_nDropped += half;
    }
    const auto offset = static_cast<std::uint32_t>(m_Jobs.bytes.size());
    m_Jobs.bytes.insert(m_Jobs.bytes.end(), bytes, bytes + length);
    m_Jobs.jobs.push_back({kind, offset, length});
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

    std::size_t dropped = 0;
    m_Taken.Clear();
    {
        std::lock_guard lock(m_ListLock);
        std::swap(m_Jobs, m_Taken);
        std::swap(dropped, m_nDropped);
    }
    if (m_Taken.jobs.empty())
        return;
    if (dropped && m_Log)
        m_Log("ladder job list overflowed: " + std::to_string(dropped) +
              " older pushes dropped, the tick list rebuilt from the newest " + std::to_string(m_Taken.jobs.size()));
    sink.OnJobListTaken(dropped != 0);
    for (const JobList::Job& job : m_Taken.jobs) {
        if (IsRealtimeStopped())
            break;
        if (job.kind == kPushJobDepth || job.kind == kPushJobTicks || job.kind == kPushJobPrice)
            sink.DispatchJob(job.kind, m_Taken.bytes.data() + job.offset, job.length);
    }
    // The display's batch ends even when a job stopped the screen.
    sink.OnJobListDrained();
    m_Taken.Clear();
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
    JobList jobs;
    {
        std::lock_guard lock(m_ListLock);
        std::swap(jobs, m_Jobs);
        m_nDropped = 0;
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
    return m_Jobs.jobs.size();
}
