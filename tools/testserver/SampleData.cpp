#include "tools/testserver/SampleData.h"

#include "tools/testserver/DayCodes.h"

#include <cstdio>

namespace testserver {

const std::vector<SampleInstrument>& FirstSampleInstruments()
{
    // Limits: index and mini futures 8 % of the base, stock futures and overseas contracts 10 %,
    // options the base plus 8 % of the index (28.20) down to the first tick. An overseas code is
    // its contract (root, futures month letter, year) and four characters after it, which the
    // program's short code leaves out: "CLH270001" shows as CLH27.
    static const std::vector<SampleInstrument> list = {
        {"KR4101W30000", 130, 13, L"코스피200 F 202703", 352.45, 380.65, 324.25, 0.05, 2},
        {"KR4101W60007", 130, 13, L"코스피200 F 202706", 354.10, 382.40, 325.80, 0.05, 2},
        {"KR4201W33505", 130, 14, L"코스피200 C 202703 350.0", 6.85, 35.05, 0.01, 0.01, 2},
        {"KR4201W33556", 130, 14, L"코스피200 C 202703 355.0", 4.20, 32.40, 0.01, 0.01, 2},
        {"KR4301W33502", 130, 14, L"코스피200 P 202703 350.0", 4.55, 32.75, 0.01, 0.01, 2},
        {"KR4301W33453", 130, 14, L"코스피200 P 202703 345.0", 2.90, 31.10, 0.01, 0.01, 2},
        {"KR4105W30003", 130, 107, L"미니코스피 F 202703", 352.40, 380.58, 324.22, 0.02, 2},
        {"KR4205W33504", 130, 108, L"미니코스피 C 202703 350.0", 6.80, 35.00, 0.01, 0.01, 2},
        {"KR4111W30005", 130, 106, L"삼성전자   F 202703", 71200, 78300, 64100, 100, 0},
        {"KR4112W30002", 130, 106, L"SK하이닉스 F 202703", 182500, 200500, 164500, 500, 0, 140},
        {"CLH270001", 131, 120, L"WTI 원유 2027.03", 78.42, 86.26, 70.58, 0.01, 2},
        {"GCJ270001", 131, 122, L"금 2027.04", 2051.3, 2256.4, 1846.2, 0.1, 1},
        {"ESH270001", 131, 123, L"E-mini S&P500 2027.03", 5012.25, 5513.25, 4511.25, 0.25, 2},
        {"6EH270001", 131, 121, L"유로 FX 2027.03", 1.0874, 1.19610, 0.97870, 0.00005, 5},
    };
    return list;
}

const std::vector<SampleInstrument>& SampleInstruments()
{
    static const std::vector<SampleInstrument> list = [] {
        std::vector<SampleInstrument> all = FirstSampleInstruments();
        const auto& more = MoreDayInstruments();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return list;
}

const SampleInstrument* FindSampleInstrument(const std::string& code)
{
    for (const auto& s : SampleInstruments())
        if (code == s.code)
            return &s;
    return nullptr;
}

std::vector<SampleUser> SampleUsers()
{
    return {
        {"demo01", "demo1234", 54, 0, "demo01", "A1"},
        // May look at its account, never move money: deposits, withdrawals and closure get result 2.
        {"guest", "guest", 54, 0, "guest", "G1"},
        {"admin01", "admin1234", 55, 52, "admin01", "M1"},
    };
}

std::string SampleAccountNumber(int index)
{
    char account[16];
    std::snprintf(account, sizeof account, "1000%c1%06d", index % 2 ? '3' : '5', index);
    return account;
}

SampleAccountTerms SampleTermsOf(const std::string& account, bool overseas)
{
    if (account == SampleAccountNumber(2))
        return {112, 0};
    if (account == SampleAccountNumber(3))
        return {115, 47};
    return {overseas ? 115 : 41, 0};
}

const std::vector<SamplePosition>& SamplePositions()
{
    static const std::vector<SamplePosition> list = {
        {"100051000000", "KR4101W30000", 2, 351.80}, {"100051000000", "KR4111W30005", -1, 71600},
        {"100051000000", "KR4201W33505", 3, 6.40},   {"100051000000", "KR4105W30003", 1, 352.10},
        {"100031000001", "CLH270001", 1, 78.05},     {"100031000001", "6EH270001", -2, 1.08915},
        {"100031000001", "GCJ270001", -1, 2049.8},
    };
    return list;
}

const std::vector<SampleOrder>& SampleOrders()
{
    // All rest away from the day's prices, so none fills before the market walks there.
    static const std::vector<SampleOrder> list = {
        {"100051000000", "KR4101W30000", 62, 1, 351.50}, {"100051000000", "KR4101W30000", 61, 2, 353.60},
        {"100051000000", "KR4201W33505", 61, 1, 7.20},   {"100051000000", "KR4111W30005", 62, 1, 70500},
        {"100051000000", "KR4105W30003", 62, 2, 351.20}, {"100031000001", "CLH270001", 61, 1, 78.90},
        {"100031000001", "ESH270001", 62, 1, 4990.00},
    };
    return list;
}

void LoadSampleData(CTestServer& server)
{
    for (const auto& u : SampleUsers())
        server.AddUser(u);
}

} // namespace testserver
