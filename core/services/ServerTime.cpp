#include "core/services/ServerTime.h"

#include <ctime>
#include <cwchar>

namespace {
std::atomic<CServerTime*> g_ProcessClock{nullptr};
}

bool ServerLocalTime(std::int64_t t, struct tm& out)
{
    __time64_t v = t;
    return _localtime64_s(&out, &v) == 0;
}

CServerTime::CServerTime() : m_tTime(_time64(nullptr))
{
    m_Timer.AddListener(this);
}

CServerTime::~CServerTime()
{
    m_Timer.Stop();
    m_Timer.RemoveListener(this);
    CServerTime* self = this;
    g_ProcessClock.compare_exchange_strong(self, nullptr);
}

void CServerTime::Start()
{
    m_nKeepAlive.store(0);
    m_tTime.fetch_add(1);
    m_Timer.Start(1000);
}

void CServerTime::OnTimer(CMMTimer&)
{
    std::int64_t now = m_tTime.fetch_add(1) + 1;
    unsigned ticks = m_nKeepAlive.fetch_add(1) + 1;

    Sink* sink = m_pSink.load();
    struct tm local {};
    if (ServerLocalTime(now, local) && local.tm_sec == 1 && sink)
        sink->PostMinuteTick();
    const unsigned period = m_nKeepAliveTicks.load();
    if (ticks >= period) {
        if (sink)
            sink->SendKeepAlive();
        m_nKeepAlive.store(0);
    }
    if (sink)
        sink->CheckPeerSilence(2ull * period * 1000);
}

std::wstring CServerTime::GetTimeText() const
{
    struct tm local {};
    bool ok = ServerLocalTime(GetTime(), local);
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%02d:%02d:%02d", ok ? local.tm_hour : -1, ok ? local.tm_min : -1, ok ? local.tm_sec : -1);
    return buf;
}

CServerTime* CServerTime::ProcessClock()
{
    return g_ProcessClock.load();
}

void CServerTime::SetProcessClock(CServerTime* clock)
{
    g_ProcessClock.store(clock);
}
