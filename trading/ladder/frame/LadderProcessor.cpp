#include "trading/ladder/frame/LadderProcessor.h"

#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketRecords.h"
#include "core/market/MasterCodeStore.h"

#include <algorithm>
#include <cstring>

namespace {

// The product a ladder shows a code as: a domestic kind from the master record, else the
// overseas group its code belongs to; 0 for none.
int LadderProduct(const char* code)
{
    switch (const int kind = GetProductKind(code)) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
    case PRODUCT_STOCK_FUTURES:
        return kind;
    default:
        break;
    }
    if (IsCrudeOilCode(code))
        return PRODUCT_CRUDE_OIL;
    if (IsGoldCode(code))
        return PRODUCT_GOLD;
    if (IsEminiSp500Code(code))
        return PRODUCT_EMINI_SP500;
    if (IsEuroFxCode(code))
        return PRODUCT_EURO_FX;
    return 0;
}

} // namespace

bool GetReferencePrices(const char* code, ReferencePrices& out)
{
    const CurrentStoreReader store;
    const tag_pk_mastercode* record = store ? store->FindRecord(code) : nullptr;
    if (!record)
        return false;
    out = {record->current_price, record->upper_limit, record->lower_limit};
    return true;
}

bool GetReferencePricesEmini(const char* code, ReferencePrices& out)
{
    if (!GetReferencePrices(code, out))
        return false;
    out.upper = 1000.0;
    return true;
}

bool DecodeDepthRecord(const std::uint8_t* bytes, std::uint32_t length, depth_data& out)
{
    const auto push = ReadDepthPush(bytes, length);
    if (!push)
        return false;
    struct Rule {
        int product;
        int levels;
        TickUnitsFunction tick;
        PriceFormatFunction format;
    };
    static constexpr Rule kRules[] = {
        {PRODUCT_INDEX_FUTURES, 5, IndexFuturesTickUnits, FormatHundredths},
        {PRODUCT_INDEX_OPTIONS, 5, IndexOptionTickUnits, FormatHundredths},
        {PRODUCT_MINI_FUTURES, 5, MiniFuturesTickUnits, FormatHundredths},
        {PRODUCT_MINI_OPTIONS, 5, MiniOptionTickUnits, FormatHundredths},
        {PRODUCT_STOCK_FUTURES, 10, StockFuturesTickUnits, FormatInt},
        {PRODUCT_CRUDE_OIL, 5, OverseasTickUnits, FormatUnitsWithDecimals},
        {PRODUCT_GOLD, 5, OverseasTickUnits, FormatUnitsWithDecimals},
        {PRODUCT_EMINI_SP500, 5, OverseasTickUnits, FormatUnitsWithDecimals},
        {PRODUCT_EURO_FX, 5, OverseasTickUnits, FormatUnitsWithDecimals},
    };
    const int product = LadderProduct(push->code);
    const Rule* rule = nullptr;
    for (const Rule& r : kRules) {
        if (r.product == product)
            rule = &r;
    }
    if (!rule)
        return false;
    out.tickRule = rule->tick;
    out.formatPrice = rule->format;
    const int levels = rule->levels;
    // A stock future sent with five levels shows the five it has.
    out.levels = std::min(levels, push->levels);
    std::memcpy(out.code, push->code, sizeof out.code);
    out.total1 = push->totals[0];
    out.total2 = push->totals[1];
    out.total3 = push->totals[2];
    out.total4 = push->totals[3];
    for (int k = 0; k < 10; ++k) {
        const bool used = k < out.levels;
        out.askPrice[k] = used ? push->askPrice[k] : 0;
        out.bidPrice[k] = used ? push->bidPrice[k] : 0;
        out.askQuantity[k] = used ? push->askQuantity[k] : 0;
        out.bidQuantity[k] = used ? push->bidQuantity[k] : 0;
    }
    return true;
}

bool DecodePriceRecord(const std::uint8_t* bytes, std::uint32_t length, price_data& out)
{
    const auto push = ReadPricePush(bytes, length);
    if (!push)
        return false;
    const int product = LadderProduct(push->code);
    if (product == 0)
        return false;
    out.open = push->open;
    out.high = push->high;
    out.low = push->low;
    out.last = push->last;
    out.reference = push->reference;
    out.volume = push->volume;
    out.underlying = push->underlying;
    out.underlyingChange = push->underlyingChange;
    out.referencePrices = product == PRODUCT_EMINI_SP500 ? GetReferencePricesEmini : GetReferencePrices;
    return true;
}

bool CLadderProcessor::IsCurrentCode(const char* pushCode) const
{
    const std::string current = m_Display.GetCurrentCode();
    return !current.empty() && current == pushCode;
}

void CLadderProcessor::DispatchJob(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    switch (kind) {
    case kPushJobDepth:
        ApplyDepthJob(bytes, length);
        break;
    case kPushJobTicks:
        ApplyTickJob(bytes, length);
        break;
    case kPushJobPrice:
        ApplyPriceJob(bytes, length);
        break;
    default:
        break;
    }
}

void CLadderProcessor::ApplyDepthJob(const std::uint8_t* bytes, std::uint32_t length)
{
    depth_data depth;
    const auto push = ReadDepthPush(bytes, length);
    if (!push || !IsCurrentCode(push->code))
        return;
    // The drain keeps a snapshot in its slot until the display is ready, so none is lost here.
    if (push->marker == QUOTE_SNAPSHOT_MARKER)
        m_Display.MarkDepthSnapshotSeen();
    if (DecodeDepthRecord(bytes, length, depth))
        m_Display.ShowDepth(depth);
}

void CLadderProcessor::ApplyPriceJob(const std::uint8_t* bytes, std::uint32_t length)
{
    const auto push = ReadPricePush(bytes, length);
    price_data price;
    if (!push || !IsCurrentCode(push->code) || !DecodePriceRecord(bytes, length, price))
        return;
    m_Display.ShowPrice(price);
}

void CLadderProcessor::ApplyTickJob(const std::uint8_t* bytes, std::uint32_t length)
{
    TradePush push;
    if (!ReadTradePush(bytes, length, push) || !IsCurrentCode(push.code))
        return;
    if (push.marker == QUOTE_SNAPSHOT_MARKER)
        m_Display.MarkTickSnapshotSeen();
    if (push.count == 1) {
        const TradeEntry& e = push.entry[0];
        m_Display.AddTradeTick(e, true, 1, e.quantity, e.side, e.price);
    } else {
        // Entry 1 is the newest and ends in the top row; beyond the list's 50 rows nothing is written.
        m_Display.SetTickRows(kTradeEntriesShown);
        for (int k = push.entries; k >= 1; --k) {
            const TradeEntry& e = push.entry[k - 1];
            m_Display.AddTradeTick(e, false, k, e.quantity, e.side, e.price);
        }
    }
    m_Display.EndTradeTicks();
}
