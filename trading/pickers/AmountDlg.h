#pragma once
// CAmountDlg: the quantity picker. A caption-less popup of 27 fixed quantities (1 to 9, 10 to
// 90, 100 to 900) in a 3 x 9 grid (id 1009). It interprets no click: the grid sends
// UM_GRID1009_CLICK (column, row) to the owner, which reads the cell's text and hides the popup.
#include "controls/grid/GridCtrl.h"
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/pickers/PickerPopup.h"

#include <string>

class CAmountDlg : public CAmount {
public:
    CAmountDlg();

    // Owner before the window exists (Create uses it), and again at every opening.
    void SetOwnerWindow(CWnd* owner) { m_pOwnerWnd = owner; }
    // Left edge one pixel left of the anchor, top one pixel below it; neither shows nor activates.
    void ShowBelow(CWnd* owner, int left, int top, int right, int bottom);
    // Forgets the hover cell and frame of an earlier opening.
    void ClearSelection();
    // The quantity text of a cell; empty outside the table.
    std::wstring CellText(int row, int col);
    void SetHiddenNotice(pickers::HiddenNotice notice) { m_HiddenNotice = std::move(notice); }

    static int QuantityAt(int row, int col);

    CWnd* m_pOwnerWnd = nullptr;
    RECT m_rcAnchor{};
    CGridCtrl m_grid;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(CDC* dc) { return pickers::PaintPlainBackground(*this, dc); }
    void OnClose() { pickers::HideOnClose(*this, m_HiddenNotice); }
    DECLARE_MESSAGE_MAP()

private:
    void BuildGrid();
    pickers::HiddenNotice m_HiddenNotice;
};
