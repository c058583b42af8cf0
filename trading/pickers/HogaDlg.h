#pragma once
// CHogaDlg: the price picker. One row per tick from the code's upper bound down to its lower
// bound (overseas codes: 300 ticks either side of the base), marked "▲" above, "　" at and
// "▼" below the base price. Column 1 (width 0) holds the plain price the owner reads on
// UM_GRID1001_CLICK; the owner keeps the row of the current price marked while quotes arrive.
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "core/market/MarketRecords.h"
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/pickers/PickerPopup.h"

#include <cstdint>
#include <string>

class IScreenServices;

class CHogaDlg : public CHoga {
public:
    CHogaDlg();

    void SetOwnerWindow(CWnd* owner) { m_pOwnerWnd = owner; }
    // Before Create: the owner's services, whose skins the buttons take (none: plain buttons).
    void SetSkins(const IScreenServices* services) { m_pSkins = services; }
    // Stores the owner, the code and the anchor, places the popup beside the anchor and
    // rebuilds every row; does not show it. False (the list unchanged) for an unknown code.
    bool ShowBelow(CWnd* owner, const char* code, int left, int top, int right, int bottom, double centrePrice);
    // Ticks from the first row down to the price: negative above the list, past the last row
    // below it; -2 for a price of 0 units.
    int FindPriceRow(double price);
    // Greys the marked row (the previous one back to white) and scrolls the centre price into view.
    void HighlightPriceRow();
    // The plain price text of a row (column 1); empty outside the list.
    std::wstring PriceTextAt(int row);
    void SetHiddenNotice(pickers::HiddenNotice notice) { m_HiddenNotice = std::move(notice); }

    void OnButtonMax() override;
    void OnButtonMin() override;

    CWnd* m_pOwnerWnd = nullptr;
    RECT m_rcAnchor{};
    std::string m_strCode;
    std::int32_t m_nUpper = 0, m_nLower = 0, m_nBase = 0; // in the code's price units
    std::int32_t m_nCentre = 0;                           // units; the owner writes it on every quote
    int m_nMarkedRow = -1, m_nPrevMarkedRow = -1;         // the owner writes the marked row
    CGridCtrl m_grid;
    MyWBButton m_btnMax, m_btnMin;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(CDC* dc) { return pickers::PaintPlainBackground(*this, dc); }
    void OnClose() { pickers::HideOnClose(*this, m_HiddenNotice); }
    DECLARE_MESSAGE_MAP()

private:
    void BuildGrid();
    void PlaceBesideAnchor();
    bool BuildPriceList();
    void GetPriceBounds(const tag_pk_mastercode& record);
    void ScrollToCentre();
    pickers::HiddenNotice m_HiddenNotice;
    const IScreenServices* m_pSkins = nullptr;
};
