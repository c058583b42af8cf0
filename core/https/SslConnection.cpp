#include "core/https/SslConnection.h"

#include <windows.h>

#include <wincrypt.h>
#include <wininet.h>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

const char* const kStoreNames[] = {"MY", "CA", "ROOT", "SPC"};

const char* OrNull(const std::string& s)
{
    return s.empty() ? nullptr : s.c_str();
}

void CloseHandles(const std::array<void*, 3>& handles)
{
    for (void* handle : handles)
        if (handle)
            InternetCloseHandle(static_cast<HINTERNET>(handle));
}

// One send of a request, on a worker of its own. WinINet's send waits for the whole status line
// and headers with no deadline of its own: a host that sends them a byte at a time holds it for
// minutes. The worker owns all it touches (the handle value, copies of the headers and the body),
// so the connection can give up on it at its deadline, close the handles and go; the worker ends
// when its call does, touching nothing of the connection's.
class SendJob {
public:
    SendJob(HINTERNET request, const wchar_t* headers, const void* body, std::uint32_t length)
        : m_request(request), m_bHeaders(headers != nullptr), m_headers(headers ? headers : L""),
          m_body(static_cast<const char*>(body), body ? length : 0)
    {
    }

    // Runs the send on a worker and waits for it up to `milliseconds`: the WinINet error of the
    // attempt (0 for success), or ERROR_INTERNET_TIMEOUT when the worker is still sending.
    static std::uint32_t Run(const std::shared_ptr<SendJob>& job, std::uint64_t milliseconds)
    {
        std::thread([job] { job->Send(); }).detach();
        std::unique_lock lock(job->m_lock);
        if (!job->m_ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return job->m_bDone; }))
            return ERROR_INTERNET_TIMEOUT;
        return job->m_error;
    }

private:
    void Send()
    {
        std::uint32_t error = 0;
        if (HttpSendRequestW(m_request, m_bHeaders ? m_headers.c_str() : nullptr, m_bHeaders ? DWORD(-1) : 0,
                             m_body.empty() ? nullptr : m_body.data(), static_cast<DWORD>(m_body.size()))) {
            // A server that closes before it answers leaves no status line; that is a failed
            // exchange, not an empty answer.
            DWORD status = 0, size = sizeof status;
            if (!HttpQueryInfoW(m_request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
                status == 0)
                error = ERROR_HTTP_INVALID_SERVER_RESPONSE;
        } else {
            error = GetLastError();
            if (!error)
                error = ERROR_INTERNET_INTERNAL_ERROR;
        }
        std::lock_guard lock(m_lock);
        m_error = error;
        m_bDone = true;
        m_ended.notify_all();
    }

    HINTERNET m_request;
    bool m_bHeaders;
    std::wstring m_headers;
    std::string m_body;
    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_bDone = false;
    std::uint32_t m_error = 0;
};

} // namespace

CSslConnection::~CSslConnection()
{
    Close();
}

bool CSslConnection::ConnectToServer(const char* verb)
{
    Close(); // a second connect must not leak the handles of the first
    m_errorText.clear();
    m_errorCode = 0;
    m_deadline = ::GetTickCount64() + m_deadlineMs;
    try {
        m_internet = InternetOpenA(m_agentName.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (!m_internet) {
            m_errorText = "Cannot open internet";
            m_errorCode = GetLastError();
            return false;
        }
        // No single wait of WinINet may outlast the deadline either.
        DWORD timeout = m_deadlineMs;
        for (DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
            InternetSetOptionA(static_cast<HINTERNET>(m_internet), option, &timeout, sizeof timeout);
        m_connection = InternetConnectA(static_cast<HINTERNET>(m_internet), m_host.c_str(), m_port, OrNull(m_user),
                                        OrNull(m_password), INTERNET_SERVICE_HTTP, 0, 0);
        if (!m_connection) {
            m_errorText = "Cannot connect to internet";
            m_errorCode = GetLastError();
            Close();
            return false;
        }
        m_request = HttpOpenRequestA(static_cast<HINTERNET>(m_connection), verb, m_object.c_str(), nullptr, nullptr,
                                     nullptr, m_requestFlags, m_requestCounter);
        ++m_requestCounter;
        if (!m_request) {
            m_errorText = "Cannot perform http request";
            m_errorCode = GetLastError();
            Close();
            return false;
        }
        return true;
    } catch (const std::exception&) {
        m_errorText = "Memory Exception occured";
        m_errorCode = GetLastError();
        return false;
    }
}

bool CSslConnection::RunSendAttempts(const std::function<std::uint32_t()>& send,
                                     const std::function<bool(std::uint32_t)>& recover)
{
    for (int attempt = 0; attempt < kMaxSendAttempts; ++attempt) {
        std::uint32_t error = send();
        if (error == 0)
            return true;
        if (!recover(error))
            return false;
    }
    return false;
}

bool CSslConnection::Recover(std::uint32_t error)
{
    switch (error) {
    case ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
        if (!SetClientCertificate()) {
            m_errorText = "Cannot perform http request, client authentication needed but couldnt detect required "
                          "client certificate";
            return false;
        }
        return true;
    case ERROR_INTERNET_SEC_CERT_NO_REV:
    case ERROR_INTERNET_SEC_CERT_REV_FAILED: {
        // A private or offline authority publishes no revocation list; that alone is not a
        // failure. Every other check (authority, name, dates) stays in force.
        DWORD flags = 0;
        DWORD size = sizeof flags;
        if (!m_request ||
            !InternetQueryOptionW(static_cast<HINTERNET>(m_request), INTERNET_OPTION_SECURITY_FLAGS, &flags, &size) ||
            (flags & SECURITY_FLAG_IGNORE_REVOCATION)) {
            break;
        }
        flags |= SECURITY_FLAG_IGNORE_REVOCATION;
        if (!InternetSetOptionW(static_cast<HINTERNET>(m_request), INTERNET_OPTION_SECURITY_FLAGS, &flags,
                                sizeof flags))
            break;
        return true;
    }
    default:
        break;
    }
    m_errorText = "Cannot perform http request";
    m_errorCode = error;
    return false;
}

bool CSslConnection::Send(const wchar_t* headers, const void* body, std::uint32_t length)
{
    if (!m_request) {
        m_errorText = "Cannot perform http request";
        m_errorCode = ERROR_INVALID_HANDLE;
        return false;
    }
    try {
        std::uint32_t lastError = 0;
        bool ok = RunSendAttempts(
            [&]() -> std::uint32_t {
                const std::uint64_t now = ::GetTickCount64();
                lastError = now < m_deadline ? SendJob::Run(std::make_shared<SendJob>(static_cast<HINTERNET>(m_request),
                                                                                      headers, body, length),
                                                            m_deadline - now)
                                             : ERROR_INTERNET_TIMEOUT;
                // Given up at the deadline. Where closing the handles does not cut the waiting call
                // short (Wine), the worker ends when the host lets it, on what it owns.
                if (lastError == ERROR_INTERNET_TIMEOUT)
                    Close();
                return lastError;
            },
            [&](std::uint32_t error) { return m_request && Recover(error); });
        if (!ok && m_errorText.empty()) {
            m_errorText = "Cannot perform http request";
            m_errorCode = lastError;
        }
        return ok;
    } catch (const std::exception&) {
        m_errorText = "Memory Exception occured";
        m_errorCode = GetLastError();
        return false;
    }
}

bool CSslConnection::SendRequest()
{
    m_errorText.clear();
    return Send(nullptr, nullptr, 0);
}

bool CSslConnection::SendFormRequest(const char* body, std::uint32_t length)
{
    m_errorText.clear();
    return Send(L"Content-Type: application/x-www-form-urlencoded", body, body ? length : 0);
}

CSslConnection::ReadEnd
CSslConnection::ReadBounded(const std::function<bool(char* into, std::uint32_t room, std::uint32_t& got)>& read,
                            const std::function<std::uint64_t()>& now, std::uint64_t deadline, std::size_t maxBytes,
                            std::string& out)
{
    out.clear();
    char buffer[1024];
    for (;;) {
        if (now() >= deadline)
            return ReadEnd::TimedOut;
        std::uint32_t got = 0;
        if (!read(buffer, sizeof buffer, got))
            return ReadEnd::Failed;
        if (got == 0)
            return ReadEnd::Complete;
        if (got > sizeof buffer || out.size() + got > maxBytes) {
            out.clear();
            return ReadEnd::TooLarge;
        }
        out.append(buffer, got);
    }
}

std::string CSslConnection::ReadResponse()
{
    std::string answer;
    m_bResponseCut = false;
    if (!m_request)
        return answer;
    auto read = [this](char* into, std::uint32_t room, std::uint32_t& got) {
        // A read waits until it has filled what it asks for, so a host that sends a byte now
        // and then would hold it far past the deadline: ask only for what has arrived.
        const auto request = static_cast<HINTERNET>(m_request);
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0))
            return false;
        DWORD n = 0;
        const bool ok = available == 0 || InternetReadFile(request, into, available < room ? available : room, &n);
        got = n;
        return ok;
    };
    const ReadEnd end = ReadBounded(
        read, [] { return ::GetTickCount64(); }, m_deadline, kMaxResponseBytes, answer);
    // After a failed read what came before it is kept, as it always was; a cut answer is none.
    if (end == ReadEnd::TooLarge || end == ReadEnd::TimedOut) {
        const bool large = end == ReadEnd::TooLarge;
        m_errorText = large ? "Response too large" : "Response timed out";
        m_errorCode = large ? ERROR_INSUFFICIENT_BUFFER : ERROR_INTERNET_TIMEOUT;
        m_bResponseCut = true;
        answer.clear();
        // Closing a request whose answer is not all read first reads the rest of it, for as long
        // as the host goes on sending: that is left to a worker (or done here when none starts).
        const std::array<void*, 3> handles = ReleaseHandles();
        try {
            std::thread([handles] { CloseHandles(handles); }).detach();
        } catch (const std::exception&) {
            CloseHandles(handles);
        }
    }
    return answer;
}

std::array<void*, 3> CSslConnection::ReleaseHandles()
{
    const std::array<void*, 3> handles{m_request, m_connection, m_internet};
    m_request = m_connection = m_internet = nullptr;
    return handles;
}

bool CSslConnection::SetClientCertificate()
{
    const char* storeName = kStoreNames[(m_storeIndex >= 0 && m_storeIndex < 4) ? m_storeIndex : 0];
    if (!m_store)
        m_store = CertOpenSystemStoreA(0, storeName);
    if (!m_store) {
        m_errorText = std::string("Cannot open system store ") + storeName;
        m_errorCode = GetLastError();
        Close();
        return false;
    }
    m_certificate = FindCertificate();
    if (!m_certificate) {
        m_errorText = "Cannot find the required certificate";
        Close();
        return false;
    }
    if (!m_request || !InternetSetOptionW(static_cast<HINTERNET>(m_request), INTERNET_OPTION_CLIENT_CERT_CONTEXT,
                                          const_cast<void*>(m_certificate), sizeof(CERT_CONTEXT))) {
        m_errorText = "Cannot set certificate context";
        Close();
        return false;
    }
    return true;
}

const void* CSslConnection::FindCertificate()
{
    if (!m_store)
        return nullptr;
    if (m_certificate) {
        CertFreeCertificateContext(static_cast<PCCERT_CONTEXT>(m_certificate));
        m_certificate = nullptr;
    }
    CERT_RDN_ATTR attr{};
    attr.pszObjId = const_cast<char*>(szOID_ORGANIZATIONAL_UNIT_NAME);
    attr.dwValueType = CERT_RDN_ANY_TYPE;
    attr.Value.cbData = static_cast<DWORD>(m_organizationalUnit.size());
    attr.Value.pbData = reinterpret_cast<BYTE*>(m_organizationalUnit.data());
    CERT_RDN rdn{1, &attr};
    return CertFindCertificateInStore(static_cast<HCERTSTORE>(m_store), X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                      CERT_FIND_ISSUER_ATTR, &rdn, nullptr);
}

void CSslConnection::Close()
{
    CloseHandles(ReleaseHandles());
    if (m_certificate) {
        CertFreeCertificateContext(static_cast<PCCERT_CONTEXT>(m_certificate));
        m_certificate = nullptr;
    }
    if (m_store) {
        CertCloseStore(static_cast<HCERTSTORE>(m_store), 0);
        m_store = nullptr;
    }
}
