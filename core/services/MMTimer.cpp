#include "core/services/MMTimer.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

class SystemTickSource : public CTickSource {
public:
    UINT Begin(CMMTimer& timer, UINT periodMs, UINT resolutionMs) override
    {
        return timeSetEvent(periodMs, resolutionMs, &CMMTimer::TimerProc, reinterpret_cast<DWORD_PTR>(&timer),
                            TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
    }
    void End(UINT id) override { timeKillEvent(id); }
};

SystemTickSource g_SystemTicks;

} // namespace

CMMTimer::CMMTimer() : m_pSource(&g_SystemTicks)
{
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR && caps.wPeriodMin > 0)
        m_nResolution = caps.wPeriodMin;
}

CMMTimer::~CMMTimer()
{
    Stop();
}

bool CMMTimer::Start(UINT periodMs)
{
    if (m_bRunning)
        return true;
    // The period must be in place before the first tick can arrive.
    m_nPeriod = periodMs;
    UINT id = m_pSource->Begin(*this, periodMs, m_nResolution);
    if (id == 0)
        return false;
    m_nTimerId = id;
    m_bRunning = true;
    return true;
}

void CMMTimer::Stop()
{
    // Not under the listener lock: killing the timer waits for a tick in progress.
    if (m_bRunning) {
        m_pSource->End(m_nTimerId);
        m_bRunning = false;
        m_nTimerId = 0;
    }
}

void CMMTimer::AddListener(CMMTimerListener* listener)
{
    std::lock_guard lock(m_ListenerLock);
    m_Listeners.push_back(listener);
}

void CMMTimer::RemoveListener(CMMTimerListener* listener)
{
    std::lock_guard lock(m_ListenerLock);
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
}

void CMMTimer::Tick()
{
    m_nElapsed += m_nPeriod;
    ++m_nTickCount;
    NotifyListeners();
}

void CMMTimer::NotifyListeners()
{
    std::lock_guard lock(m_ListenerLock);
    for (CMMTimerListener* l : m_Listeners)
        l->OnTimer(*this);
}

void CALLBACK CMMTimer::TimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    reinterpret_cast<CMMTimer*>(user)->Tick();
}

void CMMTimer::SetTickSource(CTickSource* source)
{
    m_pSource = source ? source : &g_SystemTicks;
}
