#pragma once
// The account changes of the sample customer on the test server: the product kind and lots of
// each account with their change requests (136, 138) and the month's list of them (140), and the
// login and account password changes (98, 100). A changed login password is the one the next
// login takes; a changed account password is the one packet 7 takes.
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

class CAccountChanges {
public:
    CAccountChanges(CTestServer& server, CTradingDay& day, const CCustomerMonth& month)
        : m_Server(server), m_Day(day), m_Month(month)
    {
    }
    // Answers 98, 100, 136, 138 and 140 on the server from now on.
    void Install();
    // The day the requests are dated (seconds since 1970); the current time until set.
    void SetToday(std::int64_t time) { m_nToday = time; }

    // The lots limits the server offers every account, in the order of reply 137's slots.
    static const std::int32_t kLimits[10];

    std::vector<Bytes> AnswerLotsQuery(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerLotsChange(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerLotsHistory(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerLoginPassword(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerAccountPassword(const std::optional<Login>& login, const Packet& request);

    // One change request of the month.
    struct Change {
        std::string account;
        std::int64_t time = 0; // when it was asked
        std::uint32_t oldKind = 0, newKind = 0;
        std::int32_t oldLots = 0, newLots = 0;
        const wchar_t* state = L"";
    };
    // The month's requests of the accounts the login may see, newest first.
    std::vector<Change> Changes(const std::optional<Login>& login) const;

private:
    struct Product {
        std::uint32_t kind = 0;
        std::int32_t lots = 0;
        std::optional<std::int64_t> collateral; // set by an administrator, else the ledger's
    };
    std::optional<Product> ProductOf(const std::string& account) const; // under m_Lock
    std::int64_t Today() const;

    CTestServer& m_Server;
    CTradingDay& m_Day;
    const CCustomerMonth& m_Month;
    std::int64_t m_nToday = 0;
    mutable std::mutex m_Lock;
    std::map<std::string, Product> m_Changed; // accounts changed on this server
    std::vector<Change> m_Taken;              // the requests taken on this server, oldest first
    std::map<std::string, std::string> m_LoginPasswords;
    std::map<std::string, int> m_LoginWrongTries;
};

} // namespace testserver
