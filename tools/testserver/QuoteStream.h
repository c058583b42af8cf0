#pragma once
// The quote stream of the test server: request 20 with action 5 subscribes a connection to a
// code and 6 releases it; while any subscription kind of a code is held, the connection gets
// its depth (171), trades (172) and prices (173) at the server's quote rate. A subscriber's
// first depth and trade pushes carry the snapshot marker.
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace testserver {

inline constexpr std::uint32_t kSubscribeAction = 5;
inline constexpr std::uint32_t kReleaseAction = 6;

class CQuoteStream {
public:
    CQuoteStream(CTestServer& server, CTradingDay& day);
    ~CQuoteStream();
    CQuoteStream(const CQuoteStream&) = delete;
    CQuoteStream& operator=(const CQuoteStream&) = delete;

    // Answers 20 on the server and starts streaming; stopped by the destructor.
    void Install();
    std::vector<Bytes> AnswerSubscribe(ConnectionId connection, const Packet& request);
    void Forget(ConnectionId connection);
    std::size_t SubscriberCount(const std::string& code) const;
    // Quote pushes sent since the start (one to each subscriber counts once), and the codes streamed now.
    std::uint64_t PushesSent() const { return m_nPushesSent; }
    std::size_t StreamCount() const;

private:
    struct Stream {
        std::map<ConnectionId, std::set<std::uint32_t>> subscribers; // their subscription kinds
        std::chrono::steady_clock::time_point due;
    };
    void Run();

    CTestServer& m_Server;
    CTradingDay& m_Day;
    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::map<std::string, Stream> m_Streams;
    std::thread m_Thread;
    bool m_bStop = false;
    std::atomic<std::uint64_t> m_nPushesSent{0};
};

} // namespace testserver
