#pragma once
// Whether a host answers before the Updater uses it: a TCP connect to its port (80 unless the
// host names one as "name:port") within 4 seconds. An empty host is silent without a probe.
#include <string>

// 0 answers, -1 time-out, -2 socket error or refused, -100 the name does not resolve (which is
// also shown as "ERROR(getaddrinfo): %d").
int ProbeHost(const std::string& host);
bool IsHostReachable(const std::string& host);
