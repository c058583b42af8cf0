#include "core/net/ReplyQueue.h"

#include "core/net/PacketCopy.h"

#include <algorithm>

namespace {

// A buffer a burst grew is given back once the flow needs a quarter of it.
constexpr std::size_t kKeptBytes = 1u << 20;

template <class T> void ShrinkAfterBurst(std::vector<T>& buffer, std::size_t used)
{
    if (buffer.capacity() * sizeof(T) > kKeptBytes && used < buffer.capacity() / 4)
        std::vector<T>().swap(buffer);
}

} // namespace

CReplyQueue::CReplyQueue(std::initializer_list<std::uint32_t> messages, UINT wakeMessage)
    : m_Messages(messages), m_nWakeMessage(wakeMessage)
{
}

void CReplyQueue::SetWindow(HWND window)
{
    bool wake = false;
    {
        std::lock_guard lock(m_Lock);
        m_hWnd = window;
        wake = window && !m_Entries.empty() && !m_bWoken;
        m_bWoken = m_bWoken || wake;
    }
    if (wake && !::PostMessageW(window, m_nWakeMessage, 0, 0)) {
        std::lock_guard lock(m_Lock);
        m_bWoken = false;
    }
}

IReplyIntake::Taken CReplyQueue::PutReply(std::uint32_t message, const std::uint8_t* bytes, std::uint32_t length)
{
    if (std::find(m_Messages.begin(), m_Messages.end(), message) == m_Messages.end())
        return Taken::NotTaken;
    HWND wake = nullptr;
    {
        std::lock_guard lock(m_Lock);
        if (m_bClosed)
            return Taken::Closed;
        // The bound of a window's posted copies: an empty queue takes any one reply.
        if (!m_Bytes.empty() && m_Bytes.size() + length > kMaxBytesInFlight)
            return Taken::Full;
        m_Entries.push_back({message, length, m_Bytes.size()});
        if (length)
            m_Bytes.insert(m_Bytes.end(), bytes, bytes + length);
        if (!m_bWoken && m_hWnd) {
            m_bWoken = true;
            wake = m_hWnd;
        }
    }
    // A failed post leaves the next reply to try again.
    if (wake && !::PostMessageW(wake, m_nWakeMessage, 0, 0)) {
        std::lock_guard lock(m_Lock);
        m_bWoken = false;
    }
    return Taken::Queued;
}

const std::vector<CReplyQueue::Reply>& CReplyQueue::Take()
{
    ShrinkAfterBurst(m_TakenBytes, m_TakenBytes.size());
    ShrinkAfterBurst(m_TakenEntries, m_TakenEntries.size());
    m_TakenBytes.clear();
    m_TakenEntries.clear();
    {
        std::lock_guard lock(m_Lock);
        m_Bytes.swap(m_TakenBytes);
        m_Entries.swap(m_TakenEntries);
        m_bWoken = false;
    }
    m_Taken.clear();
    for (const Entry& e : m_TakenEntries)
        m_Taken.push_back({e.message, m_TakenBytes.data() + e.offset, e.size});
    return m_Taken;
}

void CReplyQueue::Close()
{
    {
        std::lock_guard lock(m_Lock);
        m_bClosed = true;
        m_hWnd = nullptr;
        std::vector<std::uint8_t>().swap(m_Bytes);
        std::vector<Entry>().swap(m_Entries);
    }
    m_Taken.clear();
    std::vector<std::uint8_t>().swap(m_TakenBytes);
    std::vector<Entry>().swap(m_TakenEntries);
}

std::size_t CReplyQueue::Waiting() const
{
    std::lock_guard lock(m_Lock);
    return m_Entries.size();
}

std::size_t CReplyQueue::BytesWaiting() const
{
    std::lock_guard lock(m_Lock);
    return m_Bytes.size();
}
