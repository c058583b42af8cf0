// testserver.exe: the test trading server on loopback for the demo.
//   testserver [--port N]   (default 20010)
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv)
{
    int port = 20010;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: testserver [--port N]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "testserver: bad port %d\n", port);
        return 2;
    }
    testserver::CTestServer server;
    testserver::LoadSampleData(server);
    testserver::InstallStartupDownload(server);
    server.SetLogSink([](const std::string& line) { std::fprintf(stderr, "testserver: %s\n", line.c_str()); });
    if (!server.Start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("testserver: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
