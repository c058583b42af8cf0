#pragma once
// The option board's feed on the test server. Request 157 with action 5 registers a connection
// for one board month (1 to 4) and 6 releases it. A registration is answered with reply 158
// (the days to the month's expiry) and then pushes 159: the calls of the month as one whole
// side, the puts a few hundred milliseconds later, then small pushes of a few strikes whose
// prices move, spaced likewise, with both whole sides again after every ten, until the release.
#include "tools/testserver/TestServer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

using Bytes = std::vector<std::uint8_t>;

class COptionBoardFeed {
public:
    // `spacingMs` apart: the puts after the calls, and each small push after the one before.
    // The board's options are those of a master-code reply (by default the day's).
    explicit COptionBoardFeed(CTestServer& server, unsigned spacingMs = 300, const Bytes& masterCodes = {});
    ~COptionBoardFeed();
    COptionBoardFeed(const COptionBoardFeed&) = delete;
    COptionBoardFeed& operator=(const COptionBoardFeed&) = delete;

    // Answers 157 on the server from now on; the pushes stop with the destructor.
    void Install();
    std::vector<Bytes> AnswerBoard(ConnectionId connection, const Packet& request);

    // The pushes 159 of a month as the feed builds them: one side whole (`whole`) or a few
    // strikes of either side. Empty for a month with no options.
    Bytes WholeSide(std::uint32_t month, bool calls);
    Bytes FewStrikes(std::uint32_t month);
    std::size_t RegistrationCount() const;

private:
    struct Option {
        std::string code;
        double strike = 0, current = 0, open = 0, high = 0, low = 0, reference = 0;
        std::uint32_t volume = 0;
        bool call = true;
    };
    struct Registration {
        std::uint32_t month = 0;
        int stage = 0; // pushes sent: 0 calls due, 1 puts due, then mostly small pushes
        std::chrono::steady_clock::time_point due;
    };
    void Run();
    static Bytes Push(std::uint32_t kind, std::uint32_t month, const std::vector<const Option*>& rows);

    CTestServer& m_Server;
    const std::chrono::milliseconds m_Spacing;
    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::map<std::uint32_t, std::vector<Option>> m_Months; // board month -> options, strikes ascending
    std::map<std::uint32_t, int> m_ExpiryYearMonth;        // board month -> yyyymm
    std::map<std::pair<ConnectionId, std::uint32_t>, Registration> m_Registrations;
    std::mt19937 m_Random{1302};
    std::thread m_Thread;
    bool m_bStop = false;
    bool m_bChanged = false;
};

} // namespace testserver
