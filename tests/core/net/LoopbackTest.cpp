// The client against the test trading server on loopback: connect, hello, login, replies by key,
// fixed targets, pushes into fake screens, and frames that must be survived.
#include "NetTestSupport.h"

#include "core/net/MyIOCPC.h"
#include "core/net/PacketRecords.h"
#include "platform/wirelink/FrameCodec.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

class Loopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        testserver::LoadSampleData(server);
        ASSERT_TRUE(server.Start(0));
        registry.SetMainWindow(main.hwnd());
        registry.SetLoginDialog(login.hwnd());
        client.m_hNotifyWnd = login.hwnd();
        client.SetLogSink([this](const std::wstring& t) {
            std::lock_guard lock(logLock);
            log.push_back(t);
        });
        ASSERT_NE(client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
        client.SetWorkers(1);
    }
    void TearDown() override
    {
        client.Stop();
        server.Stop();
    }
    void Connect()
    {
        ASSERT_NE(client.Connect(L"127.0.0.1", server.GetPort()), 0);
        ASSERT_TRUE(PumpUntil([&] { return !login.messages.empty(); }));
        ASSERT_EQ(login.messages[0].msg, UM_CONNECTED);
        // The heap word carries the connection id, which the builders then send on.
        ASSERT_EQ(login.messages[0].bytes.size(), 4u);
        std::uint32_t id = 0;
        std::memcpy(&id, login.messages[0].bytes.data(), 4);
        EXPECT_EQ(static_cast<int>(id), client.GetConnectionId());
        EXPECT_NE(client.FindClient(id), nullptr);
        login.messages.clear();
        ASSERT_TRUE(server.WaitForClients(1, 5s));
    }
    bool HasMessage(UINT msg) const
    {
        for (const auto& m : login.messages)
            if (m.msg == msg)
                return true;
        return false;
    }
    bool LogMentions(const std::wstring& s)
    {
        std::lock_guard lock(logLock);
        for (const auto& l : log)
            if (l.find(s) != std::wstring::npos)
                return true;
        return false;
    }

    testserver::CTestServer server;
    TestRegistry registry;
    MyIOCPC client{&registry};
    RecordingWindow main, login, download, screen1, screen2;
    std::mutex logLock;
    std::vector<std::wstring> log;
};

login_reply ReadLoginReply(const PostedMessage& m)
{
    login_reply r{};
    std::memcpy(&r, m.bytes.data(), std::min(sizeof r, m.bytes.size()));
    return r;
}

TEST_F(Loopback, HelloAndLoginReachTheLoginDialog)
{
    server.SetServerTime(1800000000);
    Connect();
    EXPECT_EQ(client.GetNumberOfConnections(), 1);
    ASSERT_TRUE(client.Send(hello_req{}));
    ASSERT_TRUE(PumpUntil([&] { return login.messages.size() == 1; }));
    EXPECT_EQ(login.messages[0].msg, UM_HELLO_REPLY);
    EXPECT_EQ(login.messages[0].bytes, (std::vector<std::uint8_t>{4, 0, 0, 0, 1, 0, 0, 0}));

    client.BuildLoginRecord(L"demo01", L"demo1234", 54);
    ASSERT_TRUE(client.SendLoginRecord());
    EXPECT_EQ(client.m_LoginRecord.type, 0u); // the password does not stay behind
    ASSERT_TRUE(PumpUntil([&] { return login.messages.size() == 2; }));
    EXPECT_EQ(login.messages[1].msg, UM_LOGIN_REPLY);
    const login_reply ok = ReadLoginReply(login.messages[1]);
    EXPECT_EQ(ok.result, 1u);
    EXPECT_EQ(ok.key, 56u);
    EXPECT_EQ(ok.server_time, 1800000000);
    auto sent = server.WaitForRequest(PKT_LOGIN_REQ, 1s);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 120u);

    // Every result code on demand.
    for (std::uint32_t code : {2u, 11u, 12u, 13u, 14u, 15u}) {
        server.SetLoginResult(code);
        login.messages.clear();
        client.BuildLoginRecord(L"demo01", L"demo1234", 54);
        client.SendLoginRecord();
        ASSERT_TRUE(PumpUntil([&] { return login.messages.size() == 1; }));
        EXPECT_EQ(ReadLoginReply(login.messages[0]).result, code);
    }
}

TEST_F(Loopback, LoginChecksTheSampleUsers)
{
    Connect();
    struct Row {
        const wchar_t* id;
        const wchar_t* password;
        std::uint32_t kind;
        std::uint32_t result, grantedKind, errors, adminValue;
    };
    const Row rows[] = {
        {L"nobody", L"x", 54, 12, 54, 0, 0},          {L"demo01", L"wrong", 54, 14, 54, 1, 0},
        {L"demo01", L"wrong", 54, 14, 54, 2, 0},      {L"demo01", L"demo1234", 54, 1, 54, 0, 0},
        {L"admin01", L"admin1234", 55, 1, 55, 0, 52},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " " << r.password);
        login.messages.clear();
        client.BuildLoginRecord(r.id, r.password, r.kind);
        client.SendLoginRecord();
        ASSERT_TRUE(PumpUntil([&] { return login.messages.size() == 1; }));
        const login_reply reply = ReadLoginReply(login.messages[0]);
        EXPECT_EQ(reply.result, r.result);
        EXPECT_EQ(reply.login_kind, r.grantedKind);
        EXPECT_EQ(reply.password_errors, r.errors);
        EXPECT_EQ(reply.admin_value, r.adminValue);
    }
    server.SetHelloResult(2);
    login.messages.clear();
    client.Send(hello_req{});
    ASSERT_TRUE(PumpUntil([&] { return login.messages.size() == 1; }));
    EXPECT_EQ(login.messages[0].bytes, (std::vector<std::uint8_t>{4, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(Loopback, KeepAliveSetsTheServerClock)
{
    server.SetServerTime(0x123456789LL);
    Connect();
    client.Send(keepalive_req{});
    ASSERT_TRUE(PumpUntil([&] { return registry.serverTime != 0; }));
    EXPECT_EQ(registry.serverTime, 0x123456789LL);
}

TEST_F(Loopback, ScriptedRepliesReachTheirWindowsAndPushesOnlyMatchingScreens)
{
    registry.SetDownloadDialog(download.hwnd());
    registry.RegisterOpenScreen(301, 1204, screen1.hwnd());
    registry.RegisterOpenScreen(302, 1204, screen2.hwnd());
    // The server answers the account query with a list reply that repeats the asking key.
    server.SetResponder(PKT_COLLATERAL_QUERY_REQ, [](const testserver::Packet& req) {
        auto reply = MakePacket(PKT_COLLATERAL_QUERY_RES, req.Key(), 16);
        const std::uint32_t ok = 1;
        std::memcpy(reply.data() + 8, &ok, 4);
        return std::vector<std::vector<std::uint8_t>>{reply};
    });
    server.SetResponder(PKT_MASTER_CODE_REQ, [](const testserver::Packet&) {
        return std::vector<std::vector<std::uint8_t>>{MakePacket(PKT_MASTER_CODE_RES, 7, 12),
                                                      MakePacket(PKT_MASTER_CODE_RES, 0, 12)};
    });
    server.SetResponder(PKT_ACCOUNT_LIST_REQ, [](const testserver::Packet& req) {
        return std::vector<std::vector<std::uint8_t>>{MakePacket(PKT_ACCOUNT_LIST_RES, req.Key(), 12)};
    });
    server.SetResponder(PKT_MY_ORDERS_REQ, [](const testserver::Packet&) {
        return std::vector<std::vector<std::uint8_t>>{MakePacket(PKT_MY_ORDERS_RES, 7, 12),
                                                      MakePacket(PKT_MY_ORDERS_RES, 0, 12)};
    });
    Connect();
    client.Send(AccountRequest<collateral_query_req>(302, "00051000123"));
    client.Send(AccountRequest<collateral_query_req>(301, "00051000123"));
    client.Send(master_code_req{});
    client.Send(KeyedRequest<account_list_req>(8));
    client.Send(KeyedRequest<account_list_req>(7));
    client.Send(my_orders_req{});
    ASSERT_TRUE(PumpUntil([&] { return main.messages.size() == 3 && download.messages.size() == 3; }));
    ASSERT_EQ(screen1.messages.size(), 1u);
    ASSERT_EQ(screen2.messages.size(), 1u);
    auto keyOf = [](const PostedMessage& m) { return *reinterpret_cast<const std::uint32_t*>(m.bytes.data() + 4); };
    EXPECT_EQ(keyOf(screen1.messages[0]), 301u);
    EXPECT_EQ(keyOf(screen2.messages[0]), 302u);
    EXPECT_EQ(main.messages[0].msg, UM_MASTER_CODE_REPLY);
    EXPECT_EQ(keyOf(main.messages[0]), 7u);
    EXPECT_EQ(download.messages[0].msg, UM_MASTER_CODE_REPLY);
    EXPECT_EQ(download.messages[1].msg, UM_ACCOUNT_LIST_REPLY);
    EXPECT_EQ(keyOf(download.messages[1]), 8u);
    EXPECT_EQ(main.messages[1].msg, UM_ACCOUNT_LIST_REPLY);
    EXPECT_EQ(main.messages[2].msg, UM_MY_ORDERS_REPLY);
    EXPECT_EQ(download.messages[2].msg, UM_MY_ORDERS_REPLY);

    // Pushes 171 to 173 for one code reach only the ladders that show it.
    FakeScreen ladder, otherLadder;
    ladder.code = "KR4101W30000";
    otherLadder.code = "KR4105W30003";
    registry.Open(401, 1201, ladder);
    registry.Open(402, 2101, otherLadder);
    for (std::uint32_t type : {171u, 172u, 173u})
        server.Broadcast(MakeCodePush(type, ladder.code));
    server.Broadcast(MakePacket(PKT_ORDER_EVENT_PUSH, 0, 98)); // after them, on the same stream
    ASSERT_TRUE(PumpUntil([&] { return main.messages.size() == 4; }));
    ASSERT_EQ(ladder.calls.size(), 3u);
    EXPECT_EQ(ladder.calls[0].what, "latest");
    EXPECT_EQ(ladder.calls[1].what, "enqueue");
    EXPECT_EQ(ladder.calls[2].what, "latest2");
    EXPECT_TRUE(otherLadder.calls.empty());
}

TEST_F(Loopback, GarbageAndTruncatedPacketsAreSurvived)
{
    FakeScreen ladder;
    ladder.code = "KR4101W30000";
    registry.Open(501, 1201, ladder);
    Connect();
    // Well-framed but truncated or meaningless packets: dropped one by one, the feed goes on.
    server.Broadcast(MakeCodePush(PKT_REALTIME_171, ladder.code, 12));
    server.Broadcast(MakePacket(PKT_REALTIME_173, 0, 8));
    server.Broadcast(MakePacket(0xDEADBEEF, 0, 64));
    server.Broadcast(MakePacket(PKT_ACCOUNT_LIST_RES, 8, 11));
    server.Broadcast(MakeCodePush(PKT_REALTIME_171, ladder.code));
    ASSERT_TRUE(PumpUntil([&] { return ladder.calls.size() == 1; }));
    EXPECT_EQ(client.GetNumberOfConnections(), 1);

    // A frame shorter than type and key is a protocol error: the connection closes, said in the log.
    server.BroadcastRaw({4, 0, 0, 0, 171, 0, 0, 0});
    ASSERT_TRUE(PumpUntil([&] { return client.GetNumberOfConnections() == 0; }));
    EXPECT_TRUE(LogMentions(L"protocol error"));

    // The close is announced after the count drops: wait for it, or it would be read as the next
    // connection's first message.
    ASSERT_TRUE(PumpUntil([&] { return HasMessage(UM_DISCONNECTED); }));

    // A new connection works, and an oversized frame is refused before anything is allocated.
    login.messages.clear();
    Connect();
    const std::uint32_t huge = 64u * 1024 * 1024;
    std::vector<std::uint8_t> frame(4);
    std::memcpy(frame.data(), &huge, 4);
    server.BroadcastRaw(frame);
    ASSERT_TRUE(PumpUntil([&] { return client.GetNumberOfConnections() == 0; }));

    // A lost connection before the menu exists is announced to the login dialog.
    EXPECT_TRUE(PumpUntil([&] { return HasMessage(UM_DISCONNECTED); }));
}

TEST_F(Loopback, ALostConnectionIsAnnouncedToTheMenuOnceItExists)
{
    RecordingWindow menu;
    registry.SetMenuWindow(menu.hwnd());
    Connect();
    server.DisconnectClients();
    ASSERT_TRUE(PumpUntil([&] { return !menu.messages.empty(); }));
    EXPECT_EQ(menu.messages[0].msg, UM_DISCONNECTED);
    PumpPending();
    for (const auto& m : login.messages)
        EXPECT_NE(m.msg, UM_DISCONNECTED);
}

TEST_F(Loopback, SendsFromTwoThreadsArriveWhole)
{
    Connect();
    constexpr int kEach = 200;
    auto sender = [&](std::uint32_t key) {
        for (int i = 0; i < kEach; ++i)
            client.Send(AccountRequest<collateral_query_req>(key, "00051000123"));
    };
    std::thread a(sender, 1), b(sender, 2);
    a.join();
    b.join();
    ASSERT_TRUE(PumpUntil([&] { return server.Received().size() == 2 * kEach; }));
    for (const auto& p : server.Received()) {
        ASSERT_EQ(p.bytes.size(), 22u);
        EXPECT_EQ(p.Type(), PKT_COLLATERAL_QUERY_REQ);
    }
}

// Counts ticks and checks their sequence numbers; sleeps now and then like a busy screen.
class SequenceLadder : public ILadderIntake {
public:
    std::atomic<std::uint32_t> received{0};
    std::atomic<bool> inOrder{true};
    bool IsRealtimeStopped() const override { return false; }
    void PutLatestJob(int, const std::uint8_t*, std::uint32_t) override {}
    void PutLatestJob2(int, const std::uint8_t*, std::uint32_t) override {}
    void EnqueueJob(int, const std::uint8_t* bytes, std::uint32_t length) override
    {
        std::uint32_t seq = 0;
        std::memcpy(&seq, bytes + length - 4, 4);
        if (seq != received)
            inOrder = false;
        if (++received % 500 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

// Records the sequence number and length of every tick.
class LengthLadder : public SequenceLadder {
public:
    std::mutex lock;
    std::vector<std::uint32_t> lengths;
    void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override
    {
        {
            std::lock_guard guard(lock);
            lengths.push_back(length);
        }
        SequenceLadder::EnqueueJob(kind, bytes, length);
    }
};

TEST_F(Loopback, PackagesOfEverySizeArriveWholeAcrossReceiveBlocks)
{
    // Sizes that leave frames straddling the end of a receive block, and one frame larger than
    // a block, between small ones.
    LengthLadder ladder;
    registry.RegisterOpenScreen(602, 1201, HWND(nullptr), static_cast<IScreenIntake*>(&ladder));
    registry.SetScreenCode(602, CodeRole::Current, "KR4101W30000");
    Connect();
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t i = 0; i < 3000; ++i)
        sizes.push_back(i == 1500 ? 700000 : 64 + (i * 37) % 3000);
    std::vector<std::uint8_t> stream;
    for (std::uint32_t i = 0; i < sizes.size(); ++i) {
        auto p = MakeCodePush(PKT_REALTIME_172, "KR4101W30000", sizes[i]);
        std::memcpy(p.data() + p.size() - 4, &i, 4);
        const auto f = wirelink::EncodeFrame(p.data(), p.size());
        stream.insert(stream.end(), f.begin(), f.end());
    }
    server.BroadcastRaw(stream);
    ASSERT_TRUE(PumpUntil([&] { return ladder.received == sizes.size(); }, 20s));
    EXPECT_TRUE(ladder.inOrder);
    std::lock_guard guard(ladder.lock);
    EXPECT_EQ(ladder.lengths, sizes);
}

// The frames of `count` ticks of 64 bytes for one code, each ending in its sequence number.
std::vector<std::uint8_t> NumberedTicks(std::uint32_t count)
{
    std::vector<std::uint8_t> stream;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto p = MakeCodePush(PKT_REALTIME_172, "KR4101W30000", 64);
        std::memcpy(p.data() + 60, &i, 4);
        const auto f = wirelink::EncodeFrame(p.data(), p.size());
        stream.insert(stream.end(), f.begin(), f.end());
    }
    return stream;
}

TEST_F(Loopback, AStormArrivesWholeAndInOrderWhileTheQueueIsHeldSmall)
{
    SequenceLadder ladder;
    registry.RegisterOpenScreen(601, 1201, HWND(nullptr), static_cast<IScreenIntake*>(&ladder));
    registry.SetScreenCode(601, CodeRole::Current, "KR4101W30000");
    client.SetMaxQueuedJobs(8);
    Connect();
    constexpr std::uint32_t kPackets = 5000;
    server.BroadcastRaw(NumberedTicks(kPackets));
    ASSERT_TRUE(PumpUntil([&] { return ladder.received == kPackets; }, 20s));
    EXPECT_TRUE(ladder.inOrder);
}

// Counts the jobs of each source and notes when two run at once or a tick comes out of order.
class OneAtATimeClient : public IOCPS {
public:
    using IOCPS::QueueReceivedJob;
    std::atomic<std::uint32_t> connectionId{0};
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> inOrder{true};
    std::atomic<std::uint32_t> ticks{0}, others{0};
    std::atomic<std::uint32_t> spin{0};

    ~OneAtATimeClient() override { Stop(); }
    void OnConnected(ClientContext* context) override { connectionId = context->m_nId; }
    void ProcessReceivedJob(received_job* job) override
    {
        if (running.fetch_add(1) != 0)
            overlapped = true;
        if (job->packetType == PKT_REALTIME_172) {
            std::uint32_t seq = 0;
            std::memcpy(&seq, job->payload + job->payloadSize - 4, 4);
            if (seq != ticks)
                inOrder = false;
            ++ticks;
        } else {
            ++others;
        }
        // Long enough for a job from the other thread to be queued meanwhile.
        for (int i = 0; i < 2000; ++i)
            spin.fetch_add(1, std::memory_order_relaxed);
        running.fetch_sub(1);
    }
};

TEST(ReceiveWorker, ReadersAndOtherThreadsNeverRunJobsAtOnce)
{
    // The reader runs its read's jobs itself when nothing is queued; jobs queued from another
    // thread go to the worker. With one worker, no two jobs may run at once, and the reader's
    // ticks keep their order.
    testserver::CTestServer server;
    ASSERT_TRUE(server.Start(0));
    OneAtATimeClient client;
    ASSERT_NE(client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
    client.SetWorkers(1);
    ASSERT_NE(client.Connect(L"127.0.0.1", server.GetPort()), 0);
    ASSERT_TRUE(server.WaitForClients(1, 5s));
    std::shared_ptr<ClientContext> context;
    ASSERT_TRUE(PumpUntil([&] { return client.connectionId && (context = client.FindClient(client.connectionId)); }));

    constexpr std::uint32_t kTicks = 20000, kOthers = 3000;
    const std::vector<std::uint8_t> stream = NumberedTicks(kTicks);
    static const std::uint8_t kOther[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::thread other([&] {
        for (std::uint32_t i = 0; i < kOthers; ++i) {
            received_job job;
            job.kind = kJobPackageReceived;
            job.connectionId = context->m_nId;
            job.packetType = 1;
            job.payload = kOther;
            job.payloadSize = sizeof kOther;
            client.QueueReceivedJob(job, context.get());
            if (i % 64 == 0)
                std::this_thread::yield();
        }
    });
    server.BroadcastRaw(stream);
    other.join();
    ASSERT_TRUE(PumpUntil([&] { return client.ticks == kTicks && client.others == kOthers; }, 20s));
    EXPECT_FALSE(client.overlapped);
    EXPECT_TRUE(client.inOrder);
    context.reset();
    client.Stop();
    server.Stop();
}

} // namespace
