#pragma once
// The private window messages that grids send or post to their screens, one name per message.
// Unless a comment says otherwise wParam is the clicked column and lParam the clicked row.
// Messages of a new grid, of either grid family, and a screen's own grid messages go here, so
// that two grids of one screen can never share a number unnoticed (see the check below).
#include <windows.h>

// ---- pickers and the mini order window (to the owner window)
inline constexpr UINT UM_GRID1001_CLICK = WM_USER + 2021; // price picker
inline constexpr UINT UM_GRID1005_CLICK = WM_USER + 2019; // also after an edit of the grid ends
inline constexpr UINT UM_GRID1007_CLICK = WM_USER + 2020; // option series picker, posted
inline constexpr UINT UM_GRID1008_CLICK = WM_USER + 2022;
inline constexpr UINT UM_GRID1008_DBLCLK = WM_USER + 2023;
inline constexpr UINT UM_GRID1009_CLICK = WM_USER + 2024; // quantity picker

// ---- domestic ladder screen 1201 (to the screen found by the requester key)
inline constexpr UINT UM_GRID2003_CLICK = WM_USER + 2005;    // account summary
inline constexpr UINT UM_GRID2004_CLICK = WM_USER + 2006;    // quote ladder, a press
inline constexpr UINT UM_GRID2004_DBLCLK = WM_USER + 2007;   // quote ladder: the order click
inline constexpr UINT UM_GRID2005_BUTTON = WM_USER + 2008;   // cancel-all buttons, posted
inline constexpr UINT UM_GRID2006_CLICK = WM_USER + 2009;    // quantity presets; also after an edit
inline constexpr UINT UM_GRID2004_DROP_OFF = WM_USER + 2012; // an order dragged off its column: cancel
// An order dragged along its column: modify. Plain integers (EncodeLadderDrag below).
inline constexpr UINT UM_GRID2004_DROP_MOVE = WM_USER + 2013;
inline constexpr UINT UM_GRID2009_CLICK = WM_USER + 2010; // product tabs, posted
inline constexpr UINT UM_GRID2010_CLICK = WM_USER + 2011;
inline constexpr UINT UM_GRID2030_CLICK = WM_USER + 2033;
inline constexpr UINT UM_GRID2031_CLICK = WM_USER + 2034;
inline constexpr UINT UM_GRID2032_CLICK = WM_USER + 2035;
inline constexpr UINT UM_GRID2033_CLICK = WM_USER + 2036;
inline constexpr UINT UM_GRID2034_CLICK = WM_USER + 2048;
inline constexpr UINT UM_GRID2036_CLICK = WM_USER + 2050;
inline constexpr UINT UM_GRID2037_CLICK = WM_USER + 2051;
inline constexpr UINT UM_GRID2048_CLICK = WM_USER + 2045;

// ---- overseas ladder screen 2101, the twins of 1201's
inline constexpr UINT UM_GRID2038_CLICK = WM_USER + 2039;
inline constexpr UINT UM_GRID2039_CLICK = WM_USER + 2040;
inline constexpr UINT UM_GRID2039_DBLCLK = WM_USER + 2041;
inline constexpr UINT UM_GRID2040_BUTTON = WM_USER + 2042;
inline constexpr UINT UM_GRID2041_CLICK = WM_USER + 2043;
inline constexpr UINT UM_GRID2039_DROP_OFF = WM_USER + 2046;
inline constexpr UINT UM_GRID2039_DROP_MOVE = WM_USER + 2047;
inline constexpr UINT UM_GRID2044_CLICK = WM_USER + 2053; // product tabs 0 to 3, posted
inline constexpr UINT UM_GRID2045_CLICK = WM_USER + 2054;
inline constexpr UINT UM_GRID2046_CLICK = WM_USER + 2055;
inline constexpr UINT UM_GRID2047_CLICK = WM_USER + 2056;

// ---- chart screen 1301
inline constexpr UINT UM_GRID2500_CLICK = WM_USER + 2014;
inline constexpr UINT UM_GRID2501_CLICK = WM_USER + 2015;

// ---- option board 1302 (to the owner window, the cell button to the screen)
inline constexpr UINT UM_STRIKE_GRID_CLICK = WM_USER + 2026; // grid 2503
inline constexpr UINT UM_STRIKE_SCROLL = WM_USER + 2027;     // grid 2503's cell buttons, posted
inline constexpr UINT UM_CALL_LADDER_CLICK = WM_USER + 2028; // grid 2506; wParam 1
inline constexpr UINT UM_PUT_LADDER_CLICK = WM_USER + 2029;  // grid 2507; wParam 1
inline constexpr UINT UM_CALL_GRID_CLICK = WM_USER + 2030;   // grid 2504
inline constexpr UINT UM_PUT_GRID_CLICK = WM_USER + 2031;    // grid 2505

// ---- stop-loss monitor 1208
inline constexpr UINT UM_GRID2502_DBLCLK = WM_USER + 2025;
inline constexpr UINT UM_1208_IGNORED = WM_USER + 2032; // taken and dropped

// ---- the program grid on the outside grid library (controls/mycug)
inline constexpr UINT UM_GRID2000_DBLCLK = WM_USER + 2000; // toolbar set-up 1002, posted
inline constexpr UINT UM_GRID2001_DBLCLK = WM_USER + 2001;
inline constexpr UINT UM_GRID2023_RADIO = WM_USER + 2016;     // chart indicators; wParam the option, sent
inline constexpr UINT UM_GRID2023_CELLCLICK = WM_USER + 2017; // posted

// The drag message of a ladder: the column in wParam, the source row in lParam's low half and
// the target row in its high half (ladders stay below 65,536 rows). Nothing in it is a pointer,
// so whatever posts the message, the screen only reads numbers it checks against its ladder.
struct LadderDrag {
    int column = -1;
    int fromRow = -1;
    int toRow = -1;
};
inline bool EncodeLadderDrag(int column, int fromRow, int toRow, WPARAM& wParam, LPARAM& lParam)
{
    if (column < 0 || fromRow < 0 || toRow < 0 || fromRow > 0xFFFF || toRow > 0xFFFF)
        return false;
    wParam = static_cast<WPARAM>(column);
    lParam = static_cast<LPARAM>(static_cast<DWORD>(fromRow) | (static_cast<DWORD>(toRow) << 16));
    return true;
}
// False for a message no drag on a ladder of `rows` rows could have posted: an order column
// other than 1 and 5, a row outside the price rows, or the same row twice.
inline bool DecodeLadderDrag(WPARAM wParam, LPARAM lParam, int rows, LadderDrag& out)
{
    if (wParam != 1 && wParam != 5)
        return false;
    const DWORD halves = static_cast<DWORD>(lParam);
    if ((static_cast<ULONG_PTR>(lParam) >> 31) >> 1)
        return false; // bits above the two halves: not ours
    const int from = static_cast<int>(LOWORD(halves)), to = static_cast<int>(HIWORD(halves));
    if (from < 1 || to < 1 || from >= rows || to >= rows || from == to)
        return false;
    out = {static_cast<int>(wParam), from, to};
    return true;
}

namespace gridmsg {

// Every message above, for the check that no number is used twice.
inline constexpr UINT kAll[] = {
    UM_GRID1001_CLICK,  UM_GRID1005_CLICK,    UM_GRID1007_CLICK,     UM_GRID1008_CLICK,    UM_GRID1008_DBLCLK,
    UM_GRID1009_CLICK,  UM_GRID2003_CLICK,    UM_GRID2004_CLICK,     UM_GRID2004_DBLCLK,   UM_GRID2005_BUTTON,
    UM_GRID2006_CLICK,  UM_GRID2004_DROP_OFF, UM_GRID2004_DROP_MOVE, UM_GRID2009_CLICK,    UM_GRID2010_CLICK,
    UM_GRID2030_CLICK,  UM_GRID2031_CLICK,    UM_GRID2032_CLICK,     UM_GRID2033_CLICK,    UM_GRID2034_CLICK,
    UM_GRID2036_CLICK,  UM_GRID2037_CLICK,    UM_GRID2048_CLICK,     UM_GRID2038_CLICK,    UM_GRID2039_CLICK,
    UM_GRID2039_DBLCLK, UM_GRID2040_BUTTON,   UM_GRID2041_CLICK,     UM_GRID2039_DROP_OFF, UM_GRID2039_DROP_MOVE,
    UM_GRID2044_CLICK,  UM_GRID2045_CLICK,    UM_GRID2046_CLICK,     UM_GRID2047_CLICK,    UM_GRID2500_CLICK,
    UM_GRID2501_CLICK,  UM_STRIKE_GRID_CLICK, UM_STRIKE_SCROLL,      UM_CALL_LADDER_CLICK, UM_PUT_LADDER_CLICK,
    UM_CALL_GRID_CLICK, UM_PUT_GRID_CLICK,    UM_GRID2502_DBLCLK,    UM_1208_IGNORED,      UM_GRID2000_DBLCLK,
    UM_GRID2001_DBLCLK, UM_GRID2023_RADIO,    UM_GRID2023_CELLCLICK,
};

constexpr bool AllDistinct()
{
    for (UINT a : kAll) {
        int seen = 0;
        for (UINT b : kAll)
            seen += a == b;
        if (seen != 1)
            return false;
    }
    return true;
}
static_assert(AllDistinct(), "two grid messages share a number");

} // namespace gridmsg
