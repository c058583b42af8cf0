#include "controls/mycug/MyCugRules.h"

#include "controls/grid/GridMessages.h"

#include <iterator>

namespace mycugrules {

namespace {

template <class Rule, std::size_t N> const Rule* FindById(const Rule (&table)[N], int id)
{
    for (const Rule& r : table)
        if (r.ids.Holds(id))
            return &r;
    return nullptr;
}

const HighlightRule kHighlight[] = {
    {1002, 0xEBEBFF, true},          // postal-code results: the row is found again after a sort
    {{2000, 2001}, 0xFFEBEB, false}, // toolbar set-up lists
};

const ClickRule kClicks[] = {
    {1002, ClickKind::HighlightRow},
    {{2000, 2001}, ClickKind::HighlightRow},
    // Indicator page: the first four rows are its headings.
    {2023, ClickKind::ShadeCell, 4, true, Target::Screen, UM_GRID2023_CELLCLICK},
};

const DoubleClickRule kDoubleClicks[] = {
    {1002, DoubleClickKind::PostalLookup},
    {2000, DoubleClickKind::PostMessage, UM_GRID2000_DBLCLK},
    {2001, DoubleClickKind::PostMessage, UM_GRID2001_DBLCLK},
    {2020, DoubleClickKind::StartEdit, 0, 1, 2}, // the collateral cell of the change grid
};

const IdRange kHeadingSort[] = {1002};
const IdRange kArrowKeys[] = {1002};

const KeyFilterRule kKeyFilters[] = {
    {2001, IsRefusedPunctuation, L"특수문자를 사용할 수 없습니다.", L"화면툴바설정"},
};

const EditEndRule kEditEnds[] = {
    {2001, 1, GridAction::LabelEdited},
};

const TypeNoteRule kTypeNotes[] = {
    {2023, TypeKind::Radio, -1, -1, UM_GRID2023_RADIO},
    // Drop-list choice (103) of the product kind: the lots choices follow it.
    {2020, TypeKind::DropList, 103, 1, 0, true, GridAction::ProductKindChosen},
};

bool Listed(const IdRange* first, const IdRange* last, int id)
{
    for (; first != last; ++first)
        if (first->Holds(id))
            return true;
    return false;
}

} // namespace

const HighlightRule* FindHighlightRule(int id)
{
    return FindById(kHighlight, id);
}
const ClickRule* FindClickRule(int id)
{
    return FindById(kClicks, id);
}
const DoubleClickRule* FindDoubleClickRule(int id)
{
    return FindById(kDoubleClicks, id);
}
bool SortsByHeading(int id)
{
    return Listed(std::begin(kHeadingSort), std::end(kHeadingSort), id);
}
bool MovesHighlightByKeys(int id)
{
    return Listed(std::begin(kArrowKeys), std::end(kArrowKeys), id);
}
const KeyFilterRule* FindKeyFilterRule(int id)
{
    return FindById(kKeyFilters, id);
}
const EditEndRule* FindEditEndRule(int id)
{
    return FindById(kEditEnds, id);
}

bool IsRefusedPunctuation(UINT key)
{
    return (key >= 33 && key <= 38) || (key >= 40 && key <= 47) || (key >= 58 && key <= 64) ||
           (key >= 91 && key <= 96) || (key >= 123 && key <= 126);
}

const TypeNoteRule* FindTypeNoteRule(int id, TypeKind type, long code, int col)
{
    for (const TypeNoteRule& r : kTypeNotes)
        if (r.ids.Holds(id) && r.type == type && (r.code < 0 || r.code == code) && (r.col < 0 || r.col == col))
            return &r;
    return nullptr;
}

} // namespace mycugrules
