#pragma once
// Reachability test of one host and port: a non-blocking TCP connect given at most 4 seconds.
#include <string>

enum ProbeResult : int {
    PROBE_OK = 0,
    PROBE_TIMEOUT = -1,
    PROBE_SOCKET_ERROR = -2,
    PROBE_UNRESOLVED = -100,
};

// 0 reachable, -1 no answer in time, -2 a socket error or a refused connect, -100 the name
// cannot be resolved (its getaddrinfo code in *resolveError when given).
int ProbeHostRaw(const std::wstring& host, int port, int timeoutMs = 4000, int* resolveError = nullptr);
