#include "core/hostprobe/HostProbe.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

// Sockets may be probed before the network client has initialised WinSock.
struct WinsockUse {
    bool ok;
    WinsockUse()
    {
        WSADATA data;
        ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockUse()
    {
        if (ok)
            WSACleanup();
    }
};

} // namespace

int ProbeHostRaw(const std::wstring& host, int port, int timeoutMs, int* resolveError)
{
    WinsockUse winsock;
    if (!winsock.ok)
        return PROBE_SOCKET_ERROR;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return PROBE_SOCKET_ERROR;

    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_CANONNAME;
    ADDRINFOW* list = nullptr;
    std::wstring service = std::to_wstring(port);
    int rc = host.empty() ? WSAHOST_NOT_FOUND : GetAddrInfoW(host.c_str(), service.c_str(), &hints, &list);
    if (rc != 0 || !list) {
        if (resolveError)
            *resolveError = rc;
        closesocket(s);
        return PROBE_UNRESOLVED;
    }

    int result = PROBE_SOCKET_ERROR;
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) == 0) {
        if (connect(s, list->ai_addr, static_cast<int>(list->ai_addrlen)) == 0) {
            result = PROBE_OK;
        } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
            fd_set readSet, writeSet, errorSet;
            FD_ZERO(&readSet);
            FD_ZERO(&writeSet);
            FD_ZERO(&errorSet);
            FD_SET(s, &readSet);
            FD_SET(s, &writeSet);
            FD_SET(s, &errorSet);
            timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
            int ready = select(0, &readSet, &writeSet, &errorSet, &tv);
            if (ready == 0) {
                result = PROBE_TIMEOUT;
            } else if (ready > 0) {
                // A refused connect also wakes select, through the error set: that host does
                // not answer.
                int soError = 0;
                int len = sizeof soError;
                bool failed = FD_ISSET(s, &errorSet) ||
                              getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &len) != 0 ||
                              soError != 0;
                result = failed ? PROBE_SOCKET_ERROR : PROBE_OK;
            }
        }
    }
    FreeAddrInfoW(list);
    closesocket(s);
    return result;
}
