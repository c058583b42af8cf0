// The bounded readers of the account, order and position records.
#include "core/net/ReplyRecords.h"
#include "core/net/PacketFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

template <class T> std::vector<std::uint8_t> Bytes(const T& record, std::size_t extra = 0)
{
    std::vector<std::uint8_t> b(sizeof record + extra, 0xAA);
    std::memcpy(b.data(), &record, sizeof record);
    return b;
}

TEST(OrderRecords, FixedRecordsRefuseShortPacketsAndEndTheirTexts)
{
    account_auth_reply auth;
    std::memset(&auth, 'x', sizeof auth); // every text full, no terminator
    auth.result = AUTH_RESULT_ACCEPTED;
    auto b = Bytes(auth);
    auto a = ReadAccountAuthReply(b.data(), b.size());
    ASSERT_TRUE(a);
    EXPECT_EQ(+a->result, 1);
    EXPECT_EQ(std::strlen(a->account), sizeof a->account - 1);
    EXPECT_EQ(a->password_echo[0], '\0'); // the echo never leaves the reader
    EXPECT_FALSE(ReadAccountAuthReply(b.data(), b.size() - 1));
    EXPECT_FALSE(ReadAccountAuthReply(nullptr, 0));

    order_reply reply;
    std::memset(&reply, '9', sizeof reply);
    b = Bytes(reply);
    auto r = ReadOrderReply(b.data(), b.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(std::strlen(r->order_number), 10u);
    EXPECT_EQ(std::strlen(r->message), sizeof r->message - 1);
    EXPECT_FALSE(ReadOrderReply(b.data(), 133));

    order_event_push push{};
    push.event = ORDER_EVENT_FILL;
    push.quantity = 2;
    b = Bytes(push, 5); // a longer push is read as far as the record goes
    auto p = ReadOrderEventPush(b.data(), b.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(+p->quantity, 2);
    EXPECT_FALSE(ReadOrderEventPush(b.data(), 97));

    ladder_code_query_reply q{};
    q.count1 = 4;
    b = Bytes(q);
    ASSERT_TRUE(ReadLadderCodeQueryReply(b.data(), b.size()));
    EXPECT_FALSE(ReadLadderCodeQueryReply(b.data(), 66));
}

TEST(OrderRecords, PositionRowsOnlyAsFarAsTheLengthHolds)
{
    struct Case {
        const char* what;
        std::int32_t count;
        std::size_t rows; // rows actually in the packet
        bool read;
        std::size_t expected;
    };
    const Case cases[] = {
        {"two rows", 2, 2, true, 2},
        {"no rows", 0, 0, true, 0},
        {"negative count", -3, 0, true, 0},
        {"count past the end", 3, 2, false, 0},
        {"huge count", 0x7fffffff, 1, false, 0},
        {"trailing bytes", 1, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        position_reply_header h{32, POSITION_REPLY_SNAPSHOT, c.count};
        std::vector<std::uint8_t> b(sizeof h + c.rows * sizeof(tag_pk_myposition_list), 'z');
        std::memcpy(b.data(), &h, sizeof h);
        auto reply = ReadPositionReply(b.data(), b.size());
        ASSERT_EQ(bool(reply), c.read);
        if (!reply)
            continue;
        EXPECT_EQ(reply->kind, POSITION_REPLY_SNAPSHOT);
        ASSERT_EQ(reply->rows.size(), c.expected);
        for (const auto& row : reply->rows)
            EXPECT_EQ(std::strlen(row.code), sizeof row.code - 1);
    }
    const std::uint8_t shortHeader[11] = {};
    EXPECT_FALSE(ReadPositionReply(shortHeader, sizeof shortHeader));
}

} // namespace
