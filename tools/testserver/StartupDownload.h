#pragma once
// Answers of the start-up download for the test server: the administrator account list with
// the service goods and exchange rate (12), the user's accounts (10), the own orders (34) and
// the master codes (14), at a chosen scale.
#include "tools/testserver/TestServer.h"

#include "core/market/MarketRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct StartupScale {
    // Master codes: 0 the whole trading day; fewer its first codes (at least the first sample
    // ones); more the day and filler index options up to the count.
    int codes = 0;
    int accounts = 4; // half domestic, half overseas
    int orders = 3;   // the first of the day's resting orders (the trading day answers with all)
    int adminAccounts = 3;
};

// One row of reply 34: a limit order with `unfilled` of `orderQuantity` open.
tag_pk_my_order OwnOrderRow(std::int32_t number, const std::string& account, const std::string& code, std::int32_t side,
                            std::int32_t orderQuantity, std::int32_t unfilled, double price);

// One row of reply 10: an open account (state 44) of the user, with the product group and the
// state word its sample terms give (SampleAccountTerms).
tag_pk_virtual_account_list AccountListRow(const std::string& account, const std::string& name, bool overseas);

// The service goods of reply 12, one for each product group the sample accounts carry: the key
// (the product group), its name and the smallest deposit where the account's state word is 47.
struct SampleGoods {
    std::int32_t key;
    const char* name;
    std::int32_t minDeposit;
};
const std::vector<SampleGoods>& SampleServiceGoods();

std::vector<std::uint8_t> AdminAccountListReply(std::uint32_t key, const StartupScale& scale);
std::vector<std::uint8_t> AccountListReply(std::uint32_t key, const StartupScale& scale);
std::vector<std::uint8_t> MyOrdersReply(std::uint32_t key, const StartupScale& scale);
std::vector<std::uint8_t> MasterCodeReply(std::uint32_t key, const StartupScale& scale);

// Installs the four answers on the server.
void InstallStartupDownload(CTestServer& server, const StartupScale& scale = {});

} // namespace testserver
