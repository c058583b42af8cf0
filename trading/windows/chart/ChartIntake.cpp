#include "trading/windows/chart/ChartIntake.h"

#include "core/net/PacketFields.h"

namespace chart1301 {

void CChartIntake::EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (kind != kPushJobTicks || !bytes || IsRealtimeStopped())
        return;
    std::lock_guard lock(m_Lock);
    if (ReadText(bytes, length, 8, 13) != m_Code)
        return;
    if (m_Jobs.size() < kChartJobCap) {
        m_Jobs.emplace_back(bytes, bytes + length);
        return;
    }
    const ClockMinute at = m_Clock ? m_Clock() : ClockMinute{};
    for (const Fill& f : ReadFills(bytes, length))
        FoldTrade(m_Folded, at, m_nUnit, f.price, static_cast<std::uint32_t>(f.quantity));
}

CChartIntake::Taken CChartIntake::Drain()
{
    Taken taken;
    std::lock_guard lock(m_Lock);
    taken.jobs.swap(m_Jobs);
    taken.folded.swap(m_Folded);
    return taken;
}

void CChartIntake::Follow(const std::string& code, std::uint32_t unit)
{
    std::lock_guard lock(m_Lock);
    if (unit != m_nUnit || code != m_Code) {
        m_Jobs.clear();
        m_Folded.clear();
    }
    m_Code = code;
    m_nUnit = unit;
}

void CChartIntake::Stop()
{
    m_bStopped.store(true, std::memory_order_release);
    std::lock_guard lock(m_Lock);
    m_Jobs.clear();
    m_Folded.clear();
}

std::size_t CChartIntake::QueuedJobs() const
{
    std::lock_guard lock(m_Lock);
    return m_Jobs.size();
}

} // namespace chart1301
