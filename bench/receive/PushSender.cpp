// The push sender of the receive bench: a native process, so that the pushes cost the measured
// client nothing but their receipt. It listens on a control port; each run is asked for on a
// control connection with one line "RATE PACING SECONDS SHOWN OTHER\n" (PACING "segment": one
// push per send, evenly spaced; "burst": every millisecond's pushes in one send), then the next
// connection accepted on the data port gets the pushes, and the control connection gets
// "done SENT SHOWN\n" once they are all sent. Pushes cycle through 171, 172 and 173; every second
// one is for SHOWN, the others for OTHER, a code that no screen shows.
//
// Usage: push_sender PORTFILE   (writes "CONTROLPORT DATAPORT" to PORTFILE, runs until killed)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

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
    for (;;) {
        const int c = accept(control, nullptr, nullptr);
        if (c < 0)
            continue;
        char line[256] = {};
        std::size_t have = 0;
        while (have < sizeof line - 1 && !std::strchr(line, '\n')) {
            const ssize_t k = recv(c, line + have, sizeof line - 1 - have, 0);
            if (k <= 0)
                break;
            have += static_cast<std::size_t>(k);
        }
        unsigned rate = 0;
        char pacing[16] = {}, shown[32] = {}, other[32] = {};
        double seconds = 0;
        if (std::sscanf(line, "%u %15s %lf %31s %31s", &rate, pacing, &seconds, shown, other) != 5 || rate == 0) {
            close(c);
            continue;
        }
        const int d = accept(data, nullptr, nullptr);
        const int on = 1;
        setsockopt(d, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const bool burst = std::strcmp(pacing, "burst") == 0;
        const std::uint32_t total = static_cast<std::uint32_t>(rate * seconds);
        std::vector<std::vector<std::uint8_t>> frames;
        std::uint32_t shownCount = 0;
        for (std::uint32_t i = 0; i < total; ++i) {
            const std::uint32_t type = 171 + i % 3;
            const bool mine = i % 2 == 0;
            shownCount += mine;
            frames.push_back(Frame(type, mine ? shown : other, SizeOf(type), i));
        }
        const double start = Now() + 0.05;
        std::uint32_t sent = 0;
        bool ok = true;
        if (burst) {
            const std::uint32_t perMs = std::max(1u, rate / 1000);
            std::vector<std::uint8_t> chunk;
            for (std::uint32_t ms = 0; sent < total && ok; ++ms) {
                SleepUntil(start + ms * 1e-3);
                chunk.clear();
                for (std::uint32_t k = 0; k < perMs && sent < total; ++k, ++sent)
                    chunk.insert(chunk.end(), frames[sent].begin(), frames[sent].end());
                ok = SendAll(d, chunk.data(), chunk.size());
            }
        } else {
            const double gap = 1.0 / rate;
            for (; sent < total && ok; ++sent) {
                SleepUntil(start + sent * gap);
                ok = SendAll(d, frames[sent].data(), frames[sent].size());
            }
        }
        // The client closes the data connection once it has taken every push.
        char reply[64];
        const int n = std::snprintf(reply, sizeof reply, "done %u %u\n", sent, shownCount);
        SendAll(c, reinterpret_cast<const std::uint8_t*>(reply), static_cast<std::size_t>(n));
        char sink[256];
        while (recv(d, sink, sizeof sink, 0) > 0) {
        }
        close(d);
        close(c);
    }
}
