#pragma once
// A lock and a condition whose waits stay inside the process: the system's slim reader/writer
// lock and condition variable. Under Wine they wait on the address itself, with no round trip to
// the server; the C runtime's mutex and condition wait on events and semaphores, which cost one
// on every contended lock, every wait and every wake.
#include <windows.h>

#include <mutex>

namespace wirelink {

// An exclusive lock for std::lock_guard and std::unique_lock; not recursive.
class SlimLock {
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    void lock() { AcquireSRWLockExclusive(&m_Lock); }
    bool try_lock() { return TryAcquireSRWLockExclusive(&m_Lock) != 0; }
    void unlock() { ReleaseSRWLockExclusive(&m_Lock); }

private:
    friend class SlimCondition;
    SRWLOCK m_Lock = SRWLOCK_INIT;
};

class SlimCondition {
public:
    SlimCondition() = default;
    SlimCondition(const SlimCondition&) = delete;
    SlimCondition& operator=(const SlimCondition&) = delete;

    // Waits, with `held` locked, until `ready()` holds.
    template <class Ready> void Wait(std::unique_lock<SlimLock>& held, Ready ready)
    {
        while (!ready())
            SleepConditionVariableSRW(&m_Condition, &held.mutex()->m_Lock, INFINITE, 0);
    }
    void NotifyAll() { WakeAllConditionVariable(&m_Condition); }

private:
    CONDITION_VARIABLE m_Condition = CONDITION_VARIABLE_INIT;
};

} // namespace wirelink
