#include "trading/windows/fills/FillsPages.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketRecords.h"
#include "core/market/PriceHelpers.h"
#include "controls/grid/CellKit.h"
#include "trading/windows/unfilled/UnfilledOrderRow.h"

#include <cstring>
#include <cwchar>

using namespace cellkit;
using unfilled::PutUnfilledOrder;

namespace {

std::wstring Wide(const char* text, std::size_t width)
{
    return std::wstring(text, text + strnlen(text, width));
}

std::wstring Price(const char* code, double price)
{
    std::wstring out;
    FormatPrice(code, out, PriceToUnits(code, price));
    return out;
}

} // namespace

// ---------------------------------------------------------------- fills

void CVEXAL1203Page1::Init(HWND parent, UINT id, int gridId)
{
    const Column columns[] = {{L"주문번호", 90}, {L"종목", 90},     {L"구분", 50}, {L"체결수량", 70},
                              {L"체결가", 90},   {L"체결시간", 80}, {L"", 0}};
    BindGrid(m_grid, parent, id, {.gridId = gridId});
    SetHeadingRow(m_grid, columns, kDarkHeading);
}

void CVEXAL1203Page1::Clear()
{
    m_grid.HighlightRow(-1, 0);
    m_grid.SetRowCount(1);
    m_nRows = 0;
    m_grid.Refresh();
}

int CVEXAL1203Page1::Append(const std::vector<fills_list_row>& rows)
{
    const int first = m_grid.GetRowCount();
    m_grid.SetRowCount(first + static_cast<int>(rows.size()));
    int r = first;
    for (const fills_list_row& f : rows) {
        m_grid.SetRowHeight(r, 20);
        Put(m_grid, r, kColNumber, std::to_wstring(OrderNumberValue(f.order_number)), kRight);
        Put(m_grid, r, kColCode, ShortCode(f.code), kCentre);
        Put(m_grid, r, kColSide, f.side == SIDE_SELL ? L"매도" : L"매수", kCentre, SideColour(f.side));
        Put(m_grid, r, kColQuantity, FormatIntWithCommas(f.quantity), kRight);
        Put(m_grid, r, kColPrice, Price(f.code, f.price), kRight);
        Put(m_grid, r, kColTime, Wide(f.time, sizeof f.time), kCentre);
        Put(m_grid, r, kColFullCode, Wide(f.code, sizeof f.code), kCentre);
        ++r;
    }
    m_nRows += rows.size();
    m_grid.Refresh();
    return first;
}

// ---------------------------------------------------------------- unfilled orders

void CVEXAL1203Page2::Init(HWND parent, UINT id, int gridId)
{
    const Column columns[] = {{L"", 24},       {L"주문#", 70},  {L"종목코드", 80}, {L"구분", 70}, {L"유형", 60},
                              {L"주문가", 80}, {L"주문량", 60}, {L"미체결", 60},   {L"", 0}};
    BindGrid(m_grid, parent, id, {.gridId = gridId});
    SetHeadingRow(m_grid, columns, kDarkHeading);
    m_grid.SetCellCheckBox(0, kColCheck, 0);
}

void CVEXAL1203Page2::Fill(const std::vector<order_data>& orders)
{
    m_grid.HighlightRow(-1, 0);
    m_grid.ClearCheckBoxes();
    m_grid.SetCellCheckBox(0, kColCheck, 0);
    m_grid.SetRowCount(static_cast<int>(orders.size()) + 1);
    int r = 1;
    for (const order_data& o : orders) {
        m_grid.SetRowHeight(r, 20);
        m_grid.SetCellCheckBox(r, kColCheck, 0);
        PutUnfilledOrder(m_grid, r, kColNumber, o);
        ++r;
    }
    m_grid.Refresh();
}

// ---------------------------------------------------------------- balances

void CVEXAL1203Page3::Init(HWND parent, UINT id, int gridId)
{
    const Column columns[] = {{L"", 24},          {L"종목", 70},      {L"구분", 40},     {L"수량", 50},
                              {L"평균단가", 70},  {L"현재가", 70},    {L"평가손익", 90}, {L"수익률", 60},
                              {L"평가금액", 110}, {L"매입금액", 110}, {L"", 0}};
    BindGrid(m_grid, parent, id, {.gridId = gridId});
    SetHeadingRow(m_grid, columns, kDarkHeading);
    m_grid.SetCellCheckBox(0, kColCheck, 0);
}

void CVEXAL1203Page3::Rebuild(const std::vector<tag_pk_myposition_list>& rows)
{
    std::map<std::string, tag_pk_myposition_list> positions;
    for (const auto& row : rows)
        if (row.quantity > 0)
            positions[std::string(row.code, strnlen(row.code, sizeof row.code))] = row;
    {
        std::lock_guard lock(m_Lock);
        m_Positions = positions;
    }
    m_grid.HighlightRow(-1, 0);
    m_grid.ClearCheckBoxes();
    m_grid.SetCellCheckBox(0, kColCheck, 0);
    m_grid.SetRowCount(static_cast<int>(positions.size()) + 1);
    int r = 1;
    for (const auto& [code, p] : positions) {
        const char* c = code.c_str();
        m_grid.SetRowHeight(r, 20);
        for (int col = 0; col < kColumns; ++col)
            m_grid.SetCellText(r, col, L"");
        m_grid.SetCellCheckBox(r, kColCheck, 0);
        Put(m_grid, r, kColCode, ShortCode(c), kCentre);
        Put(m_grid, r, kColSide, p.side == SIDE_SELL ? L"매도" : L"매수", kCentre, SideColour(p.side));
        Put(m_grid, r, kColQuantity, FormatIntWithCommas(p.quantity), kRight);
        Put(m_grid, r, kColAverage, Price(c, p.average_price), kRight);
        Put(m_grid, r, kColFullCode, std::wstring(code.begin(), code.end()), kCentre);
        ++r;
    }
    m_grid.Refresh();
}

std::optional<tag_pk_myposition_list> CVEXAL1203Page3::FindPosition(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Positions.find(code);
    if (it == m_Positions.end())
        return std::nullopt;
    return it->second;
}

int CVEXAL1203Page3::FindRowByCode(const std::string& code)
{
    const std::wstring wide(code.begin(), code.end());
    for (int r = 1; r < m_grid.GetRowCount(); ++r)
        if (m_grid.GetCellText(r, kColFullCode) == wide)
            return r;
    return -1;
}

std::vector<std::string> CVEXAL1203Page3::Codes() const
{
    std::lock_guard lock(m_Lock);
    std::vector<std::string> codes;
    for (const auto& [code, p] : m_Positions)
        codes.push_back(code);
    return codes;
}
