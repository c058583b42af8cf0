#pragma once
// CMMTimer: a periodic multimedia timer that calls its listeners on every tick, on the
// timer's own thread.
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <vector>

class CMMTimer;

class CMMTimerListener {
public:
    virtual ~CMMTimerListener() = default;
    virtual void OnTimer(CMMTimer& timer) = 0;
};

// Where the ticks come from: the system's multimedia timer by default; tests put in
// their own and call CMMTimer::Tick themselves.
class CTickSource {
public:
    virtual ~CTickSource() = default;
    // Starts periodic ticks on `timer`; returns the timer id, 0 on failure.
    virtual UINT Begin(CMMTimer& timer, UINT periodMs, UINT resolutionMs) = 0;
    virtual void End(UINT id) = 0;
};

class CMMTimer {
public:
    CMMTimer();
    virtual ~CMMTimer();
    CMMTimer(const CMMTimer&) = delete;
    CMMTimer& operator=(const CMMTimer&) = delete;

    // Starts the periodic timer unless it runs; true when it runs afterwards.
    bool Start(UINT periodMs);
    void Stop();
    bool IsRunning() const { return m_bRunning; }

    void AddListener(CMMTimerListener* listener);
    void RemoveListener(CMMTimerListener* listener);

    // One tick: elapsed += period, tick count + 1, then the listeners.
    void Tick();
    void NotifyListeners();
    static void CALLBACK TimerProc(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    // The source of ticks; null puts back the system's. Set while the timer is stopped.
    void SetTickSource(CTickSource* source);

    UINT m_nTimerId = 0;
    UINT m_nPeriod = 0;
    UINT m_nElapsed = 0;
    UINT m_nTickCount = 0;
    bool m_bRunning = false;
    UINT m_nResolution = 1;

private:
    std::vector<CMMTimerListener*> m_Listeners;
    std::recursive_mutex m_ListenerLock;
    CTickSource* m_pSource;
};
