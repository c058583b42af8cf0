#include "trading/pickers/AmountDlg.h"

BEGIN_MESSAGE_MAP(CAmountDlg, CAmount)
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CAmountDlg::CAmountDlg() : CAmount(nullptr)
{
    CGridCtrl::RegisterWindowClass();
}

int CAmountDlg::QuantityAt(int row, int col)
{
    if (row < 0 || row > 2 || col < 0 || col > 8)
        return 0;
    const int scale[] = {1, 10, 100};
    return (col + 1) * scale[row];
}

BOOL CAmountDlg::OnInitDialog()
{
    CAmount::OnInitDialog();
    BuildGrid();
    return TRUE;
}

void CAmountDlg::BuildGrid()
{
    pickers::SetUpPickerGrid(m_grid, m_hWnd, IDC_AMOUNT_GRID, m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr, 1009,
                             3, 9, 0xF3F3F3, 0xDCDCDC);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) {
            m_grid.SetCellText(r, c, std::to_wstring(QuantityAt(r, c)));
            m_grid.SetCellFormat(r, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            m_grid.SetCellModified(r, c);
        }
    for (int c = 0; c < 9; ++c)
        m_grid.SetColumnWidth(c, 33);
    for (int r = 0; r < 3; ++r)
        m_grid.SetRowHeight(r, 20);
    m_grid.ResetScrollBars();
}

void CAmountDlg::ShowBelow(CWnd* owner, int left, int top, int right, int bottom)
{
    m_pOwnerWnd = owner;
    m_rcAnchor = RECT{left, top, right, bottom};
    if (m_grid.GetSafeHwnd())
        m_grid.SetOwner(owner ? owner->GetSafeHwnd() : nullptr);
    pickers::MoveKeepingSize(*this, left - 1, bottom + 1);
}

void CAmountDlg::ClearSelection()
{
    if (m_grid.GetSafeHwnd())
        m_grid.ForgetHover();
}

std::wstring CAmountDlg::CellText(int row, int col)
{
    return m_grid.IsValid(row, col) ? m_grid.GetCellText(row, col) : std::wstring();
}

BOOL CAmountDlg::PreTranslateMessage(MSG* msg)
{
    // The dialog manager would end the popup on Escape or Enter; hiding is the owner's business.
    if (pickers::SwallowsKey(msg, {VK_ESCAPE, VK_RETURN}))
        return TRUE;
    return CAmount::PreTranslateMessage(msg);
}
