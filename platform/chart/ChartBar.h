#pragma once
// One bar of the chart, as the view draws it and the screen folds trades into it. No windows.h.
#include <cstdint>

namespace chart {

struct Bar {
    std::uint32_t time = 0; // start time hhmm
    double open = 0, high = 0, low = 0, close = 0;
    std::uint32_t volume = 0;
    std::uint32_t day = 0; // yyyymmdd; bars of several days keep their order by it
};

} // namespace chart
