#pragma once
// Bounded readers of the three quote pushes a ladder screen shows: depth (171, 174), price (173)
// and trade ticks (172). Each reads only as far as the received length holds and refuses a push
// whose length does not fit its layout, so a malformed push is dropped, never read past.
#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr std::uint32_t kDepthPushFiveLevels = 200; // five levels per side
inline constexpr std::uint32_t kDepthPushBytes = 360;      // ten levels per side (stock futures)
inline constexpr std::uint32_t kPricePushBytes = 89;
inline constexpr std::uint32_t kTradePushHeaderBytes = 25;
inline constexpr std::uint32_t kTradeEntryBytes = 23;
inline constexpr int kTradeEntriesShown = 50; // the tick list's rows
inline constexpr std::int32_t kSnapshotMarker = 50; // first push after a subscription

struct DepthPush {
    std::int32_t marker = 0;
    char code[14] = {};
    std::int32_t totals[4] = {};
    int levels = 0; // 5 or 10 levels per side in the push
    double askPrice[10] = {};
    double bidPrice[10] = {};
    std::int32_t askQuantity[10] = {};
    std::int32_t bidQuantity[10] = {};
};

struct PricePush {
    std::int32_t marker = 0;
    char code[18] = {};
    double last = 0, open = 0, high = 0, low = 0, reference = 0;
    std::int32_t volume = 0;
    double underlying = 0, underlyingChange = 0;
};

struct TradeEntry {
    char time[10] = {}; // HHMMSS
    std::int32_t quantity = 0;
    double price = 0;
    std::uint8_t side = 0;
};

struct TradePush {
    std::int32_t marker = 0;
    char code[14] = {};
    std::int32_t count = 0; // as sent (0 or below: no entries)
    int entries = 0;        // read: the first min(count, 50)
    TradeEntry entry[kTradeEntriesShown];
};

// Depth: 200 to 360 bytes; a shorter or longer push is refused.
bool IsDepthPushLength(std::uint32_t length);
bool IsPricePushLength(std::uint32_t length);
// Trade ticks: a header, and a count that the length holds ((length - 25) / 23 at most).
bool IsTradePushValid(const std::uint8_t* bytes, std::uint32_t length);

std::optional<DepthPush> ReadDepthPush(const std::uint8_t* bytes, std::uint32_t length);
std::optional<PricePush> ReadPricePush(const std::uint8_t* bytes, std::uint32_t length);
// The entries are read in push order; entry 1 is the newest and goes to the top row.
bool ReadTradePush(const std::uint8_t* bytes, std::uint32_t length, TradePush& out);
