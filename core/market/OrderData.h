#pragma once
// In-memory order record of the order module. The market helpers fill it from an own-orders
// row and set the price of stop orders; the order store and the order sender own the rest.
#include <cstdint>

#include "core/market/MarketRecords.h"

struct order_data {
    void* window;           // originating window (HWND), null for orders the server listed
    int32_t screen_number;  // 1201, 2101 or another screen
    // Each text is one byte wider than its wire field, so a full-width copy stays terminated.
    char order_number[12];
    char original_order_number[12];
    char account[15];
    char code[14];
    int32_t side;
    int32_t side_extra;
    int32_t quantity;
    double price;
    int32_t price_type;
    int32_t condition;
    int32_t action;
    int32_t state;
    int32_t sixth_value_set;  // when set, sixth_value replaces the default sixth order value
    int32_t sixth_value;
    double second_price;      // the price value that screen 1201 or 2101 keeps for the order
};

// State of an order taken from the own-orders list.
constexpr int32_t ORDER_STATE_LISTED = 18;
