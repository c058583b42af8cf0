#pragma once
// What the customer screens' grids share: binding a template's grid to its screen, the colours
// of a signed amount, the cell formats, and the day a date picker shows.
#include "controls/grid/GridCtrl.h"
#include "platform/framework/Framework.h"
#include "screenbase/common/ScreenMixin.h"

#include <cstdint>

namespace customer {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr DWORD kLeftCell = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentreCell = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kRightCell = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Red above zero, blue below, black at zero.
inline COLORREF SignColour(std::int64_t value)
{
    return value > 0 ? kRed : value < 0 ? kBlue : kBlack;
}

// The template's grid `control` bound to the screen: owner, requester key, grid id, the export
// menu (for the ids that have it), no selection, nothing editable, columns not dragged wider.
void BindScreenGrid(CGridCtrl& grid, CWnd& dialog, CScreenMixin& screen, int control, int gridId);

// The time a date picker shows (seconds since 1970), the current time when it shows none.
std::int64_t PickerTime(CDateTimeCtrl& picker);

} // namespace customer
