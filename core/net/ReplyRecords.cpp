#include "core/net/ReplyRecords.h"

#include "core/net/PacketFields.h"

#include <cmath>

namespace {

enum class NegativeCount { Refused, NoRows };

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
    const std::size_t rows = *count > 0 ? static_cast<std::size_t>(*count) : 0;
    if (rows > (length - sizeof(startup_list_header)) / sizeof(Row))
        return std::nullopt;
    return StartupListReply<Row>{*key, ReplyRows<Row>(packet + sizeof(startup_list_header), rows)};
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
void EndTexts(ladder_code_query_reply& r) { Terminate(r.account, r.code); }
void EndTexts(order_reply& r) { Terminate(r.order_number, r.original_order_number, r.account, r.code, r.message); }
void EndTexts(order_event_push& r) { Terminate(r.order_number, r.original_order_number, r.account, r.code, r.time); }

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
    const std::size_t rows = header->count > 0 ? static_cast<std::size_t>(header->count) : 0;
    if (rows > (length - sizeof(position_reply_header)) / sizeof(tag_pk_myposition_list))
        return std::nullopt;
    position_reply reply;
    reply.kind = header->kind;
    reply.rows.resize(rows);
    if (rows)
        std::memcpy(reply.rows.data(), packet + sizeof(position_reply_header), rows * sizeof(tag_pk_myposition_list));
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
    const std::size_t count = header->count > 0 ? static_cast<std::size_t>(header->count) : 0;
    if (count > (length - sizeof(chart_bars_reply_header)) / sizeof(chart_bar_row))
        return std::nullopt;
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
        const bool finite = std::isfinite(row.open) && std::isfinite(row.high) && std::isfinite(row.low) &&
                            std::isfinite(row.close);
        if (!finite || row.high < row.low) {
            ++reply.dropped;
            continue;
        }
        Terminate(row.day);
        reply.rows.push_back(row);
    }
    return reply;
}
