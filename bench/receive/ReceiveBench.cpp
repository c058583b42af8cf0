// The receive path under a push storm. The test server sends pushes 171, 172 and 173 for one code
// as fast as it can; the client's dispatcher hands them to a fake ladder that keeps 171 and 173 in
// one slot each (as the real ladder does) and queues 172 for a 50 ms drain. The limit is a bare
// loop that reads the same stream from a loopback socket, measured in the same run.
#include "core/net/MyIOCPC.h"
#include "core/net/PacketTypes.h"
#include "platform/wirelink/FrameCodec.h"
#include "tools/testserver/TestServer.h"

#include <psapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const char* kCode = "KR4101W30000";

std::vector<std::uint8_t> Push(std::uint32_t type, std::size_t size, std::uint32_t seq)
{
    std::vector<std::uint8_t> p(size, 0);
    std::memcpy(p.data(), &type, 4);
    std::memcpy(p.data() + 8, kCode, std::strlen(kCode));
    std::memcpy(p.data() + size - 4, &seq, 4);
    return p;
}

// 171 fills the depth slot (360 bytes), 173 the price slot (89), 172 is a 64-byte tick.
std::vector<std::uint8_t> Storm(std::size_t packets)
{
    std::vector<std::uint8_t> stream;
    for (std::uint32_t i = 0; i < packets; ++i) {
        const std::uint32_t type = 171 + i % 3;
        const std::size_t size = type == 171 ? 360 : type == 172 ? 64 : 89;
        const auto p = Push(type, size, i);
        const auto f = wirelink::EncodeFrame(p.data(), p.size());
        stream.insert(stream.end(), f.begin(), f.end());
    }
    return stream;
}

std::size_t ProcessBytes()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PagefileUsage;
}

class CountingLadder : public ILadderIntake {
public:
    std::atomic<std::size_t> handled{0};
    std::atomic<std::size_t> maxQueued{0};

    bool IsRealtimeStopped() const override { return false; }
    void PutLatestJob(int kind, const std::uint8_t* b, std::uint32_t n) override { Keep(m_depth, kind, b, n); }
    void PutLatestJob2(int kind, const std::uint8_t* b, std::uint32_t n) override { Keep(m_price, kind, b, n); }
    void EnqueueJob(int, const std::uint8_t* b, std::uint32_t n) override
    {
        std::vector<std::uint8_t> copy(b, b + n);
        std::lock_guard lock(m_queueLock);
        m_queue.push_back(std::move(copy));
        maxQueued = std::max<std::size_t>(maxQueued, m_queue.size());
        ++handled;
    }
    // The screen's 50 ms timer: takes the slots and the queue.
    void Drain()
    {
        std::lock_guard lock(m_queueLock);
        m_queue.clear();
    }

private:
    struct Slot {
        std::mutex lock;
        int kind = 0;
        std::uint8_t bytes[512] = {};
        std::uint32_t length = 0;
    };
    void Keep(Slot& s, int kind, const std::uint8_t* b, std::uint32_t n)
    {
        std::lock_guard lock(s.lock);
        s.kind = kind;
        s.length = std::min<std::uint32_t>(n, sizeof s.bytes);
        std::memcpy(s.bytes, b, s.length);
        ++handled;
    }
    Slot m_depth, m_price;
    std::mutex m_queueLock;
    std::deque<std::vector<std::uint8_t>> m_queue;
};

struct Result {
    double seconds;
    std::size_t peakGrowth;
    std::size_t maxQueued;
};

Result RunClient(testserver::CTestServer& server, const std::vector<std::uint8_t>& stream, std::size_t packets)
{
    CScreenRegistry registry;
    CountingLadder ladder;
    registry.RegisterOpenScreen(1, 1201, HWND(nullptr), &ladder);
    registry.SetScreenCode(1, CodeRole::Current, kCode);
    MyIOCPC client(&registry);
    client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
    client.SetWorkers(1);
    client.Connect(L"127.0.0.1", server.GetPort());
    server.WaitForClients(1, std::chrono::seconds(5));

    const std::size_t base = ProcessBytes();
    std::atomic<bool> done{false};
    std::size_t peak = base;
    std::thread ui([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ladder.Drain();
        }
    });
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak, ProcessBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto start = Clock::now();
    std::thread sender([&] { server.BroadcastRaw(stream); });
    while (ladder.handled < packets)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
    sender.join();
    ui.join();
    sampler.join();
    client.DisconnectAll();
    server.WaitForClients(0, std::chrono::seconds(5));
    return {seconds, peak > base ? peak - base : 0, ladder.maxQueued};
}

double RunBare(testserver::CTestServer& server, const std::vector<std::uint8_t>& stream)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.GetPort());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    server.WaitForClients(1, std::chrono::seconds(5));
    std::vector<char> buf(64 * 1024);
    const auto start = Clock::now();
    std::thread sender([&] { server.BroadcastRaw(stream); });
    std::size_t got = 0;
    while (got < stream.size()) {
        const int n = recv(s, buf.data(), static_cast<int>(buf.size()), 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    closesocket(s);
    server.WaitForClients(0, std::chrono::seconds(5));
    return seconds;
}

// The dispatcher alone, fed from memory: what the worker thread costs per packet.
double RunDispatchOnly(std::size_t packets)
{
    CScreenRegistry registry;
    CountingLadder ladder;
    registry.RegisterOpenScreen(1, 1201, HWND(nullptr), &ladder);
    registry.SetScreenCode(1, CodeRole::Current, kCode);
    MyIOCPC client(&registry);
    std::vector<std::vector<std::uint8_t>> list;
    for (std::uint32_t i = 0; i < packets; ++i) {
        const std::uint32_t type = 171 + i % 3;
        list.push_back(Push(type, type == 171 ? 360 : type == 172 ? 64 : 89, i));
    }
    const auto start = Clock::now();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        client.DispatchPacket(p.data(), static_cast<std::uint32_t>(p.size()), 171 + i % 3, 0, 0);
        if (i % 4096 == 0)
            ladder.Drain();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main()
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    testserver::CTestServer server;
    if (!server.Start(0)) {
        std::fprintf(stderr, "cannot start the test server\n");
        return 1;
    }
    std::printf("receive path under a push storm of 171/172/173 for one code\n");
    std::printf("%10s %14s %12s %14s %12s %8s %14s %10s\n", "packets", "client pkt/s", "client MB/s", "bare pkt/s",
                "bare MB/s", "ratio", "peak growth KB", "max 172 q");
    for (std::size_t packets : {60000u, 240000u}) {
        const auto stream = Storm(packets);
        const double bare = RunBare(server, stream);
        const Result r = RunClient(server, stream, packets);
        const double mb = static_cast<double>(stream.size()) / (1024.0 * 1024.0);
        std::printf("%10zu %14.0f %12.1f %14.0f %12.1f %8.2f %14zu %10zu\n", packets, packets / r.seconds,
                    mb / r.seconds, packets / bare, mb / bare, bare / r.seconds, r.peakGrowth / 1024, r.maxQueued);
    }
    const std::size_t n = 240000;
    std::printf("dispatcher alone (from memory, no socket): %.0f pkt/s\n", n / RunDispatchOnly(n));
    std::printf("ratio = client rate / bare-loop rate (the limit, same run, same stream)\n");
    server.Stop();
    WSACleanup();
    return 0;
}
