#include "updater/HostCheck.h"

#include "platform/framework/Framework.h"
#include "core/hostprobe/HostProbe.h"
#include "updater/ServerListReader.h"
#include "updater/UpdaterText.h"

int ProbeHost(const std::string& host)
{
    if (host.empty())
        return PROBE_UNRESOLVED;
    serverlist::HostPort hp = serverlist::SplitHostPort(host);
    int resolveError = 0;
    int r = ProbeHostRaw(updater::Widen(hp.host), hp.port, 4000, &resolveError);
    if (r == PROBE_UNRESOLVED)
        AfxMessageBox((L"ERROR(getaddrinfo): " + std::to_wstring(resolveError)).c_str());
    return r;
}

bool IsHostReachable(const std::string& host)
{
    return ProbeHost(host) == PROBE_OK;
}
