#include "core/net/ReplyRecords.h"

#include "core/net/PacketFields.h"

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
