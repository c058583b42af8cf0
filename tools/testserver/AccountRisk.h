#pragma once
// The risk book of the back office: for every customer account its money, its open positions in
// the day's sample instruments valued at the current prices, its fees, units, collateral, product
// code and loss-cut figures, and the loss-cut fills of today. The administrators' risk screens
// (all-accounts status, loss-cut monitor, open-position accounts, deposit valuation) are answered
// from it. One seed makes the same book every run; `Revalue` moves the prices by a fixed path.
//
// Reading: `Accounts()` (every account, in the back office's order), `Account(number)` (one),
// `Filter(predicate)` (those that pass), `LosscutList(code, admin)` (the loss-cut monitor's rule
// below). Every read returns copies taken under the book's lock, so answers may run on any thread.
#include "core/net/ReplyRecords.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/ReplyParts.h"
#include "tools/testserver/TradingDay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// Product codes an account applies for (the label codes of the administrator screens).
inline constexpr std::int32_t kRiskFutures = 38, kRiskOptions = 39, kRiskOptionsBuy = 40, kRiskFuturesOptions = 41,
                              kRiskStockFuturesOptions = 110, kRiskStockFutures = 111, kRiskMiniFutures = 112,
                              kRiskMiniOptions = 113, kRiskMiniFuturesOptions = 114, kRiskOverseas = 115;

struct RiskPosition {
    std::string code;         // standard code of a sample instrument
    std::int32_t productKind; // 13, 14, 106, 107, 108, 120..123
    std::int32_t side;        // 61 sell, 62 buy
    std::int32_t quantity;    // above 0
    double average = 0;       // average price
    double current = 0;       // current price
    std::int64_t pnl = 0;     // valuation profit and loss, won
    double returnRate = 0;    // pnl against the position's cost, percent
};

struct RiskFill {
    std::string code;
    std::int32_t side;
    std::int32_t quantity;
    double price = 0;
    std::string time; // "HH:MM:SS"
};

struct RiskAccount {
    std::string userId, name, account, admin; // 8-bit texts (code page 949); admin empty: unallocated
    bool overseas = false;                    // the account number's fifth character is '3'
    std::int32_t productCode = kRiskFuturesOptions;

    // Money, won. deposit = principal + cumulative realised - cumulative fees (the cash);
    // todayValuation = deposit + valuationPnl; afterLiquidation = todayValuation - liquidationFees;
    // marginLeft = afterLiquidation - losscutAmount.
    std::int64_t principal = 0;          // deposited less withdrawn
    std::int64_t deposit = 0;            // deposit total
    std::int64_t cumulativeRealised = 0; // since the account opened
    std::int64_t todayRealised = 0;
    std::int32_t todayFees = 0;    // the sum of `fees`
    std::int64_t valuationPnl = 0; // of the open positions
    std::int64_t yesterdayValuation = 0;
    std::int64_t todayValuation = 0;
    std::int32_t liquidationFees = 0; // what closing every position now would cost
    std::int64_t afterLiquidation = 0;
    std::int64_t losscutAmount = 0; // the loss-cut line set for the account
    std::int64_t marginLeft = 0;
    std::int64_t collateral = 0;     // the cash held as collateral (= deposit)
    std::int64_t openCollateral = 0; // margin tied up by the open positions

    // Today's fees by product group: domestic futures, options, stock futures, mini futures, mini
    // options; overseas crude oil, euro FX, gold, E-mini S&P 500 (the fifth is 0).
    std::int32_t fees[5] = {};
    // Open contracts by the same groups.
    std::int32_t openInterest[5] = {};
    std::int32_t units = 1;         // the account's trading units
    std::uint32_t points = 0;       // the customer's points
    std::int32_t holding = 11;      // 10 while positions are held
    std::string opened;             // "YYYY-MM-DD", the day trading opened
    std::int32_t accountState = 44; // 44 normal, 45 resting, 46 closed
    std::int32_t restriction = 43;  // 43 none, 42 trading stopped
    std::int32_t losscutState = 48; // 48 normal, 47 loss-cut done
    std::int32_t forcedState = 11;  // 10 forced liquidation executed
    std::string losscutTime;        // "HH:MM:SS" of today's first loss-cut fill, empty without one

    std::vector<RiskPosition> positions;
    std::vector<RiskFill> losscutFills; // today's, in time order
};

class CAccountRisk {
public:
    struct Scale {
        int accounts = 0; // 0: every account of the back office; more: further accounts for its customers
        std::uint32_t seed = 20261228;
    };

    explicit CAccountRisk(const CAdminBackOffice& office);
    CAccountRisk(const CAdminBackOffice& office, Scale scale);

    std::size_t Size() const;
    std::vector<RiskAccount> Accounts() const;
    std::optional<RiskAccount> Account(const std::string& number) const;
    std::vector<RiskAccount> Filter(const std::function<bool(const RiskAccount&)>& keep) const;

    // The loss-cut monitor's classes, our rule (the client only sends the code):
    //   'M' every account; 'N' the active ones (account state 44);
    //   'Q' due for forced liquidation: active, not liquidated, margin left at or below 0;
    //   'R' liquidated: forced liquidation executed (any day);
    //   'T' below principal: the valuation after liquidation is under the principal;
    //   'P' normal: active, not liquidated, margin left above 0;
    //   'O' loss-cut today: a loss-cut or forced-liquidation fill today.
    // Any other code selects nothing. `admin` non-empty keeps that administrator's accounts.
    // 'O' comes in the order of the first fill of the day, every other class in book order.
    static bool InLosscutClass(const RiskAccount& a, std::int32_t code);
    std::vector<RiskAccount> LosscutList(std::int32_t code, const std::string& admin) const;

    // The trading day whose book the accounts it holds follow: their positions at the day's last
    // trades, today's realised profit and fees from the day's fills. Every read takes them anew.
    void AttachDay(const CTradingDay* day);

    // Moves every instrument to its price of `step` on a fixed path (0: the opening prices) and
    // values every account again. The loss-cut line stays, so accounts cross it as prices move.
    void Revalue(std::uint32_t step);

    // The price of a sample instrument at a step of the path.
    static double PathPrice(const std::string& code, std::uint32_t step);

private:
    void Build(const CAdminBackOffice& office, Scale scale);
    static void Value(RiskAccount& a, std::uint32_t step);
    // The figures that follow from the positions at their current prices.
    static void ValueAtCurrent(RiskAccount& a);
    // An account as the attached day's book has it now (unchanged for an account the day lacks).
    RiskAccount Live(const RiskAccount& a) const;
    const CTradingDay* m_pDay = nullptr; // under m_Lock

    mutable std::mutex m_Lock;
    std::vector<RiskAccount> m_Accounts;
};

// What the answers from the book share.
// A word or a fixed text of a request (zero or empty past its end; a text up to its first zero).
template <class T> T RequestField(const Packet& request, std::size_t offset)
{
    T v{};
    if (offset + sizeof(T) <= request.bytes.size())
        std::memcpy(&v, request.bytes.data() + offset, sizeof(T));
    return v;
}
std::string RequestText(const Packet& request, std::size_t offset, std::size_t width);
// A list reply of the book's rows (ListReply).
template <class Row>
std::vector<std::uint8_t> RiskListReply(std::uint32_t type, std::uint32_t key, std::uint32_t result,
                                        const std::vector<Row>& rows)
{
    return ListReply(type, key, result, rows);
}
// Page `page` (from 1) of `size` items; page 0 reads as 1, a page past the end is empty.
template <class T> std::vector<T> RiskPage(const std::vector<T>& all, std::uint32_t page, std::uint32_t size)
{
    const std::size_t first = static_cast<std::size_t>(std::max<std::uint32_t>(page, 1) - 1) * size;
    if (first >= all.size())
        return {};
    const std::size_t last = std::min(all.size(), first + size);
    return std::vector<T>(all.begin() + static_cast<std::ptrdiff_t>(first),
                          all.begin() + static_cast<std::ptrdiff_t>(last));
}

} // namespace testserver
