#pragma once
// The product tab pages of the ladder screens: each is a child dialog on one of two bases,
// CVEXAL1201Page1Child (screen 1201) and CVEXAL2101Page1Child (screen 2101). The frame holds
// its pages in tab order and drives every one of them through the six hooks below, without
// knowing which page is which. Pages reach the screen through their owner frame (CLadderFrame:
// ChangeCode, MarkTab, ClearOtherTabs, Panel, the broadcasts).
//
// The frame constructs the pages (by the page classes the ladder library's registration list
// hands it, LadderPlugins.h), writes the owner key and owner frame, then creates each page from
// TemplateId() as a child of its tab control. Every hook runs on the user-interface thread.
#include "controls/grid/GridCtrl.h"
#include "platform/framework/Framework.h"
#include "screenbase/common/StaysOpen.h"

#include <cstdint>
#include <string>

class CLadderFrame;
class CMasterCodeStore;
class CVEXAL1201Dlg;
class CVEXAL2101Dlg;
class OrderStore;
class PositionStore;

class CLadderTabPage : public CDialog {
    SCREEN_STAYS_OPEN()

public:
    explicit CLadderTabPage(UINT templateId) : CDialog(templateId), m_nTemplateId(templateId) {}
    UINT TemplateId() const { return m_nTemplateId; }

    // Written by the frame before the page window is made, never changed afterwards; the
    // page gives both to every grid it owns.
    std::int32_t m_nOwnerKey = 0;
    CLadderFrame* m_pOwnerFrame = nullptr;
    // The code tables, as the owner screen's host hands them out; null before the owner frame
    // is written or before the start-up download brought them.
    const CMasterCodeStore* Codes() const;

    // ---- the six hooks, in slot order
    // When the code's product kind is the page's, the page makes it the screen's code (its
    // code-selection sequence); any other code is ignored. 8-bit master-store code.
    virtual void SelectCode(const std::string& code) = 0;
    // Blanks the page's quantity cells and writes the account's positions of its codes.
    virtual void ShowPositions(const std::string& account, const PositionStore& positions) = 0;
    // Clears the page's unfilled marks and marks its codes from the store's per-code totals.
    virtual void UpdateUnfilledMarks(const std::string& account, const OrderStore& orders) = 0;
    // A page with a strike board marks the strike nearest the price; others do nothing.
    virtual void MarkNearestStrike(double price) = 0;
    virtual void ClearHighlight() = 0;
    // Removes the clicked-cell highlight and selects the first entry of each month list,
    // without refilling anything.
    virtual void ResetSelection() = 0;

private:
    UINT m_nTemplateId;
};

class CVEXAL1201Page1Child : public CLadderTabPage {
public:
    using CLadderTabPage::CLadderTabPage;
    CVEXAL1201Dlg* OwnerFrame() const;
};

// The overseas pages also show the contract terms table (grid 60500), which the frame
// fills from the master record of the page's code.
inline constexpr UINT IDC_LADDER_SPEC_GRID = 60500;

class CVEXAL2101Page1Child : public CLadderTabPage {
public:
    using CLadderTabPage::CLadderTabPage;
    CVEXAL2101Dlg* OwnerFrame() const;

    // The contract terms table; the page creates it in its OnInitDialog over the template's
    // placeholder control 60500 (CreateContractTermsGrid), the frame gives it rows and values.
    CGridCtrl m_SpecGrid;
    // The code whose terms the table shows: the page's code, set by the page.
    std::string m_strSpecCode;
    // Creates m_SpecGrid in place of the placeholder 60500, or at `fallback` without one.
    BOOL CreateContractTermsGrid(const RECT& fallback);
};
