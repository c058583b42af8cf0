// The order store: loads, replies, fills, totals and the bulk routines.
#include "OrdersFixture.h"

using namespace orders_test;

namespace {

class OrderStoreTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        store.SetServices(&services);
    }

    // `remaining` below 0: a notice that does not say what is left.
    order_event_push Fill(int number, int side, int quantity, double price, int event = ORDER_EVENT_FILL,
                          int original = 0, int remaining = -1)
    {
        order_event_push n{};
        n.type = 26;
        n.event = event;
        std::snprintf(n.order_number, sizeof n.order_number, "%d", number);
        std::snprintf(n.original_order_number, sizeof n.original_order_number, "%d", original);
        Put(n.account, kAccount);
        Put(n.code, kIndexFuture);
        n.side = side;
        n.quantity = quantity;
        n.price = price;
        Put(n.time, "093015");
        n.remaining = remaining;
        return n;
    }

    order_reply Reply(int result, int action, int number, int original, int quantity, double price)
    {
        order_reply r{};
        r.type = 23;
        r.result = result;
        r.action = action;
        std::snprintf(r.order_number, sizeof r.order_number, "%d", number);
        std::snprintf(r.original_order_number, sizeof r.original_order_number, "%d", original);
        Put(r.account, kAccount);
        Put(r.code, kIndexFuture);
        r.side = SIDE_SELL;
        r.quantity = quantity;
        r.price = price;
        r.price_type = PRICE_TYPE_LIMIT;
        r.condition = ORDER_CONDITION_NORMAL;
        return r;
    }

    order_data Template(int side, double price)
    {
        order_data t = NewOrder(kIndexFuture, side, 0, price);
        t.owner_key = 9;
        return t;
    }

    FakeServices services;
    OrderStore store;
};

class CountingView : public IOrderStoreView {
public:
    int calls = 0;
    void OnOrdersChanged(const OrderStore&) override { ++calls; }
};

TEST_F(OrderStoreTest, FillsLowerAndDropOrders)
{
    store.LoadOwnOrders({Stored(101, SIDE_SELL, 5, 341.00), Stored(102, SIDE_BUY, 2, 339.00)});
    store.ApplyFill(Fill(101, SIDE_SELL, 2, 341.00));
    auto orders = store.CopyOrders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].quantity, 3);
    EXPECT_EQ(services.fillLogs.size(), 1u);
    EXPECT_NE(services.fillLogs[0].find(
                  L"체결 주문#[101] 계좌[100051000000] 종목[KR4101P30000] 구분[매도] 체결수량[2] 체결가[341.00]"),
              std::wstring::npos);
    EXPECT_EQ(services.sounds.back(), 1);
    EXPECT_EQ(services.positionQueries, std::vector<std::string>{kAccount});
    EXPECT_EQ(services.resyncs, 0);

    store.ApplyFill(Fill(101, SIDE_SELL, 3, 341.00));
    store.ApplyFill(Fill(102, SIDE_BUY, 5, 339.00)); // more than was left: gone, never negative
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(services.sounds.back(), 2);

    store.ApplyFill(Fill(555, SIDE_BUY, 1, 339.00)); // unknown: ask the server for the list
    EXPECT_EQ(services.resyncs, 1);
    EXPECT_TRUE(store.IsResyncPending());
    store.ApplyFill(Fill(556, SIDE_BUY, 1, 339.00)); // one request at a time
    EXPECT_EQ(services.resyncs, 1);
    store.LoadOwnOrders({});
    EXPECT_FALSE(store.IsResyncPending());
}

TEST_F(OrderStoreTest, TheServersRemainingQuantityIsTheTruthAndEachFillCountsOnce)
{
    auto left = [&] {
        const auto orders = store.CopyOrders();
        return orders.empty() ? 0 : orders[0].quantity;
    };
    store.LoadOwnOrders({Stored(101, SIDE_SELL, 5, 341.00)});
    const order_event_push two = Fill(101, SIDE_SELL, 2, 341.00, ORDER_EVENT_FILL, 0, 3);
    store.ApplyFill(two);
    store.ApplyFill(two); // the same notice again
    EXPECT_EQ(left(), 3);
    EXPECT_EQ(services.fillLogs.size(), 1u);
    EXPECT_EQ(services.positionQueries.size(), 1u);
    EXPECT_EQ(services.resyncs, 0);

    // A fill of 1 leaves the 2 the server holds.
    store.ApplyFill(Fill(101, SIDE_SELL, 1, 341.00, ORDER_EVENT_FILL, 0, 2));
    EXPECT_EQ(left(), 2);
    EXPECT_EQ(services.resyncs, 0);

    // A notice that does not follow (a fill of 1 missed: 1 filled, 0 left): the server's figure
    // stands and the list is asked for again.
    store.ApplyFill(Fill(101, SIDE_SELL, 1, 341.00, ORDER_EVENT_FILL, 0, 0));
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(services.resyncs, 1);

    // The last fill delivered again after the order is gone changes and counts nothing.
    store.LoadOwnOrders({});
    const std::size_t logged = services.fillLogs.size();
    store.ApplyFill(Fill(101, SIDE_SELL, 1, 341.00, ORDER_EVENT_FILL, 0, 0));
    EXPECT_EQ(services.fillLogs.size(), logged);
    EXPECT_EQ(services.resyncs, 1);
}

TEST_F(OrderStoreTest, TotalsAndMarksByAccountAndSide)
{
    CountingView view;
    store.AddView(&view);
    store.LoadOwnOrders({Stored(1, SIDE_SELL, 2, 341.00), Stored(2, SIDE_SELL, 3, 342.00),
                         Stored(3, SIDE_BUY, 4, 339.00, kOtherAccount), Stored(4, SIDE_BUY, 1, 339.00),
                         Stored(5, SIDE_BUY, 6, 339.00, kAccount, kMiniFuture)});
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(store.GetTotals(kAccount, kIndexFuture).sell, 5);
    EXPECT_EQ(store.GetTotals(kAccount, kIndexFuture).buy, 1);
    EXPECT_EQ(store.GetTotals(kOtherAccount, kIndexFuture).buy, 4);
    EXPECT_EQ(store.MarkOf(kAccount, kIndexFuture), 0);
    EXPECT_EQ(store.MarkOf(kOtherAccount, kIndexFuture), 2);
    EXPECT_EQ(store.MarkOf(kAccount, kMiniFuture), 2);
    EXPECT_EQ(store.MarkOf(kOtherAccount, kMiniFuture), -1);
    store.ApplyFill(Fill(4, SIDE_BUY, 1, 339.00));
    EXPECT_EQ(store.MarkOf(kAccount, kIndexFuture), 1);

    const UnfilledLadder ladder = store.CollectUnfilled(kAccount, kIndexFuture);
    ASSERT_EQ(ladder.prices.size(), 2u);
    EXPECT_EQ(ladder.prices[0].units, 34100);
    EXPECT_EQ(ladder.prices[1].quantity, 3);
    EXPECT_EQ(ladder.sellTotal, 5);
    EXPECT_EQ(ladder.buyTotal, 0);

    const auto totals = store.CopyTotals();
    ASSERT_EQ(totals.count(CodeTotalsKey(kOtherAccount, kIndexFuture)), 1u);
    EXPECT_EQ(SplitPipeKey("100051000000|KR4101P30000"), std::make_pair(kAccount, kIndexFuture));
    EXPECT_EQ(SplitPipeKey("nobar"), std::make_pair(std::string("nobar"), std::string()));
    store.RemoveView(&view);
    store.RemoveAll();
    EXPECT_EQ(view.calls, 2);
}

TEST_F(OrderStoreTest, RepliesUpsertAndSettleCounters)
{
    store.OnOrderReply(Reply(1, ORDER_ACTION_NEW, 201, 0, 4, 341.00));
    ASSERT_EQ(store.Count(), 1u);
    EXPECT_EQ(std::string(store.CopyOrders()[0].order_number), "0000000201");
    EXPECT_EQ(services.sounds.back(), 5);
    store.OnOrderReply(Reply(1, ORDER_ACTION_NEW, 201, 0, 3, 341.00)); // same number: updated
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.CopyOrders()[0].quantity, 3);
    EXPECT_NE(services.orderLogs.back().find(L"주문확인 주문#[201] 원주문#[0]"), std::wstring::npos);

    // A modify in flight holds the price and the code until its reply.
    const order_data at341 = Template(SIDE_SELL, 341.00);
    EXPECT_FALSE(store.HasOrdersAtPrice(at341));
    EXPECT_EQ(store.ModifyOrdersAtPrice(at341, 342.00), 1);
    EXPECT_TRUE(store.HasOrdersAtPrice(at341));
    EXPECT_TRUE(store.HasOrdersOfCode(Template(SIDE_BUY, 0.0))); // any side
    EXPECT_FALSE(store.HasOrdersAtPrice(Template(SIDE_SELL, 342.00)));
    EXPECT_EQ(store.ModifyOrdersAtPrice(at341, 343.00), 0); // nothing changeable is left there

    store.OnOrderReply(Reply(2, ORDER_ACTION_MODIFY, 0, 201, 3, 342.00)); // refused
    EXPECT_FALSE(store.HasOrdersAtPrice(at341));
    EXPECT_EQ(services.sounds.back(), 9);
    EXPECT_NE(services.orderLogs.back().find(L"거부["), std::wstring::npos);

    EXPECT_EQ(store.ModifyOrdersAtPrice(at341, 342.00), 1);
    store.OnOrderReply(Reply(1, ORDER_ACTION_MODIFY, 202, 201, 3, 342.00));
    EXPECT_FALSE(store.HasOrdersAtPrice(at341));
    EXPECT_EQ(services.resyncs, 1); // the original's remainder is the server's to say
    store.LoadOwnOrders({Stored(202, SIDE_SELL, 3, 342.00)});
    EXPECT_FALSE(store.HasOrdersOfCode(at341));

    // A refused send leaves nothing in flight.
    link.sendResult = false;
    EXPECT_EQ(store.CancelOrdersAtPrice(Template(SIDE_SELL, 342.00)), 0);
    EXPECT_FALSE(store.HasOrdersOfCode(at341));
}

TEST_F(OrderStoreTest, BulkRoutinesConfirmAndSendWhatIsStillThere)
{
    store.LoadOwnOrders({Stored(301, SIDE_BUY, 2, 339.00), Stored(302, SIDE_BUY, 1, 339.00),
                         Stored(303, SIDE_BUY, 5, 338.00), Stored(304, SIDE_SELL, 1, 339.00)});

    services.agree = false;
    EXPECT_EQ(store.CancelOrdersAtPrice(Template(SIDE_BUY, 339.00)), 0);
    EXPECT_TRUE(link.sent.empty());
    ASSERT_EQ(services.confirmations.size(), 1u);
    EXPECT_EQ(services.confirmations[0].kind, BULK_CANCEL);
    EXPECT_EQ(services.confirmations[0].orders.size(), 2u);
    EXPECT_FALSE(store.HasOrdersOfCode(Template(SIDE_BUY, 0.0)));

    // Order 301 fills completely while the dialog is open: only 302 goes.
    services.agree = true;
    services.whileDialogOpen = [&] { store.ApplyFill(Fill(301, SIDE_BUY, 2, 339.00)); };
    EXPECT_EQ(store.CancelOrdersAtPrice(Template(SIDE_BUY, 339.00)), 1);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(+link.sent[0].value1, 60u);
    EXPECT_EQ(std::string(link.sent[0].original_order, 10), "0000000302");
    EXPECT_EQ(+link.sent[0].value3, 1u);
    EXPECT_EQ(+link.sent[0].price2, 0.0);
    services.whileDialogOpen = nullptr;

    // Cancel all of a side, and a modify to the same price sends nothing without asking.
    store.LoadOwnOrders(
        {Stored(303, SIDE_BUY, 5, 338.00), Stored(305, SIDE_BUY, 1, 337.00), Stored(304, SIDE_SELL, 1, 339.00)});
    link.sent.clear();
    const std::size_t asked = services.confirmations.size();
    EXPECT_EQ(store.ModifyOrdersAtPrice(Template(SIDE_BUY, 338.00), 338.00), 0);
    EXPECT_EQ(services.confirmations.size(), asked);
    EXPECT_EQ(store.ModifyOrdersAtPrice(Template(SIDE_BUY, 338.00), 338.50), 1);
    EXPECT_EQ(+link.sent.back().value1, 59u);
    EXPECT_DOUBLE_EQ(+link.sent.back().price, 338.50);
    EXPECT_EQ(store.CancelAllOrdersOfCode(Template(SIDE_BUY, 0.0)), 1); // 303 is being modified
    EXPECT_EQ(std::string(link.sent.back().original_order, 10), "0000000305");
    EXPECT_EQ(services.confirmations.back().orders.size(), 1u);
}

TEST_F(OrderStoreTest, MasterInstallKeepsTheDownloadOnlyFirst)
{
    store.LoadOwnOrders({Stored(1, SIDE_SELL, 2, 341.00)});
    store.OnMasterCodeStoreInstalled(); // the start-up download's store
    EXPECT_EQ(store.Count(), 1u);
    store.OnMasterCodeStoreInstalled(); // a refresh replaces it
    EXPECT_EQ(store.Count(), 0u);
    store.LoadOwnOrders({Stored(1, SIDE_SELL, 2, 341.00)});
    store.Reset(); // logout
    EXPECT_EQ(store.Count(), 0u);
    store.LoadOwnOrders({Stored(1, SIDE_SELL, 2, 341.00)});
    store.OnMasterCodeStoreInstalled(); // the next login's download
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.CopyAccountOrders(kAccount).size(), 1u);
    EXPECT_TRUE(store.CopyAccountOrders(kOtherAccount).empty());
}

TEST_F(OrderStoreTest, ConfirmationsOfChangesLowerTheOriginal)
{
    store.LoadOwnOrders({Stored(401, SIDE_SELL, 5, 341.00)});
    store.ApplyFill(Fill(402, SIDE_SELL, 2, 342.00, ORDER_EVENT_MODIFIED, 401));
    ASSERT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.CopyOrders()[0].quantity, 3);
    EXPECT_EQ(services.sounds.back(), 3);
    EXPECT_TRUE(services.fillLogs.empty());
    EXPECT_EQ(services.resyncs, 1);
    store.LoadOwnOrders({Stored(401, SIDE_SELL, 3, 341.00)});
    store.ApplyFill(Fill(403, SIDE_SELL, 3, 0.0, ORDER_EVENT_CANCELLED, 401));
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(services.sounds.back(), 4);
}

} // namespace
