#include "tools/testserver/ChartBars.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace testserver {

namespace {

constexpr int kOpen = 9 * 60;
constexpr int kClose = 15 * 60 + 45;

bool KnownUnit(std::uint32_t unit)
{
    for (std::uint32_t u : {1u, 3u, 5u, 10u, 15u, 30u, 60u})
        if (unit == u)
            return true;
    return false;
}

struct Day {
    std::tm date{};
    int endMinute = kClose; // bars start before this minute
};

// The day the bars are of: today up to the clock in the session, the whole of today after it,
// the whole of yesterday before the open; or the whole of a day asked for by name.
Day DayOf(std::int64_t now, const std::string& asked)
{
    Day d;
    std::time_t t = static_cast<std::time_t>(now);
    localtime_s(&d.date, &t);
    int y = 0, m = 0, dd = 0;
    if (asked.size() == 8 && std::sscanf(asked.c_str(), "%4d%2d%2d", &y, &m, &dd) == 3) {
        char today[9];
        std::snprintf(today, sizeof today, "%04d%02d%02d", d.date.tm_year + 1900, d.date.tm_mon + 1, d.date.tm_mday);
        if (asked != today) {
            d.date = {};
            d.date.tm_year = y - 1900;
            d.date.tm_mon = m - 1;
            d.date.tm_mday = dd;
            return d;
        }
    }
    const int minute = d.date.tm_hour * 60 + d.date.tm_min;
    if (minute < kOpen) {
        t -= 24 * 3600;
        localtime_s(&d.date, &t);
    } else if (minute < kClose) {
        d.endMinute = minute + 1;
    }
    return d;
}

double OnTick(double price, double tick)
{
    return tick > 0 ? std::round(price / tick) * tick : price;
}

} // namespace

std::vector<std::uint8_t> AnswerChartBars(const Packet& request, std::int64_t now)
{
    const auto in = ReadAt<chart_bars_request>(request.bytes.data(), request.bytes.size(), 0);
    chart_bars_reply_header h{};
    h.type = PKT_CHART_BARS_RES;
    h.result = CHART_RESULT_FAILED;
    std::vector<chart_bar_row> rows;
    const SampleInstrument* s = nullptr;
    if (in) {
        h.key = in->key;
        std::memcpy(h.code, in->code, sizeof h.code);
        h.code[sizeof h.code - 1] = '\0';
        h.kind = in->value1;
        h.unit = in->value2;
        s = FindSampleInstrument(
            ReadText(request.bytes.data(), request.bytes.size(), offsetof(chart_bars_request, code), 13));
    }
    if (s && in->value1 == CHART_KIND_MINUTES && KnownUnit(in->value2)) {
        h.result = CHART_RESULT_OK;
        const Day day =
            DayOf(now, ReadText(request.bytes.data(), request.bytes.size(), offsetof(chart_bars_request, text2), 13));
        char dayText[9];
        std::snprintf(dayText, sizeof dayText, "%04d%02d%02d", day.date.tm_year + 1900, day.date.tm_mon + 1,
                      day.date.tm_mday);
        const int unit = static_cast<int>(in->value2);
        std::vector<int> starts;
        for (int m = kOpen; m < day.endMinute; m += unit)
            starts.push_back(m);
        const std::size_t wanted = std::min<std::size_t>(in->value3 ? in->value3 : CHART_MAX_BARS, CHART_MAX_BARS);
        if (starts.size() > wanted)
            starts.erase(starts.begin(), starts.end() - static_cast<std::ptrdiff_t>(wanted));

        // Walked backwards from the sample price, so the day ends where the quotes begin.
        std::seed_seq seed{static_cast<unsigned>(std::hash<std::string>{}(s->code)),
                           static_cast<unsigned>(day.date.tm_year * 400 + day.date.tm_yday),
                           static_cast<unsigned>(unit)};
        std::mt19937 random(seed);
        std::normal_distribution<double> step(0, 1);
        std::uniform_real_distribution<double> spread(0.1, 0.9), swing(0.6, 1.4);
        const double tick = s->tickSize;
        const double sigma = std::max(tick, s->price * 0.0007 * std::sqrt(static_cast<double>(unit)));
        const double floor = std::max(tick, s->lowerLimit), ceiling = s->upperLimit;
        rows.resize(starts.size());
        double close = s->price;
        const double baseVolume = s->productKind == 14 || s->productKind == 108 ? 4000 : 900;
        for (std::size_t k = starts.size(); k-- > 0;) {
            const double open = std::clamp(OnTick(close - step(random) * sigma, tick), floor, ceiling);
            chart_bar_row& r = rows[k];
            std::snprintf(r.day, sizeof r.day, "%s", dayText);
            r.start = static_cast<std::uint32_t>(starts[k] / 60 * 100 + starts[k] % 60);
            r.open = open;
            r.close = close;
            r.high = std::min(ceiling, OnTick(std::max(open, close) + spread(random) * sigma, tick));
            r.low = std::max(floor, OnTick(std::min(open, close) - spread(random) * sigma, tick));
            const double sinceOpen = starts[k] - kOpen, toClose = kClose - starts[k];
            const double shape = 1 + 1.5 * std::exp(-sinceOpen / 30) + std::exp(-toClose / 30);
            r.volume = static_cast<std::uint32_t>(baseVolume * unit / 5 * shape * swing(random));
            close = open;
        }
    }
    h.count = static_cast<std::int32_t>(rows.size());
    std::vector<std::uint8_t> bytes(sizeof h + rows.size() * sizeof(chart_bar_row));
    std::memcpy(bytes.data(), &h, sizeof h);
    if (!rows.empty())
        std::memcpy(bytes.data() + sizeof h, rows.data(), rows.size() * sizeof(chart_bar_row));
    return bytes;
}

void InstallChartBars(CTestServer& server, ChartClock clock)
{
    server.SetResponder(PKT_CHART_BARS_REQ, [clock](const Packet& request) {
        const std::int64_t now = clock ? clock() : static_cast<std::int64_t>(std::time(nullptr));
        return std::vector<std::vector<std::uint8_t>>{AnswerChartBars(request, now)};
    });
}

} // namespace testserver
