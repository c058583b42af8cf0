#pragma once
// CYetContractDlg: the unfilled-orders popup of the mini order window's "미체결" button. It lists
// the unfilled orders of the owner's account, copied from the order store when it is opened (a
// snapshot), just below the button. A click on a row tells the owner (0xBE6, row and column), a
// double-click asks it to close the popup (0xBE7); the owner reads the order number from column
// 0 and the full code from column 7. It sends no request and handles no reply.
#include "controls/grid/GridCtrl.h"
#include "core/market/OrderData.h"
#include "screenbase/custpane/OrderDialogs.h"

#include <vector>

class CYetContractDlg : public CYetContract {
public:
    enum { kColNumber, kColCode, kColKind, kColType, kColPrice, kColQuantity, kColUnfilled, kColFullCode, kColumns };
    static constexpr int kGridId = 1008;

    CYetContractDlg() = default;

    // Keeps the owner, its account text and the anchor (screen coordinates), and moves the popup
    // one pixel left of the anchor's left edge and one pixel below its bottom, keeping its size.
    void ShowBelow(CWnd* owner, const char* account, const RECT& anchor);
    // The owner's account's orders, in store order, copied under the store's lock.
    void LoadOrders();
    void FillGrid();
    // Creates the popup on the first call, then places, fills and shows it in front.
    void Open(CWnd* owner, const char* account, const RECT& anchor);

    const std::vector<order_data>& Orders() const { return m_Orders; }
    CWnd* Owner() const { return m_pOwner; }

    CGridCtrl m_grid; // 61580

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrid();

    CWnd* m_pOwner = nullptr;
    RECT m_rcAnchor{};
    const char* m_pAccount = nullptr;
    std::vector<order_data> m_Orders;
};
