#pragma once
// One unfilled order as a list row: the unfilled-orders window and the unfilled page of 1203
// both show it.
#include "controls/grid/CellKit.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace unfilled {

// An unfilled order's kind: "매도주문", "매도정정", "매수주문", "매수정정", or empty for another
// side or kind.
inline std::wstring OrderKindText(int side, int action)
{
    if (side != SIDE_SELL && side != SIDE_BUY)
        return {};
    const wchar_t* what = action == ORDER_ACTION_NEW ? L"주문" : action == ORDER_ACTION_MODIFY ? L"정정" : nullptr;
    if (!what)
        return {};
    return std::wstring(side == SIDE_SELL ? L"매도" : L"매수") + what;
}

// One unfilled order in eight cells from column `first`: number, short code, kind (blue for a
// sell, red for a buy), type, price ("%.2lf" for a domestic code, else the code's own format),
// ordered and unfilled quantity, and the full code.
inline void PutUnfilledOrder(CGridCtrl& grid, int row, int first, const order_data& o)
{
    using namespace cellkit;
    std::wstring price;
    if (GetMarketKind(o.code) == MARKET_DOMESTIC) {
        wchar_t text[32];
        std::swprintf(text, 32, L"%.2lf", o.price);
        price = text;
    } else {
        FormatPrice(o.code, price, PriceToUnits(o.code, o.price));
    }
    Put(grid, row, first, std::to_wstring(OrderNumberValue(o.order_number)), kRight);
    Put(grid, row, first + 1, ShortCode(o.code), kCentre);
    Put(grid, row, first + 2, OrderKindText(o.side, o.action), kCentre,
        o.side == SIDE_SELL  ? kBlue
        : o.side == SIDE_BUY ? kRed
                             : kBlack);
    Put(grid, row, first + 3, o.price_type == PRICE_TYPE_MARKET ? L"시장가" : L"지정가", kCentre);
    Put(grid, row, first + 4, price, kRight);
    Put(grid, row, first + 5, FormatIntWithCommas(o.order_quantity), kRight);
    Put(grid, row, first + 6, FormatIntWithCommas(o.quantity), kRight);
    Put(grid, row, first + 7, std::wstring(o.code, o.code + strnlen(o.code, sizeof o.code)), kRight);
}

} // namespace unfilled
