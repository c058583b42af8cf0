// testserver.exe: the test trading server on loopback for the demo, with the hostile modes.
//   testserver [--port N]                 (default 20010)
//              [--flood-quotes N]         N quote pushes 171 and server times a second
//              [--oversized-notices N]    N notices of 4 MiB a second
//              [--notice-flood N]         N ordinary notices a second
//              [--repeat-master-codes N]  every master-code reply N times over
//              [--repeat-accounts N]      every account-list reply N times over
//              [--empty-accounts N]       N empty account lists for every request
//              [--overrun-counts]         start-up lists whose counts run past their end
//              [--silent-after S]         stops reading and writing S seconds after the start
//              [--slow-loris]             a notice a byte every 200 ms, over and over
//              [--account-password P]     the sample accounts' password (default "1234")
//              [--quote-rate N]           N quote pushes a second for each subscribed code (default 6: calm)
//              [--file-requests S]        a customer's deposit and withdrawal request every S seconds (default 90, 0
//              off)
//              [--scripted-walk]          every code walks a fixed table of rises and pullbacks (the demo)
//              [--total-quote-rate N]     N quote pushes a second for all streamed codes together
//              [--report-counts S]        every S seconds, the order requests received and quote pushes sent
#include "core/net/PacketTypes.h"
#include "tools/testserver/HostileModes.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/SampleServer.h"
#include "tools/testserver/ScriptedWalk.h"
#include "tools/testserver/StartupDownload.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    int port = 20010, floodQuotes = 0, bigNotices = 0, noticeFlood = 0, repeatCodes = 0, repeatAccounts = 0,
        emptyAccounts = 0, silentAfter = -1, quoteRate = 6, fileRequests = 90, totalQuoteRate = 0, reportCounts = 0;
    bool overrun = false, slowLoris = false, scriptedWalk = false;
    const char* accountPassword = testserver::kSampleAccountPassword;
    struct Option {
        const char* name;
        int* value;
    } const options[] = {{"--port", &port},
                         {"--flood-quotes", &floodQuotes},
                         {"--oversized-notices", &bigNotices},
                         {"--notice-flood", &noticeFlood},
                         {"--repeat-master-codes", &repeatCodes},
                         {"--repeat-accounts", &repeatAccounts},
                         {"--empty-accounts", &emptyAccounts},
                         {"--silent-after", &silentAfter},
                         {"--quote-rate", &quoteRate},
                         {"--file-requests", &fileRequests},
                         {"--total-quote-rate", &totalQuoteRate},
                         {"--report-counts", &reportCounts}};
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const Option& o : options)
            if (std::strcmp(argv[i], o.name) == 0 && i + 1 < argc) {
                *o.value = std::atoi(argv[++i]);
                known = true;
            }
        if (!known && std::strcmp(argv[i], "--account-password") == 0 && i + 1 < argc) {
            accountPassword = argv[++i];
            known = true;
        } else if (std::strcmp(argv[i], "--overrun-counts") == 0)
            known = overrun = true;
        else if (std::strcmp(argv[i], "--slow-loris") == 0)
            known = slowLoris = true;
        else if (std::strcmp(argv[i], "--scripted-walk") == 0)
            known = scriptedWalk = true;
        if (!known) {
            std::fprintf(stderr, "usage: testserver [--port N] [--flood-quotes N] [--oversized-notices N] "
                                 "[--notice-flood N] [--repeat-master-codes N] [--repeat-accounts N] "
                                 "[--empty-accounts N] [--overrun-counts] [--silent-after S] [--slow-loris] "
                                 "[--account-password P] [--quote-rate N] [--file-requests S] "
                                 "[--scripted-walk] [--total-quote-rate N] [--report-counts S]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "testserver: bad port %d\n", port);
        return 2;
    }
    testserver::CScriptedWalk walk; // outlives the day that asks it
    testserver::CSampleServer sample;
    testserver::CTestServer& server = sample.server;
    sample.day.SetAccountPassword(accountPassword);
    if (scriptedWalk)
        walk.Install(sample.day);
    server.SetQuoteRate(quoteRate > 0 ? static_cast<unsigned>(quoteRate) : 1u);
    server.SetTotalQuoteRate(totalQuoteRate > 0 ? static_cast<unsigned>(totalQuoteRate) : 0u);
    if (repeatCodes > 1)
        testserver::RepeatReplies(server, PKT_MASTER_CODE_REQ, repeatCodes);
    if (repeatAccounts > 1)
        testserver::RepeatReplies(server, PKT_ACCOUNT_LIST_REQ, repeatAccounts);
    if (emptyAccounts > 0)
        testserver::EmptyListReplies(server, PKT_ACCOUNT_LIST_REQ, emptyAccounts);
    if (overrun)
        for (std::uint32_t type : {PKT_ACCOUNT_LIST_REQ, PKT_MASTER_CODE_REQ, PKT_MY_ORDERS_REQ})
            testserver::OverrunReplies(server, type);
    server.SetLogSink([](const std::string& line) { std::fprintf(stderr, "testserver: %s\n", line.c_str()); });
    if (!server.Start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    sample.backOffice.StartFiling(std::chrono::seconds(fileRequests > 0 ? fileRequests : 0));
    std::printf("testserver: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);

    std::vector<std::unique_ptr<testserver::CPushFlood>> floods;
    if (floodQuotes > 0)
        floods.push_back(std::make_unique<testserver::CPushFlood>(
            server,
            std::vector<std::vector<std::uint8_t>>{testserver::MakeQuotePush(testserver::SampleInstruments()[0].code),
                                                   testserver::MakeServerTimeReply()},
            static_cast<unsigned>(floodQuotes)));
    if (bigNotices > 0)
        floods.push_back(std::make_unique<testserver::CPushFlood>(
            server, std::vector<std::vector<std::uint8_t>>{testserver::MakeNoticePush(4u << 20, 1, "공지")},
            static_cast<unsigned>(bigNotices)));
    if (noticeFlood > 0)
        floods.push_back(std::make_unique<testserver::CPushFlood>(
            server, std::vector<std::vector<std::uint8_t>>{testserver::MakeNoticePush(2110, 1, "공지")},
            static_cast<unsigned>(noticeFlood)));
    std::thread reporter;
    if (reportCounts > 0)
        reporter = std::thread([&sample, reportCounts] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(reportCounts));
                const testserver::CTradingDay::OrderCounts o = sample.day.ReceivedOrders();
                std::fprintf(stderr,
                             "testserver: counts: orders received %llu (placed %llu, modified %llu, cancelled %llu, "
                             "refused %llu), quote pushes sent %llu, codes streamed %zu\n",
                             static_cast<unsigned long long>(o.total), static_cast<unsigned long long>(o.placed),
                             static_cast<unsigned long long>(o.modified), static_cast<unsigned long long>(o.cancelled),
                             static_cast<unsigned long long>(o.refused),
                             static_cast<unsigned long long>(sample.quotes.PushesSent()), sample.quotes.StreamCount());
                std::fflush(stderr);
            }
        });
    if (silentAfter >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(silentAfter));
        server.SetSilent(true);
        std::fprintf(stderr, "testserver: silent from now on\n");
    }
    for (;;) {
        if (slowLoris)
            testserver::SendSlowly(server, testserver::MakeNoticePush(2110, 1, "느린 공지"),
                                   std::chrono::milliseconds(200));
        else
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
}
