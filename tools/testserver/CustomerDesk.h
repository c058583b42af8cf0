#pragma once
// The customer desk of the test server: the sample customer's points (balance, history, exchange
// into collateral), the month's exchange rates, and the month's daily notices, which join the
// back office's notices so that customers and administrators read one list.
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

class CCustomerDesk {
public:
    using Bytes = std::vector<std::uint8_t>;

    CCustomerDesk(CTestServer& server, CCustomerMonth& month) : m_Server(server), m_Month(month) {}
    // Answers 102, 104, 106, 206 and 204 on the server from now on.
    void Install();

    // The account's points now: its sample balance less what was exchanged on this server.
    std::int64_t Balance(const std::string& account) const;
    // One entry of the point history.
    struct Entry {
        std::string day;       // "YYYYMMDD"
        std::int32_t kind = 0; // 34 exchange, 35 buy commissions, 36 sell commissions, 37 granted
        std::vector<std::int32_t> groups;
        std::int32_t points = 0;
    };
    // The account's history, newest first: today's exchanges, then per business day the points
    // of its buy and sell commissions by product group, and one grant.
    std::vector<Entry> History(const std::string& account) const;
    // One rate of one business day.
    struct Rate {
        std::string day;
        std::string currency; // "USD", "EUR", "JPY" (per 100 yen)
        std::int32_t applied = 0, market = 0;
    };
    // The rates of the business days in ["YYYYMMDD", "YYYYMMDD"], newest day first.
    static std::vector<Rate> Rates(const std::string& first, const std::string& last);

    std::vector<Bytes> AnswerPointQuery(const std::optional<Login>& login, const Packet& request) const;
    std::vector<Bytes> AnswerPointExchange(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerPointHistory(const std::optional<Login>& login, const Packet& request,
                                          bool overseas) const;
    std::vector<Bytes> AnswerExchangeRates(const Packet& request) const;

private:
    CTestServer& m_Server;
    CCustomerMonth& m_Month;
    mutable std::mutex m_Lock;
    std::vector<std::pair<std::string, std::int32_t>> m_Exchanges; // today's, oldest first
};

// The month's notices besides the back office's own: a market comment every business day from a
// week back, a long service note and an urgent message for staff only. `today` 0 is now.
void AddMonthNotices(CAdminBackOffice& office, std::int64_t today = 0);

} // namespace testserver
