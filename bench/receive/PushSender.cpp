// The push sender of the benchmarks: a native process, so that the pushes cost the measured
// client nothing but their receipt. It listens on a control port and a data port. A control
// connection carries lines, each answered with one line:
//   "TIME"                             -> "now MICROSECONDS" (this process's monotonic clock)
//   "LOAD BYTES" and then BYTES bytes  -> "loaded N": the pushes of the next PLAY, as records of
//       [u32 flags][u32 stamp offset][u32 frame length][frame]; flags 1: sent once, before the
//       paced pushes start (a snapshot); the others are sent in turn, round and round. At the
//       stamp offset of a body (0xffffffff: none) each send writes the low 32 bits of its send
//       time in microseconds, so the client can tell how old a push is when it is shown.
//   "PLAY RATE PACING SECONDS"         -> "done SENT LATEST_US MEGABITS"
//   "RATE PACING SECONDS SHOWN OTHER"  -> "done SENT SHOWN": PLAY of pushes 171, 172 and 173 in
//       turn, every second one for SHOWN and the others for OTHER (a code no screen shows).
// A PLAY waits for the next connection on the data port and sends RATE * SECONDS pushes on it.
// PACING "segment": one push per send, evenly spaced; "burst": every millisecond's pushes in one
// send; "flood": as fast as the socket takes them, in sends of up to 256 KB. LATEST_US is how far
// behind its schedule the latest send went. What the client sends on the data connection (the
// requests a screen makes of the replies it is played) is read and dropped while the play runs,
// so a client that sends never waits on a full socket; the connection is drained and closed when
// the client closes it.
//
// Usage: push_sender PORTFILE   (writes "CONTROLPORT DATAPORT" to PORTFILE, runs until killed)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kNoStamp = 0xffffffffu;
constexpr std::uint32_t kOnce = 1;

struct Push {
    std::vector<std::uint8_t> frame; // length word and body
    std::uint32_t stamp = kNoStamp;  // offset in the body
    bool once = false;
};

int Listen(std::uint16_t& port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 4) != 0)
        return -1;
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return s;
}

std::vector<std::uint8_t> Frame(std::uint32_t type, const std::string& code, std::uint32_t size, std::uint32_t seq)
{
    std::vector<std::uint8_t> f(4 + size, 0);
    std::memcpy(f.data(), &size, 4);
    std::uint8_t* p = f.data() + 4;
    std::memcpy(p, &type, 4);
    std::memcpy(p + 8, code.data(), std::min<std::size_t>(code.size(), 12));
    if (type == 172) { // a trade: volume 1 and a price, as the stop-loss monitor reads them
        const std::int32_t volume = 1;
        const double price = 352.05;
        std::memcpy(p + 21, &volume, 4);
        std::memcpy(p + 38, &price, 8);
    }
    std::memcpy(p + size - 4, &seq, 4);
    return f;
}

std::uint32_t SizeOf(std::uint32_t type)
{
    return type == 171 ? 360 : type == 172 ? 64 : 89;
}

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

std::uint32_t NowStamp()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t.tv_sec) * 1000000u + t.tv_nsec / 1000);
}

void SleepUntil(double when)
{
    timespec t;
    t.tv_sec = static_cast<time_t>(when);
    t.tv_nsec = static_cast<long>((when - static_cast<double>(t.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

bool SendAll(int s, const std::uint8_t* p, std::size_t n)
{
    while (n) {
        const ssize_t k = send(s, p, n, MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool RecvAll(int s, std::uint8_t* p, std::size_t n)
{
    while (n) {
        const ssize_t k = recv(s, p, n, 0);
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// One line of the control connection, without its end; false once the peer is gone.
bool ReadLine(int s, std::string& line)
{
    line.clear();
    char c;
    for (;;) {
        const ssize_t k = recv(s, &c, 1, 0);
        if (k <= 0)
            return false;
        if (c == '\n')
            return true;
        if (c != '\r' && line.size() < 256)
            line += c;
    }
}

void Reply(int s, const char* text)
{
    SendAll(s, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

std::vector<Push> ParsePushes(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Push> out;
    std::size_t at = 0;
    while (at + 16 <= bytes.size()) {
        std::uint32_t flags, stamp, length, body;
        std::memcpy(&flags, &bytes[at], 4);
        std::memcpy(&stamp, &bytes[at + 4], 4);
        std::memcpy(&length, &bytes[at + 8], 4);
        if (length < 4 || length > bytes.size() - at - 12)
            break;
        std::memcpy(&body, &bytes[at + 12], 4);
        Push p;
        p.frame.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 12),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
        p.stamp = stamp != kNoStamp && stamp + 4 <= body && body + 4 == length ? stamp : kNoStamp;
        p.once = flags & kOnce;
        out.push_back(std::move(p));
        at += 12 + length;
    }
    return out;
}

struct Played {
    std::uint32_t sent = 0;
    double latest = 0; // seconds behind the schedule, at worst
    double megabits = 0;
};

// Sends `total` paced pushes (and the pushes sent once, first) on the next data connection.
Played Play(int data, std::vector<Push>& pushes, unsigned rate, const char* pacing, double seconds)
{
    Played r;
    const int d = accept(data, nullptr, nullptr);
    if (d < 0)
        return r;
    const int on = 1;
    setsockopt(d, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The client's own sends, dropped while the pushes go.
    std::atomic<bool> playing{true};
    std::thread reader([d, &playing] {
        char sink[4096];
        pollfd p{d, POLLIN, 0};
        while (playing.load(std::memory_order_relaxed)) {
            if (poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t k = recv(d, sink, sizeof sink, MSG_DONTWAIT);
            if (k == 0 || (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                break; // closed: the play's sends fail and end it
        }
    });
    std::vector<Push*> cycle;
    bool ok = true;
    for (Push& p : pushes) {
        if (!p.once)
            cycle.push_back(&p);
        else if (ok)
            ok = SendAll(d, p.frame.data(), p.frame.size());
    }
    const std::uint32_t total = cycle.empty() ? 0 : static_cast<std::uint32_t>(rate * seconds);
    std::size_t bytes = 0;
    auto next = [&](std::uint32_t i) -> const std::vector<std::uint8_t>& {
        Push& p = *cycle[i % cycle.size()];
        if (p.stamp != kNoStamp) {
            const std::uint32_t now = NowStamp();
            std::memcpy(p.frame.data() + 4 + p.stamp, &now, 4);
        }
        bytes += p.frame.size();
        return p.frame;
    };
    const double start = Now() + 0.05;
    std::vector<std::uint8_t> chunk;
    if (std::strcmp(pacing, "flood") == 0) {
        for (; r.sent < total && ok;) {
            chunk.clear();
            while (r.sent < total && chunk.size() < 256 * 1024) {
                const auto& f = next(r.sent++);
                chunk.insert(chunk.end(), f.begin(), f.end());
            }
            ok = SendAll(d, chunk.data(), chunk.size());
        }
    } else if (std::strcmp(pacing, "burst") == 0) {
        const std::uint32_t perMs = std::max(1u, rate / 1000);
        for (std::uint32_t ms = 0; r.sent < total && ok; ++ms) {
            const double due = start + ms * 1e-3;
            SleepUntil(due);
            r.latest = std::max(r.latest, Now() - due);
            chunk.clear();
            for (std::uint32_t k = 0; k < perMs && r.sent < total; ++k) {
                const auto& f = next(r.sent++);
                chunk.insert(chunk.end(), f.begin(), f.end());
            }
            ok = SendAll(d, chunk.data(), chunk.size());
        }
    } else {
        const double gap = 1.0 / rate;
        for (; r.sent < total && ok;) {
            const double due = start + r.sent * gap;
            SleepUntil(due);
            r.latest = std::max(r.latest, Now() - due);
            const auto& f = next(r.sent++);
            ok = SendAll(d, f.data(), f.size());
        }
    }
    r.megabits = static_cast<double>(bytes) * 8e-6;
    playing = false;
    reader.join();
    // The client closes the data connection once it has taken every push.
    char sink[4096];
    while (recv(d, sink, sizeof sink, 0) > 0) {
    }
    close(d);
    return r;
}

void Serve(int c, int data, std::vector<Push>& loaded)
{
    std::string line;
    char reply[128];
    while (ReadLine(c, line)) {
        unsigned rate = 0;
        char pacing[16] = {}, shown[32] = {}, other[32] = {};
        double seconds = 0;
        std::size_t bytes = 0;
        if (line == "TIME") {
            std::snprintf(reply, sizeof reply, "now %u\n", NowStamp());
            Reply(c, reply);
        } else if (std::sscanf(line.c_str(), "LOAD %zu", &bytes) == 1) {
            std::vector<std::uint8_t> in(bytes);
            if (!RecvAll(c, in.data(), in.size()))
                return;
            loaded = ParsePushes(in);
            std::snprintf(reply, sizeof reply, "loaded %zu\n", loaded.size());
            Reply(c, reply);
        } else if (std::sscanf(line.c_str(), "PLAY %u %15s %lf", &rate, pacing, &seconds) == 3 && rate) {
            const Played p = Play(data, loaded, rate, pacing, seconds);
            std::snprintf(reply, sizeof reply, "done %u %.0f %.1f\n", p.sent, p.latest * 1e6, p.megabits);
            Reply(c, reply);
        } else if (std::sscanf(line.c_str(), "%u %15s %lf %31s %31s", &rate, pacing, &seconds, shown, other) == 5 &&
                   rate) {
            std::vector<Push> pushes;
            for (std::uint32_t i = 0; i < 6; ++i) {
                const std::uint32_t type = 171 + i % 3;
                Push p;
                p.frame = Frame(type, i % 2 == 0 ? shown : other, SizeOf(type), i);
                pushes.push_back(std::move(p));
            }
            const Played p = Play(data, pushes, rate, pacing, seconds);
            std::snprintf(reply, sizeof reply, "done %u %u\n", p.sent, (p.sent + 1) / 2);
            Reply(c, reply);
        } else {
            Reply(c, "error\n");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: push_sender PORTFILE\n");
        return 2;
    }
    prctl(PR_SET_TIMERSLACK, 1); // pacing to the microsecond, not the default 50 us slack
    std::uint16_t controlPort = 0, dataPort = 0;
    const int control = Listen(controlPort), data = Listen(dataPort);
    if (control < 0 || data < 0)
        return 1;
    if (FILE* f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%u %u\n", controlPort, dataPort);
        std::fclose(f);
    }
    std::vector<Push> loaded;
    for (;;) {
        const int c = accept(control, nullptr, nullptr);
        if (c < 0)
            continue;
        Serve(c, data, loaded);
        close(c);
    }
}
