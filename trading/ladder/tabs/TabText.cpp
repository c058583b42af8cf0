#include "trading/ladder/tabs/TabText.h"

#include "core/screens/ScreenServices.h"
#include "core/market/MarketRecords.h"
#include "core/screens/ScreenLayout.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderStore.h"
#include "trading/orders/PositionStore.h"

#include <cstdio>
#include <cstring>

namespace tabtext {

std::wstring Wide(const std::string& code)
{
    return std::wstring(code.begin(), code.end());
}

std::string CodeOf(const tag_pk_mastercode& record)
{
    return std::string(record.code, strnlen(record.code, sizeof record.code));
}

std::string CodeOf(const tag_pk_mastercode* record)
{
    return record ? CodeOf(*record) : std::string();
}

std::wstring MonthText(int month)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d월", month);
    return text;
}

std::wstring Grouped(long long value)
{
    std::wstring digits = std::to_wstring(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), L",");
    return value < 0 ? L"-" + digits : digits;
}

std::string StartCode(const CLadderFrame* frame)
{
    if (frame)
        if (const screen_layout_data* row = frame->LayoutRow())
            return std::string(row->code, strnlen(row->code, sizeof row->code));
    return frame && frame->Host() ? frame->Services().Settings().lastCode : std::string();
}

void SetTabLook(CGridCtrl& grid, COLORREF lines)
{
    grid.SetFixedRowCount(0);
    grid.SetFixedColumnCount(0);
    for (auto [r, c] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridDefaultCell* cell = grid.GetDefaultCell(r, c))
            cell->SetBackColour(grid.GetHeadingColour());
    LOGFONTW lf{};
    if (HFONT font = grid.GetListFont())
        ::GetObjectW(font, sizeof lf, &lf);
    if (CGridDefaultCell* cell = grid.GetDefaultCell(FALSE, FALSE))
        cell->SetFont(&lf);
    grid.SetGridLineColor(lines);
}

int FitToPage(CWnd& page, CWnd& control)
{
    RECT rect{};
    control.GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    RECT area{};
    if (HWND tab = ::GetParent(page.m_hWnd))
        ::GetClientRect(tab, &area);
    const int right = area.right > 5 ? area.right - 5 - 1 : rect.right;
    if (rect.right > right && right > rect.left + 10)
        ::SetWindowPos(control.m_hWnd, nullptr, 0, 0, right - rect.left, rect.bottom - rect.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    control.GetWindowRect(&rect);
    return rect.right - rect.left;
}

std::map<std::string, Held> HeldOfAccount(const std::string& account, const PositionStore& positions)
{
    std::map<std::string, Held> out;
    for (const tag_pk_myposition_list& row : positions.RowsOfAccount(account)) {
        const std::string code(row.code, strnlen(row.code, sizeof row.code));
        if (row.quantity > 0 && !out.count(code))
            out[code] = Held{row.quantity, row.side};
    }
    return out;
}

std::map<std::string, int> MarksOfAccount(const std::string& account, const OrderStore& orders)
{
    std::map<std::string, int> out;
    for (const auto& [key, totals] : orders.CopyTotals()) {
        const auto [who, code] = SplitPipeKey(key);
        if (who != account || totals.sell + totals.buy <= 0)
            continue;
        out[code] = totals.sell > 0 && totals.buy > 0 ? 0 : totals.sell > 0 ? 1 : 2;
    }
    return out;
}

void ShowHeld(CGridCtrl& grid, int row, int column, const Held& held)
{
    grid.SetCellText(row, column, Grouped(held.quantity));
    grid.SetCellFormat(row, column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    grid.SetCellTextColour(row, column, held.side == 61 ? 0xFF0000 : 0x0000FF);
}

} // namespace tabtext
