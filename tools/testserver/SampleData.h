#pragma once
// Sample data of one trading day for the test server: users and the instruments of the day.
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
    double price; // a plausible last price of the day
};

// Index futures and options, mini futures, stock futures and four overseas contracts.
const std::vector<SampleInstrument>& SampleInstruments();

// A customer ("demo01" / "demo1234") and an administrator ("admin01" / "admin1234").
std::vector<SampleUser> SampleUsers();

// Loads the sample users into a server.
void LoadSampleData(CTestServer& server);

} // namespace testserver
