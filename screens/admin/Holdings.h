#pragma once
// What the open-position screens (1505, 2505), the deposit valuation screen (1602) and the
// parent-account popup share: the side and signed-amount cells, and the holdings grid filled
// from reply 54. Their grids are bound with cellkit::BindGrid as cellkit::kAdminList.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/ReplyRecords.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <span>

class CScreenMixin;

namespace admin {

// "매도" (61), "매수" (62), else empty.
const wchar_t* SideText(std::int32_t side);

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
