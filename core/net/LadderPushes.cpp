#include "core/net/LadderPushes.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T> T At(const std::uint8_t* bytes, std::size_t offset)
{
    T v;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

void Text(char* out, std::size_t outSize, const std::uint8_t* bytes, std::size_t offset, std::size_t width)
{
    const std::size_t n = std::min(width, outSize - 1);
    std::memcpy(out, bytes + offset, n);
    out[n] = '\0';
}

// The marker and the code every quote push starts with.
template <class Push> void Head(Push& p, const std::uint8_t* bytes, std::size_t codeWidth)
{
    p.marker = At<std::int32_t>(bytes, 4);
    Text(p.code, sizeof p.code, bytes, 8, codeWidth);
}

} // namespace

bool IsDepthPushLength(std::uint32_t length)
{
    return length >= kDepthPushFiveLevels && length <= kDepthPushBytes;
}

bool IsPricePushLength(std::uint32_t length)
{
    return length == kPricePushBytes;
}

bool IsTradePushValid(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || length < kTradePushHeaderBytes)
        return false;
    const std::int32_t count = At<std::int32_t>(bytes, 21);
    return count <= 0 || static_cast<std::uint32_t>(count) <= (length - kTradePushHeaderBytes) / kTradeEntryBytes;
}

std::optional<DepthPush> ReadDepthPush(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsDepthPushLength(length))
        return std::nullopt;
    DepthPush d;
    Head(d, bytes, 13);
    for (int i = 0; i < 4; ++i)
        d.totals[i] = At<std::int32_t>(bytes, 24 + 4 * std::size_t(i));
    d.levels = length >= kDepthPushBytes ? 10 : 5;
    for (int k = 0; k < d.levels; ++k) {
        const std::size_t ask = k < 5 ? 40 + 16 * std::size_t(k) : 200 + 16 * std::size_t(k - 5);
        const std::size_t bid = ask + 80;
        d.askPrice[k] = At<double>(bytes, ask);
        d.askQuantity[k] = At<std::int32_t>(bytes, ask + 8);
        d.bidPrice[k] = At<double>(bytes, bid);
        d.bidQuantity[k] = At<std::int32_t>(bytes, bid + 8);
    }
    return d;
}

std::optional<PricePush> ReadPricePush(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsPricePushLength(length))
        return std::nullopt;
    PricePush p;
    Head(p, bytes, 17);
    p.last = At<double>(bytes, 25);
    p.open = At<double>(bytes, 33);
    p.high = At<double>(bytes, 41);
    p.low = At<double>(bytes, 49);
    p.reference = At<double>(bytes, 57);
    p.volume = At<std::int32_t>(bytes, 65);
    p.underlying = At<double>(bytes, 73);
    p.underlyingChange = At<double>(bytes, 81);
    return p;
}

bool ReadTradePush(const std::uint8_t* bytes, std::uint32_t length, TradePush& out)
{
    if (!IsTradePushValid(bytes, length))
        return false;
    Head(out, bytes, 13);
    out.count = At<std::int32_t>(bytes, 21);
    out.entries = std::clamp(out.count, 0, kTradeEntriesShown);
    for (int k = 0; k < out.entries; ++k) {
        const std::size_t at = kTradePushHeaderBytes + kTradeEntryBytes * std::size_t(k);
        TradeEntry& e = out.entry[k];
        Text(e.time, sizeof e.time, bytes, at, 9);
        e.quantity = At<std::int32_t>(bytes, at + 9);
        e.price = At<double>(bytes, at + 13);
        e.side = bytes[at + 21];
    }
    return true;
}
