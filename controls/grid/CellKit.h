#pragma once
// The cell kit: what the screens' grids share. The three cell formats, the sign colours, a cell
// written in one call, a heading row from a column table, and a template's grid bound to its
// window.
#include "controls/grid/CellColours.h"
#include "controls/grid/GridCtrl.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cellkit {

// Every list cell sits on one vertically centred line.
inline constexpr DWORD kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// `value` in a printf `format` ("%.2f"), up to 47 characters.
std::wstring Printf(const wchar_t* format, double value);

// Cell writes made on a thread other than the one that owns the grid's window. The screens bring
// every change of their worker and display threads onto the user-interface thread, so this stays
// 0; the tests read it.
std::atomic<long>& OffThreadCellWrites();
// Text, format and text colour of one cell.
void Put(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format, COLORREF colour = kBlack);

// A list grid's column: the heading, the width, the format of the data cells and how a click on
// the heading sorts (0 not at all, 1 as text, 2 as numbers).
struct Column {
    const wchar_t* heading;
    int width;
    DWORD format = kLeft;
    int sortKind = 0;
};
// The heading row's height and, where given, its background and text colours.
struct HeadingLook {
    int height = 20;
    std::optional<COLORREF> back = std::nullopt;
    std::optional<COLORREF> text = std::nullopt;
};
// The trading windows' headings: white on dark grey.
inline const HeadingLook kDarkHeading{.height = 20, .back = RGB(100, 100, 100), .text = RGB(255, 255, 255)};

// One fixed heading row over `columns`, the headings centred, with their widths and sort kinds.
void SetHeadingRow(CGridCtrl& grid, std::span<const Column> columns, const HeadingLook& look = {});
// Every cell of data row `row` in its column's format.
void FormatRow(CGridCtrl& grid, int row, std::span<const Column> columns);

// Who a template's grid answers to.
struct GridBinding {
    HWND owner = nullptr;         // receives the grid's notifications and owner messages
    IGridOwner* screen = nullptr; // takes the grid's actions (null: the screen under the key)
    std::uint32_t requesterKey = 0;
    int gridId = 0; // picks the grid's rules
};
// How a bound grid behaves; its cells are never selected.
struct GridRole {
    bool exportMenu = false; // the export menu, for the ids that have it
    bool editable = false;
    bool columnResize = true; // columns may be dragged wider
    int cellHeight = 0;       // the default cells' height; 0 keeps the grid's
};
// The customer screens' lists: read-only, the export menu, columns not dragged wider.
inline constexpr GridRole kCustomerList{.exportMenu = true, .columnResize = false};
// The administrator screens' lists: read-only, the export menu, default cells 20 high.
inline constexpr GridRole kAdminList{.exportMenu = true, .cellHeight = 20};

// The dialog item `control` of `parent` bound as `binding` says, behaving as `role` says.
void BindGrid(CGridCtrl& grid, HWND parent, UINT control, const GridBinding& binding, const GridRole& role = {});

} // namespace cellkit
