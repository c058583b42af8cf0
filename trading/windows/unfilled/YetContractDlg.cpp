#include "trading/windows/unfilled/YetContractDlg.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "trading/orders/OrderModule.h"
#include "trading/windows/unfilled/UnfilledOrderRow.h"

#include <cstring>
#include <cwchar>

using namespace cellkit;
using unfilled::PutUnfilledOrder;

BEGIN_MESSAGE_MAP(CYetContractDlg, CYetContract)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CYetContractDlg::OnInitDialog()
{
    CYetContract::OnInitDialog();
    InitGrid();
    return TRUE;
}

void CYetContractDlg::InitGrid()
{
    const Column columns[] = {{L"주문#", 60},  {L"종목코드", 80}, {L"구분", 60},   {L"유형", 60},
                              {L"주문가", 60}, {L"주문량", 60},   {L"미체결", 60}, {L"종목코드[HIDE]", 0}};
    BindGrid(m_grid, m_hWnd, IDC_UNFILLED_GRID, {.gridId = kGridId});
    SetHeadingRow(m_grid, columns, {.height = 21, .back = ::GetSysColor(COLOR_3DFACE), .text = RGB(0, 0, 0)});
    m_grid.SetHeaderSort(FALSE);
}

void CYetContractDlg::ShowBelow(CWnd* owner, const char* account, const RECT& anchor)
{
    m_pOwner = owner;
    m_pAccount = account;
    m_rcAnchor = anchor;
    // The grid's row messages go to the owner.
    if (owner)
        m_grid.SetOwner(owner->GetSafeHwnd());
    ::SetWindowPos(m_hWnd, nullptr, anchor.left - 1, anchor.bottom + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CYetContractDlg::LoadOrders()
{
    m_Orders.clear();
    if (!m_pAccount)
        return;
    for (const order_data& o : TheOrderStore().CopyOrders())
        if (std::strncmp(o.account, m_pAccount, sizeof o.account) == 0)
            m_Orders.push_back(o);
}

void CYetContractDlg::FillGrid()
{
    m_grid.HighlightRow(-1, 0);
    m_grid.SetRowCount(static_cast<int>(m_Orders.size()) + 1);
    int r = 1;
    for (const order_data& o : m_Orders) {
        m_grid.SetRowHeight(r, 20);
        for (int col = 0; col < kColFullCode; ++col)
            m_grid.SetCellText(r, col, L"");
        PutUnfilledOrder(m_grid, r, kColNumber, o);
        ++r;
    }
    // Room for the scroll bar once the rows pass the popup's height.
    m_grid.SetColumnWidth(kColCode, m_grid.GetRowCount() > 6 ? 62 : 80);
    m_grid.Refresh();
}

void CYetContractDlg::Open(CWnd* owner, const char* account, const RECT& anchor)
{
    if (!GetSafeHwnd() && !Create(IDD, nullptr))
        return;
    ShowBelow(owner, account, anchor);
    LoadOrders();
    FillGrid();
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

BOOL CYetContractDlg::OnEraseBkgnd(CDC* dc)
{
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc->GetSafeHdc(), &rc, ::GetSysColorBrush(COLOR_3DFACE));
    ::FrameRect(dc->GetSafeHdc(), &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    return TRUE;
}
