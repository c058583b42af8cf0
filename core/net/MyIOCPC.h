#pragma once
// MyIOCPC: the program's connection to the trading server. It turns every received packet into
// a window message for the window that asked for it or into a screen's real-time intake, and
// sends the request records its callers fill.
#include "core/net/PacketCatalogue.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketRequests.h"
#include "core/net/ReplyRecords.h"
#include "core/net/ScreenRegistry.h"
#include "platform/wirelink/MyIOCP.h"

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// clang-format off
template <class S>
concept WideStringClass = requires(const S& s) { { s.GetString() } -> std::convertible_to<const wchar_t*>; };
template <class S>
concept NarrowStringClass = requires(const S& s) { { s.GetString() } -> std::convertible_to<const char*>; };
// clang-format on

// A text for a request field: wide text (converted to code page 949) or 8-bit text as it is.
class ProtocolText {
public:
    ProtocolText(const wchar_t* wide);
    ProtocolText(const std::wstring& wide);
    ProtocolText(std::string_view bytes) : m_bytes(bytes) {}
    ProtocolText(const std::string& bytes) : m_bytes(bytes) {}
    // A fixed 8-bit field or a literal, read up to its first zero and never past its end.
    template <std::size_t N> ProtocolText(const char (&field)[N]) : m_bytes(field, FieldLength(field, N)) {}
    // Any string class with a GetString(): wide (the framework's CString) is converted, 8-bit
    // (CStringA) taken as it is.
    template <WideStringClass S> ProtocolText(const S& s) : ProtocolText(static_cast<const wchar_t*>(s.GetString())) {}
    template <NarrowStringClass S> ProtocolText(const S& s) : m_bytes(s.GetString() ? s.GetString() : "") {}

    // A password passes through here too: the copy is overwritten before it is freed.
    ~ProtocolText();
    ProtocolText(const ProtocolText&) = default;

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

using Text = const ProtocolText&;

class MyIOCPC : public MyIOCP {
public:
    // Called from the network threads as well as the user-interface thread.
    using LogSink = std::function<void(const std::wstring&)>;
    using MessageSink = std::function<void(const std::wstring&)>;

    static constexpr std::uint32_t kClosedAccountStatus = 46; // ACCOUNT_STATE_CLOSED
    static constexpr std::uint32_t kLoginRequesterKey = 56;

    explicit MyIOCPC(CScreenRegistry* registry = nullptr);
    ~MyIOCPC() override;

    void SetRegistry(CScreenRegistry* registry) { m_pRegistry = registry; }
    void SetLogSink(LogSink sink);
    // Where the builders' user-facing messages go; without a sink, the framework's message box.
    void SetMessageSink(MessageSink sink);

    // The connection every builder sends on; set at connect, and by the login dialog.
    void SetConnectionId(int id) { m_nConnectionId = id; }
    int GetConnectionId() const { return m_nConnectionId; }
    void SetLoginKind(int kind) { m_nLoginKind = kind; }
    int GetLoginKind() const { return m_nLoginKind; }

    // Notifications of the network library.
    void ProcessReceivedJob(received_job* job) override;
    void OnConnected(ClientContext* context) override;
    void OnNewContext(ClientContext* context) override;
    void OnDisconnected(ClientContext* context) override;
    void OnLogText(const std::wstring& text) override;

    // True once per connection when nothing at all has arrived on it for `limitMs`, so that a
    // silent server is reported once.
    bool TakeSilence(std::uint64_t limitMs);

    // `job` is the received job the packet came in (null when it was not received, as in tests);
    // its buffer is released once the handler has returned.
    void DispatchPacket(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type, std::uint32_t connectionId,
                        received_job* job);

    std::atomic<HWND> m_hNotifyWnd{nullptr};
    login_req m_LoginRecord{};
    std::recursive_mutex m_Lock;

    // Sends a request record the caller filled (value-initialised, then its fields): the type is
    // the record's, the flag the catalogue's. False when the connection did not take it. The
    // client's copy of the body is wiped once sent, so no password stays behind in freed memory.
    template <class Record>
    requires requires { Record::kType; }
    bool Send(const Record& record)
    {
        return SendBody(Record::kType, reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
    }

    // Sends a record that holds a password, then wipes the caller's record too.
    template <class Record>
    requires requires { Record::kType; }
    bool SendWiped(Record& record)
    {
        const bool sent = Send(record);
        ::SecureZeroMemory(&record, sizeof record);
        return sent;
    }

    // Sends the record and tells the user ("데이터 전송실패!") when the connection did not take it.
    template <class Record>
    requires requires { Record::kType; }
    bool SendReported(const Record& record) { return ReportFailure(Send(record)); }

    // The sends that do more than send a record. A new request gets none: its screen fills the
    // record and calls Send.
    // The login record takes the local address and the program version from the connection, and
    // the client keeps its login kind for the notice lists.
    void BuildLoginRecord(Text userId, Text password, std::uint32_t loginKind);
    // Sends the login record, then zeroes it so the password does not stay in memory.
    bool SendLoginRecord();
    // Request 7, refused (and the user told) for a closed account; the record, which holds the
    // password, is wiped once sent.
    bool SendAccountAuth(account_auth_req& record);
    // Request 126: the header and its 35-byte records, one body of variable length; the count
    // is the records'.
    bool Send(vaccount_assign_req header, std::span<const tag_pk_vaccount_assign_data> records);

private:
    // Sends `size` bytes of `body` as a request of `type` (its first word).
    bool SendBody(std::uint32_t type, const std::uint8_t* body, std::size_t size);
    bool ReportFailure(bool sent);

    void HandlePacket(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type);
    void PostToTarget(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type, const ReceiveRoute& route);
    // A reply routed by its key: into the screen's reply queue when it keeps one for the message,
    // else a bounded copy posted to its window.
    void PostToScreen(CProcessControl& screen, const std::uint8_t* payload, std::uint32_t size, std::uint32_t type,
                      UINT message);
    void PostCopy(HWND target, const std::uint8_t* payload, std::uint32_t size, std::uint32_t type, UINT message);
    void LogDroppedReply(std::uint32_t type, std::size_t waiting);
    void HandleInline(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type);
    void RoutePositionPush(const std::uint8_t* payload, std::uint32_t size);
    void RouteBoardPush(const std::uint8_t* payload, std::uint32_t size);
    // The code of a real-time push to route (a view into the packet); nothing (logged) when the
    // push is short or no registry is set.
    std::optional<std::string_view> ReadRoutedPushCode(const std::uint8_t* payload, std::uint32_t size,
                                                       std::uint32_t type);
    // Reads a push's code and calls f(route, watcher) for each screen that shows it (one lookup
    // of the registry's code index); returns the code, or nothing when the push was dropped.
    template <class F>
    std::optional<std::string_view> RouteByCode(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type,
                                                F&& f);
    void RouteDepthPush(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type);
    void RouteTickPush(const std::uint8_t* payload, std::uint32_t size);
    void RoutePricePush(const std::uint8_t* payload, std::uint32_t size);
    void ReleaseReceiveBuffer(received_job* job);
    void ReportJobFailure(const received_job& job, const std::wstring& what);
    void Log(const std::wstring& text);
    void ShowMessage(const std::wstring& text);

    CScreenRegistry* m_pRegistry;
    std::atomic<int> m_nConnectionId{0};
    std::atomic<int> m_nLoginKind{0};
    std::atomic<std::uint64_t> m_nDroppedCopies{0};
    std::atomic<std::uint64_t> m_nLastReceivedMs{0}; // 0: no connection watched
    std::mutex m_SinkLock;
    LogSink m_LogSink;
    MessageSink m_MessageSink;
};
