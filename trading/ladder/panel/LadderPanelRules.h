#pragma once
// The ladder panel's rules that need no window: the price spin's tick table, product titles,
// the ladder row of a price, the position summaries, the order checks and the resize and
// centring arithmetic. The panel windows (LadderPage.h) apply them to their controls.
#include "controls/grid/CellColours.h"
#include "core/market/MarketRecords.h"
#include "core/net/ReplyRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ladderpanel {

// What the price spin takes for a code: range, step, number format and decimals.
struct tick_info {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    std::wstring format;
    int decimals = 0;
};
// False, and `out` untouched, for a code of a product the table does not list.
bool GetTickInfo(const char* code, tick_info& out);

// One entry of the recent-code lists as the code combos show it.
struct code_list_item {
    char code[13] = {};
    std::wstring displayCode;
    std::wstring title;
};
code_list_item FormatProductTitle(const char* code);
// "&&" (kept so for the combo's own drawing) back to "&", for an edit or a caption.
std::wstring SingleAmpersands(std::wstring text);

// The ladder row of a price, or -2 when the ladder has no row for it: a zero price, one above
// the top row or below the last (never clamped to an edge row, which would show a mark at a
// price where it is not), or an empty ladder. `topText` and `lastText` are the price texts of
// row 1 and of the last row.
int FindPriceRow(const char* code, double price, const std::wstring& topText, const std::wstring& lastText,
                 int rowCount);

// A side's position: the summed rows of one side of one code.
struct position_summary {
    char code[13] = {};
    int side = 0;
    std::int32_t quantity = 0;
    double averagePrice = 0.0; // quantity-weighted over the rows with a quantity
    std::int64_t amount = 0;
};
void SummarisePositions(const std::vector<tag_pk_myposition_list>& rows, position_summary& sell, position_summary& buy);

// What liquidation sends: the held buy quantity sold when there is one, else the sell
// quantity bought back; quantity 0 when nothing is held.
struct liquidation {
    int side = 0;
    std::int32_t quantity = 0;
};
liquidation LiquidationOf(const position_summary& sell, const position_summary& buy);

// The order checks after the password, in their order. The literals skip a check.
inline constexpr wchar_t kSkipQuantity[] = L"MODIFY";
inline constexpr wchar_t kSkipPrice[] = L"MARKET";
enum class OrderRefusal { None, Quantity, Price, MarketNotAllowed };
struct OrderCheckInput {
    const char* code = "";
    std::wstring quantity;
    std::wstring price;
    double upperLimit = 0.0;
    double lowerLimit = 0.0;
    bool overseas = false;
};
OrderRefusal CheckOrderInput(const OrderCheckInput& input);

// The stop tick offset as the edit shows it after typing: held between -9 and 9, an empty
// text left alone; returns the text to write back, or the same text.
std::wstring ClampStopTickText(const std::wstring& text);

// Whole ladder rows (17 pixels) of a resize delta, rounded toward zero.
inline int WholeLadderRows(int delta)
{
    return (delta / 17) * 17;
}
// The top row that brings `row` to the middle of a ladder grown by `grown` pixels.
int LadderTopRow(int row, int grown, bool fullLadder);

// The account combo's choice: the frame's account (A), the saved layout's (B), the market's
// last account (C), then the first; -1 for an empty list.
int ChooseAccountRow(const std::vector<std::wstring>& accounts, const std::wstring& current, const std::wstring& saved,
                     const std::wstring& lastOfMarket);

// The colour of a signed figure: red above 0, blue below, black at 0.
using cellkit::SignColour;

} // namespace ladderpanel
