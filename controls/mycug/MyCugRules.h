#pragma once
// The program grid's per-grid-id behaviour as data, one table per concern, read by MyCug's
// notifications. A new owner of a MyCug gets its behaviour from rows here, its messages from
// GridMessages.h and its answers from IGridOwner::OnGridAction.
#include <windows.h>

#include "controls/grid/GridRules.h"

namespace mycugrules {

using gridrules::IdRange;
using gridrules::Target;

// ---- row highlight colours (SetHighlightRow). A grid without a row keeps no colours.
struct HighlightRule {
    IdRange ids;
    COLORREF colour;
    bool findsKeyAgain; // the highlighted row is looked up by its column-0 text (rows may have moved)
};
const HighlightRule* FindHighlightRule(int id);

// ---- a left press on a cell.
enum class ClickKind : unsigned char { HighlightRow, ShadeCell };
struct ClickRule {
    IdRange ids;
    ClickKind kind;
    int minRow = 0;               // rows above are refused
    bool askBlocked = false;      // the owner may block clicks (GridAction::ClicksBlocked)
    Target target = Target::None; // where the message goes
    UINT message = 0;             // posted with the column and the row
};
const ClickRule* FindClickRule(int id);

// ---- a double click on a cell.
enum class DoubleClickKind : unsigned char { PostMessage, PostalLookup, StartEdit };
struct DoubleClickRule {
    IdRange ids;
    DoubleClickKind kind;
    UINT message = 0; // PostMessage: to the owner window, with the column and the row
    int col = -1;     // StartEdit: the one cell that edits on a double click
    int row = -1;
};
const DoubleClickRule* FindDoubleClickRule(int id);

// ---- heading sort and arrow keys that move the highlight.
bool SortsByHeading(int id);
bool MovesHighlightByKeys(int id);

// ---- characters the in-cell editor refuses, with the message shown.
struct KeyFilterRule {
    IdRange ids;
    bool (*refuses)(UINT key);
    const wchar_t* text;
    const wchar_t* caption;
};
const KeyFilterRule* FindKeyFilterRule(int id);
// Printable ASCII punctuation except the apostrophe.
bool IsRefusedPunctuation(UINT key);

// ---- the end of an in-cell edit, handed to the owner.
struct EditEndRule {
    IdRange ids;
    int col;
    GridAction action;
};
const EditEndRule* FindEditEndRule(int id);

// ---- notifications of the cell types.
enum class TypeKind : unsigned char { Radio, DropList };
struct TypeNoteRule {
    IdRange ids;
    TypeKind type;
    long code = -1; // -1: any code
    int col = -1;   // -1: any column
    // Either a message sent to the screen window with the notification's parameter, or an action.
    UINT message = 0;
    bool hasAction = false;
    GridAction action = GridAction::RowChosen;
};
const TypeNoteRule* FindTypeNoteRule(int id, TypeKind type, long code, int col);

} // namespace mycugrules
