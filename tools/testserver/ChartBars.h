#pragma once
// The test server's chart bars: request 154 answered with reply 155, a trading day of bars of any
// sample code at the asked unit, from 09:00 up to the server clock (the whole day once past
// 15:45, and the day before until 09:00). The prices walk, seeded by code and day, to the code's
// sample price, where the quote stream starts; volumes swell at the open and the close.
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

// The clock the bars end at (seconds since 1970); without one, the real time.
using ChartClock = std::function<std::int64_t()>;

void InstallChartBars(CTestServer& server, ChartClock clock = {});
std::vector<std::uint8_t> AnswerChartBars(const Packet& request, std::int64_t now);

} // namespace testserver
