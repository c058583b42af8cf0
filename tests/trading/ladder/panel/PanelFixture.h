#pragma once
// The ladder panel tests' trading day: the order tests' day with index options, a mini option
// and a December index call added.
#include "tests/core/market/MarketFixture.h"
#include "tests/trading/orders/OrdersFixture.h"

namespace panel_test {

using orders_test::kAccount;
using orders_test::kIndexFuture;
using orders_test::kMiniFuture;
using orders_test::kOverseas;
using orders_test::kStockFuture;

inline const std::string kDecemberCall = "KR4201WC2500"; // character 8 'C': December
inline const std::string kMarchPut = "KR4301W32475";
inline const std::string kMiniCall = "KR4205W33504";
inline const std::string kEuroFx = "6EH27_0001";
inline const std::string kEmini = "ESH27_0001";
inline const std::string kOverseasAccount = "100031000000";

inline std::shared_ptr<CMasterCodeStore> PanelDayStore()
{
    using orders_test::Record;
    tag_pk_mastercode call = Record(kDecemberCall, PRODUCT_INDEX_OPTIONS, 0.01, 20.00);
    call.strike = 250.0;
    tag_pk_mastercode put = Record(kMarchPut, PRODUCT_INDEX_OPTIONS, 0.01, 20.00);
    put.strike = 247.5;
    tag_pk_mastercode mini = Record(kMiniCall, PRODUCT_MINI_OPTIONS, 0.01, 20.00);
    mini.strike = 350.0;
    tag_pk_mastercode miniPut = Record("KR4305W33454", PRODUCT_MINI_OPTIONS, 0.01, 20.00); // options come in pairs
    miniPut.strike = 345.0;
    tag_pk_mastercode future = Record(kIndexFuture, PRODUCT_INDEX_FUTURES, 320.00, 360.00);
    future.current_price = 340.00;
    tag_pk_mastercode stock = Record(kStockFuture, PRODUCT_STOCK_FUTURES, 50000, 70000);
    std::memcpy(stock.name, "SAMSUNG ELEC", 12);
    std::vector<tag_pk_mastercode> records = {
        future,
        Record(kMiniFuture, PRODUCT_MINI_FUTURES, 320.00, 360.00),
        stock,
        call,
        put,
        mini,
        miniPut,
        Record(kOverseas, PRODUCT_CRUDE_OIL, 0, 0),
        Record("GCJ27_0001", PRODUCT_GOLD, 0, 0),
        Record(kEmini, PRODUCT_EMINI_SP500, 0, 0),
        Record(kEuroFx, PRODUCT_EURO_FX, 0, 0),
    };
    const std::vector<unsigned char> bytes = market_test::Payload(records);
    auto store = std::make_shared<CMasterCodeStore>();
    EXPECT_EQ(store->Build(bytes.data(), bytes.size()), 1);
    return store;
}

inline tag_pk_myposition_list PositionRow(const std::string& code, int side, int quantity, double average,
                                          std::int64_t amount)
{
    tag_pk_myposition_list row{};
    orders_test::Put(row.account, kAccount);
    orders_test::Put(row.code, code);
    row.side = side;
    row.quantity = quantity;
    row.average_price = average;
    row.amount = amount;
    return row;
}

} // namespace panel_test
