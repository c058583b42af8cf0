#include "tools/testserver/HostileModes.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "platform/wirelink/FrameCodec.h"

#include <cstring>
#include <ctime>

namespace testserver {

CPushFlood::CPushFlood(CTestServer& server, std::vector<std::vector<std::uint8_t>> packets, unsigned perSecond)
{
    m_Thread = std::thread([this, &server, packets = std::move(packets), perSecond] {
        if (packets.empty() || perSecond == 0)
            return;
        // Sent in bursts every 10 ms, so high rates do not depend on the sleep's resolution.
        const unsigned perBurst = perSecond / 100 ? perSecond / 100 : 1;
        const auto gap = std::chrono::milliseconds(perSecond >= 100 ? 10 : 1000 / perSecond);
        std::size_t next = 0;
        auto due = std::chrono::steady_clock::now();
        while (m_bRunning) {
            std::vector<std::uint8_t> burst;
            for (unsigned i = 0; i < perBurst; ++i, next = (next + 1) % packets.size()) {
                const auto frame = wirelink::EncodeFrame(packets[next].data(), packets[next].size());
                burst.insert(burst.end(), frame.begin(), frame.end());
            }
            if (server.BroadcastRaw(burst))
                m_nSent += perBurst;
            due += gap;
            std::this_thread::sleep_until(due);
        }
    });
}

CPushFlood::~CPushFlood()
{
    Stop();
}

void CPushFlood::Stop()
{
    m_bRunning = false;
    if (m_Thread.joinable())
        m_Thread.join();
}

std::vector<std::uint8_t> MakeQuotePush(const std::string& code)
{
    std::vector<std::uint8_t> p(sizeof(trade_tick_push), 0);
    const std::uint32_t type = PKT_REALTIME_171;
    std::memcpy(p.data(), &type, 4);
    PutText(reinterpret_cast<char*>(p.data()) + offsetof(realtime_push_header, code), sizeof realtime_push_header::code,
            code);
    return p;
}

std::vector<std::uint8_t> MakeServerTimeReply()
{
    const auto now = static_cast<std::uint64_t>(std::time(nullptr));
    server_time_reply r{PKT_SERVER_TIME_RES, static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(b, b + sizeof r);
}

std::vector<std::uint8_t> MakeNoticePush(std::size_t size, std::uint32_t kind, const std::string& title)
{
    std::vector<std::uint8_t> p(size < 8 ? 8 : size, 0);
    const std::uint32_t type = PKT_NOTICE_ALARM_PUSH;
    std::memcpy(p.data(), &type, 4);
    std::memcpy(p.data() + 4, &kind, 4);
    if (p.size() >= 8 + 101)
        PutText(reinterpret_cast<char*>(p.data()) + 8, 101, title);
    if (p.size() >= 109 + 2001)
        PutText(reinterpret_cast<char*>(p.data()) + 109, 2001,
                "서버 점검 안내: 오늘 16시부터 30분간 시세가 지연될 수 있습니다.");
    return p;
}

std::vector<std::uint8_t> OverrunCount(std::vector<std::uint8_t> packet, std::int32_t extra)
{
    if (auto count = ReadAt<std::int32_t>(packet.data(), packet.size(), offsetof(startup_list_header, count))) {
        const std::int32_t raised = *count + extra;
        std::memcpy(packet.data() + offsetof(startup_list_header, count), &raised, 4);
    }
    return packet;
}

void RepeatReplies(CTestServer& server, std::uint32_t requestType, int times)
{
    Responder usual = server.GetResponder(requestType);
    server.SetResponder(requestType, [usual, times](const Packet& request) {
        std::vector<std::vector<std::uint8_t>> out;
        if (!usual)
            return out;
        const auto once = usual(request);
        for (int i = 0; i < times; ++i)
            out.insert(out.end(), once.begin(), once.end());
        return out;
    });
}

void OverrunReplies(CTestServer& server, std::uint32_t requestType)
{
    Responder usual = server.GetResponder(requestType);
    server.SetResponder(requestType, [usual](const Packet& request) {
        std::vector<std::vector<std::uint8_t>> out = usual ? usual(request) : decltype(out){};
        for (auto& reply : out)
            reply = OverrunCount(std::move(reply), 1000);
        return out;
    });
}

void EmptyListReplies(CTestServer& server, std::uint32_t requestType, int count)
{
    server.SetResponder(requestType, [requestType, count](const Packet& request) {
        startup_list_header empty{requestType + 1, request.Key(), 0};
        const auto* b = reinterpret_cast<const std::uint8_t*>(&empty);
        return std::vector<std::vector<std::uint8_t>>(static_cast<std::size_t>(count),
                                                      std::vector<std::uint8_t>(b, b + sizeof empty));
    });
}

void SendSlowly(CTestServer& server, const std::vector<std::uint8_t>& packet, std::chrono::milliseconds gap)
{
    const auto frame = wirelink::EncodeFrame(packet.data(), packet.size());
    for (std::uint8_t byte : frame) {
        server.BroadcastRaw({byte});
        std::this_thread::sleep_for(gap);
    }
}

} // namespace testserver
