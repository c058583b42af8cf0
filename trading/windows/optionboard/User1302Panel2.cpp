#include "trading/windows/optionboard/User1302Panel2.h"

#include "trading/windows/optionboard/BoardDraw.h"

#include "core/global/Global.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"

#include <cstdio>

using namespace boarddraw;

namespace {

constexpr UINT_PTR kClockTimer = 0;
constexpr int kLadderRows = 12;
constexpr int kTotalsRow = 11;
constexpr COLORREF kAskBack = RGB(243, 246, 253);
constexpr COLORREF kBidBack = RGB(253, 243, 242);
constexpr COLORREF kMarked = RGB(255, 255, 0);

COLORREF SideBack(int row)
{
    return row <= 5 ? kAskBack : kBidBack;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1302Panel2, CUser1302_2)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CUser1302Panel2::CUser1302Panel2(CUser1302Dlg* host) : m_pHost(host) {}

CUser1302Panel2::~CUser1302Panel2() = default;

BOOL CUser1302Panel2::OnInitDialog()
{
    CUser1302_2::OnInitDialog();
    InitGrids();
    ShowTime();
    SetTimer(kClockTimer, 300);
    return TRUE;
}

void CUser1302Panel2::InitGrids()
{
    const HWND host = m_pHost->GetSafeHwnd();
    const int key = static_cast<int>(m_pHost->RequesterKey());
    // Each leg: its title grid above its ladder, the call on the left.
    const UINT ladderIds[2] = {60034, 60035}, headerIds[2] = {60036, 60037};
    const int gridIds[2] = {2506, 2507};
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        const int left = leg == kCallLeg ? 4 : 458;
        CGridCtrl& h = m_gridHeader[leg];
        h.SubclassDlgItem(headerIds[leg], m_hWnd);
        h.SetEditable(FALSE);
        DisableGridSelection(h);
        h.SetColumnCount(3);
        h.SetRowCount(2);
        const int headWidths[3] = {60, 50, 50};
        for (int c = 0; c < 3; ++c) {
            h.SetColumnWidth(c, headWidths[c]);
            h.SetCellFormat(1, c, kRight);
        }
        h.MergeCells(CCellRange(0, 0, 0, 2));
        h.SetCellFormat(0, 0, kLeft);
        h.MoveWindow(left, 30, 164, 44);

        CGridCtrl& g = m_gridLadder[leg];
        g.SubclassDlgItem(ladderIds[leg], m_hWnd);
        g.SetGridId(gridIds[leg]);
        g.SetOwner(host);
        g.SetRequesterKey(key);
        g.SetEditable(FALSE);
        DisableGridSelection(g);
        g.SetColumnCount(3);
        g.SetRowCount(kLadderRows);
        g.SetFixedRowCount(1);
        const int widths[3] = {51, 58, 51};
        for (int c = 0; c < 3; ++c)
            g.SetColumnWidth(c, widths[c]);
        for (int r = 0; r < kLadderRows; ++r)
            g.SetRowHeight(r, r == 0 || r == kTotalsRow ? 18 : 20);
        g.SetCellText(0, 0, L"잔량");
        g.SetCellText(0, 1, L"10:25:54");
        g.SetCellText(0, 2, L"잔량");
        for (int c = 0; c < 3; ++c) {
            g.SetCellFormat(0, c, kCentre);
            for (int r = 1; r < kLadderRows; ++r)
                g.SetCellFormat(r, c, kRight);
        }
        for (int r = 1; r <= 10; ++r)
            g.SetCellBackColour(r, 1, SideBack(r));
        g.MoveWindow(left, 78, 164, 18 * 2 + 20 * 10 + 4);
    }
}

void CUser1302Panel2::ShowTime()
{
    const std::wstring time = g_pGlobal->m_ServerTime.GetTimeText();
    for (CGridCtrl& g : m_gridLadder) {
        if (!g.GetSafeHwnd())
            continue;
        g.SetCellText(0, 1, time);
        g.RedrawCell(0, 1);
    }
}

void CUser1302Panel2::OnTimer(UINT_PTR id)
{
    if (id == kClockTimer)
        ShowTime();
    else
        Default();
}

void CUser1302Panel2::ClearLadder(BoardLeg leg)
{
    CGridCtrl& g = m_gridLadder[leg];
    if (!g.GetSafeHwnd())
        return;
    for (int r = 1; r < g.GetRowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCellText(r, c, L"");
    CGridCtrl& h = m_gridHeader[leg];
    for (int c = 0; c < 3; ++c)
        h.SetCellText(1, c, L"");
    g.Refresh();
    h.Refresh();
}

void CUser1302Panel2::ShowSeriesTitle(const std::string& code)
{
    if (code.size() < 4 || GetProductKind(code.c_str()) != PRODUCT_INDEX_OPTIONS)
        return;
    const BoardLeg leg = code[3] == '2' ? kCallLeg : code[3] == '3' ? kPutLeg : BoardLeg(-1);
    if (leg != kCallLeg && leg != kPutLeg)
        return;
    wchar_t title[64];
    std::swprintf(title, 64, leg == kCallLeg ? L"콜 %d월 %.2lf" : L"풋 %d월 %.2lf", GetExpiryMonth(code.c_str()),
                  GetStrikePrice(code.c_str()));
    CGridCtrl& h = m_gridHeader[leg];
    h.SetCellText(0, 0, title);
    h.RedrawCell(0, 0);
}

void CUser1302Panel2::DrawLadder(BoardLeg leg, const board::LegLadder& ladder)
{
    CGridCtrl& g = m_gridLadder[leg];
    for (int r = 1; r <= kTotalsRow; ++r) {
        if (!ladder.drawn[r])
            continue;
        for (int c = 0; c < 3; ++c) {
            const board::LadderCell& cell = ladder.cell[r][c];
            if (!cell.written)
                continue;
            g.SetCellText(r, c, cell.text);
            g.SetCellTextColour(r, c, ToneColour(cell.tone));
        }
    }
    MarkPriceRow(leg, ladder.baseRow, false);
    g.RedrawRange(CCellRange(1, 0, kTotalsRow, 2));
}

void CUser1302Panel2::DrawLastPrice(BoardLeg leg, double price, double change)
{
    CGridCtrl& h = m_gridHeader[leg];
    const COLORREF colour = SignColour(change);
    h.SetCellText(1, 0, Printf(L"%.2lf", price));
    h.SetCellText(1, 1, change > 0 ? L"▲" : change < 0 ? L"▼" : L"");
    h.SetCellText(1, 2, Printf(L"%.2lf", change));
    for (int c = 0; c < 3; ++c) {
        h.SetCellTextColour(1, c, colour);
        h.RedrawCell(1, c);
    }
    MarkPriceRow(leg, FindPriceRow(leg, price), true);
}

int CUser1302Panel2::FindPriceRow(BoardLeg leg, double price)
{
    if (price == 0)
        return -1;
    CGridCtrl& g = m_gridLadder[leg];
    const std::int32_t want = PriceToHundredths(price);
    // The totals row is never a price row.
    for (int r = 1; r <= g.GetRowCount() - 2; ++r) {
        const std::wstring text = g.GetCellText(r, 1);
        if (!text.empty() && PriceToHundredths(ParseNumberText(text)) == want)
            return r;
    }
    return -1;
}

void CUser1302Panel2::MarkPriceRow(BoardLeg leg, int row, bool redraw)
{
    CGridCtrl& g = m_gridLadder[leg];
    if (row >= g.GetRowCount())
        return;
    const int previous = m_nMarkedRow[leg];
    if (previous >= 1 && previous < g.GetRowCount()) {
        g.SetCellBackColour(previous, 1, SideBack(previous));
        if (redraw)
            g.RedrawCell(previous, 1);
    }
    if (row < 1) {
        m_nMarkedRow[leg] = -1;
        return;
    }
    g.SetCellBackColour(row, 1, kMarked);
    if (redraw)
        g.RedrawCell(row, 1);
    m_nMarkedRow[leg] = row;
}

void CUser1302Panel2::LadderClick(BoardLeg, int row, int col)
{
    (void)row;
    (void)col;
}

void CUser1302Panel2::SelectLegTab(BoardLeg, int) {}

void CUser1302Panel2::SetLegCode(BoardLeg, const std::string&) {}

void CUser1302Panel2::HidePickers() {}

void CUser1302Panel2::RestoreQuantities(const std::int32_t (&)[6], const std::int32_t (&)[6]) {}

void CUser1302Panel2::ForwardMiniQueryReply(const std::uint8_t*, std::uint32_t) {}

void CUser1302Panel2::ForwardLegQuoteReply(const std::uint8_t*, std::uint32_t) {}

void CUser1302Panel2::ForwardLadderCodeReply(const std::uint8_t*, std::uint32_t) {}

void CUser1302Panel2::OnPasswordReply(const std::uint8_t*, std::uint32_t) {}

void CUser1302Panel2::SaveLayoutValues(screen_layout_data&) const {}

void CUser1302Panel2::OnScreenUpdate(int) {}
