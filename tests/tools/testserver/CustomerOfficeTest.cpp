// The sample customers' requests as the customer month and the back office answer them,
// called directly: the guest's refusals, a closed account leaving the lists, reply 10 for each
// kind of login, a customer's own request reaching the administrators' lists, and a closed
// account staying closed for the next login.
#include "WireClient.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

using namespace testserver;

const Login kDemo{"demo01", 54, 0};
const Login kGuest{"guest", 54, 0};
const Login kAdmin{"admin01", 55, 52};

template <class T> Packet PacketOf(const T& record)
{
    Packet p;
    p.bytes.resize(sizeof record);
    std::memcpy(p.bytes.data(), &record, sizeof record);
    return p;
}

Packet DepositRequest(const char* account, std::int64_t amount)
{
    deposit_apply_request r{};
    r.type = PKT_DEPOSIT_APPLY_REQ;
    PutText(r.account, account);
    PutText(r.text1, "301-0099-1001");
    PutText(r.text2, "depositor");
    r.amount = amount;
    return PacketOf(r);
}

// Type, key, then the account (14 bytes).
Packet ClosureRequest(std::uint32_t type, const char* account)
{
    Packet p;
    p.bytes.assign(22, 0);
    std::memcpy(p.bytes.data(), &type, 4);
    std::memcpy(p.bytes.data() + 8, account, std::min<std::size_t>(std::strlen(account), 13));
    return p;
}

std::int32_t ResultAt(const Bytes& reply, std::size_t offset)
{
    std::int32_t v = -1;
    if (reply.size() >= offset + 4)
        std::memcpy(&v, reply.data() + offset, 4);
    return v;
}

std::vector<tag_pk_virtual_account_list> Rows(const Bytes& reply)
{
    std::vector<tag_pk_virtual_account_list> rows((reply.size() - 12) / sizeof(tag_pk_virtual_account_list));
    if (!rows.empty())
        std::memcpy(rows.data(), reply.data() + 12, rows.size() * sizeof rows[0]);
    return rows;
}

TEST(CustomerOffice, TheGuestMayNotMoveMoneyOrCloseItsAccount)
{
    CTestServer server;
    CCustomerMonth month(server);
    auto deposit = month.AnswerDepositApply(kGuest, DepositRequest(kSampleGuestAccount, 1000000));
    ASSERT_EQ(deposit.size(), 1u);
    EXPECT_EQ(ResultAt(deposit[0], 8), 2);
    for (bool apply : {false, true}) {
        auto closure = month.AnswerClosure(
            kGuest,
            ClosureRequest(apply ? PKT_CLOSE_ACCOUNT_APPLY_REQ : PKT_CLOSE_ACCOUNT_QUERY_REQ, kSampleGuestAccount),
            apply);
        ASSERT_EQ(closure.size(), 1u);
        EXPECT_EQ(ResultAt(closure[0], apply ? 22 : 8), 2);
    }
    EXPECT_EQ(month.PendingDeposits(kSampleGuestAccount), 0u);
}

TEST(CustomerOffice, AClosedAccountIsNamedInReplyTenUnderKey135)
{
    CTestServer server;
    CCustomerMonth month(server);
    const std::string d = SampleAccountNumber(3);
    auto replies = month.AnswerClosure(kDemo, ClosureRequest(PKT_CLOSE_ACCOUNT_APPLY_REQ, d.c_str()), true);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(ResultAt(replies[0], 22), 1);
    EXPECT_EQ(ResultAt(replies[1], 0), static_cast<std::int32_t>(PKT_ACCOUNT_LIST_RES));
    EXPECT_EQ(ResultAt(replies[1], 4), 135);
    const auto rows = Rows(replies[1]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0].account, d.c_str());
    // An account that stays open (positions on A) sends no list.
    EXPECT_EQ(month.AnswerClosure(kDemo, ClosureRequest(PKT_CLOSE_ACCOUNT_APPLY_REQ, "100051000000"), true).size(), 1u);
}

TEST(CustomerOffice, ReplyTenFollowsTheLogin)
{
    CTestServer server;
    CTradingDay day(server);
    CAdminBackOffice office(server, CAdminBackOffice::Scale{12, 0, 0});
    day.SetStaffAccounts([&office](const std::string& admin) { return office.AccountsFor(admin); });
    Packet request;
    request.bytes.assign(8, 0);

    // The customer: its four accounts with their product groups, open, D with state word 47.
    const auto demo = Rows(day.AnswerAccountList(kDemo, request).at(0));
    ASSERT_EQ(demo.size(), 4u);
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> terms;
    for (const auto& r : demo) {
        EXPECT_EQ(r.account_state, 44);
        terms[r.account] = {r.product_group, r.value51};
    }
    EXPECT_EQ(terms["100051000000"], std::make_pair(41, 0));
    EXPECT_EQ(terms["100051000002"], std::make_pair(112, 0));
    EXPECT_EQ(terms["100031000001"], std::make_pair(115, 0));
    EXPECT_EQ(terms["100031000003"], std::make_pair(115, 47));
    const auto guest = Rows(day.AnswerAccountList(kGuest, request).at(0));
    ASSERT_EQ(guest.size(), 1u);
    EXPECT_STREQ(guest[0].account, kSampleGuestAccount);

    // An administrator: the accounts it manages first (demo01's are admin01's), each block in
    // account order, every row named by its managing administrator.
    const auto staff = Rows(day.AnswerAccountList(kAdmin, request).at(0));
    std::size_t customerAccounts = 0;
    for (const auto& c : office.Customers())
        customerAccounts += c.accounts.size();
    ASSERT_EQ(staff.size(), customerAccounts);
    std::size_t own = 0;
    while (own < staff.size() && std::string(staff[own].name) == "admin01")
        ++own;
    ASSERT_GE(own, 4u);
    for (std::size_t i = own; i < staff.size(); ++i) {
        EXPECT_STRNE(staff[i].name, "admin01");
        EXPECT_EQ(std::string(staff[i].name), office.AdminOf(staff[i].account)) << staff[i].account;
    }
    const auto byAccount = [](const auto& a, const auto& b) { return std::strcmp(a.account, b.account) < 0; };
    EXPECT_TRUE(std::is_sorted(staff.begin(), staff.begin() + static_cast<std::ptrdiff_t>(own), byAccount));
    EXPECT_TRUE(std::is_sorted(staff.begin() + static_cast<std::ptrdiff_t>(own), staff.end(), byAccount));

    // The open orders of the start-up stay open orders for an administrator too.
    const auto orders = day.AnswerOpenOrders(kAdmin, request);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(ResultAt(orders[0], 0), static_cast<std::int32_t>(PKT_MY_ORDERS_RES));
}

TEST(CustomerOffice, ACustomersRequestsJoinTheBackOfficeInProgress)
{
    CTestServer server;
    CCustomerMonth month(server);
    CAdminBackOffice office(server, CAdminBackOffice::Scale{4, 0, 0});
    month.SetRequestSink([&office](const CCustomerMonth::Filed& f) { office.FileCustomerRequest(f); });

    ASSERT_EQ(ResultAt(month.AnswerDepositApply(kDemo, DepositRequest("100051000000", 2345678)).at(0), 8), 1);
    const auto deposits = office.Deposits();
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_EQ(deposits[0].userId, "demo01");
    EXPECT_EQ(deposits[0].account, "100051000000");
    EXPECT_EQ(deposits[0].admin, "admin01");
    EXPECT_EQ(deposits[0].requested, 2345678);
    EXPECT_EQ(deposits[0].state, 3u);
    EXPECT_EQ(deposits[0].kind, 31u) << "the account's first request";
    EXPECT_EQ(deposits[0].depositor, "depositor");

    // A refused request files nothing.
    month.AnswerDepositApply(kDemo, DepositRequest("100051000000", 0));
    EXPECT_EQ(office.Deposits().size(), 1u);
}

TEST(CustomerOffice, AClosedAccountStaysClosedForTheNextLogin)
{
    CTestServer server;
    LoadSampleData(server);
    CTradingDay day(server);
    day.Install();
    CCustomerMonth month(server);
    month.Install();
    CAdminBackOffice office(server, CAdminBackOffice::Scale{4, 0, 0});
    office.Install();
    day.SetStaffAccounts([&office](const std::string& admin) { return office.AccountsFor(admin); });
    month.SetClosureSink([&](const std::string& account) {
        day.CloseAccount(account);
        office.CloseAccount(account);
    });
    ASSERT_TRUE(server.Start(0));
    const std::string d = SampleAccountNumber(3);
    const auto listed = [](wiretest::WireClient& c) {
        c.Send(wiretest::ToBytes(key_request{PKT_ACCOUNT_LIST_REQ, 8}));
        const auto reply = c.Wait(PKT_ACCOUNT_LIST_RES);
        std::set<std::string> out;
        for (const auto& row : reply ? Rows(*reply) : std::vector<tag_pk_virtual_account_list>{})
            out.insert(row.account);
        return out;
    };
    const auto close = [&d](wiretest::WireClient& c) {
        c.Send(ClosureRequest(PKT_CLOSE_ACCOUNT_APPLY_REQ, d.c_str()).bytes);
        const auto reply = c.Wait(PKT_CLOSE_ACCOUNT_APPLY_RES);
        return reply ? ResultAt(*reply, 22) : -1;
    };
    {
        wiretest::WireClient first(server.GetPort());
        ASSERT_NO_FATAL_FAILURE(first.Login("demo01", "demo1234"));
        ASSERT_EQ(listed(first).count(d), 1u);
        ASSERT_EQ(close(first), 1);
    }
    // The clients go before the server stops: it waits for their readers.
    {
        wiretest::WireClient again(server.GetPort());
        ASSERT_NO_FATAL_FAILURE(again.Login("demo01", "demo1234"));
        const auto accounts = listed(again);
        EXPECT_EQ(accounts.size(), 3u);
        EXPECT_EQ(accounts.count(d), 0u);
        EXPECT_EQ(close(again), 4) << "refused as another user's account";

        wiretest::WireClient admin(server.GetPort());
        ASSERT_NO_FATAL_FAILURE(admin.Login("admin01", "admin1234", LOGIN_KIND_ADMIN));
        const auto staff = listed(admin);
        EXPECT_EQ(staff.count(d), 0u);
        EXPECT_EQ(staff.count(SampleAccountNumber(0)), 1u);
    }
    server.Stop();
}

} // namespace
