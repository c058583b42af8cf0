// Fuzzes the mapping of a fetched or cached server list to records and the choice among them.
#include "updater/ServerListReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view doc(reinterpret_cast<const char*>(data), size);
    std::vector<_server_info> servers = serverlist::ParseServers(doc);
    for (const _server_info& r : servers) {
        // Every text field keeps its terminating zero.
        if (r.id[9] || r.type[9] || r.name[49] || r.ip1[19] || r.ip2[19] || r.patch[99] || r.webauth[51] || r.pad[0] ||
            r.pad[1] || r.staff_login || r.port < 0)
            __builtin_trap();
    }
    std::vector<_server_info> hosts = serverlist::ParseListHosts(doc);
    serverlist::ListSources s = serverlist::ChooseListSources("list.example:8080", &hosts, 1700000000);
    if (s.primaryUrl.empty())
        __builtin_trap();
    int calls = 0;
    serverlist::ServerChoice c = serverlist::ChooseServer(
        servers, [&](const std::string& h) { return ++calls, h.size() % 2 == 0; }, "");
    if (c.index >= static_cast<int>(servers.size()) || calls > 2)
        __builtin_trap();
    serverlist::SplitHostPort(doc);
    return 0;
}
