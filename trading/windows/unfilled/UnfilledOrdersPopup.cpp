#include "trading/windows/unfilled/UnfilledOrdersPopup.h"

#include "trading/orders/OrderModule.h"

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

void CUnfilledOrdersPopup::Forget(COrderMiniDlg& window)
{
    auto it = m_Popups.find(&window);
    if (it == m_Popups.end())
        return;
    if (it->second->GetSafeHwnd())
        it->second->DestroyWindow();
    m_Popups.erase(it);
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
    CYetContractDlg* popup = PopupOf(window);
    if (!popup)
        return;
    const order_data* shown = OrderAt(*popup, static_cast<int>(lParam));
    if (!shown)
        return;
    // The popup shows the orders as they stood when it opened: the order is taken as the store
    // holds it now, and only while it can still be changed.
    for (const order_data& o : TheOrderStore().CopyAccountOrders(window.Account()))
        if (std::strncmp(o.order_number, shown->order_number, sizeof o.order_number) == 0 &&
            std::strncmp(o.code, shown->code, sizeof o.code) == 0) {
            if (o.quantity > 0 && o.pending_modify == 0 && o.pending_cancel == 0) {
                window.TakeOriginalOrder(o);
                return;
            }
            break;
        }
    window.Report(L"정정/취소할 주문이 없습니다.", false);
}

void CUnfilledOrdersPopup::OnRowDoubleClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam)
{
    OnRowClicked(window, wParam, lParam);
    if (CYetContractDlg* popup = PopupOf(window))
        popup->ShowWindow(SW_HIDE);
}
