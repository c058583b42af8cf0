#pragma once
// Quote pushes as the server sends them, for the ladder tests.
#include "core/net/LadderPushes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ladder_test {

template <class T> void Put(std::vector<std::uint8_t>& p, std::size_t at, T v)
{
    std::memcpy(p.data() + at, &v, sizeof v);
}

inline std::vector<std::uint8_t> Header(std::uint32_t type, std::size_t bytes, const std::string& code,
                                        std::int32_t marker)
{
    std::vector<std::uint8_t> p(bytes, 0);
    Put(p, 0, type);
    Put(p, 4, marker);
    std::memcpy(p.data() + 8, code.data(), code.size());
    return p;
}

// Levels k = 1 .. n: ask at bestAsk + (k - 1) * step, bid at bestAsk - k * step, quantity 10 k.
inline std::vector<std::uint8_t> Depth(const std::string& code, double bestAsk, double step, int levels = 5,
                                       std::int32_t marker = 0)
{
    auto p = Header(171, levels == 10 ? kDepthPushSize10 : kDepthPushSize5, code, marker);
    for (int i = 0; i < 4; ++i)
        Put(p, 24 + 4 * std::size_t(i), std::int32_t(100 * (i + 1)));
    for (int k = 0; k < levels; ++k) {
        const std::size_t ask = k < 5 ? 40 + 16 * std::size_t(k) : 200 + 16 * std::size_t(k - 5);
        Put(p, ask, bestAsk + k * step);
        Put(p, ask + 8, std::int32_t(10 * (k + 1)));
        Put(p, ask + 80, bestAsk - (k + 1) * step);
        Put(p, ask + 88, std::int32_t(10 * (k + 1) + 1));
    }
    return p;
}

inline std::vector<std::uint8_t> Price(const std::string& code, double last, double reference, std::int32_t marker = 0)
{
    auto p = Header(173, kPricePushBytes, code, marker);
    Put(p, 25, last);
    Put(p, 33, reference + 0.5);
    Put(p, 41, last + 1.0);
    Put(p, 49, reference - 1.0);
    Put(p, 57, reference);
    Put(p, 65, std::int32_t(12345));
    Put(p, 73, 350.25);
    Put(p, 81, -1.5);
    return p;
}

struct Trade {
    std::string time;
    std::int32_t quantity;
    double price;
    char side;
};

// `count` may differ from the entries written, to build over-counted pushes.
inline std::vector<std::uint8_t> Ticks(const std::string& code, const std::vector<Trade>& trades,
                                       std::int32_t marker = 0, std::int32_t count = -1)
{
    auto p = Header(172, kTradePushHeaderBytes + kTradeEntryBytes * trades.size(), code, marker);
    Put(p, 21, count < 0 ? std::int32_t(trades.size()) : count);
    for (std::size_t k = 0; k < trades.size(); ++k) {
        const std::size_t at = kTradePushHeaderBytes + kTradeEntryBytes * k;
        std::memcpy(p.data() + at, trades[k].time.data(), std::min<std::size_t>(trades[k].time.size(), 8));
        Put(p, at + 9, trades[k].quantity);
        Put(p, at + 13, trades[k].price);
        p[at + 21] = static_cast<std::uint8_t>(trades[k].side);
    }
    return p;
}

} // namespace ladder_test
