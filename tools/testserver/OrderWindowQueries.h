#pragma once
// The test server's answers to the order windows' code queries: 27 (reply 28, the price the
// option-series picker centres on: the front index future's last price) and 29 (reply 30, a
// code's prices from the trading day's market).
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

namespace testserver {

std::vector<std::uint8_t> MiniOrderQueryReply(const CTradingDay& day, const Packet& request);
std::vector<std::uint8_t> CodePriceReply(const CTradingDay& day, const Packet& request);

// Answers 27 and 29 on the server from now on; the day must outlive the server's use of them.
void InstallOrderWindowQueries(CTestServer& server, const CTradingDay& day);

} // namespace testserver
