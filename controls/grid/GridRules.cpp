// The tables of the grid's per-grid-id behaviour. Rows name the screen the grid belongs to.
#include "controls/grid/GridRules.h"

#include "controls/grid/GridMessages.h"

#include <algorithm>

namespace gridrules {

namespace {

template <class Rule, std::size_t N> const Rule* FindById(const Rule (&rules)[N], int id)
{
    for (const Rule& r : rules)
        if (r.ids.Holds(id))
            return &r;
    return nullptr;
}

template <std::size_t N> bool AnyHolds(const IdRange (&ranges)[N], int id)
{
    return std::any_of(std::begin(ranges), std::end(ranges), [id](const IdRange& r) { return r.Holds(id); });
}

constexpr Where kAnyCell{};
constexpr Where kFromRow1{.minRow = 1};
constexpr Where kFromRow2{.minRow = 2};
constexpr Where kDataRows{.fromDataRow = true};

// A data row highlighted, nothing else.
constexpr ClickRule RowOnly(IdRange ids, Where where)
{
    return {.ids = ids, .where = where, .highlight = Highlight::Row};
}
// A row highlighted and the row chosen in the owner.
constexpr ClickRule RowAction(IdRange ids, Where where, bool onArrowKeys)
{
    return {.ids = ids,
            .where = where,
            .highlight = Highlight::Row,
            .hasAction = true,
            .action = GridAction::RowChosen,
            .onArrowKeys = onArrowKeys};
}
constexpr ClickRule RowRequest(IdRange ids, Request request)
{
    return {.ids = ids, .where = kFromRow1, .highlight = Highlight::Row, .request = request, .onArrowKeys = true};
}
constexpr ClickRule Message(IdRange ids, Where where, Target target, Delivery delivery, UINT message,
                            Highlight highlight = Highlight::None)
{
    return {
        .ids = ids, .where = where, .highlight = highlight, .target = target, .delivery = delivery, .message = message};
}

constexpr Target kOwner = Target::Owner;
constexpr Target kScreen = Target::Screen;
constexpr Delivery kSend = Delivery::Send;
constexpr Delivery kPost = Delivery::Post;
constexpr Where kBoard{.minRow = 2, .skipCols = Columns({1})}; // strike boards: not the strike column

const ClickRule kClickRules[] = {
    // pickers and the mini order window
    Message(1001, kAnyCell, kOwner, kSend, UM_GRID1001_CLICK),
    Message(1005, kAnyCell, kOwner, kSend, UM_GRID1005_CLICK, Highlight::ClickedCell),
    Message(1007, {.minRow = 2, .skipCols = Columns({4})}, kOwner, kPost, UM_GRID1007_CLICK),
    Message(1008, kFromRow1, kOwner, kSend, UM_GRID1008_CLICK, Highlight::Row),
    Message(1009, kAnyCell, kOwner, kSend, UM_GRID1009_CLICK),
    // notices: customer notice list, administrator notice screen 1109
    RowRequest(2002, Request::NoticeDetail),
    {.ids = 3012,
     .where = kFromRow1,
     .highlight = Highlight::Row,
     .request = Request::NoticeDetail,
     .hasAction = true,
     .action = GridAction::RowChosen,
     .onArrowKeys = true},
    // ladder panels of 1201 and 2101
    Message(2003, kFromRow1, kScreen, kSend, UM_GRID2003_CLICK),
    Message(2038, kFromRow1, kScreen, kSend, UM_GRID2038_CLICK),
    {.ids = 2004,
     .where = {.maxRow = 0, .cols = Columns({3})},
     .hasAction = true,
     .action = GridAction::HeadingClicked},
    {.ids = 2004, .where = kFromRow1, .target = kScreen, .message = UM_GRID2004_CLICK, .armsLadderDrag = true},
    {.ids = 2039,
     .where = {.maxRow = 0, .cols = Columns({3})},
     .hasAction = true,
     .action = GridAction::HeadingClicked},
    {.ids = 2039, .where = kFromRow1, .target = kScreen, .message = UM_GRID2039_CLICK, .armsLadderDrag = true},
    Message(2006, kAnyCell, kScreen, kSend, UM_GRID2006_CLICK, Highlight::ClickedCell),
    Message(2041, kAnyCell, kScreen, kSend, UM_GRID2041_CLICK, Highlight::ClickedCell),
    // product tabs of 1201 and 2101
    Message(2009, kAnyCell, kScreen, kPost, UM_GRID2009_CLICK),
    Message(2030, kAnyCell, kScreen, kPost, UM_GRID2030_CLICK),
    Message(2031, kAnyCell, kScreen, kPost, UM_GRID2031_CLICK),
    Message(2032, kAnyCell, kScreen, kPost, UM_GRID2032_CLICK),
    Message(2034, kAnyCell, kScreen, kPost, UM_GRID2034_CLICK),
    Message(2036, kAnyCell, kScreen, kPost, UM_GRID2036_CLICK),
    Message(2010, kBoard, kScreen, kPost, UM_GRID2010_CLICK),
    Message(2033, kBoard, kScreen, kPost, UM_GRID2033_CLICK),
    Message(2037, kBoard, kScreen, kPost, UM_GRID2037_CLICK),
    Message(2048, kBoard, kScreen, kPost, UM_GRID2048_CLICK),
    Message(2044, kAnyCell, kScreen, kPost, UM_GRID2044_CLICK),
    Message(2045, kAnyCell, kScreen, kPost, UM_GRID2045_CLICK),
    Message(2046, kAnyCell, kScreen, kPost, UM_GRID2046_CLICK),
    Message(2047, kAnyCell, kScreen, kPost, UM_GRID2047_CLICK),
    // position pages of 1203 and 2103
    RowAction(2013, kFromRow1, false),
    RowAction(2054, kFromRow1, false),
    // chart 1301
    Message(2500, kAnyCell, kScreen, kSend, UM_GRID2500_CLICK, Highlight::ClickedCell),
    Message(2501, {.minRow = 1, .skipCols = Columns({1})}, kScreen, kSend, UM_GRID2501_CLICK, Highlight::ClickedCell),
    // option board 1302
    Message(2503, {.minRow = 1, .skipCols = Columns({3})}, kOwner, kSend, UM_STRIKE_GRID_CLICK),
    {.ids = 2504,
     .where = kDataRows,
     .highlight = Highlight::Row,
     .rowColour = kOptionRowHighlight,
     .target = kOwner,
     .message = UM_CALL_GRID_CLICK},
    {.ids = 2505,
     .where = kDataRows,
     .highlight = Highlight::Row,
     .rowColour = kOptionRowHighlight,
     .target = kOwner,
     .message = UM_PUT_GRID_CLICK},
    {.ids = 2506,
     .where = {.minRow = 1, .maxRow = 10, .cols = Columns({1})},
     .target = kOwner,
     .message = UM_CALL_LADDER_CLICK,
     .wParamOne = true},
    {.ids = 2507,
     .where = {.minRow = 1, .maxRow = 10, .cols = Columns({1})},
     .target = kOwner,
     .message = UM_PUT_LADDER_CLICK,
     .wParamOne = true},
    // administrator lists: customers 1106, administrators and parent accounts 1108, holdings 2505
    RowAction(3006, kFromRow1, true),
    RowAction(3010, kFromRow1, true),
    RowAction(3011, kFromRow1, true),
    RowAction(3008, kFromRow2, true),
    RowAction(3018, kFromRow2, true),
    RowRequest(3000, Request::LosscutList2),
    RowRequest(3003, Request::AdminAccountQuery),
    // lists that only highlight their rows
    RowOnly(1003, kFromRow1),
    RowOnly({2011, 2012}, kFromRow1),
    RowOnly({2014, 2019}, kFromRow1),
    RowOnly(2021, kFromRow1),
    RowOnly({2051, 2053}, kFromRow1),
    RowOnly({2058, 2060}, kFromRow1),
    RowOnly(2502, kFromRow1),
    RowOnly({3001, 3002}, kFromRow1),
    RowOnly({3004, 3005}, kFromRow1),
    RowOnly(3015, kFromRow1),
    RowOnly(3007, kFromRow2),
    RowOnly({3013, 3014}, kFromRow2),
    RowOnly(3017, kFromRow2),
};

const DoubleClickRule kDoubleClickRules[] = {
    {.ids = 1008, .where = kDataRows, .target = kOwner, .message = UM_GRID1008_DBLCLK},
    // The stop columns' double-click is sent, so the stop is placed before the next click.
    {.ids = 2004,
     .where = {.minRow = 1, .skipCols = Columns({2, 3, 4})},
     .target = kScreen,
     .message = UM_GRID2004_DBLCLK,
     .sendCols = Columns({0, 6})},
    {.ids = 2039,
     .where = {.minRow = 1, .skipCols = Columns({2, 3, 4})},
     .target = kScreen,
     .message = UM_GRID2039_DBLCLK,
     .sendCols = Columns({0, 6})},
    {.ids = 2502, .where = kDataRows, .target = kOwner, .message = UM_GRID2502_DBLCLK},
    // deposit requests 1405: a double-click in the name column toggles the row's check box
    {.ids = 3004, .where = {.cols = Columns({11})}, .toggleCheckColumn = 1},
};

const CellButtonRule kCellButtonRules[] = {
    {2005, UM_GRID2005_BUTTON},
    {2040, UM_GRID2040_BUTTON},
    {2503, UM_STRIKE_SCROLL},
};

const CheckBoxRule kCheckBoxRules[] = {
    {.ids = 1004},
    {.ids = {2012, 2013}},
    {.ids = {2053, 2054}},
    {.ids = 2502},
    {.ids = 3004,
     .caption = L"입금신청현황",
     .selectAllQuestion = L"전체 선택을 하면 동일인물의 동일입금액이 두개 이상 선택됩니다.\n계속 진행하시겠습니까?",
     .checkQuestion = L"동일인물의 동일입금액이 두개 이상 선택되었습니다.\n계속 진행하시겠습니까?",
     .reportsChanges = true},
    {.ids = 3005},
};

const EditEndRule kEditEndRules[] = {
    {2006, Target::Screen, UM_GRID2006_CLICK},
    {2041, Target::Screen, UM_GRID2041_CLICK},
    {1005, Target::Owner, UM_GRID1005_CLICK},
};

const ClickedCellRule kClickedCellRules[] = {
    {.ids = {2009}, .paint = {{kAnyColumn, -1, kClicked}}},
    {.ids = {2032}, .paint = {{kAnyColumn, -1, kClicked}}},
    {.ids = {2044, 2047}, .paint = {{kAnyColumn, -1, kClicked}}},
    {.ids = {2500}, .paint = {{kAnyColumn, -1, kClicked}}},
    {.ids = 2031, .restoreCols = Columns({2, 4}), .paint = {{Columns({2, 4}), -1, kClicked}}},
    {.ids = {2030},
     .restoreCols = Columns({1}),
     .paint = {{Columns({0, 1}), 1, kClicked}},
     .clearExtra = {{kAnyColumn, 1, kWhite}, {kAnyColumn, 0, 0xE6E6FF}}},
    {.ids = {2034},
     .restoreCols = Columns({1}),
     .paint = {{Columns({0, 1}), 1, kClicked}},
     .clearExtra = {{kAnyColumn, 1, kWhite}, {kAnyColumn, 0, 0xE6E6FF}}},
    {.ids = 2010, .paint = {{Columns({0}), -1, 0xE6E6FF}, {Columns({2}), -1, 0xFFE6E6}}},
    {.ids = 2033, .paint = {{Columns({0}), -1, 0xE6E6FF}, {Columns({2}), -1, 0xFFE6E6}}},
    {.ids = 2037, .paint = {{Columns({0}), -1, 0xE6E6FF}, {Columns({2}), -1, 0xFFE6E6}}},
    {.ids = 2501, .paint = {{Columns({0}), -1, 0xE6E6FF}, {Columns({2}), -1, 0xFFE6E6}}},
    {.ids = 2006, .paint = {{kAnyColumn, -1, 0xEFEFEF}}},
    {.ids = 2041, .paint = {{kAnyColumn, -1, 0xEFEFEF}}},
    {.ids = 1005, .restore = 0xF5F5F5, .paint = {{kAnyColumn, -1, 0xC8C8C8}}},
};

const IdRange kKeyedLists[] = {1003, 1008,         2002,         2021,         2502,         2504,
                               2505, {2011, 2019}, {2051, 2054}, {2058, 2060}, {3000, 3008}, {3010, 3018}};

const IdRange kExportGrids[] = {1003,         2021,         2024,         2025,         3000,
                                {2011, 2019}, {2051, 2054}, {2058, 2060}, {3003, 3011}, {3013, 3019}};

const IdRange kArrowKeyGrids[] = {1003,         2002, 2021,         {2011, 2019}, {2051, 2054},
                                  {2058, 2060}, 3000, {3003, 3008}, {3010, 3018}};

const EditKeyRule kEditKeyRules[] = {
    // quantity presets: up to four digits, a fifth starts the number again
    {.ids = 2006, .digitsOnly = true, .maxLength = 4, .restartWhenFull = true},
    {.ids = 1005, .digitsOnly = true, .maxLength = 4, .restartWhenFull = true},
    // deposit amounts: fifteen digits, grouped as typed
    {.ids = 3004, .digitsOnly = true, .maxLength = 15, .thousands = true},
    // read-only cells that still copy
    {.ids = 3005, .copyOnly = true},
};

const MarkerRule kMarkerRules[] = {
    {2010, Marker::DrawnValues},
    {2033, Marker::DrawnValues},
    {2037, Marker::DrawnValues},
    {2048, Marker::DrawnValues},
    {2030, Marker::DrawnValuesInColumn1},
    {2034, Marker::DrawnValuesInColumn1},
    {2009, Marker::HeadingMark},
    {2032, Marker::HeadingMark},
    {{2044, 2047}, Marker::HeadingMark},
    {2503, Marker::StrikeFrame},
    {2004, Marker::Ladder},
    {2039, Marker::Ladder},
    {{2506, 2507}, Marker::HoverFrames},
    {1001, Marker::HoverFrames},
    {1009, Marker::HoverFrames},
};

const HoverRule kHoverRules[] = {
    {.ids = 2004, .kind = Hover::LadderPrice},
    {.ids = 2039, .kind = Hover::LadderPrice},
    {.ids = 1001, .kind = Hover::Cell},
    {.ids = 1009, .kind = Hover::Cell},
    {.ids = {2506, 2507}, .kind = Hover::Cell, .cols = Columns({1}), .dataRowsOnly = false},
};

const LadderRule kLadderRules[] = {
    {2004, UM_GRID2004_DROP_MOVE, UM_GRID2004_DROP_OFF},
    {2039, UM_GRID2039_DROP_MOVE, UM_GRID2039_DROP_OFF},
};
const IdRange kTitleTipGrids[] = {3000};

} // namespace

std::span<const ClickRule> ClickRules()
{
    return kClickRules;
}

const ClickRule* FindClickRule(int id, int row, int col, int dataRow)
{
    for (const ClickRule& r : kClickRules)
        if (r.ids.Holds(id) && r.where.Holds(row, col, dataRow))
            return &r;
    return nullptr;
}

const ClickRule* FindRowRule(int id)
{
    for (const ClickRule& r : kClickRules)
        if (r.ids.Holds(id) && r.highlight == Highlight::Row)
            return &r;
    return nullptr;
}

const DoubleClickRule* FindDoubleClickRule(int id)
{
    return FindById(kDoubleClickRules, id);
}

const CellButtonRule* FindCellButtonRule(int id)
{
    return FindById(kCellButtonRules, id);
}

const CheckBoxRule* FindCheckBoxRule(int id)
{
    return FindById(kCheckBoxRules, id);
}

const EditEndRule* FindEditEndRule(int id)
{
    return FindById(kEditEndRules, id);
}

const ClickedCellRule* FindClickedCellRule(int id)
{
    return FindById(kClickedCellRules, id);
}

bool IsKeyedList(int id)
{
    return AnyHolds(kKeyedLists, id);
}

bool IsExportGrid(int id)
{
    return AnyHolds(kExportGrids, id);
}

bool IsArrowKeyGrid(int id)
{
    return AnyHolds(kArrowKeyGrids, id);
}

const EditKeyRule* FindEditKeyRule(int id)
{
    return FindById(kEditKeyRules, id);
}

const MarkerRule* FindMarkerRule(int id)
{
    return FindById(kMarkerRules, id);
}

const HoverRule* FindHoverRule(int id)
{
    return FindById(kHoverRules, id);
}

const LadderRule* FindLadderRule(int id)
{
    return FindById(kLadderRules, id);
}

bool HasTitleTips(int id)
{
    return AnyHolds(kTitleTipGrids, id);
}

} // namespace gridrules
