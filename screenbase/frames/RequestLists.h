#pragma once
// What the deposit (1405) and withdrawal (1406) request lists share: the grid set-up from a
// column table, emptying it, counting ticked rows and the account text with its market.
#include "controls/grid/CellKit.h"
#include "controls/grid/GridCtrl.h"

#include <initializer_list>
#include <span>
#include <string>

namespace admin {

inline constexpr std::uint32_t kRequestPageSize = 150;
inline constexpr int kRequestColumns = 15;

// One heading row in the heading colour, the columns as listed, data rows 20 pixels high.
void SetUpGrid(CGridCtrl& grid, int gridId, std::span<const cellkit::Column> columns);
// Every data cell of columns 0-13 emptied, the check boxes forgotten, the heading box "0" again.
void EmptyRequestGrid(CGridCtrl& grid);
// Data rows whose box (column 1) is ticked.
int CountCheckedRows(CGridCtrl& grid);
// "number (국내)" when the fifth character is '5', else "number (해외)".
std::wstring AccountWithMarket(const std::wstring& account);
// Writes one data row's texts with the column formats of the heading row.
void FillRow(CGridCtrl& grid, int row, std::span<const cellkit::Column> columns,
             std::initializer_list<std::wstring> texts);

} // namespace admin
