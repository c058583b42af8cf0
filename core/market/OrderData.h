#pragma once
// In-memory order record of the order module. The market helpers fill it from an own-orders
// row and set the price of stop orders; the order store and the order sender own the rest.
// It never goes on the wire: code uses it by field, never by size or offset.
#include <cstdint>

#include "core/market/MarketRecords.h"

struct order_data {
    // Requester key of the screen that placed the order (0 for orders the server listed).
    // Keys are never reused, so a closed screen's key finds nothing instead of a freed window.
    std::uint32_t owner_key;
    int32_t screen_number; // 1201, 2101 or another screen
    // Each text is one byte wider than its wire field, so a full-width copy stays terminated.
    char order_number[12];
    char original_order_number[12]; // the order a modify or cancel changes
    char account[15];
    char code[14];
    int32_t side;           // 61 sell, 62 buy
    int32_t order_quantity; // as ordered
    int32_t quantity;       // unfilled (stored orders) or to send (new orders)
    double price;           // 0.0 for market
    double second_price;    // filled by the sender for the ladder screens
    int32_t price_type;     // 63 market, 64 limit
    int32_t condition;      // 67, 68, 69
    int32_t action;         // 58 new, 59 modify, 60 cancel
    int32_t state;          // opaque: copied, never interpreted
    uint8_t stop_flag;      // 1 for orders of the stop-order book and the stop-loss monitor
    int32_t order_source;   // sent as the sixth order value when stop_flag is set
    int32_t pending_modify; // modify requests sent and not yet answered
    int32_t pending_cancel; // cancel requests sent and not yet answered
};

// State of an order taken from the own-orders list.
constexpr int32_t ORDER_STATE_LISTED = 18;

// The sixth order value of a hand-placed order, and the sources of automatic ones.
constexpr int32_t ORDER_SOURCE_DEFAULT = 12;
constexpr int32_t ORDER_SOURCE_STOP_BOOK = 92;
constexpr int32_t ORDER_SOURCE_TRAILING = 93;
constexpr int32_t ORDER_SOURCE_LOSS_PROFIT = 94;

// An order number as an integer (0 for none or a text that is not a number). Replies render
// numbers "%010d" while the own-orders list may not, so numbers never compare as text.
inline long long OrderNumberValue(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ')
        ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9' && value < 100000000000LL; ++text)
        value = value * 10 + (*text - '0');
    return value;
}

inline bool SameOrderNumber(const char* a, const char* b)
{
    const long long x = OrderNumberValue(a);
    return x != 0 && x == OrderNumberValue(b);
}
