#include "core/net/PacketCatalogue.h"

#include "core/net/PacketRecords.h"

#include <algorithm>
#include <array>

namespace {

using Kind = PacketInfo::Kind;
using Target = PacketInfo::Target;

// A request's row: its type and body size come from its record.
template <class Record>
constexpr PacketInfo Req(const char* name, int flag, std::uint32_t replyType, std::uint32_t message, Target target,
                         std::uint32_t maxReceived = 0)
{
    return {Record::kType, name, Kind::Request, Record::kSize, flag, replyType, message, target, maxReceived};
}

// One row per request and per push, in type order. Size is the body size (type 126: its
// 12-byte header, the records follow it); flag is -1 and size 0 for pushes; reply 0 means no reply. The last value,
// where given, is the longest reply or push taken (the notice record is 2110 bytes, the hello
// and login replies under a hundred).
constexpr PacketInfo kCatalogue[] = {
    Req<keepalive_req>("PKT_KEEPALIVE_REQ", 0, 2, 0, Target::Inline, 64),
    Req<hello_req>("PKT_HELLO_REQ", 1, 4, UM_HELLO_REPLY, Target::LoginDialog, 4096),
    Req<login_req>("PKT_LOGIN_REQ", 1, 6, UM_LOGIN_REPLY, Target::LoginDialog, 4096),
    Req<account_auth_req>("PKT_ACCOUNT_AUTH_REQ", 1, 8, UM_ACCOUNT_AUTH_REPLY, Target::ByKey),
    Req<account_list_req>("PKT_ACCOUNT_LIST_REQ", 1, 10, UM_ACCOUNT_LIST_REPLY, Target::AccountList),
    Req<admin_account_list_req>("PKT_ADMIN_ACCOUNT_LIST_REQ", 1, 12, UM_ADMIN_ACCOUNT_LIST_REPLY,
                                Target::DownloadDialog),
    Req<master_code_req>("PKT_MASTER_CODE_REQ", 0, 14, UM_MASTER_CODE_REPLY, Target::MasterCode, kMaxMasterCodeReply),
    Req<notice_list_req>("PKT_NOTICE_LIST_REQ", 0, 16, UM_NOTICE_LIST_REPLY, Target::ByKey),
    Req<notice_detail_req>("PKT_NOTICE_DETAIL_REQ", 0, 18, UM_NOTICE_DETAIL_REPLY, Target::ByKey),
    {PKT_NOTICE_ALARM_PUSH, "PKT_NOTICE_ALARM_PUSH", Kind::Push, 0, -1, 0, UM_NOTICE_ALARM, Target::MainWindow, 4096},
    Req<quote_subscribe_req>("PKT_QUOTE_SUBSCRIBE_REQ", 0, 21, 0, Target::Dropped),
    Req<order_req>("PKT_ORDER_REQ", 1, 23, UM_ORDER_REPLY, Target::MainWindow),
    Req<ladder_code_query_req>("PKT_LADDER_CODE_QUERY_REQ", 0, 25, UM_LADDER_CODE_QUERY_REPLY, Target::ByKey),
    {PKT_ORDER_EVENT_PUSH, "PKT_ORDER_EVENT_PUSH", Kind::Push, 0, -1, 0, UM_ORDER_EVENT, Target::MainWindow},
    Req<mini_order_query_req>("PKT_MINI_ORDER_QUERY_REQ", 0, 28, UM_MINI_ORDER_QUERY_REPLY, Target::ByKey),
    Req<code_account_query_req>("PKT_CODE_ACCOUNT_QUERY_REQ", 0, 30, UM_CODE_ACCOUNT_QUERY_REPLY, Target::ByKey),
    Req<position_query_req>("PKT_POSITION_QUERY_REQ", 1, 32, UM_POSITION_QUERY_REPLY, Target::MainWindow),
    Req<my_orders_req>("PKT_MY_ORDERS_REQ", 1, 34, UM_MY_ORDERS_REPLY, Target::MyOrders),
    Req<admin_list_req>("PKT_ADMIN_LIST_REQ", 0, 42, UM_ADMIN_LIST_REPLY, Target::ByKey),
    Req<service_apply_check_req>("PKT_SERVICE_APPLY_CHECK_REQ", 1, 44, UM_SERVICE_APPLY_CHECK_REPLY, Target::Dropped),
    Req<service_apply_req>("PKT_SERVICE_APPLY_REQ", 1, 46, UM_SERVICE_APPLY_REPLY, Target::Dropped),
    Req<losscut_list1_req>("PKT_LOSSCUT_LIST1_REQ", 1, 48, UM_LOSSCUT_LIST1_REPLY, Target::ByKey),
    Req<losscut_list2_req>("PKT_LOSSCUT_LIST2_REQ", 1, 50, UM_LOSSCUT_LIST2_REPLY, Target::ByKey),
    Req<deposit_valuation_req>("PKT_DEPOSIT_VALUATION_REQ", 1, 52, UM_DEPOSIT_VALUATION_REPLY, Target::ByKey),
    Req<admin_account_query_req>("PKT_ADMIN_ACCOUNT_QUERY_REQ", 1, 54, UM_ADMIN_ACCOUNT_QUERY_REPLY, Target::ByKey),
    Req<fills_query_req>("PKT_FILLS_QUERY_REQ", 0, 56, UM_FILLS_QUERY_REPLY, Target::ByKey),
    Req<fills_aux_req>("PKT_FILLS_AUX_REQ", 0, 58, 0, Target::Dropped),
    {PKT_POSITION_UPDATE_PUSH, "PKT_POSITION_UPDATE_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    Req<collateral_query_req>("PKT_COLLATERAL_QUERY_REQ", 1, 61, UM_COLLATERAL_QUERY_REPLY, Target::ByKey),
    Req<fills_by_time_req>("PKT_FILLS_BY_TIME_REQ", 0, 63, UM_FILLS_BY_TIME_REPLY, Target::ByKey),
    Req<period_pnl_req>("PKT_PERIOD_PNL_REQ", 1, 65, UM_PERIOD_PNL_REPLY, Target::ByKey),
    Req<deposit_apply_req>("PKT_DEPOSIT_APPLY_REQ", 1, 67, UM_DEPOSIT_APPLY_REPLY, Target::ByKey),
    Req<deposit_history_req>("PKT_DEPOSIT_HISTORY_REQ", 0, 69, UM_DEPOSIT_HISTORY_REPLY, Target::ByKey),
    Req<withdraw_info_req>("PKT_WITHDRAW_INFO_REQ", 1, 71, UM_WITHDRAW_REPLY, Target::ByKey),
    Req<withdraw_apply_req>("PKT_WITHDRAW_APPLY_REQ", 1, 73, UM_WITHDRAW_REPLY, Target::ByKey),
    Req<withdraw_history_req>("PKT_WITHDRAW_HISTORY_REQ", 0, 75, UM_WITHDRAW_HISTORY_REPLY, Target::ByKey),
    Req<admin_deposit_list_req>("PKT_ADMIN_DEPOSIT_LIST_REQ", 0, 77, UM_ADMIN_DEPOSIT_LIST_REPLY, Target::ByKey),
    Req<admin_deposit_update_req>("PKT_ADMIN_DEPOSIT_UPDATE_REQ", 0, 79, UM_ADMIN_DEPOSIT_UPDATE_REPLY, Target::ByKey),
    {PKT_DEPOSIT_ALARM_PUSH, "PKT_DEPOSIT_ALARM_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    Req<admin_withdraw_list_req>("PKT_ADMIN_WITHDRAW_LIST_REQ", 0, 82, UM_ADMIN_WITHDRAW_LIST_REPLY, Target::ByKey),
    Req<admin_withdraw_update_req>("PKT_ADMIN_WITHDRAW_UPDATE_REQ", 0, 84, UM_ADMIN_WITHDRAW_UPDATE_REPLY,
                                   Target::ByKey),
    {PKT_WITHDRAW_ALARM_PUSH, "PKT_WITHDRAW_ALARM_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    Req<admin_cash_list_req>("PKT_ADMIN_CASH_LIST_REQ", 0, 87, UM_ADMIN_CASH_LIST_REPLY, Target::ByKey),
    Req<zipcode_req>("PKT_ZIPCODE_REQ", 0, 89, UM_ZIPCODE_REPLY, Target::ByKey),
    Req<admin_customer_list_req>("PKT_ADMIN_CUSTOMER_LIST_REQ", 0, 91, UM_ADMIN_CUSTOMER_LIST_REPLY, Target::ByKey),
    Req<parent_account_req>("PKT_PARENT_ACCOUNT_REQ", 1, 93, UM_PARENT_ACCOUNT_REPLY, Target::ByKey),
    Req<customer_info_req>("PKT_CUSTOMER_INFO_REQ", 1, 95, UM_CUSTOMER_INFO_REPLY, Target::ByKey),
    Req<customer_info_update_req>("PKT_CUSTOMER_INFO_UPDATE_REQ", 1, 97, UM_CUSTOMER_INFO_UPDATE_REPLY, Target::ByKey),
    Req<login_password_change_req>("PKT_LOGIN_PASSWORD_CHANGE_REQ", 1, 99, UM_LOGIN_PASSWORD_CHANGE_REPLY,
                                   Target::ByKey),
    Req<order_password_change_req>("PKT_ORDER_PASSWORD_CHANGE_REQ", 1, 101, UM_ORDER_PASSWORD_CHANGE_REPLY,
                                   Target::ByKey),
    Req<point_query_req>("PKT_POINT_QUERY_REQ", 1, 103, UM_POINT_QUERY_REPLY, Target::ByKey),
    Req<point_exchange_req>("PKT_POINT_EXCHANGE_REQ", 1, 105, UM_POINT_EXCHANGE_REPLY, Target::ByKey),
    Req<point_history_req>("PKT_POINT_HISTORY_REQ", 0, 107, UM_POINT_HISTORY_REPLY, Target::ByKey),
    Req<admin_customer_query_req>("PKT_ADMIN_CUSTOMER_QUERY_REQ", 1, 109, UM_ADMIN_CUSTOMER_QUERY_REPLY, Target::ByKey),
    Req<admin_customer_update_req>("PKT_ADMIN_CUSTOMER_UPDATE_REQ", 1, 111, UM_ADMIN_CUSTOMER_UPDATE_REPLY,
                                   Target::ByKey),
    Req<admin_customer_action_req>("PKT_ADMIN_CUSTOMER_ACTION_REQ", 1, 113, UM_ADMIN_CUSTOMER_ACTION_REPLY,
                                   Target::ByKey),
    Req<admin_password_change_req>("PKT_ADMIN_PASSWORD_CHANGE_REQ", 1, 115, UM_ADMIN_PASSWORD_CHANGE_REPLY,
                                   Target::ByKey),
    Req<admin_user_list_req>("PKT_ADMIN_USER_LIST_REQ", 1, 117, UM_ADMIN_USER_LIST_REPLY, Target::ByKey),
    Req<admin_user_save_req>("PKT_ADMIN_USER_SAVE_REQ", 1, 119, UM_ADMIN_USER_SAVE_REPLY, Target::ByKey),
    Req<master_account_list_req>("PKT_MASTER_ACCOUNT_LIST_REQ", 1, 121, UM_MASTER_ACCOUNT_LIST_REPLY, Target::ByKey),
    Req<notice_save_req>("PKT_NOTICE_SAVE_REQ", 1, 123, UM_NOTICE_SAVE_REPLY, Target::ByKey),
    Req<vaccount_query_req>("PKT_VACCOUNT_QUERY_REQ", 1, 125, UM_VACCOUNT_QUERY_REPLY, Target::ByKey),
    Req<vaccount_assign_req>("PKT_VACCOUNT_ASSIGN_REQ", 1, 127, UM_VACCOUNT_ASSIGN_REPLY, Target::ByKey),
    Req<account_info_query_req>("PKT_ACCOUNT_INFO_QUERY_REQ", 0, 129, UM_ACCOUNT_INFO_QUERY_REPLY, Target::ByKey),
    Req<account_info_update_req>("PKT_ACCOUNT_INFO_UPDATE_REQ", 0, 131, UM_ACCOUNT_INFO_UPDATE_REPLY, Target::ByKey),
    Req<close_account_query_req>("PKT_CLOSE_ACCOUNT_QUERY_REQ", 1, 133, UM_CLOSE_ACCOUNT_QUERY_REPLY, Target::ByKey),
    Req<close_account_apply_req>("PKT_CLOSE_ACCOUNT_APPLY_REQ", 1, 135, UM_CLOSE_ACCOUNT_APPLY_REPLY, Target::ByKey),
    Req<product_lots_query_req>("PKT_PRODUCT_LOTS_QUERY_REQ", 1, 137, UM_PRODUCT_LOTS_QUERY_REPLY, Target::ByKey),
    Req<product_lots_change_req>("PKT_PRODUCT_LOTS_CHANGE_REQ", 1, 139, UM_PRODUCT_LOTS_CHANGE_REPLY, Target::ByKey),
    Req<product_lots_history_req>("PKT_PRODUCT_LOTS_HISTORY_REQ", 0, 141, UM_PRODUCT_LOTS_HISTORY_REPLY, Target::ByKey),
    Req<all_accounts_status_req>("PKT_ALL_ACCOUNTS_STATUS_REQ", 1, 143, UM_ALL_ACCOUNTS_STATUS_REPLY, Target::ByKey),
    Req<open_interest_accounts_req>("PKT_OPEN_INTEREST_ACCOUNTS_REQ", 1, 145, UM_OPEN_INTEREST_ACCOUNTS_REPLY,
                                    Target::ByKey),
    Req<parent_account_positions_req>("PKT_PARENT_ACCOUNT_POSITIONS_REQ", 1, 147, UM_PARENT_ACCOUNT_POSITIONS_REPLY,
                                      Target::ByKey),
    {PKT_PUSH_149, "PKT_PUSH_149", Kind::Push, 0, -1, 0, UM_PUSH_149, Target::ByKey},
    {PKT_PUSH_151, "PKT_PUSH_151", Kind::Push, 0, -1, 0, UM_PUSH_151, Target::ByKey},
    {PKT_PUSH_153, "PKT_PUSH_153", Kind::Push, 0, -1, 0, UM_PUSH_153, Target::ByKey},
    Req<chart_bars_req>("PKT_CHART_BARS_REQ", 1, 155, UM_CHART_BARS_REPLY, Target::ByKey),
    {PKT_MASTER_PRICE_UPDATE_PUSH, "PKT_MASTER_PRICE_UPDATE_PUSH", Kind::Push, 0, -1, 0, UM_MASTER_PRICE_UPDATE,
     Target::MainWindow},
    Req<option_board_req>("PKT_OPTION_BOARD_REQ", 1, 158, UM_OPTION_BOARD_REPLY, Target::ByKey),
    {PKT_PUSH_159, "PKT_PUSH_159", Kind::Push, 0, -1, 0, 0, Target::Inline},
    Req<admin_view_req>("PKT_ADMIN_VIEW_REQ", 1, 161, UM_ADMIN_VIEW_REPLY, Target::ByKey),
    {PKT_REALTIME_171, "PKT_REALTIME_171", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_172, "PKT_REALTIME_172", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_173, "PKT_REALTIME_173", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_174, "PKT_REALTIME_174", Kind::Push, 0, -1, 0, 0, Target::Inline},
    Req<account_transfer_req>("PKT_ACCOUNT_TRANSFER_REQ", 1, 182, UM_ACCOUNT_TRANSFER_REPLY, Target::ByKey),
    Req<collateral_query_os_req>("PKT_COLLATERAL_QUERY_OS_REQ", 1, 201, UM_COLLATERAL_QUERY_OS_REPLY, Target::ByKey),
    Req<period_pnl_os_req>("PKT_PERIOD_PNL_OS_REQ", 1, 203, UM_PERIOD_PNL_OS_REPLY, Target::ByKey),
    Req<exchange_rate_req>("PKT_EXCHANGE_RATE_REQ", 0, 205, UM_EXCHANGE_RATE_REPLY, Target::ByKey),
    Req<point_history2_os_req>("PKT_POINT_HISTORY2_OS_REQ", 0, 207, UM_POINT_HISTORY2_OS_REPLY, Target::ByKey),
    Req<all_accounts_status_os_req>("PKT_ALL_ACCOUNTS_STATUS_OS_REQ", 1, 209, UM_ALL_ACCOUNTS_STATUS_OS_REPLY,
                                    Target::ByKey),
    Req<open_interest_accounts_os_req>("PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ", 1, 211, UM_OPEN_INTEREST_ACCOUNTS_OS_REPLY,
                                       Target::ByKey),
};

static_assert(std::is_sorted(std::begin(kCatalogue), std::end(kCatalogue),
                             [](const PacketInfo& a, const PacketInfo& b) { return a.type < b.type; }));

// Types run from 0 to one past the last request's reply; every lookup is one index into a table
// made at compile time, so the receive path pays no search per packet.
constexpr std::size_t kTypeCount = [] {
    std::uint32_t last = PKT_SERVER_TIME_RES;
    for (const PacketInfo& p : kCatalogue)
        last = std::max({last, p.type, p.replyType});
    return std::size_t{last} + 1;
}();
static_assert(std::size(kCatalogue) < 255);

// Row of each type in the catalogue, plus one; 0 where the type has no row.
constexpr std::array<std::uint8_t, kTypeCount> kRowOfType = [] {
    std::array<std::uint8_t, kTypeCount> rows{};
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        rows[kCatalogue[i].type] = static_cast<std::uint8_t>(i + 1);
    return rows;
}();

constexpr const PacketInfo* RowOf(std::uint32_t type)
{
    return type < kTypeCount && kRowOfType[type] ? &kCatalogue[kRowOfType[type] - 1] : nullptr;
}

// The row that describes a received type: the push itself, or the request it answers.
constexpr const PacketInfo* ReceivedRowOf(std::uint32_t type)
{
    if (const PacketInfo* push = RowOf(type); push && push->kind == PacketInfo::Kind::Push)
        return push;
    if (const PacketInfo* req = type > 0 ? RowOf(type - 1) : nullptr;
        req && req->kind == PacketInfo::Kind::Request && req->replyType == type)
        return req;
    return nullptr;
}

constexpr ReceiveEntry EntryOf(std::uint32_t type)
{
    const PacketInfo* info = ReceivedRowOf(type);
    std::uint32_t longest = 0;
    if (info)
        longest = info->maxReceived                      ? info->maxReceived
                  : info->kind == PacketInfo::Kind::Push ? kDefaultMaxPush
                                                         : kDefaultMaxReply;
    if (type == PKT_SERVER_TIME_RES)
        return {0, Target::Inline, longest};
    if (!info)
        return {0, Target::Unhandled, 0};
    return {info->message, info->target, longest};
}

constexpr std::array<ReceiveEntry, kTypeCount> kReceiveEntries = [] {
    std::array<ReceiveEntry, kTypeCount> entries{};
    for (std::uint32_t t = 0; t < kTypeCount; ++t)
        entries[t] = EntryOf(t);
    return entries;
}();

constexpr ReceiveEntry kNotReceived{0, Target::Unhandled, 0};

} // namespace

const PacketInfo* FindPacketInfo(std::uint32_t type)
{
    return RowOf(type);
}

const ReceiveEntry& FindReceiveEntry(std::uint32_t type)
{
    return type < kTypeCount ? kReceiveEntries[type] : kNotReceived;
}

ReceiveRoute FindReceiveRoute(std::uint32_t type)
{
    const ReceiveEntry& e = FindReceiveEntry(type);
    return {e.message, e.target};
}

std::uint32_t MaxReceivedSize(std::uint32_t type)
{
    return FindReceiveEntry(type).maxSize;
}

std::span<const PacketInfo> PacketCatalogue()
{
    return kCatalogue;
}
