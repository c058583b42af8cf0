#include "trading/ladder/panel/LadderPanelRules.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "trading/orders/OrderSender.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace ladderpanel {

namespace {

bool FindMaster(const char* code, tag_pk_mastercode& out)
{
    const auto store = CurrentMasterCodeStore();
    return store && code && *code && store->GetMasterCode(code, &out) == 1;
}

std::wstring Printf(const wchar_t* format, const std::wstring& name, int month)
{
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], format, name.c_str(), month);
    return text;
}

std::wstring Printf(const wchar_t* format, const std::wstring& name, int month, double strike)
{
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], format, name.c_str(), month, strike);
    return text;
}

// The leading decimal integer of a text, as the edits' checks read it: no separators removed.
long LeadingInteger(const std::wstring& text)
{
    return std::wcstol(text.c_str(), nullptr, 10);
}

// A price as a trader types it: blanks around, thousands separators, a sign, digits and at most
// one decimal point. Anything else would reach the server as whatever its leading digits say.
bool IsPriceText(const std::wstring& text)
{
    std::size_t i = text.find_first_not_of(L" \t");
    const std::size_t last = text.find_last_not_of(L" \t");
    if (i == std::wstring::npos)
        return false;
    if (text[i] == L'+' || text[i] == L'-')
        ++i;
    bool digit = false, point = false;
    for (; i <= last; ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9')
            digit = true;
        else if (c == L'.' && !point)
            point = true;
        else if (c != L',')
            return false;
    }
    return digit;
}

} // namespace

bool GetTickInfo(const char* code, tick_info& out)
{
    tag_pk_mastercode record{};
    const bool known = FindMaster(code, record);
    const int kind = known ? record.product_kind : -1;
    struct Row {
        int kind;
        bool fromLimit;
        double maximum, step;
        const wchar_t* format;
        int decimals;
    };
    static const Row kTable[] = {
        {PRODUCT_INDEX_FUTURES, true, 0, 0.01, L"%.2lf", 2},  {PRODUCT_INDEX_OPTIONS, true, 0, 0.01, L"%.2lf", 2},
        {PRODUCT_MINI_FUTURES, true, 0, 0.02, L"%.2lf", 2},   {PRODUCT_MINI_OPTIONS, true, 0, 0.1, L"%.2lf", 2},
        {PRODUCT_STOCK_FUTURES, true, 0, 10.0, L"%.0lf", 0},  {PRODUCT_CRUDE_OIL, false, 1000.0, 0.01, L"%.2lf", 2},
        {PRODUCT_GOLD, false, 100000.0, 0.1, L"%.1lf", 1},    {PRODUCT_EMINI_SP500, false, 100000.0, 0.25, L"%.2lf", 2},
        {PRODUCT_EURO_FX, false, 10.0, 0.00005, L"%.5lf", 5},
    };
    for (const Row& row : kTable) {
        if (row.kind != kind)
            continue;
        out.minimum = 0.0;
        out.maximum = row.fromLimit ? record.upper_limit : row.maximum;
        out.step = row.step;
        out.format = row.format;
        out.decimals = row.decimals;
        return true;
    }
    return false;
}

code_list_item FormatProductTitle(const char* code)
{
    code_list_item item;
    if (!code)
        return item;
    std::strncpy(item.code, code, sizeof item.code - 1);
    const std::wstring wide = ProtocolToWide(item.code);
    item.displayCode = wide.size() > 4 ? wide.substr(3, wide.size() - 4) : std::wstring();

    tag_pk_mastercode record{};
    const bool known = FindMaster(item.code, record);
    const double strike = known ? record.strike : 0.0;
    const int month = GetExpiryMonth(item.code);
    const int kind = known ? record.product_kind : -1;
    switch (kind) {
    case PRODUCT_INDEX_FUTURES:
        item.title = Printf(L"%ls %d월물", L"선물", month);
        break;
    case PRODUCT_INDEX_OPTIONS:
        if (item.code[3] == '2')
            item.title = Printf(L"%ls %d월 %.2lf", L"콜", month, strike);
        else if (item.code[3] == '3')
            item.title = Printf(L"%ls %d월 %.2lf", L"풋", month, strike);
        break;
    case PRODUCT_MINI_FUTURES:
        item.title = Printf(L"%ls %d월물", L"미니선물", month);
        break;
    case PRODUCT_MINI_OPTIONS:
        if (IsMiniCallCode(item.code))
            item.title = Printf(L"%ls %d월 %.2lf", L"미니콜", month, strike);
        else if (IsMiniPutCode(item.code))
            item.title = Printf(L"%ls %d월 %.2lf", L"미니풋", month, strike);
        break;
    case PRODUCT_STOCK_FUTURES:
        item.title = Printf(L"%ls %d월 ", MasterRecordShortName(record), month);
        break;
    case PRODUCT_CRUDE_OIL:
        item.title = Printf(L"%ls %d월물", L"CrudeOil", month);
        break;
    case PRODUCT_GOLD:
        item.title = Printf(L"%ls %d월물", L"Gold", month);
        break;
    case PRODUCT_EMINI_SP500:
        item.title = Printf(L"%ls %d월물", L"E-mini S&&P500", month);
        break;
    case PRODUCT_EURO_FX:
        item.title = Printf(L"%ls %d월물", L"EuroFX", month);
        break;
    default:
        break;
    }
    if (kind >= PRODUCT_CRUDE_OIL && kind <= PRODUCT_EMINI_SP500)
        item.displayCode = ShortCode(item.code);
    return item;
}

std::wstring SingleAmpersands(std::wstring text)
{
    for (std::size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1))
        text.erase(at, 1);
    return text;
}

int FindPriceRow(const char* code, double price, const std::wstring& topText, const std::wstring& lastText,
                 int rowCount)
{
    if (rowCount < 2)
        return -2;
    const std::int32_t units = PriceToUnits(code, price);
    if (units == 0)
        return -2;
    const double top = topText.empty() ? 0.0 : ParseNumberText(topText);
    const double last = lastText.empty() ? 0.0 : ParseNumberText(lastText);
    if (price > top || price < last)
        return -2;
    const std::int32_t topUnits = PriceToUnits(code, top);
    const std::int32_t lastUnits = PriceToUnits(code, last);
    if (units > topUnits || units < lastUnits)
        return -2;
    int ticks = TickDistanceUnits(code, topUnits, units);
    if (ticks == 0 && topUnits != units) {
        // The overseas products have one tick over the whole ladder.
        const std::int32_t tick = GetTickUnits(code, units);
        ticks = tick > 0 ? (topUnits - units) / tick : 0;
    }
    const int row = 1 + ticks;
    return row >= 1 && row < rowCount ? row : -2;
}

void SummarisePositions(const std::vector<tag_pk_myposition_list>& rows, position_summary& sell, position_summary& buy)
{
    sell = {};
    buy = {};
    double weighted[2] = {0.0, 0.0};
    std::int64_t held[2] = {0, 0};
    for (const tag_pk_myposition_list& row : rows) {
        const int i = row.side == 61 ? 0 : 1;
        position_summary& s = i == 0 ? sell : buy;
        std::memcpy(s.code, row.code, sizeof s.code);
        s.code[sizeof s.code - 1] = '\0';
        s.side = row.side;
        s.quantity += row.quantity;
        s.amount += row.amount;
        if (row.quantity != 0) {
            weighted[i] += static_cast<double>(row.quantity) * row.average_price;
            held[i] += row.quantity;
        }
    }
    if (held[0] != 0)
        sell.averagePrice = weighted[0] / static_cast<double>(held[0]);
    if (held[1] != 0)
        buy.averagePrice = weighted[1] / static_cast<double>(held[1]);
}

liquidation LiquidationOf(const position_summary& sell, const position_summary& buy)
{
    liquidation out;
    if (sell.quantity != 0)
        out = {62, sell.quantity};
    if (buy.quantity != 0)
        out = {61, buy.quantity};
    return out;
}

OrderRefusal CheckOrderInput(const OrderCheckInput& in)
{
    if (in.quantity != kSkipQuantity && OrderQuantityOf(in.quantity) <= 0)
        return OrderRefusal::Quantity;
    const bool market = in.price == kSkipPrice;
    if (!market) {
        const std::int32_t units = PriceToUnits(in.code, ParseNumberText(in.price));
        if (!IsOnTickGrid(in.code, units) || !IsPriceText(in.price))
            return OrderRefusal::Price;
        if (in.overseas) {
            // No limits on the overseas ladder, but a limit order at nothing is no order.
            if (units <= 0)
                return OrderRefusal::Price;
        } else if (units < PriceToUnits(in.code, in.lowerLimit) || units > PriceToUnits(in.code, in.upperLimit)) {
            return OrderRefusal::Price;
        }
    }
    if (market && GetProductKind(in.code) == PRODUCT_STOCK_FUTURES)
        return OrderRefusal::MarketNotAllowed;
    return OrderRefusal::None;
}

std::wstring ClampStopTickText(const std::wstring& text)
{
    if (text.empty())
        return text;
    const long n = LeadingInteger(text);
    if (n > 9)
        return L"9";
    if (n < -9)
        return L"-9";
    return text;
}

int LadderTopRow(int row, int grown, bool fullLadder)
{
    const int extra = grown / 17;
    const int half = (extra * 17) / 34;
    return fullLadder ? row - half - 12 : 18 - half;
}

int ChooseAccountRow(const std::vector<std::wstring>& accounts, const std::wstring& current, const std::wstring& saved,
                     const std::wstring& lastOfMarket)
{
    if (accounts.empty())
        return -1;
    int a = -1, b = -1, c = -1;
    for (int i = 0; i < static_cast<int>(accounts.size()); ++i) {
        const std::wstring& account = accounts[static_cast<std::size_t>(i)];
        if (a < 0 && !current.empty() && account == current)
            a = i;
        if (b < 0 && !saved.empty() && account == saved)
            b = i;
        if (c < 0 && !lastOfMarket.empty() && account == lastOfMarket)
            c = i;
    }
    return a >= 0 ? a : b >= 0 ? b : c >= 0 ? c : 0;
}

} // namespace ladderpanel
