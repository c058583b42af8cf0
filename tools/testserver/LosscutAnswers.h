#pragma once
// The loss-cut monitor's answers from the risk book: 47 (the accounts of one loss-cut class, a
// page of them) and 49 (one account's balance figures, positions and today's loss-cut fills).
#include "tools/testserver/AccountRisk.h"

namespace testserver {

// Answers 47 and 49 on the server from now on; `risk` must outlive the server's answering.
void InstallLosscutAnswers(CTestServer& server, const CAccountRisk& risk);

// The replies, for tests and benchmarks. A customer's connection gets no rows: reply 48 with
// result 4, reply 50 with no counts and 4 in the word at 16, which the server otherwise sets to
// 1 (found) or 3 (no such account).
std::vector<std::uint8_t> LosscutListReply(const CAccountRisk& risk, const std::optional<Login>& login,
                                           const Packet& request);
std::vector<std::uint8_t> LosscutDetailReply(const std::optional<Login>& login, const Packet& request,
                                             const std::optional<RiskAccount>& account);
// One account as a row of reply 48.
LosscutAccountRow LosscutRowOf(const RiskAccount& a);

} // namespace testserver
