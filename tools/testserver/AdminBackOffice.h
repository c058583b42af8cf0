#pragma once
// The back office behind the administrator screens: administrators, customers with their
// accounts, deposit and withdrawal requests of the last week, and the answers to every
// administrator request. An administrator request on a customer's connection gets result 4.
// All names, numbers and contact data are invented; one seed makes the same office every run.
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/TestServer.h"

#include "core/market/MarketRecords.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

class CAdminBackOffice {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Scale {
        int customers = 120;
        int deposits = 200;
        int withdrawals = 150;
    };

    explicit CAdminBackOffice(CTestServer& server);
    CAdminBackOffice(CTestServer& server, Scale scale);
    ~CAdminBackOffice();
    CAdminBackOffice(const CAdminBackOffice&) = delete;
    CAdminBackOffice& operator=(const CAdminBackOffice&) = delete;

    // The administrators as users of the server, and the answers to the administrator requests.
    void Install();
    // Files a new deposit and withdrawal request every `interval` (0: never) and pushes 80 and 85
    // to the administrators' connections.
    void StartFiling(std::chrono::seconds interval);
    void StopFiling();
    // One new request of each kind and the two pushes (tests, and the filing thread).
    void FileRequests();

    // A customer's own request, taken by the customer month (1401, 1403, 1408): it joins the
    // requests in progress under the account's managing administrator, and push 80 or 85 tells
    // the administrators. Nothing for an account the office does not know.
    void FileCustomerRequest(const CCustomerMonth::Filed& filed);
    // Reply 10 for an administrator: the accounts of the customers it manages first, then every
    // other account, each in account order and named by its managing administrator.
    std::vector<tag_pk_virtual_account_list> AccountsFor(const std::string& adminId) const;
    // The customer closed the account (1501): it leaves the administrators' account lists, and
    // 1111 shows the day it closed.
    void CloseAccount(const std::string& account);

    // The replies to one request of a connection (what Install answers with).
    std::vector<Bytes> Answer(const std::optional<Login>& login, const Packet& request);

    // For tests.
    struct Deposit {
        std::uint32_t number = 0;
        std::string userId, name, account, applied, bank, depositAccount, depositor, processed, admin;
        std::uint32_t kind = 31, state = 3;
        std::int64_t requested = 0, actual = 0;
        std::string day; // YYYYMMDD
    };
    struct Withdrawal {
        std::uint32_t number = 0;
        std::string userId, name, account, applied, remarks, bank, bankAccount, holder, transferred, admin;
        std::int64_t requested = 0;
        std::int32_t fee = 0;
        std::uint32_t state = 3;
        std::string day;
    };
    struct Admin {
        std::string id, password, name;
        std::uint32_t grade = 51; // 52 (the top level) may register administrators
        std::uint32_t closed = 0; // 1: may no longer log in
        std::uint32_t errors = 0;
        std::string opened, closedOn;
    };
    struct Customer {
        std::string id, name, resident, phone, mobile, email, postCode, address, addressDetail;
        std::string bankCode, bankName, bankAccount, holder, loginPassword, admin, nickname;
        std::string orderPassword = "1234";
        std::uint32_t sms = 10, mail = 10, loginErrors = 0, orderErrors = 0, restriction = 43, state = 44;
        std::uint32_t points = 0, maxAccounts = 3;
        std::vector<std::string> accounts;
    };
    std::vector<Deposit> Deposits() const;
    std::vector<Withdrawal> Withdrawals() const;
    std::vector<Admin> Admins() const;
    std::vector<Customer> Customers() const;
    struct Notice {
        std::uint32_t number = 0;
        char kind = 'H';
        std::string day, date, title, body; // day YYYYMMDD
        std::uint32_t priority = 0, audience = 0;
        std::string author;
    };
    std::vector<Notice> Notices() const;
    // Notices published before this server started, placed among the others by their date.
    void AddNotices(std::vector<Notice> notices);
    // The settings of an account as 1111 shows them (made the first time it is asked for).
    struct AccountInfo {
        std::string ownerId, ownerName, lastTrade, opened, closed;
        std::uint32_t firstOrder = 10, feeInUse = 10, losscutState = 48, losscutAuto = 10, restriction = 43;
        double rates[9] = {};
        std::int64_t losscutAmount = 0;
    };
    AccountInfo InfoOf(const std::string& account);
    std::string AdminOf(const std::string& account) const;

private:
    std::vector<Bytes> AnswerAdminList(const Packet& request);
    std::vector<Bytes> AnswerDepositList(const Packet& request);
    std::vector<Bytes> AnswerDepositUpdate(const Packet& request);
    std::vector<Bytes> AnswerWithdrawList(const Packet& request);
    std::vector<Bytes> AnswerWithdrawUpdate(const Packet& request);
    std::vector<Bytes> AnswerPasswordChange(const std::string& user, const Packet& request);
    std::vector<Bytes> AnswerNoticeList(const Login& login, const Packet& request);
    std::vector<Bytes> AnswerNoticeDetail(const Packet& request);
    std::vector<Bytes> AnswerNoticeSave(const Login& login, const Packet& request);
    std::vector<Bytes> AnswerAccountInfo(const Packet& request);
    std::vector<Bytes> AnswerAccountInfoUpdate(const Packet& request);
    std::vector<Bytes> AnswerUserList(const Packet& request);
    std::vector<Bytes> AnswerUserSave(const Packet& request);
    std::vector<Bytes> AnswerMasterList(const Packet& request);
    std::vector<Bytes> AnswerAllocationQuery(const Packet& request);
    std::vector<Bytes> AnswerAllocation(const Packet& request);
    std::vector<Bytes> AnswerBankList(const Packet& request);
    std::vector<Bytes> AnswerCustomerQuery(const Packet& request);
    std::vector<Bytes> AnswerCustomerUpdate(const Packet& request);
    std::vector<Bytes> AnswerPointGrant(const Packet& request);
    std::vector<Bytes> Refused(const Packet& request);
    void Build(Scale scale);
    Deposit MakeDeposit(const Customer& c, int daysBack);
    Withdrawal MakeWithdrawal(const Customer& c, int daysBack);
    void PushToAdministrators(const Bytes& packet);
    void FilingLoop(std::chrono::seconds interval);

    CTestServer& m_Server;
    mutable std::mutex m_Lock;
    std::mt19937 m_Random{20261227};
    std::vector<Admin> m_Admins;
    std::vector<Customer> m_Customers;
    std::map<std::string, std::string> m_AccountAdmin; // account -> managing administrator (none: unallocated)
    std::vector<Deposit> m_Deposits;                   // oldest first
    std::vector<Withdrawal> m_Withdrawals;             // oldest first
    std::vector<Notice> m_Notices;                     // oldest first
    std::map<std::string, AccountInfo> m_AccountInfo;
    std::set<std::string> m_Closed; // accounts the customers closed
    std::uint32_t m_nNextNotice = 3001;
    std::uint32_t m_nNextDeposit = 50001;
    std::uint32_t m_nNextWithdrawal = 70001;

    std::thread m_Filing;
    std::mutex m_StopLock;
    std::condition_variable m_StopWake;
    bool m_bStop = false;
};

} // namespace testserver
