#include "trading/ladder/tabs/LadderTabs.h"

#include "controls/grid/GridMessages.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderStore.h"
#include "trading/orders/PositionStore.h"
#include "trading/ladder/tabs/TabText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace tabtext;

namespace {

constexpr COLORREF kStrikeBack = 0xE6E6E6;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kRowHeight = 20;
constexpr int kResizeStep = 17;

std::wstring StrikeText(double strike)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", strike);
    return text;
}

// Characters 9 to 11 of an option code, counted from 1; a last digit 2 or 7 is half a point.
double StrikeFromCode(const std::string& code)
{
    if (code.size() < 11)
        return 0;
    double strike = 0;
    for (int i = 8; i < 11; ++i)
        strike = strike * 10 + (std::isdigit(static_cast<unsigned char>(code[i])) ? code[i] - '0' : 0);
    return strike + (code[10] == '2' || code[10] == '7' ? 0.5 : 0.0);
}

} // namespace

CVEXAL1201Page1_1::CVEXAL1201Page1_1()
    : CStrikeTabPage({IDD_TAB_1201_FUTURES_OPTIONS, 0, IDC_TAB_FUTURES_MONTHS, IDC_TAB_OPTION_MONTHS,
                      IDC_TAB_FUTURES_CELL, IDC_TAB_STRIKE_BOARD, 2009, 2010, UM_GRID2009_CLICK, UM_GRID2010_CLICK,
                      L"콜", L"풋", PRODUCT_INDEX_FUTURES, PRODUCT_INDEX_OPTIONS, L"[1201] 호가클릭 주문 - 지수선물",
                      L"[1201] 호가클릭 주문 - 지수옵션", true})
{
}

CVEXAL1201Page1_3::CVEXAL1201Page1_3()
    : CStrikeTabPage({IDD_TAB_1201_MINI, 2, IDC_TAB_MINI_FUTURES_MONTHS, IDC_TAB_MINI_OPTION_MONTHS,
                      IDC_TAB_MINI_FUTURES_CELL, IDC_TAB_MINI_BOARD, 2032, 2033, UM_GRID2032_CLICK, UM_GRID2033_CLICK,
                      L"미니콜", L"미니풋", PRODUCT_MINI_FUTURES, PRODUCT_MINI_OPTIONS,
                      L"[1201] 호가클릭 주문 - 미니선물", L"[1201] 호가클릭 주문 - 미니옵션", false})
{
}

CStrikeTabPage::CStrikeTabPage(const Params& params) : CDomesticTabPage(params.templateId), m_Params(params)
{
    CGridCtrl::RegisterWindowClass();
}

// ---------------------------------------------------------------- the page's data

bool CStrikeTabPage::IsFutures(const std::string& code) const
{
    return !code.empty() && GetProductKind(code.c_str()) == m_Params.futuresKind;
}

bool CStrikeTabPage::IsOption(const std::string& code) const
{
    return !code.empty() && GetProductKind(code.c_str()) == m_Params.optionKind;
}

const std::vector<int32_t>& CStrikeTabPage::FuturesMonths() const
{
    static const std::vector<int32_t> none;
    const CMasterCodeStore* store = Codes();
    if (!store)
        return none;
    return m_Params.futuresKind == PRODUCT_INDEX_FUTURES ? store->IndexFuturesMonths() : store->MiniFuturesMonths();
}

const std::vector<int32_t>& CStrikeTabPage::OptionMonths() const
{
    static const std::vector<int32_t> none;
    const CMasterCodeStore* store = Codes();
    if (!store)
        return none;
    return m_Params.optionKind == PRODUCT_INDEX_OPTIONS ? store->IndexOptionMonths() : store->MiniOptionMonths();
}

const std::vector<double>& CStrikeTabPage::Strikes(int month) const
{
    static const std::vector<double> none;
    const CMasterCodeStore* store = Codes();
    if (!store || month < 0 || month >= static_cast<int>(OptionMonths().size()))
        return none;
    return m_Params.optionKind == PRODUCT_INDEX_OPTIONS ? store->IndexOptionStrikes(month)
                                                        : store->MiniOptionStrikes(month);
}

std::string CStrikeTabPage::FuturesCodeOfMonth(int index) const
{
    const CMasterCodeStore* store = Codes();
    if (!store)
        return {};
    return CodeOf(m_Params.futuresKind == PRODUCT_INDEX_FUTURES ? store->FindByMonthA(index)
                                                                : store->FindByMonthB(index));
}

std::string CStrikeTabPage::OptionCode(int month, int right, double strike) const
{
    const CMasterCodeStore* store = Codes();
    if (!store)
        return {};
    return CodeOf(m_Params.optionKind == PRODUCT_INDEX_OPTIONS ? store->FindOptionByStrike(right, month, strike)
                                                               : store->FindMiniOptionByStrike(right, month, strike));
}

int CStrikeTabPage::OptionMonthIndex(const std::string& code) const
{
    return m_Params.optionKind == PRODUCT_INDEX_OPTIONS ? FindIndexOptionMonthIndex(code.c_str())
                                                        : FindMiniOptionMonthIndex(code.c_str());
}

// ---------------------------------------------------------------- start-up

BOOL CStrikeTabPage::OnInitDialog()
{
    CDomesticTabPage::OnInitDialog();
    m_nSelecting = 0;
    m_comboFutures.SubclassDlgItem(m_Params.futuresMonths, this);
    m_comboOptions.SubclassDlgItem(m_Params.optionMonths, this);
    InitGrids();
    InitProductLists();
    return TRUE;
}

void CStrikeTabPage::InitGrids()
{
    SetUpGrid(m_gridFutures, m_Params.futuresCell, m_Params.futuresGridId, 0xFAECF3);
    m_gridFutures.SetRowCount(1);
    m_gridFutures.SetColumnCount(1);
    m_gridFutures.SetRowHeight(0, 19);
    m_gridFutures.SetColumnWidth(0, std::min(58, FitToPage(*this, m_gridFutures) - 2));
    m_gridFutures.SetCellFormat(0, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_gridFutures.SetCellText(0, 0, L"");

    SetUpGrid(m_gridBoard, m_Params.board, m_Params.boardGridId, 0xDCDCDC);
    FitToPage(*this, m_gridBoard);
    m_gridBoard.SetRowCount(3);
    m_gridBoard.SetColumnCount(3);
    m_gridBoard.SetColumnWidth(0, 60);
    m_gridBoard.SetColumnWidth(1, 51);
    m_gridBoard.SetColumnWidth(2, 60);
    m_gridBoard.SetRowHeight(0, kRowHeight);
    m_gridBoard.SetRowHeight(1, kRowHeight);
    m_gridBoard.SetFixedRowsBackColour(2);
    m_gridBoard.MergeCells(CCellRange(0, 1, 1, 1));
    const struct {
        int row, col;
        const wchar_t* text;
    } headings[] = {{0, 0, m_Params.callHeading},
                    {0, 1, L"행사가"},
                    {0, 2, m_Params.putHeading},
                    {1, 0, L"현재가"},
                    {1, 2, L"현재가"}};
    for (const auto& h : headings) {
        m_gridBoard.SetCellText(h.row, h.col, h.text);
        m_gridBoard.SetCellFormat(h.row, h.col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    m_gridBoard.SetCellBackColour(0, 0, 0xE6E6FF);
    m_gridBoard.SetCellBackColour(0, 2, 0xFFE6E6);
}

void CStrikeTabPage::InitProductLists()
{
    m_gridBoard.GetWindowRect(&m_rcBoard);
    ScreenToClient(&m_rcBoard);

    std::string start = StartCode();
    const bool own = IsFutures(start) || IsOption(start);
    if (!own)
        start = FuturesCodeOfMonth(0);
    const int month = start.empty() ? 0 : GetExpiryMonth(start.c_str());

    m_comboFutures.ResetContent();
    int futuresSel = 0;
    const auto& futures = FuturesMonths();
    for (std::size_t i = 0; i < futures.size(); ++i) {
        m_comboFutures.AddString(MonthText(futures[i]).c_str());
        if (IsFutures(start) && futures[i] == month && futuresSel == 0)
            futuresSel = static_cast<int>(i);
    }
    m_comboFutures.SetCurSel(futures.empty() ? -1 : futuresSel);

    m_comboOptions.ResetContent();
    int optionSel = 0;
    const auto& options = OptionMonths();
    for (std::size_t i = 0; i < options.size(); ++i) {
        m_comboOptions.AddString(MonthText(options[i]).c_str());
        if (IsOption(start) && options[i] == month && optionSel == 0)
            optionSel = static_cast<int>(i);
    }
    m_comboOptions.SetCurSel(options.empty() ? -1 : optionSel);

    FillStrikeBoard();
    if (IsOption(start))
        HighlightOptionCell(start);
    else if (IsFutures(start))
        HighlightFuturesCell(start);
    if (own && (IsOption(start) || IsFutures(start)))
        TakeStartCode(start);
    AdjustBoardColumns();
}

// ---------------------------------------------------------------- the board

void CStrikeTabPage::FillStrikeBoard()
{
    const int m = m_comboOptions.GetCurSel();
    const std::vector<double> strikes = Strikes(m);
    const int n = static_cast<int>(strikes.size());
    m_gridBoard.SetRowCount(n + 2);
    m_gridBoard.ClearDrawValues();
    m_nNearestRow = m_nPrevNearestRow = -1;
    for (int i = 0; i < n; ++i) {
        const int r = i + 2;
        m_gridBoard.SetRowHeight(r, kRowHeight);
        for (int c : {0, 2}) {
            m_gridBoard.SetCellText(r, c, L"");
            m_gridBoard.SetCellBackColour(r, c, kWhite);
        }
        m_gridBoard.SetCellText(r, 1, StrikeText(strikes[static_cast<std::size_t>(n - 1 - i)]));
        m_gridBoard.SetCellFormat(r, 1, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_gridBoard.SetCellBackColour(r, 1, kStrikeBack);
    }
    const std::string code = m_pOwnerFrame ? m_pOwnerFrame->GetCurrentCode() : std::string();
    if (IsFutures(code) || IsOption(code))
        MarkNearestStrike(m_pOwnerFrame->GetCurrentPrice());
    else
        ClearHighlight();
    m_gridBoard.Invalidate();
}

void CStrikeTabPage::AdjustBoardColumns()
{
    RECT rect{};
    m_gridBoard.GetClientRect(&rect);
    // A vertical scroll bar takes its width from the three columns.
    const bool scrolls = kRowHeight * m_gridBoard.GetRowCount() > rect.bottom;
    const int widths[2][3] = {{60, 51, 60}, {54, 46, 54}};
    for (int c = 0; c < 3; ++c)
        m_gridBoard.SetColumnWidth(c, widths[scrolls][c]);
    m_gridBoard.Invalidate();
}

void CStrikeTabPage::OnLadderResized(int grown)
{
    const int bottom = std::min<int>(m_rcBoard.bottom + kResizeStep * (grown / kResizeStep),
                                     kRowHeight * m_gridBoard.GetRowCount() + 55);
    m_gridBoard.MoveWindow(m_rcBoard.left, m_rcBoard.top, m_rcBoard.right - m_rcBoard.left, bottom - m_rcBoard.top,
                           TRUE);
    AdjustBoardColumns();
}

void CStrikeTabPage::PaintStrikeCell(int row, COLORREF colour)
{
    if (row < 2 || row >= m_gridBoard.GetRowCount())
        return;
    m_gridBoard.SetCellBackColour(row, 1, colour);
    m_gridBoard.RedrawCell(row, 1);
}

void CStrikeTabPage::MarkNearestStrike(double price)
{
    int best = -1;
    std::int32_t bestDistance = 999999;
    for (int r = 2; r < m_gridBoard.GetRowCount(); ++r) {
        const std::int32_t d = std::abs(PriceToHundredths(price - ParseNumberText(m_gridBoard.GetCellText(r, 1))));
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    if (m_gridBoard.GetRowCount() <= 0 || best == m_nPrevNearestRow)
        return;
    m_nNearestRow = best;
    if (m_nPrevNearestRow != -1)
        PaintStrikeCell(m_nPrevNearestRow, kStrikeBack);
    if (best != -1)
        PaintStrikeCell(best, kWhite);
    m_nPrevNearestRow = best;
}

void CStrikeTabPage::ClearHighlight()
{
    if (m_gridBoard.GetRowCount() <= 0 || m_nPrevNearestRow == -1)
        return;
    m_nNearestRow = -1;
    PaintStrikeCell(m_nPrevNearestRow, kStrikeBack);
    m_nPrevNearestRow = -1;
}

void CStrikeTabPage::ResetSelection()
{
    m_gridFutures.ClearClickedCell();
    m_gridBoard.ClearClickedCell();
    if (m_comboFutures.GetCount() > 0)
        m_comboFutures.SetCurSel(0);
    if (m_comboOptions.GetCount() > 0)
        m_comboOptions.SetCurSel(0);
}

// ---------------------------------------------------------------- selection

void CStrikeTabPage::SelectCode(const std::string& code)
{
    m_nSelecting = 1;
    if (IsFutures(code))
        SelectFuturesCode(code);
    else if (IsOption(code))
        SelectOptionCode(code);
    m_nSelecting = 0;
}

void CStrikeTabPage::SelectFuturesMonth(int index)
{
    const std::string code = FuturesCodeOfMonth(index);
    if (code.empty() || !ConfirmCodeChange(code))
        return;
    FinishSelection(code, {m_Params.futuresTitle, m_Params.tab, m_Params.marketOrders, true},
                    [this, code] { HighlightFuturesCell(code); });
}

void CStrikeTabPage::SelectFuturesCode(const std::string& code)
{
    if (!ConfirmCodeChange(code))
        return;
    const CMasterCodeStore* store = Codes();
    const int index = !store                                          ? -1
                      : m_Params.futuresKind == PRODUCT_INDEX_FUTURES ? store->FindIndexA(code.c_str())
                                                                      : store->FindIndexB(code.c_str());
    m_comboFutures.SetCurSel(index < 0 ? 0 : index);
    FinishSelection(code, {m_Params.futuresTitle, m_Params.tab, m_Params.marketOrders, true},
                    [this, code] { HighlightFuturesCell(code); });
}

void CStrikeTabPage::SelectOptionCode(const std::string& code)
{
    if (code.empty() || !ConfirmCodeChange(code))
        return;
    const int month = GetExpiryMonth(code.c_str());
    const auto& months = OptionMonths();
    int index = 0;
    for (std::size_t i = 0; i < months.size(); ++i)
        if (months[i] == month)
            index = static_cast<int>(i);
    if (index != m_comboOptions.GetCurSel()) {
        m_comboOptions.SetCurSel(index);
        FillStrikeBoard();
        RebuildOrderMarks();
        BroadcastPositions();
    }
    FinishSelection(code, {m_Params.optionTitle, m_Params.tab, m_Params.marketOrders, false},
                    [this, code] { HighlightOptionCell(code); });
}

void CStrikeTabPage::OnFuturesMonthChanged()
{
    const std::string code = m_pOwnerFrame ? m_pOwnerFrame->GetCurrentCode() : std::string();
    if (IsFutures(code))
        SelectFuturesMonth(m_comboFutures.GetCurSel());
}

void CStrikeTabPage::OnOptionMonthChanged()
{
    const int m = m_comboOptions.GetCurSel();
    const std::string current = m_pOwnerFrame ? m_pOwnerFrame->GetCurrentCode() : std::string();
    std::string found;
    if (IsOption(current)) {
        // The same side and strike in the new month; past its strikes, its highest strike.
        const int right = current.size() > 3 && current[3] == '2' ? 0 : 1;
        const std::vector<double> strikes = Strikes(m);
        if (strikes.size() > 2) {
            const double strike = std::clamp(StrikeFromCode(current), strikes.front(), strikes.back());
            found = OptionCode(m, right, strike);
        }
        if (found.empty() && !strikes.empty())
            found = OptionCode(m, right, strikes.back());
    }
    FillStrikeBoard();
    RebuildOrderMarks();
    BroadcastPositions();
    AdjustBoardColumns();
    if (!found.empty())
        SelectOptionCode(found);
}

void CStrikeTabPage::HighlightFuturesCell(const std::string&)
{
    m_gridBoard.ClearClickedCell();
    m_gridFutures.HighlightClickedCell(0, 0);
}

void CStrikeTabPage::HighlightOptionCell(const std::string& code)
{
    m_gridFutures.ClearClickedCell();
    if (!IsOption(code) || OptionMonthIndex(code) != m_comboOptions.GetCurSel())
        return;
    BoardPosition at;
    LocateCodeInBoard(code.c_str(), at);
    if (at.row < 0)
        return;
    m_gridBoard.HighlightClickedCell(at.row + 2, at.put == 1 ? 2 : 0);
    if (m_nSelecting)
        m_gridBoard.ScrollToRow(at.row + 1);
}

// ---------------------------------------------------------------- marks

std::vector<std::pair<int, int>> CStrikeTabPage::CellsOfOption(const std::string& code)
{
    std::vector<std::pair<int, int>> cells;
    const int m = m_comboOptions.GetCurSel();
    for (int r = 2; r < m_gridBoard.GetRowCount(); ++r) {
        const std::wstring text = m_gridBoard.GetCellText(r, 1);
        const double strike = ParseNumberText(text);
        if (text.empty() || strike == 0)
            continue;
        for (int right : {0, 1})
            if (OptionCode(m, right, strike) == code)
                cells.emplace_back(r, right ? 2 : 0);
    }
    return cells;
}

void CStrikeTabPage::RepaintCells()
{
    m_gridFutures.Invalidate();
    m_gridBoard.Invalidate();
}

void CStrikeTabPage::ShowPositions(const std::string& account, const PositionStore& positions)
{
    m_gridFutures.SetCellText(0, 0, L"");
    for (int r = 2; r < m_gridBoard.GetRowCount(); ++r) {
        m_gridBoard.SetCellText(r, 0, L"");
        m_gridBoard.SetCellText(r, 2, L"");
    }
    const std::string futures = FuturesCodeOfMonth(m_comboFutures.GetCurSel());
    for (const auto& [code, held] : HeldOfAccount(account, positions)) {
        if (code == futures)
            ShowHeld(m_gridFutures, 0, 0, held);
        else if (IsOption(code))
            for (auto [r, c] : CellsOfOption(code))
                ShowHeld(m_gridBoard, r, c, held);
    }
    RepaintCells();
}

void CStrikeTabPage::UpdateUnfilledMarks(const std::string& account, const OrderStore& orders)
{
    m_gridBoard.ClearDrawValues();
    m_gridFutures.SetHeadingMark(-1);
    const std::string futures = FuturesCodeOfMonth(m_comboFutures.GetCurSel());
    for (const auto& [code, mark] : MarksOfAccount(account, orders)) {
        if (code == futures)
            m_gridFutures.SetHeadingMark(mark);
        else if (IsOption(code))
            for (auto [r, c] : CellsOfOption(code))
                m_gridBoard.SetCellDrawValue(c, r, mark);
    }
    RepaintCells();
}

// ---------------------------------------------------------------- messages

LRESULT CStrikeTabPage::OnFuturesClick(WPARAM, LPARAM)
{
    SelectFuturesMonth(m_comboFutures.GetCurSel());
    return 0;
}

LRESULT CStrikeTabPage::OnBoardClick(WPARAM column, LPARAM row)
{
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    if (r < 2 || (c != 0 && c != 2) || r >= m_gridBoard.GetRowCount())
        return 0;
    const double strike = ParseNumberText(m_gridBoard.GetCellText(r, 1));
    const std::string code = OptionCode(m_comboOptions.GetCurSel(), c == 0 ? 0 : 1, strike);
    if (!code.empty())
        SelectOptionCode(code);
    return 0;
}

BOOL CStrikeTabPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (LOWORD(wParam) == m_Params.futuresMonths) {
            OnFuturesMonthChanged();
            return TRUE;
        }
        if (LOWORD(wParam) == m_Params.optionMonths) {
            OnOptionMonthChanged();
            return TRUE;
        }
    }
    return CDomesticTabPage::OnCommand(wParam, lParam);
}

LRESULT CStrikeTabPage::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The two pages on this class differ in their click messages, so they are routed here.
    if (msg == m_Params.futuresClick)
        return OnFuturesClick(wp, lp);
    if (msg == m_Params.boardClick)
        return OnBoardClick(wp, lp);
    return CDomesticTabPage::WindowProc(msg, wp, lp);
}
