#pragma once
// Sample data of one trading day for the test server: users, the instruments of the day with
// their limits and tick rules, the accounts with their positions, and the orders resting at the
// start of the day.
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

struct SampleInstrument {
    const char* code;         // 8-bit code as the server sends it
    std::int32_t marketKind;  // 130 domestic, 131 overseas
    std::int32_t productKind; // 13, 14, 106, 107, 108, 120..123
    const wchar_t* name;
    double price; // the day's base (reference) price
    double upperLimit;
    double lowerLimit;
    double tickSize; // the smallest tick (tiered products step by their tiers)
    std::int32_t decimals;
    std::int32_t tickClass = 0; // 140: the large stock-futures tiers
};

// The instruments of the day (DayCodes.h): the first sample ones (index futures and options,
// mini futures and options, stock futures and four overseas contracts), then the rest of the day.
const std::vector<SampleInstrument>& SampleInstruments();
const std::vector<SampleInstrument>& FirstSampleInstruments();
const SampleInstrument* FindSampleInstrument(const std::string& code);

// A customer ("demo01" / "demo1234") and an administrator ("admin01" / "admin1234").
std::vector<SampleUser> SampleUsers();

// The password of every sample account until a test or the command line sets another.
inline constexpr const char* kSampleAccountPassword = "1234";

// The sample user's accounts: character 4 tells the market ('5' domestic, '3' overseas).
std::string SampleAccountNumber(int index);

// What the account list says of a sample account beside its number: the product group and the
// deposit screen's state word (47: the product group's smallest deposit applies).
struct SampleAccountTerms {
    std::int32_t productGroup = 0;
    std::int32_t stateWord = 0;
};
// The guest user's one account (domestic).
inline constexpr const char* kSampleGuestAccount = "100051900001";
// The state of an open account in reply 10 (46 is a closed one).
inline constexpr std::int32_t kSampleOpenAccountState = 44;
// The sample customer's four accounts: A futures and options (41), C overseas (115), B mini
// futures (112), D overseas with state word 47; any other account 41 or 115 by its market.
SampleAccountTerms SampleTermsOf(const std::string& account, bool overseas);

struct SamplePosition {
    const char* account;
    const char* code;
    std::int32_t quantity; // signed: below 0 short
    double averagePrice;
};
// The positions held at the start of the day.
const std::vector<SamplePosition>& SamplePositions();

struct SampleOrder {
    const char* account;
    const char* code;
    std::int32_t side; // 61 sell, 62 buy
    std::int32_t quantity;
    double price;
};
// The limit orders resting at the start of the day, numbered from kFirstSampleOrder.
const std::vector<SampleOrder>& SampleOrders();
inline constexpr std::int32_t kFirstSampleOrder = 100000;

// Loads the sample users into a server.
void LoadSampleData(CTestServer& server);

} // namespace testserver
