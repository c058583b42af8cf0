// Feeds arbitrary bytes to the chart's trade-push reader and folds what it reads into bars.
#include "trading/windows/chart/ChartSeries.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<chart1301::Fill> fills = chart1301::ReadFills(data, size);
    // Every fill lies inside the push: 25 bytes of header, 23 a fill.
    if (size < 25 && !fills.empty())
        __builtin_trap();
    if (fills.size() > (size < 25 ? 0 : (size - 25) / 23))
        __builtin_trap();
    std::vector<chart::Bar> bars;
    std::uint32_t minute = 0;
    for (const chart1301::Fill& f : fills) {
        if (f.quantity <= 0 || !std::isfinite(f.price) || f.price <= 0)
            __builtin_trap();
        chart1301::FoldTrade(bars, {20261228, static_cast<int>(minute++ % 1440)}, 1, f.price,
                             static_cast<std::uint32_t>(f.quantity));
    }
    return 0;
}
