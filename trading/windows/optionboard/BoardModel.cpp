#include "trading/windows/optionboard/BoardModel.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double GetStrikePrice(const char* code)
{
    CurrentStoreReader store;
    const tag_pk_mastercode* r = store && code ? store->FindRecord(code) : nullptr;
    return r ? r->strike : -1.0;
}

double GetReferencePrice(const char* code)
{
    CurrentStoreReader store;
    const tag_pk_mastercode* r = store && code ? store->FindRecord(code) : nullptr;
    return r ? r->current_price : -1.0;
}

int BoardMonthOf(const char* code)
{
    if (!code || !*code)
        return 0;
    const int month = GetExpiryMonth(code);
    CurrentStoreReader store;
    if (!store || month <= 0)
        return 0;
    const auto& months = store->IndexOptionMonths();
    for (std::size_t i = 0; i < months.size() && i < 4; ++i)
        if (months[i] == month)
            return static_cast<int>(i) + 1;
    return 0;
}

namespace board {

namespace {

std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t text[48];
    std::swprintf(text, 48, format, value);
    return text;
}

Tone Against(std::int32_t value, std::int32_t reference)
{
    return value > reference ? Tone::Red : value < reference ? Tone::Blue : Tone::Black;
}

Tone OfSign(double value)
{
    return value > 0 ? Tone::Red : value < 0 ? Tone::Blue : Tone::Black;
}

} // namespace

std::vector<std::wstring> MonthLabels(int year, int month, const std::vector<std::int32_t>& months)
{
    std::vector<std::wstring> out;
    bool rolled = false;
    for (std::int32_t m : months) {
        if (out.size() == 4)
            break;
        if (!rolled && m < month) {
            ++year;
            rolled = true;
        }
        wchar_t text[16];
        std::swprintf(text, 16, L"%04d.%02d", year, static_cast<int>(m));
        out.push_back(text);
    }
    return out;
}

int NearestStrikeIndex(const std::vector<double>& strikes, double price)
{
    int best = -1;
    std::int64_t bestDistance = 0;
    const std::int64_t target = PriceToHundredths(price);
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        const std::int64_t d = std::llabs(PriceToHundredths(strikes[i]) - target);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int CenterTopIndex(const std::vector<double>& strikes, double price, int rows, int top)
{
    if (price == 0)
        return top;
    const int nearest = NearestStrikeIndex(strikes, price);
    if (nearest < 0)
        return top;
    const int n = nearest + 1 - static_cast<int>(rows * 0.5 + 0.5);
    return n < 0 ? 0 : n;
}

BoardRowCells FormatBoardRow(const tag_pkoptionboarddata& r, double reference, const char* code)
{
    BoardRowCells out;
    const double change = r.current - reference;
    const double rate = r.current != 0 && reference != 0 ? change / reference * 100 : 0;
    const double daily[3] = {r.low, r.high, r.open};
    for (int i = 0; i < 3; ++i) {
        out.text[i] = daily[i] == 0 ? std::wstring() : Printf(L"%.2lf", daily[i]);
        out.tone[i] = Against(ComparePrices(code, daily[i], reference), 0);
    }
    out.text[3] = FormatIntWithCommas(static_cast<std::int32_t>(r.volume));
    out.text[4] = Printf(L"%.2lf%%", rate);
    out.text[6] = Printf(L"%.2lf", r.current);
    const Tone tone = OfSign(change);
    out.text[5] = change > 0   ? L"▲" + Printf(L"%6.2lf", change)
                  : change < 0 ? L"▼" + Printf(L"%6.2lf", change)
                               : Printf(L"%6.2lf", change);
    out.tone[4] = out.tone[5] = out.tone[6] = tone;
    return out;
}

LegLadder BuildLegLadder(const char* code, double last, double reference, const DepthPush& depth)
{
    LegLadder out;
    const double base = last >= 0.009 ? last : reference;
    const std::int32_t baseUnits = PriceToHundredths(base);
    out.baseRow = baseUnits == PriceToHundredths(depth.bidPrice[0]) ? 6 : 5;
    // Near the lowest price the ladder stops at the last row that still has a price.
    int lowestRow = 10;
    const std::int32_t threshold = out.baseRow == 5 ? 5 : 4;
    if (baseUnits < threshold)
        lowestRow = 9 - (threshold - baseUnits);
    const std::int32_t referenceUnits = PriceToHundredths(reference);
    auto quantityAt = [](const double* prices, const std::int32_t* quantities,
                         std::int32_t units) -> const std::int32_t* {
        for (int k = 0; k < 5; ++k)
            if (PriceToHundredths(prices[k]) == units)
                return &quantities[k];
        return nullptr;
    };
    for (int r = 1; r <= 10; ++r) {
        if (r > out.baseRow && r > lowestRow)
            break;
        const double price = StepPriceByTicks(code, out.baseRow - r, base);
        if (r > out.baseRow && price <= 0.009)
            continue;
        const std::int32_t units = PriceToHundredths(price);
        out.drawn[r] = true;
        out.cell[r][1] = {true, Printf(L"%.2lf", price), Against(units, referenceUnits)};
        const std::int32_t* ask = nullptr;
        const std::int32_t* bid = nullptr;
        if (r < out.baseRow)
            ask = quantityAt(depth.askPrice, depth.askQuantity, units);
        else if (r > out.baseRow)
            bid = quantityAt(depth.bidPrice, depth.bidQuantity, units);
        else {
            if (PriceToHundredths(depth.askPrice[0]) == units)
                ask = &depth.askQuantity[0];
            if (PriceToHundredths(depth.bidPrice[0]) == units)
                bid = &depth.bidQuantity[0];
        }
        if (ask)
            out.cell[r][0] = {true, FormatIntWithCommas(*ask), Tone::Black};
        if (bid)
            out.cell[r][2] = {true, FormatIntWithCommas(*bid), Tone::Black};
    }
    const std::int32_t totalAsk = depth.totals[0], totalBid = depth.totals[1];
    out.drawn[11] = true;
    out.cell[11][0] = {true, FormatIntWithCommas(totalAsk), Tone::Black};
    out.cell[11][2] = {true, FormatIntWithCommas(totalBid), Tone::Black};
    out.cell[11][1] = {true, FormatIntWithCommas(totalBid - totalAsk), OfSign(totalBid - totalAsk)};
    return out;
}

} // namespace board
