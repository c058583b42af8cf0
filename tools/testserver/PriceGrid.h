#pragma once
// The tick grid of one instrument on the server side: prices as integers of the instrument's
// decimals, the tiers of each product, stepping and the grid test.
#include "tools/testserver/SampleData.h"

#include <cstdint>

namespace testserver {

class CPriceGrid {
public:
    CPriceGrid() = default;
    explicit CPriceGrid(const SampleInstrument& instrument);

    std::int64_t ToUnits(double price) const;
    double ToPrice(std::int64_t units) const;
    // The price one tick up (direction above 0) or down; a price on a tier boundary steps up
    // by the upper tier's tick and down by the lower one's.
    std::int64_t Step(std::int64_t units, int direction) const;
    bool OnGrid(std::int64_t units) const;
    bool WithinLimits(std::int64_t units) const { return units >= m_nLower && units <= m_nUpper; }
    std::int64_t Upper() const { return m_nUpper; }
    std::int64_t Lower() const { return m_nLower; }
    std::int64_t Base() const { return m_nBase; }

private:
    std::int64_t Tick(std::int64_t units, bool up) const;

    double m_dScale = 1;
    int m_nTiers = 0;
    std::int64_t m_Bounds[4] = {};
    std::int64_t m_Ticks[5] = {};
    std::int64_t m_nUpper = 0, m_nLower = 0, m_nBase = 0;
};

} // namespace testserver
