#include "core/net/PacketCopy.h"

#include <map>
#include <mutex>
#include <unordered_set>

namespace {

// Each copy starts with who it was counted against; the caller sees only the bytes after it.
struct alignas(16) CopyHeader {
    HWND target;
    std::uint32_t length;
};

std::mutex g_Lock;
std::map<HWND, std::size_t> g_InFlight;
// The counted copies not yet freed, so a message taken from a queue is known to carry one before
// anything of it is read.
std::unordered_set<const std::uint8_t*> g_Counted;

std::uint8_t* Allocate(const std::uint8_t* packet, std::uint32_t length, HWND target)
{
    auto* base = new std::uint8_t[sizeof(CopyHeader) + (length ? length : 1)];
    new (base) CopyHeader{target, length};
    std::uint8_t* copy = base + sizeof(CopyHeader);
    if (length)
        std::memcpy(copy, packet, length);
    return copy;
}

} // namespace

std::uint8_t* MakePacketCopy(const std::uint8_t* packet, std::uint32_t length)
{
    return Allocate(packet, length, nullptr);
}

std::uint8_t* MakeBoundedPacketCopy(const std::uint8_t* packet, std::uint32_t length, HWND target)
{
    // Copied outside the lock; the bound and the record of the copy take it once.
    std::uint8_t* copy = Allocate(packet, length, target);
    {
        std::lock_guard lock(g_Lock);
        std::size_t& inFlight = g_InFlight[target];
        if (!inFlight || inFlight + length <= kMaxBytesInFlight) {
            inFlight += length;
            g_Counted.insert(copy);
            return copy;
        }
    }
    delete[](copy - sizeof(CopyHeader));
    return nullptr;
}

void ReleasePacketCopy(WPARAM copy)
{
    if (!copy)
        return;
    std::uint8_t* base = reinterpret_cast<std::uint8_t*>(copy) - sizeof(CopyHeader);
    const CopyHeader header = *reinterpret_cast<const CopyHeader*>(base);
    if (header.target) {
        std::lock_guard lock(g_Lock);
        g_Counted.erase(reinterpret_cast<const std::uint8_t*>(copy));
        auto it = g_InFlight.find(header.target);
        if (it != g_InFlight.end()) {
            it->second -= std::min<std::size_t>(it->second, header.length);
            if (it->second == 0)
                g_InFlight.erase(it);
        }
    }
    delete[] base;
}

void ReleaseQueuedCopies(HWND target)
{
    if (!target || GetWindowThreadProcessId(target, nullptr) != GetCurrentThreadId())
        return;
    // Every message posted to the window (or a child, which goes with it) is taken: the window
    // is about to go, and what it would have read goes with it.
    MSG msg;
    while (BytesInFlight(target) && PeekMessageW(&msg, target, WM_USER, 0xBFFF, PM_REMOVE | PM_NOYIELD)) {
        if (!msg.wParam)
            continue;
        bool counted = false;
        {
            std::lock_guard lock(g_Lock);
            auto it = g_Counted.find(reinterpret_cast<const std::uint8_t*>(msg.wParam));
            counted = it != g_Counted.end() &&
                      reinterpret_cast<const CopyHeader*>(*it - sizeof(CopyHeader))->target == msg.hwnd;
        }
        if (counted)
            ReleasePacketCopy(msg.wParam);
    }
}

std::size_t BytesInFlight(HWND target)
{
    std::lock_guard lock(g_Lock);
    auto it = g_InFlight.find(target);
    return it == g_InFlight.end() ? 0 : it->second;
}

std::wstring TakeReceiveErrorReport(LPARAM lParam)
{
    std::wstring* text = reinterpret_cast<std::wstring*>(lParam);
    if (!text)
        return {};
    std::wstring out = std::move(*text);
    delete text;
    return out;
}
