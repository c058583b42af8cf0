#include "screens/admin/Holdings.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/RequestLists.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace admin {

using namespace cellkit;

const wchar_t* SideText(std::int32_t side)
{
    return side == 61 ? L"매도" : side == 62 ? L"매수" : L"";
}

void BlankRows(CGridCtrl& grid, int firstRow)
{
    for (int r = firstRow; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            grid.SetCellText(r, c, L"");
}

void SetSignedCell(CGridCtrl& grid, int row, int col, std::int64_t value)
{
    grid.SetCellText(row, col, FormatInt64WithCommas(value));
    grid.SetCellFormat(row, col, kRight);
    grid.SetCellTextColour(row, col, SignColour(value));
}

namespace {

// A domestic product of kind 106 shows whole prices; every other code its own price format.
std::wstring PriceText(const char* code, double price, bool rounded)
{
    if (GetProductKind(code) == 106)
        return FormatWithCommas(price);
    std::wstring text;
    FormatPrice(code, text, rounded ? PriceToUnits(code, price) : PriceToUnitsTruncated(code, price));
    return text;
}

} // namespace

bool ShowHoldings(CGridCtrl& grid, const ReceivedPacket& reply, const HoldingsLayout& layout)
{
    const auto holdings = ReadAdminAccountQueryReply(reply.data(), reply.size());
    if (!holdings)
        return false;
    const int firstRow = layout.firstRow;
    const bool colourSide = layout.colourSide;
    std::vector<tag_pka1602bodydata> rows = holdings->rows.ToVector();
    for (auto& r : rows)
        r.code[sizeof r.code - 1] = '\0';
    // Byte-wise, as unsigned characters (what std::string's comparison does).
    std::stable_sort(rows.begin(), rows.end(), [](const tag_pka1602bodydata& a, const tag_pka1602bodydata& b) {
        return std::string(a.code) < std::string(b.code);
    });
    grid.SetRowCount(firstRow + static_cast<int>(rows.size()));
    BlankRows(grid, firstRow);
    int row = firstRow;
    for (const tag_pka1602bodydata& h : rows) {
        grid.SetRowHeight(row, 20);
        grid.SetCellText(row, 0, ShortCode(h.code));
        grid.SetCellAuxText(row, 0, CodeDisplayName(h.code));
        grid.SetCellFormat(row, 0, kCentre);
        grid.SetCellText(row, 1, SideText(h.side));
        grid.SetCellFormat(row, 1, kCentre);
        grid.SetCellTextColour(row, 1, !colourSide ? kBlack : h.side == 61 ? kBlue : h.side == 62 ? kRed : kBlack);
        grid.SetCellText(row, 2, FormatIntWithCommas(h.quantity));
        grid.SetCellFormat(row, 2, kRight);
        grid.SetCellText(row, 3, PriceText(h.code, h.average_price, false));
        grid.SetCellFormat(row, 3, kRight);
        SetSignedCell(grid, row, 4, h.valuation);
        wchar_t rate[400]; // room for any double in %.2lf
        std::swprintf(rate, 400, L"%.2lf", h.rate);
        grid.SetCellText(row, 5, rate);
        grid.SetCellFormat(row, 5, kRight);
        grid.SetCellTextColour(row, 5, h.rate > 0 ? kRed : h.valuation < 0 ? kBlue : kBlack);
        grid.SetCellText(row, 6, PriceText(h.code, h.current_price, true));
        grid.SetCellFormat(row, 6, kRight);
        ++row;
    }
    grid.SetColumnWidth(layout.narrowColumn, rows.size() > layout.narrowAbove ? layout.narrowWidth : layout.wideWidth);
    grid.ResetScrollBars();
    grid.Refresh();
    return true;
}

} // namespace admin
