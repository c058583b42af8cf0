#pragma once
// A small trading day for the order tests: an index future, a mini future, a stock future and
// an overseas future in the current store, and fakes of the program around the order module.
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketFields.h"
#include "trading/orders/OrderSender.h"
#include "trading/orders/OrderStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orders_test {

inline const std::string kIndexFuture = "KR4101P30000";
inline const std::string kMiniFuture = "KR4105P30000";
inline const std::string kStockFuture = "KR4111P30000";
inline const std::string kOverseas = "CLH27_0001";
inline const std::string kAccount = "100051000000";
inline const std::string kOtherAccount = "100051000009";

inline tag_pk_mastercode Record(const std::string& code, int kind, double lower, double upper)
{
    tag_pk_mastercode r{};
    std::memcpy(r.code, code.data(), code.size());
    r.product_kind = kind;
    r.market_kind = kind >= PRODUCT_CRUDE_OIL ? MARKET_OVERSEAS : MARKET_DOMESTIC;
    r.month_order = 1;
    r.lower_limit = lower;
    r.upper_limit = upper;
    r.current_price = (lower + upper) / 2;
    if (kind >= PRODUCT_CRUDE_OIL) {
        r.tick_size = kind == PRODUCT_EURO_FX       ? 0.00005
                      : kind == PRODUCT_GOLD        ? 0.1
                      : kind == PRODUCT_EMINI_SP500 ? 0.25
                                                    : 0.01;
        r.price_decimals = kind == PRODUCT_EURO_FX ? 5 : 2;
        r.expiry_year = 2027;
        r.expiry_month = 3;
    }
    return r;
}

inline std::shared_ptr<CMasterCodeStore> DayStore()
{
    std::vector<tag_pk_mastercode> records = {
        Record(kIndexFuture, PRODUCT_INDEX_FUTURES, 320.00, 360.00),
        Record(kMiniFuture, PRODUCT_MINI_FUTURES, 320.00, 360.00),
        Record(kStockFuture, PRODUCT_STOCK_FUTURES, 50000, 70000),
        Record(kOverseas, PRODUCT_CRUDE_OIL, 0, 0),
        Record("GCJ27_0001", PRODUCT_GOLD, 0, 0),
        Record("ESH27_0001", PRODUCT_EMINI_SP500, 0, 0),
        Record("6EH27_0001", PRODUCT_EURO_FX, 0, 0),
    };
    tag_pk_startup_list_header h{14, 7, static_cast<int32_t>(records.size())};
    std::vector<unsigned char> bytes(sizeof h + records.size() * sizeof(tag_pk_mastercode));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, records.data(), records.size() * sizeof(tag_pk_mastercode));
    auto store = std::make_shared<CMasterCodeStore>();
    EXPECT_EQ(store->Build(bytes.data(), bytes.size()), 1);
    return store;
}

template <std::size_t N> void Put(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <std::size_t N> std::string Text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// A new limit order of the ladder screen with key 7.
inline order_data NewOrder(const std::string& code, int side, int quantity, double price)
{
    order_data o{};
    o.owner_key = 7;
    o.screen_number = 1201;
    Put(o.account, kAccount);
    Put(o.code, code);
    o.side = side;
    o.quantity = quantity;
    o.price = price;
    o.price_type = PRICE_TYPE_LIMIT;
    o.condition = ORDER_CONDITION_NORMAL;
    o.action = ORDER_ACTION_NEW;
    return o;
}

// A stored order with a number.
inline order_data Stored(int number, int side, int quantity, double price, const std::string& account = kAccount,
                         const std::string& code = kIndexFuture)
{
    order_data o = NewOrder(code, side, quantity, price);
    Put(o.account, account);
    std::snprintf(o.order_number, sizeof o.order_number, "%010d", number);
    o.order_quantity = quantity;
    return o;
}

class FakeLink : public IOrderLink {
public:
    bool connected = true, guest = false, uiThread = true, sendResult = true;
    double lastPrice = 0.0;
    std::wstring operatorId;
    std::vector<order_request> sent;
    std::vector<std::wstring> logs, shown, posted;

    bool IsConnected() const override { return connected; }
    bool IsGuest() const override { return guest; }
    bool OnInterfaceThread() const override { return uiThread; }
    void ShowRefusal(const std::wstring& text) override { shown.push_back(text); }
    void PostRefusal(const std::wstring& text) override { posted.push_back(text); }
    bool Send(const order_request& request) override
    {
        if (sendResult)
            sent.push_back(request);
        return sendResult;
    }
    void WriteOrderLog(const std::wstring& line) override { logs.push_back(line); }
    double ScreenLastPrice(std::uint32_t, const std::string&) const override { return lastPrice; }
    std::wstring OperatorId() const override { return operatorId; }
};

class FakeServices : public IOrderStoreServices {
public:
    std::vector<int> sounds;
    std::vector<std::wstring> orderLogs, fillLogs;
    std::vector<std::string> positionQueries;
    int resyncs = 0;
    bool agree = true;
    std::vector<BulkOrderConfirmation> confirmations;
    std::function<void()> whileDialogOpen;

    void PlayEventSound(int event) override { sounds.push_back(event); }
    void WriteOrderLog(const std::wstring& line) override { orderLogs.push_back(line); }
    void WriteFillLog(const std::wstring& line) override { fillLogs.push_back(line); }
    bool RequestOwnOrders() override
    {
        ++resyncs;
        return true;
    }
    bool QueryPositions(const std::string& account) override
    {
        positionQueries.push_back(account);
        return true;
    }
    bool ConfirmBulk(const BulkOrderConfirmation& confirmation) override
    {
        confirmations.push_back(confirmation);
        if (whileDialogOpen)
            whileDialogOpen();
        return agree;
    }
};

// The day's store installed and a connected customer login with the fake link.
class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallMasterCodeStore(DayStore());
        SetLogin(LOGIN_KIND_CUSTOMER, L"user1");
        SetOrderLink(&link);
    }
    void TearDown() override
    {
        SetOrderLink(nullptr);
        InstallMasterCodeStore(nullptr);
        SetLogin(0, L"");
    }

    // The request image as bytes (the wire form).
    static std::vector<std::uint8_t> Bytes(const order_request& r)
    {
        std::vector<std::uint8_t> b(sizeof r);
        std::memcpy(b.data(), &r, sizeof r);
        return b;
    }

    FakeLink link;
};

} // namespace orders_test
