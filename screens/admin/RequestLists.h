#pragma once
// What the deposit (1405) and withdrawal (1406) request lists share: the grid set-up from a
// column table, emptying it, counting ticked rows and the account text with its market.
#include "controls/grid/GridCtrl.h"

#include <initializer_list>
#include <span>
#include <string>

namespace admin {

inline constexpr DWORD kCentre = 0x25;
inline constexpr DWORD kRight = 0x26;
inline constexpr DWORD kLeft = 0x24;
inline constexpr std::uint32_t kRequestPageSize = 150;
inline constexpr int kRequestColumns = 15;

struct GridColumn {
    const wchar_t* heading;
    int width;
    DWORD format;
    int sortKind; // 0 the grid's default, 1 text, 2 number
};

// One heading row in the heading colour, the columns as listed, data rows 20 pixels high.
void SetUpGrid(CGridCtrl& grid, int gridId, std::span<const GridColumn> columns);
// Every data cell of columns 0-13 emptied, the check boxes forgotten, the heading box "0" again.
void EmptyRequestGrid(CGridCtrl& grid);
// Data rows whose box (column 1) is ticked.
int CountCheckedRows(CGridCtrl& grid);
// "number (국내)" when the fifth character is '5', else "number (해외)".
std::wstring AccountWithMarket(const std::wstring& account);
// Writes one data row's texts with the column formats of the heading row.
void FillRow(CGridCtrl& grid, int row, std::span<const GridColumn> columns, std::initializer_list<std::wstring> texts);

} // namespace admin
