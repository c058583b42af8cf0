#pragma once
// CVEXAL1301Page1: the chart page of screen 1301: the code, kind and unit choices, the zoom
// buttons, the quantity buttons and the chart view. No order leaves the chart: a quantity button
// only keeps and shows the chosen quantity.
#include "controls/buttons/MyWBButton.h"
#include "platform/chart/ChartView.h"
#include "platform/framework/Framework.h"

#include <memory>
#include <string>
#include <vector>

class CVEXAL1301Dlg;

class CVEXAL1301Page1 : public CDialog {
public:
    static constexpr int kQuantityButtons = 5;

    CVEXAL1301Page1();
    BOOL Create(CVEXAL1301Dlg& screen);

    // Fills the code choice from the master store (index futures, mini futures, the nearest
    // index options) and selects `current`.
    void FillCodeCombo(const std::string& current);
    void SelectCode(const std::string& code);
    void SelectUnit(std::uint32_t unit);
    // The view; null when it could not be made.
    chart::IChartView* View() const { return m_pView.get(); }
    int Quantity() const { return m_nQuantity; }
    const std::vector<std::string>& Codes() const { return m_Codes; }

    CComboBox m_comboCode, m_comboKind, m_comboUnit;
    MyWBButton m_btnZoomIn, m_btnZoomOut, m_btnZoomAll;
    CButton m_btnQuantity[kQuantityButtons];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    void OnCodeChange();
    void OnUnitChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomAll();
    void OnQuantity(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void AddCode(const char* code, const char* name);

    CVEXAL1301Dlg* m_pScreen = nullptr;
    std::unique_ptr<chart::IChartView> m_pView;
    std::vector<std::string> m_Codes; // by combo item
    int m_nQuantity = 0;
};
