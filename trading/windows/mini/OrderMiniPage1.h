#pragma once
// COrderMiniPage1: the order page of the mini order window, shown under every one of its four
// tabs: the code (its edit, list and series-picker button), the price type (entry 0 limit,
// 1 market), quantity and price with their spins and pickers ("수", "호"), the
// six quantity presets (grid 1005), the original order of a modify or cancel and ORDER.
#include "controls/grid/GridCtrl.h"
#include "screenbase/custpane/OrderDialogs.h"

#include <string>
#include <vector>

class COrderMiniDlg;

class COrderMiniPage1 : public COrderMini_1 {
public:
    explicit COrderMiniPage1(COrderMiniDlg* window);

    // Makes the code current in the window (flag 1: a user's choice, which enters the code
    // history, re-ranges the price spin and asks for the code's price). An empty or unknown
    // code leaves the window as it is.
    void SetCode(const char* code, int flag);
    // Only while the price type is limit: the price formatted for the current code.
    void SetPrice(double price);
    // The code list from the master records: the index and mini futures, then the current code.
    void FillCodeCombo();
    // Shows the controls of a mode (1 sell, 2 buy, 3 modify, 4 cancel).
    void ShowMode(int mode);

    bool IsLimit() const;
    CString QuantityText() const;
    CString PriceText() const;
    void SetQuantity(int quantity);
    void SetOriginalText(const CString& number);

    // COrderMini_1's hooks.
    void OnButtonOrder() override;
    void OnButtonSelect() override;
    void OnButtonFo() override {}
    void OnButtonCp() override {}
    void OnButtonAmount() override;
    void OnButtonPrice() override;
    void OnButtonAmountNew() override {}
    void OnButtonAmountLiq() override {}
    void OnButtonAmountPoss() override;
    void OnButtonYetContract() override;
    void OnComboExpcodeChanged() override;
    void OnComboTypeChanged() override;

    COrderMiniDlg* m_pWindow;
    CEdit m_editCode; // the short code
    CComboBox m_comboCode;
    CComboBox m_comboType;
    CEdit m_editQuantity;
    CEdit m_editPrice;
    CSpinButtonCtrl m_spinQuantity, m_spinPrice;
    CGridCtrl m_gridPresets; // grid 1005: row 0, cells 0 to 5
    std::vector<std::string> m_ComboCodes;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnPresetClick(WPARAM col, LPARAM row);
    void OnPriceSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    RECT ButtonRect(int id) const;
    void SelectComboCode(const std::string& code);
};
