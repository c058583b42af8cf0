#include "core/net/PacketCopy.h"

std::uint8_t* MakePacketCopy(const std::uint8_t* packet, std::uint32_t length)
{
    auto* copy = new std::uint8_t[length ? length : 1];
    if (length)
        std::memcpy(copy, packet, length);
    return copy;
}

void ReleasePacketCopy(WPARAM copy)
{
    delete[] reinterpret_cast<std::uint8_t*>(copy);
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
