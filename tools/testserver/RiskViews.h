#pragma once
// The administrators' risk views of the test server: the server's own lists of the
// administrator view (request 160), the deposit and withdrawal applications of one account
// (request 86, from the back office's requests) and the status of every account (requests 142
// and 208). A customer's connection gets result 4.
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class CRiskViews {
public:
    using Bytes = std::vector<std::uint8_t>;

    CRiskViews(CTestServer& server, CAdminBackOffice& office) : m_Server(server), m_Office(office) {}
    void Install();

    // Reply 161 for one view kind (95 .. 101; 102 runs schedule `value`): a heading line and its
    // rows, comma-separated, in code page 949, cut into chunks of 500 bytes.
    Bytes AnswerView(const Login& login, std::uint32_t key, std::uint32_t kind, std::uint32_t value) const;
    // The text of one view, before it is cut into chunks.
    std::wstring ViewText(std::uint32_t kind, std::uint32_t value) const;
    // Reply 87: the account's deposit and withdrawal requests of the period, newest first.
    Bytes AnswerCashList(const Packet& request) const;

private:
    CTestServer& m_Server;
    CAdminBackOffice& m_Office;
};

} // namespace testserver
