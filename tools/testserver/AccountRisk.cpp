#include "tools/testserver/AccountRisk.h"

#include "core/market/MarketRecords.h"
#include "tools/testserver/SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace testserver {

namespace {

// The rate the trading day values overseas contracts at.
constexpr double kWonPerDollar = 1325.5;

struct KindTerms {
    std::int32_t kind;
    double wonPerPoint; // overseas: dollars per point, the rate applied after
    int group;          // index into the fee and open-interest groups
    double feeRate;     // of the notional
    double marginRate;
};
const KindTerms kKindTerms[] = {
    {PRODUCT_INDEX_FUTURES, 250000, 0, 0.00003, 0.075}, {PRODUCT_INDEX_OPTIONS, 250000, 1, 0.0015, 0.15},
    {PRODUCT_STOCK_FUTURES, 10, 2, 0.0001, 0.12},       {PRODUCT_MINI_FUTURES, 50000, 3, 0.00003, 0.075},
    {PRODUCT_MINI_OPTIONS, 50000, 4, 0.0015, 0.15},     {PRODUCT_CRUDE_OIL, 1000, 0, 0.0001, 0.08},
    {PRODUCT_EURO_FX, 125000, 1, 0.0001, 0.03},         {PRODUCT_GOLD, 100, 2, 0.0001, 0.05},
    {PRODUCT_EMINI_SP500, 50, 3, 0.0001, 0.06},
};

const KindTerms& TermsOf(std::int32_t kind)
{
    for (const KindTerms& t : kKindTerms)
        if (t.kind == kind)
            return t;
    return kKindTerms[0];
}

double WonPerPoint(std::int32_t kind)
{
    const double v = TermsOf(kind).wonPerPoint;
    return kind >= PRODUCT_CRUDE_OIL ? v * kWonPerDollar : v;
}

// The product kinds an applied product code trades.
std::vector<std::int32_t> KindsOf(std::int32_t product)
{
    switch (product) {
    case kRiskFutures:
        return {PRODUCT_INDEX_FUTURES};
    case kRiskOptions:
    case kRiskOptionsBuy:
        return {PRODUCT_INDEX_OPTIONS};
    case kRiskFuturesOptions:
        return {PRODUCT_INDEX_FUTURES, PRODUCT_INDEX_OPTIONS};
    case kRiskStockFuturesOptions:
        return {PRODUCT_INDEX_FUTURES, PRODUCT_INDEX_OPTIONS, PRODUCT_STOCK_FUTURES};
    case kRiskStockFutures:
        return {PRODUCT_STOCK_FUTURES};
    case kRiskMiniFutures:
        return {PRODUCT_MINI_FUTURES};
    case kRiskMiniOptions:
        return {PRODUCT_MINI_OPTIONS};
    case kRiskMiniFuturesOptions:
        return {PRODUCT_MINI_FUTURES, PRODUCT_MINI_OPTIONS};
    default:
        return {PRODUCT_CRUDE_OIL, PRODUCT_EURO_FX, PRODUCT_GOLD, PRODUCT_EMINI_SP500};
    }
}

// Domestic accounts apply mostly for futures and options.
const std::int32_t kDomesticProducts[] = {
    kRiskFuturesOptions, kRiskFuturesOptions, kRiskFuturesOptions,      kRiskFutures,
    kRiskOptions,        kRiskOptionsBuy,     kRiskStockFuturesOptions, kRiskStockFutures,
    kRiskMiniFutures,    kRiskMiniOptions,    kRiskMiniFuturesOptions};

std::int64_t Round(double v)
{
    return static_cast<std::int64_t>(std::llround(v));
}

std::string DayBack(int days)
{
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_s(&tm, &t);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

std::string ClockText(int secondsOfDay)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    return text;
}

const SampleInstrument& InstrumentOf(const std::string& code)
{
    const SampleInstrument* s = FindSampleInstrument(code);
    return s ? *s : FirstSampleInstruments().front();
}

double ToTick(const SampleInstrument& s, double price)
{
    const double ticks = std::round(price / s.tickSize);
    return std::max(s.tickSize, ticks * s.tickSize);
}

// The risk class an invented account is made in.
enum class Made { Normal, BelowPrincipal, Due, LiquidatedToday, LiquidatedBefore, CutToday };

} // namespace

CAccountRisk::CAccountRisk(const CAdminBackOffice& office) : CAccountRisk(office, Scale{}) {}

CAccountRisk::CAccountRisk(const CAdminBackOffice& office, Scale scale)
{
    Build(office, scale);
}

double CAccountRisk::PathPrice(const std::string& code, std::uint32_t step)
{
    const SampleInstrument& s = InstrumentOf(code);
    // Each code swings about its base by up to 1.5 %, on a phase of its own.
    double phase = 0;
    for (char c : code)
        phase += static_cast<unsigned char>(c);
    const double swing = 0.015 * std::sin(0.35 * step + phase);
    return ToTick(s, s.price * (1 + swing));
}

void CAccountRisk::Value(RiskAccount& a, std::uint32_t step)
{
    for (RiskPosition& p : a.positions)
        p.current = PathPrice(p.code, step);
    ValueAtCurrent(a);
}

void CAccountRisk::ValueAtCurrent(RiskAccount& a)
{
    a.valuationPnl = 0;
    double liquidation = 0, margin = 0;
    std::fill(std::begin(a.openInterest), std::end(a.openInterest), 0);
    for (RiskPosition& p : a.positions) {
        const double perPoint = WonPerPoint(p.productKind);
        const double move = (p.current - p.average) * (p.side == 62 ? 1 : -1);
        p.pnl = Round(move * p.quantity * perPoint);
        const double cost = p.average * p.quantity * perPoint;
        p.returnRate = cost > 0 ? std::round(p.pnl / cost * 10000.0) / 100.0 : 0;
        a.valuationPnl += p.pnl;
        const KindTerms& t = TermsOf(p.productKind);
        const double notional = p.current * p.quantity * perPoint;
        liquidation += notional * t.feeRate;
        margin += notional * t.marginRate;
        a.openInterest[t.group] += p.quantity;
    }
    a.liquidationFees = static_cast<std::int32_t>(std::min<double>(std::llround(liquidation), 2000000000.0));
    a.openCollateral = Round(margin);
    a.todayValuation = a.deposit + a.valuationPnl;
    a.afterLiquidation = a.todayValuation - a.liquidationFees;
    a.marginLeft = a.afterLiquidation - a.losscutAmount;
    a.holding = a.positions.empty() ? 11 : 10;
}

void CAccountRisk::Build(const CAdminBackOffice& office, Scale scale)
{
    std::mt19937 random(scale.seed);
    auto roll = [&random](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };

    struct Owner {
        const CAdminBackOffice::Customer* customer;
        std::string account;
    };
    const std::vector<CAdminBackOffice::Customer> customers = office.Customers();
    std::vector<Owner> owners;
    for (const auto& c : customers)
        for (const auto& number : c.accounts)
            owners.push_back({&c, number});
    if (scale.accounts > 0 && !customers.empty()) {
        // Further accounts go to the customers in turn, numbered from 3000 on.
        for (std::size_t i = owners.size(); i < static_cast<std::size_t>(scale.accounts); ++i) {
            const std::size_t k = i % customers.size();
            char number[16];
            std::snprintf(number, sizeof number, "%04u%c1%06u",
                          static_cast<unsigned>(3000 + i / customers.size() % 1000), i % 4 == 1 ? '3' : '5',
                          static_cast<unsigned>(k % 1000000));
            owners.push_back({&customers[k], number});
        }
        owners.resize(static_cast<std::size_t>(scale.accounts));
    }

    // The instruments by kind: the first sample ones, which the ladder core and the demo trade.
    std::vector<const SampleInstrument*> byKind[200];
    for (const SampleInstrument& s : FirstSampleInstruments())
        if (s.productKind >= 0 && s.productKind < 200)
            byKind[s.productKind].push_back(&s);

    // Liquidations and loss-cuts of today run in the morning; 'O' lists them in that order.
    int nextCut = 9 * 3600 + 12 * 60;
    for (const Owner& o : owners) {
        RiskAccount a;
        a.userId = o.customer->id;
        a.name = o.customer->name;
        a.account = o.account;
        a.admin = office.AdminOf(o.account);
        a.points = o.customer->points;
        a.overseas = o.account.size() > 4 && o.account[4] == '3';
        a.productCode = a.overseas ? kRiskOverseas : kDomesticProducts[roll(std::size(kDomesticProducts))];
        a.units = 1 + roll(5);
        a.opened = DayBack(30 + roll(900));
        const bool demo = o.customer->id == "demo01";

        const std::int32_t r = roll(100);
        Made made = r < 62   ? Made::Normal
                    : r < 74 ? Made::BelowPrincipal
                    : r < 84 ? Made::Due
                    : r < 89 ? Made::LiquidatedToday
                    : r < 93 ? Made::LiquidatedBefore
                             : Made::CutToday;
        if (demo)
            made = Made::Normal;
        a.accountState = made == Made::LiquidatedBefore && roll(2) ? 45 : roll(40) == 0 ? 46 : roll(25) == 0 ? 45 : 44;
        if (a.accountState != 44 && (made == Made::Due || made == Made::CutToday))
            a.accountState = 44;

        // Money: one in fifty holds billions, so sums pass 32 bits on any page.
        a.principal = static_cast<std::int64_t>(roll(50) == 0 ? 2000 + roll(4000) : 5 + roll(96)) * 1000000;
        const double lossShare = made == Made::Normal           ? -0.05 + roll(25) / 100.0
                                 : made == Made::BelowPrincipal ? -0.35 + roll(30) / 100.0
                                                                : -0.70 + roll(25) / 100.0;
        a.cumulativeRealised = Round(a.principal * lossShare / 1000.0) * 1000;
        const std::int64_t cumulativeFees = Round(a.principal * (0.002 + roll(20) / 1000.0) / 100.0) * 100;
        a.deposit = a.principal + a.cumulativeRealised - cumulativeFees;

        // Positions: the demo's accounts hold the ladder core's sample positions.
        const std::vector<std::int32_t> kinds = KindsOf(a.productCode);
        if (demo) {
            for (const SamplePosition& sp : SamplePositions())
                if (o.account == sp.account) {
                    const SampleInstrument& s = InstrumentOf(sp.code);
                    a.positions.push_back(
                        {sp.code, s.productKind, sp.quantity < 0 ? 61 : 62, std::abs(sp.quantity), sp.averagePrice});
                }
        } else if (made != Made::LiquidatedToday && made != Made::LiquidatedBefore && roll(4) != 0) {
            const int count = 1 + roll(5);
            for (int k = 0; k < count; ++k) {
                const auto& pool =
                    byKind[kinds[static_cast<std::size_t>(roll(static_cast<std::uint32_t>(kinds.size())))]];
                if (pool.empty())
                    continue;
                const SampleInstrument& s =
                    *pool[static_cast<std::size_t>(roll(static_cast<std::uint32_t>(pool.size())))];
                if (std::any_of(a.positions.begin(), a.positions.end(),
                                [&s](const RiskPosition& p) { return p.code == s.code; }))
                    continue;
                const std::int32_t side = a.productCode == kRiskOptionsBuy ? 62 : 61 + roll(2);
                const std::int32_t quantity = 1 + roll(s.productKind == PRODUCT_STOCK_FUTURES ? 20 : 8);
                const double average = ToTick(s, s.price * (1 + (roll(41) - 20) / 1000.0));
                a.positions.push_back({s.code, s.productKind, side, quantity, average});
            }
        }

        // Today's fees by group, for the groups the account trades.
        for (std::int32_t kind : kinds)
            a.fees[TermsOf(kind).group] += (demo || roll(3) != 0) ? 1000 * (1 + roll(60)) : 0;
        a.todayFees = 0;
        for (std::int32_t f : a.fees)
            a.todayFees += f;
        a.todayRealised =
            std::max<std::int64_t>(-a.principal / 4, Round(a.principal * (roll(41) - 20) / 1000.0 / 1000.0) * 1000);

        // Loss-cut fills of today: the positions closed, at prices near the base.
        if (made == Made::LiquidatedToday || made == Made::CutToday) {
            const int count = 1 + roll(4);
            int when = nextCut;
            nextCut += 60 + roll(900);
            for (int k = 0; k < count; ++k) {
                const auto& pool =
                    byKind[kinds[static_cast<std::size_t>(roll(static_cast<std::uint32_t>(kinds.size())))]];
                if (pool.empty())
                    continue;
                const SampleInstrument& s =
                    *pool[static_cast<std::size_t>(roll(static_cast<std::uint32_t>(pool.size())))];
                a.losscutFills.push_back({s.code, 61 + roll(2), 1 + roll(6),
                                          ToTick(s, s.price * (1 + (roll(21) - 10) / 1000.0)), ClockText(when)});
                when += roll(3);
            }
            if (!a.losscutFills.empty())
                a.losscutTime = a.losscutFills.front().time;
        }
        if (made == Made::LiquidatedToday || made == Made::LiquidatedBefore) {
            a.forcedState = 10;
            a.losscutState = 47;
            a.restriction = 42;
        } else if (made == Made::CutToday) {
            a.losscutState = 47;
        }

        a.yesterdayValuation =
            a.deposit - a.todayRealised + a.todayFees + Round(a.principal * (roll(21) - 10) / 1000.0);
        a.collateral = a.deposit;

        // The loss-cut line: well under the money for most, above it for the accounts made due.
        Value(a, 0);
        if (made == Made::Due)
            a.losscutAmount = (a.afterLiquidation + a.principal / 20) / 100000 * 100000 + 100000;
        else if (made == Made::LiquidatedToday || made == Made::LiquidatedBefore)
            a.losscutAmount = std::max<std::int64_t>(a.afterLiquidation, 0) / 100000 * 100000 + 100000;
        else
            a.losscutAmount = a.principal * (20 + roll(20)) / 100 / 100000 * 100000;
        Value(a, 0);
        m_Accounts.push_back(std::move(a));
    }
}

std::size_t CAccountRisk::Size() const
{
    std::lock_guard lock(m_Lock);
    return m_Accounts.size();
}

void CAccountRisk::AttachDay(const CTradingDay* day)
{
    std::lock_guard lock(m_Lock);
    m_pDay = day;
}

RiskAccount CAccountRisk::Live(const RiskAccount& account) const
{
    RiskAccount a = account;
    const std::optional<CTradingDay::Book> book = m_pDay ? m_pDay->BookOf(a.account) : std::nullopt;
    if (!book)
        return a;
    a.positions.clear();
    for (const CTradingDay::HeldPosition& h : book->positions) {
        RiskPosition p{h.code, h.productKind, h.quantity < 0 ? 61 : 62, std::abs(h.quantity), h.average};
        p.current = h.current;
        a.positions.push_back(p);
    }
    std::fill(std::begin(a.fees), std::end(a.fees), 0);
    a.todayRealised = 0;
    for (const CTradingDay::DayFill& f : book->fills) {
        a.fees[TermsOf(InstrumentOf(f.code).productKind).group] += f.fee;
        a.todayRealised += f.realised;
    }
    a.todayFees = 0;
    for (std::int32_t f : a.fees)
        a.todayFees += f;
    ValueAtCurrent(a);
    return a;
}

std::vector<RiskAccount> CAccountRisk::Accounts() const
{
    return Filter([](const RiskAccount&) { return true; });
}

std::optional<RiskAccount> CAccountRisk::Account(const std::string& number) const
{
    std::lock_guard lock(m_Lock);
    for (const RiskAccount& a : m_Accounts)
        if (a.account == number)
            return Live(a);
    return std::nullopt;
}

std::vector<RiskAccount> CAccountRisk::Filter(const std::function<bool(const RiskAccount&)>& keep) const
{
    std::lock_guard lock(m_Lock);
    std::vector<RiskAccount> out;
    for (const RiskAccount& stored : m_Accounts) {
        RiskAccount a = Live(stored);
        if (keep(a))
            out.push_back(std::move(a));
    }
    return out;
}

bool CAccountRisk::InLosscutClass(const RiskAccount& a, std::int32_t code)
{
    const bool active = a.accountState == 44;
    const bool liquidated = a.forcedState == 10;
    switch (code) {
    case 'M':
        return true;
    case 'N':
        return active;
    case 'Q':
        return active && !liquidated && a.marginLeft <= 0;
    case 'R':
        return liquidated;
    case 'T':
        return a.afterLiquidation < a.principal;
    case 'P':
        return active && !liquidated && a.marginLeft > 0;
    case 'O':
        return !a.losscutFills.empty();
    default:
        return false;
    }
}

std::vector<RiskAccount> CAccountRisk::LosscutList(std::int32_t code, const std::string& admin) const
{
    std::vector<RiskAccount> out =
        Filter([&](const RiskAccount& a) { return InLosscutClass(a, code) && (admin.empty() || a.admin == admin); });
    if (code == 'O')
        std::stable_sort(out.begin(), out.end(),
                         [](const RiskAccount& x, const RiskAccount& y) { return x.losscutTime < y.losscutTime; });
    return out;
}

std::string RequestText(const Packet& request, std::size_t offset, std::size_t width)
{
    std::string out;
    for (std::size_t i = offset; i < offset + width && i < request.bytes.size() && request.bytes[i] != 0; ++i)
        out.push_back(static_cast<char>(request.bytes[i]));
    return out;
}

void CAccountRisk::Revalue(std::uint32_t step)
{
    std::lock_guard lock(m_Lock);
    for (RiskAccount& a : m_Accounts)
        Value(a, step);
}

} // namespace testserver
