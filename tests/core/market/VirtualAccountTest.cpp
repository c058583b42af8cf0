#include <stdexcept>

#include "core/market/FieldText.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"
#include "tests/core/market/MarketFixture.h"

namespace {

tag_pk_virtual_account_list Acc(const std::string& account, const std::string& name = "holder")
{
    tag_pk_virtual_account_list r{};
    std::memcpy(r.account, account.data(), std::min(account.size(), sizeof r.account));
    std::memcpy(r.name, name.data(), std::min(name.size(), sizeof r.name));
    return r;
}

CVirtualAccount List(std::initializer_list<tag_pk_virtual_account_list> rows)
{
    CVirtualAccount list;
    for (const auto& r : rows)
        list.AppendAccount(r);
    return list;
}

std::vector<std::string> Accounts(const CVirtualAccount& list)
{
    std::vector<std::string> out;
    for (const auto& r : list.GetRecords())
        out.emplace_back(FieldText(r.account));
    EXPECT_EQ(list.GetCount(), static_cast<int>(out.size()));
    return out;
}

class VirtualAccountTest : public ::testing::Test {
protected:
    void TearDown() override { SetLogin(0, L""); }
};

} // namespace

TEST_F(VirtualAccountTest, CustomerMergeKeepsAccountOrder)
{
    SetLogin(LOGIN_KIND_CUSTOMER, L"me");
    CVirtualAccount list = List({Acc("0002")});
    list.MergeAccounts(List({Acc("0001"), Acc("0003")}));
    EXPECT_EQ(Accounts(list), (std::vector<std::string>{"0001", "0002", "0003"}));

    list.MergeAccounts(List({Acc("0002", "renamed")}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAccountName(1), L"renamed");

    CVirtualAccount empty;
    empty.MergeAccounts(List({Acc("0009"), Acc("0001")})); // an empty list takes the rows as they come
    EXPECT_EQ(Accounts(empty), (std::vector<std::string>{"0009", "0001"}));
}

TEST_F(VirtualAccountTest, AdministratorMergeKeepsOwnAccountsInFront)
{
    SetLogin(LOGIN_KIND_ADMIN, L"boss");
    CVirtualAccount onlyOwn = List({Acc("0005", "boss"), Acc("0007", "boss")});
    onlyOwn.MergeAccounts(List({Acc("0001", "other")}));
    EXPECT_EQ(Accounts(onlyOwn), (std::vector<std::string>{"0005", "0007", "0001"}));

    CVirtualAccount mixed =
        List({Acc("0005", "boss"), Acc("0007", "boss"), Acc("0002", "other"), Acc("0009", "other")});
    mixed.MergeAccounts(List(
        {Acc("0006", "boss"), Acc("0008", "boss"), Acc("0003", "other"), Acc("0010", "other"), Acc("0009", "other2")}));
    EXPECT_EQ(Accounts(mixed),
              (std::vector<std::string>{"0005", "0006", "0007", "0008", "0002", "0003", "0009", "0010"}));
    EXPECT_EQ(mixed.GetAccountName(6), L"other2");
}

TEST_F(VirtualAccountTest, StartupListPutsAdministratorsOwnAccountsFirst)
{
    SetLogin(LOGIN_KIND_ADMIN, L"boss");
    CVirtualAccount list;
    list.AppendStartupAccounts({Acc("0009", "x"), Acc("0007", "boss"), Acc("0001", "y"), Acc("0003", "boss")});
    EXPECT_EQ(Accounts(list), (std::vector<std::string>{"0003", "0007", "0009", "0001"}));

    SetLogin(LOGIN_KIND_CUSTOMER, L"boss");
    CVirtualAccount customer;
    customer.AppendStartupAccounts({Acc("0009", "x"), Acc("0007", "boss")});
    EXPECT_EQ(Accounts(customer), (std::vector<std::string>{"0009", "0007"}));
}

TEST_F(VirtualAccountTest, RemoveAccounts)
{
    CVirtualAccount list = List({Acc("0001"), Acc("0002"), Acc("0003")});
    list.RemoveAccounts(List({Acc("0004")}));
    EXPECT_EQ(Accounts(list), (std::vector<std::string>{"0001", "0002", "0003"}));
    list.RemoveAccounts(List({Acc("0002"), Acc("0001")}));
    EXPECT_EQ(Accounts(list), (std::vector<std::string>{"0003"}));
}

TEST_F(VirtualAccountTest, LookupsByNumberAndPosition)
{
    const std::string full14 = "12345100000001"; // fills the field: no terminating zero
    CVirtualAccount list = List({Acc("1234510001", "kim"), Acc(full14, "lee")});
    ASSERT_NE(list.FindAccount("1234510001"), nullptr);
    EXPECT_EQ(std::string(FieldText(list.FindAccount("1234510001")->name)), "kim");
    EXPECT_NE(list.FindAccount(full14.c_str()), nullptr);
    EXPECT_EQ(list.FindAccount(""), nullptr);
    EXPECT_EQ(list.FindAccount(nullptr), nullptr);
    EXPECT_EQ(list.FindAccount("9999"), nullptr);
    EXPECT_EQ(CVirtualAccount().FindAccount("1234510001"), nullptr);

    EXPECT_EQ(list.GetAccountNumber(1), std::wstring(full14.begin(), full14.end()));
    EXPECT_EQ(list.GetAccountName(0), L"kim");
    EXPECT_THROW(list.GetAccountNumber(2), std::invalid_argument);
    EXPECT_THROW(list.GetAccountName(-1), std::invalid_argument);
}

TEST_F(VirtualAccountTest, VerifiedFlagsNoPasswordText)
{
    SetLogin(LOGIN_KIND_CUSTOMER, L"me");
    CVirtualAccount list;
    list.SetPasswordVerified(L"1234310001");
    list.SetPasswordVerified(L"");
    EXPECT_TRUE(list.IsPasswordKnown(L"1234310001"));
    EXPECT_FALSE(list.IsPasswordKnown(L"1234510001"));
    EXPECT_FALSE(list.IsPasswordKnown(L""));
    EXPECT_EQ(list.GetPassword(L"1234310001"), L""); // nothing to refill a box with

    // A reloaded list keeps what was verified.
    CVirtualAccount next;
    next.RestoreVerified(list.SaveVerified());
    EXPECT_TRUE(next.IsPasswordKnown(L"1234310001"));
    next.SetPasswordVerified(L"1234310001", false);
    EXPECT_FALSE(next.IsPasswordKnown(L"1234310001"));

    list.ClearVerified(); // logout, lost connection
    EXPECT_FALSE(list.IsPasswordKnown(L"1234310001"));

    SetLogin(LOGIN_KIND_ADMIN, L"boss");
    EXPECT_TRUE(list.IsPasswordKnown(L""));
    EXPECT_TRUE(list.IsPasswordKnown(L"0000"));
}

TEST_F(VirtualAccountTest, CurrentAccountsByMarket)
{
    CVirtualAccount list;
    list.SelectAccount(L"1234510001");
    list.SelectAccount(L"1234310001");
    EXPECT_EQ(list.GetCurrentAccount(), L"1234310001");
    EXPECT_EQ(list.GetDomesticAccount(), L"1234510001");
    EXPECT_EQ(list.GetOverseasAccount(), L"1234310001");
    list.SelectAccount(L"1234990001"); // anything but "51" counts as overseas
    EXPECT_EQ(list.GetOverseasAccount(), L"1234990001");
    EXPECT_EQ(list.GetDomesticAccount(), L"1234510001");
}

TEST_F(VirtualAccountTest, MarketPresenceLooksAtCharacterFourOnly)
{
    EXPECT_TRUE(List({Acc("1234520001")}).HasDomesticAccount());
    EXPECT_FALSE(List({Acc("1234520001")}).HasOverseasAccount());
    EXPECT_TRUE(List({Acc("1234390001")}).HasOverseasAccount());
    EXPECT_FALSE(CVirtualAccount().HasDomesticAccount());
    EXPECT_FALSE(List({Acc("1234")}).HasDomesticAccount());
}

TEST_F(VirtualAccountTest, AccountListReplyIsReadAgainstItsLength)
{
    std::vector<tag_pk_virtual_account_list> rows = {Acc("0001"), Acc("0002")};
    auto reply = [&rows](int32_t count, std::size_t extra) {
        tag_pk_startup_list_header h{10, 8, count};
        std::vector<unsigned char> bytes(sizeof h + rows.size() * sizeof rows[0] + extra);
        std::memcpy(bytes.data(), &h, sizeof h);
        std::memcpy(bytes.data() + sizeof h, rows.data(), rows.size() * sizeof rows[0]);
        return bytes;
    };
    std::vector<tag_pk_virtual_account_list> out;
    auto good = reply(2, 0);
    ASSERT_TRUE(CVirtualAccount::ReadAccountListReply(good.data(), good.size(), out));
    EXPECT_EQ(out.size(), 2u);
    auto tooMany = reply(3, 54);
    EXPECT_FALSE(CVirtualAccount::ReadAccountListReply(tooMany.data(), tooMany.size(), out));
    EXPECT_TRUE(out.empty());
    auto negative = reply(-1, 0);
    EXPECT_FALSE(CVirtualAccount::ReadAccountListReply(negative.data(), negative.size(), out));
    EXPECT_FALSE(CVirtualAccount::ReadAccountListReply(good.data(), 11, out));
    auto none = reply(0, 0);
    EXPECT_TRUE(CVirtualAccount::ReadAccountListReply(none.data(), none.size(), out));
    EXPECT_TRUE(out.empty());
}
