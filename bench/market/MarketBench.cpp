// Builds the master-code store from a reply of 5,000 codes and looks the codes up, each
// figure against a plain hash map of the same records measured in the same run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/global/Global.h"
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
template <class F> double Rate(F body, long unitsPerRun)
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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs body(thread, keys) on two threads at once for kSeconds; returns lookups per second, both
// threads together.
template <class F> double TwoThreadRate(const std::vector<std::string>& keys, F body)
{
    std::atomic<bool> stop{false};
    std::atomic<long> done{0};
    auto worker = [&](int t) {
        long n = 0, sum = 0;
        // Each thread walks the keys from its own start, so the two do not move in step.
        const std::size_t from = t ? keys.size() / 2 : 0;
        while (!stop) {
            for (std::size_t i = 0; i < keys.size(); ++i)
                sum += body(keys[(from + i) % keys.size()]);
            n += static_cast<long>(keys.size());
        }
        g_sink = sum;
        done += n;
    };
    const auto start = Clock::now();
    std::thread a(worker, 0), b(worker, 1);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    stop = true;
    a.join();
    b.join();
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

void Figure(const char* what, double value, const char* unit, double limit, const char* limitText, double ratio)
{
    std::printf("FIGURE\t%s\t%.3g %s\t%s %.3g %s\t%.2f\t\n", what, value, unit, limitText, limit, unit, ratio);
}

} // namespace

int main()
{
    std::vector<std::string> codes;
    const std::vector<unsigned char> reply = MakeReply(codes);
    std::printf("master codes in the reply: %zu\n", codes.size());

    // A build per reply, against the least a build must do: take the records out of the reply
    // and order them by code (the store's index is an ordered array).
    std::vector<double> buildMs, orderMs;
    for (int k = 0; k < 9; ++k) {
        auto t0 = Clock::now();
        {
            CMasterCodeStore store;
            g_sink = store.Build(reply.data(), reply.size());
        }
        buildMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        std::vector<tag_pk_mastercode> records(codes.size());
        std::memcpy(records.data(), reply.data() + sizeof(tag_pk_startup_list_header),
                    records.size() * sizeof(tag_pk_mastercode));
        std::vector<std::pair<std::string_view, const tag_pk_mastercode*>> order;
        order.reserve(records.size());
        for (const auto& r : records)
            order.emplace_back(FieldText(r.code), &r);
        std::sort(order.begin(), order.end());
        g_sink = static_cast<long>(order.size());
        orderMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }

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
    // As the receive path asks: the global state's lookup by a code view, from two threads,
    // against the store's own lookup on a store both threads already hold.
    auto* installed = new CMasterCodeStore;
    installed->Build(reply.data(), reply.size());
    g_pGlobal->SetMasterCodeStore(installed);
    const double receiveLookups =
        TwoThreadRate(keys, [](const std::string& k) { return g_pGlobal->GetProductKind(std::string_view(k)); });
    const double heldLookups =
        TwoThreadRate(keys, [&](const std::string& k) { return store->GetProductKind(k.c_str()); });
    g_pGlobal->SetMasterCodeStore(nullptr);

    std::printf("store build per reply:            %10.2f ms   records ordered by code %7.2f ms   ratio %.2f\n",
                Median(buildMs), Median(orderMs), Median(buildMs) / Median(orderMs));
    std::printf("store lookups (GetProductKind):   %10.0f /s   plain hash-map find %10.0f /s   ratio %.2f\n",
                storeLookups, hashLookups, storeLookups / hashLookups);
    std::printf("receive-path lookups, 2 threads:  %10.0f /s   held store, 2 threads %8.0f /s   ratio %.2f\n",
                receiveLookups, heldLookups, receiveLookups / heldLookups);
    Figure("master-code store build per reply (5,000 codes)", Median(buildMs), "ms", Median(orderMs),
           "records ordered by code", Median(buildMs) / Median(orderMs));
    Figure("GetProductKind as the receive path calls it, 2 threads", 1e9 / receiveLookups * 2, "ns",
           1e9 / heldLookups * 2, "held store", heldLookups / receiveLookups);
    return 0;
}
