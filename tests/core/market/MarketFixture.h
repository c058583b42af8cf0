#pragma once
// Small master-code lists for the market tests: records, reply payloads and one standard
// store holding every product kind.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/market/MarketContext.h"
#include "core/market/MarketRecords.h"
#include "core/market/MasterCodeStore.h"

namespace market_test {

struct Rec {
    tag_pk_mastercode r{};

    Rec(const std::string& code, int kind, int monthOrder = 1)
    {
        std::memcpy(r.code, code.data(), std::min(code.size(), sizeof r.code));
        r.product_kind = kind;
        r.market_kind = kind >= PRODUCT_CRUDE_OIL && kind <= PRODUCT_EMINI_SP500 ? MARKET_OVERSEAS : MARKET_DOMESTIC;
        r.month_order = monthOrder;
    }
    Rec& Name(const std::string& name)
    {
        std::memset(r.name, 0, sizeof r.name);
        std::memcpy(r.name, name.data(), std::min(name.size(), sizeof r.name));
        return *this;
    }
    Rec& Strike(double s)
    {
        r.strike = s;
        return *this;
    }
    Rec& Price(double p)
    {
        r.current_price = p;
        return *this;
    }
    Rec& TickClass(int c)
    {
        r.tick_class = c;
        return *this;
    }
    Rec& Tick(double size, int decimals)
    {
        r.tick_size = size;
        r.price_decimals = decimals;
        return *this;
    }
    Rec& Expiry(int year, int month)
    {
        r.expiry_year = year;
        r.expiry_month = month;
        return *this;
    }
    Rec& Market(int m)
    {
        r.market_kind = m;
        return *this;
    }
    operator tag_pk_mastercode() const { return r; }
};

// A 12-character domestic code: right '1' futures, '2' call, '3' put; underlying "01" index,
// "05" mini, "11".. stock; month letter at 7; strike digits at 8 to 10.
inline std::string Code(char right, const char* underlying, char month, const char* strike = "000")
{
    return std::string("KR4") + right + underlying + "P" + month + strike + "0";
}

inline std::vector<unsigned char> Payload(const std::vector<tag_pk_mastercode>& records, int count = -1)
{
    tag_pk_startup_list_header h{14, 7, count < 0 ? static_cast<int32_t>(records.size()) : count};
    std::vector<unsigned char> bytes(sizeof h + records.size() * sizeof(tag_pk_mastercode));
    std::memcpy(bytes.data(), &h, sizeof h);
    if (!records.empty())
        std::memcpy(bytes.data() + sizeof h, records.data(), records.size() * sizeof(tag_pk_mastercode));
    return bytes;
}

// The four overseas products the store insists on.
inline std::vector<tag_pk_mastercode> OverseasRecords()
{
    return {
        Rec("CLH25_0001", PRODUCT_CRUDE_OIL).Tick(0.01, 2).Expiry(2025, 3),
        Rec("GCJ25_0001", PRODUCT_GOLD).Tick(0.1, 1).Expiry(2025, 4),
        Rec("ESH25_0001", PRODUCT_EMINI_SP500).Tick(0.25, 2).Expiry(2025, 3),
        Rec("6EH25_0001", PRODUCT_EURO_FX).Tick(0.00005, 0).Expiry(2025, 3),
    };
}

inline std::vector<tag_pk_mastercode> StandardRecords()
{
    std::vector<tag_pk_mastercode> v = {
        // Index futures, given out of month order.
        Rec(Code('1', "01", '6'), PRODUCT_INDEX_FUTURES, 2).Name("  K200 F 2506 "),
        Rec(Code('1', "01", '3'), PRODUCT_INDEX_FUTURES, 1).Name(" K200 F 2503"),
        // Index options, March (group 1) and April (group 2), puts listed first.
        Rec(Code('3', "01", '3', "255"), PRODUCT_INDEX_OPTIONS, 1).Strike(255.0),
        Rec(Code('3', "01", '3', "250"), PRODUCT_INDEX_OPTIONS, 1).Strike(250.0),
        Rec(Code('3', "01", '3', "252"), PRODUCT_INDEX_OPTIONS, 1).Strike(252.5),
        Rec(Code('2', "01", '3', "252"), PRODUCT_INDEX_OPTIONS, 1).Strike(252.5),
        Rec(Code('2', "01", '3', "255"), PRODUCT_INDEX_OPTIONS, 1).Strike(255.0),
        Rec(Code('2', "01", '3', "250"), PRODUCT_INDEX_OPTIONS, 1).Strike(250.0),
        Rec(Code('2', "01", '4', "260"), PRODUCT_INDEX_OPTIONS, 2).Strike(260.0),
        Rec(Code('3', "01", '4', "260"), PRODUCT_INDEX_OPTIONS, 2).Strike(260.0),
        // Mini futures and mini options.
        Rec(Code('1', "05", '3'), PRODUCT_MINI_FUTURES, 1).Name("MINI F 2503"),
        Rec(Code('2', "05", '3', "300"), PRODUCT_MINI_OPTIONS, 1).Strike(300.0),
        Rec(Code('3', "05", '3', "300"), PRODUCT_MINI_OPTIONS, 1).Strike(300.0),
        // Stock futures of March, one on the large tick ladder; sorted by name in the store.
        Rec(Code('1', "12", '3'), PRODUCT_STOCK_FUTURES, 1).Name("SAMSUNGELEC"),
        Rec(Code('1', "11", '3'), PRODUCT_STOCK_FUTURES, 1).Name("HYUNDAI").TickClass(TICK_CLASS_LARGE_STOCK),
    };
    for (const auto& r : OverseasRecords())
        v.push_back(r);
    return v;
}

inline std::shared_ptr<CMasterCodeStore> BuildStore(const std::vector<tag_pk_mastercode>& records)
{
    auto store = std::make_shared<CMasterCodeStore>();
    const auto bytes = Payload(records);
    EXPECT_EQ(store->Build(bytes.data(), bytes.size()), 1);
    return store;
}

// Installs the standard store for the functions that read the current one.
class MarketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = BuildStore(StandardRecords());
        InstallMasterCodeStore(store);
        SetExchangeRate(1100.0);
        SetLogin(LOGIN_KIND_CUSTOMER, L"user1");
    }
    void TearDown() override
    {
        InstallMasterCodeStore(nullptr);
        SetLogin(0, L"");
        SetExchangeRate(0.0);
    }

    std::shared_ptr<CMasterCodeStore> store;

    static std::string IndexFuture(char month) { return Code('1', "01", month); }
    static std::string IndexCall(const char* strike, char month = '3') { return Code('2', "01", month, strike); }
    static std::string IndexPut(const char* strike, char month = '3') { return Code('3', "01", month, strike); }
    static std::string MiniFuture() { return Code('1', "05", '3'); }
    static std::string MiniCall() { return Code('2', "05", '3', "300"); }
    static std::string MiniPut() { return Code('3', "05", '3', "300"); }
    static std::string StockOrdinary() { return Code('1', "12", '3'); }
    static std::string StockLarge() { return Code('1', "11", '3'); }
};

} // namespace market_test
