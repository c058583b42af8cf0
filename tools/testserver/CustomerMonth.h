#pragma once
// The customer service side of the test server: the sample customer's four accounts with their
// collateral and positions. Requests are answered only for the connection's own accounts (any
// for an administrator login); another account's request gets result 4.
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class CCustomerMonth {
public:
    explicit CCustomerMonth(CTestServer& server) : m_Server(server) {}
    // The trading day whose book gives today: the accounts' positions and today's fills in the
    // balances (60, 200), the fills by time (62) and the day's row of the period lists (64, 202).
    // Without one, the sample positions stand and the month ends yesterday.
    void AttachDay(const CTradingDay* day) { m_pDay = day; }
    // Answers 60, 62, 64, 66, 68, 70, 72, 74, 132, 134, 181, 200 and 202 on the server from now on.
    void Install();
    // A request the customer filed and the server took: a deposit request (66), a withdrawal (72)
    // or a transfer between the customer's accounts (181).
    struct Filed {
        enum Kind { Deposit, Withdrawal, Transfer } kind = Deposit;
        std::string userId, account;
        std::int64_t amount = 0;
        std::string depositAccount, depositor; // a deposit's: the operator account and who pays
    };
    // Told of each request taken from now on (the back office lists them), outside the month's lock.
    void SetRequestSink(std::function<void(const Filed&)> sink) { m_Sink = std::move(sink); }
    // Told of each account closed from now on (the trading day and the back office drop it from
    // their lists), outside the month's lock. A closed account stays closed while the server runs.
    void SetClosureSink(std::function<void(const std::string& account)> sink) { m_ClosureSink = std::move(sink); }
    bool IsClosed(const std::string& account) const;
    // The day the month ends on (seconds since 1970, local date); the current time until set.
    void SetToday(std::int64_t time) { m_nToday = time; }

    // One fill of the month's ledger.
    struct Fill {
        std::string account, code, day; // day "YYYYMMDD"
        std::int32_t side = 0, quantity = 0, orderKind = 0;
        double orderPrice = 0, fillPrice = 0;
        std::int64_t profit = 0;
        int hour = 0, minute = 0, second = 0;
    };
    // The fills of the 35 days before today, business days only, newest day first.
    std::vector<Fill> Fills(const std::string& account) const;
    // One day of the ledger: the realised profit by product group, the commission, the money.
    struct Day {
        std::string day;
        std::vector<std::int64_t> pnl;
        std::int64_t commission = 0, deposits = 0, withdrawals = 0, collateral = 0;
        std::int64_t points = 0; // exchanged into collateral that day
    };
    // One deposit request or withdrawal of the month: day, amount, request kind, state.
    struct Money {
        std::string day;
        std::int64_t amount = 0;
        std::int32_t kind = 0;  // deposits: 31 new, 32 further
        std::int32_t state = 1; // 1 done, 3 in progress
    };
    // The account's deposit requests (`withdrawals` false) or withdrawals, newest first; the
    // requests made on this server today come first, in progress.
    std::vector<Money> MoneyRows(const std::string& account, bool withdrawals) const;
    // How many deposit requests this server took for the account.
    std::size_t PendingDeposits(const std::string& account) const;
    // The days with fills or money, newest first.
    std::vector<Day> Days(const std::string& account, bool overseas) const;

    std::vector<std::vector<std::uint8_t>> AnswerTransfer(const std::optional<Login>& login, const Packet& request);
    std::vector<std::vector<std::uint8_t>> AnswerClosure(const std::optional<Login>& login, const Packet& request,
                                                         bool apply);
    std::vector<std::vector<std::uint8_t>> AnswerWithdrawInfo(const std::optional<Login>& login,
                                                              const Packet& request) const;
    std::vector<std::vector<std::uint8_t>> AnswerWithdrawApply(const std::optional<Login>& login,
                                                               const Packet& request);
    // What the account may withdraw now: its sample amount less the withdrawals taken today.
    std::int64_t Withdrawable(const std::string& account) const;
    std::vector<std::vector<std::uint8_t>> AnswerDepositApply(const std::optional<Login>& login, const Packet& request);
    std::vector<std::vector<std::uint8_t>> AnswerMoneyHistory(const std::optional<Login>& login, const Packet& request,
                                                              bool withdrawals) const;
    std::vector<std::vector<std::uint8_t>> AnswerPnl(const std::optional<Login>& login, const Packet& request,
                                                     bool overseas) const;
    std::vector<std::vector<std::uint8_t>> AnswerFills(const std::optional<Login>& login, const Packet& request) const;
    std::vector<std::vector<std::uint8_t>> AnswerCollateral(const std::optional<Login>& login, const Packet& request,
                                                            bool overseas) const;

    // For the product and lots changes: the account's collateral by the ledger (deposits less
    // withdrawals), none for an account not of the month; whether it holds positions.
    std::optional<std::int64_t> LedgerCollateral(const std::string& account) const;
    bool HasPositions(const std::string& account) const;
    // ---- point exchanges ----
    // Points exchanged today: they join today's day of the ledger as collateral and as its
    // exchanged points.
    void AddPointExchange(const std::string& account, std::int64_t points);
    std::int64_t PointsExchangedToday(const std::string& account) const;
    // Where a product kind's figures go: the five domestic groups, the four overseas ones; -1
    // for none.
    static int ProductGroup(std::int32_t productKind, bool overseas);
    std::int64_t TodayTime() const { return Today(); }

private:
    std::vector<std::pair<std::string, std::int64_t>> m_Exchanges; // today's, under m_Lock
    struct Request {
        std::string account;
        std::int64_t amount = 0;
        bool deposit = true;
    };
    std::int64_t Today() const;

    std::optional<CTradingDay::Book> TodayOf(const std::string& account) const;

    CTestServer& m_Server;
    const CTradingDay* m_pDay = nullptr;
    std::int64_t m_nToday = 0;
    mutable std::mutex m_Lock;
    std::vector<Request> m_Requests; // taken today, in progress
    std::function<void(const Filed&)> m_Sink;
    std::set<std::string> m_Closed; // under m_Lock
    std::function<void(const std::string&)> m_ClosureSink;
    void Tell(const Filed& filed) const
    {
        if (m_Sink)
            m_Sink(filed);
    }
};

} // namespace testserver
