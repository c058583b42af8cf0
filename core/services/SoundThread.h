#pragma once
// CSoundThread: the queue of sound files. Each wake-up plays the oldest queued file and
// discards the rest, so a burst of requests gives one sound.
#include "core/services/Thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class CSoundPlay;

class CSoundThread : public CThread {
public:
    using Player = std::function<void(const std::wstring&)>;

    // Plays through `player`; empty: the process's player (see SetProcessPlayer).
    explicit CSoundThread(Player player = {});
    ~CSoundThread() override;

    // Queues a file name (any thread) and wakes the thread.
    void Enqueue(const std::wstring& path);
    void Run() override;
    // Takes the oldest name, plays it, then empties the queue.
    void PlayNext();
    // Sets the stop flag, wakes the thread and waits for it while dispatching messages.
    void Stop();

    std::size_t QueuedCount() const;

    // The player that sound threads use by default: the global state's.
    static void SetProcessPlayer(CSoundPlay* player);

    std::atomic<int> m_bStop{0};
    std::atomic<int> m_bFinished{0};

private:
    Player m_Player;
    std::deque<std::wstring> m_Queue;
    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
};
