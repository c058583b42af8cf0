#pragma once
// Small helpers of the product tab pages: texts, the store, the start code and grid set-up.
#include "controls/grid/GridCtrl.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CLadderFrame;
class PositionStore;
class OrderStore;

namespace tabtext {

std::wstring Wide(const std::string& code);
std::string CodeOf(const tag_pk_mastercode& record);
std::string CodeOf(const tag_pk_mastercode* record);
std::wstring MonthText(int month); // "%02d월"
std::wstring Grouped(long long value);
// The screen's saved code when it was reopened from a layout, else the process-wide last code.
std::string StartCode(const CLadderFrame* frame);
// A tab grid bound under the frame (cellkit::BindGrid) takes the tabs' look: no fixed cells,
// heading-coloured fixed defaults, the grid's own font for plain cells, the grid-line colour.
void SetTabLook(CGridCtrl& grid, COLORREF lines);
// Keeps a control inside the page's width as the frame will size it (the tab control's client
// width minus 5): the template's dialog units grow with the font, the tab area does not.
// Returns the control's width after the fit.
int FitToPage(CWnd& page, CWnd& control);

// The account's held quantity and side of each code (the first row above 0).
struct Held {
    std::int32_t quantity = 0;
    std::int32_t side = 0;
};
std::map<std::string, Held> HeldOfAccount(const std::string& account, const PositionStore& positions);
// The account's unfilled-order marks (0 both sides, 1 sell only, 2 buy only) by code.
std::map<std::string, int> MarksOfAccount(const std::string& account, const OrderStore& orders);
// Writes a held quantity right-aligned, blue for a sell, red for a buy.
void ShowHeld(CGridCtrl& grid, int row, int column, const Held& held);

} // namespace tabtext
