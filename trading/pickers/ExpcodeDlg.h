#pragma once
// CExpcodeDlg: the option-series picker. A strike board mirrored around the strike column:
// month i's calls in column 3 - i, its puts in 5 + i (months past the fourth stay unshown), and
// four buttons for the first four index futures. A pick goes to the owner's code setter; the
// popup stays open so the user can pick again, and Escape or "닫기" hide it.
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/pickers/PickerPopup.h"

#include <map>
#include <string>

class IScreenServices;

// What the picker needs of the order window that owns it.
class IExpcodeOwner {
public:
    virtual ~IExpcodeOwner() = default;
    // 0 none, 1 calls only, 2 puts only.
    virtual int OptionSideRestriction() const = 0;
    // Makes the code current (the window's first page, flag 1).
    virtual void SetCodeFromPicker(const char* code) = 0;
    // The window's current code (8-bit).
    virtual std::string CurrentCode() const = 0;
};

class CExpcodeDlg : public CExpcode {
public:
    CExpcodeDlg();

    // Before Create: the owner's services, whose skins the buttons take (none: plain buttons).
    void SetSkins(const IScreenServices* services) { m_pSkins = services; }

    // Stores them, moves the popup to the anchor's left, 2 pixels below it, and marks the
    // owner's current future and option; does not show it.
    void ShowBelow(IExpcodeOwner* owner, int left, int top, int right, int bottom);
    // Marks the strike nearest to the price (the upper on a tie) and scrolls it four rows down.
    void SelectByPrice(double price);
    // The pick of a cell (what UM_GRID1007_CLICK runs): refusals by the restriction are
    // shown; a cell without a code does nothing.
    void OnSeriesPicked(int col, int row);
    void OnFutureButton(int index);
    void SetHiddenNotice(pickers::HiddenNotice notice) { m_HiddenNotice = std::move(notice); }

    void OnButtonFuture1() override { OnFutureButton(0); }
    void OnButtonFuture2() override { OnFutureButton(1); }
    void OnButtonFuture3() override { OnFutureButton(2); }
    void OnButtonFuture4() override { OnFutureButton(3); }

    std::string CodeAt(int row, int col) const;
    int FindNearestStrikeRow(double price);

    IExpcodeOwner* m_pOwner = nullptr;
    RECT m_rcAnchor{};
    CGridCtrl m_grid;
    std::map<std::wstring, std::string> m_CellToCode;
    std::map<std::string, std::wstring> m_CodeToCell;
    MyWBButton m_btnFuture[4];
    MyWBButton m_btnClose;
    int m_nMarkedRow = -1, m_nPrevMarkedRow = -1;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClose() { pickers::HideOnClose(*this, m_HiddenNotice); }
    LRESULT OnSeriesCellClick(WPARAM col, LPARAM row);
    DECLARE_MESSAGE_MAP()

private:
    void SetButtonSkins();
    void SetFutureButtonTexts();
    void BuildSeriesGrid();
    int FindStrikeRow(double strike);
    void MarkCurrentFuture();
    void MarkCurrentOption();
    void HighlightStrikeRow(int row);
    // Shows the restriction's refusal; true when the restriction forbids the pick.
    bool Refuses(bool isPut, bool isCall) const;
    pickers::HiddenNotice m_HiddenNotice;
    const IScreenServices* m_pSkins = nullptr;
};
