#pragma once
// The customers' own registered information (requests 94 and 96) and the postal-code lookup
// (request 88) of the test server. Who asks is the connection's login, never a text of the
// request: 96 changes the record of the logged-in customer only. A guest's change gets 2, an
// administrator's 4. The lookup answers any logged-in connection (customers and 1106).
// All names, numbers and addresses are invented.
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct tag_pk_zipcode_row;

namespace testserver {

class CAdminBackOffice;

class CCustomerRecords {
public:
    using Bytes = std::vector<std::uint8_t>;

    // With a back office, its customers' records are the starting point of theirs.
    explicit CCustomerRecords(CTestServer& server, const CAdminBackOffice* office = nullptr);
    // Answers 94, 96 and 88 on the server from now on.
    void Install();

    // One customer's record; texts in code page 949.
    struct Record {
        std::string userId, nickname, name, resident, email, mobile, phone, postCode, address, addressDetail;
        std::uint32_t sms = 10, mail = 11; // 10 consent, 11 none
    };
    std::optional<Record> RecordOf(const std::string& userId) const;

    std::vector<Bytes> AnswerInfo(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerUpdate(const std::optional<Login>& login, const Packet& request);
    static std::vector<Bytes> AnswerZipcode(const std::optional<Login>& login, const Packet& request);

private:
    // The record of a user, made on first use (the lock is held).
    Record* Find(const std::string& userId);

    CTestServer& m_Server;
    const CAdminBackOffice* m_pOffice;
    mutable std::mutex m_Lock;
    std::map<std::string, Record> m_Records;
};

// The addresses of a dong name (code page 949): "수유" gives 12 rows, "역삼" 4 (two of them share
// a postal code under different first parts), any other text none.
std::vector<tag_pk_zipcode_row> ZipcodeRows(const std::string& dong);

} // namespace testserver
