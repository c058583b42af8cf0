#include "trading/windows/stoploss/User1208Thread.h"

void CLatestPrices::Put(const std::string& code, double price)
{
    std::lock_guard lock(m_Lock);
    m_Latest[code] = price;
}

bool CLatestPrices::SwapIntoBatch()
{
    std::lock_guard lock(m_Lock);
    if (m_Latest.empty())
        return false;
    for (const auto& [code, price] : m_Latest)
        m_Batch[code] = price;
    m_Latest.clear();
    if (m_bPosted)
        return false;
    m_bPosted = true;
    return true;
}

std::map<std::string, double> CLatestPrices::TakeBatch()
{
    std::lock_guard lock(m_Lock);
    m_bPosted = false;
    return std::exchange(m_Batch, {});
}

void CLatestPrices::Clear()
{
    std::lock_guard lock(m_Lock);
    m_Latest.clear();
    m_Batch.clear();
}

std::size_t CLatestPrices::Pending() const
{
    std::lock_guard lock(m_Lock);
    return m_Latest.size() + m_Batch.size();
}

void CUser1208Thread::Run()
{
    while (!m_nStop.load()) {
        if (m_Prices.SwapIntoBatch() && !::PostMessageW(m_hOwner, m_nMessage, 0, 0))
            m_Prices.TakeBatch(); // the window is gone: nobody will take it
        ::Sleep(kPeriodMs);
    }
    m_nFinished.store(1);
}

bool CUser1208Thread::StartMonitor()
{
    if (!Start())
        return false;
    ::SetThreadPriority(m_hThread, kPriority);
    return true;
}

void CUser1208Thread::StopAndWait()
{
    m_nStop.store(1);
    WaitWithMessagePump();
}
