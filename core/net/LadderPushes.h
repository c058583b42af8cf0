#pragma once
// The quote pushes a ladder screen shows, as they lie on the wire (packed, little-endian, texts
// 8-bit filling their field): depth (171, 174), price (173) and trade ticks (172); the one
// place of their layouts, which the test server builds its pushes from too. Then their bounded
// readers: each reads only as far as the received length holds and refuses a push whose length
// does not fit its layout, so a malformed push is dropped, never read past.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The first depth and trade-tick push after a subscription carry this marker (a snapshot).
inline constexpr std::int32_t QUOTE_SNAPSHOT_MARKER = 50;
// Trade-tick side markers: traded at the ask (a buyer took it) or at the bid.
inline constexpr std::uint8_t TRADE_SIDE_BUY = '2';
inline constexpr std::uint8_t TRADE_SIDE_SELL = '1';

#pragma pack(push, 1)

struct depth_level {
    double price;
    std::int32_t quantity;
    std::uint8_t reserved[4];
};

// Push 171: 200 bytes with five levels a side, 360 with ten (stock futures).
struct depth_push {
    std::uint32_t type;
    std::int32_t marker;
    char code[13];
    std::uint8_t reserved[3];
    std::int32_t total[4]; // ask quantity, bid quantity, ask count, bid count
    depth_level ask[5];
    depth_level bid[5];
    depth_level ask2[5]; // levels 6 to 10
    depth_level bid2[5];
};
inline constexpr std::size_t kDepthPushSize5 = 200;
inline constexpr std::size_t kDepthPushSize10 = 360;

// Push 173: the day's prices of the code.
struct price_push {
    std::uint32_t type;
    std::int32_t marker;
    char code[17];
    double last;
    double open;
    double high;
    double low;
    double reference;
    std::int32_t volume;
    std::uint8_t reserved[4];
    double index_value;
    double index_change;
};

// Push 172: a header and `count` trade entries.
struct trade_tick_header {
    std::uint32_t type;
    std::int32_t marker;
    char code[13];
    std::int32_t count;
};

struct trade_tick {
    char time[9]; // HHMMSS
    std::int32_t quantity;
    double price;
    std::uint8_t side; // TRADE_SIDE_*
    std::uint8_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(depth_level) == 16);
static_assert(sizeof(depth_push) == kDepthPushSize10 && offsetof(depth_push, ask) == 40);
static_assert(offsetof(depth_push, bid) == 120 && offsetof(depth_push, ask2) == kDepthPushSize5);
static_assert(sizeof(price_push) == 89 && offsetof(price_push, last) == 25 && offsetof(price_push, index_value) == 73);
static_assert(sizeof(trade_tick_header) == 25 && sizeof(trade_tick) == 23);
static_assert(offsetof(trade_tick, price) == 13 && offsetof(trade_tick, side) == 21);

// The lengths the readers hold a push to, from the layouts above.
inline constexpr std::uint32_t kPricePushBytes = sizeof(price_push);
inline constexpr std::uint32_t kTradePushHeaderBytes = sizeof(trade_tick_header);
inline constexpr std::uint32_t kTradeEntryBytes = sizeof(trade_tick);
inline constexpr int kTradeEntriesShown = 50; // the tick list's rows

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

// Depth: kDepthPushSize5 to kDepthPushSize10 bytes; a shorter or longer push is refused.
bool IsDepthPushLength(std::uint32_t length);
bool IsPricePushLength(std::uint32_t length);
// Trade ticks: a header, and a count that the length holds ((length - 25) / 23 at most).
bool IsTradePushValid(const std::uint8_t* bytes, std::uint32_t length);

std::optional<DepthPush> ReadDepthPush(const std::uint8_t* bytes, std::uint32_t length);
std::optional<PricePush> ReadPricePush(const std::uint8_t* bytes, std::uint32_t length);
// The entries are read in push order; entry 1 is the newest and goes to the top row.
bool ReadTradePush(const std::uint8_t* bytes, std::uint32_t length, TradePush& out);

// Push 172 as the windows that keep only its newest trade read it: the code, the count as sent
// and, when the count is above 0 and the bytes hold it, the first entry's quantity and price.
// None when the push ends inside its header.
struct TradeHead {
    std::string_view code; // into the push
    std::int32_t count = 0;
    std::optional<std::int32_t> quantity;
    std::optional<double> price;
};
std::optional<TradeHead> ReadTradeHead(const std::uint8_t* bytes, std::uint32_t length);

// Push 173 as the option board's strip reads it: the cumulative volume, the open interest at 69
// (the field the ladder's layout leaves reserved) and the current price at 73. None when the
// push is shorter than that.
struct StripQuote {
    std::string_view code; // into the push
    std::uint32_t volume = 0;
    std::uint32_t openInterest = 0;
    double current = 0;
};
std::optional<StripQuote> ReadStripQuote(const std::uint8_t* bytes, std::uint32_t length);
