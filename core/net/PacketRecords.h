#pragma once
// Request bodies and the reply and push headers of the trading-server protocol, as they lie on
// the wire: packed, little-endian, fixed-width. Texts are 8-bit (code page 949) and fill their
// field; a text as long as its field has no terminating zero. The instrument, account and own-
// order rows are in core/market/MarketRecords.h.
#include "core/net/PacketTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// 4-byte bodies: the packet type alone (types 1, 3, 11, 13, 33).
struct type_only_request {
    std::uint32_t type;
};

// Type and requester key (types 9, 27, 41, 90, 92, 94, 116, 120).
struct key_request {
    std::uint32_t type;
    std::uint32_t key;
};

struct login_request {
    std::uint32_t type;
    char user_id[21];
    char password[21];
    std::uint32_t login_kind; // 54 customer, 55 administrator
    std::uint32_t key;        // 56, the login dialog's
    char local_address[16];
    char version[50];
};

struct account_auth_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char password[5];
};

// Account body (types 49, 53, 60, 102, 128, 132, 134, 136, 200).
struct account_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
};

// Account and value body (types 70, 104, 112).
struct account_value_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    std::uint32_t value;
};

struct order_request {
    std::uint32_t type;
    char account[14];
    std::uint32_t value1;
    char code[13];
    std::uint32_t value2;
    std::uint32_t value3;
    double price;
    std::uint32_t value4;
    std::uint32_t value5;
    char original_order[11];
    std::uint32_t value6;
    double price2;
};

// One text field after the type, no requester key (types 31, 43, 57).
template <std::size_t N> struct type_text_request {
    std::uint32_t type;
    char text[N];
};

struct quote_subscribe_request {
    std::uint32_t type;
    std::uint32_t key;
    char code[13];
    std::uint32_t value1;
    std::uint32_t value2;
    std::uint32_t value3;
};

struct ladder_code_query_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char code[13];
    double price;
};

struct code_account_query_request {
    std::uint32_t type;
    std::uint32_t key;
    char text[13];
    std::uint32_t value;
};

struct fills_query_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    std::uint32_t start;
    std::uint32_t rows;
};

struct chart_bars_request {
    std::uint32_t type;
    std::uint32_t key;
    char code[13];
    std::uint32_t value1;
    std::uint32_t value2;
    std::uint32_t value3;
    std::uint8_t zero[13];
    char text2[13];
    std::uint32_t value4;
};

// Two values after the key (types 157, 160, 83).
struct two_value_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value1;
    std::uint32_t value2;
};

struct service_apply_request {
    std::uint32_t type;
    char text1[21];
    std::uint32_t value1;
    std::uint32_t value2;
    char text8[9];
    char text2[21];
    std::uint32_t value3;
    char text3[21];
    char text4[21];
    char text5[21];
    char text6[21];
};

// A paged query over a date range (types 62, 64, 68, 74, 86, 106, 202, 206).
struct dated_list_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char first_day[9];
    char last_day[9];
    std::uint32_t start;
    std::uint32_t rows;
};

struct product_lots_history_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[21];
    char first_day[9];
    char last_day[9];
    std::uint32_t start;
    std::uint32_t rows;
};

struct exchange_rate_request {
    std::uint32_t type;
    std::uint32_t key;
    char first_day[9];
    char last_day[9];
    std::uint32_t start;
    std::uint32_t rows;
};

struct notice_list_request {
    std::uint32_t type;
    std::uint32_t key;
    char day[9];
    std::uint32_t category;
    std::uint32_t start;
    std::uint32_t rows;
    std::uint32_t login_kind;
};

struct notice_detail_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t notice;
};

struct deposit_apply_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char text1[21];
    char text2[21];
    std::int64_t amount;
};

struct withdraw_apply_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char bank_account[21];
    std::int64_t amount;
};

struct account_transfer_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char account2[14];
    std::int64_t amount;
};

struct customer_info_update_request {
    std::uint32_t type;
    std::uint32_t key;
    char text1[21];
    char text2[21];
    char email[151];
    char mobile[16];
    char phone[16];
    char postal_code[8];
    char address[151];
    char address_detail[151];
    std::uint32_t value1;
    std::uint32_t value2;
};

// Two 21-byte password texts (types 98, 114).
struct password_change_request {
    std::uint32_t type;
    std::uint32_t key;
    char password1[21];
    char password2[21];
};

struct order_password_change_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    char password1[5];
    char password2[5];
};

struct product_lots_change_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    std::uint32_t value1;
    std::int64_t value2;
    std::int64_t value3;
    std::uint32_t value4;
};

struct zipcode_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value;
    char text[21];
};

// Administrator list body: text, then u32 fields (types 47, 142, 208: three; 51, 144, 210: two).
struct admin_list3_request {
    std::uint32_t type;
    std::uint32_t key;
    char text[21];
    std::uint32_t value1;
    std::uint32_t value2;
    std::uint32_t rows;
};

struct admin_list2_request {
    std::uint32_t type;
    std::uint32_t key;
    char text[21];
    std::uint32_t value;
    std::uint32_t rows;
};

// Deposit and withdrawal request lists (types 76, 81).
struct money_request_list_request {
    std::uint32_t type;
    std::uint32_t key;
    char text[21];
    std::uint32_t value;
    char first_day[9];
    char last_day[9];
    std::uint32_t start;
    std::uint32_t rows;
};

struct admin_deposit_update_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value[5];
};

struct admin_customer_query_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value1;
    char text[21];
    std::uint32_t value2;
    std::uint32_t rows; // 90
};

struct admin_customer_update_request {
    std::uint32_t type;
    std::uint32_t key;
    char text1[21];
    char text2[14];
    char text3[151];
    char text4[8];
    char text5[151];
    char text6[151];
    char text7[16];
    char text8[16];
    char text9[4];
    char text10[21];
    char text11[21];
    std::uint32_t value1;
    std::uint32_t value2;
    std::uint32_t value3;
    std::uint32_t value4;
    char text12[21];
    char text13[5];
    std::uint32_t value5;
    std::uint32_t value6;
    std::uint32_t value7;
};

struct admin_user_save_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value1;
    char text1[21];
    char text2[21];
    char text3[21];
    std::uint32_t value2;
    std::uint32_t value3;
    std::uint32_t value4;
};

struct notice_save_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value[5];
    char title[101];
    char body[2001];
};

// Value and text (types 124, 146).
struct value_text_request {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t value;
    char text[21];
};

// Header of type 126; n records of vaccount_assign_record follow.
struct vaccount_assign_header {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t count;
};
inline constexpr std::size_t kVaccountAssignRecordSize = 35;

struct account_info_update_request {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
    std::uint32_t value1;
    double amounts[9];
    std::uint32_t value2;
    std::int64_t value3;
    std::uint32_t value4;
};

// ---- receive side ----

// What every reply and push starts with.
struct packet_header {
    std::uint32_t type;
    std::uint32_t key;
};

// The screens' list replies: result code and row count, then fixed-size rows.
struct list_reply_header {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t result; // 2: the request failed; 4: no right to it
    std::int32_t count;
};

// The start-up lists (replies 10, 14, 34): the row count right after the key.
struct startup_list_header {
    std::uint32_t type;
    std::uint32_t key;
    std::int32_t count;
};

// Reply 4: the hello result (1 accepted, 2 refused) in the second word.
struct hello_reply {
    std::uint32_t type;
    std::uint32_t result;
};

// Reply 6 as far as the login dialog reads it.
struct login_reply {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t result;
    std::uint32_t login_kind;
    std::uint32_t password_errors;
    char text1[21];
    char text2[7];
    std::int64_t server_time;
    std::uint32_t admin_value;
};

// Reply 2: the server time, low half then high half.
struct server_time_reply {
    std::uint32_t type;
    std::uint32_t low;
    std::uint32_t high;
};

// Quote pushes 171 to 174: the product code at offset 8.
struct realtime_push_header {
    std::uint32_t type;
    std::uint32_t key;
    char code[13];
};

// Push 172 as far as the stop-loss monitor reads it.
struct trade_tick_push {
    std::uint32_t type;
    std::uint32_t key;
    char code[13];
    std::int32_t volume; // above 0: a trade
    std::uint8_t reserved[13];
    double price;
};

// Push 59 as far as the router reads it: the account at offset 8.
struct position_update_push {
    std::uint32_t type;
    std::uint32_t key;
    char account[14];
};

// Push 159 as far as the router reads it: the series value in the third word.
struct option_board_push {
    std::uint32_t type;
    std::uint32_t key;
    std::uint32_t series;
};

#pragma pack(pop)

static_assert(sizeof(type_only_request) == 4);
static_assert(sizeof(key_request) == 8);
static_assert(sizeof(login_request) == 120);
static_assert(offsetof(login_request, login_kind) == 46 && offsetof(login_request, key) == 50);
static_assert(offsetof(login_request, local_address) == 54 && offsetof(login_request, version) == 70);
static_assert(sizeof(account_auth_request) == 27);
static_assert(sizeof(account_request) == 22);
static_assert(sizeof(account_value_request) == 26);
static_assert(sizeof(order_request) == 82);
static_assert(offsetof(order_request, price) == 43 && offsetof(order_request, original_order) == 59);
static_assert(offsetof(order_request, value6) == 70 && offsetof(order_request, price2) == 74);
static_assert(sizeof(type_text_request<27>) == 31);
static_assert(sizeof(type_text_request<21>) == 25);
static_assert(sizeof(type_text_request<18>) == 22);
static_assert(sizeof(quote_subscribe_request) == 33);
static_assert(sizeof(ladder_code_query_request) == 43);
static_assert(sizeof(code_account_query_request) == 25);
static_assert(sizeof(fills_query_request) == 30);
static_assert(sizeof(chart_bars_request) == 63);
static_assert(offsetof(chart_bars_request, zero) == 33 && offsetof(chart_bars_request, text2) == 46);
static_assert(sizeof(two_value_request) == 16);
static_assert(sizeof(service_apply_request) == 151);
static_assert(offsetof(service_apply_request, text8) == 33 && offsetof(service_apply_request, value3) == 63);
static_assert(offsetof(service_apply_request, text6) == 130);
static_assert(sizeof(dated_list_request) == 48);
static_assert(offsetof(dated_list_request, first_day) == 22 && offsetof(dated_list_request, start) == 40);
static_assert(sizeof(product_lots_history_request) == 55);
static_assert(offsetof(product_lots_history_request, first_day) == 29);
static_assert(sizeof(exchange_rate_request) == 34);
static_assert(sizeof(notice_list_request) == 33);
static_assert(offsetof(notice_list_request, category) == 17);
static_assert(sizeof(notice_detail_request) == 12);
static_assert(sizeof(deposit_apply_request) == 72);
static_assert(offsetof(deposit_apply_request, amount) == 64);
static_assert(sizeof(withdraw_apply_request) == 51);
static_assert(sizeof(account_transfer_request) == 44);
static_assert(sizeof(customer_info_update_request) == 551);
static_assert(offsetof(customer_info_update_request, postal_code) == 233);
static_assert(offsetof(customer_info_update_request, value1) == 543);
static_assert(sizeof(password_change_request) == 50);
static_assert(sizeof(order_password_change_request) == 32);
static_assert(sizeof(product_lots_change_request) == 46);
static_assert(sizeof(zipcode_request) == 33);
static_assert(sizeof(admin_list3_request) == 41);
static_assert(sizeof(admin_list2_request) == 37);
static_assert(sizeof(money_request_list_request) == 59);
static_assert(offsetof(money_request_list_request, first_day) == 33 &&
              offsetof(money_request_list_request, rows) == 55);
static_assert(sizeof(admin_deposit_update_request) == 28);
static_assert(sizeof(admin_customer_query_request) == 41);
static_assert(sizeof(admin_customer_update_request) == 636);
static_assert(offsetof(admin_customer_update_request, text9) == 536 &&
              offsetof(admin_customer_update_request, value1) == 582);
static_assert(offsetof(admin_customer_update_request, text12) == 598 &&
              offsetof(admin_customer_update_request, value5) == 624);
static_assert(sizeof(admin_user_save_request) == 87);
static_assert(offsetof(admin_user_save_request, value2) == 75);
static_assert(sizeof(notice_save_request) == 2130);
static_assert(offsetof(notice_save_request, title) == 28 && offsetof(notice_save_request, body) == 129);
static_assert(sizeof(value_text_request) == 33);
static_assert(sizeof(vaccount_assign_header) == 12);
static_assert(sizeof(account_info_update_request) == 114);
static_assert(offsetof(account_info_update_request, value2) == 98 &&
              offsetof(account_info_update_request, value4) == 110);
static_assert(sizeof(list_reply_header) == 16);
static_assert(sizeof(startup_list_header) == 12);
static_assert(sizeof(server_time_reply) == 12);
static_assert(sizeof(hello_reply) == 8);
static_assert(sizeof(login_reply) == 60);
static_assert(offsetof(login_reply, text2) == 41 && offsetof(login_reply, server_time) == 48);
static_assert(offsetof(trade_tick_push, volume) == 21 && offsetof(trade_tick_push, price) == 38);
static_assert(sizeof(trade_tick_push) == 46);

// A request as it goes out: its body record with the packet type it is sent as and its size on
// the wire. A screen fills one (value-initialised, so every field starts zeroed) and hands it to
// MyIOCPC::Send, which sets the type; the packet catalogue takes the type and the size from here.
template <std::uint32_t Type, class Body> struct wire_request : Body {
    static constexpr std::uint32_t kType = Type;
    static constexpr std::uint32_t kSize = sizeof(Body);
};

// A request with every field zero but its requester key: the whole body of many a list query.
template <class Request> constexpr Request KeyedRequest(std::uint32_t key)
{
    Request r{};
    r.key = key;
    return r;
}

// One record per request type, in type order; several types share a body layout.
using keepalive_req = wire_request<PKT_KEEPALIVE_REQ, type_only_request>;
using hello_req = wire_request<PKT_HELLO_REQ, type_only_request>;
using login_req = wire_request<PKT_LOGIN_REQ, login_request>;
using account_auth_req = wire_request<PKT_ACCOUNT_AUTH_REQ, account_auth_request>;
using account_list_req = wire_request<PKT_ACCOUNT_LIST_REQ, key_request>;
using admin_account_list_req = wire_request<PKT_ADMIN_ACCOUNT_LIST_REQ, type_only_request>;
using master_code_req = wire_request<PKT_MASTER_CODE_REQ, type_only_request>;
using notice_list_req = wire_request<PKT_NOTICE_LIST_REQ, notice_list_request>;
using notice_detail_req = wire_request<PKT_NOTICE_DETAIL_REQ, notice_detail_request>;
using quote_subscribe_req = wire_request<PKT_QUOTE_SUBSCRIBE_REQ, quote_subscribe_request>;
using order_req = wire_request<PKT_ORDER_REQ, order_request>;
using ladder_code_query_req = wire_request<PKT_LADDER_CODE_QUERY_REQ, ladder_code_query_request>;
using mini_order_query_req = wire_request<PKT_MINI_ORDER_QUERY_REQ, key_request>;
using code_account_query_req = wire_request<PKT_CODE_ACCOUNT_QUERY_REQ, code_account_query_request>;
using position_query_req = wire_request<PKT_POSITION_QUERY_REQ, type_text_request<27>>;
using my_orders_req = wire_request<PKT_MY_ORDERS_REQ, type_only_request>;
using admin_list_req = wire_request<PKT_ADMIN_LIST_REQ, key_request>;
using service_apply_check_req = wire_request<PKT_SERVICE_APPLY_CHECK_REQ, type_text_request<21>>;
using service_apply_req = wire_request<PKT_SERVICE_APPLY_REQ, service_apply_request>;
using losscut_list1_req = wire_request<PKT_LOSSCUT_LIST1_REQ, admin_list3_request>;
using losscut_list2_req = wire_request<PKT_LOSSCUT_LIST2_REQ, account_request>;
using deposit_valuation_req = wire_request<PKT_DEPOSIT_VALUATION_REQ, admin_list2_request>;
using admin_account_query_req = wire_request<PKT_ADMIN_ACCOUNT_QUERY_REQ, account_request>;
using fills_query_req = wire_request<PKT_FILLS_QUERY_REQ, fills_query_request>;
using fills_aux_req = wire_request<PKT_FILLS_AUX_REQ, type_text_request<18>>;
using collateral_query_req = wire_request<PKT_COLLATERAL_QUERY_REQ, account_request>;
using fills_by_time_req = wire_request<PKT_FILLS_BY_TIME_REQ, dated_list_request>;
using period_pnl_req = wire_request<PKT_PERIOD_PNL_REQ, dated_list_request>;
using deposit_apply_req = wire_request<PKT_DEPOSIT_APPLY_REQ, deposit_apply_request>;
using deposit_history_req = wire_request<PKT_DEPOSIT_HISTORY_REQ, dated_list_request>;
using withdraw_info_req = wire_request<PKT_WITHDRAW_INFO_REQ, account_value_request>;
using withdraw_apply_req = wire_request<PKT_WITHDRAW_APPLY_REQ, withdraw_apply_request>;
using withdraw_history_req = wire_request<PKT_WITHDRAW_HISTORY_REQ, dated_list_request>;
using admin_deposit_list_req = wire_request<PKT_ADMIN_DEPOSIT_LIST_REQ, money_request_list_request>;
using admin_deposit_update_req = wire_request<PKT_ADMIN_DEPOSIT_UPDATE_REQ, admin_deposit_update_request>;
using admin_withdraw_list_req = wire_request<PKT_ADMIN_WITHDRAW_LIST_REQ, money_request_list_request>;
using admin_withdraw_update_req = wire_request<PKT_ADMIN_WITHDRAW_UPDATE_REQ, two_value_request>;
using admin_cash_list_req = wire_request<PKT_ADMIN_CASH_LIST_REQ, dated_list_request>;
using zipcode_req = wire_request<PKT_ZIPCODE_REQ, zipcode_request>;
using admin_customer_list_req = wire_request<PKT_ADMIN_CUSTOMER_LIST_REQ, key_request>;
using parent_account_req = wire_request<PKT_PARENT_ACCOUNT_REQ, key_request>;
using customer_info_req = wire_request<PKT_CUSTOMER_INFO_REQ, key_request>;
using customer_info_update_req = wire_request<PKT_CUSTOMER_INFO_UPDATE_REQ, customer_info_update_request>;
using login_password_change_req = wire_request<PKT_LOGIN_PASSWORD_CHANGE_REQ, password_change_request>;
using order_password_change_req = wire_request<PKT_ORDER_PASSWORD_CHANGE_REQ, order_password_change_request>;
using point_query_req = wire_request<PKT_POINT_QUERY_REQ, account_request>;
using point_exchange_req = wire_request<PKT_POINT_EXCHANGE_REQ, account_value_request>;
using point_history_req = wire_request<PKT_POINT_HISTORY_REQ, dated_list_request>;
using admin_customer_query_req = wire_request<PKT_ADMIN_CUSTOMER_QUERY_REQ, admin_customer_query_request>;
using admin_customer_update_req = wire_request<PKT_ADMIN_CUSTOMER_UPDATE_REQ, admin_customer_update_request>;
using admin_customer_action_req = wire_request<PKT_ADMIN_CUSTOMER_ACTION_REQ, account_value_request>;
using admin_password_change_req = wire_request<PKT_ADMIN_PASSWORD_CHANGE_REQ, password_change_request>;
using admin_user_list_req = wire_request<PKT_ADMIN_USER_LIST_REQ, key_request>;
using admin_user_save_req = wire_request<PKT_ADMIN_USER_SAVE_REQ, admin_user_save_request>;
using master_account_list_req = wire_request<PKT_MASTER_ACCOUNT_LIST_REQ, key_request>;
using notice_save_req = wire_request<PKT_NOTICE_SAVE_REQ, notice_save_request>;
using vaccount_query_req = wire_request<PKT_VACCOUNT_QUERY_REQ, value_text_request>;
using vaccount_assign_req = wire_request<PKT_VACCOUNT_ASSIGN_REQ, vaccount_assign_header>;
using account_info_query_req = wire_request<PKT_ACCOUNT_INFO_QUERY_REQ, account_request>;
using account_info_update_req = wire_request<PKT_ACCOUNT_INFO_UPDATE_REQ, account_info_update_request>;
using close_account_query_req = wire_request<PKT_CLOSE_ACCOUNT_QUERY_REQ, account_request>;
using close_account_apply_req = wire_request<PKT_CLOSE_ACCOUNT_APPLY_REQ, account_request>;
using product_lots_query_req = wire_request<PKT_PRODUCT_LOTS_QUERY_REQ, account_request>;
using product_lots_change_req = wire_request<PKT_PRODUCT_LOTS_CHANGE_REQ, product_lots_change_request>;
using product_lots_history_req = wire_request<PKT_PRODUCT_LOTS_HISTORY_REQ, product_lots_history_request>;
using all_accounts_status_req = wire_request<PKT_ALL_ACCOUNTS_STATUS_REQ, admin_list3_request>;
using open_interest_accounts_req = wire_request<PKT_OPEN_INTEREST_ACCOUNTS_REQ, admin_list2_request>;
using parent_account_positions_req = wire_request<PKT_PARENT_ACCOUNT_POSITIONS_REQ, value_text_request>;
using chart_bars_req = wire_request<PKT_CHART_BARS_REQ, chart_bars_request>;
using option_board_req = wire_request<PKT_OPTION_BOARD_REQ, two_value_request>;
using admin_view_req = wire_request<PKT_ADMIN_VIEW_REQ, two_value_request>;
using account_transfer_req = wire_request<PKT_ACCOUNT_TRANSFER_REQ, account_transfer_request>;
using collateral_query_os_req = wire_request<PKT_COLLATERAL_QUERY_OS_REQ, account_request>;
using period_pnl_os_req = wire_request<PKT_PERIOD_PNL_OS_REQ, dated_list_request>;
using exchange_rate_req = wire_request<PKT_EXCHANGE_RATE_REQ, exchange_rate_request>;
using point_history2_os_req = wire_request<PKT_POINT_HISTORY2_OS_REQ, dated_list_request>;
using all_accounts_status_os_req = wire_request<PKT_ALL_ACCOUNTS_STATUS_OS_REQ, admin_list3_request>;
using open_interest_accounts_os_req = wire_request<PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, admin_list2_request>;

static_assert(sizeof(collateral_query_req) == sizeof(account_request), "the type adds no bytes");
