#pragma once
// The ways a trading server can turn against the program, for tests and for trying by hand:
// floods of pushes, oversized notices, repeated start-up replies, counts that overrun their
// packet, frames sent a byte at a time, and a peer that falls silent (that one is the server's
// own switch, CTestServer::SetSilent).
#include "tools/testserver/TestServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

// Sends the packets to every client in turn, `perSecond` of them a second, until it is stopped
// or destroyed.
class CPushFlood {
public:
    CPushFlood(CTestServer& server, std::vector<std::vector<std::uint8_t>> packets, unsigned perSecond);
    ~CPushFlood();
    CPushFlood(const CPushFlood&) = delete;
    CPushFlood& operator=(const CPushFlood&) = delete;
    void Stop();
    std::uint64_t Sent() const { return m_nSent; }

private:
    std::atomic<bool> m_bRunning{true};
    std::atomic<std::uint64_t> m_nSent{0};
    std::thread m_Thread;
};

// A quote push 171 for a code of the sample day.
std::vector<std::uint8_t> MakeQuotePush(const std::string& code);
// Reply 2 with the current time.
std::vector<std::uint8_t> MakeServerTimeReply();
// A notice push 19 of `size` bytes (the record is 2110; more makes it oversized).
std::vector<std::uint8_t> MakeNoticePush(std::size_t size, std::uint32_t kind, const std::string& title);
// The start-up list `packet` with its count (offset 8) raised by `extra` rows it does not hold.
std::vector<std::uint8_t> OverrunCount(std::vector<std::uint8_t> packet, std::int32_t extra);

// Answers every request of `requestType` with its usual replies `times` times over.
void RepeatReplies(CTestServer& server, std::uint32_t requestType, int times);
// Answers `requestType` with its usual replies, each with its count overrun.
void OverrunReplies(CTestServer& server, std::uint32_t requestType);
// Answers `requestType` with `count` empty start-up lists (count 0).
void EmptyListReplies(CTestServer& server, std::uint32_t requestType, int count);

// Sends one framed packet to every client a byte at a time, `gap` apart.
void SendSlowly(CTestServer& server, const std::vector<std::uint8_t>& packet, std::chrono::milliseconds gap);

} // namespace testserver
