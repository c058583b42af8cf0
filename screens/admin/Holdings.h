#pragma once
// What the open-position screens (1505, 2505), the deposit valuation screen (1602) and the
// parent-account popup share: binding a template's grid to its screen, the side and signed-amount
// cells, and the holdings grid filled from reply 54.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/ReplyRecords.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <span>

class CScreenMixin;

namespace admin {

inline constexpr COLORREF kUpColour = RGB(255, 0, 0);
inline constexpr COLORREF kDownColour = RGB(0, 0, 255);
inline constexpr COLORREF kFlatColour = RGB(0, 0, 0);

// Red above zero, blue below, black at zero.
COLORREF SignedColour(std::int64_t value);
// "매도" (61), "매수" (62), else empty.
const wchar_t* SideText(std::int32_t side);

// The template's grid `control` bound to `dialog`: `grid owner` receives the grid's actions, the
// grid carries the requester key and its id, has the export menu and no selection, and its
// default cells are 20 high.
void BindAdminGrid(CGridCtrl& grid, CWnd& dialog, IGridOwner& gridOwner, std::uint32_t key, int control, int gridId);
// Every cell of the rows from `firstRow` on emptied.
void BlankRows(CGridCtrl& grid, int firstRow);
// An amount with separators, right-aligned, in its sign's colour.
void SetSignedCell(CGridCtrl& grid, int row, int col, std::int64_t value);

// The holdings grid: one heading row (1505, 2505) or two (1602, under its title row).
inline constexpr const wchar_t* kHoldingsHeadings[7] = {L"종목명",   L"구분",      L"잔고수량", L"평균단가",
                                                        L"평가손익", L"수익률(%)", L"현재가"};
// Where a screen's holdings grid differs: its first data row, whether the side column is
// coloured, and the column that narrows (for the scroll bar) when more than `narrowAbove` rows come.
struct HoldingsLayout {
    int firstRow;
    bool colourSide;
    int narrowColumn;
    std::size_t narrowAbove;
    int narrowWidth, wideWidth;
};
// Reply 54 into the grid, sorted by code, as far as the length holds its rows; false for a reply
// shorter than its header, which changes nothing.
bool ShowHoldings(CGridCtrl& grid, const ReceivedPacket& reply, const HoldingsLayout& layout);

} // namespace admin
