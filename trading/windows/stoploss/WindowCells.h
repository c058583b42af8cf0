#pragma once
// Cell writing shared by the trading windows: the three formats of every list (left, centred,
// right, each on one vertically centred line), the heading look, and the sign colours.
#include "controls/grid/GridCtrl.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketRecords.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"

#include <cstring>
#include <cwchar>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace windowcells {

inline constexpr DWORD kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kPageHighlight = RGB(255, 235, 235);

// Red above zero, blue below, black at zero.
inline COLORREF SignColour(long long value)
{
    return value > 0 ? kRed : value < 0 ? kBlue : kBlack;
}
// "매도" in blue for side 61, "매수" in red otherwise.
inline COLORREF SideColour(int side)
{
    return side == 61 ? kBlue : kRed;
}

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

// Cell writes made on a thread other than the one that owns the grid's window. The screens
// bring every change of their worker and display threads onto the user-interface thread, so
// this stays 0; the tests read it.
inline std::atomic<long>& OffThreadCellWrites()
{
    static std::atomic<long> count{0};
    return count;
}

inline void Put(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format,
                COLORREF colour = kBlack)
{
    if (grid.m_hWnd && ::GetWindowThreadProcessId(grid.m_hWnd, nullptr) != ::GetCurrentThreadId())
        ++OffThreadCellWrites();
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
    grid.SetCellTextColour(row, col, colour);
}

// One unfilled order in eight cells from column `first`: number, short code, kind (blue for a
// sell, red for a buy), type, price ("%.2lf" for a domestic code, else the code's own format),
// ordered and unfilled quantity, and the full code.
inline void PutUnfilledOrder(CGridCtrl& grid, int row, int first, const order_data& o)
{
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
        o.side == SIDE_SELL ? kBlue : o.side == SIDE_BUY ? kRed : kBlack);
    Put(grid, row, first + 3, o.price_type == PRICE_TYPE_MARKET ? L"시장가" : L"지정가", kCentre);
    Put(grid, row, first + 4, price, kRight);
    Put(grid, row, first + 5, FormatIntWithCommas(o.order_quantity), kRight);
    Put(grid, row, first + 6, FormatIntWithCommas(o.quantity), kRight);
    Put(grid, row, first + 7, std::wstring(o.code, o.code + strnlen(o.code, sizeof o.code)), kRight);
}

struct Column {
    const wchar_t* title;
    int width;
};

// A list with one heading row: titles centred, white on dark grey, rows of `rowHeight`.
inline void SetUpList(CGridCtrl& grid, HWND parent, UINT id, int gridId, const std::vector<Column>& columns,
                      int rowHeight = 20, COLORREF headingBack = RGB(100, 100, 100),
                      COLORREF headingText = RGB(255, 255, 255))
{
    grid.SubclassDlgItem(id, parent);
    grid.SetGridId(gridId);
    grid.SetEditable(FALSE);
    DisableGridSelection(grid);
    grid.SetColumnCount(static_cast<int>(columns.size()));
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetRowHeight(0, rowHeight);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid.SetColumnWidth(c, columns[c].width);
        Put(grid, 0, c, columns[c].title, kCentre, headingText);
        grid.SetCellBackColour(0, c, headingBack);
    }
}

// A one-row title bar: `left` at the left, `right` (optional) right-aligned in its own colour.
inline void SetUpTitleBar(CGridCtrl& grid, HWND parent, UINT id, const std::wstring& left,
                          const std::wstring& right = {}, COLORREF rightColour = RGB(255, 50, 50))
{
    grid.SubclassDlgItem(id, parent);
    grid.SetEditable(FALSE);
    DisableGridSelection(grid);
    grid.SetGridLines(GVL_NONE);
    grid.SetRowCount(1);
    grid.SetColumnCount(right.empty() ? 1 : 2);
    RECT rc{};
    ::GetClientRect(grid.m_hWnd, &rc);
    const int width = static_cast<int>(rc.right - rc.left);
    grid.SetRowHeight(0, static_cast<int>(rc.bottom - rc.top));
    const int half = right.empty() ? width : width / 2;
    grid.SetColumnWidth(0, half);
    Put(grid, 0, 0, left, kLeft);
    grid.SetCellBackColour(0, 0, RGB(220, 220, 220));
    if (!right.empty()) {
        grid.SetColumnWidth(1, width - half);
        Put(grid, 0, 1, right, kRight, rightColour);
        grid.SetCellBackColour(0, 1, RGB(220, 220, 220));
    }
}

} // namespace windowcells
