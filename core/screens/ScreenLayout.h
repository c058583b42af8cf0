#pragma once
// screen_layout_data: the saved state of one screen, as "history.dat" and "screen.ini" hold it;
// the creators read it by index (IScreenHost::LayoutRow) while the saved screens reopen.
#include <cstdint>

struct screen_layout_data {
    std::int32_t screen = 0;
    char minimised = '?';
    char marker2 = '?';
    std::int32_t rect[4] = {}; // left, top, right, bottom
    char code[13] = {};
    char account[20] = {};
    std::int32_t blinkWidth = 0;
    std::int32_t blinkHeight = 0;
    std::int32_t priceType = 0;
    std::int32_t stopType = 0;
    std::int32_t stopTicks = 0;
    std::int32_t quantityRows[3][5] = {};
    std::int32_t quantities[6] = {};
    std::int32_t tabPage = 0;
    std::int32_t chartCode = 0;
    std::int32_t chartKind = 0;
    std::int32_t chartUnit = 0;
    std::int32_t chartZoom = 0;
    std::int32_t mode = 0;
    char month[10] = {};
    char callCode[13] = {};
    char putCode[13] = {};
    std::int32_t callTabPage = 0;
    std::int32_t putTabPage = 0;
    std::int32_t callQuantities[6] = {};
    std::int32_t putQuantities[6] = {};
};

// What an open screen gives to the saved layout, and reads back from it. Screens implement it
// beside their dialog class; a screen without it keeps its position only.
class IScreenLayout {
public:
    virtual ~IScreenLayout() = default;
    virtual void SaveLayoutValues(screen_layout_data& row) const = 0;
};
