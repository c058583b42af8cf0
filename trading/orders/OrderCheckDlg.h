#pragma once
// The order confirmations: COrderCheckDlg for one order the user placed, COrderCheck2Dlg for
// a bulk modify or cancel. Both are modal; the caller runs them through RunOrderConfirmation
// and sends only on IDOK. Cancel, Esc and the close box send nothing.
#include "controls/grid/GridCtrl.h"
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/orders/OrderStore.h"

#include <string>
#include <vector>

class COrderCheckDlg : public COrderCheck {
public:
    explicit COrderCheckDlg(CWnd* parent = nullptr);

    int m_nSide = 0;      // 1 sell, 2 buy
    int m_nOrderKind = 0; // 1 new, 2 modify, 3 cancel

    // The holder name may be empty (the account number is shown alone then); a second price
    // of 0.0 shows no row for it.
    void SetOrderInfo(const CString& account, const CString& holder, const char* code, int priceType, int quantity,
                      double price, double secondPrice);
    // "매도확인" / "매수확인" for a new order by side, "정정확인", "취소확인".
    CString Caption() const;

    void InitControls() override;
    void OnScreenClose() override;
    void InitGrid() override;

    CGridCtrl m_gridAccount; // 60029
    CGridCtrl m_gridOrder;   // 60030

private:
    CString m_strAccount, m_strHolder;
    std::string m_strCode;
    int m_nPriceType = 0;
    int m_nQuantity = 0;
    double m_dPrice = 0.0;
    double m_dSecondPrice = 0.0;
};

class COrderCheck2Dlg : public COrderCheck2 {
public:
    explicit COrderCheck2Dlg(CWnd* parent = nullptr);

    void SetBulkInfo(const BulkOrderConfirmation& confirmation, const CString& holder);
    // "일괄정정확인" / "일괄취소확인".
    CString Caption() const;

    void InitControls() override;
    void OnScreenClose() override;
    void InitGrid() override;
    // Runs before the dialog ends with IDOK: what is shown is what the caller may send.
    void OnOkButton() override;

    bool m_bAccepted = false;
    std::vector<order_data> m_Accepted;

    CGridCtrl m_gridAccount; // 60029
    CGridCtrl m_gridSummary; // 60030
    CGridCtrl m_gridOrders;  // 60031

private:
    BulkOrderConfirmation m_Confirmation;
    CString m_strHolder;
};

// Disables the menu window, runs the dialog modally, enables the menu window again when no
// other program window is open; returns what DoModal returned.
INT_PTR RunOrderConfirmation(CDialog& dialog);
