#include "core/net/MyIOCPC.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketFields.h"
#include "platform/framework/Exception.h"
#include "platform/framework/MessageBox.h"
#include "platform/tamolib/Tamo.h"

#include <exception>

namespace {

constexpr std::uint32_t kFirstHandled = 2;
constexpr std::uint32_t kLastHandled = 211;
constexpr std::uint32_t kKeyMainWindow = 7;
constexpr std::uint32_t kKeyStartupAccounts = 8;
constexpr int kProductIndexFutures = PRODUCT_INDEX_FUTURES;
constexpr int kProductIndexOptions = PRODUCT_INDEX_OPTIONS;
constexpr int kPositionMode = 3;

std::wstring Widen(std::string_view s)
{
    return std::wstring(s.begin(), s.end());
}

const wchar_t* kWithdrawUpdatedText = L" 출금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.";

} // namespace

ProtocolText::ProtocolText(const wchar_t* wide)
    : m_bytes(wide ? CTamo::StringToChar(std::wstring(wide)) : std::string())
{
}

ProtocolText::ProtocolText(const std::wstring& wide) : m_bytes(CTamo::StringToChar(wide)) {}

ProtocolText::~ProtocolText()
{
    volatile char* p = m_bytes.data();
    for (std::size_t i = 0; i < m_bytes.size(); ++i)
        p[i] = 0;
}

MyIOCPC::MyIOCPC(CScreenRegistry* registry) : m_pRegistry(registry) {}

MyIOCPC::~MyIOCPC()
{
    // The workers call our overrides: stop them while this object is still whole.
    Stop();
}

void MyIOCPC::SetLogSink(LogSink sink)
{
    std::lock_guard lock(m_SinkLock);
    m_LogSink = std::move(sink);
}

void MyIOCPC::SetMessageSink(MessageSink sink)
{
    std::lock_guard lock(m_SinkLock);
    m_MessageSink = std::move(sink);
}

void MyIOCPC::Log(const std::wstring& text)
{
    LogSink sink;
    {
        std::lock_guard lock(m_SinkLock);
        sink = m_LogSink;
    }
    if (sink)
        sink(text);
}

void MyIOCPC::ShowMessage(const std::wstring& text)
{
    MessageSink sink;
    {
        std::lock_guard lock(m_SinkLock);
        sink = m_MessageSink;
    }
    if (sink)
        sink(text);
    else
        AfxMessageBox(text.c_str(), MB_OK);
}

void MyIOCPC::OnLogText(const std::wstring& text)
{
    Log(L"network: " + text);
}

void MyIOCPC::OnNewContext(ClientContext* context)
{
    context->m_nUserWord[0] = 0;
    context->m_nUserWord[1] = 0;
}

void MyIOCPC::OnConnected(ClientContext* context)
{
    m_nLastReceivedMs.store(::GetTickCount64());
    m_nConnectionId = static_cast<int>(context->m_nId);
    HWND target = m_hNotifyWnd;
    if (!target)
        return;
    auto* id = new std::uint32_t(context->m_nId);
    if (!PostMessageW(target, UM_CONNECTED, 0, reinterpret_cast<LPARAM>(id)))
        delete id;
}

bool MyIOCPC::TakeSilence(std::uint64_t limitMs)
{
    std::uint64_t last = m_nLastReceivedMs.load();
    while (last && ::GetTickCount64() - last >= limitMs)
        if (m_nLastReceivedMs.compare_exchange_weak(last, 0))
            return true;
    return false;
}

void MyIOCPC::OnDisconnected(ClientContext* context)
{
    Log(L"connection " + std::to_wstring(context ? context->m_nId : 0) + L" lost");
    if (!m_pRegistry)
        return;
    HWND target = m_pRegistry->GetMenuWindow();
    if (!target)
        target = m_pRegistry->GetLoginDialog();
    if (target)
        PostMessageW(target, UM_DISCONNECTED, 0, 0);
}

void MyIOCPC::ProcessReceivedJob(received_job* job)
{
    if (!job || job->kind != kJobPackageReceived)
        return;
    m_nLastReceivedMs.store(::GetTickCount64(), std::memory_order_relaxed);
    // A failing handler must not stop the feed: the report goes to the log and, for the user, to
    // the main window's thread; this worker goes on with the next job at once.
    std::wstring failure;
    try {
        DispatchPacket(job->payload, job->payloadSize, job->packetType, job->connectionId, job);
        return;
    } catch (const CException& e) {
        const CString text = e.GetMessageText();
        failure = text.IsEmpty() ? std::wstring(L"framework exception") : std::wstring(text.GetString());
    } catch (const std::exception& e) {
        failure = Widen(e.what());
    } catch (...) {
        failure = L"unknown exception";
    }
    ReportJobFailure(*job, failure);
    ReleaseReceiveBuffer(job);
}

void MyIOCPC::ReportJobFailure(const received_job& job, const std::wstring& what)
{
    const std::wstring report = L"packet " + std::to_wstring(job.packetType) + L" (" +
                                std::to_wstring(job.payloadSize) + L" bytes) failed: " + what;
    Log(report);
    HWND main = m_pRegistry ? m_pRegistry->GetMainWindow() : nullptr;
    if (!main)
        return;
    auto* text = new std::wstring(report);
    if (!PostMessageW(main, UM_RECEIVE_ERROR, 0, reinterpret_cast<LPARAM>(text)))
        delete text;
}

void MyIOCPC::DispatchPacket(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type,
                             std::uint32_t /*connectionId*/, received_job* job)
{
    if (payload && type >= kFirstHandled && type <= kLastHandled)
        HandlePacket(payload, size, type);
    ReleaseReceiveBuffer(job);
}

void MyIOCPC::ReleaseReceiveBuffer(received_job* job)
{
    // The job carries its receive block, so the release needs no lookup of the connection and
    // no lock: the bytes go back to the block whether or not the connection is still open.
    ReleaseReceivedPackage(job);
}

void MyIOCPC::HandlePacket(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type)
{
    if (size < sizeof(packet_header)) {
        Log(L"packet " + std::to_wstring(type) + L" dropped: " + std::to_wstring(size) + L" bytes");
        return;
    }
    const ReceiveEntry& entry = FindReceiveEntry(type);
    if (size > entry.maxSize) {
        Log(L"packet " + std::to_wstring(type) + L" dropped: " + std::to_wstring(size) + L" bytes, longer than " +
            std::to_wstring(entry.maxSize));
        return;
    }
    const ReceiveRoute route{entry.message, entry.target};
    switch (route.target) {
    case PacketInfo::Target::Inline:
        HandleInline(payload, size, type);
        return;
    case PacketInfo::Target::Dropped:
    case PacketInfo::Target::Unhandled:
        return;
    default:
        PostToTarget(payload, size, type, route);
        return;
    }
}

void MyIOCPC::PostToTarget(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type,
                           const ReceiveRoute& route)
{
    if (!m_pRegistry || route.message == 0)
        return;
    const std::uint32_t key = *ReadAt<std::uint32_t>(payload, size, offsetof(packet_header, key));

    // The start-up lists are posted even when their counts overrun: the window's bounded reader
    // refuses them, and the download dialog learns at once that a reply failed.
    HWND target = nullptr;
    switch (route.target) {
    case PacketInfo::Target::ByKey:
        // Found and posted under one hold of the registry lock: a screen leaves the registry
        // under it before its window goes, and frees what is queued to the window as it leaves,
        // so a copy is either among those or never posted.
        m_pRegistry->WithOpenScreen(key,
                                    [&](CProcessControl& e) { PostToScreen(e, payload, size, type, route.message); });
        return;
    case PacketInfo::Target::LoginDialog:
        target = m_pRegistry->GetLoginDialog();
        break;
    case PacketInfo::Target::MainWindow:
        target = m_pRegistry->GetMainWindow();
        break;
    case PacketInfo::Target::DownloadDialog:
        target = m_pRegistry->GetDownloadDialog();
        break;
    case PacketInfo::Target::AccountList:
        target = key == kKeyStartupAccounts ? m_pRegistry->GetDownloadDialog() : m_pRegistry->GetMainWindow();
        break;
    case PacketInfo::Target::MasterCode:
        target = key == kKeyMainWindow ? m_pRegistry->GetMainWindow() : m_pRegistry->GetDownloadDialog();
        break;
    case PacketInfo::Target::MyOrders:
        target = key == kKeyMainWindow ? m_pRegistry->GetMainWindow() : m_pRegistry->GetDownloadDialog();
        if (!target)
            target = m_pRegistry->GetMainWindow();
        break;
    default:
        break;
    }
    if (target)
        PostCopy(target, payload, size, type, route.message);
}

void MyIOCPC::PostToScreen(CProcessControl& screen, const std::uint8_t* payload, std::uint32_t size, std::uint32_t type,
                           UINT message)
{
    const HWND target = screen.GetScreenHwnd();
    if (!target)
        return;
    if (IReplyIntake* queue = screen.IntakeAs<IReplyIntake>()) {
        switch (queue->PutReply(message, payload, size)) {
        case IReplyIntake::Taken::NotTaken:
            break;
        case IReplyIntake::Taken::Queued:
        case IReplyIntake::Taken::Closed:
            return;
        case IReplyIntake::Taken::Full:
            LogDroppedReply(type, queue->BytesWaiting());
            return;
        }
    }
    PostCopy(target, payload, size, type, message);
}

void MyIOCPC::PostCopy(HWND target, const std::uint8_t* payload, std::uint32_t size, std::uint32_t type, UINT message)
{
    std::uint8_t* copy = MakeBoundedPacketCopy(payload, size, target);
    if (!copy) {
        LogDroppedReply(type, BytesInFlight(target));
        return;
    }
    if (!PostMessageW(target, message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(size)))
        ReleasePacketCopy(reinterpret_cast<WPARAM>(copy));
}

void MyIOCPC::LogDroppedReply(std::uint32_t type, std::size_t waiting)
{
    // A flood is told in the log once per thousand drops, not once per packet.
    if (m_nDroppedCopies++ % 1000 == 0)
        Log(L"reply " + std::to_wstring(type) + L" dropped: its window has " + std::to_wstring(waiting) +
            L" bytes waiting (" + std::to_wstring(m_nDroppedCopies) + L" dropped so far)");
}

void MyIOCPC::HandleInline(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type)
{
    switch (type) {
    case PKT_SERVER_TIME_RES:
        if (auto t = ReadServerTime(payload, size); t && m_pRegistry)
            m_pRegistry->SetServerTime(*t);
        else
            Log(L"server time dropped: " + std::to_wstring(size) + L" bytes");
        return;
    case PKT_POSITION_UPDATE_PUSH:
        RoutePositionPush(payload, size);
        return;
    case PKT_DEPOSIT_ALARM_PUSH:
        if (m_pRegistry)
            m_pRegistry->ForEachOpenScreen(1405, [&](CProcessControl& e) {
                if (auto* s = dynamic_cast<IDepositNoticeIntake*>(e.m_pIntake))
                    s->OnDepositRequestNotice(payload, size);
            });
        return;
    case PKT_WITHDRAW_ALARM_PUSH:
        if (m_pRegistry)
            m_pRegistry->ForEachOpenScreen(1406, [&](CProcessControl& e) {
                if (auto* s = dynamic_cast<IWithdrawNoticeIntake*>(e.m_pIntake))
                    s->OnWithdrawRequestUpdated(kWithdrawUpdatedText);
            });
        return;
    case PKT_PUSH_159:
        RouteBoardPush(payload, size);
        return;
    case PKT_REALTIME_171:
    case PKT_REALTIME_174:
        RouteDepthPush(payload, size, type);
        return;
    case PKT_REALTIME_172:
        RouteTickPush(payload, size);
        return;
    case PKT_REALTIME_173:
        RoutePricePush(payload, size);
        return;
    default:
        return;
    }
}

void MyIOCPC::RoutePositionPush(const std::uint8_t* payload, std::uint32_t size)
{
    if (size < sizeof(position_update_push) || !m_pRegistry) {
        Log(L"push 59 dropped: " + std::to_wstring(size) + L" bytes");
        return;
    }
    const std::string account = ReadText(payload, size, offsetof(position_update_push, account), 14);
    const int screen = (account.size() >= 6 && account[4] == '5' && account[5] == '1') ? 1203 : 2103;
    m_pRegistry->ForEachLiveIntake<IFillsIntake>(screen, [&](IFillsIntake& fills) {
        if (fills.GetCurrentAccount() == account && fills.GetModeValue() == kPositionMode)
            fills.PutLatestJob(kPushJobPosition, payload, size);
    });
}

void MyIOCPC::RouteBoardPush(const std::uint8_t* payload, std::uint32_t size)
{
    auto series = ReadAt<std::uint32_t>(payload, size, offsetof(option_board_push, series));
    if (!series || !m_pRegistry) {
        Log(L"push 159 dropped: " + std::to_wstring(size) + L" bytes");
        return;
    }
    // Every open board takes the push of its selected month: 1302 shows the same board as 1209.
    for (int screen : {1209, 1302})
        m_pRegistry->ForEachLiveIntake<IOptionBoardIntake>(screen, [&](IOptionBoardIntake& board) {
            board.PutBoardSlotIfEmpty(*series, kPushJobBoard, payload, size);
        });
}

std::optional<std::string_view> MyIOCPC::ReadRoutedPushCode(const std::uint8_t* payload, std::uint32_t size,
                                                            std::uint32_t type)
{
    auto code = ReadPushCodeView(payload, size);
    if (!code || !m_pRegistry) {
        Log(L"push " + std::to_wstring(type) + L" dropped: " + std::to_wstring(size) + L" bytes");
        return std::nullopt;
    }
    return code;
}

namespace {

// A push's view of the screens that show its code: who each watcher is, and whether it may take
// real-time data at all. The product kind is looked up at most once, and only when an option
// screen shows the code.
struct PushRoute {
    CScreenRegistry& registry;
    std::string_view code;
    int product = -1;

    int Product()
    {
        if (product < 0)
            product = registry.GetProductKind(code);
        return product;
    }
    static bool Has(const CodeWatcher& w, CodeRole role) { return (w.roles & RoleBit(role)) != 0; }
    template <class Intake> static Intake* Live(const CProcessControl& e)
    {
        Intake* intake = e.IntakeAs<Intake>();
        return intake && !intake->IsRealtimeStopped() ? intake : nullptr;
    }
    // The watcher as a live option board (1209, 1302): one screen class, routed alike.
    static IOptionBoardIntake* Board(const CodeWatcher& w)
    {
        const int n = w.entry->m_nScreenNo;
        return n == 1209 || n == 1302 ? Live<IOptionBoardIntake>(*w.entry) : nullptr;
    }
    // The watcher as a live quote ladder (1201, and 2101 unless left out) whose current code this is.
    static ILadderIntake* Ladder(const CodeWatcher& w, bool overseas = true)
    {
        const int n = w.entry->m_nScreenNo;
        return (n == 1201 || (overseas && n == 2101)) && Has(w, CodeRole::Current) ? Live<ILadderIntake>(*w.entry)
                                                                                   : nullptr;
    }
};

} // namespace

template <class F>
std::optional<std::string_view> MyIOCPC::RouteByCode(const std::uint8_t* payload, std::uint32_t size,
                                                     std::uint32_t type, F&& f)
{
    const auto code = ReadRoutedPushCode(payload, size, type);
    if (!code)
        return code;
    PushRoute route{*m_pRegistry, *code};
    m_pRegistry->ForEachCodeWatcher(RoutedCode::From(*code), [&](const CodeWatcher& w) { f(route, w); });
    return code;
}

void MyIOCPC::RouteDepthPush(const std::uint8_t* payload, std::uint32_t size, std::uint32_t type)
{
    // 174 is the same depth as 171 for the domestic ladder only: 2101 never takes it.
    const bool overseasLadder = type == PKT_REALTIME_171;
    RouteByCode(payload, size, type, [&](PushRoute& route, const CodeWatcher& w) {
        if (ILadderIntake* ladder = PushRoute::Ladder(w, overseasLadder)) {
            ladder->PutLatestJob(kPushJobDepth, payload, size);
            return;
        }
        auto* board = PushRoute::Board(w);
        if (!board || route.Product() != kProductIndexOptions)
            return;
        if (PushRoute::Has(w, CodeRole::Option) && board->GetModeValue() == IOptionBoardIntake::kOptionMode)
            board->OnQuotePacket(kPushJobDepth, payload, size);
    });
}

void MyIOCPC::RouteTickPush(const std::uint8_t* payload, std::uint32_t size)
{
    const auto code = RouteByCode(payload, size, PKT_REALTIME_172, [&](PushRoute& route, const CodeWatcher& w) {
        const int screen = w.entry->m_nScreenNo;
        if (ILadderIntake* ladder = PushRoute::Ladder(w)) {
            ladder->EnqueueJob(kPushJobTicks, payload, size);
        } else if (screen == 1301) {
            if (auto* chart = PushRoute::Live<IChartIntake>(*w.entry); chart && PushRoute::Has(w, CodeRole::Current))
                chart->EnqueueJob(kPushJobTicks, payload, size);
        } else if (auto* board = PushRoute::Board(w)) {
            const bool shown = (PushRoute::Has(w, CodeRole::Futures) && route.Product() == kProductIndexFutures) ||
                               (PushRoute::Has(w, CodeRole::Option) && route.Product() == kProductIndexOptions &&
                                board->GetModeValue() == IOptionBoardIntake::kOptionMode);
            if (shown)
                board->OnTradeTick(payload, size);
        }
    });
    if (!code)
        return;
    // The fills screens take every tick, whatever its code.
    for (int screen : {1203, 2103}) {
        m_pRegistry->ForEachLiveIntake<IFillsIntake>(
            screen, [&](IFillsIntake& fills) { fills.EnqueueJob(kPushJobTicks, payload, size); });
    }
    // The stop-loss monitor reads the trade's volume and price; a push too short for them skips it.
    const auto volume = ReadAt<std::int32_t>(payload, size, offsetof(trade_tick_push, volume));
    const auto price = ReadAt<double>(payload, size, offsetof(trade_tick_push, price));
    if (volume && price && *volume > 0) {
        m_pRegistry->ForEachLiveIntake<IStopLossIntake>(1208, [&](IStopLossIntake& monitor) {
            monitor.SetLastPrice(*code, *price);
            monitor.CheckStopsOnTick(*code, *price);
        });
    }
}

void MyIOCPC::RoutePricePush(const std::uint8_t* payload, std::uint32_t size)
{
    RouteByCode(payload, size, PKT_REALTIME_173, [&](PushRoute& route, const CodeWatcher& w) {
        if (ILadderIntake* ladder = PushRoute::Ladder(w)) {
            ladder->PutLatestJob2(kPushJobPrice, payload, size);
            return;
        }
        auto* board = PushRoute::Board(w);
        if (board && PushRoute::Has(w, CodeRole::Futures) && route.Product() == kProductIndexFutures)
            board->OnQuotePacket(kPushJobPrice, payload, size);
    });
}
