#include "trading/ladder/tabs/LadderTabs.h"

#include "controls/grid/GridMessages.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/tabs/TabText.h"

using namespace tabtext;

namespace {

constexpr int kRowHeight = 20;
constexpr COLORREF kNameBack = 0xE6E6FF;

bool IsStock(const std::string& code)
{
    return !code.empty() && GetProductKind(code.c_str()) == PRODUCT_STOCK_FUTURES;
}

} // namespace

BEGIN_MESSAGE_MAP(CVEXAL1201Page1_2, CDomesticTabPage)
    ON_MESSAGE(UM_GRID2030_CLICK, &CVEXAL1201Page1_2::OnListClick)
    ON_CBN_SELCHANGE(IDC_TAB_STOCK_MONTHS, &CVEXAL1201Page1_2::OnMonthSelChange)
END_MESSAGE_MAP()

CVEXAL1201Page1_2::CVEXAL1201Page1_2() : CDomesticTabPage(IDD_TAB_1201_STOCK_FUTURES)
{
    CGridCtrl::RegisterWindowClass();
}

BOOL CVEXAL1201Page1_2::OnInitDialog()
{
    CDomesticTabPage::OnInitDialog();
    m_nSelecting = 0;
    m_comboMonths.SubclassDlgItem(IDC_TAB_STOCK_MONTHS, this);
    SetUpGrid(m_gridList, IDC_TAB_STOCK_LIST, 2030, 0xDCDCDC);
    FitToPage(*this, m_gridList);
    m_gridList.SetRowCount(1);
    m_gridList.SetColumnCount(2);
    m_gridList.SetRowHeight(0, kRowHeight);
    m_gridList.SetColumnWidth(0, 71);
    m_gridList.SetColumnWidth(1, 87);
    m_gridList.SetCellFormat(0, 0, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    m_gridList.GetWindowRect(&m_rcList);
    ScreenToClient(&m_rcList);
    const std::string start = StartCode();
    const int month = IsStock(start) ? GetExpiryMonth(start.c_str()) : 0;
    int sel = 0;
    if (const CMasterCodeStore* store = Codes()) {
        const auto& months = store->StockFuturesMonths();
        for (std::size_t i = 0; i < months.size(); ++i) {
            m_comboMonths.AddString(MonthText(months[i]).c_str());
            if (IsStock(start) && months[i] == month && sel == 0)
                sel = static_cast<int>(i);
        }
    }
    m_comboMonths.SetCurSel(m_comboMonths.GetCount() > 0 ? sel : -1);
    FillStockFuturesList(sel);
    if (IsStock(start)) {
        HighlightStockFuturesRow(start);
        TakeStartCode(start);
    }
    AdjustListColumns();
    return TRUE;
}

std::string CVEXAL1201Page1_2::CodeAtRow(int row) const
{
    const CMasterCodeStore* store = Codes();
    if (!store || row < 0)
        return {};
    const auto& group = store->StockFuturesGroup(m_comboMonths.GetCurSel());
    return row < static_cast<int>(group.size()) ? CodeOf(group[static_cast<std::size_t>(row)]) : std::string();
}

void CVEXAL1201Page1_2::FillStockFuturesList(int month)
{
    const CMasterCodeStore* store = Codes();
    const auto* group = store ? &store->StockFuturesGroup(month) : nullptr;
    const int rows = group ? static_cast<int>(group->size()) : 0;
    m_gridList.SetRowCount(rows);
    m_gridList.ClearDrawValues();
    for (int r = 0; r < rows; ++r) {
        const std::wstring name = MasterRecordShortName((*group)[static_cast<std::size_t>(r)]);
        m_gridList.SetCellText(r, 1, L"");
        if (name.empty())
            continue;
        m_gridList.SetCellText(r, 0, name);
        m_gridList.SetCellFormat(r, 0, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        m_gridList.SetCellBackColour(r, 0, kNameBack);
        m_gridList.SetRowHeight(r, kRowHeight);
    }
    m_gridList.Invalidate();
}

void CVEXAL1201Page1_2::AdjustListColumns()
{
    RECT rect{};
    m_gridList.GetClientRect(&rect);
    const bool scrolls = kRowHeight * m_gridList.GetRowCount() > rect.bottom;
    m_gridList.SetColumnWidth(0, 71);
    m_gridList.SetColumnWidth(1, scrolls ? 87 : 104);
    m_gridList.Invalidate();
}

void CVEXAL1201Page1_2::OnLadderResized(int grown)
{
    // The list is not capped: it only ever shows whole 17-pixel steps more.
    const int bottom = m_rcList.bottom + 17 * (grown / 17);
    m_gridList.MoveWindow(m_rcList.left, m_rcList.top, m_rcList.right - m_rcList.left, bottom - m_rcList.top, TRUE);
    AdjustListColumns();
}

void CVEXAL1201Page1_2::OnMonthChanged()
{
    const int k = m_comboMonths.GetCurSel();
    const std::string current = m_pOwnerFrame ? m_pOwnerFrame->GetCurrentCode() : std::string();
    std::string found;
    if (IsStock(current)) {
        if (const CMasterCodeStore* store = Codes()) {
            const auto& group = store->StockFuturesGroup(k);
            // The same underlying (characters 5 and 6 of the code) in the new month.
            for (const auto& r : group)
                if (current.size() >= 6 && CodeOf(r).size() >= 6 && CodeOf(r).substr(4, 2) == current.substr(4, 2)) {
                    found = CodeOf(r);
                    break;
                }
            if (found.empty() && !group.empty())
                found = CodeOf(group.front());
        }
    }
    FillStockFuturesList(k);
    RebuildOrderMarks();
    BroadcastPositions();
    AdjustListColumns();
    if (!found.empty())
        SelectStockFuturesCode(found);
}

void CVEXAL1201Page1_2::SelectCode(const std::string& code)
{
    m_nSelecting = 1;
    if (IsStock(code))
        SelectStockFuturesCode(code);
    m_nSelecting = 0;
}

void CVEXAL1201Page1_2::SelectStockFuturesCode(const std::string& code)
{
    if (code.empty() || !ConfirmCodeChange(code))
        return;
    int index = 0;
    if (const CMasterCodeStore* store = Codes()) {
        const auto& months = store->StockFuturesMonths();
        const int month = GetExpiryMonth(code.c_str());
        for (std::size_t i = 0; i < months.size(); ++i)
            if (months[i] == month) {
                index = static_cast<int>(i);
                break;
            }
    }
    if (index != m_comboMonths.GetCurSel()) {
        m_comboMonths.SetCurSel(index);
        FillStockFuturesList(index);
        RebuildOrderMarks();
        BroadcastPositions();
    }
    FinishSelection(code, {L"[1201] 호가클릭 주문 - 주식선물", 1, false, false},
                    [this, code] { HighlightStockFuturesRow(code); });
}

void CVEXAL1201Page1_2::HighlightStockFuturesRow(const std::string& code)
{
    if (!IsStock(code) || FindStockFuturesMonthIndex(code.c_str()) != m_comboMonths.GetCurSel())
        return;
    BoardPosition at;
    LocateCodeInBoard(code.c_str(), at);
    if (at.row < 0 || at.row >= m_gridList.GetRowCount())
        return;
    m_gridList.HighlightClickedCell(at.row, 1);
    if (m_nSelecting)
        m_gridList.ScrollToRow(at.row);
}

void CVEXAL1201Page1_2::ShowPositions(const std::string& account, const PositionStore& positions)
{
    for (int r = 0; r < m_gridList.GetRowCount(); ++r)
        m_gridList.SetCellText(r, 1, L"");
    for (const auto& [code, held] : HeldOfAccount(account, positions)) {
        if (!IsStock(code))
            continue;
        for (int r = 0; r < m_gridList.GetRowCount(); ++r)
            if (CodeAtRow(r) == code)
                ShowHeld(m_gridList, r, 1, held);
    }
    m_gridList.Invalidate();
}

void CVEXAL1201Page1_2::UpdateUnfilledMarks(const std::string& account, const OrderStore& orders)
{
    m_gridList.ClearDrawValues();
    for (const auto& [code, mark] : MarksOfAccount(account, orders)) {
        if (!IsStock(code))
            continue;
        for (int r = 0; r < m_gridList.GetRowCount(); ++r)
            if (CodeAtRow(r) == code)
                m_gridList.SetCellDrawValue(1, r, mark);
    }
    m_gridList.Invalidate();
}

void CVEXAL1201Page1_2::ResetSelection()
{
    if (m_comboMonths.GetCount() > 0)
        m_comboMonths.SetCurSel(0);
    const int row = m_gridList.GetClickedCell().row;
    m_gridList.ClearClickedCell();
    if (row >= 0 && row < m_gridList.GetRowCount()) {
        m_gridList.SetCellBackColour(row, 1, 0xFFFFFF);
        m_gridList.SetCellBackColour(row, 0, kNameBack);
    }
    m_gridList.Invalidate();
}

LRESULT CVEXAL1201Page1_2::OnListClick(WPARAM, LPARAM row)
{
    const std::string code = CodeAtRow(static_cast<int>(row));
    if (!code.empty())
        SelectStockFuturesCode(code);
    return 0;
}
