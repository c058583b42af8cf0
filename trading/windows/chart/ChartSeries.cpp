#include "trading/windows/chart/ChartSeries.h"

#include "core/net/PacketFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace chart1301 {

namespace {

constexpr std::size_t kFillsAt = 25;
constexpr std::size_t kFillBytes = 23;
constexpr std::size_t kCountAt = 21;

// Bars of several days order by day, then start.
std::uint64_t Order(const chart::Bar& b)
{
    return static_cast<std::uint64_t>(b.day) * 10000 + b.time;
}

void Extend(chart::Bar& bar, const chart::Bar& later)
{
    bar.high = std::max(bar.high, later.high);
    bar.low = std::min(bar.low, later.low);
    bar.close = later.close;
    bar.volume += later.volume;
}

} // namespace

std::uint32_t ChartKindOf(int)
{
    return CHART_KIND_MINUTES;
}

std::uint32_t ChartUnitOf(int saved)
{
    for (std::uint32_t unit : kUnits)
        if (saved >= 0 && static_cast<std::uint32_t>(saved) == unit)
            return unit;
    return kDefaultUnit;
}

int ChartZoomOf(int saved)
{
    return std::clamp(saved, 10, static_cast<int>(CHART_MAX_BARS));
}

std::wstring TemplateFileName(const std::wstring& folder, int slot)
{
    wchar_t name[40];
    std::swprintf(name, 40, L"%02d_%04d_template", std::clamp(slot, 0, kTemplateSlots - 1), 1301);
    return folder + name;
}

std::vector<Fill> ReadFills(const std::uint8_t* bytes, std::size_t length)
{
    std::vector<Fill> fills;
    const auto count = ReadAt<std::int32_t>(bytes, length, kCountAt);
    if (!count || *count <= 0 || length < kFillsAt)
        return fills;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(*count), (length - kFillsAt) / kFillBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kFillsAt + i * kFillBytes;
        const auto quantity = ReadAt<std::int32_t>(bytes, length, at + 9);
        const auto price = ReadAt<double>(bytes, length, at + 13);
        if (quantity && price && *quantity > 0 && std::isfinite(*price) && *price > 0)
            fills.push_back({*quantity, *price});
    }
    return fills;
}

std::uint32_t BarStart(int minute, std::uint32_t unit)
{
    minute = std::clamp(minute, 0, 24 * 60 - 1);
    const int u = static_cast<int>(std::max<std::uint32_t>(unit, 1));
    const int start = minute - minute % u;
    return static_cast<std::uint32_t>(start / 60 * 100 + start % 60);
}

Change FoldTrade(std::vector<chart::Bar>& bars, ClockMinute at, std::uint32_t unit, double price,
                 std::uint32_t quantity)
{
    if (!std::isfinite(price) || price <= 0 || quantity == 0)
        return Change::None;
    const chart::Bar trade{BarStart(at.minute, unit), price, price, price, price, quantity, at.day};
    if (bars.empty() || Order(trade) > Order(bars.back())) {
        bars.push_back(trade);
        return Change::NewBar;
    }
    // A clock behind the last bar (set back, or bars the server dated ahead) still moves it.
    Extend(bars.back(), trade);
    return Change::LastBar;
}

void MergeBars(std::vector<chart::Bar>& into, const std::vector<chart::Bar>& later)
{
    for (const chart::Bar& bar : later) {
        if (into.empty() || Order(bar) > Order(into.back()))
            into.push_back(bar);
        else if (Order(bar) == Order(into.back()))
            Extend(into.back(), bar);
    }
}

void CChartSeries::Expect(const std::string& code, std::uint32_t kind, std::uint32_t unit)
{
    m_Code = code;
    m_nKind = kind;
    m_nUnit = unit;
    m_bAwaiting = true;
    m_Bars.clear();
    m_Held.clear();
}

CChartSeries::Reply CChartSeries::TakeReply(const chart_bars_reply& reply)
{
    if (!m_bAwaiting || m_Code != reply.code || reply.kind != m_nKind || reply.unit != m_nUnit)
        return Reply::Stale;
    m_bAwaiting = false;
    if (reply.result != CHART_RESULT_OK) {
        m_Held.clear();
        return Reply::Refused;
    }
    m_Bars.clear();
    m_Bars.reserve(reply.rows.size() + m_Held.size());
    for (const chart_bar_row& row : reply.rows) {
        chart::Bar bar{row.start, row.open, row.high, row.low, row.close, row.volume, 0};
        unsigned day = 0;
        if (std::sscanf(row.day, "%8u", &day) == 1)
            bar.day = day;
        // Rows out of order would break the fold's order: each must come after the one before.
        if (m_Bars.empty() || Order(bar) > Order(m_Bars.back()))
            m_Bars.push_back(bar);
    }
    MergeBars(m_Bars, m_Held);
    m_Held.clear();
    return Reply::Taken;
}

void CChartSeries::Abandon()
{
    m_bAwaiting = false;
    MergeBars(m_Bars, m_Held);
    m_Held.clear();
}

Change CChartSeries::FoldTrade(ClockMinute at, double price, std::uint32_t quantity)
{
    return chart1301::FoldTrade(m_bAwaiting ? m_Held : m_Bars, at, m_nUnit, price, quantity);
}

Change CChartSeries::FoldPacket(ClockMinute at, const std::uint8_t* bytes, std::size_t length)
{
    Change change = Change::None;
    for (const Fill& f : ReadFills(bytes, length))
        change = std::max(change, FoldTrade(at, f.price, static_cast<std::uint32_t>(f.quantity)));
    return change;
}

void CChartSeries::FoldBars(const std::vector<chart::Bar>& bars)
{
    MergeBars(m_bAwaiting ? m_Held : m_Bars, bars);
}

} // namespace chart1301
