#include "core/net/ReplyRecords.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"

#include <type_traits>

#include <algorithm>
#include <cmath>

namespace {

enum class NegativeCount { Refused, NoRows };

// The rows a header's count announces, a negative count being none; nothing when they run past
// the length (the header itself is known to lie inside it).
std::optional<std::size_t> RowsInside(std::int64_t count, std::size_t length, std::size_t header, std::size_t row)
{
    const std::size_t rows = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (rows > (length - header) / row)
        return std::nullopt;
    return rows;
}

template <class Row>
std::optional<StartupListReply<Row>> ReadStartupList(const std::uint8_t* packet, std::size_t length,
                                                     NegativeCount negative)
{
    const auto key = ReadAt<std::uint32_t>(packet, length, offsetof(startup_list_header, key));
    const auto count = ReadAt<std::int32_t>(packet, length, offsetof(startup_list_header, count));
    if (!key || !count)
        return std::nullopt;
    if (*count < 0 && negative == NegativeCount::Refused)
        return std::nullopt;
    const auto rows = RowsInside(*count, length, sizeof(startup_list_header), sizeof(Row));
    if (!rows)
        return std::nullopt;
    return StartupListReply<Row>{*key, ReplyRows<Row>(packet + sizeof(startup_list_header), *rows)};
}

template <std::size_t N> void Terminate(char (&field)[N])
{
    field[N - 1] = '\0';
}

template <class... Fields> void Terminate(Fields&... fields)
{
    (Terminate(fields), ...);
}

void EndTexts(account_auth_reply& r)
{
    Terminate(r.account);
    // The echo is dropped here, so no caller can keep or show it.
    std::memset(r.password_echo, 0, sizeof r.password_echo);
}
void EndTexts(ladder_code_query_reply& r)
{
    Terminate(r.account, r.code);
}
void EndTexts(order_reply& r)
{
    Terminate(r.order_number, r.original_order_number, r.account, r.code, r.message);
}
void EndTexts(order_event_push& r)
{
    Terminate(r.order_number, r.original_order_number, r.account, r.code, r.time);
}

template <class Record> std::optional<Record> ReadRecord(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<Record>(packet, length, 0);
    if (r)
        EndTexts(*r);
    return r;
}

} // namespace

std::optional<StartupListReply<tag_pk_virtual_account_list>> ReadAccountListReply(const std::uint8_t* packet,
                                                                                  std::size_t length)
{
    return ReadStartupList<tag_pk_virtual_account_list>(packet, length, NegativeCount::Refused);
}

std::optional<StartupListReply<tag_pk_mastercode>> ReadMasterCodeReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadStartupList<tag_pk_mastercode>(packet, length, NegativeCount::Refused);
}

std::optional<StartupListReply<tag_pk_my_order>> ReadOwnOrdersReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadStartupList<tag_pk_my_order>(packet, length, NegativeCount::NoRows);
}

std::optional<tag_pk_notice_alram_sc> ReadNoticeAlarm(const std::uint8_t* packet, std::size_t length)
{
    auto notice = ReadAt<tag_pk_notice_alram_sc>(packet, length, 0);
    if (!notice)
        return std::nullopt;
    Terminate(notice->title);
    Terminate(notice->content);
    return notice;
}

std::optional<std::int64_t> ReadServerTime(const std::uint8_t* packet, std::size_t length)
{
    auto low = ReadAt<std::uint32_t>(packet, length, offsetof(server_time_reply, low));
    auto high = ReadAt<std::uint32_t>(packet, length, offsetof(server_time_reply, high));
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(*high) << 32) | *low);
}

std::optional<account_auth_reply> ReadAccountAuthReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadRecord<account_auth_reply>(packet, length);
}

std::optional<ladder_code_query_reply> ReadLadderCodeQueryReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadRecord<ladder_code_query_reply>(packet, length);
}

std::optional<order_reply> ReadOrderReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadRecord<order_reply>(packet, length);
}

std::optional<order_event_push> ReadOrderEventPush(const std::uint8_t* packet, std::size_t length)
{
    return ReadRecord<order_event_push>(packet, length);
}

std::optional<position_reply> ReadPositionReply(const std::uint8_t* packet, std::size_t length)
{
    auto header = ReadAt<position_reply_header>(packet, length, 0);
    if (!header)
        return std::nullopt;
    const auto rows = RowsInside(header->count, length, sizeof(position_reply_header), sizeof(tag_pk_myposition_list));
    if (!rows)
        return std::nullopt;
    position_reply reply;
    reply.kind = header->kind;
    reply.rows = ReplyRows<tag_pk_myposition_list>(packet + sizeof(position_reply_header), *rows).ToVector();
    for (auto& row : reply.rows)
        Terminate(row.account, row.code);
    return reply;
}

std::optional<option_board_push_view> ReadOptionBoardPush(const std::uint8_t* packet, std::size_t length)
{
    const auto header = ReadAt<option_board_push_header>(packet, length, 0);
    if (!header || header->count < 0)
        return std::nullopt;
    const auto rows = static_cast<std::size_t>(header->count);
    if (rows > (length - sizeof(option_board_push_header)) / sizeof(tag_pkoptionboarddata))
        return std::nullopt;
    return option_board_push_view{*header,
                                  ReplyRows<tag_pkoptionboarddata>(packet + sizeof(option_board_push_header), rows)};
}

std::optional<option_board_reply> ReadOptionBoardReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadAt<option_board_reply>(packet, length, 0);
}

namespace {

// A packed record's array copied out by its bytes: a reference into the record may be misaligned.
template <class T, std::size_t N> std::vector<std::int64_t> WidenedAt(const char* bytes)
{
    T values[N];
    std::memcpy(values, bytes, sizeof values);
    return std::vector<std::int64_t>(values, values + N);
}
#define WIDENED(record, member)                                                                                        \
    WidenedAt<std::remove_all_extents_t<decltype(record.member)>, std::extent_v<decltype(record.member)>>(             \
        reinterpret_cast<const char*>(&record) + offsetof(std::remove_cvref_t<decltype(record)>, member))

template <class Reply> collateral_figures CollateralFigures(const Reply& r)
{
    collateral_figures f;
    f.result = r.result;
    f.product_group = r.product_group;
    f.open_collateral = r.open_collateral;
    f.losscut_setting = r.losscut_setting;
    f.open_deposit = r.open_deposit;
    f.gate_money = r.gate_money;
    std::memcpy(f.start_date, r.start_date, sizeof r.start_date);
    f.lots = r.lots;
    f.losscut_left = r.losscut_left;
    f.valued_deposit = r.valued_deposit;
    f.valuation = WIDENED(r, valuation);
    f.realised = WIDENED(r, realised);
    f.fee_total = r.fee_total;
    f.fees = WIDENED(r, fees);
    f.order_margin = r.order_margin;
    f.consign_margin = r.consign_margin;
    f.withdrawable = r.withdrawable;
    f.collateral = r.collateral;
    f.deposit_requested = r.deposit_requested;
    f.deposit_completed = r.deposit_completed;
    f.withdraw_requested = r.withdraw_requested;
    f.withdraw_completed = r.withdraw_completed;
    f.orderable_total = r.orderable_total;
    f.account_status = r.account_status;
    f.restriction = r.restriction;
    return f;
}

template <class Reply> std::optional<collateral_figures> ReadCollateral(const std::uint8_t* packet, std::size_t length)
{
    const auto r = ReadAt<Reply>(packet, length, 0);
    if (!r)
        return std::nullopt;
    if (r->count > (length - sizeof(Reply)) / sizeof(collateral_position_row))
        return std::nullopt;
    collateral_figures f = CollateralFigures(*r);
    f.rows = ReplyRows<collateral_position_row>(packet + sizeof(Reply), r->count).ToVector();
    for (auto& row : f.rows)
        Terminate(row.code);
    return f;
}

} // namespace

std::optional<collateral_figures> ReadCollateralReply(const std::uint8_t* packet, std::size_t length, bool overseas)
{
    return overseas ? ReadCollateral<collateral_os_reply>(packet, length)
                    : ReadCollateral<collateral_reply>(packet, length);
}

namespace {

void EndTexts(close_account_query_reply& r)
{
    Terminate(r.message, r.bank, r.bank_account, r.holder);
}
void EndTexts(close_account_apply_reply& r)
{
    Terminate(r.account, r.message);
}
void EndTexts(fills_by_time_row& r)
{
    Terminate(r.trade_date, r.code, r.order_price, r.fill_price, r.fill_time, r.note);
}

void EndTexts(deposit_history_row& r)
{
    Terminate(r.applied, r.to_account, r.depositor, r.processed);
}
void EndTexts(withdraw_history_row& r)
{
    Terminate(r.applied, r.description, r.bank, r.bank_account, r.holder, r.transferred);
}

template <class Row> std::optional<customer_list<Row>> ReadCustomerList(const std::uint8_t* packet, std::size_t length)
{
    const auto list = CheckListReply(packet, length, sizeof(Row));
    if (!list)
        return std::nullopt;
    customer_list<Row> out;
    out.result = list->result;
    out.rows = ReplyRows<Row>(list->rows, static_cast<std::size_t>(list->count)).ToVector();
    for (auto& row : out.rows)
        EndTexts(row);
    return out;
}

} // namespace

std::optional<customer_list<fills_by_time_row>> ReadFillsByTimeReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadCustomerList<fills_by_time_row>(packet, length);
}

namespace {

template <class Row>
std::optional<customer_list<period_pnl_entry>> ReadPnl(const std::uint8_t* packet, std::size_t length)
{
    const auto list = CheckListReply(packet, length, sizeof(Row));
    if (!list)
        return std::nullopt;
    customer_list<period_pnl_entry> out;
    out.result = list->result;
    for (const Row& row : ReplyRows<Row>(list->rows, static_cast<std::size_t>(list->count)).ToVector()) {
        period_pnl_entry e;
        std::memcpy(e.date, row.date, sizeof row.date);
        e.pnl = WIDENED(row, pnl);
        e.commission = row.commission;
        e.deposits = row.deposits;
        e.withdrawals = row.withdrawals;
        e.points = row.points;
        e.collateral = row.collateral;
        out.rows.push_back(std::move(e));
    }
    return out;
}

} // namespace

std::optional<customer_list<period_pnl_entry>> ReadPeriodPnlReply(const std::uint8_t* packet, std::size_t length,
                                                                  bool overseas)
{
    return overseas ? ReadPnl<period_pnl_os_row>(packet, length) : ReadPnl<period_pnl_row>(packet, length);
}

std::optional<std::int32_t> ReadDepositApplyReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadAt<std::int32_t>(packet, length, 8);
}

std::optional<customer_list<deposit_history_row>> ReadDepositHistoryReply(const std::uint8_t* packet,
                                                                          std::size_t length)
{
    return ReadCustomerList<deposit_history_row>(packet, length);
}

std::optional<customer_list<withdraw_history_row>> ReadWithdrawHistoryReply(const std::uint8_t* packet,
                                                                            std::size_t length)
{
    return ReadCustomerList<withdraw_history_row>(packet, length);
}

std::optional<withdraw_reply_view> ReadWithdrawReply(const std::uint8_t* packet, std::size_t length)
{
    const auto type = ReadAt<std::uint32_t>(packet, length, 0);
    if (!type)
        return std::nullopt;
    withdraw_reply_view view;
    if (*type == PKT_WITHDRAW_INFO_RES) {
        const auto r = ReadAt<withdraw_info_reply>(packet, length, 0);
        if (!r)
            return std::nullopt;
        view.info = true;
        view.record = *r;
    } else if (*type == PKT_WITHDRAW_APPLY_RES || *type == PKT_ACCOUNT_TRANSFER_RES) {
        const auto r = ReadAt<withdraw_apply_reply>(packet, length, 0);
        if (!r)
            return std::nullopt;
        view.record.type = r->type;
        view.record.key = r->key;
        view.record.result = r->result;
        std::memcpy(view.record.message, r->message, sizeof r->message);
    } else {
        return std::nullopt;
    }
    Terminate(view.record.message, view.record.bank, view.record.holder, view.record.bank_account);
    return view;
}

std::optional<close_account_query_reply> ReadCloseAccountQueryReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<close_account_query_reply>(packet, length, 0);
    if (r)
        EndTexts(*r);
    return r;
}

std::optional<close_account_apply_reply> ReadCloseAccountApplyReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<close_account_apply_reply>(packet, length, 0);
    if (r)
        EndTexts(*r);
    return r;
}

// ---- the order windows' code queries ----

std::optional<mini_order_query_reply> ReadMiniOrderQueryReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadAt<mini_order_query_reply>(packet, length, 0);
}

std::optional<code_price_reply> ReadCodePriceReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<code_price_reply>(packet, length, 0);
    if (r)
        Terminate(r->code);
    return r;
}

double LadderCodeQueryPrice(const ladder_code_query_reply& reply)
{
    double price = 0;
    std::memcpy(&price, reinterpret_cast<const std::uint8_t*>(&reply) + kLadderCodeQueryPriceOffset, sizeof price);
    return std::isfinite(price) && price > 0 ? price : 0;
}

std::optional<chart_bars_reply> ReadChartBarsReply(const std::uint8_t* packet, std::size_t length)
{
    auto header = ReadAt<chart_bars_reply_header>(packet, length, 0);
    if (!header)
        return std::nullopt;
    const auto rows = RowsInside(header->count, length, sizeof(chart_bars_reply_header), sizeof(chart_bar_row));
    if (!rows)
        return std::nullopt;
    const std::size_t count = *rows;
    chart_bars_reply reply;
    reply.key = header->key;
    reply.result = header->result;
    std::memcpy(reply.code, header->code, sizeof reply.code);
    Terminate(reply.code);
    reply.kind = header->kind;
    reply.unit = header->unit;
    reply.rows.reserve(count);
    const std::uint8_t* at = packet + sizeof(chart_bars_reply_header);
    for (std::size_t i = 0; i < count; ++i, at += sizeof(chart_bar_row)) {
        chart_bar_row row;
        std::memcpy(&row, at, sizeof row);
        const bool finite =
            std::isfinite(row.open) && std::isfinite(row.high) && std::isfinite(row.low) && std::isfinite(row.close);
        if (!finite || row.high < row.low) {
            ++reply.dropped;
            continue;
        }
        Terminate(row.day);
        reply.rows.push_back(row);
    }
    return reply;
}

std::optional<fills_reply> ReadFillsReply(const std::uint8_t* packet, std::size_t length)
{
    const auto list = CheckListReply(packet, length, sizeof(fills_list_row));
    if (!list)
        return std::nullopt;
    fills_reply reply;
    reply.key = *ReadAt<std::uint32_t>(packet, length, offsetof(list_reply_header, key));
    reply.result = list->result;
    reply.rows.resize(static_cast<std::size_t>(list->count));
    if (list->count > 0)
        std::memcpy(reply.rows.data(), list->rows, reply.rows.size() * sizeof(fills_list_row));
    for (auto& row : reply.rows)
        Terminate(row.order_number, row.account, row.code, row.time);
    return reply;
}

std::optional<losscut_detail_reply> ReadLosscutDetailReply(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(LosscutAccountDetail))
        return std::nullopt;
    losscut_detail_reply reply;
    std::memcpy(&reply.head, packet, sizeof reply.head);
    Terminate(reply.head.opened);
    std::size_t at = sizeof(LosscutAccountDetail);
    // Each count is cut to the whole records left, so a count past the end never reads past it.
    auto take = [&](auto& rows, std::int32_t count) {
        using Row = typename std::remove_reference_t<decltype(rows)>::value_type;
        const std::size_t room = (length - at) / sizeof(Row);
        const std::size_t n = count > 0 ? std::min(static_cast<std::size_t>(count), room) : 0;
        rows.resize(n);
        if (n)
            std::memcpy(rows.data(), packet + at, n * sizeof(Row));
        at += n * sizeof(Row);
    };
    take(reply.positions, reply.head.position_count);
    if (reply.positions.size() == static_cast<std::size_t>(std::max(reply.head.position_count, 0)))
        take(reply.fills, reply.head.fill_count);
    for (auto& p : reply.positions)
        Terminate(p.code);
    for (auto& f : reply.fills)
        Terminate(f.code, f.time);
    return reply;
}

// ---- product and lots changes and password changes ----

int ProductLotsLimitSlot(std::uint32_t kind)
{
    // Reply offsets 143, 147, 151, 155, ...: 38, 39, 41, 40, then 110 to 115.
    switch (kind) {
    case 38:
        return 0;
    case 39:
        return 1;
    case 41:
        return 2;
    case 40:
        return 3;
    default:
        return kind >= 110 && kind <= 115 ? static_cast<int>(kind - 110) + 4 : -1;
    }
}

std::int32_t ProductLotsLimit(const product_lots_query_reply& reply, std::uint32_t kind)
{
    const int slot = ProductLotsLimitSlot(kind);
    return slot < 0 ? 0 : reply.limits[slot];
}

std::optional<product_lots_query_reply> ReadProductLotsQueryReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<product_lots_query_reply>(packet, length, 0);
    if (r)
        Terminate(r->message);
    return r;
}

std::optional<product_lots_change_reply> ReadProductLotsChangeReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<product_lots_change_reply>(packet, length, 0);
    if (r)
        Terminate(r->message);
    return r;
}

// Beside the row's type, where the list reader's lookup finds it.
static void EndTexts(product_lots_history_row& r)
{
    Terminate(r.account, r.requested, r.state);
}

std::optional<customer_list<product_lots_history_row>> ReadProductLotsHistoryReply(const std::uint8_t* packet,
                                                                                   std::size_t length)
{
    return ReadCustomerList<product_lots_history_row>(packet, length);
}

std::optional<password_change_reply> ReadPasswordChangeReply(const std::uint8_t* packet, std::size_t length)
{
    const auto r = ReadAt<password_change_reply>(packet, length, 0);
    if (!r || (r->type != PKT_LOGIN_PASSWORD_CHANGE_RES && r->type != PKT_ORDER_PASSWORD_CHANGE_RES))
        return std::nullopt;
    return r;
}

std::optional<admin_view_reply> ReadAdminViewReply(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < kAdminViewHeader)
        return std::nullopt;
    admin_view_reply r;
    std::memcpy(&r.result, packet + 8, 4);
    std::memcpy(&r.chunks, packet + 12, 4);
    const std::size_t room = (length - kAdminViewHeader) / kAdminViewChunk;
    r.read = static_cast<std::uint32_t>(r.chunks < room ? r.chunks : room);
    for (std::uint32_t i = 0; i < r.read; ++i) {
        const char* chunk = reinterpret_cast<const char*>(packet + kAdminViewHeader + i * kAdminViewChunk);
        const void* zero = std::memchr(chunk, 0, kAdminViewChunk);
        r.text.append(chunk, zero ? static_cast<const char*>(zero) - chunk : kAdminViewChunk);
    }
    return r;
}

// ---- customer information and the postal-code lookup ----

std::optional<customer_info_reply> ReadCustomerInfoReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<customer_info_reply>(packet, length, 0);
    if (!r)
        return std::nullopt;
    Terminate(r->user_id, r->nickname, r->name, r->resident1, r->resident2, r->email, r->mobile, r->phone, r->post_code,
              r->address, r->address_detail);
    // One mark per character: a double-byte character is one mark as well.
    char masked[sizeof r->resident2] = {};
    std::size_t marks = 0;
    for (std::size_t i = 0; i < sizeof r->resident2 && r->resident2[i] != '\0'; ++i) {
        const auto b = static_cast<unsigned char>(r->resident2[i]); // a code page 949 lead byte
        if (b >= 0x81 && b <= 0xFE && i + 1 < sizeof r->resident2 && r->resident2[i + 1] != '\0')
            ++i;
        masked[marks++] = '*';
    }
    std::memcpy(r->resident2, masked, sizeof masked);
    return r;
}

std::optional<customer_info_update_reply> ReadCustomerInfoUpdateReply(const std::uint8_t* packet, std::size_t length)
{
    return ReadAt<customer_info_update_reply>(packet, length, 0);
}

std::optional<customer_list<tag_pk_zipcode_row>> ReadZipcodeReply(const std::uint8_t* packet, std::size_t length)
{
    const auto list = CheckListReply(packet, length, sizeof(tag_pk_zipcode_row));
    if (!list)
        return std::nullopt;
    customer_list<tag_pk_zipcode_row> out;
    out.result = list->result;
    out.rows = ReplyRows<tag_pk_zipcode_row>(list->rows, static_cast<std::size_t>(list->count)).ToVector();
    for (auto& row : out.rows)
        Terminate(row.post_code, row.address, row.address_rest);
    return out;
}

// ---- points, exchange rates and notices of the customer screens ----

namespace {

// The rows after a header of `header` bytes whose count is the int at 12, as many as the length
// holds.
template <class Row> std::vector<Row> BoundedRows(const std::uint8_t* packet, std::size_t length, std::size_t header)
{
    const std::int32_t count = ReadAt<std::int32_t>(packet, length, 12).value_or(0);
    const std::size_t room = (length - header) / sizeof(Row);
    const std::size_t rows = count > 0 ? std::min(static_cast<std::size_t>(count), room) : 0;
    return ReplyRows<Row>(packet + header, rows).ToVector();
}

template <class Row> std::optional<customer_list<Row>> ReadBoundedList(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(list_reply_header))
        return std::nullopt;
    customer_list<Row> out;
    out.result = *ReadAt<std::uint32_t>(packet, length, offsetof(list_reply_header, result));
    out.rows = BoundedRows<Row>(packet, length, sizeof(list_reply_header));
    return out;
}

template <class Row> point_history_page PointHistory(const std::uint8_t* packet, std::size_t length)
{
    point_history_header h;
    std::memcpy(&h, packet, sizeof h);
    point_history_page page;
    page.result = h.result;
    page.balance = h.balance;
    for (const Row& row : BoundedRows<Row>(packet, length, sizeof h)) {
        point_history_entry e;
        std::memcpy(e.date, row.date, sizeof row.date);
        e.kind = row.kind;
        e.groups = WIDENED(row, groups);
        e.points = row.points;
        page.rows.push_back(std::move(e));
    }
    return page;
}

} // namespace

std::optional<point_query_reply> ReadPointQueryReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<point_query_reply>(packet, length, 0);
    if (r)
        Terminate(r->message);
    return r;
}

std::optional<point_exchange_reply> ReadPointExchangeReply(const std::uint8_t* packet, std::size_t length)
{
    auto r = ReadAt<point_exchange_reply>(packet, length, 0);
    if (r)
        Terminate(r->account, r->message);
    return r;
}

std::optional<point_history_page> ReadPointHistoryReply(const std::uint8_t* packet, std::size_t length, bool overseas)
{
    if (!packet || length < sizeof(point_history_header))
        return std::nullopt;
    return overseas ? PointHistory<point_history_os_row>(packet, length)
                    : PointHistory<point_history_row>(packet, length);
}

std::optional<customer_list<exchange_rate_row>> ReadExchangeRateReply(const std::uint8_t* packet, std::size_t length)
{
    auto list = ReadBoundedList<exchange_rate_row>(packet, length);
    if (list)
        for (auto& row : list->rows)
            Terminate(row.day, row.currency);
    return list;
}

std::optional<customer_list<tag_pk_notice_list_data>> ReadNoticeListReply(const std::uint8_t* packet,
                                                                          std::size_t length)
{
    auto list = ReadBoundedList<tag_pk_notice_list_data>(packet, length);
    if (list)
        for (auto& row : list->rows)
            Terminate(row.date, row.title);
    return list;
}

std::optional<notice_body> ReadNoticeDetailReply(const std::uint8_t* packet, std::size_t length)
{
    constexpr std::size_t head = offsetof(notice_detail_reply, body);
    if (!packet || length < head)
        return std::nullopt;
    notice_body out;
    out.result = *ReadAt<std::uint32_t>(packet, length, offsetof(notice_detail_reply, result));
    const std::size_t width = std::min(length - head, sizeof(notice_detail_reply::body));
    const char* body = reinterpret_cast<const char*>(packet + head);
    out.text.assign(body, strnlen(body, width));
    return out;
}

std::optional<admin_account_query_reply> ReadAdminAccountQueryReply(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(admin_account_query_header))
        return std::nullopt;
    admin_account_query_header h;
    std::memcpy(&h, packet, sizeof h);
    admin_account_query_reply reply;
    reply.key = h.key;
    reply.count = h.count > 0 ? static_cast<std::uint32_t>(h.count) : 0;
    const std::size_t room = (length - sizeof h) / sizeof(tag_pka1602bodydata);
    reply.rows = ReplyRows<tag_pka1602bodydata>(packet + sizeof h, reply.count < room ? reply.count : room);
    return reply;
}
