#pragma once
// The option board's rules that need no window: the month labels, where the strike window
// starts, the texts of a board row and the rows of a leg's five-level ladder. Win32-free.
#include "controls/grid/CellColours.h"
#include "core/net/LadderPushes.h"
#include "core/net/ReplyRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// The strike in a code's master record; -1.0 when the store does not know the code.
double GetStrikePrice(const char* code);
// The code's reference price (the master record's price at offset 135); -1.0 when unknown.
double GetReferencePrice(const char* code);
// The board month (1 to 4) of an index option: its expiry month's place in the option month
// list; 0 when the month is not listed.
int BoardMonthOf(const char* code);

namespace board {

enum class Tone { Black, Red, Blue };

// The cell colour of a tone.
constexpr std::uint32_t ToneColour(Tone t)
{
    return t == Tone::Red ? cellkit::kRed : t == Tone::Blue ? cellkit::kBlue : cellkit::kBlack;
}

// "%04d.%02d" for each listed option month (at most four). The year starts at the current year
// and moves on once, at the first listed month below the current month.
std::vector<std::wstring> MonthLabels(int year, int month, const std::vector<std::int32_t>& months);

// Index of the strike nearest to a price (the first of equal distances, in hundredths); -1 for
// an empty list.
int NearestStrikeIndex(const std::vector<double>& strikes, double price);
// The top index that centres the strike nearest to `price` in `rows` visible rows; `top` as it
// is when the price is 0.
int CenterTopIndex(const std::vector<double>& strikes, double price, int rows, int top);

// One side of one strike as the side grids show it, in the call grid's column order: low, high,
// open, volume, rate, change, current price. The put grid shows them mirrored.
struct BoardRowCells {
    std::wstring text[7];
    Tone tone[7] = {};
};
inline constexpr int kCallColumnOf[7] = {0, 1, 2, 3, 4, 5, 6};
inline constexpr int kPutColumnOf[7] = {6, 5, 4, 3, 2, 1, 0};
BoardRowCells FormatBoardRow(const tag_pkoptionboarddata& record, double reference, const char* code);

// A leg's ladder: rows 1 to 5 asks, 6 to 10 bids, 11 the totals.
struct LadderCell {
    bool written = false;
    std::wstring text;
    Tone tone = Tone::Black;
};
struct LegLadder {
    int baseRow = 5;
    bool drawn[12] = {};    // rows 1 to 11; a row not drawn keeps what it showed
    LadderCell cell[12][3]; // [row][column]
};
// `last` is the leg's last trade (below 0.009: none yet, the reference price is the base).
LegLadder BuildLegLadder(const char* code, double last, double reference, const DepthPush& depth);

} // namespace board
