#pragma once
// A user's double-click on a ladder cell, as the grid receives it.
#include "controls/grid/GridCtrl.h"

#include <gtest/gtest.h>

namespace ladder_panel_test {

inline void DoubleClick(CGridCtrl& grid, int row, int col)
{
    grid.EnsureVisible(row, col);
    RECT r{};
    ASSERT_TRUE(grid.GetCellRect(row, col, r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    grid.SendMessage(WM_LBUTTONUP, 0, at);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    grid.SendMessage(WM_LBUTTONUP, 0, at);
}

} // namespace ladder_panel_test
