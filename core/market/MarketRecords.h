#pragma once
// Wire records of the instrument and account lists, and the kind codes that every trading
// screen tests. Packed little-endian, exactly as the server sends them.
#include <cstddef>
#include <cstdint>

// Market kinds (tag_pk_mastercode::market_kind).
constexpr int32_t MARKET_DOMESTIC = 130;
constexpr int32_t MARKET_OVERSEAS = 131;

// Product kinds (tag_pk_mastercode::product_kind).
constexpr int32_t PRODUCT_INDEX_FUTURES = 13;
constexpr int32_t PRODUCT_INDEX_OPTIONS = 14;
constexpr int32_t PRODUCT_STOCK_FUTURES = 106;
constexpr int32_t PRODUCT_MINI_FUTURES = 107;
constexpr int32_t PRODUCT_MINI_OPTIONS = 108;
constexpr int32_t PRODUCT_CRUDE_OIL = 120;
constexpr int32_t PRODUCT_EURO_FX = 121;
constexpr int32_t PRODUCT_GOLD = 122;
constexpr int32_t PRODUCT_EMINI_SP500 = 123;

// tag_pk_mastercode::tick_class value that selects the large stock-futures tick ladder.
constexpr int32_t TICK_CLASS_LARGE_STOCK = 140;

// Sides, price types, conditions and order actions of positions and orders.
constexpr int32_t SIDE_SELL = 61;
constexpr int32_t SIDE_BUY = 62;
constexpr int32_t PRICE_TYPE_MARKET = 63;
constexpr int32_t PRICE_TYPE_LIMIT = 64;
constexpr int32_t ORDER_CONDITION_NORMAL = 67;
constexpr int32_t ORDER_CONDITION_IOC = 68;
constexpr int32_t ORDER_CONDITION_FOK = 69;
constexpr int32_t ORDER_ACTION_NEW = 58;
constexpr int32_t ORDER_ACTION_MODIFY = 59;
constexpr int32_t ORDER_ACTION_CANCEL = 60;

// Login kinds.
constexpr int32_t LOGIN_KIND_CUSTOMER = 54;
constexpr int32_t LOGIN_KIND_ADMIN = 55;

// tag_pk_virtual_account_list::account_state of a closed account.
constexpr int32_t ACCOUNT_STATE_CLOSED = 46;

#pragma pack(push, 1)

// One instrument of the day (rows of reply 14). Texts are code page 949, zero-terminated
// when shorter than their field. The reserved spans are carried as received.
struct tag_pk_mastercode {
    char code[13];
    int32_t market_kind;
    int32_t product_kind;
    int32_t tick_class;
    uint8_t reserved1[9];
    char name[81];
    int32_t month_order;
    double upper_limit;
    double lower_limit;
    double current_price; // the reference price until a quote overwrites it
    double strike;
    uint8_t reserved2[4];
    int32_t expiry_year;
    int32_t expiry_month;
    uint8_t reserved3[119];
    double tick_size;
    int32_t price_decimals;
};
static_assert(sizeof(tag_pk_mastercode) == 294);
static_assert(offsetof(tag_pk_mastercode, name) == 34);
static_assert(offsetof(tag_pk_mastercode, month_order) == 115);
static_assert(offsetof(tag_pk_mastercode, current_price) == 135);
static_assert(offsetof(tag_pk_mastercode, strike) == 143);
static_assert(offsetof(tag_pk_mastercode, expiry_year) == 155);
static_assert(offsetof(tag_pk_mastercode, tick_size) == 282);
static_assert(offsetof(tag_pk_mastercode, price_decimals) == 290);

// One account of the logged-in user (rows of reply 10).
struct tag_pk_virtual_account_list {
    char account[14];
    char name[21];
    int32_t product_group;
    int32_t value39;
    int32_t account_state;
    int32_t value47;
    int32_t value51; // the deposit screen's state word (47 enables its minimum-deposit check)
};
static_assert(sizeof(tag_pk_virtual_account_list) == 55);
static_assert(offsetof(tag_pk_virtual_account_list, product_group) == 35);
static_assert(offsetof(tag_pk_virtual_account_list, account_state) == 43);
static_assert(offsetof(tag_pk_virtual_account_list, value51) == 51);

// One own order (rows of reply 34).
struct tag_pk_my_order {
    char order_number[11];
    char original_order_number[11]; // the order this one modifies or cancels
    char account[14];
    char code[13];
    int32_t side;
    int32_t side_extra;
    int32_t quantity;
    double price;
    int32_t price_type;
    int32_t condition;
    int32_t action;
};
static_assert(sizeof(tag_pk_my_order) == 81);
static_assert(offsetof(tag_pk_my_order, side) == 49);
static_assert(offsetof(tag_pk_my_order, price) == 61);
static_assert(offsetof(tag_pk_my_order, action) == 77);

// Header of the start-up lists (replies 10, 14 and 34): the row count follows the key.
struct tag_pk_startup_list_header {
    uint32_t type;
    uint32_t requester_key;
    int32_t count;
};
static_assert(sizeof(tag_pk_startup_list_header) == 12);

#pragma pack(pop)
