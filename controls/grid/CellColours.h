#pragma once
// The colours a cell takes from the sign of its value, as COLORREF values (0x00bbggrr). Needs no
// window, so the window-free rules (the ladder panel's) take them from here too.
#include <cstdint>
#include <type_traits>

namespace cellkit {

constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

inline constexpr std::uint32_t kRed = Rgb(255, 0, 0);
inline constexpr std::uint32_t kBlue = Rgb(0, 0, 255);
inline constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

// Red above zero, blue below, black at zero.
template <class T>
requires std::is_arithmetic_v<T>
constexpr std::uint32_t SignColour(T value)
{
    return value > T{} ? kRed : value < T{} ? kBlue : kBlack;
}

// Blue for a sell (side 61), red for anything else.
constexpr std::uint32_t SideColour(int side)
{
    return side == 61 ? kBlue : kRed;
}

} // namespace cellkit
