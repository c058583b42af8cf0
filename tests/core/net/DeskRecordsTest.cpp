// The bounded readers of the points, exchange rates and notices replies.
#include "core/net/PacketFields.h"
#include "core/net/ReplyRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A header of `head` bytes with `count` at 12, then `rows` rows of `rowSize` bytes of 'x'.
std::vector<std::uint8_t> List(std::size_t head, std::int32_t count, std::size_t rows, std::size_t rowSize)
{
    std::vector<std::uint8_t> b(20 + rows * rowSize, 'x');
    const std::uint32_t words[3] = {0, 9, 1};
    std::memcpy(b.data(), words, sizeof words);
    std::memcpy(b.data() + 12, &count, sizeof count);
    const std::int32_t balance = -1234;
    std::memcpy(b.data() + 16, &balance, sizeof balance);
    b.resize(head + rows * rowSize); // a header shorter than 20 loses what it has no room for
    return b;
}

TEST(DeskRecords, ListsGiveTheRowsTheLengthHolds)
{
    struct Case {
        std::int32_t count;
        std::size_t carried;
        std::size_t read;
    } cases[] = {{3, 3, 3}, {5, 3, 3}, {2, 3, 2}, {-1, 3, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto b = List(16, c.count, c.carried, sizeof(exchange_rate_row));
        b.push_back('x'); // part of a row: never a row
        auto rates = ReadExchangeRateReply(b.data(), b.size());
        ASSERT_TRUE(rates);
        ASSERT_EQ(rates->rows.size(), c.read);
        if (c.read) {
            EXPECT_EQ(std::strlen(rates->rows[0].currency), 3u) << "ended within its field";
        }
        b = List(16, c.count, c.carried, sizeof(tag_pk_notice_list_data));
        auto notices = ReadNoticeListReply(b.data(), b.size());
        ASSERT_TRUE(notices);
        EXPECT_EQ(notices->rows.size(), c.read);
        for (bool overseas : {false, true}) {
            b = List(20, c.count, c.carried, overseas ? sizeof(point_history_os_row) : sizeof(point_history_row));
            auto page = ReadPointHistoryReply(b.data(), b.size(), overseas);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->balance, -1234);
            ASSERT_EQ(page->rows.size(), c.read);
            if (c.read) {
                EXPECT_EQ(page->rows[0].groups.size(), overseas ? 4u : 5u);
            }
        }
    }
    const auto shortHead = List(15, 0, 0, 1);
    EXPECT_FALSE(ReadExchangeRateReply(shortHead.data(), shortHead.size()));
    EXPECT_FALSE(ReadNoticeListReply(shortHead.data(), shortHead.size()));
    const auto shortPointHead = List(19, 0, 0, 1);
    EXPECT_FALSE(ReadPointHistoryReply(shortPointHead.data(), shortPointHead.size(), false));
}

TEST(DeskRecords, TheBodyIsReadWithinItsFieldAndTheLength)
{
    std::vector<std::uint8_t> b(12 + 2001 + 40, 'y'); // no terminator anywhere
    const std::uint32_t result = 1;
    std::memcpy(b.data() + 8, &result, sizeof result);
    auto body = ReadNoticeDetailReply(b.data(), b.size());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text.size(), 2001u);
    body = ReadNoticeDetailReply(b.data(), 12 + 7);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->text, "yyyyyyy");
    EXPECT_EQ(body->result, 1u);
    EXPECT_FALSE(ReadNoticeDetailReply(b.data(), 11));
}

TEST(DeskRecords, PointRepliesAreUsedOnlyWhole)
{
    point_query_reply q;
    std::memset(&q, 'z', sizeof q);
    q.points = 23450;
    std::vector<std::uint8_t> b(sizeof q);
    std::memcpy(b.data(), &q, sizeof q);
    auto read = ReadPointQueryReply(b.data(), b.size());
    ASSERT_TRUE(read);
    const std::int32_t points = read->points; // a packed field: read it by value
    EXPECT_EQ(points, 23450);
    EXPECT_EQ(std::strlen(read->message), sizeof read->message - 1);
    EXPECT_FALSE(ReadPointQueryReply(b.data(), b.size() - 1));
    point_exchange_reply x;
    std::memset(&x, 'z', sizeof x);
    b.assign(sizeof x, 0);
    std::memcpy(b.data(), &x, sizeof x);
    auto verdict = ReadPointExchangeReply(b.data(), b.size());
    ASSERT_TRUE(verdict);
    EXPECT_EQ(std::strlen(verdict->message), sizeof verdict->message - 1);
    EXPECT_FALSE(ReadPointExchangeReply(b.data(), b.size() - 1));
}

} // namespace
