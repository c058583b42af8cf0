#pragma once
// Where everything of one frame of the chart lies: the panes, the visible bars, the price and
// volume scales. Computed once per paint (and per live change, to tell what must be repainted).
#include "platform/chart/ChartView.h"

#include <vector>

namespace chart {

inline constexpr int kPriceAxisWidth = 64;
inline constexpr int kTimeAxisHeight = 18;
inline constexpr int kPaneGap = 4;
inline constexpr int kTopMargin = 6;

struct Frame {
    RECT client{};
    RECT prices{};            // price pane
    RECT volumes{};           // volume pane (empty when hidden)
    RECT priceAxis{};         // right of the panes
    RECT timeAxis{};          // below the panes
    int first = 0;            // oldest visible bar
    int shown = 0;            // visible bars (at most the visible count)
    double slot = 1;          // pixels per bar
    double low = 0, high = 1; // price scale, never a zero or non-finite span
    std::uint32_t maxVolume = 0;

    // Centre x of bar `index` (an index into the bars), the newest visible at the right.
    int X(int index) const;
    int Y(double price) const;
    int VolumeY(std::uint32_t volume) const;
    // The column of bar `index` from the top of the prices to the bottom of the volumes.
    RECT Column(int index) const;
    bool SameScale(const Frame& other) const;
};

Frame MakeFrame(const RECT& client, const std::vector<Bar>& bars, int first, int visibleCount, bool volume);

// The direction of a bar, by its close against its open.
COLORREF BarColour(const Bar& bar);

} // namespace chart
