// The position store: replies by account, snapshots, empty replies, reads during a reply.
#include "OrdersFixture.h"
#include "trading/orders/PositionStore.h"

#include <atomic>
#include <thread>

using namespace orders_test;

namespace {

tag_pk_myposition_list Row(const std::string& account, const std::string& code, int side, int quantity, double average)
{
    tag_pk_myposition_list r{};
    Put(r.account, account);
    Put(r.code, code);
    r.side = side;
    r.quantity = quantity;
    r.average_price = average;
    return r;
}

position_reply Reply(std::uint32_t kind, std::vector<tag_pk_myposition_list> rows)
{
    return position_reply{kind, std::move(rows)};
}

TEST(PositionStoreTest, RepliesReplaceOnlyTheirAccounts)
{
    PositionStore store;
    int changes = 0;
    store.SetChangedHook([&] { ++changes; });
    store.OnPositionReply(Reply(POSITION_REPLY_SNAPSHOT, {Row(kAccount, kIndexFuture, SIDE_BUY, 2, 340.0),
                                                          Row(kAccount, kMiniFuture, SIDE_BUY, 1, 341.0),
                                                          Row(kOtherAccount, kIndexFuture, SIDE_SELL, 1, 339.0)}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.NetQuantity(kAccount, kIndexFuture), 2);
    EXPECT_EQ(store.NetQuantity(kOtherAccount, kIndexFuture), -1);

    // A reply for the first account leaves the other alone and drops its closed code.
    store.RecordQuery(kAccount);
    EXPECT_TRUE(store.IsQueryOutstanding(kAccount));
    store.OnPositionReply(Reply(1, {Row(kAccount, kIndexFuture, SIDE_BUY, 3, 340.5)}));
    EXPECT_FALSE(store.IsQueryOutstanding(kAccount));
    EXPECT_EQ(store.NetQuantity(kAccount, kIndexFuture), 3);
    EXPECT_FALSE(store.Lookup(kAccount, kMiniFuture));
    ASSERT_TRUE(store.Lookup(kOtherAccount, kIndexFuture));
    EXPECT_EQ(+store.Lookup(kOtherAccount, kIndexFuture)->rows[0].side, SIDE_SELL);

    // An empty reply clears the account it answers (the oldest query).
    store.RecordQuery(kAccount);
    store.RecordQuery(kOtherAccount);
    store.OnPositionReply(Reply(1, {}));
    EXPECT_TRUE(store.RowsOfAccount(kAccount).empty());
    EXPECT_EQ(store.RowsOfAccount(kOtherAccount).size(), 1u);
    store.OnPositionReply(Reply(1, {}));
    EXPECT_TRUE(store.RowsOfAccount(kOtherAccount).empty());

    // A snapshot empties everything first.
    store.OnPositionReply(Reply(1, {Row(kOtherAccount, kOverseas, SIDE_BUY, 1, 71.5)}));
    store.OnPositionReply(Reply(POSITION_REPLY_SNAPSHOT, {Row(kAccount, kOverseas, SIDE_SELL, 2, 71.0)}));
    EXPECT_FALSE(store.Lookup(kOtherAccount, kOverseas));
    EXPECT_EQ(store.NetQuantity(kAccount, kOverseas), -2);
    store.RemoveAll();
    EXPECT_FALSE(store.Lookup(kAccount, kOverseas));
}

TEST(PositionStoreTest, ReadsDuringRepliesSeeWholeReplies)
{
    PositionStore store;
    const auto a = Reply(POSITION_REPLY_SNAPSHOT, {Row(kAccount, kIndexFuture, SIDE_BUY, 1, 340.0),
                                                   Row(kAccount, kIndexFuture, SIDE_BUY, 1, 340.0)});
    const auto b = Reply(POSITION_REPLY_SNAPSHOT, {Row(kAccount, kIndexFuture, SIDE_BUY, 5, 341.0),
                                                   Row(kAccount, kIndexFuture, SIDE_BUY, 5, 341.0),
                                                   Row(kAccount, kIndexFuture, SIDE_BUY, 5, 341.0)});
    store.OnPositionReply(a);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            const int net = store.NetQuantity(kAccount, kIndexFuture);
            if (net != 2 && net != 15)
                ++torn;
        }
    });
    for (int i = 0; i < 2000; ++i)
        store.OnPositionReply(i % 2 ? a : b);
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
