// The trading day's master codes as the program's store reads them: every product's months,
// the strike boards, the underlyings of the stock futures and the overseas exchange fields.
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "tools/testserver/DayCodes.h"
#include "tools/testserver/PriceGrid.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

class DayCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto bytes = testserver::MasterCodeReply(0, {});
        ASSERT_EQ(store.Build(bytes.data(), bytes.size()), 1)
            << std::string(store.GetLastError().begin(), store.GetLastError().end());
    }
    CMasterCodeStore store;
};

std::string Text(const tag_pk_mastercode& r, std::size_t offset, std::size_t width)
{
    const char* p = reinterpret_cast<const char*>(&r) + offset;
    return std::string(p, strnlen(p, width));
}

double Number(const tag_pk_mastercode& r, std::size_t offset)
{
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, sizeof v);
    return v;
}

TEST_F(DayCodes, EveryProductHasItsMonths)
{
    EXPECT_EQ(store.IndexFuturesMonths(), (std::vector<int32_t>{3, 6, 9, 12}));
    EXPECT_EQ(store.IndexOptionMonths(), (std::vector<int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(store.MiniFuturesMonths(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(store.MiniOptionMonths(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(store.StockFuturesMonths(), (std::vector<int32_t>{3, 6}));
    for (int kind : {PRODUCT_CRUDE_OIL, PRODUCT_EURO_FX, PRODUCT_GOLD, PRODUCT_EMINI_SP500})
        EXPECT_EQ(store.OverseasList(kind).size(), 2u) << kind;
    // The front codes of the ladder core's positions and orders are still there.
    for (const char* code :
         {"KR4101W30000", "KR4201W33505", "KR4111W30005", "KR4105W30003", "KR4305W33501", "CLH270001"})
        EXPECT_NE(store.FindRecord(code), nullptr) << code;
}

TEST_F(DayCodes, OptionBoardsAreStrikesTwoAndAHalfApartInPairs)
{
    for (int k = 0; k < 4; ++k) {
        const auto& strikes = store.IndexOptionStrikes(k);
        ASSERT_GE(strikes.size(), 24u) << k;
        for (std::size_t i = 1; i < strikes.size(); ++i)
            EXPECT_DOUBLE_EQ(strikes[i] - strikes[i - 1], 2.5) << k;
        // Each strike has its call and its put, and the code says what the record says.
        for (double s : strikes)
            for (int right : {0, 1}) {
                const tag_pk_mastercode* r = store.FindOptionByStrike(right, k, s);
                ASSERT_NE(r, nullptr) << k << " " << s;
                EXPECT_EQ(r->code[3], right ? '3' : '2');
                EXPECT_DOUBLE_EQ(testserver::StrikeOfCode(r->code), s);
                EXPECT_EQ(r->month_order, k + 1);
            }
    }
    // The later months are narrower: the front month's top strike is past the last month's.
    EXPECT_GT(store.IndexOptionStrikes(0).back(), store.IndexOptionStrikes(3).back());
    EXPECT_NE(store.FindOptionByStrike(0, 0, 352.5), nullptr);
    EXPECT_NE(store.FindMiniOptionByStrike(1, 1, 352.5), nullptr);
}

TEST_F(DayCodes, StockFuturesNameTheirUnderlyingInTheCode)
{
    std::set<std::string> front, next;
    for (const auto& r : store.StockFuturesGroup(0))
        front.insert(std::string(r.code + 4, 2));
    for (const auto& r : store.StockFuturesGroup(1))
        next.insert(std::string(r.code + 4, 2));
    EXPECT_EQ(front.size(), 10u);
    EXPECT_EQ(front, next);
}

TEST_F(DayCodes, OverseasContractsCarryTheExchangeFields)
{
    const tag_pk_mastercode* r = store.FindRecord("GCM270001");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Text(*r, 163, 11), "COMEX");
    EXPECT_EQ(Text(*r, 174, 21), "Gold");
    EXPECT_EQ(Text(*r, 195, 4), "USD");
    EXPECT_DOUBLE_EQ(Number(*r, 199), 10.0);
    EXPECT_DOUBLE_EQ(Number(*r, 215), 100.0);
    EXPECT_EQ(Text(*r, 223, 9).size(), 8u);
    EXPECT_EQ(Text(*r, 241, 7), "0800");
    EXPECT_EQ(Text(*r, 273, 9), "20270628");
    EXPECT_EQ(r->expiry_month, 6);
    EXPECT_EQ(r->month_order, 2);
}

TEST_F(DayCodes, OverseasCodesShortenToTheirContract)
{
    // The short code of an overseas code is the contract: the product's root, the futures month
    // letter and the year's last two digits.
    auto current = std::make_shared<CMasterCodeStore>();
    auto bytes = testserver::MasterCodeReply(0, {});
    ASSERT_EQ(current->Build(bytes.data(), bytes.size()), 1);
    InstallMasterCodeStore(current);
    const struct {
        int kind;
        const char* root;
    } roots[] = {{PRODUCT_CRUDE_OIL, "CL"}, {PRODUCT_GOLD, "GC"}, {PRODUCT_EMINI_SP500, "ES"}, {PRODUCT_EURO_FX, "6E"}};
    const char letters[] = "FGHJKMNQUVXZ";
    for (const auto& [kind, root] : roots)
        for (const auto& r : current->OverseasList(kind)) {
            ASSERT_GE(r.expiry_month, 1);
            ASSERT_LE(r.expiry_month, 12);
            char contract[16];
            std::snprintf(contract, sizeof contract, "%s%c%02d", root, letters[r.expiry_month - 1],
                          r.expiry_year % 100);
            EXPECT_EQ(ShortCode(r.code), std::wstring(contract, contract + std::strlen(contract))) << r.code;
            EXPECT_LE(std::strlen(r.code), 12u) << "codes fit the 13-byte fields";
        }
    InstallMasterCodeStore(nullptr);
}

TEST(DayCodesScale, EveryCodeTradesOnItsGridAndScalesKeepTheStoreValid)
{
    std::set<std::string> codes;
    for (const auto& s : testserver::SampleInstruments()) {
        EXPECT_TRUE(codes.insert(s.code).second) << s.code;
        testserver::CPriceGrid grid(s);
        EXPECT_TRUE(grid.OnGrid(grid.Base()) && grid.OnGrid(grid.Upper()) && grid.OnGrid(grid.Lower())) << s.code;
        EXPECT_TRUE(grid.Lower() < grid.Base() && grid.Base() < grid.Upper()) << s.code;
    }
    // Fewer codes than the day: as many as whole units allow; more: filler option pairs.
    for (int count : {16, 25, 60, 401}) {
        testserver::StartupScale scale;
        scale.codes = count;
        auto bytes = testserver::MasterCodeReply(0, scale);
        CMasterCodeStore store;
        ASSERT_EQ(store.Build(bytes.data(), bytes.size()), 1) << count;
        EXPECT_LE(static_cast<std::size_t>(count) - store.GetCodeCount(), 1u) << count;
    }
}

} // namespace
