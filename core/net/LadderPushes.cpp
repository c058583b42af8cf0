#include "core/net/LadderPushes.h"

#include "core/net/PacketFields.h"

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

// The marker and the code every quote push starts with, at the same places in each.
static_assert(offsetof(depth_push, marker) == offsetof(trade_tick_header, marker) &&
              offsetof(price_push, marker) == offsetof(trade_tick_header, marker));
static_assert(offsetof(depth_push, code) == offsetof(trade_tick_header, code) &&
              offsetof(price_push, code) == offsetof(trade_tick_header, code));
template <class Push> void Head(Push& p, const std::uint8_t* bytes, std::size_t codeWidth)
{
    p.marker = At<std::int32_t>(bytes, offsetof(trade_tick_header, marker));
    Text(p.code, sizeof p.code, bytes, offsetof(trade_tick_header, code), codeWidth);
}

} // namespace

bool IsDepthPushLength(std::uint32_t length)
{
    return length >= kDepthPushSize5 && length <= kDepthPushSize10;
}

bool IsPricePushLength(std::uint32_t length)
{
    return length == kPricePushBytes;
}

bool IsTradePushValid(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || length < kTradePushHeaderBytes)
        return false;
    const std::int32_t count = At<std::int32_t>(bytes, offsetof(trade_tick_header, count));
    return count <= 0 || static_cast<std::uint32_t>(count) <= (length - kTradePushHeaderBytes) / kTradeEntryBytes;
}

std::optional<DepthPush> ReadDepthPush(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsDepthPushLength(length))
        return std::nullopt;
    DepthPush d;
    Head(d, bytes, sizeof(depth_push::code));
    for (int i = 0; i < 4; ++i)
        d.totals[i] = At<std::int32_t>(bytes, offsetof(depth_push, total) + 4 * std::size_t(i));
    d.levels = length >= kDepthPushSize10 ? 10 : 5;
    constexpr std::size_t level = sizeof(depth_level);
    for (int k = 0; k < d.levels; ++k) {
        const std::size_t ask = k < 5 ? offsetof(depth_push, ask) + level * std::size_t(k)
                                      : offsetof(depth_push, ask2) + level * std::size_t(k - 5);
        const std::size_t bid = ask + (offsetof(depth_push, bid) - offsetof(depth_push, ask));
        d.askPrice[k] = At<double>(bytes, ask + offsetof(depth_level, price));
        d.askQuantity[k] = At<std::int32_t>(bytes, ask + offsetof(depth_level, quantity));
        d.bidPrice[k] = At<double>(bytes, bid + offsetof(depth_level, price));
        d.bidQuantity[k] = At<std::int32_t>(bytes, bid + offsetof(depth_level, quantity));
    }
    return d;
}

std::optional<PricePush> ReadPricePush(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || !IsPricePushLength(length))
        return std::nullopt;
    PricePush p;
    Head(p, bytes, sizeof(price_push::code));
    p.last = At<double>(bytes, offsetof(price_push, last));
    p.open = At<double>(bytes, offsetof(price_push, open));
    p.high = At<double>(bytes, offsetof(price_push, high));
    p.low = At<double>(bytes, offsetof(price_push, low));
    p.reference = At<double>(bytes, offsetof(price_push, reference));
    p.volume = At<std::int32_t>(bytes, offsetof(price_push, volume));
    p.underlying = At<double>(bytes, offsetof(price_push, index_value));
    p.underlyingChange = At<double>(bytes, offsetof(price_push, index_change));
    return p;
}

bool ReadTradePush(const std::uint8_t* bytes, std::uint32_t length, TradePush& out)
{
    if (!IsTradePushValid(bytes, length))
        return false;
    Head(out, bytes, sizeof(trade_tick_header::code));
    out.count = At<std::int32_t>(bytes, offsetof(trade_tick_header, count));
    out.entries = std::clamp(out.count, 0, kTradeEntriesShown);
    for (int k = 0; k < out.entries; ++k) {
        const std::size_t at = kTradePushHeaderBytes + kTradeEntryBytes * std::size_t(k);
        TradeEntry& e = out.entry[k];
        Text(e.time, sizeof e.time, bytes, at + offsetof(trade_tick, time), sizeof(trade_tick::time));
        e.quantity = At<std::int32_t>(bytes, at + offsetof(trade_tick, quantity));
        e.price = At<double>(bytes, at + offsetof(trade_tick, price));
        e.side = bytes[at + offsetof(trade_tick, side)];
    }
    return true;
}

std::optional<TradeHead> ReadTradeHead(const std::uint8_t* bytes, std::uint32_t length)
{
    const auto code = ReadPushCodeView(bytes, length);
    const auto count = ReadAt<std::int32_t>(bytes, length, offsetof(trade_tick_header, count));
    if (!code || !count)
        return std::nullopt;
    TradeHead head{*code, *count, std::nullopt, std::nullopt};
    if (head.count > 0) {
        head.quantity = ReadAt<std::int32_t>(bytes, length, kTradePushHeaderBytes + offsetof(trade_tick, quantity));
        head.price = ReadAt<double>(bytes, length, kTradePushHeaderBytes + offsetof(trade_tick, price));
    }
    return head;
}

std::optional<StripQuote> ReadStripQuote(const std::uint8_t* bytes, std::uint32_t length)
{
    const auto code = ReadPushCodeView(bytes, length);
    const auto volume = ReadAt<std::uint32_t>(bytes, length, offsetof(price_push, volume));
    const auto openInterest = ReadAt<std::uint32_t>(bytes, length, offsetof(price_push, reserved));
    const auto current = ReadAt<double>(bytes, length, offsetof(price_push, index_value));
    if (!code || !volume || !openInterest || !current)
        return std::nullopt;
    return StripQuote{*code, *volume, *openInterest, *current};
}
