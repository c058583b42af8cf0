#pragma once
// The benchmarks' side of the native push sender (bench/receive/PushSender.cpp, started by
// scripts/bench.sh): its ports, its clock, the pushes it plays and the pace it plays them at.
#include <winsock2.h>

#include "bench/support/BenchClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct SenderPorts {
    std::uint16_t control = 0, data = 0;
    bool Known() const { return control && data; }
};

inline SenderPorts FindSender()
{
    SenderPorts s;
    if (const char* ports = std::getenv("TAVRIN_PUSH_SENDER_PORTS")) {
        unsigned c = 0, d = 0;
        if (std::sscanf(ports, "%u %u", &c, &d) == 2) {
            s.control = static_cast<std::uint16_t>(c);
            s.data = static_cast<std::uint16_t>(d);
        }
    }
    return s;
}

inline SOCKET ConnectLoopback(std::uint16_t port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// One push the sender plays: its body, where the sender writes its send time (the low 32 bits
// of its clock in microseconds; kNoStamp: nowhere) and whether it goes once, before the pace.
struct SenderPush {
    static constexpr std::uint32_t kNoStamp = 0xffffffffu;
    std::vector<std::uint8_t> body;
    std::uint32_t stamp = kNoStamp;
    bool once = false;
};

class SenderLink {
public:
    explicit SenderLink(const SenderPorts& ports) : m_socket(ConnectLoopback(ports.control)) {}
    ~SenderLink()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }
    SenderLink(const SenderLink&) = delete;
    SenderLink& operator=(const SenderLink&) = delete;

    bool Ok() const { return m_socket != INVALID_SOCKET; }

    // Learns the sender's clock against this one from the quickest of a few round trips.
    bool Calibrate()
    {
        double best = 1e9;
        for (int i = 0; i < 20; ++i) {
            const double t0 = Now();
            std::string reply;
            if (!Ask("TIME\n", reply))
                return false;
            const double t1 = Now();
            unsigned stamp = 0;
            if (std::sscanf(reply.c_str(), "now %u", &stamp) != 1)
                return false;
            if (t1 - t0 < best) {
                best = t1 - t0;
                m_offsetUs = static_cast<double>(stamp) - (t0 + t1) * 0.5e6;
            }
        }
        m_roundTrip = best;
        return true;
    }
    double RoundTrip() const { return m_roundTrip; }
    // The sender's clock at a time of this one, as the stamps carry it.
    std::uint32_t SenderStamp(double now) const
    {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(now * 1e6 + m_offsetUs));
    }
    // Seconds from a push's stamp to `now`.
    double Age(std::uint32_t stamp, double now) const
    {
        return static_cast<double>(static_cast<std::int32_t>(SenderStamp(now) - stamp)) * 1e-6;
    }

    bool Load(const std::vector<SenderPush>& pushes)
    {
        std::vector<std::uint8_t> bytes;
        auto put = [&](std::uint32_t v) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
            bytes.insert(bytes.end(), p, p + 4);
        };
        for (const SenderPush& p : pushes) {
            put(p.once ? 1u : 0u);
            put(p.stamp);
            put(static_cast<std::uint32_t>(p.body.size() + 4));
            put(static_cast<std::uint32_t>(p.body.size()));
            bytes.insert(bytes.end(), p.body.begin(), p.body.end());
        }
        const std::string line = "LOAD " + std::to_string(bytes.size()) + "\n";
        std::string reply;
        return Send(line.data(), line.size()) && Send(reinterpret_cast<const char*>(bytes.data()), bytes.size()) &&
               ReadLine(reply) && reply == "loaded " + std::to_string(pushes.size());
    }

    // Asks for a run; the sender starts it when a client connects to its data port.
    bool Play(unsigned rate, const char* pacing, double seconds)
    {
        char line[96];
        const int n = std::snprintf(line, sizeof line, "PLAY %u %s %.3f\n", rate, pacing, seconds);
        return Send(line, static_cast<std::size_t>(n));
    }
    // The end of a run, once the client has closed its data connection: pushes sent, and how
    // far behind its schedule the sender's latest send went.
    bool Done(unsigned& sent, double& lateSeconds)
    {
        std::string reply;
        double lateUs = 0, megabits = 0;
        if (!ReadLine(reply) || std::sscanf(reply.c_str(), "done %u %lf %lf", &sent, &lateUs, &megabits) < 2)
            return false;
        lateSeconds = lateUs * 1e-6;
        return true;
    }

private:
    bool Send(const char* p, std::size_t n)
    {
        while (n) {
            const int k = send(m_socket, p, static_cast<int>(std::min<std::size_t>(n, 1 << 20)), 0);
            if (k <= 0)
                return false;
            p += k;
            n -= static_cast<std::size_t>(k);
        }
        return true;
    }
    bool ReadLine(std::string& line)
    {
        line.clear();
        char c;
        while (recv(m_socket, &c, 1, 0) == 1) {
            if (c == '\n')
                return true;
            line += c;
        }
        return false;
    }
    bool Ask(const char* line, std::string& reply) { return Send(line, std::strlen(line)) && ReadLine(reply); }

    SOCKET m_socket;
    double m_offsetUs = 0;
    double m_roundTrip = 0;
};

} // namespace bench
