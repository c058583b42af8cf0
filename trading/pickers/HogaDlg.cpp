#include "trading/pickers/HogaDlg.h"

#include "core/global/SkinIndex.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/screens/ScreenServices.h"

#include <cmath>

namespace {

constexpr int kOverseasTicks = 300;
constexpr COLORREF kMarkedRow = 0xE6E6E6;

} // namespace

BEGIN_MESSAGE_MAP(CHogaDlg, CHoga)
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CHogaDlg::CHogaDlg() : CHoga(nullptr)
{
    CGridCtrl::RegisterWindowClass();
}

BOOL CHogaDlg::OnInitDialog()
{
    CHoga::OnInitDialog();
    m_btnMax.SubclassDlgItem(IDC_HOGA_UPPER, this);
    m_btnMin.SubclassDlgItem(IDC_HOGA_LOWER, this);
    if (m_pSkins)
        for (MyWBButton* b : {&m_btnMax, &m_btnMin})
            b->SetBitmapStrip(m_pSkins->Skin(SKIN_BUTTON_DEFAULT), 2, 2, 2, 2);
    BuildGrid();
    return TRUE;
}

void CHogaDlg::BuildGrid()
{
    // The plain cells take the grid's second font, the fixed-pitch one.
    pickers::SetUpPickerGrid(m_grid, m_hWnd, IDC_HOGA_GRID, m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr, 1001, 1,
                             2, 0xF3EDE7, 0xFFFFFF);
    if (CGridDefaultCell* cell = m_grid.GetDefaultCell(FALSE, FALSE)) {
        const LOGFONTW lf = pickers::FontRecord(m_grid.GetFixedPitchFont());
        cell->SetFont(&lf);
    }
    m_grid.SetColumnWidth(0, 75);
    m_grid.SetColumnWidth(1, 0);
}

bool CHogaDlg::ShowBelow(CWnd* owner, const char* code, int left, int top, int right, int bottom, double centrePrice)
{
    m_pOwnerWnd = owner;
    if (m_grid.GetSafeHwnd())
        m_grid.SetOwner(owner ? owner->GetSafeHwnd() : nullptr);
    m_strCode = code ? code : "";
    m_rcAnchor = RECT{left, top, right, bottom};
    // Kept in the code's own units (the same units the quote updates write), so overseas
    // and stock prices find their rows too.
    m_nCentre = PriceToUnits(m_strCode.c_str(), centrePrice);
    PlaceBesideAnchor();
    return BuildPriceList();
}

void CHogaDlg::PlaceBesideAnchor()
{
    if (!GetSafeHwnd())
        return;
    RECT own{};
    ::GetWindowRect(m_hWnd, &own);
    const int height = own.bottom - own.top;
    const int anchorHeight = m_rcAnchor.bottom - m_rcAnchor.top;
    pickers::MoveKeepingSize(*this, m_rcAnchor.right + 1, m_rcAnchor.top + anchorHeight / 2 - height / 2);
}

void CHogaDlg::GetPriceBounds(const tag_pk_mastercode& r)
{
    const char* code = m_strCode.c_str();
    switch (r.product_kind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        m_nUpper = PriceToHundredths(r.upper_limit);
        m_nLower = PriceToHundredths(r.lower_limit);
        m_nBase = PriceToHundredths(r.current_price);
        return;
    case PRODUCT_STOCK_FUTURES:
        m_nUpper = static_cast<std::int32_t>(std::lround(r.upper_limit));
        m_nLower = static_cast<std::int32_t>(std::lround(r.lower_limit));
        m_nBase = static_cast<std::int32_t>(std::lround(r.current_price));
        return;
    default:
        break;
    }
    if (IsCrudeOilCode(code) || IsGoldCode(code) || IsEminiSp500Code(code) || IsEuroFxCode(code)) {
        const double base = r.current_price;
        m_nBase = ScalePriceToInt(base, r.price_decimals);
        m_nUpper = ScalePriceToInt(StepPriceByTicks(code, kOverseasTicks, base), r.price_decimals);
        m_nLower = ScalePriceToInt(StepPriceByTicks(code, -kOverseasTicks, base), r.price_decimals);
    }
}

bool CHogaDlg::BuildPriceList()
{
    const char* code = m_strCode.c_str();
    std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore();
    tag_pk_mastercode record{};
    if (!store || !store->GetMasterCode(code, &record))
        return false;
    GetPriceBounds(record);
    // Overseas codes would count a fixed 1000 rows; the list runs exactly between its bounds.
    const int rows = record.market_kind == MARKET_DOMESTIC
                         ? CountTicksInclusive(code, record.upper_limit, record.lower_limit)
                         : TickDistanceUnits(code, m_nUpper, m_nLower) + 1;
    if (rows <= 0 || !m_grid.GetSafeHwnd())
        return false;
    m_grid.ForgetHover();
    m_grid.HighlightRow(-1, 0xEBEBFF);
    // Thousands of rows: the scroll bars are laid out once at the end, not once per row.
    const BOOL redraw = m_grid.IsRedrawAllowed();
    m_grid.SetRedraw(FALSE);
    m_grid.SetRowCount(1);
    m_grid.SetRowCount(rows);
    std::int32_t p = m_nUpper;
    for (int r = 0; r < rows; ++r) {
        m_grid.SetRowHeight(r, 20);
        std::wstring text;
        FormatPriceFixedWidth(code, text, p);
        m_grid.SetCellText(r, 1, text);
        m_grid.SetCellFormat(r, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (p > m_nBase) {
            m_grid.SetCellText(r, 0, L"▲ " + text);
            m_grid.SetCellTextColour(r, 0, 0x0000FF);
        } else if (p < m_nBase) {
            m_grid.SetCellText(r, 0, L"▼ " + text);
            m_grid.SetCellTextColour(r, 0, 0xFF0000);
        } else {
            m_grid.SetCellText(r, 0, L"\u3000 " + text);
            m_grid.SetCellTextColour(r, 0, 0x000000);
        }
        p -= GetTickUnits(code, p);
    }
    m_nMarkedRow = m_nPrevMarkedRow = -1;
    m_grid.SetRedraw(redraw, TRUE);
    return true;
}

int CHogaDlg::FindPriceRow(double price)
{
    const char* code = m_strCode.c_str();
    const std::int32_t units = PriceToUnits(code, price);
    if (units == 0)
        return -2;
    const std::wstring first = m_grid.GetRowCount() > 0 ? m_grid.GetCellText(0, 1) : std::wstring();
    const std::int32_t top = first.empty() ? 0 : PriceToUnits(code, ParseNumberText(first));
    if (units > top)
        return -TickDistanceUnits(code, units, top);
    return TickDistanceUnits(code, top, units);
}

void CHogaDlg::HighlightPriceRow()
{
    const int rows = m_grid.GetRowCount();
    if (m_nPrevMarkedRow >= 0 && m_nPrevMarkedRow != m_nMarkedRow && m_nPrevMarkedRow < rows) {
        m_grid.SetCellBackColour(m_nPrevMarkedRow, 0, kUnsetColour);
        m_grid.RedrawCell(m_nPrevMarkedRow, 0);
    }
    // A price past the last row names no cell: nothing is coloured.
    if (m_nMarkedRow >= 0 && m_nMarkedRow < rows) {
        m_grid.SetCellBackColour(m_nMarkedRow, 0, kMarkedRow);
        m_grid.RedrawCell(m_nMarkedRow, 0);
    }
    ScrollToCentre();
    m_nPrevMarkedRow = m_nMarkedRow;
}

void CHogaDlg::ScrollToCentre()
{
    m_grid.ScrollToRow(FindPriceRow(UnitsToPrice(m_strCode.c_str(), m_nCentre)) - 3);
}

std::wstring CHogaDlg::PriceTextAt(int row)
{
    return m_grid.IsValid(row, 1) ? m_grid.GetCellText(row, 1) : std::wstring();
}

void CHogaDlg::OnButtonMax()
{
    if (m_grid.GetRowCount() <= 0)
        return;
    m_grid.ForgetHover();
    m_grid.ScrollToRow(0);
}

void CHogaDlg::OnButtonMin()
{
    if (m_grid.GetRowCount() <= 0)
        return;
    m_grid.ForgetHover();
    m_grid.ScrollToRow(m_grid.GetRowCount() - 1);
}

BOOL CHogaDlg::PreTranslateMessage(MSG* msg)
{
    if (pickers::SwallowsKey(msg, {VK_ESCAPE, VK_RETURN}))
        return TRUE;
    return CHoga::PreTranslateMessage(msg);
}
