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
