#pragma once
// Request 55 (the fills list of the fills and balances screens) answered from the day's fills as
// the order book made them: the account's fills in the order they happened, a page
// of at most the asked number of rows from the asked start. Only the connection's own accounts
// are answered (any for an administrator); another account gets "no right" (result 4).
#include "tools/testserver/TradingDay.h"

#include <vector>

namespace testserver {

class CFillsBook {
public:
    CFillsBook(CTestServer& server, CTradingDay& day);
    // Answers 55 from now on.
    void Install();
    std::vector<Bytes> AnswerFills(const std::optional<Login>& login, const Packet& request);
    // The fills of the day so far, every account's.
    std::size_t Count() const { return m_Day.FillCount(); }

private:
    CTestServer& m_Server;
    CTradingDay& m_Day;
};

} // namespace testserver
