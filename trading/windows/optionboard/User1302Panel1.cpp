#include "trading/windows/optionboard/User1302Panel1.h"

#include "controls/grid/CellKit.h"
#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRowHeight = 20;
constexpr int kGridRows = 100;
using cellkit::kCentre;
constexpr DWORD kTwoLines = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStrikeHighlight = RGB(200, 200, 255);
constexpr COLORREF kSellBack = RGB(206, 219, 239);
constexpr COLORREF kBuyBack = RGB(255, 215, 230);
constexpr COLORREF kSideRowHighlight = RGB(255, 235, 235);

constexpr int kCallWidths[2][7] = {{57, 57, 57, 76, 57, 59, 57}, {52, 52, 52, 70, 52, 54, 52}};
constexpr int kPutWidths[2][7] = {{57, 59, 57, 76, 57, 57, 57}, {52, 54, 52, 70, 52, 52, 52}};
constexpr int kStrikeWidths[2][6] = {{0, 0, 26, 26, 0, 0}, {18, 18, 26, 26, 18, 18}};
constexpr int kGridFrame = 4;

int Sum(const int* widths, int n)
{
    int s = 0;
    for (int i = 0; i < n; ++i)
        s += widths[i];
    return s;
}

std::wstring StrikeText(double strike)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", strike);
    return text;
}

void Header(CGridCtrl& grid, int row, int col, const wchar_t* text, DWORD format = kCentre)
{
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
}

RECT ChildRect(const CWnd& child)
{
    RECT r{};
    ::GetWindowRect(child.GetSafeHwnd(), &r);
    ::MapWindowPoints(nullptr, ::GetParent(child.GetSafeHwnd()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Place(CWnd& child, int left, int top, int width, int height)
{
    ::MoveWindow(child.GetSafeHwnd(), left, top, width, height, TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1302Panel1, CUser1302_1)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CUser1302Panel1::OnInitDialog()
{
    CUser1302_1::OnInitDialog();
    InitGrids();
    return TRUE;
}

void CUser1302Panel1::InitGrids()
{
    const HWND host = m_pHost->GetSafeHwnd();
    const std::uint32_t key = m_pHost->RequesterKey();
    struct {
        CBoardGrid& grid;
        UINT control;
        int gridId;
        int cols;
    } const grids[] = {{m_gridCall, IDC_BOARD_CALLS, 2504, 7},
                       {m_gridStrike, IDC_BOARD_STRIKES, 2503, 6},
                       {m_gridPut, IDC_BOARD_PUTS, 2505, 7}};
    for (const auto& g : grids) {
        cellkit::BindGrid(g.grid, m_hWnd, g.control, {.owner = host, .requesterKey = key, .gridId = g.gridId});
        g.grid.SetColumnCount(g.cols);
        g.grid.SetRowCount(kGridRows);
        g.grid.SetFixedRowCount(2);
        for (int r = 0; r < kGridRows; ++r)
            g.grid.SetRowHeight(r, kRowHeight);
    }
    // Row 0 names the side over all its columns; row 1 the values.
    m_gridCall.MergeCells(CCellRange(0, 0, 0, 6));
    Header(m_gridCall, 0, 0, L"콜옵션");
    m_gridCall.SetCellBackColour(0, 0, RGB(255, 230, 230));
    m_gridPut.MergeCells(CCellRange(0, 0, 0, 6));
    Header(m_gridPut, 0, 0, L"풋옵션");
    m_gridPut.SetCellBackColour(0, 0, RGB(230, 230, 255));
    const wchar_t* callHeads[7] = {L"저가", L"고가", L"시가", L"거래량", L"등락율", L"대비", L"현재가"};
    for (int c = 0; c < 7; ++c) {
        Header(m_gridCall, 1, c, callHeads[c]);
        Header(m_gridPut, 1, 6 - c, callHeads[c]);
    }
    for (int c : {0, 1, 4, 5}) {
        m_gridStrike.MergeCells(CCellRange(0, c, 1, c));
        Header(m_gridStrike, 0, c, c == 0 || c == 5 ? L"매\n도" : L"매\n수", kTwoLines);
    }
    m_gridStrike.SetCellButton(0, 2, L"▼", 2, ::GetSysColor(COLOR_BTNFACE));
    m_gridStrike.SetCellButton(0, 3, L"▲", 3, ::GetSysColor(COLOR_BTNFACE));
    m_gridStrike.MergeCells(CCellRange(1, 2, 1, 3));
    Header(m_gridStrike, 1, 2, L"행사가");
    // The board's geometry is the board-only view: the strike grid between two side grids.
    const int callWidth = Sum(kCallWidths[0], 7) + kGridFrame;
    const int strikeWidth = Sum(kStrikeWidths[0], 6) + kGridFrame;
    RECT client{};
    GetClientRect(&client);
    const int height = client.bottom - 8;
    Place(m_gridCall, 4, 4, callWidth, height);
    Place(m_gridStrike, 4 + callWidth, 4, strikeWidth, height);
    Place(m_gridPut, 4 + callWidth + strikeWidth, 4, callWidth, height);
    SetWidths(0);
    m_bGridsReady = true;
}

void CUser1302Panel1::SetWidths(int mode)
{
    const int m = mode == 1 ? 1 : 0;
    for (int c = 0; c < 7; ++c) {
        m_gridCall.SetColumnWidth(c, kCallWidths[m][c]);
        m_gridPut.SetColumnWidth(c, kPutWidths[m][c]);
    }
    for (int c = 0; c < 6; ++c)
        m_gridStrike.SetColumnWidth(c, kStrikeWidths[m][c]);
}

void CUser1302Panel1::OnSize(UINT, int, int cy)
{
    if (!m_bGridsReady)
        return;
    for (CGridCtrl* grid : {static_cast<CGridCtrl*>(&m_gridCall), static_cast<CGridCtrl*>(&m_gridStrike),
                            static_cast<CGridCtrl*>(&m_gridPut)}) {
        const RECT r = ChildRect(*grid);
        Place(*grid, r.left, r.top, r.right - r.left, std::max(0, cy - static_cast<int>(r.top) - 4));
    }
}

void CUser1302Panel1::LoadStrikes(int monthIndex)
{
    m_Strikes.clear();
    CurrentStoreReader store;
    if (!store || monthIndex < 0 || monthIndex >= static_cast<int>(store->IndexOptionMonths().size()))
        return;
    const std::vector<double>& ascending = store->IndexOptionStrikes(monthIndex);
    m_Strikes.assign(ascending.rbegin(), ascending.rend());
}

void CUser1302Panel1::ApplyViewMode(int mode)
{
    SetWidths(mode);
    if (m_bGridsReady) {
        // The order view narrows each side grid by 36 pixels and widens the strike grid by 72
        // for its four buy and sell columns; each grid keeps its top and height.
        const int m = mode == 1 ? 1 : 0;
        const int call = Sum(kCallWidths[m], 7) + kGridFrame, strike = Sum(kStrikeWidths[m], 6) + kGridFrame,
                  put = Sum(kPutWidths[m], 7) + kGridFrame;
        const RECT r = ChildRect(m_gridCall);
        const int top = r.top, height = r.bottom - r.top;
        Place(m_gridCall, 4, top, call, height);
        Place(m_gridStrike, 4 + call, top, strike, height);
        Place(m_gridPut, 4 + call + strike, top, put, height);
    }
    m_nVisibleRows = mode == 1 ? 11 : 24;
    Recenter();
}

void CUser1302Panel1::CenterOnPrice()
{
    m_nTopIndex = board::CenterTopIndex(m_Strikes, m_pHost->GetCenterPrice(), m_nVisibleRows, m_nTopIndex);
}

void CUser1302Panel1::FillStrikeColumn()
{
    if (m_gridStrike.GetRowCount() > 0 && m_nHighlightRow >= 0) {
        m_gridStrike.SetCellBackColour(m_nHighlightRow, 2, kWhite);
        m_nHighlightRow = m_nPrevHighlightRow = -1;
    }
    const int shown = std::min<int>(m_nVisibleRows, static_cast<int>(m_Strikes.size()));
    m_gridStrike.SetRowCount(shown + kFirstDataRow);
    for (int r = kFirstDataRow; r < shown + kFirstDataRow; ++r) {
        m_gridStrike.SetRowHeight(r, kRowHeight);
        if (m_gridStrike.FindMergedRange(r, 2) < 0)
            m_gridStrike.MergeCells(CCellRange(r, 2, r, 3));
        for (int c = 0; c < 6; ++c) {
            m_gridStrike.SetCellText(r, c, L"");
            m_gridStrike.SetCellFormat(r, c, kCentre);
        }
        for (int c : {0, 5})
            m_gridStrike.SetCellBackColour(r, c, kSellBack);
        for (int c : {1, 4})
            m_gridStrike.SetCellBackColour(r, c, kBuyBack);
        m_gridStrike.SetCellBackColour(r, 2, kWhite);
    }
    for (int i = 0; i < m_nVisibleRows && m_nTopIndex + i < static_cast<int>(m_Strikes.size()); ++i)
        m_gridStrike.SetCellText(i + kFirstDataRow, 2,
                                 StrikeText(m_Strikes[static_cast<std::size_t>(m_nTopIndex + i)]));
    m_gridStrike.Refresh();
}

void CUser1302Panel1::ResetSide(CGridCtrl& grid)
{
    grid.HighlightRow(-1, kSideRowHighlight);
    const int shown = std::min<int>(m_nVisibleRows, static_cast<int>(m_Strikes.size()));
    grid.SetRowCount(shown + kFirstDataRow);
    for (int r = kFirstDataRow; r < shown + kFirstDataRow; ++r)
        grid.SetRowHeight(r, kRowHeight);
}

void CUser1302Panel1::RefreshStrikeWindow()
{
    FillStrikeColumn();
    ResetSide(m_gridCall);
    ResetSide(m_gridPut);
    m_pHost->RedrawBoardSides(true);
}

void CUser1302Panel1::HighlightNearest()
{
    HighlightStrikeRow(FindNearestStrikeRow(m_pHost->GetCenterPrice()));
}

void CUser1302Panel1::Recenter()
{
    CenterOnPrice();
    FillStrikeColumn();
    ShowLegMarkers();
    HighlightNearest();
    ResetSide(m_gridCall);
    ResetSide(m_gridPut);
    m_pHost->RedrawBoardSides(true);
}

int CUser1302Panel1::FindNearestStrikeRow(double price)
{
    const int nearest = board::NearestStrikeIndex(m_Strikes, price);
    if (nearest < 0)
        return -1;
    const std::int32_t want = PriceToHundredths(m_Strikes[static_cast<std::size_t>(nearest)]);
    const int last = std::min(m_nVisibleRows + 1, m_gridStrike.GetRowCount() - 1);
    for (int r = kFirstDataRow; r <= last; ++r) {
        const std::wstring text = m_gridStrike.GetCellText(r, 2);
        if (!text.empty() && PriceToHundredths(ParseNumberText(text)) == want)
            return r;
    }
    return -1;
}

void CUser1302Panel1::HighlightStrikeRow(int row)
{
    if (m_gridStrike.GetRowCount() <= kFirstDataRow || row == m_nPrevHighlightRow)
        return;
    CBoardPaint& paint = m_pHost->Paint();
    if (m_nPrevHighlightRow >= kFirstDataRow && m_nPrevHighlightRow < m_gridStrike.GetRowCount())
        paint.SetBackColour(m_gridStrike, m_nPrevHighlightRow, 2, kWhite);
    if (row >= 0)
        paint.SetBackColour(m_gridStrike, row, 2, kStrikeHighlight);
    m_nHighlightRow = row;
    m_nPrevHighlightRow = row;
}

void CUser1302Panel1::ShowLegMarkers()
{
    const std::string call = m_pHost->LegCode(kCallLeg), put = m_pHost->LegCode(kPutLeg);
    if (call.empty() && put.empty())
        return;
    const int rows = m_gridStrike.GetRowCount();
    for (int r = kFirstDataRow; r < rows; ++r)
        for (int c : {0, 1, 4, 5})
            if (!m_gridStrike.GetCellText(r, c).empty()) {
                m_gridStrike.SetCellText(r, c, L"");
                m_gridStrike.RedrawCell(r, c);
            }
    auto mark = [&](const std::string& code, int col) {
        if (code.empty() || col < 0 || col > 5)
            return;
        const double strike = GetStrikePrice(code.c_str());
        if (strike <= 0 || BoardMonthOf(code.c_str()) != m_pHost->GetSelectedMonth())
            return;
        const auto want = static_cast<long long>(strike * 100 + 0.5);
        for (int r = kFirstDataRow; r < rows; ++r) {
            const std::wstring text = m_gridStrike.GetCellText(r, 2);
            if (!text.empty() && static_cast<long long>(ParseNumberText(text) * 100 + 0.5) == want) {
                m_gridStrike.SetCellText(r, col, L"●");
                m_gridStrike.SetCellFormat(r, col, kCentre);
                m_gridStrike.RedrawCell(r, col);
                return;
            }
        }
    };
    const int callTab = m_pHost->LegTab(kCallLeg), putTab = m_pHost->LegTab(kPutLeg);
    if (callTab == 1 || callTab == 2)
        mark(call, callTab - 1);
    if (putTab == 1 || putTab == 2)
        mark(put, 6 - putTab);
}

void CUser1302Panel1::PickLeg(int col, int row, bool keepTab)
{
    if (row < kFirstDataRow || row >= m_gridStrike.GetRowCount() || col < 0 || col > 5)
        return;
    if (m_gridStrike.GetCellText(row, col) == L"●")
        return;
    const std::wstring strikeText = m_gridStrike.GetCellText(row, 2);
    if (strikeText.empty())
        return;
    const bool call = col == 0 || col == 1;
    const tag_pk_mastercode* option = nullptr;
    std::string code;
    {
        CurrentStoreReader store;
        if (store)
            option =
                store->FindOptionByStrike(call ? 0 : 1, m_pHost->GetSelectedMonth() - 1, ParseNumberText(strikeText));
        if (option)
            code.assign(option->code, strnlen(option->code, sizeof option->code));
    }
    if (code.empty())
        return;
    if (call)
        m_pHost->TakeLeg(kCallLeg, keepTab ? 0 : col + 1, code);
    else
        m_pHost->TakeLeg(kPutLeg, keepTab ? 0 : 6 - col, code);
}

void CUser1302Panel1::ScrollStrikes(int col)
{
    const int strikes = static_cast<int>(m_Strikes.size());
    if (col == 2) {
        ++m_nTopIndex;
        if (m_nTopIndex + (m_gridStrike.GetRowCount() - kFirstDataRow) > strikes) {
            --m_nTopIndex;
            return;
        }
    } else if (col == 3) {
        --m_nTopIndex;
        if (m_nTopIndex < 0) {
            m_nTopIndex = 0;
            return;
        }
    } else {
        return;
    }
    RefreshStrikeWindow();
    ShowLegMarkers();
    HighlightNearest();
}
