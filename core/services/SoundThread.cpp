#include "core/services/SoundThread.h"

#include "core/services/SoundPlay.h"

#include <objbase.h>

namespace {
std::atomic<CSoundPlay*> g_ProcessPlayer{nullptr};
}

void CSoundThread::SetProcessPlayer(CSoundPlay* player)
{
    g_ProcessPlayer.store(player);
}

CSoundThread::CSoundThread(Player player) : m_Player(std::move(player))
{
    if (!m_Player)
        m_Player = [](const std::wstring& path) {
            if (CSoundPlay* p = g_ProcessPlayer.load())
                p->Play(path);
        };
}

CSoundThread::~CSoundThread()
{
    if (m_hThread && !m_bFinished.load())
        Stop();
}

void CSoundThread::Enqueue(const std::wstring& path)
{
    {
        std::lock_guard lock(m_Lock);
        m_Queue.push_back(path);
    }
    m_Wake.notify_one();
}

std::size_t CSoundThread::QueuedCount() const
{
    std::lock_guard lock(m_Lock);
    return m_Queue.size();
}

void CSoundThread::Stop()
{
    {
        std::lock_guard lock(m_Lock);
        m_bStop.store(1);
    }
    m_Wake.notify_one();
    WaitWithMessagePump();
}

void CSoundThread::Run()
{
    // The MPEGVideo device is built on COM objects.
    HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        {
            std::unique_lock lock(m_Lock);
            m_Wake.wait(lock, [this] { return m_bStop.load() || !m_Queue.empty(); });
            if (m_bStop.load())
                break;
        }
        PlayNext();
        Sleep(0);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    m_bFinished.store(1);
}

void CSoundThread::PlayNext()
{
    std::wstring name;
    {
        std::lock_guard lock(m_Lock);
        if (m_Queue.empty())
            return;
        name = m_Queue.front();
    }
    m_Player(name);
    std::lock_guard lock(m_Lock);
    m_Queue.clear();
}
