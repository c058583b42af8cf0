#include "platform/chart/ChartFrame.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

Frame MakeFrame(const RECT& client, const std::vector<Bar>& bars, int first, int visibleCount, bool volume)
{
    Frame f;
    f.client = client;
    const int right = std::max(client.left, client.right - kPriceAxisWidth);
    const int bottom = std::max(client.top, client.bottom - kTimeAxisHeight);
    f.priceAxis = {right, client.top, client.right, bottom};
    f.timeAxis = {client.left, bottom, right, client.bottom};
    const int top = std::min(bottom, static_cast<int>(client.top) + kTopMargin);
    if (volume) {
        const int paneHeight = bottom - top;
        const int volumeHeight = std::max(paneHeight / 4, std::min(paneHeight, 20));
        const int split = std::max(top, bottom - volumeHeight);
        f.prices = {client.left, top, right, std::max(top, split - kPaneGap)};
        f.volumes = {client.left, split, right, bottom};
    } else {
        f.prices = {client.left, top, right, bottom};
        f.volumes = {client.left, bottom, right, bottom};
    }

    const int count = static_cast<int>(bars.size());
    const int visible = std::clamp(visibleCount, kMinVisibleBars, kMaxVisibleBars);
    f.shown = std::min(visible, count);
    f.first = std::clamp(first, 0, std::max(0, count - f.shown));
    f.slot = std::max(1, right - static_cast<int>(client.left)) / static_cast<double>(visible);

    double low = INFINITY, high = -INFINITY;
    for (int i = f.first; i < f.first + f.shown; ++i) {
        const Bar& b = bars[static_cast<std::size_t>(i)];
        if (std::isfinite(b.low) && std::isfinite(b.high)) {
            low = std::min(low, b.low);
            high = std::max(high, b.high);
        }
        f.maxVolume = std::max(f.maxVolume, b.volume);
    }
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    // A flat range still gets a span, so a single price sits in the middle of the pane.
    if (high - low < 1e-9) {
        const double pad = std::max(std::fabs(high) * 0.01, 1.0);
        low -= pad;
        high += pad;
    }
    const double margin = (high - low) * 0.05;
    f.low = low - margin;
    f.high = high + margin;
    return f;
}

int Frame::X(int index) const
{
    const int newest = first + shown - 1;
    return static_cast<int>(std::lround(prices.right - (newest - index + 0.5) * slot));
}

int Frame::Y(double price) const
{
    const double span = high - low;
    const double y = prices.top + (high - price) / span * Height(prices);
    return static_cast<int>(std::lround(std::clamp(y, -1e6, 1e6)));
}

int Frame::VolumeY(std::uint32_t volume) const
{
    if (maxVolume == 0)
        return volumes.bottom;
    const double h = Height(volumes) - 2;
    return volumes.bottom - static_cast<int>(std::lround(h * volume / maxVolume));
}

RECT Frame::Column(int index) const
{
    const int x = X(index);
    const int half = static_cast<int>(slot / 2) + 2;
    return {x - half, prices.top, x + half + 1, volumes.bottom};
}

bool Frame::SameScale(const Frame& other) const
{
    return low == other.low && high == other.high && maxVolume == other.maxVolume && first == other.first &&
           shown == other.shown;
}

COLORREF BarColour(const Bar& bar)
{
    if (bar.close > bar.open)
        return kRisingColour;
    if (bar.close < bar.open)
        return kFallingColour;
    return kUnchangedColour;
}

} // namespace chart
