#pragma once
// The answers of the open-position screens (1505, 2505), their parent-account popup and the
// deposit valuation screen (1602), from the back office and its risk book:
//   92 -> 93   the parent accounts of the back office's list (reply 121) by market: the first,
//              third, ... serve the domestic market, the second, fourth, ... the overseas one;
//   146 -> 147 the positions of the customers held through one parent account, summed by code and
//              side (a market's accounts are spread over its parent accounts in book order);
//   144 -> 145 and 210 -> 211  the domestic and overseas accounts with open positions, 100 a page;
//   51 -> 52   every account's deposit valuation, 100 a page;
//   53 -> 54   the holdings of any account (none for an unknown one).
// A customer's connection gets result 4 (reply 54, which has no result word, comes empty).
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/TestServer.h"

namespace testserver {

void InstallOpenPositionAnswers(CTestServer& server, CAdminBackOffice& office, const CAccountRisk& risk);

} // namespace testserver
