#pragma once
// A small day for the option board: one index future and four option months of 30 strikes
// 2.5 apart (315.00 to 387.50), calls and puts, as a master-code reply.
#include "core/market/MarketRecords.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace boardtest {

inline constexpr const char* kFutures = "KR4101WB0000";
inline constexpr double kFuturesReference = 352.45;
inline constexpr int kStrikes = 30;
inline constexpr double kLowestStrike = 315.0;
// The four board months of a day in November 2024: 11, 12, 3 and 6.
inline constexpr char kMonthLetters[4] = {'B', 'C', '3', '6'};

inline double Strike(int i)
{
    return kLowestStrike + 2.5 * i;
}

// "KR4" + right ('2' call, '3' put) + "01X" + month letter + strike digits: sorting the codes
// sorts the strikes.
inline std::string OptionCode(bool call, int month, int strikeIndex)
{
    const double s = Strike(strikeIndex);
    char code[16];
    std::snprintf(code, sizeof code, "KR4%c01X%c%03d%d", call ? '2' : '3', kMonthLetters[month - 1],
                  static_cast<int>(s), static_cast<int>(s * 10) % 10);
    return code;
}

inline double OptionReference(bool call, int strikeIndex)
{
    // Calls get dearer toward the low strikes, puts toward the high ones; never below 0.05.
    const double moneyness = (Strike(strikeIndex) - 352.5) / 2.5;
    const double v = 6.0 + (call ? -moneyness : moneyness) * 0.8;
    return v < 0.05 ? 0.05 : static_cast<double>(static_cast<int>(v * 100 + 0.5)) / 100;
}

inline tag_pk_mastercode Record(const std::string& code, int product, double price, double strike, int monthOrder)
{
    tag_pk_mastercode r{};
    std::memcpy(r.code, code.data(), code.size());
    r.market_kind = MARKET_DOMESTIC;
    r.product_kind = product;
    r.month_order = monthOrder;
    r.current_price = price;
    r.strike = strike;
    r.upper_limit = price * 2 + 1;
    r.lower_limit = 0.01;
    r.tick_size = product == PRODUCT_INDEX_FUTURES ? 0.05 : 0.01;
    r.price_decimals = 2;
    r.expiry_year = 2024;
    r.expiry_month = 11;
    return r;
}

inline std::vector<std::uint8_t> MasterCodes()
{
    std::vector<tag_pk_mastercode> rows;
    rows.push_back(Record(kFutures, PRODUCT_INDEX_FUTURES, kFuturesReference, 0, 1));
    for (int month = 1; month <= 4; ++month)
        for (int i = 0; i < kStrikes; ++i)
            for (bool call : {true, false})
                rows.push_back(Record(OptionCode(call, month, i), PRODUCT_INDEX_OPTIONS, OptionReference(call, i),
                                      Strike(i), month));
    // A day's list always holds the four overseas contracts.
    const std::pair<const char*, int> overseas[] = {{"CLH27", PRODUCT_CRUDE_OIL},
                                                    {"6EH27", PRODUCT_EURO_FX},
                                                    {"GCJ27", PRODUCT_GOLD},
                                                    {"ESH27", PRODUCT_EMINI_SP500}};
    for (const auto& [code, product] : overseas) {
        tag_pk_mastercode r = Record(code, product, 100, 0, 1);
        r.market_kind = MARKET_OVERSEAS;
        rows.push_back(r);
    }
    startup_list_header h{PKT_MASTER_CODE_RES, 0, static_cast<std::int32_t>(rows.size())};
    std::vector<std::uint8_t> out(sizeof h + rows.size() * sizeof(tag_pk_mastercode));
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, rows.data(), rows.size() * sizeof(tag_pk_mastercode));
    return out;
}

template <class T> void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, const T& value)
{
    if (bytes.size() < offset + sizeof value)
        bytes.resize(offset + sizeof value);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline std::vector<std::uint8_t> CodePush(std::uint32_t type, const std::string& code, std::size_t size)
{
    std::vector<std::uint8_t> p(size);
    Put(p, 0, type);
    std::memcpy(p.data() + 8, code.data(), std::min<std::size_t>(code.size(), 12));
    return p;
}

// Push 159 with `count` records claimed and `records` of them present.
inline std::vector<std::uint8_t> BoardPush(std::uint32_t kind, std::uint32_t month,
                                           const std::vector<tag_pkoptionboarddata>& records,
                                           std::optional<std::int32_t> count = std::nullopt)
{
    option_board_push_header h{PKT_PUSH_159, kind, month, count ? *count : static_cast<std::int32_t>(records.size())};
    std::vector<std::uint8_t> out(sizeof h + records.size() * sizeof(tag_pkoptionboarddata));
    std::memcpy(out.data(), &h, sizeof h);
    if (!records.empty())
        std::memcpy(out.data() + sizeof h, records.data(), records.size() * sizeof(tag_pkoptionboarddata));
    return out;
}

inline tag_pkoptionboarddata BoardRecord(const std::string& code, double strike, double current, double open = 0,
                                         double high = 0, double low = 0, std::uint32_t volume = 0)
{
    tag_pkoptionboarddata d{};
    std::memcpy(d.code, code.data(), std::min<std::size_t>(code.size(), 12));
    d.strike = strike;
    d.current = current;
    d.open = open;
    d.high = high;
    d.low = low;
    d.volume = volume;
    return d;
}

} // namespace boardtest
