// Builds the master-code store from a reply of 5,000 codes and looks the codes up, each
// figure against a plain hash map of the same records measured in the same run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 0.5;

tag_pk_mastercode Record(const std::string& code, int kind, int monthOrder, double strike = 0.0)
{
    tag_pk_mastercode r{};
    std::memcpy(r.code, code.data(), std::min(code.size(), sizeof r.code - 1));
    r.product_kind = kind;
    r.market_kind = kind >= PRODUCT_CRUDE_OIL ? MARKET_OVERSEAS : MARKET_DOMESTIC;
    r.month_order = monthOrder;
    r.strike = strike;
    std::snprintf(r.name, sizeof r.name, "NAME %s", code.c_str());
    return r;
}

// 5,000 codes: every product, even option counts, all four overseas products.
std::vector<unsigned char> MakeReply(std::vector<std::string>& codes)
{
    std::vector<tag_pk_mastercode> records;
    char code[16];
    const char months[] = "369C";
    for (int m = 0; m < 4; ++m) {
        std::snprintf(code, sizeof code, "KR4101P%c0000", months[m]);
        records.push_back(Record(code, PRODUCT_INDEX_FUTURES, m + 1));
        std::snprintf(code, sizeof code, "KR4105P%c0000", months[m]);
        records.push_back(Record(code, PRODUCT_MINI_FUTURES, m + 1));
        for (int i = 0; i < 300; ++i)
            for (char right : {'2', '3'}) {
                std::snprintf(code, sizeof code, "KR4%c01P%c%03d0", right, months[m], i);
                records.push_back(Record(code, PRODUCT_INDEX_OPTIONS, m + 1, 100.0 + i * 2.5));
            }
        for (int i = 0; i < 100; ++i)
            for (char right : {'2', '3'}) {
                std::snprintf(code, sizeof code, "KR4%c05P%c%03d0", right, months[m], i);
                records.push_back(Record(code, PRODUCT_MINI_OPTIONS, m + 1, 100.0 + i * 2.5));
            }
        for (int i = 0; i < 444; ++i) {
            std::snprintf(code, sizeof code, "KR41%02dP%c%03d0", i % 90 + 10, months[m], i);
            records.push_back(Record(code, PRODUCT_STOCK_FUTURES, m + 1));
        }
    }
    const char* overseas[] = {"CL", "6E", "GC", "ES"};
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 4; ++m) {
            std::snprintf(code, sizeof code, "%sH2%d_0001", overseas[k], m);
            records.push_back(Record(code, PRODUCT_CRUDE_OIL + k, m + 1));
        }

    tag_pk_startup_list_header header{14, 7, static_cast<int32_t>(records.size())};
    std::vector<unsigned char> bytes(sizeof header + records.size() * sizeof(tag_pk_mastercode));
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, records.data(), records.size() * sizeof(tag_pk_mastercode));
    for (const auto& r : records)
        codes.emplace_back(FieldText(r.code));
    return bytes;
}

// Runs the body until kSeconds have passed; returns runs per second.
template <class F>
double Rate(F body, long unitsPerRun)
{
    long runs = 0;
    const auto start = Clock::now();
    std::chrono::duration<double> elapsed{};
    do {
        body();
        ++runs;
        elapsed = Clock::now() - start;
    } while (elapsed.count() < kSeconds);
    return static_cast<double>(runs) * unitsPerRun / elapsed.count();
}

volatile long g_sink;

}  // namespace

int main()
{
    std::vector<std::string> codes;
    const std::vector<unsigned char> reply = MakeReply(codes);
    std::printf("master codes in the reply: %zu\n", codes.size());

    const double builds = Rate(
        [&] {
            CMasterCodeStore store;
            g_sink = store.Build(reply.data(), reply.size());
        },
        1);
    const double fills = Rate(
        [&] {
            std::unordered_map<std::string, tag_pk_mastercode> map;
            const std::size_t n = codes.size();
            for (std::size_t i = 0; i < n; ++i) {
                tag_pk_mastercode r;
                std::memcpy(&r, reply.data() + sizeof(tag_pk_startup_list_header) + i * sizeof r, sizeof r);
                map.emplace(std::string(FieldText(r.code)), r);
            }
            g_sink = static_cast<long>(map.size());
        },
        1);

    auto store = std::make_shared<CMasterCodeStore>();
    if (store->Build(reply.data(), reply.size()) != 1 || store->GetCodeCount() != codes.size()) {
        std::printf("the store refused the reply\n");
        return 1;
    }
    std::unordered_map<std::string, tag_pk_mastercode> map;
    for (const auto& code : codes) {
        tag_pk_mastercode r{};
        store->GetMasterCode(code.c_str(), &r);
        map.emplace(code, r);
    }

    // The same keys in the same shuffled order for every contender.
    std::vector<std::string> keys = codes;
    std::shuffle(keys.begin(), keys.end(), std::mt19937(1234));
    const long n = static_cast<long>(keys.size());

    const double hashLookups = Rate(
        [&] {
            long sum = 0;
            for (const auto& k : keys)
                sum += map.find(k)->second.product_kind;
            g_sink = sum;
        },
        n);
    const double storeLookups = Rate(
        [&] {
            long sum = 0;
            for (const auto& k : keys)
                sum += store->GetProductKind(k.c_str());
            g_sink = sum;
        },
        n);
    InstallMasterCodeStore(store);
    const double freeLookups = Rate(
        [&] {
            long sum = 0;
            for (const auto& k : keys)
                sum += GetProductKind(k.c_str());
            g_sink = sum;
        },
        n);
    InstallMasterCodeStore(nullptr);

    std::printf("store builds from the reply:      %10.0f /s   plain hash-map fill %10.0f /s   ratio %.2f\n", builds,
                fills, builds / fills);
    std::printf("store lookups (GetProductKind):   %10.0f /s   plain hash-map find %10.0f /s   ratio %.2f\n",
                storeLookups, hashLookups, storeLookups / hashLookups);
    std::printf("free-function lookups (current):  %10.0f /s   plain hash-map find %10.0f /s   ratio %.2f\n",
                freeLookups, hashLookups, freeLookups / hashLookups);
    return 0;
}
