#include "trading/windows/unfilled/UnfilledOrdersPopup.h"

#include <cstring>

CUnfilledOrdersPopup& CUnfilledOrdersPopup::Instance()
{
    static CUnfilledOrdersPopup popup;
    return popup;
}

CYetContractDlg* CUnfilledOrdersPopup::PopupOf(const COrderMiniDlg& window) const
{
    auto it = m_Popups.find(&window);
    return it == m_Popups.end() ? nullptr : it->second.get();
}

void CUnfilledOrdersPopup::Open(COrderMiniDlg& window, const RECT& button)
{
    auto& popup = m_Popups[&window];
    if (!popup)
        popup = std::make_unique<CYetContractDlg>();
    popup->Open(&window, window.m_pszHostAccount, button);
}

const order_data* CUnfilledOrdersPopup::OrderAt(CYetContractDlg& popup, int row) const
{
    CGridCtrl& g = popup.m_grid;
    if (row < 1 || row >= g.GetRowCount())
        return nullptr;
    const std::wstring number = g.GetCellText(row, CYetContractDlg::kColNumber);
    const std::wstring code = g.GetCellText(row, CYetContractDlg::kColFullCode);
    for (const order_data& o : popup.Orders())
        if (std::to_wstring(OrderNumberValue(o.order_number)) == number &&
            std::wstring(o.code, o.code + strnlen(o.code, sizeof o.code)) == code)
            return &o;
    return nullptr;
}

void CUnfilledOrdersPopup::OnRowClicked(COrderMiniDlg& window, WPARAM, LPARAM lParam)
{
    if (CYetContractDlg* popup = PopupOf(window))
        if (const order_data* order = OrderAt(*popup, static_cast<int>(lParam)))
            window.TakeOriginalOrder(*order);
}

void CUnfilledOrdersPopup::OnRowDoubleClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam)
{
    OnRowClicked(window, wParam, lParam);
    if (CYetContractDlg* popup = PopupOf(window))
        popup->ShowWindow(SW_HIDE);
}
