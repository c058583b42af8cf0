#include "tools/testserver/SampleData.h"

namespace testserver {

const std::vector<SampleInstrument>& SampleInstruments()
{
    static const std::vector<SampleInstrument> list = {
        {"KR4101W30000", 130, 13, L"코스피200 F 202703", 352.45},
        {"KR4101W60007", 130, 13, L"코스피200 F 202706", 354.10},
        {"KR4201W33505", 130, 14, L"코스피200 C 202703 350.0", 6.85},
        {"KR4201W33556", 130, 14, L"코스피200 C 202703 355.0", 4.20},
        {"KR4301W33502", 130, 14, L"코스피200 P 202703 350.0", 4.55},
        {"KR4301W33453", 130, 14, L"코스피200 P 202703 345.0", 2.90},
        {"KR4105W30003", 130, 107, L"미니코스피 F 202703", 352.40},
        {"KR4205W33504", 130, 108, L"미니코스피 C 202703 350.0", 6.80},
        {"KR4111W30005", 130, 106, L"삼성전자 F 202703", 71200},
        {"KR4112W30002", 130, 106, L"SK하이닉스 F 202703", 182500},
        {"CLH27", 131, 120, L"WTI 원유 2027.03", 78.42},
        {"GCJ27", 131, 122, L"금 2027.04", 2051.3},
        {"ESH27", 131, 123, L"E-mini S&P500 2027.03", 5012.25},
        {"6EH27", 131, 121, L"유로 FX 2027.03", 1.0874},
    };
    return list;
}

std::vector<SampleUser> SampleUsers()
{
    return {
        {"demo01", "demo1234", 54, 0, "demo01", "A1"},
        {"admin01", "admin1234", 55, 52, "admin01", "M1"},
    };
}

void LoadSampleData(CTestServer& server)
{
    for (const auto& u : SampleUsers())
        server.AddUser(u);
}

} // namespace testserver
