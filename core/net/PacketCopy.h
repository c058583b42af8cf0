#pragma once
// The heap copy of a packet that the receive code posts to a window: WPARAM is the copy, LPARAM
// its length. The window owns the copy; ReceivedPacket frees it when it goes out of scope.
#include "core/net/PacketFields.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// Allocates the copy that travels in WPARAM.
std::uint8_t* MakePacketCopy(const std::uint8_t* packet, std::uint32_t length);
// The same, counted against the bytes in flight to `target` (posted and not yet freed); null,
// and nothing allocated, when the copy would take the window past kMaxBytesInFlight. A window
// with nothing in flight always gets its copy, however long, so no single packet is refused here.
std::uint8_t* MakeBoundedPacketCopy(const std::uint8_t* packet, std::uint32_t length, HWND target);
void ReleasePacketCopy(WPARAM copy);
// A window that stops reading its queue cannot make the program take the memory of everything
// posted to it.
inline constexpr std::size_t kMaxBytesInFlight = 16u << 20;
std::size_t BytesInFlight(HWND target);
// Frees the copies still queued to `target`, a window of this thread about to be destroyed, and
// drops what else is posted to it; a copy its handler holds now stays the handler's to free.
void ReleaseQueuedCopies(HWND target);

class ReceivedPacket {
public:
    ReceivedPacket(WPARAM wParam, LPARAM lParam)
        : m_pData(reinterpret_cast<std::uint8_t*>(wParam)), m_nLength(m_pData ? static_cast<std::uint32_t>(lParam) : 0)
    {
    }
    ~ReceivedPacket() { ReleasePacketCopy(reinterpret_cast<WPARAM>(m_pData)); }
    ReceivedPacket(const ReceivedPacket&) = delete;
    ReceivedPacket& operator=(const ReceivedPacket&) = delete;

    const std::uint8_t* data() const { return m_pData; }
    std::uint32_t size() const { return m_nLength; }

    template <class T> std::optional<T> Read(std::size_t offset) const { return ReadAt<T>(m_pData, m_nLength, offset); }

private:
    std::uint8_t* m_pData;
    std::uint32_t m_nLength;
};

// UM_RECEIVE_ERROR carries a heap report text in LPARAM; this takes it over and frees it.
std::wstring TakeReceiveErrorReport(LPARAM lParam);
