#pragma once
// The send stamps of the pushes that reached a screen's intake, kept until the next tick takes
// them. Room for them is made before a run, so noting one allocates nothing while private bytes
// are watched; a tick that finds the room full loses the stamps past it, not the pushes.
#include "core/net/LadderPushes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace bench {

// Spare bytes of the pushes that no reader looks at, where the push sender writes a send time:
// the first ask level's of a quote (171, 174), the ones after the volume of a price (173).
inline constexpr std::uint32_t kDepthStampAt = offsetof(depth_push, ask) + offsetof(depth_level, reserved);
inline constexpr std::uint32_t kPriceStampAt = offsetof(price_push, reserved);

inline std::uint32_t PushType(const std::uint8_t* bytes)
{
    std::uint32_t type;
    std::memcpy(&type, bytes, 4);
    return type;
}

class StampLog {
public:
    explicit StampLog(std::size_t room = 1 << 20)
    {
        m_arrived.reserve(room);
        m_taken.reserve(room);
    }
    // From the receive worker.
    void Note(std::uint32_t stamp)
    {
        std::lock_guard lock(m_lock);
        if (m_arrived.size() < m_arrived.capacity())
            m_arrived.push_back(stamp);
    }
    // The stamps noted since the last call, until the next.
    const std::vector<std::uint32_t>& Take()
    {
        m_taken.clear();
        std::lock_guard lock(m_lock);
        m_taken.swap(m_arrived);
        return m_taken;
    }

private:
    std::mutex m_lock;
    std::vector<std::uint32_t> m_arrived, m_taken;
};

} // namespace bench
