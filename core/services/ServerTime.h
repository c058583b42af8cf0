#pragma once
// CServerTime: the trading server's clock. Set from the login reply and every keep-alive
// reply, advanced one second per multimedia-timer tick in between; the ticks also keep
// the connection alive and tell the main window when a minute begins.
#include "core/services/MMTimer.h"

#include <atomic>
#include <cstdint>
#include <string>

class CServerTime : public CMMTimerListener {
public:
    // Where the clock's ticks lead; the global state connects them to the main window
    // and the network client.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void PostMinuteTick() = 0; // UM_MINUTE_TICK to the main window
        virtual void SendKeepAlive() = 0;  // PKT_KEEPALIVE_REQ on the current connection
        // Every tick: a server that has sent nothing for `limitMs` is taken as gone.
        virtual void CheckPeerSilence(std::uint64_t limitMs) { (void)limitMs; }
    };

    static constexpr int kKeepAliveTicks = 31;

    CServerTime();
    ~CServerTime() override;

    // Resets the keep-alive count, advances the time one second and starts the
    // one-second timer when it is not running.
    void Start();
    void OnTimer(CMMTimer& timer) override;

    // Seconds since 1970-01-01 00:00 UTC; read and written whole from any thread.
    std::int64_t GetTime() const { return m_tTime.load(); }
    void SetTime(std::int64_t t) { m_tTime.store(t); }
    // "%02d:%02d:%02d" in local time.
    std::wstring GetTimeText() const;

    void SetSink(Sink* sink) { m_pSink.store(sink); }
    CMMTimer& Timer() { return m_Timer; }
    unsigned KeepAliveCount() const { return m_nKeepAlive.load(); }
    // Seconds between keep-alives (31); a server silent for two of them is taken as gone.
    void SetKeepAliveTicks(unsigned ticks) { m_nKeepAliveTicks.store(ticks ? ticks : 1); }
    unsigned KeepAliveTicks() const { return m_nKeepAliveTicks.load(); }

    // The clock that the log writer and others date by when no other is given: the global
    // state's. Null before it is built.
    static CServerTime* ProcessClock();
    static void SetProcessClock(CServerTime* clock);

private:
    std::atomic<std::int64_t> m_tTime;
    std::atomic<unsigned> m_nKeepAlive{0};
    std::atomic<unsigned> m_nKeepAliveTicks{kKeepAliveTicks};
    CMMTimer m_Timer;
    std::atomic<Sink*> m_pSink{nullptr};
};

// Local calendar time of a server time; false when it cannot be converted.
bool ServerLocalTime(std::int64_t t, struct tm& out);
