#include "core/net/PacketCatalogue.h"

#include <algorithm>
#include <array>

namespace {

using Kind = PacketInfo::Kind;
using Target = PacketInfo::Target;

// One row per request and per push, in type order. Size is the body size (type 126: its
// 12-byte header); flag is -1 and size 0 for pushes; reply 0 means no reply. The last value,
// where given, is the longest reply or push taken (the notice record is 2110 bytes, the hello
// and login replies under a hundred).
constexpr PacketInfo kCatalogue[] = {
    {PKT_KEEPALIVE_REQ, "PKT_KEEPALIVE_REQ", Kind::Request, 4, 0, 2, 0, Target::Inline, 64},
    {PKT_HELLO_REQ, "PKT_HELLO_REQ", Kind::Request, 4, 1, 4, UM_HELLO_REPLY, Target::LoginDialog, 4096},
    {PKT_LOGIN_REQ, "PKT_LOGIN_REQ", Kind::Request, 120, 1, 6, UM_LOGIN_REPLY, Target::LoginDialog, 4096},
    {PKT_ACCOUNT_AUTH_REQ, "PKT_ACCOUNT_AUTH_REQ", Kind::Request, 27, 1, 8, UM_ACCOUNT_AUTH_REPLY, Target::ByKey},
    {PKT_ACCOUNT_LIST_REQ, "PKT_ACCOUNT_LIST_REQ", Kind::Request, 8, 1, 10, UM_ACCOUNT_LIST_REPLY, Target::AccountList},
    {PKT_ADMIN_ACCOUNT_LIST_REQ, "PKT_ADMIN_ACCOUNT_LIST_REQ", Kind::Request, 4, 1, 12, UM_ADMIN_ACCOUNT_LIST_REPLY,
     Target::DownloadDialog},
    {PKT_MASTER_CODE_REQ, "PKT_MASTER_CODE_REQ", Kind::Request, 4, 0, 14, UM_MASTER_CODE_REPLY, Target::MasterCode, kMaxMasterCodeReply},
    {PKT_NOTICE_LIST_REQ, "PKT_NOTICE_LIST_REQ", Kind::Request, 33, 0, 16, UM_NOTICE_LIST_REPLY, Target::ByKey},
    {PKT_NOTICE_DETAIL_REQ, "PKT_NOTICE_DETAIL_REQ", Kind::Request, 12, 0, 18, UM_NOTICE_DETAIL_REPLY, Target::ByKey},
    {PKT_NOTICE_ALARM_PUSH, "PKT_NOTICE_ALARM_PUSH", Kind::Push, 0, -1, 0, UM_NOTICE_ALARM, Target::MainWindow, 4096},
    {PKT_QUOTE_SUBSCRIBE_REQ, "PKT_QUOTE_SUBSCRIBE_REQ", Kind::Request, 33, 0, 21, 0, Target::Dropped},
    {PKT_ORDER_REQ, "PKT_ORDER_REQ", Kind::Request, 82, 1, 23, UM_ORDER_REPLY, Target::MainWindow},
    {PKT_LADDER_CODE_QUERY_REQ, "PKT_LADDER_CODE_QUERY_REQ", Kind::Request, 43, 0, 25, UM_LADDER_CODE_QUERY_REPLY,
     Target::ByKey},
    {PKT_ORDER_EVENT_PUSH, "PKT_ORDER_EVENT_PUSH", Kind::Push, 0, -1, 0, UM_ORDER_EVENT, Target::MainWindow},
    {PKT_MINI_ORDER_QUERY_REQ, "PKT_MINI_ORDER_QUERY_REQ", Kind::Request, 8, 0, 28, UM_MINI_ORDER_QUERY_REPLY,
     Target::ByKey},
    {PKT_CODE_ACCOUNT_QUERY_REQ, "PKT_CODE_ACCOUNT_QUERY_REQ", Kind::Request, 25, 0, 30, UM_CODE_ACCOUNT_QUERY_REPLY,
     Target::ByKey},
    {PKT_POSITION_QUERY_REQ, "PKT_POSITION_QUERY_REQ", Kind::Request, 31, 1, 32, UM_POSITION_QUERY_REPLY,
     Target::MainWindow},
    {PKT_MY_ORDERS_REQ, "PKT_MY_ORDERS_REQ", Kind::Request, 4, 1, 34, UM_MY_ORDERS_REPLY, Target::MyOrders},
    {PKT_ADMIN_LIST_REQ, "PKT_ADMIN_LIST_REQ", Kind::Request, 8, 0, 42, UM_ADMIN_LIST_REPLY, Target::ByKey},
    {PKT_SERVICE_APPLY_CHECK_REQ, "PKT_SERVICE_APPLY_CHECK_REQ", Kind::Request, 25, 1, 44, UM_SERVICE_APPLY_CHECK_REPLY,
     Target::Dropped},
    {PKT_SERVICE_APPLY_REQ, "PKT_SERVICE_APPLY_REQ", Kind::Request, 151, 1, 46, UM_SERVICE_APPLY_REPLY,
     Target::Dropped},
    {PKT_LOSSCUT_LIST1_REQ, "PKT_LOSSCUT_LIST1_REQ", Kind::Request, 41, 1, 48, UM_LOSSCUT_LIST1_REPLY, Target::ByKey},
    {PKT_LOSSCUT_LIST2_REQ, "PKT_LOSSCUT_LIST2_REQ", Kind::Request, 22, 1, 50, UM_LOSSCUT_LIST2_REPLY, Target::ByKey},
    {PKT_DEPOSIT_VALUATION_REQ, "PKT_DEPOSIT_VALUATION_REQ", Kind::Request, 37, 1, 52, UM_DEPOSIT_VALUATION_REPLY,
     Target::ByKey},
    {PKT_ADMIN_ACCOUNT_QUERY_REQ, "PKT_ADMIN_ACCOUNT_QUERY_REQ", Kind::Request, 22, 1, 54, UM_ADMIN_ACCOUNT_QUERY_REPLY,
     Target::ByKey},
    {PKT_FILLS_QUERY_REQ, "PKT_FILLS_QUERY_REQ", Kind::Request, 30, 0, 56, UM_FILLS_QUERY_REPLY, Target::ByKey},
    {PKT_FILLS_AUX_REQ, "PKT_FILLS_AUX_REQ", Kind::Request, 22, 0, 58, 0, Target::Dropped},
    {PKT_POSITION_UPDATE_PUSH, "PKT_POSITION_UPDATE_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_COLLATERAL_QUERY_REQ, "PKT_COLLATERAL_QUERY_REQ", Kind::Request, 22, 1, 61, UM_COLLATERAL_QUERY_REPLY,
     Target::ByKey},
    {PKT_FILLS_BY_TIME_REQ, "PKT_FILLS_BY_TIME_REQ", Kind::Request, 48, 0, 63, UM_FILLS_BY_TIME_REPLY, Target::ByKey},
    {PKT_PERIOD_PNL_REQ, "PKT_PERIOD_PNL_REQ", Kind::Request, 48, 1, 65, UM_PERIOD_PNL_REPLY, Target::ByKey},
    {PKT_DEPOSIT_APPLY_REQ, "PKT_DEPOSIT_APPLY_REQ", Kind::Request, 72, 1, 67, UM_DEPOSIT_APPLY_REPLY, Target::ByKey},
    {PKT_DEPOSIT_HISTORY_REQ, "PKT_DEPOSIT_HISTORY_REQ", Kind::Request, 48, 0, 69, UM_DEPOSIT_HISTORY_REPLY,
     Target::ByKey},
    {PKT_WITHDRAW_INFO_REQ, "PKT_WITHDRAW_INFO_REQ", Kind::Request, 26, 1, 71, UM_WITHDRAW_REPLY, Target::ByKey},
    {PKT_WITHDRAW_APPLY_REQ, "PKT_WITHDRAW_APPLY_REQ", Kind::Request, 51, 1, 73, UM_WITHDRAW_REPLY, Target::ByKey},
    {PKT_WITHDRAW_HISTORY_REQ, "PKT_WITHDRAW_HISTORY_REQ", Kind::Request, 48, 0, 75, UM_WITHDRAW_HISTORY_REPLY,
     Target::ByKey},
    {PKT_ADMIN_DEPOSIT_LIST_REQ, "PKT_ADMIN_DEPOSIT_LIST_REQ", Kind::Request, 59, 0, 77, UM_ADMIN_DEPOSIT_LIST_REPLY,
     Target::ByKey},
    {PKT_ADMIN_DEPOSIT_UPDATE_REQ, "PKT_ADMIN_DEPOSIT_UPDATE_REQ", Kind::Request, 28, 0, 79,
     UM_ADMIN_DEPOSIT_UPDATE_REPLY, Target::ByKey},
    {PKT_DEPOSIT_ALARM_PUSH, "PKT_DEPOSIT_ALARM_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_ADMIN_WITHDRAW_LIST_REQ, "PKT_ADMIN_WITHDRAW_LIST_REQ", Kind::Request, 59, 0, 82, UM_ADMIN_WITHDRAW_LIST_REPLY,
     Target::ByKey},
    {PKT_ADMIN_WITHDRAW_UPDATE_REQ, "PKT_ADMIN_WITHDRAW_UPDATE_REQ", Kind::Request, 16, 0, 84,
     UM_ADMIN_WITHDRAW_UPDATE_REPLY, Target::ByKey},
    {PKT_WITHDRAW_ALARM_PUSH, "PKT_WITHDRAW_ALARM_PUSH", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_ADMIN_CASH_LIST_REQ, "PKT_ADMIN_CASH_LIST_REQ", Kind::Request, 48, 0, 87, UM_ADMIN_CASH_LIST_REPLY,
     Target::ByKey},
    {PKT_ZIPCODE_REQ, "PKT_ZIPCODE_REQ", Kind::Request, 33, 0, 89, UM_ZIPCODE_REPLY, Target::ByKey},
    {PKT_ADMIN_CUSTOMER_LIST_REQ, "PKT_ADMIN_CUSTOMER_LIST_REQ", Kind::Request, 8, 0, 91, UM_ADMIN_CUSTOMER_LIST_REPLY,
     Target::ByKey},
    {PKT_PARENT_ACCOUNT_REQ, "PKT_PARENT_ACCOUNT_REQ", Kind::Request, 8, 1, 93, UM_PARENT_ACCOUNT_REPLY, Target::ByKey},
    {PKT_CUSTOMER_INFO_REQ, "PKT_CUSTOMER_INFO_REQ", Kind::Request, 8, 1, 95, UM_CUSTOMER_INFO_REPLY, Target::ByKey},
    {PKT_CUSTOMER_INFO_UPDATE_REQ, "PKT_CUSTOMER_INFO_UPDATE_REQ", Kind::Request, 551, 1, 97,
     UM_CUSTOMER_INFO_UPDATE_REPLY, Target::ByKey},
    {PKT_LOGIN_PASSWORD_CHANGE_REQ, "PKT_LOGIN_PASSWORD_CHANGE_REQ", Kind::Request, 50, 1, 99,
     UM_LOGIN_PASSWORD_CHANGE_REPLY, Target::ByKey},
    {PKT_ORDER_PASSWORD_CHANGE_REQ, "PKT_ORDER_PASSWORD_CHANGE_REQ", Kind::Request, 32, 1, 101,
     UM_ORDER_PASSWORD_CHANGE_REPLY, Target::ByKey},
    {PKT_POINT_QUERY_REQ, "PKT_POINT_QUERY_REQ", Kind::Request, 22, 1, 103, UM_POINT_QUERY_REPLY, Target::ByKey},
    {PKT_POINT_EXCHANGE_REQ, "PKT_POINT_EXCHANGE_REQ", Kind::Request, 26, 1, 105, UM_POINT_EXCHANGE_REPLY,
     Target::ByKey},
    {PKT_POINT_HISTORY_REQ, "PKT_POINT_HISTORY_REQ", Kind::Request, 48, 0, 107, UM_POINT_HISTORY_REPLY, Target::ByKey},
    {PKT_ADMIN_CUSTOMER_QUERY_REQ, "PKT_ADMIN_CUSTOMER_QUERY_REQ", Kind::Request, 41, 1, 109,
     UM_ADMIN_CUSTOMER_QUERY_REPLY, Target::ByKey},
    {PKT_ADMIN_CUSTOMER_UPDATE_REQ, "PKT_ADMIN_CUSTOMER_UPDATE_REQ", Kind::Request, 636, 1, 111,
     UM_ADMIN_CUSTOMER_UPDATE_REPLY, Target::ByKey},
    {PKT_ADMIN_CUSTOMER_ACTION_REQ, "PKT_ADMIN_CUSTOMER_ACTION_REQ", Kind::Request, 26, 1, 113,
     UM_ADMIN_CUSTOMER_ACTION_REPLY, Target::ByKey},
    {PKT_ADMIN_PASSWORD_CHANGE_REQ, "PKT_ADMIN_PASSWORD_CHANGE_REQ", Kind::Request, 50, 1, 115,
     UM_ADMIN_PASSWORD_CHANGE_REPLY, Target::ByKey},
    {PKT_ADMIN_USER_LIST_REQ, "PKT_ADMIN_USER_LIST_REQ", Kind::Request, 8, 1, 117, UM_ADMIN_USER_LIST_REPLY,
     Target::ByKey},
    {PKT_ADMIN_USER_SAVE_REQ, "PKT_ADMIN_USER_SAVE_REQ", Kind::Request, 87, 1, 119, UM_ADMIN_USER_SAVE_REPLY,
     Target::ByKey},
    {PKT_MASTER_ACCOUNT_LIST_REQ, "PKT_MASTER_ACCOUNT_LIST_REQ", Kind::Request, 8, 1, 121, UM_MASTER_ACCOUNT_LIST_REPLY,
     Target::ByKey},
    {PKT_NOTICE_SAVE_REQ, "PKT_NOTICE_SAVE_REQ", Kind::Request, 2130, 1, 123, UM_NOTICE_SAVE_REPLY, Target::ByKey},
    {PKT_VACCOUNT_QUERY_REQ, "PKT_VACCOUNT_QUERY_REQ", Kind::Request, 33, 1, 125, UM_VACCOUNT_QUERY_REPLY,
     Target::ByKey},
    {PKT_VACCOUNT_ASSIGN_REQ, "PKT_VACCOUNT_ASSIGN_REQ", Kind::Request, 12, 1, 127, UM_VACCOUNT_ASSIGN_REPLY,
     Target::ByKey},
    {PKT_ACCOUNT_INFO_QUERY_REQ, "PKT_ACCOUNT_INFO_QUERY_REQ", Kind::Request, 22, 0, 129, UM_ACCOUNT_INFO_QUERY_REPLY,
     Target::ByKey},
    {PKT_ACCOUNT_INFO_UPDATE_REQ, "PKT_ACCOUNT_INFO_UPDATE_REQ", Kind::Request, 114, 0, 131,
     UM_ACCOUNT_INFO_UPDATE_REPLY, Target::ByKey},
    {PKT_CLOSE_ACCOUNT_QUERY_REQ, "PKT_CLOSE_ACCOUNT_QUERY_REQ", Kind::Request, 22, 1, 133,
     UM_CLOSE_ACCOUNT_QUERY_REPLY, Target::ByKey},
    {PKT_CLOSE_ACCOUNT_APPLY_REQ, "PKT_CLOSE_ACCOUNT_APPLY_REQ", Kind::Request, 22, 1, 135,
     UM_CLOSE_ACCOUNT_APPLY_REPLY, Target::ByKey},
    {PKT_PRODUCT_LOTS_QUERY_REQ, "PKT_PRODUCT_LOTS_QUERY_REQ", Kind::Request, 22, 1, 137, UM_PRODUCT_LOTS_QUERY_REPLY,
     Target::ByKey},
    {PKT_PRODUCT_LOTS_CHANGE_REQ, "PKT_PRODUCT_LOTS_CHANGE_REQ", Kind::Request, 46, 1, 139,
     UM_PRODUCT_LOTS_CHANGE_REPLY, Target::ByKey},
    {PKT_PRODUCT_LOTS_HISTORY_REQ, "PKT_PRODUCT_LOTS_HISTORY_REQ", Kind::Request, 55, 0, 141,
     UM_PRODUCT_LOTS_HISTORY_REPLY, Target::ByKey},
    {PKT_ALL_ACCOUNTS_STATUS_REQ, "PKT_ALL_ACCOUNTS_STATUS_REQ", Kind::Request, 41, 1, 143,
     UM_ALL_ACCOUNTS_STATUS_REPLY, Target::ByKey},
    {PKT_OPEN_INTEREST_ACCOUNTS_REQ, "PKT_OPEN_INTEREST_ACCOUNTS_REQ", Kind::Request, 37, 1, 145,
     UM_OPEN_INTEREST_ACCOUNTS_REPLY, Target::ByKey},
    {PKT_PARENT_ACCOUNT_POSITIONS_REQ, "PKT_PARENT_ACCOUNT_POSITIONS_REQ", Kind::Request, 33, 1, 147,
     UM_PARENT_ACCOUNT_POSITIONS_REPLY, Target::ByKey},
    {PKT_PUSH_149, "PKT_PUSH_149", Kind::Push, 0, -1, 0, UM_PUSH_149, Target::ByKey},
    {PKT_PUSH_151, "PKT_PUSH_151", Kind::Push, 0, -1, 0, UM_PUSH_151, Target::ByKey},
    {PKT_PUSH_153, "PKT_PUSH_153", Kind::Push, 0, -1, 0, UM_PUSH_153, Target::ByKey},
    {PKT_CHART_BARS_REQ, "PKT_CHART_BARS_REQ", Kind::Request, 63, 1, 155, UM_CHART_BARS_REPLY, Target::ByKey},
    {PKT_MASTER_PRICE_UPDATE_PUSH, "PKT_MASTER_PRICE_UPDATE_PUSH", Kind::Push, 0, -1, 0, UM_MASTER_PRICE_UPDATE,
     Target::MainWindow},
    {PKT_OPTION_BOARD_REQ, "PKT_OPTION_BOARD_REQ", Kind::Request, 16, 1, 158, UM_OPTION_BOARD_REPLY, Target::ByKey},
    {PKT_PUSH_159, "PKT_PUSH_159", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_ADMIN_VIEW_REQ, "PKT_ADMIN_VIEW_REQ", Kind::Request, 16, 1, 161, UM_ADMIN_VIEW_REPLY, Target::ByKey},
    {PKT_REALTIME_171, "PKT_REALTIME_171", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_172, "PKT_REALTIME_172", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_173, "PKT_REALTIME_173", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_REALTIME_174, "PKT_REALTIME_174", Kind::Push, 0, -1, 0, 0, Target::Inline},
    {PKT_ACCOUNT_TRANSFER_REQ, "PKT_ACCOUNT_TRANSFER_REQ", Kind::Request, 44, 1, 182, UM_ACCOUNT_TRANSFER_REPLY,
     Target::ByKey},
    {PKT_COLLATERAL_QUERY_OS_REQ, "PKT_COLLATERAL_QUERY_OS_REQ", Kind::Request, 22, 1, 201, UM_COLLATERAL_QUERY_OS_REPLY,
     Target::ByKey},
    {PKT_PERIOD_PNL_OS_REQ, "PKT_PERIOD_PNL_OS_REQ", Kind::Request, 48, 1, 203, UM_PERIOD_PNL_OS_REPLY, Target::ByKey},
    {PKT_EXCHANGE_RATE_REQ, "PKT_EXCHANGE_RATE_REQ", Kind::Request, 34, 0, 205, UM_EXCHANGE_RATE_REPLY, Target::ByKey},
    {PKT_POINT_HISTORY2_OS_REQ, "PKT_POINT_HISTORY2_OS_REQ", Kind::Request, 48, 0, 207, UM_POINT_HISTORY2_OS_REPLY,
     Target::ByKey},
    {PKT_ALL_ACCOUNTS_STATUS_OS_REQ, "PKT_ALL_ACCOUNTS_STATUS_OS_REQ", Kind::Request, 41, 1, 209,
     UM_ALL_ACCOUNTS_STATUS_OS_REPLY, Target::ByKey},
    {PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, "PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ", Kind::Request, 37, 1, 211,
     UM_OPEN_INTEREST_ACCOUNTS_OS_REPLY, Target::ByKey},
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
        longest = info->maxReceived ? info->maxReceived
                                    : info->kind == PacketInfo::Kind::Push ? kDefaultMaxPush : kDefaultMaxReply;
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
