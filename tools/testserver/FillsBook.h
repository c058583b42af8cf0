#pragma once
// The day's fills as the order book made them, and request 55 (the fills list of the fills and
// balances screens) answered from them: the account's fills in the order they happened, a page
// of at most the asked number of rows from the asked start. Only the connection's own accounts
// are answered (any for an administrator); another account gets "no right" (result 4).
#include "tools/testserver/TradingDay.h"

#include <mutex>
#include <vector>

namespace testserver {

class CFillsBook {
public:
    CFillsBook(CTestServer& server, CTradingDay& day);
    // Records the day's fills and answers 55 from now on.
    void Install();
    std::vector<Bytes> AnswerFills(const std::optional<Login>& login, const Packet& request);
    std::size_t Count() const;

private:
    CTestServer& m_Server;
    CTradingDay& m_Day;
    mutable std::mutex m_Lock;
    std::vector<CTradingDay::DayFill> m_Fills;
};

} // namespace testserver
