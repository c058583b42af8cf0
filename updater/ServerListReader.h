#pragma once
// The server list as the Updater reads it: the mapping of its SERVER and XMLURL elements to
// 276-byte records, the list hosts a cached list names, the choice of the trading server and
// its update host, and the "host[:port]" form of every host. Free of Win32 (tested and fuzzed
// natively); probing and fetching stay with the callers.
#include "core/handoff/HandOff.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace serverlist {

// Document name on a list host.
inline constexpr char kDocumentName[] = "tavrin.xml";
// Longest list document (and cache text) taken; longer bodies are refused.
inline constexpr std::size_t kMaxDocument = 1u << 20;

// Copies `value` into a zero-padded field of `width` bytes, cut to width - 1 bytes without
// splitting a two-byte character of code page 949.
void CopyField(char* field, std::size_t width, std::string_view value);
// The text of a zero-padded field, up to its first zero.
std::string FieldText(const char* field, std::size_t width);
std::string_view Trim(std::string_view text);
// The decimal number at the start of the text; 0 without digits, saturated at INT32_MAX.
std::int32_t LeadingNumber(std::string_view text);

// One record per top-level SERVER element, in document order; the document is code page 949.
std::vector<_server_info> ParseServers(std::string_view document);
// One list-host record per top-level XMLURL element: id at 0, "XMLURL" at 10, host at 170.
std::vector<_server_info> ParseListHosts(std::string_view document);
// The host of a list-host record.
std::string ListHost(const _server_info& record);

struct HostPort {
    std::string host; // name or address, without the port
    int port = 80;
};
// "name" or "name:port" (1 to 65535); anything else after a colon stays part of the name.
HostPort SplitHostPort(std::string_view text);

// Where the list is fetched from.
struct ListSources {
    std::string primaryHost, primaryUrl;
    std::string secondaryHost, secondaryUrl;
};
// The default host's URL has no query; hosts from the cached list (exactly one or two
// records) get "?t=" with `now` cut to 32 bits. An empty default host has no URL.
ListSources ChooseListSources(const std::string& defaultHost, const std::vector<_server_info>* cachedHosts,
                              std::int64_t now);

// The server handed to Tavrin and the host its update comes from.
struct ServerChoice {
    int index = -1;         // record of the list; -1: the all-zero record
    std::string updateHost; // the chosen record's PATCH, or the built-in host
};
// Of the last SELECTED record and the alternative REAL record, the first whose PATCH host
// answers; both silent: the SELECTED record with the built-in host; no SELECTED record: the
// all-zero record with the built-in host.
ServerChoice ChooseServer(const std::vector<_server_info>& records,
                          const std::function<bool(const std::string& host)>& answers, const std::string& builtInHost);

} // namespace serverlist
