#pragma once
// Replies and pushes of accounts, orders, positions and quotes, as they lie on the wire: packed,
// little-endian, fixed-width; texts are 8-bit and fill their field. Replies 8 and 25 and the
// quote pushes are the server's layouts; reply 23, push 26, reply 32 and the position row are
// this program's own layouts, since none was given (the test server speaks the same), so a
// layout learnt later replaces one place. The account, order and position records themselves
// are those of the reply-record header; here are what the server adds to them.
#include "core/net/ReplyRecords.h"

#include <cstddef>
#include <cstdint>

// Reply 23 refusals, by reason (the reply's message tells it).
inline constexpr std::int32_t ORDER_REFUSED = 2;            // malformed or otherwise refused
inline constexpr std::int32_t ORDER_REFUSED_NO_RIGHT = 4;   // the account is not the user's
inline constexpr std::int32_t ORDER_REFUSED_UNKNOWN_CODE = 21;
inline constexpr std::int32_t ORDER_REFUSED_QUANTITY = 22;
inline constexpr std::int32_t ORDER_REFUSED_PRICE = 23;     // off the tick grid or the day's limits
inline constexpr std::int32_t ORDER_REFUSED_MARKET = 24;    // no market orders on the product
inline constexpr std::int32_t ORDER_REFUSED_NO_ORDER = 25;  // modify or cancel of no open order
inline constexpr std::int32_t ORDER_REFUSED_NO_LOGIN = 26;

// Reply 32 kind of one account's positions (POSITION_REPLY_SNAPSHOT: every account's).
inline constexpr std::uint32_t POSITION_REPLY_ACCOUNT = 1;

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
    std::int32_t total[4];  // ask quantity, bid quantity, ask count, bid count
    depth_level ask[5];
    depth_level bid[5];
    depth_level ask2[5];  // levels 6 to 10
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
    char time[9];  // HHMMSS
    std::int32_t quantity;
    double price;
    std::uint8_t side;  // TRADE_SIDE_*
    std::uint8_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(depth_level) == 16);
static_assert(sizeof(depth_push) == kDepthPushSize10 && offsetof(depth_push, ask) == 40);
static_assert(offsetof(depth_push, bid) == 120 && offsetof(depth_push, ask2) == kDepthPushSize5);
static_assert(sizeof(price_push) == 89 && offsetof(price_push, last) == 25 && offsetof(price_push, index_value) == 73);
static_assert(sizeof(trade_tick_header) == 25 && sizeof(trade_tick) == 23);
static_assert(offsetof(trade_tick, price) == 13 && offsetof(trade_tick, side) == 21);
