#include "screens/admin/OpenPositionScreen.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/RequestLists.h"
#include "screens/admin/Holdings.h"

namespace admin {

using namespace cellkit;

namespace {

struct ProductName {
    std::int32_t code;
    const wchar_t* text;
};
constexpr ProductName kProducts[] = {{38, L"선물"},      {39, L"옵션"},      {40, L"옵션매수"},  {41, L"선물옵션"},
                                     {110, L"주선옵"},   {111, L"주식선물"}, {112, L"미니선물"}, {113, L"미니옵션"},
                                     {114, L"미니선옵"}, {115, L"해외선물"}};

// Column 3: the account's product kind; any other code an empty cell.
const wchar_t* ProductText(std::int32_t code)
{
    for (const ProductName& p : kProducts)
        if (p.code == code)
            return p.text;
    return L"";
}

void Heading(CGridCtrl& grid, int row, int col, const wchar_t* text)
{
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, kCentre);
    grid.SetCellBackColour(row, col, kHeadingColour);
}

template <class Row> OpenPositionCells CommonCells(const Row& row)
{
    OpenPositionCells c;
    c.userId = Wide(row.user_id);
    c.name = Wide(row.name);
    c.account = Wide(row.account);
    c.product = row.product;
    c.valuation = row.valuation;
    c.realised = row.realised;
    return c;
}

} // namespace

template <> OpenPositionCells CellsOf(const open_position_account_row& row)
{
    OpenPositionCells c = CommonCells(row);
    c.counts = {row.futures, row.options, row.stock_futures, row.mini_futures, row.mini_options};
    return c;
}

template <> OpenPositionCells CellsOf(const open_position_account_os_row& row)
{
    OpenPositionCells c = CommonCells(row);
    c.counts = {row.crude_oil, row.euro_fx, row.gold, row.emini_sp500};
    return c;
}

void COpenPositions::InitControls(CComboBox& admins, CWnd& statusLine, std::uint32_t key, int screenNumber)
{
    m_Frame.Attach(m_Screen, m_Mixin.Services(), key, screenNumber, statusLine, m_Variant.caption);
    m_Paging = {};
    m_Frame.InitAdminCombo(admins);
    m_Frame.SetStatus(kQueryDone);
}

void COpenPositions::InitGrid(std::uint32_t key)
{
    CGridCtrl& a = m_gridAccounts;
    BindGrid(a, m_Screen.GetSafeHwnd(), m_Variant.accountControl,
             {m_Screen.GetSafeHwnd(), &m_Mixin, key, m_Variant.accountGrid}, kAdminList);
    const int products = static_cast<int>(m_Variant.productColumns.size());
    const int columns = 4 + products + 2;
    a.SetColumnCount(columns);
    a.SetRowCount(2);
    a.SetFixedRowCount(0);
    a.SetRowHeight(0, 20);
    a.SetRowHeight(1, 20);
    // Two heading rows: the account columns and the amounts over both, the product columns under
    // one "미결제약정".
    const wchar_t* spanning[] = {L"아이디", L"이름", L"계좌번호", L"상품구분"};
    const int widths[] = {80, 80, 130, 80};
    for (int c = 0; c < 4; ++c) {
        a.SetColumnWidth(c, widths[c]);
        a.MergeCells(CCellRange(0, c, 1, c));
        Heading(a, 0, c, spanning[c]);
    }
    a.MergeCells(CCellRange(0, 4, 0, 3 + products));
    Heading(a, 0, 4, L"미결제약정");
    for (int i = 0; i < products; ++i) {
        a.SetColumnWidth(4 + i, m_Variant.productWidth);
        Heading(a, 1, 4 + i, m_Variant.productColumns[static_cast<std::size_t>(i)]);
    }
    const int amounts = 4 + products;
    a.SetColumnWidth(amounts, m_Variant.valuationWidth);
    a.SetColumnWidth(amounts + 1, m_Variant.realisedWidth);
    a.MergeCells(CCellRange(0, amounts, 1, amounts));
    a.MergeCells(CCellRange(0, amounts + 1, 1, amounts + 1));
    Heading(a, 0, amounts, L"평가손익");
    Heading(a, 0, amounts + 1, L"실현손익");
    a.SetFixedRowsBackColour(2);
    a.ResetScrollBars();

    BindGrid(m_gridHoldings, m_Screen.GetSafeHwnd(), m_Variant.holdingsControl,
             {m_Screen.GetSafeHwnd(), &m_Mixin, key, m_Variant.holdingsGrid}, kAdminList);
    Column holdings[7];
    for (int c = 0; c < 7; ++c)
        holdings[c] = {kHoldingsHeadings[c], m_Variant.holdingsWidths[static_cast<std::size_t>(c)], kCentre, 0};
    SetUpGrid(m_gridHoldings, m_Variant.holdingsGrid, holdings);
}

bool COpenPositions::SendList()
{
    const bool sent =
        m_Variant.sendList(m_Mixin.Services().Client(), m_Mixin.RequesterKey(), m_Frame.SelectedAdmin(), m_Paging.page);
    m_Frame.SetStatus(kQuerying);
    return sent;
}

bool COpenPositions::Search()
{
    m_Paging.Restart();
    m_gridAccounts.HighlightRow(-1, kRowHighlight);
    return SendList();
}

bool COpenPositions::Next()
{
    m_Paging.Next();
    m_gridAccounts.HighlightRow(-1, kRowHighlight);
    return SendList();
}

void COpenPositions::ApplyAccounts(std::uint32_t count, const std::vector<OpenPositionCells>& rows)
{
    CGridCtrl& a = m_gridAccounts;
    if (CWnd* next = m_Screen.GetDlgItem(IDC_NEXT))
        next->EnableWindow(count >= kOpenPositionPageSize);
    if (m_Paging.page == 1) {
        BlankRows(a, 2);
        m_Paging.shown = 0;
    }
    const int first = static_cast<int>(m_Paging.shown) + 2;
    m_Paging.Replied(count, kOpenPositionPageSize);
    a.SetRowCount(static_cast<int>(m_Paging.shown) + 2);
    m_gridHoldings.SetRowCount(1);
    const int products = static_cast<int>(m_Variant.productColumns.size());
    int row = first;
    for (const OpenPositionCells& cells : rows) {
        a.SetRowHeight(row, 20);
        const std::wstring texts[4] = {cells.userId, cells.name, cells.account, ProductText(cells.product)};
        for (int c = 0; c < 4; ++c) {
            a.SetCellText(row, c, texts[c]);
            a.SetCellFormat(row, c, kCentre);
        }
        for (int i = 0; i < products; ++i) {
            const std::int32_t n =
                i < static_cast<int>(cells.counts.size()) ? cells.counts[static_cast<std::size_t>(i)] : 0;
            a.SetCellText(row, 4 + i, FormatIntWithCommas(n));
            a.SetCellFormat(row, 4 + i, kRight);
        }
        SetSignedCell(a, row, 4 + products, cells.valuation);
        SetSignedCell(a, row, 5 + products, cells.realised);
        ++row;
    }
    a.SetFocus();
    m_Frame.SetStatus(kQueryDone);
    // The page's first account's holdings follow without a click.
    if (count > 0) {
        m_Mixin.Services().Client().Send(
            AccountRequest<admin_account_query_req>(m_Mixin.RequesterKey(), Narrow(a.GetCellText(first, 2))));
        m_Frame.SetStatus(kQuerying);
    }
    a.SetColumnWidth(2, m_Paging.shown >= 12 ? 113 : 130); // room for the vertical scroll bar
    a.ResetScrollBars();
    HighlightPage(a, m_Paging.page, first);
    if (m_Paging.page <= 1 && a.GetRowCount() > 2)
        a.SetFocusCell(2, 0);
    m_gridHoldings.Refresh();
}

void COpenPositions::ApplyHoldings(const ReceivedPacket& reply)
{
    // The rate column narrows past six rows.
    if (ShowHoldings(m_gridHoldings, reply, {1, false, 5, 6, 94, 111}))
        m_Frame.SetStatus(kQueryDone);
}

void COpenPositions::RequestRowHoldings(int row)
{
    if (row < 0 || row >= m_gridAccounts.GetRowCount())
        return;
    m_Mixin.Services().Client().Send(
        AccountRequest<admin_account_query_req>(m_Mixin.RequesterKey(), Narrow(m_gridAccounts.GetCellText(row, 2))));
    m_Frame.SetStatus(kQuerying);
}

bool COpenPositions::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != m_Variant.accountGrid || action != GridAction::RowChosen)
        return false;
    RequestRowHoldings(cell.row);
    return true;
}

void COpenPositions::OpenPopup(int screenNumber)
{
    m_Popup.Open(m_Screen, m_Mixin, screenNumber);
}

} // namespace admin
