#pragma once
// Replies and pushes of accounts, orders, positions and quotes, as they lie on the wire: packed,
// little-endian, fixed-width; texts are 8-bit and fill their field. Replies 8 and 25 and the
// quote pushes are the server's layouts; reply 23, push 26, reply 32 and the position row are
// this program's own layouts, since none was given (the test server speaks the same), so a
// layout learnt later replaces one place. The account, order and position records here are
// those of the reply-record header's readers, field for field, until they join that header.
#include <cstddef>
#include <cstdint>

// Reply 8 results.
inline constexpr std::int32_t AUTH_RESULT_ACCEPTED = 1;
inline constexpr std::int32_t AUTH_RESULT_WRONG = 16;
inline constexpr std::int32_t AUTH_RESULT_LOCKED = 17;

// Reply 23 results: 1 accepted, anything else refused, by reason (the reply's message tells it).
inline constexpr std::int32_t ORDER_RESULT_ACCEPTED = 1;
inline constexpr std::int32_t ORDER_REFUSED = 2;            // malformed or otherwise refused
inline constexpr std::int32_t ORDER_REFUSED_NO_RIGHT = 4;   // the account is not the user's
inline constexpr std::int32_t ORDER_REFUSED_UNKNOWN_CODE = 21;
inline constexpr std::int32_t ORDER_REFUSED_QUANTITY = 22;
inline constexpr std::int32_t ORDER_REFUSED_PRICE = 23;     // off the tick grid or the day's limits
inline constexpr std::int32_t ORDER_REFUSED_MARKET = 24;    // no market orders on the product
inline constexpr std::int32_t ORDER_REFUSED_NO_ORDER = 25;  // modify or cancel of no open order
inline constexpr std::int32_t ORDER_REFUSED_NO_LOGIN = 26;

// Push 26 events.
inline constexpr std::int32_t ORDER_EVENT_FILL = 1;
inline constexpr std::int32_t ORDER_EVENT_MODIFIED = 2;
inline constexpr std::int32_t ORDER_EVENT_CANCELLED = 3;

// Reply 32 kinds: a snapshot of every account replaces the whole store; any other kind
// replaces the positions of the account it was asked for.
inline constexpr std::uint32_t POSITION_REPLY_SNAPSHOT = 7;
inline constexpr std::uint32_t POSITION_REPLY_ACCOUNT = 1;

// The first depth and trade-tick push after a subscription carry this marker (a snapshot).
inline constexpr std::int32_t QUOTE_SNAPSHOT_MARKER = 50;
// Trade-tick side markers: traded at the ask (a buyer took it) or at the bid.
inline constexpr std::uint8_t TRADE_SIDE_BUY = '2';
inline constexpr std::uint8_t TRADE_SIDE_SELL = '1';

#pragma pack(push, 1)

// Reply 8: the account password check. The server echoes the password; nobody reads it.
struct account_auth_reply {
    std::uint32_t type; // 8
    std::uint32_t key;
    char account[14];
    char password_echo[5];
    std::int32_t result; // AUTH_RESULT_*
    std::int32_t wrong_count;
};

// Reply 25: the ladder's orderable counts for an account and code at the asked price.
struct ladder_code_query_reply {
    std::uint32_t type; // 25
    std::uint32_t key;
    char account[14];
    char code[21];
    std::int32_t count1; // orderable to sell
    std::int32_t count2; // orderable to buy
    std::uint8_t unused[16];
};

// Reply 23: the server's answer to one order request.
struct order_reply {
    std::uint32_t type; // 23
    std::uint32_t key;
    std::int32_t result; // ORDER_RESULT_ACCEPTED, or ORDER_REFUSED_*
    char order_number[11];          // decimal text
    char original_order_number[11]; // decimal text, the changed order of a modify or cancel
    char account[14];
    char code[13];
    std::int32_t side;
    std::int32_t action;
    std::int32_t quantity;
    double price;
    std::int32_t price_type;
    std::int32_t condition;
    std::int32_t state;
    char message[41]; // why a refusal was refused
};

// Push 26 (98 bytes): a fill, or a modify or cancel taking effect.
struct order_event_push {
    std::uint32_t type; // 26
    std::uint32_t key;
    std::int32_t event; // ORDER_EVENT_*
    char order_number[11];          // the order filled, or the modify or cancel order
    char original_order_number[11]; // modify and cancel: the order changed
    char account[14];
    char code[13];
    std::int32_t side;
    std::int32_t quantity; // filled, or moved or cancelled
    double price;          // fill price, or the new price of a modify
    char time[9];          // "HHMMSS"
    std::int32_t remaining; // the order's unfilled quantity after the event
    std::uint8_t reserved[8];
};

// One position (rows of reply 32, 59 bytes; the account at 0).
struct tag_pk_myposition_list {
    char account[14];
    std::int32_t value14;
    char code[13];
    std::int32_t side;     // 61 sell, anything else buy
    std::int32_t quantity; // 0 or below means no position
    double average_price;
    std::int64_t amount;   // the profit at the last price, in won
    std::uint8_t reserved[4];
};

// Reply 32: kind (packet 31 carries no requester key), row count, then the rows.
struct position_reply_header {
    std::uint32_t type; // 32
    std::uint32_t kind; // POSITION_REPLY_*
    std::int32_t count;
};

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

static_assert(sizeof(account_auth_reply) == 35);
static_assert(offsetof(account_auth_reply, result) == 27 && offsetof(account_auth_reply, wrong_count) == 31);
static_assert(sizeof(ladder_code_query_reply) == 67);
static_assert(offsetof(ladder_code_query_reply, count1) == 43 && offsetof(ladder_code_query_reply, count2) == 47);
static_assert(sizeof(order_reply) == 134);
static_assert(offsetof(order_reply, side) == 61 && offsetof(order_reply, price) == 73);
static_assert(sizeof(order_event_push) == 98);
static_assert(offsetof(order_event_push, side) == 61 && offsetof(order_event_push, price) == 69);
static_assert(offsetof(order_event_push, time) == 77 && offsetof(order_event_push, remaining) == 86);
static_assert(sizeof(tag_pk_myposition_list) == 59);
static_assert(offsetof(tag_pk_myposition_list, code) == 18 && offsetof(tag_pk_myposition_list, side) == 31);
static_assert(offsetof(tag_pk_myposition_list, quantity) == 35 && offsetof(tag_pk_myposition_list, average_price) == 39);
static_assert(offsetof(tag_pk_myposition_list, amount) == 47);
static_assert(sizeof(position_reply_header) == 12);
static_assert(sizeof(depth_level) == 16);
static_assert(sizeof(depth_push) == kDepthPushSize10 && offsetof(depth_push, ask) == 40);
static_assert(offsetof(depth_push, bid) == 120 && offsetof(depth_push, ask2) == kDepthPushSize5);
static_assert(sizeof(price_push) == 89 && offsetof(price_push, last) == 25 && offsetof(price_push, index_value) == 73);
static_assert(sizeof(trade_tick_header) == 25 && sizeof(trade_tick) == 23);
static_assert(offsetof(trade_tick, price) == 13 && offsetof(trade_tick, side) == 21);
