#include "tools/testserver/PriceGrid.h"

#include "core/market/MarketRecords.h"

#include <cmath>
#include <initializer_list>

namespace testserver {

CPriceGrid::CPriceGrid(const SampleInstrument& s)
{
    m_dScale = std::pow(10.0, s.decimals);
    const auto tiers = [this](std::initializer_list<std::int64_t> bounds, std::initializer_list<std::int64_t> ticks) {
        m_nTiers = 0;
        for (auto b : bounds)
            m_Bounds[m_nTiers++] = b;
        int i = 0;
        for (auto t : ticks)
            m_Ticks[i++] = t;
    };
    switch (s.productKind) {
    case PRODUCT_INDEX_OPTIONS:
        tiers({1000}, {1, 5});
        break;
    case PRODUCT_MINI_OPTIONS:
        tiers({300, 1000}, {1, 2, 5});
        break;
    case PRODUCT_STOCK_FUTURES:
        if (s.tickClass == TICK_CLASS_LARGE_STOCK)
            tiers({10000, 50000, 100000, 500000}, {10, 50, 100, 500, 1000});
        else
            tiers({1000, 5000, 10000, 50000}, {1, 5, 10, 50, 100});
        break;
    default:
        tiers({}, {ToUnits(s.tickSize)});
        break;
    }
    m_nUpper = ToUnits(s.upperLimit);
    m_nLower = ToUnits(s.lowerLimit);
    m_nBase = ToUnits(s.price);
}

std::int64_t CPriceGrid::ToUnits(double price) const
{
    return static_cast<std::int64_t>(std::llround(price * m_dScale));
}

double CPriceGrid::ToPrice(std::int64_t units) const
{
    return static_cast<double>(units) / m_dScale;
}

std::int64_t CPriceGrid::Tick(std::int64_t units, bool up) const
{
    int i = 0;
    while (i < m_nTiers && (up ? units >= m_Bounds[i] : units > m_Bounds[i]))
        ++i;
    return m_Ticks[i] > 0 ? m_Ticks[i] : 1;
}

std::int64_t CPriceGrid::Step(std::int64_t units, int direction) const
{
    return direction > 0 ? units + Tick(units, true) : units - Tick(units, false);
}

bool CPriceGrid::OnGrid(std::int64_t units) const
{
    // Every tier boundary is a multiple of the ticks on both of its sides.
    return units > 0 && units % Tick(units, false) == 0;
}

} // namespace testserver
