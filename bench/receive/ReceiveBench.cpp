// The receive path: under a push storm, per packet on the worker, and in CPU per push at a
// trader's rates, every push from the native push sender in its own process. Every figure
// stands beside a limit measured in the same run: an ideal client that does the same framing,
// the same intake into the same fake ladder and the same 50 ms drain, all on one thread, with
// nothing between the socket and the screen.
#include "bench/support/ProcessMeters.h"
#include "bench/support/SenderLink.h"

#include "core/net/MyIOCPC.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "platform/wirelink/FrameCodec.h"

#include <psapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const char* kCode = "KR4101W30000";                         // the code the ladder shows
const char* kOther = "KR4105W30003";                        // a code no screen shows
constexpr std::size_t kReadSize = CReceivePool::kBlockSize; // the client's read size, for every loop

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

std::vector<std::uint8_t> Push(std::uint32_t type, std::size_t size, std::uint32_t seq, const char* code = kCode)
{
    std::vector<std::uint8_t> p(size, 0);
    std::memcpy(p.data(), &type, 4);
    std::memcpy(p.data() + 8, code, std::strlen(code));
    std::memcpy(p.data() + size - 4, &seq, 4);
    return p;
}

std::size_t SizeOf(std::uint32_t type)
{
    return type == 171 ? 360 : type == 172 ? 64 : 89;
}

using bench::MachineCpu;
using bench::WineserverCpu;

class CountingLadder : public ILadderIntake {
public:
    std::atomic<std::size_t> handled{0};
    std::atomic<std::size_t> maxQueued{0};

    CountingLadder() : m_hDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CountingLadder() override { CloseHandle(m_hDone); }

    bool IsRealtimeStopped() const override { return false; }
    void PutLatestJob(int kind, const std::uint8_t* b, std::uint32_t n) override { Keep(m_depth, kind, b, n); }
    void PutLatestJob2(int kind, const std::uint8_t* b, std::uint32_t n) override { Keep(m_price, kind, b, n); }
    void EnqueueJob(int, const std::uint8_t* b, std::uint32_t n) override
    {
        std::vector<std::uint8_t> copy(b, b + n);
        {
            std::lock_guard lock(m_queueLock);
            m_queue.push_back(std::move(copy));
            maxQueued = std::max<std::size_t>(maxQueued, m_queue.size());
        }
        Count();
    }
    // The screen's 50 ms timer: takes the slots and the queue.
    void Drain()
    {
        std::deque<std::vector<std::uint8_t>> taken;
        {
            std::lock_guard lock(m_queueLock);
            taken.swap(m_queue);
        }
        std::lock_guard a(m_depth.lock), b(m_price.lock);
        m_depth.length = m_price.length = 0;
    }
    // Waits, without spinning, until `count` packets have been taken; false after the time-out.
    bool WaitFor(std::size_t count, DWORD ms)
    {
        m_target = count;
        if (handled >= count)
            return true;
        return WaitForSingleObject(m_hDone, ms) == WAIT_OBJECT_0 || handled >= count;
    }
    void Reset()
    {
        handled = 0;
        maxQueued = 0;
        m_target = SIZE_MAX;
        ResetEvent(m_hDone);
        Drain();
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
        {
            std::lock_guard lock(s.lock);
            s.kind = kind;
            s.length = std::min<std::uint32_t>(n, sizeof s.bytes);
            std::memcpy(s.bytes, b, s.length);
        }
        Count();
    }
    void Count()
    {
        if (++handled == m_target)
            SetEvent(m_hDone);
    }
    HANDLE m_hDone;
    std::atomic<std::size_t> m_target{SIZE_MAX};
    Slot m_depth, m_price;
    std::mutex m_queueLock;
    std::deque<std::vector<std::uint8_t>> m_queue;
};

// The screen's timer, on a thread of its own as the user-interface thread would be.
class DrainThread {
public:
    explicit DrainThread(CountingLadder& ladder)
        : m_thread([this, &ladder] {
              while (!m_stop) {
                  Sleep(50);
                  ladder.Drain();
              }
          })
    {
    }
    ~DrainThread()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The limit: one thread reads with the client's read size, cuts frames in place, routes by a
// plain code compare into the ladder's intake and drains it every 50 ms. No queue, no second
// thread, no registry.
class IdealClient {
public:
    explicit IdealClient(CountingLadder& ladder) : m_ladder(ladder), m_buffer(kReadSize) {}

    // Reads until the peer closes or `count` packets reached the ladder.
    void Run(SOCKET s, std::size_t count)
    {
        std::size_t parse = 0, fill = 0;
        auto lastDrain = Clock::now();
        while (m_ladder.handled < count) {
            if (parse == fill) {
                parse = fill = 0;
            } else if (m_buffer.size() - fill < 16 * 1024) {
                std::memmove(m_buffer.data(), m_buffer.data() + parse, fill - parse);
                fill -= parse;
                parse = 0;
            }
            const int n = recv(s, reinterpret_cast<char*>(m_buffer.data() + fill),
                               static_cast<int>(std::min(kReadSize, m_buffer.size() - fill)), 0);
            if (n <= 0)
                return;
            fill += static_cast<std::size_t>(n);
            const auto cut = wirelink::CutFrames(m_buffer.data() + parse, fill - parse, 8, wirelink::kDefaultMaxFrame,
                                                 [&](const std::uint8_t* p, std::size_t len) { Intake(p, len); });
            parse += cut.used;
            if (Clock::now() - lastDrain > std::chrono::milliseconds(50)) {
                m_ladder.Drain();
                lastDrain = Clock::now();
            }
        }
    }
    void Intake(const std::uint8_t* p, std::size_t len)
    {
        const auto code = ReadPushCodeView(p, len);
        if (!code || *code != kCode)
            return;
        std::uint32_t type = 0;
        std::memcpy(&type, p, 4);
        const auto n = static_cast<std::uint32_t>(len);
        if (type == 171)
            m_ladder.PutLatestJob(1, p, n);
        else if (type == 172)
            m_ladder.EnqueueJob(2, p, n);
        else if (type == 173)
            m_ladder.PutLatestJob2(3, p, n);
    }

private:
    CountingLadder& m_ladder;
    std::vector<std::uint8_t> m_buffer;
};

SOCKET ConnectTo(std::uint16_t port)
{
    return bench::ConnectLoopback(port);
}

// A client as the program has it: the network library, the dispatcher, a registry with the
// ladder showing kCode.
struct ProgramClient {
    CScreenRegistry registry;
    MyIOCPC client{&registry};
    explicit ProgramClient(CountingLadder& ladder)
    {
        registry.RegisterOpenScreen(1, 1201, HWND(nullptr), &ladder);
        registry.SetScreenCode(1, CodeRole::Current, kCode);
        client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1);
        client.SetWorkers(1);
    }
};

// ---------------------------------------------------------------- storm

struct StormResult {
    double seconds = 0;
    std::size_t peakGrowth = 0;
    std::size_t maxQueued = 0;
    bool whole = false;
};

class PeakSampler {
public:
    PeakSampler()
        : m_base(bench::PrivateBytes()), m_peak(m_base), m_thread([this] {
              while (!m_stop) {
                  m_peak = std::max(m_peak.load(), bench::PrivateBytes());
                  Sleep(5);
              }
          })
    {
    }
    std::size_t Stop()
    {
        m_stop = true;
        m_thread.join();
        return m_peak > m_base ? m_peak - m_base : 0;
    }

private:
    std::size_t m_base;
    std::atomic<std::size_t> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The bytes of a flood of `packets` pushes 171/172/173 in turn, each with its length word.
std::size_t FloodBytes(std::size_t packets)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < packets; ++i)
        n += 4 + SizeOf(static_cast<std::uint32_t>(171 + i % 3));
    return n;
}

// Asks the sender for a flood of `packets` pushes for kCode, as fast as the socket takes them;
// it starts when the client connects.
SOCKET AskFlood(const bench::SenderPorts& sender, std::size_t packets)
{
    SOCKET control = ConnectTo(sender.control);
    if (control == INVALID_SOCKET)
        return control;
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%zu flood 1 %s %s\n", packets, kCode, kCode);
    send(control, line, n, 0);
    return control;
}

void EndFlood(SOCKET control)
{
    char reply[64] = {};
    recv(control, reply, sizeof reply - 1, 0);
    closesocket(control);
}

StormResult StormClient(const bench::SenderPorts& sender, std::size_t packets)
{
    CountingLadder ladder;
    ProgramClient program(ladder);
    StormResult r;
    const SOCKET control = AskFlood(sender, packets);
    PeakSampler sampler;
    {
        DrainThread ui(ladder);
        const auto start = Clock::now();
        program.client.Connect(L"127.0.0.1", sender.data);
        r.whole = ladder.WaitFor(packets, 120000);
        r.seconds = Seconds(Clock::now() - start);
    }
    r.peakGrowth = sampler.Stop();
    r.maxQueued = ladder.maxQueued;
    program.client.DisconnectAll();
    EndFlood(control);
    return r;
}

double StormIdeal(const bench::SenderPorts& sender, std::size_t packets)
{
    CountingLadder ladder;
    const SOCKET control = AskFlood(sender, packets);
    IdealClient ideal(ladder);
    const auto start = Clock::now();
    SOCKET s = ConnectTo(sender.data);
    ideal.Run(s, packets);
    const double seconds = Seconds(Clock::now() - start);
    closesocket(s);
    EndFlood(control);
    return seconds;
}

double StormBare(const bench::SenderPorts& sender, std::size_t packets)
{
    const SOCKET control = AskFlood(sender, packets);
    const std::size_t bytes = FloodBytes(packets);
    std::vector<char> buf(kReadSize);
    const auto start = Clock::now();
    SOCKET s = ConnectTo(sender.data);
    std::size_t got = 0;
    while (got < bytes) {
        const int n = recv(s, buf.data(), static_cast<int>(buf.size()), 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const double seconds = Seconds(Clock::now() - start);
    closesocket(s);
    EndFlood(control);
    return seconds;
}

// The worker's cost per packet, fed from memory: the dispatcher and the intake, against the
// ideal client's intake of the same packets.
void WorkerCost(std::size_t packets, double& dispatcher, double& ideal)
{
    std::vector<std::vector<std::uint8_t>> list;
    for (std::uint32_t i = 0; i < packets; ++i) {
        const std::uint32_t type = 171 + i % 3;
        list.push_back(Push(type, SizeOf(type), i, i % 2 ? kOther : kCode));
    }
    CountingLadder ladder;
    {
        CScreenRegistry registry;
        registry.RegisterOpenScreen(1, 1201, HWND(nullptr), &ladder);
        registry.SetScreenCode(1, CodeRole::Current, kCode);
        MyIOCPC client(&registry);
        const auto start = Clock::now();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            client.DispatchPacket(p.data(), static_cast<std::uint32_t>(p.size()), 171 + i % 3, 0, nullptr);
            if (i % 4096 == 0)
                ladder.Drain();
        }
        dispatcher = Seconds(Clock::now() - start) / static_cast<double>(packets);
    }
    IdealClient limit(ladder);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < list.size(); ++i) {
        limit.Intake(list[i].data(), list[i].size());
        if (i % 4096 == 0)
            ladder.Drain();
    }
    ideal = Seconds(Clock::now() - start) / static_cast<double>(packets);
}

// ---------------------------------------------------------------- CPU per push

struct CpuResult {
    double perPush = NAN; // seconds of CPU (process and wineserver) per push sent
    std::size_t pushes = 0, shown = 0, taken = 0;
};

// One paced run from the sender; `receive` connects the client under test to the data port and
// returns once it has taken `shown` pushes (or given up).
template <class Receive>
CpuResult PacedRun(const bench::SenderPorts& sender, unsigned rate, const char* pacing, double seconds,
                   double idlePerSecond, CountingLadder& ladder, Receive&& receive)
{
    CpuResult r;
    r.pushes = static_cast<std::size_t>(rate * seconds);
    r.shown = (r.pushes + 1) / 2;
    SOCKET control = ConnectTo(sender.control);
    if (control == INVALID_SOCKET)
        return r;
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%u %s %.3f %s %s\n", rate, pacing, seconds, kCode, kOther);
    send(control, line, n, 0);
    ladder.Reset();
    const double cpu0 = MachineCpu();
    const auto start = Clock::now();
    receive(r.shown);
    const double wall = Seconds(Clock::now() - start);
    const double cpu = MachineCpu() - cpu0 - idlePerSecond * wall;
    r.taken = ladder.handled;
    r.perPush = cpu / static_cast<double>(r.pushes);
    char reply[64] = {};
    recv(control, reply, sizeof reply - 1, 0);
    closesocket(control);
    return r;
}

double IdleCpuPerSecond(double seconds)
{
    const double cpu0 = MachineCpu();
    const auto start = Clock::now();
    Sleep(static_cast<DWORD>(seconds * 1000));
    return (MachineCpu() - cpu0) / Seconds(Clock::now() - start);
}

void Figure(const char* what, const std::string& value, const std::string& limit, double ratio, const char* target)
{
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t%s\n", what, value.c_str(), limit.c_str(), ratio, target);
}

std::string Format(const char* fmt, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, fmt, v);
    return text;
}

} // namespace

// Parts to run: "flood", "cost", "paced" (all when none is named), so a profile can take one.
int main(int argc, char** argv)
{
    auto part = [&](const char* name) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0)
                return true;
        return false;
    };
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    const bench::SenderPorts sender = bench::FindSender();
    if (!sender.Known()) {
        std::printf("receive: skipped (no push sender; scripts/bench.sh starts one)\n");
        return 0;
    }

    if (part("flood")) {
        std::printf("receive path under a flood of 171/172/173 for one code from the push sender's process (read size "
                    "%zu KB)\n",
                    kReadSize / 1024);
        std::printf("%8s %13s %13s %7s %13s %15s %10s\n", "packets", "client pkt/s", "ideal pkt/s", "ratio",
                    "bare pkt/s", "peak growth KB", "max 172 q");
        double stormRatio = 0, stormClient = 0, stormIdeal = 0;
        std::size_t growth[2] = {0, 0};
        int row = 0;
        for (std::size_t packets : {240000u, 960000u}) {
            // The quickest of three rounds each, taken in turn: on a loaded machine a single round
            // says more about the neighbours than about the client.
            double bare = 1e9, ideal = 1e9;
            StormResult r;
            for (int round = 0; round < 3; ++round) {
                bare = std::min(bare, StormBare(sender, packets));
                ideal = std::min(ideal, StormIdeal(sender, packets));
                const StormResult one = StormClient(sender, packets);
                if (round == 0 || (one.whole && one.seconds < r.seconds)) {
                    const std::size_t growth = round == 0 ? one.peakGrowth : r.peakGrowth;
                    r = one;
                    r.peakGrowth = growth; // the first round's, from a process that has not yet held a flood
                }
            }
            std::printf("%8zu %13.0f %13.0f %7.2f %13.0f %15zu %10zu%s\n", packets, packets / r.seconds,
                        packets / ideal, ideal / r.seconds, packets / bare, r.peakGrowth / 1024, r.maxQueued,
                        r.whole ? "" : "  INCOMPLETE");
            growth[row++] = r.peakGrowth;
            stormRatio = ideal / r.seconds;
            stormClient = packets / r.seconds;
            stormIdeal = packets / ideal;
        }
        Figure("receive under a flood (960,000, sender out of process), client packets/s", Format("%.0f", stormClient),
               Format("ideal client %.0f", stormIdeal), stormRatio, ">= 0.8");
        Figure("peak memory growth, flood 4x longer / shorter", Format("%.0f KB", growth[1] / 1024.0),
               Format("%.0f KB (240,000)", growth[0] / 1024.0), growth[0] ? double(growth[1]) / double(growth[0]) : 0.0,
               "flat (about 1)");
    }

    if (part("cost")) {
        double dispatcher = 1e9, idealIntake = 1e9;
        for (int round = 0; round < 7; ++round) { // the quickest of seven, as above
            double d = 0, i = 0;
            WorkerCost(240000, d, i);
            dispatcher = std::min(dispatcher, d);
            idealIntake = std::min(idealIntake, i);
        }
        std::printf(
            "worker cost per packet (dispatcher and intake, from memory, half for an unshown code, quickest of 7): "
            "%.3f us; "
            "ideal intake %.3f us\n",
            dispatcher * 1e6, idealIntake * 1e6);
        Figure("worker cost per packet (from memory)", Format("%.3f us", dispatcher * 1e6),
               Format("ideal intake %.3f us", idealIntake * 1e6), dispatcher / idealIntake, "");
    }

    if (part("paced")) {
        if (std::isnan(WineserverCpu()))
            std::printf("CPU per push: the wineserver is not known, so only this process is counted\n");
        struct Pace {
            unsigned rate;
            const char* pacing;
            const char* label;
        };
        const double kSeconds = 3.0;
        for (const Pace& p :
             {Pace{10000, "segment", "10,000/s one per segment"}, Pace{50000, "burst", "50,000/s in 1 ms bursts"}}) {
            CountingLadder ladder;
            double idle = 0;
            CpuResult client, ideal;
            {
                ProgramClient program(ladder);
                DrainThread ui(ladder);
                idle = IdleCpuPerSecond(2.0);
                client = PacedRun(sender, p.rate, p.pacing, kSeconds, idle, ladder, [&](std::size_t shown) {
                    program.client.Connect(L"127.0.0.1", sender.data);
                    ladder.WaitFor(shown, 60000);
                    program.client.DisconnectAll();
                });
            }
            {
                ideal = PacedRun(sender, p.rate, p.pacing, kSeconds, idle, ladder, [&](std::size_t shown) {
                    SOCKET s = ConnectTo(sender.data);
                    IdealClient(ladder).Run(s, shown);
                    closesocket(s);
                });
            }
            std::printf("CPU per push, %-26s client %6.1f us   ideal %6.1f us   ratio %5.2f   taken %zu of %zu shown "
                        "(%zu sent), idle %.1f ms/s\n",
                        p.label, client.perPush * 1e6, ideal.perPush * 1e6, client.perPush / ideal.perPush,
                        client.taken, client.shown, client.pushes, idle * 1e3);
            const std::string what = std::string("CPU per push, ") + p.label;
            Figure(what.c_str(), Format("%.1f us", client.perPush * 1e6),
                   Format("ideal client %.1f us", ideal.perPush * 1e6), client.perPush / ideal.perPush, "<= 1.2");
        }
    }
    std::printf("ratios: client / ideal client (same run, same stream or pacing); the ideal client frames, takes and "
                "drains the same pushes on one thread\n");
    WSACleanup();
    return 0;
}
