#pragma once
// What the chart screen 1301 decides without a window: the rules of its saved values, its
// template file's name, the bars of one request and the trades folded into them. No windows.h.
#include "core/net/ReplyRecords.h"
#include "platform/chart/ChartBar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chart1301 {

inline constexpr std::uint32_t kDefaultUnit = 5;
inline constexpr std::uint32_t kUnits[] = {1, 3, 5, 10, 15, 30, 60};
inline constexpr int kTemplateSlots = 10;
inline constexpr int kNoTemplateSlot = -1;

// The saved values as the screen reads them: minute bars (86) is the one kind offered; a unit
// not offered reads as 5 minutes; the zoom is held within 10 to 5,000.
std::uint32_t ChartKindOf(int saved);
std::uint32_t ChartUnitOf(int saved);
int ChartZoomOf(int saved);
// A slot of 0 to 9 stands; any other takes `pick()`'s slot (kept within 0 to 9).
template <class Pick> int TemplateSlotOf(int saved, Pick pick)
{
    if (saved >= 0 && saved < kTemplateSlots)
        return saved;
    const int slot = pick();
    return slot >= 0 && slot < kTemplateSlots ? slot : 0;
}
// "<folder><slot 00..09>_1301_template": built from nothing but the folder and the slot.
std::wstring TemplateFileName(const std::wstring& folder, int slot);

// One fill of a trade push 172: the records of 23 bytes from offset 25, quantity at +9 and price
// at +13, as many as the count at 21 says and the length holds. Fills without a quantity or
// with a price that is not a positive finite number are no trades.
struct Fill {
    std::int32_t quantity = 0;
    double price = 0;
};
std::vector<Fill> ReadFills(const std::uint8_t* bytes, std::size_t length);

// The moment a trade is folded at: the server clock's local day and minute of the day.
struct ClockMinute {
    std::uint32_t day = 0; // yyyymmdd
    int minute = 0;        // 0 to 1439
};
// The start (hhmm) of the bar of `unit` minutes that holds `minute`.
std::uint32_t BarStart(int minute, std::uint32_t unit);

enum class Change { None, LastBar, NewBar };

// Folds one trade into the bars: into the last bar while the clock is inside it (or behind it),
// into a new bar once the clock has passed it.
Change FoldTrade(std::vector<chart::Bar>& bars, ClockMinute at, std::uint32_t unit, double price,
                 std::uint32_t quantity);
// Folds bars made apart (held during a request) into `into`: a bar at the same start merges, a
// later one is added, an earlier one is already in the reply and is dropped.
void MergeBars(std::vector<chart::Bar>& into, const std::vector<chart::Bar>& later);

// The bars of the chart and of its one pending request. While a request is out, trades go to a
// bar list of their own (at most a bar per unit), folded in once the reply is taken.
class CChartSeries {
public:
    enum class Reply { Taken, Stale, Refused };

    // A new request for `code` in `kind` and `unit`: what was shown goes.
    void Expect(const std::string& code, std::uint32_t kind, std::uint32_t unit);
    bool IsAwaiting() const { return m_bAwaiting; }
    // The reply to the pending request: Stale (and nothing changed) when no request is out or it
    // answers another code, kind or unit; Refused when the server refused it (the chart stays
    // empty); Taken: its bars, then the held trades.
    Reply TakeReply(const chart_bars_reply& reply);
    // A request that could not be sent: nothing will come.
    void Abandon();

    Change FoldTrade(ClockMinute at, double price, std::uint32_t quantity);
    // Every fill of a push; the largest change of them.
    Change FoldPacket(ClockMinute at, const std::uint8_t* bytes, std::size_t length);
    // Bars folded elsewhere (the intake's, past its cap).
    void FoldBars(const std::vector<chart::Bar>& bars);

    const std::vector<chart::Bar>& Bars() const { return m_Bars; }
    std::size_t HeldBars() const { return m_Held.size(); }
    const std::string& Code() const { return m_Code; }
    std::uint32_t Kind() const { return m_nKind; }
    std::uint32_t Unit() const { return m_nUnit; }

private:
    std::string m_Code;
    std::uint32_t m_nKind = CHART_KIND_MINUTES;
    std::uint32_t m_nUnit = kDefaultUnit;
    bool m_bAwaiting = false;
    std::vector<chart::Bar> m_Bars;
    std::vector<chart::Bar> m_Held;
};

} // namespace chart1301
