#include "core/market/MarketCode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "core/market/FieldText.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"

namespace {

// What the rules need of a code, with the store kept alive while they run.
struct CodeInfo {
    std::shared_ptr<CMasterCodeStore> store;
    const tag_pk_mastercode* record = nullptr;
    int kind = -1;
    int market = -1;

    bool Known() const { return record != nullptr; }
    bool Overseas() const { return market == MARKET_OVERSEAS; }
    bool Hundredths() const
    {
        return kind == PRODUCT_INDEX_FUTURES || kind == PRODUCT_INDEX_OPTIONS || kind == PRODUCT_MINI_FUTURES ||
               kind == PRODUCT_MINI_OPTIONS;
    }
    bool OverseasProduct() const { return kind >= PRODUCT_CRUDE_OIL && kind <= PRODUCT_EMINI_SP500; }
    bool LargeStockTicks() const { return record && record->tick_class == TICK_CLASS_LARGE_STOCK; }
    int Decimals() const { return store && record ? store->GetPriceDecimals(record->code) : -1; }
};

CodeInfo Lookup(const char* code)
{
    CodeInfo info;
    if (!code)
        return info;
    info.store = CurrentMasterCodeStore();
    if (!info.store)
        return info;
    info.record = info.store->FindRecord(code);
    if (info.record) {
        info.kind = info.record->product_kind;
        info.market = info.record->market_kind;
    }
    return info;
}

char RightOf(const char* code)
{
    const std::string_view key = CodeKey(code);
    return key.size() > 3 ? key[3] : '\0';
}

// A tick ladder: ticks[i] applies between bounds[i - 1] and bounds[i].
struct Tiers {
    int count; // number of bounds
    int32_t bounds[4];
    int32_t ticks[5];
};

constexpr Tiers kIndexOptionTiers{1, {1000}, {1, 5}};
constexpr Tiers kMiniOptionTiers{2, {300, 1000}, {1, 2, 5}};
constexpr Tiers kStockTiers{4, {1000, 5000, 10000, 50000}, {1, 5, 10, 50, 100}};
constexpr Tiers kLargeStockTiers{4, {10000, 50000, 100000, 500000}, {10, 50, 100, 500, 1000}};

// Tier of a price: moving up a boundary price belongs to the upper tier, otherwise the lower.
int TierOf(const Tiers& t, int64_t price, bool up)
{
    int i = 0;
    while (i < t.count && (up ? price >= t.bounds[i] : price > t.bounds[i]))
        ++i;
    return i;
}

int32_t TickOf(const Tiers& t, int64_t price, int direction)
{
    return t.ticks[TierOf(t, price, direction > 0)];
}

const Tiers& StockTiers(bool large)
{
    return large ? kLargeStockTiers : kStockTiers;
}

// Ticks from low to high: each stretch between the boundaries inside the range counts with
// the tick of its own tier.
int64_t TieredDistance(const Tiers& t, int64_t high, int64_t low)
{
    int64_t ticks = 0;
    int64_t from = low;
    for (int i = 0; i < t.count; ++i) {
        const int64_t b = t.bounds[i];
        if (b > from && b < high) {
            ticks += (b - from) / t.ticks[i];
            from = b;
        }
    }
    return ticks + (high - from) / t.ticks[TierOf(t, high, false)];
}

// Ladder rows of the stock tiers from low to high: below a boundary B the rows run up to
// B - t1 (t1 the tick of the tier below B).
int64_t StockRows(const Tiers& t, int64_t high, int64_t low)
{
    int64_t rows = 0;
    int64_t from = low;
    for (int i = 0; i < t.count; ++i) {
        const int64_t b = t.bounds[i];
        if (b > from && b < high) {
            rows += (b - t.ticks[i] - from) / t.ticks[i] + 1;
            from = b;
        }
    }
    return rows + (high - from) / t.ticks[TierOf(t, high, false)] + 1;
}

int32_t ClampInt32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Moves a price in units n ticks along a tick ladder, the tier of each step taken from the
// price reached so far. The steps inside one tier are taken at once, so any n runs in a few
// rounds. The caller applies its lower bound afterwards.
int64_t StepTiered(const Tiers& t, int64_t price, int64_t n)
{
    const bool up = n > 0;
    int64_t remaining = n < 0 ? -n : n;
    while (remaining > 0) {
        const int tier = TierOf(t, price, up);
        const int64_t tick = t.ticks[tier];
        if (up ? tier == t.count : tier == 0) {
            price += (up ? remaining : -remaining) * tick;
            break;
        }
        const int64_t gap = up ? t.bounds[tier] - price : price - t.bounds[tier - 1];
        const int64_t steps = std::min(remaining, (gap + tick - 1) / tick);
        price += (up ? steps : -steps) * tick;
        remaining -= steps;
    }
    return price;
}

int32_t OverseasTick(const CodeInfo& info)
{
    if (!info.Known())
        return 1;
    const double scaled = info.record->tick_size * PowerOfTen(info.Decimals());
    const int64_t magnitude = RoundHalfAway64(std::fabs(scaled));
    return ClampInt32(info.record->tick_size < 0 ? -magnitude : magnitude);
}

double FromHundredths(int64_t units)
{
    return static_cast<double>(units) / 100.0;
}

} // namespace

int GetProductKind(const char* code)
{
    if (!code)
        return -1;
    const CurrentStoreReader store;
    return store ? store->GetProductKind(code) : -1;
}

int GetMarketKind(const char* code)
{
    return Lookup(code).market;
}

bool IsMiniFuturesCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_MINI_FUTURES;
}
bool IsStockFuturesCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_STOCK_FUTURES;
}
bool IsIndexOptionsCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_INDEX_OPTIONS;
}
bool IsMiniOptionsCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_MINI_OPTIONS;
}
bool IsDomesticCode(const char* code)
{
    return Lookup(code).market == MARKET_DOMESTIC;
}
bool IsOverseasCode(const char* code)
{
    return Lookup(code).market == MARKET_OVERSEAS;
}
bool IsIndexCallCode(const char* code)
{
    return IsIndexOptionsCode(code) && RightOf(code) == '2';
}
bool IsIndexPutCode(const char* code)
{
    return IsIndexOptionsCode(code) && RightOf(code) == '3';
}
bool IsMiniCallCode(const char* code)
{
    return IsMiniOptionsCode(code) && RightOf(code) == '2';
}
bool IsMiniPutCode(const char* code)
{
    return IsMiniOptionsCode(code) && RightOf(code) == '3';
}
bool IsCrudeOilCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_CRUDE_OIL;
}
bool IsEuroFxCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_EURO_FX;
}
bool IsGoldCode(const char* code)
{
    return Lookup(code).kind == PRODUCT_GOLD;
}
bool IsEminiSp500Code(const char* code)
{
    return Lookup(code).kind == PRODUCT_EMINI_SP500;
}

bool IsIndexOrOverseasCode(const char* code)
{
    const CodeInfo info = Lookup(code);
    return info.kind == PRODUCT_INDEX_FUTURES || info.kind == PRODUCT_INDEX_OPTIONS || info.Overseas();
}

bool UsesLargeStockTicks(const char* code)
{
    return Lookup(code).LargeStockTicks();
}

bool IsDomesticAccount(const std::wstring& account)
{
    return account.size() >= 6 && account.compare(4, 2, L"51") == 0;
}

bool IsOverseasAccount(const std::wstring& account)
{
    return account.size() >= 6 && account.compare(4, 2, L"31") == 0;
}

int32_t PriceToUnits(const char* code, double price)
{
    const CodeInfo info = Lookup(code);
    if (info.Hundredths())
        return PriceToHundredths(price);
    if (info.kind == PRODUCT_STOCK_FUTURES)
        return TruncToInt32(price);
    if (info.Overseas())
        return ScalePriceToInt(price, info.Decimals());
    return TruncToInt32(price);
}

int32_t PriceToUnitsTruncated(const char* code, double price)
{
    const CodeInfo info = Lookup(code);
    if (info.Hundredths())
        return TruncToHundredths(price);
    if (info.kind == PRODUCT_STOCK_FUTURES)
        return TruncToInt32(price);
    if (info.Overseas())
        return TruncToDecimals(price, info.Decimals());
    return TruncToInt32(price);
}

double UnitsToPrice(const char* code, int32_t units)
{
    const CodeInfo info = Lookup(code);
    if (info.Hundredths())
        return units / 100.0;
    if (info.Overseas()) {
        const int32_t scale = PowerOfTen(info.Decimals());
        if (scale > 0)
            return static_cast<double>(units) / scale;
    }
    return units;
}

int32_t IndexFuturesTickUnits(const char*, int32_t, int)
{
    return 5;
}
int32_t MiniFuturesTickUnits(const char*, int32_t, int)
{
    return 2;
}

int32_t IndexOptionTickUnits(const char*, int32_t units, int direction)
{
    return TickOf(kIndexOptionTiers, units, direction);
}

int32_t MiniOptionTickUnits(const char*, int32_t units, int direction)
{
    return TickOf(kMiniOptionTiers, units, direction);
}

int32_t StockFuturesTickUnits(const char* code, int32_t units, int direction)
{
    return TickOf(StockTiers(UsesLargeStockTicks(code)), units, direction);
}

int32_t OverseasTickUnits(const char* code, int32_t, int)
{
    return OverseasTick(Lookup(code));
}

int32_t GetTickUnits(const char* code, int32_t units)
{
    const CodeInfo info = Lookup(code);
    switch (info.kind) {
    case PRODUCT_INDEX_FUTURES:
        return 5;
    case PRODUCT_MINI_FUTURES:
        return 2;
    case PRODUCT_INDEX_OPTIONS:
        return TickOf(kIndexOptionTiers, units, -1);
    case PRODUCT_MINI_OPTIONS:
        return TickOf(kMiniOptionTiers, units, -1);
    case PRODUCT_STOCK_FUTURES:
        return TickOf(StockTiers(info.LargeStockTicks()), units, -1);
    default:
        return info.Overseas() ? OverseasTick(info) : 1;
    }
}

int32_t CountTicksInclusive(const char* code, double highPrice, double lowPrice)
{
    const CodeInfo info = Lookup(code);
    if (info.OverseasProduct())
        return 1000;
    int64_t high;
    int64_t low;
    if (info.Hundredths()) {
        high = PriceToHundredths(highPrice);
        low = PriceToHundredths(lowPrice);
    } else if (info.kind == PRODUCT_STOCK_FUTURES) {
        high = TruncToInt32(highPrice);
        low = TruncToInt32(lowPrice);
    } else {
        return -1;
    }
    int64_t rows;
    switch (info.kind) {
    case PRODUCT_INDEX_FUTURES:
        rows = (high - low) / 5 + 1;
        break;
    case PRODUCT_MINI_FUTURES:
        rows = (high - low) / 2 + 1;
        break;
    case PRODUCT_INDEX_OPTIONS:
        if (low >= 1000)
            rows = (high - low) / 5 + 1;
        else if (high <= 1000)
            rows = high - low + 1;
        else
            rows = (high - 1000) / 5 + 1001 - low;
        break;
    case PRODUCT_MINI_OPTIONS:
        if (high <= 300)
            rows = high - low + 1;
        else if (low >= 1000)
            rows = (high - low) / 5 + 1;
        else if (low >= 300)
            rows = high <= 1000 ? (high - low) / 2 + 1 : (high - 1000) / 5 + (999 - low) / 2 + 2;
        else
            rows = high <= 1000 ? (high - 300) / 2 + 301 - low : (high - 1000) / 5 + 651 - low;
        break;
    default:
        rows = StockRows(StockTiers(info.LargeStockTicks()), high, low);
        break;
    }
    return ClampInt32(rows);
}

int32_t TickDistanceUnits(const char* code, int32_t high, int32_t low)
{
    const CodeInfo info = Lookup(code);
    const int64_t h = high;
    const int64_t l = low;
    switch (info.kind) {
    case PRODUCT_INDEX_FUTURES:
        return ClampInt32((h - l) / 5);
    case PRODUCT_MINI_FUTURES:
        return ClampInt32((h - l) / 2);
    case PRODUCT_INDEX_OPTIONS:
        return ClampInt32(TieredDistance(kIndexOptionTiers, h, l));
    case PRODUCT_MINI_OPTIONS:
        return ClampInt32(TieredDistance(kMiniOptionTiers, h, l));
    case PRODUCT_STOCK_FUTURES:
        return ClampInt32(TieredDistance(StockTiers(info.LargeStockTicks()), h, l));
    default:
        break;
    }
    if (info.Overseas()) {
        const int64_t tick = TruncToInt32(info.record->tick_size * PowerOfTen(info.Decimals()));
        // A record without a usable tick size counts no ticks rather than dividing by zero.
        return tick > 0 ? ClampInt32((h - l) / tick) : 0;
    }
    return 0;
}

int32_t TickDistance(const char* code, double a, double b)
{
    const CodeInfo info = Lookup(code);
    int32_t high = PriceToUnits(code, a);
    int32_t low = PriceToUnits(code, b);
    if (high < 0 || low < 0)
        return 0;
    int sign = 1;
    if (low > high) {
        std::swap(high, low);
        sign = -1;
    }
    if (info.Hundredths() || info.Overseas())
        return sign * TickDistanceUnits(code, high, low);
    if (info.kind == PRODUCT_STOCK_FUTURES)
        return sign * ClampInt32(StockRows(StockTiers(info.LargeStockTicks()), high, low) - 1);
    return 0;
}

double StepPriceByTicks(const char* code, int n, double price)
{
    const CodeInfo info = Lookup(code);
    switch (info.kind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
        return FromHundredths(std::max<int64_t>(StepTiered(kIndexOptionTiers, PriceToHundredths(price), n), 1));
    case PRODUCT_MINI_FUTURES: {
        int64_t units = PriceToHundredths(price) + int64_t{2} * n;
        if (n <= 0)
            units = std::max<int64_t>(units, 2);
        return FromHundredths(units);
    }
    case PRODUCT_MINI_OPTIONS:
        return FromHundredths(std::max<int64_t>(StepTiered(kMiniOptionTiers, PriceToHundredths(price), n), 1));
    case PRODUCT_STOCK_FUTURES: {
        const bool large = info.LargeStockTicks();
        const int64_t floor = large ? 10 : 1;
        int64_t units = StepTiered(StockTiers(large), TruncToInt32(price), n);
        if (n <= 0)
            units = std::max(units, floor);
        return static_cast<double>(units);
    }
    default:
        break;
    }
    if (info.Overseas()) {
        const double tick = info.record->tick_size;
        if (!(tick > 0.0) || !std::isfinite(tick))
            return price;
        double result = price + tick * n;
        if (n <= 0 && result < tick)
            result = tick;
        // Back onto the code's decimals, so repeated steps do not drift.
        const int decimals = info.Decimals();
        if (decimals >= 0 && decimals <= 9)
            result = static_cast<double>(ScalePriceToInt(result, decimals)) / PowerOfTen(decimals);
        return result;
    }
    return price;
}

double SpinStepValue(int n, const char* code, double step, double value)
{
    if (step < 1.0) {
        if (step == 0.01 || step == 0.1) {
            const Tiers& tiers = step == 0.01 ? kIndexOptionTiers : kMiniOptionTiers;
            int64_t units = StepTiered(tiers, PriceToHundredths(value), n);
            if (n <= 0)
                units = std::max<int64_t>(units, 1);
            return FromHundredths(units);
        }
        int64_t units = PriceToHundredths(value) + int64_t{2} * n;
        if (n <= 0)
            units = std::max<int64_t>(units, 2);
        return FromHundredths(units);
    }
    if (step < 10.0)
        return value + n * step;
    const bool large = UsesLargeStockTicks(code);
    const int64_t floor = large ? 10 : 1;
    int64_t units = StepTiered(StockTiers(large), TruncToInt32(value), n);
    if (n <= 0)
        units = std::max(units, floor);
    return static_cast<double>(units);
}

double AddSteps(int n, double step, double value)
{
    const double result = value + n * step;
    if (n <= 0 && result < step)
        return step;
    return result;
}

bool IsOnTickGrid(const char* code, int32_t units)
{
    const CodeInfo info = Lookup(code);
    switch (info.kind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
        return units < 1000 || units % 5 == 0;
    case PRODUCT_MINI_FUTURES:
        return units % 2 == 0;
    case PRODUCT_MINI_OPTIONS:
        return units < 300 || (units < 1000 ? units % 2 == 0 : units % 5 == 0);
    case PRODUCT_STOCK_FUTURES:
        return info.LargeStockTicks() ? units % 10 == 0 : units > 0;
    case PRODUCT_CRUDE_OIL:
    case PRODUCT_GOLD:
        return units >= 0;
    case PRODUCT_EMINI_SP500:
        return units % 25 == 0;
    case PRODUCT_EURO_FX:
        return units % 5 == 0;
    default:
        return false;
    }
}

void SetStopOrderPrice(const char* code, order_data& order, bool sells, double triggerPrice)
{
    switch (GetProductKind(code)) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
    case PRODUCT_CRUDE_OIL:
    case PRODUCT_EURO_FX:
    case PRODUCT_GOLD:
    case PRODUCT_EMINI_SP500:
        order.price_type = PRICE_TYPE_MARKET;
        order.price = 0.0;
        break;
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        order.price_type = PRICE_TYPE_LIMIT;
        order.price = StepPriceByTicks(code, sells ? -5 : 5, triggerPrice);
        break;
    case PRODUCT_STOCK_FUTURES:
        order.price_type = PRICE_TYPE_LIMIT;
        order.price = StepPriceByTicks(code, sells ? -10 : 10, triggerPrice);
        break;
    default:
        break;
    }
}
