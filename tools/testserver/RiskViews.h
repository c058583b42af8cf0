#pragma once
// The administrators' risk views of the test server: the server's own lists of the
// administrator view (request 160), the deposit and withdrawal applications of one account
// (request 86, from the back office's requests) and the status of every account (requests 142
// and 208). A customer's connection gets result 4.
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class CRiskViews {
public:
    using Bytes = std::vector<std::uint8_t>;

    CRiskViews(CTestServer& server, const CAdminBackOffice& office, const CAccountRisk& risk)
        : m_Server(server), m_Office(office), m_Risk(risk)
    {
    }
    void Install();

    // Reply 161 for one view kind (95 .. 101; 102 runs schedule `value`): a heading line and its
    // rows, comma-separated, in code page 949, cut into chunks of 500 bytes.
    Bytes AnswerView(const Login& login, std::uint32_t key, std::uint32_t kind, std::uint32_t value) const;
    // The text of one view, before it is cut into chunks.
    std::wstring ViewText(std::uint32_t kind, std::uint32_t value) const;
    // Reply 87: the account's deposit and withdrawal requests of the period, newest first.
    Bytes AnswerCashList(const Packet& request) const;
    // Replies 143 and 209: the domestic or overseas accounts of the risk book, by administrator
    // (none: all) and product code (4: all), 100 a page, in the book's order.
    Bytes AnswerAccountStatus(const Packet& request, bool overseas) const;

private:
    CTestServer& m_Server;
    const CAdminBackOffice& m_Office;
    const CAccountRisk& m_Risk;
};

} // namespace testserver
