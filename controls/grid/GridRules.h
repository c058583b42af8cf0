#pragma once
// The grid's per-grid-id behaviour as data: one table per concern (click forwarding, highlight
// colours, key filters, markers), read by the grid's handlers. A new screen's grid gets its
// behaviour from rows here, its messages from GridMessages.h and its actions from IGridOwner.
#include <windows.h>

#include <initializer_list>
#include <span>

#include "controls/grid/GridServices.h"

namespace gridrules {

// Grid ids first..last, both included.
struct IdRange {
    int first;
    int last;
    constexpr IdRange(int id) : first(id), last(id) {}
    constexpr IdRange(int a, int b) : first(a), last(b) {}
    constexpr bool Holds(int id) const { return id >= first && id <= last; }
};

// A set of columns below 32 as bits; kAnyColumn matches every column.
constexpr unsigned Columns(std::initializer_list<int> cols)
{
    unsigned bits = 0;
    for (int c : cols)
        bits |= 1u << c;
    return bits;
}
inline constexpr unsigned kAnyColumn = ~0u;
constexpr bool HasColumn(unsigned set, int col)
{
    return set == kAnyColumn || (col >= 0 && col < 32 && (set >> col) & 1u);
}

// Where a press must lie for a row to apply.
struct Where {
    int minRow = 0;             // row >= minRow
    int maxRow = -1;            // row <= maxRow unless -1
    bool fromDataRow = false;   // row >= heading-coloured rows + fixed rows
    unsigned cols = kAnyColumn; // columns that count
    unsigned skipCols = 0;      // columns that never count
    constexpr bool Holds(int row, int col, int dataRow) const
    {
        return row >= minRow && (maxRow < 0 || row <= maxRow) && (!fromDataRow || row >= dataRow) &&
               HasColumn(cols, col) && !(skipCols != 0 && HasColumn(skipCols, col));
    }
};

enum class Target : unsigned char { None, Owner, Screen }; // the owner window, or the screen by requester key
enum class Delivery : unsigned char { Send, Post };
enum class Highlight : unsigned char { None, Row, ClickedCell };
// The requests a click sends through the grid services, with the column each reads.
enum class Request : unsigned char {
    None,
    NoticeDetail,     // column 0 as the notice number
    LosscutList2,     // column 2, in code page 949
    AdminAccountQuery // column 2, in code page 949
};

inline constexpr COLORREF kWhite = 0xFFFFFF;
inline constexpr COLORREF kRowHighlight = 0xEBEBFF;
inline constexpr COLORREF kOptionRowHighlight = 0xF6E3ED;
inline constexpr COLORREF kClicked = 0xE6D8DF;

// ---- click forwarding: a left press. The first row of the grid's id whose place holds runs;
// none: the press does nothing and the previous click stays.
struct ClickRule {
    IdRange ids;
    Where where;
    Highlight highlight = Highlight::None;
    COLORREF rowColour = kRowHighlight;
    Target target = Target::None;
    Delivery delivery = Delivery::Send;
    UINT message = 0;
    bool wParamOne = false; // wParam 1 instead of the column
    Request request = Request::None;
    bool hasAction = false;
    GridAction action = GridAction::RowChosen;
    bool onArrowKeys = false; // the request and action also run when an arrow key moves the highlight
    bool armsLadderDrag = false;
};
std::span<const ClickRule> ClickRules();
const ClickRule* FindClickRule(int id, int row, int col, int dataRow);
// The rule of a grid whose rows are highlighted, for the arrow keys; null when there is none.
const ClickRule* FindRowRule(int id);

// ---- double-clicks, before the grid's own handling. A grid listed here keeps the double-click
// for itself even when the place does not hold.
struct DoubleClickRule {
    IdRange ids;
    Where where;
    Target target = Target::None;
    UINT message = 0;
    unsigned sendCols = kAnyColumn; // sent in these columns, posted in the others
    int toggleCheckColumn = -1;     // toggles that column's check box (then GridAction::RowChecked)
};
const DoubleClickRule* FindDoubleClickRule(int id);

// ---- cell buttons: press shows the button pushed, a release on the same cell posts the message
// to the screen.
struct CellButtonRule {
    IdRange ids;
    UINT message;
};
const CellButtonRule* FindCellButtonRule(int id);

// ---- check boxes. With `caption` set, checking asks the owner about duplicates first.
struct CheckBoxRule {
    IdRange ids;
    const wchar_t* caption = nullptr;
    const wchar_t* selectAllQuestion = nullptr;
    const wchar_t* checkQuestion = nullptr;
    bool reportsChanges = false; // GridAction::RowChecked for every row that changed
};
const CheckBoxRule* FindCheckBoxRule(int id);

// ---- the end of an in-place edit: the message sent with the edited cell.
struct EditEndRule {
    IdRange ids;
    Target target;
    UINT message;
};
const EditEndRule* FindEditEndRule(int id);

// ---- highlight colours of the clicked cell (HighlightClickedCell).
struct CellPaint {
    unsigned whenCols = 0; // the clicked column is one of these (0: unused)
    int col = -1;          // the column painted; -1 the clicked one
    COLORREF colour = kWhite;
};
struct ClickedCellRule {
    IdRange ids;
    COLORREF restore = kWhite;    // the previous clicked cell, and the cell when cleared
    unsigned restoreCols = 0;     // 0: the previous cell itself; else these columns of its row
    CellPaint paint[2] = {};      // the clicked cell
    CellPaint clearExtra[2] = {}; // also painted in the cleared cell's row (whenCols: kAnyColumn)
};
const ClickedCellRule* FindClickedCellRule(int id);

// Grids whose highlighted row is found again by its key text after a refill or a sort.
bool IsKeyedList(int id);
// Grids that offer the spreadsheet export on their context menu.
bool IsExportGrid(int id);

// ---- key filters: arrow keys move the highlighted row; the in-place editor's characters.
bool IsArrowKeyGrid(int id);
struct EditKeyRule {
    IdRange ids;
    bool copyOnly = false;        // only Ctrl+C reaches the editor
    bool digitsOnly = false;      // digits and backspace
    int maxLength = 0;            // a digit typed at this length or more ...
    bool restartWhenFull = false; // ... empties the edit first, else it is refused
    bool thousands = false;       // the text is grouped by thousands as typed, and never widens
};
const EditKeyRule* FindEditKeyRule(int id);

// ---- markers drawn over the cells, hover frames and the quote ladders.
enum class Marker : unsigned char {
    DrawnValues,          // the drawn-value squares, in their own columns
    DrawnValuesInColumn1, // the same, all in column 1
    HeadingMark,          // the heading mark square of cell (0, 0)
    StrikeFrame,          // the black frame of the option board's strike column
    Ladder,               // price heading frame, hover frames and the ladder marks
    HoverFrames,          // the frame around the hovered cell
};
struct MarkerRule {
    IdRange ids;
    Marker marker;
};
const MarkerRule* FindMarkerRule(int id);

enum class Hover : unsigned char { LadderPrice, Cell };
struct HoverRule {
    IdRange ids;
    Hover kind;
    unsigned cols = kAnyColumn;
    bool dataRowsOnly = true; // rows from the heading-coloured rows on; else from the fixed rows on
};
const HoverRule* FindHoverRule(int id);

// The quote ladders: drags, marks and their lock, marks reset before scrolls. The messages of
// an order dragged along its column (modify) and off it (cancel).
struct LadderRule {
    IdRange ids;
    UINT dropMove;
    UINT dropOff;
};
const LadderRule* FindLadderRule(int id);
inline bool IsLadder(int id)
{
    return FindLadderRule(id) != nullptr;
}
// Grids that show a title tip for the cell under the mouse.
bool HasTitleTips(int id);

} // namespace gridrules
