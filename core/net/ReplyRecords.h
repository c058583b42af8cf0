#pragma once
// The records of the replies and pushes that windows read, with one bounded reader per record.
// A reader is a function of bytes and a length: it checks every count against the length before
// it hands out a row, and a row is only ever copied out of the packet, never read in place.
// Every reply a window reads gets its record and reader here, and joins the packet fuzzer.
#include "core/market/MarketRecords.h"
#include "core/net/PacketRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#pragma pack(push, 1)

// Push 19: a notice or alarm for the popup.
struct tag_pk_notice_alram_sc {
    std::uint32_t type; // 19
    std::uint32_t kind; // 76: emergency
    char title[101];
    char content[2001];
};

#pragma pack(pop)

static_assert(sizeof(tag_pk_notice_alram_sc) == 2110);
static_assert(offsetof(tag_pk_notice_alram_sc, title) == 8 && offsetof(tag_pk_notice_alram_sc, content) == 109);
static_assert(sizeof(startup_list_header) == sizeof(tag_pk_startup_list_header));

// The rows of a checked list: all of them lie inside the packet they were read from, which
// must outlive the view.
template <class Row> class ReplyRows {
public:
    ReplyRows() = default;
    ReplyRows(const std::uint8_t* first, std::size_t count) : m_first(first), m_count(count) {}

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Row i copied out (packets carry no alignment); a row past the end reads as zeros.
    Row operator[](std::size_t i) const
    {
        Row row{};
        if (i < m_count)
            std::memcpy(&row, m_first + i * sizeof(Row), sizeof(Row));
        return row;
    }
    std::vector<Row> ToVector() const
    {
        std::vector<Row> rows(m_count);
        if (m_count)
            std::memcpy(rows.data(), m_first, m_count * sizeof(Row));
        return rows;
    }

private:
    const std::uint8_t* m_first = nullptr;
    std::size_t m_count = 0;
};

// A start-up list (replies 10, 14 and 34): requester key, then a count of fixed rows.
template <class Row> struct StartupListReply {
    std::uint32_t key = 0;
    ReplyRows<Row> rows;
};

// Reply 10: the user's accounts. A negative count, or one the length does not hold, is refused.
std::optional<StartupListReply<tag_pk_virtual_account_list>> ReadAccountListReply(const std::uint8_t* packet,
                                                                                  std::size_t length);
// Reply 14: the master codes, under the same rule.
std::optional<StartupListReply<tag_pk_mastercode>> ReadMasterCodeReply(const std::uint8_t* packet, std::size_t length);
// Reply 34: the user's own orders; a negative count means none.
std::optional<StartupListReply<tag_pk_my_order>> ReadOwnOrdersReply(const std::uint8_t* packet, std::size_t length);

// Push 19, its texts cut to their fields and terminated; refused when shorter than the record.
std::optional<tag_pk_notice_alram_sc> ReadNoticeAlarm(const std::uint8_t* packet, std::size_t length);

// Reply 2: the server time in seconds since 1970 (low word at 4, high word at 8).
std::optional<std::int64_t> ReadServerTime(const std::uint8_t* packet, std::size_t length);

// ---- accounts, orders and positions ----
// Replies 8 and 25 are as the server documents them. Reply 23, push 26, reply 32 and the
// position row are this program's own layouts, since no layout was given for them; the test
// trading server builds its answers from these same records, so a layout learnt later changes
// here and nowhere else. Readers return terminated texts (a full-width text loses its last byte).

#pragma pack(push, 1)

// Reply 8: the account password check. The server echoes the password; nobody reads it.
struct account_auth_reply {
    std::uint32_t type; // 8
    std::uint32_t key;
    char account[14];
    char password_echo[5];
    std::int32_t result; // 1 accepted, 16 wrong password, 17 too many wrong tries
    std::int32_t wrong_count;
};

// Reply 25: the ladder's orderable counts for an account and code.
struct ladder_code_query_reply {
    std::uint32_t type; // 25
    std::uint32_t key;
    char account[14];
    char code[21];
    std::int32_t count1;
    std::int32_t count2;
    std::uint8_t unused[16];
};

// Reply 23 (own layout): the server's answer to one order request.
struct order_reply {
    std::uint32_t type; // 23
    std::uint32_t key;
    std::int32_t result;            // 1 accepted, anything else refused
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

// Push 26 (own layout, 98 bytes): a fill, or a modify or cancel taking effect.
struct order_event_push {
    std::uint32_t type; // 26
    std::uint32_t key;
    std::int32_t event;             // ORDER_EVENT_*
    char order_number[11];          // the order filled, or the modify or cancel order
    char original_order_number[11]; // modify and cancel: the order changed
    char account[14];
    char code[13];
    std::int32_t side;
    std::int32_t quantity;  // filled, or moved or cancelled
    double price;           // fill price, or the new price of a modify
    char time[9];           // "HHMMSS"
    std::int32_t remaining; // the order's unfilled quantity after the event, as the server sees it
    std::uint8_t reserved[8];
};

// One position (rows of reply 32, 59 bytes; own layout where none was given: the account at 0).
struct tag_pk_myposition_list {
    char account[14];
    std::int32_t value14;
    char code[13];
    std::int32_t side;     // 61 sell, anything else buy
    std::int32_t quantity; // signed; 0 or below means no position
    double average_price;
    std::int64_t amount; // the server's profit figure
    std::uint8_t reserved[4];
};

// Reply 32 (own layout): kind, row count, then the rows.
struct position_reply_header {
    std::uint32_t type; // 32
    std::uint32_t kind; // POSITION_REPLY_SNAPSHOT: every position of the user
    std::int32_t count;
};

#pragma pack(pop)

inline constexpr std::int32_t AUTH_RESULT_ACCEPTED = 1;
inline constexpr std::int32_t AUTH_RESULT_WRONG = 16;
inline constexpr std::int32_t AUTH_RESULT_LOCKED = 17;
inline constexpr std::int32_t ORDER_RESULT_ACCEPTED = 1;
inline constexpr std::int32_t ORDER_EVENT_FILL = 1;
inline constexpr std::int32_t ORDER_EVENT_MODIFIED = 2;
inline constexpr std::int32_t ORDER_EVENT_CANCELLED = 3;
inline constexpr std::uint32_t POSITION_REPLY_SNAPSHOT = 7;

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
static_assert(offsetof(tag_pk_myposition_list, quantity) == 35 &&
              offsetof(tag_pk_myposition_list, average_price) == 39);
static_assert(offsetof(tag_pk_myposition_list, amount) == 47);
static_assert(sizeof(position_reply_header) == 12);

// Each reader refuses a packet shorter than its record; the texts of what it returns end in a
// zero within their field (a full-width text loses its last byte).
std::optional<account_auth_reply> ReadAccountAuthReply(const std::uint8_t* packet, std::size_t length);
std::optional<ladder_code_query_reply> ReadLadderCodeQueryReply(const std::uint8_t* packet, std::size_t length);
std::optional<order_reply> ReadOrderReply(const std::uint8_t* packet, std::size_t length);
std::optional<order_event_push> ReadOrderEventPush(const std::uint8_t* packet, std::size_t length);

// Reply 32: refused when short or when the count overruns the length; a negative count is none.
struct position_reply {
    std::uint32_t kind = 0;
    std::vector<tag_pk_myposition_list> rows;
};
std::optional<position_reply> ReadPositionReply(const std::uint8_t* packet, std::size_t length);

// ---- option board: reply 158 and push 159 ----
// One strike of one side of the board (push 159 carries a run of them), the board's reply to its
// month registration, and the push's header. The reader bounds the record count by the length.

#pragma pack(push, 1)

// One strike of one side, 65 bytes. Byte 3 of the code is '2' for a call and '3' for a put.
struct tag_pkoptionboarddata {
    char code[13];
    double strike;
    double current;
    double open;
    double high;
    double low;
    double value53; // not shown
    std::uint32_t volume;
};

// Push 159: the board records of one month.
struct option_board_push_header {
    std::uint32_t type;  // 159
    std::uint32_t kind;  // 50: a whole side, drawn once it is all stored
    std::uint32_t month; // the board month index (1 to 4) the records belong to
    std::int32_t count;
};

// Reply 158: the month's registration; the board shows only the days to expiry.
struct option_board_reply {
    std::uint32_t type; // 158
    std::uint32_t key;
    std::uint32_t value8;
    std::uint32_t value12;
    std::uint32_t value16;
    std::uint32_t days_to_expiry;
};

#pragma pack(pop)

inline constexpr std::uint32_t OPTION_BOARD_WHOLE_SIDE = 50;

static_assert(sizeof(tag_pkoptionboarddata) == 65);
static_assert(offsetof(tag_pkoptionboarddata, strike) == 13 && offsetof(tag_pkoptionboarddata, current) == 21);
static_assert(offsetof(tag_pkoptionboarddata, open) == 29 && offsetof(tag_pkoptionboarddata, high) == 37);
static_assert(offsetof(tag_pkoptionboarddata, low) == 45 && offsetof(tag_pkoptionboarddata, volume) == 61);
static_assert(sizeof(option_board_push_header) == 16 && offsetof(option_board_push_header, month) == 8);
static_assert(offsetof(option_board_push_header, month) == offsetof(option_board_push, series));
static_assert(sizeof(option_board_reply) == 24 && offsetof(option_board_reply, days_to_expiry) == 20);

// Push 159: refused when shorter than its header or when the count is negative or more than
// (length - 16) / 65 records. A row's code may fill all 13 bytes: read it by its width.
struct option_board_push_view {
    option_board_push_header header{};
    ReplyRows<tag_pkoptionboarddata> rows;
};
std::optional<option_board_push_view> ReadOptionBoardPush(const std::uint8_t* packet, std::size_t length);
// Reply 158: refused when shorter than its 24 bytes.
std::optional<option_board_reply> ReadOptionBoardReply(const std::uint8_t* packet, std::size_t length);

// ---- the order windows' code queries ----
// Replies 28 and 30 and the tail of reply 25 are this program's own layouts (none was given);
// the test trading server speaks the same records.
#pragma pack(push, 1)
// Reply 28 (24 bytes): the price the option-series picker centres on (the front index
// future's), the number of listed option months and the strike step in hundredths.
struct mini_order_query_reply {
    std::uint32_t type; // 28
    std::uint32_t key;
    double price;
    std::uint32_t option_months;
    std::uint32_t strike_step;
};
// Reply 30 (73 bytes): a code's prices for an order window's price box and price picker.
struct code_price_reply {
    std::uint32_t type; // 30
    std::uint32_t key;
    char code[13];
    double price; // the last price, or the base price before the first trade
    double upper_limit;
    double lower_limit;
    double base_price;
    std::int32_t volume;
    double high;
    double low;
};
#pragma pack(pop)
static_assert(sizeof(mini_order_query_reply) == 24);
static_assert(offsetof(mini_order_query_reply, option_months) == 16);
static_assert(sizeof(code_price_reply) == 73);
static_assert(offsetof(code_price_reply, price) == 21 && offsetof(code_price_reply, low) == 65);
// Reply 25, bytes 51 to 58: the code's last price (bytes 59 to 66 stay reserved).
inline constexpr std::size_t kLadderCodeQueryPriceOffset = 51;

std::optional<mini_order_query_reply> ReadMiniOrderQueryReply(const std::uint8_t* packet, std::size_t length);
std::optional<code_price_reply> ReadCodePriceReply(const std::uint8_t* packet, std::size_t length);
// The last price in a reply 25; 0 when it carries none or the value is no finite price.
double LadderCodeQueryPrice(const ladder_code_query_reply& reply);

// ---- customer service screens ----
// Replies 61 (domestic) and 201 (overseas): an account's collateral, margins, profit and loss by
// product group, fees and money movements, then `count` position rows of 53 bytes.

#pragma pack(push, 1)

// Both replies are one layout over their product groups: five domestic (futures, options, stock
// futures, mini futures, mini options), four overseas (CrudeOil, EuroFx, Gold, E-mini S&P500).
template <std::size_t Groups> struct collateral_record {
    std::uint32_t type; // 61 or 201
    std::uint32_t key;
    std::uint32_t count; // position rows after the record
    std::uint32_t result;
    std::int32_t product_group;
    std::int64_t open_collateral;
    std::int64_t losscut_setting;
    std::int64_t open_deposit;
    std::int64_t gate_money;
    char start_date[11];
    std::int32_t lots;
    std::int64_t losscut_left;
    std::int64_t valued_deposit;
    std::int64_t valuation[Groups];
    std::int64_t realised[Groups];
    std::int32_t fee_total;
    std::int32_t fees[Groups];
    std::int64_t order_margin;
    std::int64_t consign_margin;
    std::int64_t withdrawable;
    std::int64_t collateral;
    std::int32_t deposit_requested;
    std::int32_t deposit_completed;
    std::int32_t withdraw_requested;
    std::int32_t withdraw_completed;
    std::int64_t orderable_total;
    std::int32_t account_status;
    std::int32_t restriction;
};
using collateral_reply = collateral_record<5>;
using collateral_os_reply = collateral_record<4>;

struct collateral_position_row {
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    double average_price;
    std::int64_t profit;
    double rate; // percent
    std::uint8_t reserved[8];
};

#pragma pack(pop)

static_assert(sizeof(collateral_reply) == 251 && sizeof(collateral_os_reply) == 231);
static_assert(offsetof(collateral_reply, start_date) == 52 && offsetof(collateral_reply, losscut_left) == 67);
static_assert(offsetof(collateral_reply, fee_total) == 163 && offsetof(collateral_reply, order_margin) == 187);
static_assert(offsetof(collateral_reply, deposit_requested) == 219 &&
              offsetof(collateral_reply, orderable_total) == 235);
static_assert(offsetof(collateral_os_reply, realised) == 115 && offsetof(collateral_os_reply, fee_total) == 147);
static_assert(offsetof(collateral_os_reply, order_margin) == 167 &&
              offsetof(collateral_os_reply, orderable_total) == 215);
static_assert(sizeof(collateral_position_row) == 53 && offsetof(collateral_position_row, profit) == 29);

// Both collateral replies in one form: the 32-bit amounts widened with their sign, the product
// groups in their reply's order, the start date terminated, the rows copied out.
struct collateral_figures {
    std::uint32_t result = 0;
    std::int32_t product_group = 0;
    std::int64_t open_collateral = 0, losscut_setting = 0, open_deposit = 0, gate_money = 0;
    char start_date[12] = {};
    std::int64_t lots = 0;
    std::int64_t losscut_left = 0, valued_deposit = 0;
    std::vector<std::int64_t> valuation, realised, fees;
    std::int64_t fee_total = 0;
    std::int64_t order_margin = 0, consign_margin = 0, withdrawable = 0, collateral = 0;
    std::int64_t deposit_requested = 0, deposit_completed = 0, withdraw_requested = 0, withdraw_completed = 0;
    std::int64_t orderable_total = 0;
    std::int32_t account_status = 0, restriction = 0;
    std::vector<collateral_position_row> rows;
};
// Reply 61 (`overseas` false) or 201. Refused when shorter than its record or when the rows it
// announces run past the length.
std::optional<collateral_figures> ReadCollateralReply(const std::uint8_t* packet, std::size_t length, bool overseas);

// Reply 63: the list header (type, key, result, count), then `count` fills of 145 bytes.
#pragma pack(push, 1)
struct fills_by_time_row {
    char trade_date[11];
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    char order_price[10];
    char fill_price[10];
    char fill_time[20];
    std::int64_t profit;
    std::int32_t order_kind; // 63 market, 64 limit
    char note[61];
};
#pragma pack(pop)
static_assert(sizeof(fills_by_time_row) == 145 && offsetof(fills_by_time_row, profit) == 72);
static_assert(offsetof(fills_by_time_row, order_kind) == 80 && offsetof(fills_by_time_row, note) == 84);

// A customer list reply: its result and its rows, copied out with their texts terminated.
template <class Row> struct customer_list {
    std::uint32_t result = 0;
    std::vector<Row> rows;
};
// Refused when shorter than the header or when the rows it announces run past the length.
std::optional<customer_list<fills_by_time_row>> ReadFillsByTimeReply(const std::uint8_t* packet, std::size_t length);

// Replies 65 (domestic, 87-byte rows) and 203 (overseas, 83-byte rows): the list header, then one
// row per date with the realised profit or loss by product group and the day's money.
#pragma pack(push, 1)
struct period_pnl_row {
    char date[11];
    std::int64_t pnl[5]; // futures, options, stock futures, mini futures, mini options
    std::int64_t deposits;
    std::int64_t withdrawals;
    std::int64_t points;
    std::int64_t collateral;
    std::int32_t commission;
};
struct period_pnl_os_row {
    char date[11];
    std::int64_t pnl[4]; // crude oil, euro FX, gold, E-mini S&P 500
    std::int64_t deposits;
    std::int64_t withdrawals;
    std::int64_t points;
    std::int64_t collateral;
    std::int32_t commission;
    std::uint8_t reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(period_pnl_row) == 87 && offsetof(period_pnl_row, commission) == 83);
static_assert(sizeof(period_pnl_os_row) == 83 && offsetof(period_pnl_os_row, commission) == 75);

// Both rows in one form: the groups in the reply's order, the commission widened.
struct period_pnl_entry {
    char date[12] = {};
    std::vector<std::int64_t> pnl;
    std::int64_t commission = 0, deposits = 0, withdrawals = 0, points = 0, collateral = 0;
};
std::optional<customer_list<period_pnl_entry>> ReadPeriodPnlReply(const std::uint8_t* packet, std::size_t length,
                                                                  bool overseas);

// Reply 67: the deposit request's verdict (1 accepted, anything else refused); nothing after
// the result is read. Refused when shorter than the 12 bytes.
std::optional<std::int32_t> ReadDepositApplyReply(const std::uint8_t* packet, std::size_t length);

// Replies 69 (deposit requests, 97-byte rows) and 75 (withdrawals, 311-byte rows): the list
// header, then the rows.
#pragma pack(push, 1)
struct deposit_history_row {
    char applied[11];
    std::int32_t kind; // 31 new, 32 further, 33 by the office, 136 transfer
    char to_account[21];
    char depositor[21];
    std::int64_t requested;
    std::int64_t deposited;
    std::int32_t state; // 1 done, 2 cancelled, 3 in progress
    char processed[20];
};
struct withdraw_history_row {
    char applied[11];
    char description[201];
    std::int64_t amount;
    std::int32_t fee;
    char bank[21];
    char bank_account[21];
    char holder[21];
    std::int32_t state; // 1 done, 2 cancelled, 3 in progress
    char transferred[20];
};
#pragma pack(pop)
static_assert(sizeof(deposit_history_row) == 97 && offsetof(deposit_history_row, state) == 73);
static_assert(sizeof(withdraw_history_row) == 311 && offsetof(withdraw_history_row, state) == 287);
std::optional<customer_list<deposit_history_row>> ReadDepositHistoryReply(const std::uint8_t* packet,
                                                                          std::size_t length);
std::optional<customer_list<withdraw_history_row>> ReadWithdrawHistoryReply(const std::uint8_t* packet,
                                                                            std::size_t length);

// Replies 71 (withdrawal information, 185 bytes) and 73 (the withdrawal's verdict, 113 bytes),
// posted as one message: the type word tells them apart. Reply 182 (a transfer's verdict) has
// the record of 73.
#pragma pack(push, 1)
struct withdraw_info_reply {
    std::uint32_t type; // 71
    std::uint32_t key;
    std::int32_t result;
    char message[101];
    char bank[21];
    char holder[21];
    char bank_account[21];
    std::int64_t withdrawable;
    std::uint8_t reserved;
};
struct withdraw_apply_reply {
    std::uint32_t type; // 73
    std::uint32_t key;
    std::int32_t result;
    char message[101];
};
#pragma pack(pop)
static_assert(sizeof(withdraw_info_reply) == 185 && offsetof(withdraw_info_reply, withdrawable) == 176);
static_assert(sizeof(withdraw_apply_reply) == 113);

// Either reply, its texts terminated; `info` tells which. Refused when shorter than its record
// or of another type.
struct withdraw_reply_view {
    bool info = false;
    withdraw_info_reply record{}; // for 73 only the head and the message are filled
};
std::optional<withdraw_reply_view> ReadWithdrawReply(const std::uint8_t* packet, std::size_t length);

// Reply 133: the closure statement of an account (226 bytes); reply 135: the closure's verdict
// (127 bytes, its result at 22).
#pragma pack(push, 1)
struct close_account_query_reply {
    std::uint32_t type; // 133
    std::uint32_t key;
    std::int32_t result;
    char message[115];
    char bank[21];
    char bank_account[21];
    char holder[21];
    std::int64_t open_collateral;
    std::int64_t realised;
    std::int32_t fees;
    std::int32_t transfer_fee;
    std::int32_t points;
    std::int64_t total;
};
struct close_account_apply_reply {
    std::uint32_t type; // 135
    std::uint32_t key;
    char account[14];
    std::int32_t result;
    char message[101];
};
#pragma pack(pop)
static_assert(sizeof(close_account_query_reply) == 226 && offsetof(close_account_query_reply, open_collateral) == 190);
static_assert(offsetof(close_account_query_reply, total) == 218);
static_assert(sizeof(close_account_apply_reply) == 127 && offsetof(close_account_apply_reply, result) == 22);
std::optional<close_account_query_reply> ReadCloseAccountQueryReply(const std::uint8_t* packet, std::size_t length);
std::optional<close_account_apply_reply> ReadCloseAccountApplyReply(const std::uint8_t* packet, std::size_t length);

// ---- administrator back office: lists, changes and their replies ----
// Every list here starts with list_reply_header (type, key, result, count). The rows are read only
// as far as the length holds: a count past the end gives the rows that are there, a negative count
// none. Texts of a row are fixed fields, read with AdminText (never past the field).

#pragma pack(push, 1)

// One administrator (rows of reply 42).
struct tag_pk_admin_list_data {
    std::uint32_t unused;
    char id[21];
    char name[21];
};

// One deposit request (rows of reply 77).
struct tag_pk_admin_deposit_list {
    std::uint32_t number;
    char user_id[21];
    char name[21];
    char account[14];
    char applied[11];
    std::uint32_t kind; // 31 new, 32 additional, 33 ex officio, 136 transfer
    char bank[21];
    char deposit_account[21];
    char depositor[21];
    std::int64_t requested;
    std::int64_t actual;
    std::uint32_t state; // 1 processed, 2 cancelled, 3 waiting
    char processed[20];
};

// Reply 79: one deposit request processed or cancelled.
struct admin_deposit_update_reply {
    std::uint32_t type; // 79
    std::uint32_t key;
    std::uint32_t number;
    std::uint8_t unused[4];
    std::int64_t amount;
    std::uint32_t action; // 1 processed, 2 cancelled
    std::uint32_t result; // 1 done
    char message[101];
    char processed[20];
};

// One withdrawal request (rows of reply 82).
struct tag_pk_admin_withdraw_list {
    std::uint32_t number;
    char user_id[21];
    char name[21];
    char account[14];
    char applied[17];
    char remarks[201]; // "대체출금" for a transfer to another account
    char bank[21];
    char bank_account[21];
    char holder[21];
    std::int64_t requested;
    std::int32_t fee;
    std::uint32_t state; // 1 processed, 3 waiting
    char transferred[20];
};

// Reply 84: one withdrawal marked as transferred.
struct admin_withdraw_update_reply {
    std::uint32_t type; // 84
    std::uint32_t key;
    std::uint32_t number;
    std::uint32_t action;
    std::uint32_t result; // 1 done
    char transferred[20];
};

#pragma pack(pop)

static_assert(sizeof(list_reply_header) == 16);
static_assert(sizeof(tag_pk_admin_list_data) == 46 && offsetof(tag_pk_admin_list_data, name) == 25);
static_assert(sizeof(tag_pk_admin_deposit_list) == 178);
static_assert(offsetof(tag_pk_admin_deposit_list, kind) == 71 && offsetof(tag_pk_admin_deposit_list, requested) == 138);
static_assert(offsetof(tag_pk_admin_deposit_list, state) == 154 &&
              offsetof(tag_pk_admin_deposit_list, processed) == 158);
static_assert(sizeof(admin_deposit_update_reply) == 153);
static_assert(offsetof(admin_deposit_update_reply, amount) == 16 && offsetof(admin_deposit_update_reply, result) == 28);
static_assert(offsetof(admin_deposit_update_reply, processed) == 133);
static_assert(sizeof(tag_pk_admin_withdraw_list) == 377);
static_assert(offsetof(tag_pk_admin_withdraw_list, remarks) == 77 &&
              offsetof(tag_pk_admin_withdraw_list, requested) == 341);
static_assert(offsetof(tag_pk_admin_withdraw_list, fee) == 349 &&
              offsetof(tag_pk_admin_withdraw_list, transferred) == 357);
static_assert(sizeof(admin_withdraw_update_reply) == 40);

// The text of a fixed field: up to its first zero, never past its end.
template <std::size_t N> std::string AdminText(const char (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

template <class Row> struct AdminListReply {
    std::uint32_t result = 0; // 2 the request failed, 4 no right to it
    std::uint32_t count = 0;  // as the server sent it (0 for a negative one)
    ReplyRows<Row> rows;      // what the length holds of them
};

// Any administrator list; nothing when the packet is shorter than its header.
template <class Row> std::optional<AdminListReply<Row>> ReadAdminList(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(list_reply_header))
        return std::nullopt;
    list_reply_header h;
    std::memcpy(&h, packet, sizeof h);
    AdminListReply<Row> reply;
    reply.result = h.result;
    reply.count = h.count > 0 ? static_cast<std::uint32_t>(h.count) : 0;
    const std::size_t room = (length - sizeof h) / sizeof(Row);
    const std::size_t rows = reply.count < room ? reply.count : room;
    reply.rows = ReplyRows<Row>(packet + sizeof h, rows);
    return reply;
}

// A fixed reply record; nothing when the packet is shorter than it.
template <class Record> std::optional<Record> ReadAdminRecord(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(Record))
        return std::nullopt;
    Record r;
    std::memcpy(&r, packet, sizeof r);
    return r;
}

#pragma pack(push, 1)

// Reply 115: the administrator's password change.
struct admin_password_change_reply {
    std::uint32_t type; // 115
    std::uint32_t key;
    std::uint32_t result; // 1 changed, 2 failed, 4 no right, 14 wrong (errors so far), 15 too many
    std::uint32_t errors;
};

// One notice (rows of reply 16).
struct tag_pk_notice_list_data {
    std::uint32_t number;
    char kind; // 'H' notice, 'I' market comment, 'J' urgent message
    char date[20];
    char title[101];
};

// Reply 18: the body of one notice.
struct notice_detail_reply {
    std::uint32_t type; // 18
    std::uint32_t key;
    std::uint32_t result; // 1 found, 2 failed, 4 no right
    char body[2001];
};

// Reply 123: a notice registered, corrected or deleted.
struct notice_save_reply {
    std::uint32_t type; // 123
    std::uint32_t key;
    std::uint32_t operation; // 26 register, 27 correct, 28 delete
    std::uint32_t result;    // 1 done, 2 failed, 4 no right
};

#pragma pack(pop)

static_assert(sizeof(admin_password_change_reply) == 16);
static_assert(sizeof(tag_pk_notice_list_data) == 126 && offsetof(tag_pk_notice_list_data, title) == 25);
static_assert(sizeof(notice_detail_reply) == 2013 && offsetof(notice_detail_reply, body) == 12);
static_assert(sizeof(notice_save_reply) == 16);

#pragma pack(push, 1)

// Reply 129: one account's settings (the fields this program reads; the rest is reserved).
struct admin_account_info_reply {
    std::uint32_t type; // 129
    std::uint32_t key;
    std::uint8_t reserved1[18];
    char owner_id[21];
    char owner_name[21];
    std::uint32_t first_order; // 11 "N", otherwise "Y"
    char last_trade_day[11];
    char opened_day[11];
    char closed_day[11];
    std::uint32_t fee_in_use;    // 10 "Y", 11 "N"
    double rates[9];             // index futures, index options, stock futures, mini futures, mini options (%),
                                 // crude oil, euro FX, gold, E-mini S&P 500 ($)
    std::uint32_t losscut_state; // 48 normal, 47 loss-cut done
    std::uint32_t losscut_auto;  // 10 "Y", 11 "N"
    std::int64_t losscut_amount;
    std::uint32_t restriction; // 43 none, 42 trading halted
    char losscut_time[20];
    char losscut_order_time[20];
};

// Replies 111, 113, 119, 127 and 131: a change and its result.
struct admin_change_reply {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t result; // 1 done, 2 failed, 4 no right
};

#pragma pack(pop)

static_assert(sizeof(admin_account_info_reply) == 241);
static_assert(offsetof(admin_account_info_reply, owner_id) == 26 &&
              offsetof(admin_account_info_reply, first_order) == 68);
static_assert(offsetof(admin_account_info_reply, fee_in_use) == 105 &&
              offsetof(admin_account_info_reply, rates) == 109);
static_assert(offsetof(admin_account_info_reply, losscut_state) == 181 &&
              offsetof(admin_account_info_reply, losscut_amount) == 189);
static_assert(offsetof(admin_account_info_reply, restriction) == 197 &&
              offsetof(admin_account_info_reply, losscut_order_time) == 221);
static_assert(sizeof(admin_change_reply) == 12);

#pragma pack(push, 1)

// One administrator login (rows of reply 117, 97 bytes on the wire).
struct tag_pka1108alistdata {
    char id[21];
    char password[21];
    char name[21];
    std::uint32_t errors;
    std::uint32_t level; // 51 general, 52 super administrator
    char opened[11];
    char closed_on[11];
    std::uint32_t closed; // 10 "Y", 11 "N"
};

// Reply 119: an administrator registered or modified.
struct admin_user_save_reply {
    std::uint32_t type; // 119
    std::uint32_t key;
    std::uint32_t mode;   // 26 register, 27 modify
    std::uint32_t result; // 1 done, 2 failed, 4 no right, 9 the id exists
};

// One parent account at a securities company (rows of reply 121, 267 bytes on the wire).
struct tag_pka1108blistdata {
    char company[21];
    char number[21];
    char name[21];
    char password[21];
    char status[21];
    char opened[11];
    char closed[11];
    char fee_kind[21];
    double fees[5];
    char company_id[21];
    char company_password[21];
    char certificate_password[21];
    char ip[16];
};

#pragma pack(pop)

static_assert(sizeof(tag_pka1108alistdata) == 97 && offsetof(tag_pka1108alistdata, errors) == 63);
static_assert(offsetof(tag_pka1108alistdata, opened) == 71 && offsetof(tag_pka1108alistdata, closed) == 93);
static_assert(sizeof(admin_user_save_reply) == 16);
static_assert(sizeof(tag_pka1108blistdata) == 267 && offsetof(tag_pka1108blistdata, fees) == 148);
static_assert(offsetof(tag_pka1108blistdata, company_id) == 188 && offsetof(tag_pka1108blistdata, ip) == 251);

#pragma pack(push, 1)

// One account of the allocation query (rows of reply 125).
struct tag_pk_vaccount_row_data {
    char account[14];
    char owner[21];
    char admin_id[21];
    char admin_name[21];
};

// One move of request 126: the account and its new administrator.
struct tag_pk_vaccount_assign_data {
    char account[14];
    char admin_id[21];
};

#pragma pack(pop)

static_assert(sizeof(tag_pk_vaccount_row_data) == 77 && offsetof(tag_pk_vaccount_row_data, admin_name) == 56);
static_assert(sizeof(tag_pk_vaccount_assign_data) == kVaccountAssignRecordSize);

#pragma pack(push, 1)

// One customer account (rows of reply 109).
struct tag_pka1106listdata {
    char user_id[21];
    std::uint32_t account_kind; // 54 customer, 55 administrator
    char account[14];
    char name[21];
    char resident[14];
    char nickname[21];
    char email[151];
    char post_code[8];
    char address[151];
    char address_detail[151];
    char phone[16];
    char mobile[16];
    char bank_code[4];
    char bank_name[21];
    char bank_account[21];
    char holder[21];
    std::uint32_t sms;  // 10 agreed, 11 refused
    std::uint32_t mail; // 10 agreed, 11 refused
    std::uint32_t login_errors;
    std::uint32_t order_errors;
    char login_password[21];
    char order_password[5];
    std::uint32_t restriction; // 42 stopped, 43 normal
    std::uint32_t state;       // 44 normal, 45 dormant, 46 closed
    std::uint32_t points;
    std::uint32_t max_accounts;
};

// One bank (rows of reply 91).
struct tag_pk_bank_list_data {
    char code[4];
    char name[21];
};

// Reply 113: points granted to an account.
struct admin_customer_action_reply {
    std::uint32_t type; // 113
    std::uint32_t key;
    std::uint32_t result; // 0 failed, otherwise done
    char account[14];
    std::uint32_t points; // the new balance
};

#pragma pack(pop)

// Packet 90 asks for the bank list (the catalogue's older name stays for the same number).
inline constexpr std::uint32_t PKT_BANK_LIST_REQ = 90;
inline constexpr std::uint32_t PKT_BANK_LIST_RES = 91;

static_assert(sizeof(tag_pka1106listdata) == 713);
static_assert(offsetof(tag_pka1106listdata, account) == 25 && offsetof(tag_pka1106listdata, email) == 95);
static_assert(offsetof(tag_pka1106listdata, phone) == 556 && offsetof(tag_pka1106listdata, bank_code) == 588);
static_assert(offsetof(tag_pka1106listdata, sms) == 655 && offsetof(tag_pka1106listdata, login_password) == 671);
static_assert(offsetof(tag_pka1106listdata, restriction) == 697 && offsetof(tag_pka1106listdata, max_accounts) == 709);
static_assert(sizeof(tag_pk_bank_list_data) == 25);
static_assert(sizeof(admin_customer_action_reply) == 30 && offsetof(admin_customer_action_reply, points) == 26);

// ---- administrator risk views: all-accounts status (143, 209), applications (87), server view (161) ----
// The lists start with list_reply_header and are read with ReadAdminList, which cuts the count to
// what the length holds.

#pragma pack(push, 1)

// One account of reply 143 (domestic).
struct tag_pk_all_accounts_status_row {
    char user_id[21];
    char name[21];
    char account[14];
    std::int32_t product; // the label codes: 38 .. 115
    std::int32_t fees[5]; // futures, options, stock futures, mini futures, mini options
    std::int32_t units;
    std::int32_t holding; // 10: a balance is held
    std::int32_t points;
    std::int64_t collateral;
};

// One account of reply 209 (overseas).
struct tag_pk_all_accounts_status_os_row {
    char user_id[21];
    char name[21];
    char account[14];
    std::int32_t product;
    std::int32_t fees[4]; // crude oil, euro FX, gold, E-mini S&P 500
    std::int32_t units;
    std::int32_t holding;
    std::int32_t points;
    std::int64_t collateral;
};

// One deposit or withdrawal application of an account (rows of reply 87).
struct tag_pk_admin_cash_list_row {
    char date[11];
    char kind[20];
    char remarks[20];
    std::int64_t amount;
    char bank[21];
    char bank_account[21];
    char holder[21];
    char state[21];
    char transferred[20];
};

#pragma pack(pop)

static_assert(sizeof(tag_pk_all_accounts_status_row) == 100);
static_assert(offsetof(tag_pk_all_accounts_status_row, product) == 56 &&
              offsetof(tag_pk_all_accounts_status_row, units) == 80);
static_assert(offsetof(tag_pk_all_accounts_status_row, points) == 88 &&
              offsetof(tag_pk_all_accounts_status_row, collateral) == 92);
static_assert(sizeof(tag_pk_all_accounts_status_os_row) == 96);
static_assert(offsetof(tag_pk_all_accounts_status_os_row, units) == 76 &&
              offsetof(tag_pk_all_accounts_status_os_row, collateral) == 88);
static_assert(sizeof(tag_pk_admin_cash_list_row) == 163);
static_assert(offsetof(tag_pk_admin_cash_list_row, amount) == 51 && offsetof(tag_pk_admin_cash_list_row, bank) == 59);
static_assert(offsetof(tag_pk_admin_cash_list_row, state) == 122 &&
              offsetof(tag_pk_admin_cash_list_row, transferred) == 143);

// Reply 161: type, key, result (1 done), chunk count, then the chunks of 500 bytes.
inline constexpr std::size_t kAdminViewChunk = 500;
inline constexpr std::size_t kAdminViewHeader = 16;
struct admin_view_reply {
    std::uint32_t result = 0;
    std::uint32_t chunks = 0; // as the server sent it
    std::uint32_t read = 0;   // the whole chunks the length holds, at most `chunks`
    // The chunks' bytes joined, each up to its first zero: still 8-bit, so that a character split
    // between two chunks is whole again before it is converted.
    std::string text;
};
// Nothing when the packet is shorter than its header.
std::optional<admin_view_reply> ReadAdminViewReply(const std::uint8_t* packet, std::size_t length);

// ---- chart bars ----
// Request 154's values and reply 155 are this program's own layouts, since none was given:
// request value1 the chart kind, value2 the minutes per bar, value3 the most bars wanted,
// text2 the trading day "YYYYMMDD" (empty for today), value4 0. The reply carries the kind,
// unit and code it answers, so a late reply for an earlier choice can be told apart.

#pragma pack(push, 1)

struct chart_bars_reply_header {
    std::uint32_t type; // 155
    std::uint32_t key;
    std::uint32_t result; // CHART_RESULT_*
    std::int32_t count;
    char code[13];
    std::uint32_t kind;
    std::uint32_t unit;
};

// One bar, oldest first.
struct chart_bar_row {
    char day[9];         // "YYYYMMDD"
    std::uint32_t start; // hhmm
    double open;
    double high;
    double low;
    double close;
    std::uint32_t volume;
};

#pragma pack(pop)

inline constexpr std::uint32_t CHART_RESULT_OK = 1;
inline constexpr std::uint32_t CHART_RESULT_FAILED = 2;
inline constexpr std::uint32_t CHART_RESULT_NO_RIGHT = 4;
inline constexpr std::uint32_t CHART_KIND_MINUTES = 86;
inline constexpr std::uint32_t CHART_MAX_BARS = 5000;

static_assert(sizeof(chart_bars_reply_header) == 37);
static_assert(offsetof(chart_bars_reply_header, code) == 16 && offsetof(chart_bars_reply_header, kind) == 29);
static_assert(sizeof(chart_bar_row) == 49);
static_assert(offsetof(chart_bar_row, start) == 9 && offsetof(chart_bar_row, open) == 13);
static_assert(offsetof(chart_bar_row, volume) == 45);

// Reply 155: refused when short or when the count overruns the length; a negative count is
// none. Rows whose prices are not finite, or whose high lies below its low, are dropped (and
// counted), so no caller scales by a zero or NaN range.
struct chart_bars_reply {
    std::uint32_t key = 0;
    std::uint32_t result = 0;
    char code[13] = {};
    std::uint32_t kind = 0;
    std::uint32_t unit = 0;
    std::vector<chart_bar_row> rows;
    std::size_t dropped = 0;
};
std::optional<chart_bars_reply> ReadChartBarsReply(const std::uint8_t* packet, std::size_t length);

// ---- fills of the fills and balances screens (1203, 2103) ----
// Reply 56 (own layout, as no layout was given): the screens' list header, then rows of one fill
// each. The test trading server answers request 55 with these same records.

#pragma pack(push, 1)

struct fills_list_row {
    char order_number[11]; // decimal text
    char account[14];
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    double price;
    char time[9]; // "hh:mm:ss"
};

#pragma pack(pop)

static_assert(sizeof(fills_list_row) == 63);
static_assert(offsetof(fills_list_row, side) == 38 && offsetof(fills_list_row, price) == 46);
static_assert(offsetof(fills_list_row, time) == 54);

struct fills_reply {
    std::uint32_t key = 0;
    std::uint32_t result = 0; // 2 failed, 4 no right, else success
    std::vector<fills_list_row> rows;
};
// Reply 56: refused when short or when the count overruns the length; a negative count is none.
std::optional<fills_reply> ReadFillsReply(const std::uint8_t* packet, std::size_t length);

// ---- loss-cut monitor (1601): replies 48 and 50 ----
// Reply 48 is an administrator list (ReadAdminList) of LosscutAccountRow. Reply 50 is a 111-byte
// head with two counts, then the positions, then the fills, back to back; the reader cuts each
// count to what the length holds, the positions first.

#pragma pack(push, 1)

// One account of a loss-cut class (rows of reply 48).
struct LosscutAccountRow {
    char user_id[21];
    char name[21];
    char account[14];
    std::int64_t valuation;         // valued deposit total
    std::int32_t liquidation_fees;  // expected fees on liquidation
    std::int64_t after_liquidation; // valued deposit total after liquidation
    std::int64_t losscut_amount;
    std::int64_t margin_left;  // deposit margin left
    std::int32_t forced_state; // 10: forced liquidation executed
};

// The head of reply 50: one account's balance figures and attributes.
struct LosscutAccountDetail {
    std::uint32_t type; // 50
    std::uint32_t key;
    std::int32_t position_count;
    std::int32_t fill_count;
    std::uint32_t unused;
    std::int64_t after_liquidation;
    std::int64_t losscut_amount;
    std::int64_t margin_left;
    std::int64_t deposit;
    std::int64_t cumulative_realised;
    std::int32_t today_fees;
    std::int64_t today_valuation_pnl;
    std::int32_t liquidation_fees;
    std::int32_t units; // "구좌수"
    std::int64_t open_collateral;
    char opened[11];            // trading opening date
    std::int32_t product_code;  // applied product
    std::int32_t account_state; // 44 normal, 45 resting, 46 closed
    std::int32_t restriction;   // 42 trading stopped, 43 none
};

// One open position of reply 50.
struct tag_pka1601bodylist01data {
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    double average;
    std::int64_t pnl;
};

// One loss-cut or forced-liquidation fill of reply 50.
struct tag_pka1601bodylist02data {
    char code[13];
    std::int32_t side;
    std::int32_t quantity;
    double price;
    char time[13];
};

#pragma pack(pop)

static_assert(sizeof(LosscutAccountRow) == 96);
static_assert(offsetof(LosscutAccountRow, valuation) == 56 && offsetof(LosscutAccountRow, liquidation_fees) == 64);
static_assert(offsetof(LosscutAccountRow, after_liquidation) == 68 &&
              offsetof(LosscutAccountRow, losscut_amount) == 76);
static_assert(offsetof(LosscutAccountRow, margin_left) == 84 && offsetof(LosscutAccountRow, forced_state) == 92);
static_assert(sizeof(LosscutAccountDetail) == 111);
static_assert(offsetof(LosscutAccountDetail, after_liquidation) == 20 && offsetof(LosscutAccountDetail, deposit) == 44);
static_assert(offsetof(LosscutAccountDetail, today_fees) == 60 &&
              offsetof(LosscutAccountDetail, today_valuation_pnl) == 64);
static_assert(offsetof(LosscutAccountDetail, liquidation_fees) == 72 && offsetof(LosscutAccountDetail, units) == 76);
static_assert(offsetof(LosscutAccountDetail, open_collateral) == 80 && offsetof(LosscutAccountDetail, opened) == 88);
static_assert(offsetof(LosscutAccountDetail, product_code) == 99 && offsetof(LosscutAccountDetail, restriction) == 107);
static_assert(sizeof(tag_pka1601bodylist01data) == 37 && offsetof(tag_pka1601bodylist01data, pnl) == 29);
static_assert(sizeof(tag_pka1601bodylist02data) == 42 && offsetof(tag_pka1601bodylist02data, time) == 29);

struct losscut_detail_reply {
    LosscutAccountDetail head{};
    std::vector<tag_pka1601bodylist01data> positions; // what the length holds of the first count
    std::vector<tag_pka1601bodylist02data> fills;     // then of the second
};
// Reply 50: nothing when shorter than its head; a negative count is none. Texts are terminated.
std::optional<losscut_detail_reply> ReadLosscutDetailReply(const std::uint8_t* packet, std::size_t length);

// ---- product and lots changes (137, 139, 141) and password changes (99, 101) ----
// Reply 137: an account's product kind, lots and remaining collateral with the lots limit of
// every kind (183 bytes); reply 139: the change's verdict (135 bytes); reply 141: the list
// header, then the change requests, 113 bytes each. Replies 99 and 101 (16 bytes) have the
// layout of reply 115.

#pragma pack(push, 1)

struct product_lots_query_reply {
    std::uint32_t type; // 137
    std::uint32_t key;
    std::int32_t result;
    char message[115];
    std::uint32_t kind; // product account kind code, 38 to 41 and 110 to 115
    std::int32_t lots;
    std::int64_t collateral;
    std::int32_t limits[10]; // by ProductLotsLimitSlot
};

struct product_lots_change_reply {
    std::uint32_t type; // 139
    std::uint32_t key;
    std::int32_t result;
    char message[123];
};

struct product_lots_history_row {
    char reserved[42];
    char account[14];
    char requested[20];
    std::uint32_t old_kind;
    std::uint32_t new_kind;
    std::int32_t old_lots;
    std::int32_t new_lots;
    char state[21];
};

#pragma pack(pop)

static_assert(sizeof(product_lots_query_reply) == 183 && offsetof(product_lots_query_reply, kind) == 127);
static_assert(offsetof(product_lots_query_reply, collateral) == 135 &&
              offsetof(product_lots_query_reply, limits) == 143);
static_assert(sizeof(product_lots_change_reply) == 135);
static_assert(sizeof(product_lots_history_row) == 113 && offsetof(product_lots_history_row, old_kind) == 76);
static_assert(offsetof(product_lots_history_row, state) == 92);

// Where reply 137 keeps the lots limit of a product account kind: the slot of `limits`, -1 for a
// code that is no kind. The slots follow the reply's offsets, not the codes' order (40 after 41).
int ProductLotsLimitSlot(std::uint32_t kind);
// The limit of `kind` in a reply, 0 for a code that is no kind.
std::int32_t ProductLotsLimit(const product_lots_query_reply& reply, std::uint32_t kind);

// Each reply only at its full size; the message is terminated.
std::optional<product_lots_query_reply> ReadProductLotsQueryReply(const std::uint8_t* packet, std::size_t length);
std::optional<product_lots_change_reply> ReadProductLotsChangeReply(const std::uint8_t* packet, std::size_t length);
// Refused when shorter than the list header or when the rows it announces run past the length.
std::optional<customer_list<product_lots_history_row>> ReadProductLotsHistoryReply(const std::uint8_t* packet,
                                                                                   std::size_t length);

using password_change_reply = admin_password_change_reply;
// Reply 99 or 101 at its full size (16 bytes); another type is refused.
std::optional<password_change_reply> ReadPasswordChangeReply(const std::uint8_t* packet, std::size_t length);

// ---- customer information and the postal-code lookup (1101, its popup, 1106) ----
// Reply 95 is read only at its full size. Its resident number's second part never leaves the
// reader: the record handed out holds one '*' per character of it, so no digit can reach a
// control, a member or a log.

#pragma pack(push, 1)

// Reply 95 (591 bytes): the logged-in customer's registered information.
struct customer_info_reply {
    std::uint32_t type; // 95
    std::uint32_t key;
    std::uint32_t reserved;
    char user_id[21];
    char nickname[21];
    char name[21];
    char resident1[7]; // the birth date
    char resident2[8]; // the second part; '*' per character once read
    char email[151];
    char mobile[16];
    char phone[16];
    char post_code[8];
    char address[151];
    char address_detail[151];
    std::uint32_t sms;  // 10 consent, anything else none
    std::uint32_t mail; // 10 consent, anything else none
};

// Reply 97 (12 bytes): the change's verdict.
struct customer_info_update_reply {
    std::uint32_t type; // 97
    std::uint32_t key;
    std::int32_t result; // 1 done, 2 failed, 4 no right, 5 not allowed
};

// One row of reply 89 (360 bytes): a postal code and its address in two parts.
struct tag_pk_zipcode_row {
    char post_code[8];
    char address[251];      // up to the dong, eup, myeon or ri
    char address_rest[101]; // the rest (numbers, buildings)
};

#pragma pack(pop)

static_assert(sizeof(customer_info_reply) == 591);
static_assert(offsetof(customer_info_reply, user_id) == 12 && offsetof(customer_info_reply, resident1) == 75);
static_assert(offsetof(customer_info_reply, resident2) == 82 && offsetof(customer_info_reply, email) == 90);
static_assert(offsetof(customer_info_reply, mobile) == 241 && offsetof(customer_info_reply, post_code) == 273);
static_assert(offsetof(customer_info_reply, address_detail) == 432 && offsetof(customer_info_reply, sms) == 583);
static_assert(sizeof(customer_info_update_reply) == 12);
static_assert(sizeof(tag_pk_zipcode_row) == 360 && offsetof(tag_pk_zipcode_row, address_rest) == 259);

// Reply 95: refused when shorter than its record; texts terminated, the resident number masked.
std::optional<customer_info_reply> ReadCustomerInfoReply(const std::uint8_t* packet, std::size_t length);
// Reply 97: refused when shorter than its 12 bytes.
std::optional<customer_info_update_reply> ReadCustomerInfoUpdateReply(const std::uint8_t* packet, std::size_t length);
// Reply 89: the list header, then the rows; refused when the rows it announces run past the
// length. Texts terminated.
std::optional<customer_list<tag_pk_zipcode_row>> ReadZipcodeReply(const std::uint8_t* packet, std::size_t length);

// ---- points, exchange rates and notices of the customer screens ----
// Replies 103 and 105 are used only whole. The lists (16, 107, 207 and 205) are read as far as
// their length holds: a count past the end gives the rows that are there, a negative one none.
// The notice rows and the body of 18 are the administrator section's records.

#pragma pack(push, 1)

// Reply 103: an account's accumulated points.
struct point_query_reply {
    std::uint32_t type; // 103
    std::uint32_t key;
    std::int32_t result; // 1 success; otherwise `message` says why
    std::uint8_t reserved[4];
    char message[111];
    std::int32_t points;
};

// Reply 105: the verdict on a point exchange.
struct point_exchange_reply {
    std::uint32_t type; // 105
    std::uint32_t key;
    char account[14];
    std::int32_t result; // 1 done, 2 failed, 4 no right
    char message[101];
};

// Replies 107 and 207: a page of point history, a 20-byte header with the balance, then the rows.
struct point_history_header {
    std::uint32_t type;
    std::uint32_t key;
    std::int32_t result;
    std::int32_t count;
    std::int32_t balance;
};

// One entry of reply 107: the points by domestic product group (futures, options, stock
// futures, mini futures, mini options) and the entry's own.
struct point_history_row {
    char date[11];
    std::int32_t kind; // 34 exchange, 35 buy commissions, 36 sell commissions, 37 granted
    std::int32_t groups[5];
    std::int32_t points;
};

// One entry of reply 207: crude oil, euro FX, gold, E-mini S&P 500.
struct point_history_os_row {
    char date[11];
    std::int32_t kind;
    std::int32_t groups[4];
    std::int32_t points;
};

// One rate of reply 205 (after the 16-byte list header), in whole won.
struct exchange_rate_row {
    char day[11];
    char currency[4];
    std::int32_t applied; // the operator's
    std::int32_t market;
};

#pragma pack(pop)

static_assert(sizeof(point_query_reply) == 131 && offsetof(point_query_reply, message) == 16);
static_assert(offsetof(point_query_reply, points) == 127);
static_assert(sizeof(point_exchange_reply) == 127 && offsetof(point_exchange_reply, result) == 22);
static_assert(sizeof(point_history_header) == 20 && offsetof(point_history_header, balance) == 16);
static_assert(sizeof(point_history_row) == 39 && offsetof(point_history_row, points) == 35);
static_assert(sizeof(point_history_os_row) == 35 && offsetof(point_history_os_row, points) == 31);
static_assert(sizeof(exchange_rate_row) == 23 && offsetof(exchange_rate_row, applied) == 15);

// Both point histories in one form: the groups in the reply's order, the texts terminated.
struct point_history_entry {
    char date[12] = {};
    std::int32_t kind = 0;
    std::vector<std::int64_t> groups;
    std::int64_t points = 0;
};
struct point_history_page {
    std::int32_t result = 0;
    std::int64_t balance = 0;
    std::vector<point_history_entry> rows;
};

// Replies 103 and 105, their texts terminated; refused when shorter than the record.
std::optional<point_query_reply> ReadPointQueryReply(const std::uint8_t* packet, std::size_t length);
std::optional<point_exchange_reply> ReadPointExchangeReply(const std::uint8_t* packet, std::size_t length);
// Reply 107 (`overseas` false) or 207; refused when shorter than its header.
std::optional<point_history_page> ReadPointHistoryReply(const std::uint8_t* packet, std::size_t length, bool overseas);
// Reply 205; refused when shorter than its header.
std::optional<customer_list<exchange_rate_row>> ReadExchangeRateReply(const std::uint8_t* packet, std::size_t length);
// Reply 16; refused when shorter than its header.
std::optional<customer_list<tag_pk_notice_list_data>> ReadNoticeListReply(const std::uint8_t* packet,
                                                                          std::size_t length);
// Reply 18: the result and the body, read up to its first zero within the 2001-byte field and
// the length; refused when shorter than the 12 bytes before the body.
struct notice_body {
    std::uint32_t result = 0;
    std::string text;
};
std::optional<notice_body> ReadNoticeDetailReply(const std::uint8_t* packet, std::size_t length);

// ---- open positions, parent accounts and deposit valuations (1505, 2505, 1602, the popup) ----
// Replies 93, 147, 145, 211 and 52 are administrator lists (ReadAdminList). Reply 54 has a header
// of its own: type, key and the row count at 8, no result word.

#pragma pack(push, 1)

// One parent account (rows of reply 93).
struct tag_pkscalistdata {
    std::int32_t market; // MARKET_DOMESTIC, anything else overseas (MARKET_OVERSEAS)
    char heading1[21];   // the securities company
    char heading2[8];    // its branch code
    char account[13];    // the parent account number, sent back in request 146
    char heading3[21];   // the parent account's name
};

// One position of a parent account, its customers' summed (rows of reply 147).
struct parent_position_row {
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
};

// One account holding open positions (rows of reply 145).
struct open_position_account_row {
    char user_id[21];
    char name[21];
    char account[14];
    std::int32_t product; // the product kind code of the account
    std::int32_t futures;
    std::int32_t options;
    std::int32_t stock_futures;
    std::int32_t mini_futures;
    std::int32_t mini_options;
    std::int64_t valuation;
    std::int64_t realised;
};

// The same for the overseas accounts (rows of reply 211).
struct open_position_account_os_row {
    char user_id[21];
    char name[21];
    char account[14];
    std::int32_t product;
    std::int32_t crude_oil;
    std::int32_t euro_fx;
    std::int32_t gold;
    std::int32_t emini_sp500;
    std::int64_t valuation;
    std::int64_t realised;
};

// One account's valuation of its deposit (rows of reply 52).
struct deposit_valuation_row {
    char user_id[21];
    char name[21];
    char account[14];
    std::int64_t previous_total; // yesterday's valued deposit total
    std::int32_t fees;           // today's fees so far
    std::int64_t realised;       // today's realised profit so far
    std::int64_t valuation;      // today's valuation profit
    std::int64_t total;          // today's valued deposit total
    std::int32_t liquidation_fees;
    std::int64_t after_liquidation;
    char admin_id[21];
};

// One holding of an account (rows of reply 54).
struct tag_pka1602bodydata {
    char code[13];
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    double average_price;
    std::int64_t valuation;
    double rate; // percent
    double current_price;
};

struct admin_account_query_header {
    std::uint32_t type; // 54
    std::uint32_t key;
    std::int32_t count;
};

#pragma pack(pop)

static_assert(sizeof(tag_pkscalistdata) == 67 && offsetof(tag_pkscalistdata, heading2) == 25);
static_assert(offsetof(tag_pkscalistdata, account) == 33 && offsetof(tag_pkscalistdata, heading3) == 46);
static_assert(sizeof(parent_position_row) == 21 && offsetof(parent_position_row, quantity) == 17);
static_assert(sizeof(open_position_account_row) == 96 && offsetof(open_position_account_row, product) == 56);
static_assert(offsetof(open_position_account_row, mini_options) == 76 &&
              offsetof(open_position_account_row, valuation) == 80 &&
              offsetof(open_position_account_row, realised) == 88);
static_assert(sizeof(open_position_account_os_row) == 92 && offsetof(open_position_account_os_row, crude_oil) == 60);
static_assert(offsetof(open_position_account_os_row, valuation) == 76 &&
              offsetof(open_position_account_os_row, realised) == 84);
static_assert(sizeof(deposit_valuation_row) == 125 && offsetof(deposit_valuation_row, previous_total) == 56);
static_assert(offsetof(deposit_valuation_row, fees) == 64 && offsetof(deposit_valuation_row, valuation) == 76);
static_assert(offsetof(deposit_valuation_row, liquidation_fees) == 92 &&
              offsetof(deposit_valuation_row, after_liquidation) == 96 &&
              offsetof(deposit_valuation_row, admin_id) == 104);
static_assert(sizeof(tag_pka1602bodydata) == 53 && offsetof(tag_pka1602bodydata, side) == 13);
static_assert(offsetof(tag_pka1602bodydata, average_price) == 21 && offsetof(tag_pka1602bodydata, valuation) == 29);
static_assert(offsetof(tag_pka1602bodydata, rate) == 37 && offsetof(tag_pka1602bodydata, current_price) == 45);
static_assert(sizeof(admin_account_query_header) == 12);

// Reply 54: the holdings as far as the length holds them (a negative count is none); nothing
// when the packet is shorter than its header.
struct admin_account_query_reply {
    std::uint32_t key = 0;
    std::uint32_t count = 0; // as the server sent it (0 for a negative one)
    ReplyRows<tag_pka1602bodydata> rows;
};
std::optional<admin_account_query_reply> ReadAdminAccountQueryReply(const std::uint8_t* packet, std::size_t length);
