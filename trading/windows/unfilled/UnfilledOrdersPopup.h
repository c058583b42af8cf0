#pragma once
// The unfilled-orders popup as the mini order window's "미체결" button reaches it: one popup per
// mini order window, made on its first press and kept; a row click takes the order into the
// window's modify (or cancel) tab, a double-click takes it and hides the popup.
#include "trading/windows/mini/OrderMiniDlg.h"
#include "trading/windows/unfilled/YetContractDlg.h"

#include <map>
#include <memory>

class CUnfilledOrdersPopup : public IUnfilledOrdersPopup {
public:
    static CUnfilledOrdersPopup& Instance();

    void Open(COrderMiniDlg& window, const RECT& button) override;
    void OnRowClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam) override;
    void OnRowDoubleClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam) override;
    void Forget(COrderMiniDlg& window) override;
    // The popup of a window, or null before its first press.
    CYetContractDlg* PopupOf(const COrderMiniDlg& window) const;

private:
    // The order of a popup row, by its number (column 0) and code (column 7).
    const order_data* OrderAt(CYetContractDlg& popup, int row) const;

    std::map<const COrderMiniDlg*, std::unique_ptr<CYetContractDlg>> m_Popups;
};
