// The receive dispatcher without a network: packets handed straight to DispatchPacket, windows
// and screens as recorders and fakes.
#include "NetTestSupport.h"

#include "core/net/MyIOCPC.h"
#include "core/net/ReplyQueue.h"
#include "platform/framework/Exception.h"
#include "platform/framework/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

namespace {

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.SetLogSink([this](const std::wstring& t) { log.push_back(t); });
        registry.SetMainWindow(main.hwnd());
        registry.SetLoginDialog(login.hwnd());
    }
    void Dispatch(const std::vector<std::uint8_t>& p)
    {
        std::uint32_t type = 0;
        if (p.size() >= 4)
            std::memcpy(&type, p.data(), 4);
        client.DispatchPacket(p.data(), static_cast<std::uint32_t>(p.size()), type, 0, nullptr);
        PumpPending();
    }

    TestRegistry registry;
    MyIOCPC client{&registry};
    RecordingWindow main, login, download, screenA, screenB;
    std::vector<std::wstring> log;
};

TEST_F(Dispatcher, RepliesReachTheScreenWhoseKeyTheyCarry)
{
    registry.RegisterOpenScreen(101, 1204, screenA.hwnd());
    registry.RegisterOpenScreen(102, 1204, screenB.hwnd());
    const auto reply = MakePacket(PKT_COLLATERAL_QUERY_RES, 102, 40);
    Dispatch(reply);
    Dispatch(MakePacket(PKT_COLLATERAL_QUERY_RES, 999, 40)); // no such screen: dropped
    ASSERT_EQ(screenB.messages.size(), 1u);
    EXPECT_TRUE(screenA.messages.empty());
    EXPECT_EQ(screenB.messages[0].msg, UM_COLLATERAL_QUERY_REPLY);
    EXPECT_EQ(screenB.messages[0].bytes, reply);
    EXPECT_EQ(screenB.messages[0].lParam, 40); // the copy carries its length
    EXPECT_TRUE(main.messages.empty());
}

TEST_F(Dispatcher, TheDialogsWindowIsReadWhenTheReplyArrives)
{
    CWnd dialog; // registered before its window exists, as the launcher does
    registry.RegisterOpenScreen(201, 1205, &dialog);
    Dispatch(MakePacket(PKT_FILLS_BY_TIME_RES, 201, 16)); // no window yet: dropped
    dialog.m_hWnd = screenA.hwnd();
    Dispatch(MakePacket(PKT_FILLS_BY_TIME_RES, 201, 16));
    dialog.m_hWnd = nullptr;
    ASSERT_EQ(screenA.messages.size(), 1u);
    EXPECT_EQ(screenA.messages[0].msg, UM_FILLS_BY_TIME_REPLY);
}

TEST_F(Dispatcher, WithdrawRepliesShareOneMessage)
{
    registry.RegisterOpenScreen(7001, 1403, screenA.hwnd());
    Dispatch(MakePacket(PKT_WITHDRAW_INFO_RES, 7001, 16));
    Dispatch(MakePacket(PKT_WITHDRAW_APPLY_RES, 7001, 16));
    ASSERT_EQ(screenA.messages.size(), 2u);
    EXPECT_EQ(screenA.messages[0].msg, UM_WITHDRAW_REPLY);
    EXPECT_EQ(screenA.messages[1].msg, UM_WITHDRAW_REPLY);
}

TEST_F(Dispatcher, FixedTargetsOfTheStartUpLists)
{
    struct Row {
        std::uint32_t type, key;
        bool downloadOpen;
        RecordingWindow* expected;
        UINT msg;
    };
    const Row rows[] = {
        {PKT_ACCOUNT_LIST_RES, 8, true, &download, UM_ACCOUNT_LIST_REPLY},
        {PKT_ACCOUNT_LIST_RES, 7, true, &main, UM_ACCOUNT_LIST_REPLY},
        {PKT_ACCOUNT_LIST_RES, 135, true, &main, UM_ACCOUNT_LIST_REPLY},
        {PKT_MASTER_CODE_RES, 7, true, &main, UM_MASTER_CODE_REPLY},
        {PKT_MASTER_CODE_RES, 0, true, &download, UM_MASTER_CODE_REPLY},
        {PKT_MY_ORDERS_RES, 7, true, &main, UM_MY_ORDERS_REPLY},
        {PKT_MY_ORDERS_RES, 0, true, &download, UM_MY_ORDERS_REPLY},
        {PKT_MY_ORDERS_RES, 0, false, &main, UM_MY_ORDERS_REPLY},
        {PKT_ADMIN_ACCOUNT_LIST_RES, 0, true, &download, UM_ADMIN_ACCOUNT_LIST_REPLY},
        {PKT_HELLO_RES, 1, true, &login, UM_HELLO_REPLY},
        {PKT_LOGIN_RES, 56, true, &login, UM_LOGIN_REPLY},
        {PKT_ORDER_RES, 0, true, &main, UM_ORDER_REPLY},
        {PKT_ORDER_EVENT_PUSH, 0, true, &main, UM_ORDER_EVENT},
        {PKT_NOTICE_ALARM_PUSH, 0, true, &main, UM_NOTICE_ALARM},
        {PKT_MASTER_PRICE_UPDATE_PUSH, 0, true, &main, UM_MASTER_PRICE_UPDATE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " key " << r.key);
        for (auto* w : {&main, &login, &download})
            w->messages.clear();
        registry.SetDownloadDialog(r.downloadOpen ? download.hwnd() : nullptr);
        Dispatch(MakePacket(r.type, r.key, 12)); // a start-up list with no rows
        ASSERT_EQ(r.expected->messages.size(), 1u);
        EXPECT_EQ(r.expected->messages[0].msg, r.msg);
        EXPECT_EQ(main.messages.size() + login.messages.size() + download.messages.size(), 1u);
    }
}

TEST_F(Dispatcher, PacketsWithoutAHandlerPostNothing)
{
    registry.SetDownloadDialog(download.hwnd());
    registry.RegisterOpenScreen(5, 1104, screenA.hwnd());
    for (std::uint32_t type : {0u, 1u, 21u, 58u, 44u, 46u, 212u, 0xFFFFFFFFu})
        Dispatch(MakePacket(type, 5, 32));
    for (auto* w : {&main, &login, &download, &screenA})
        EXPECT_TRUE(w->messages.empty());
}

TEST_F(Dispatcher, StartUpListsWhoseRowCountOverstatesTheLengthStillReachTheDownload)
{
    // The download dialog's reader refuses them, so it learns at once that a reply failed
    // instead of waiting for its time bound.
    registry.SetDownloadDialog(download.hwnd());
    auto list = MakePacket(PKT_ACCOUNT_LIST_RES, 8, 12 + 2 * 55);
    const std::int32_t three = 3;
    std::memcpy(list.data() + 8, &three, 4);
    Dispatch(list);
    Dispatch(MakePacket(PKT_MASTER_CODE_RES, 0, 10));
    ASSERT_EQ(download.messages.size(), 2u);
    EXPECT_EQ(download.messages[0].bytes, list);
    EXPECT_FALSE(ReadAccountListReply(download.messages[0].bytes.data(), download.messages[0].bytes.size()));
}

TEST_F(Dispatcher, EachTypeIsDroppedBeyondItsOwnLimit)
{
    registry.SetDownloadDialog(download.hwnd());
    Dispatch(MakePacket(PKT_NOTICE_ALARM_PUSH, 0, 2110));
    Dispatch(MakePacket(PKT_NOTICE_ALARM_PUSH, 0, 4u << 20));
    Dispatch(MakePacket(PKT_LOGIN_RES, 56, 64 * 1024));
    Dispatch(MakePacket(PKT_MASTER_CODE_RES, 0, 6u << 20)); // the one list that may be that long
    ASSERT_EQ(main.messages.size(), 1u);
    EXPECT_EQ(main.messages[0].bytes.size(), 2110u);
    EXPECT_TRUE(login.messages.empty());
    ASSERT_EQ(download.messages.size(), 1u);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Dispatcher, AWindowThatDoesNotReadIsNotPostedMoreThanTheBound)
{
    const auto notice = MakePacket(PKT_NOTICE_ALARM_PUSH, 0, 2110);
    const std::size_t fits = kMaxBytesInFlight / notice.size();
    for (std::size_t i = 0; i < fits + 3000; ++i)
        client.DispatchPacket(notice.data(), static_cast<std::uint32_t>(notice.size()), PKT_NOTICE_ALARM_PUSH, 0, 0);
    EXPECT_LE(BytesInFlight(main.hwnd()), kMaxBytesInFlight);
    EXPECT_LE(log.size(), 4u) << "a flood is logged once per thousand drops";
    PumpPending();
    EXPECT_EQ(main.messages.size(), fits);
    EXPECT_EQ(BytesInFlight(main.hwnd()), 0u) << "each copy freed gives its bytes back";
    Dispatch(notice);
    EXPECT_EQ(main.messages.size(), fits + 1);
}

// A screen closed with replies still queued to it: leaving the registry destroys its window, as
// the session's registry does, and the copies waiting there are freed with it, so a screen opened
// next starts with nothing held against the bound.
TEST_F(Dispatcher, RepliesQueuedToAClosedScreenAreFreedWithItsWindow)
{
    struct DestroyingRegistry : TestRegistry {
        void OnRemovingScreen(CProcessControl& entry) override { DestroyWindow(entry.GetScreenHwnd()); }
    } closing;
    MyIOCPC reader{&closing};
    RecordingWindow other;
    const HWND screen = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(screen);
    closing.RegisterOpenScreen(301, 1601, screen);
    closing.RegisterOpenScreen(302, 1601, other.hwnd());
    const auto reply = MakePacket(PKT_COLLATERAL_QUERY_RES, 301, 2000);
    const auto kept = MakePacket(PKT_COLLATERAL_QUERY_RES, 302, 40);
    for (int i = 0; i < 50; ++i)
        reader.DispatchPacket(reply.data(), static_cast<std::uint32_t>(reply.size()), PKT_COLLATERAL_QUERY_RES, 0, 0);
    reader.DispatchPacket(kept.data(), static_cast<std::uint32_t>(kept.size()), PKT_COLLATERAL_QUERY_RES, 0, 0);
    ASSERT_EQ(BytesInFlight(screen), 50 * reply.size());

    closing.RemoveOpenScreen(301);
    EXPECT_FALSE(IsWindow(screen));
    EXPECT_EQ(BytesInFlight(screen), 0u) << "the copies left in the queue were freed";
    EXPECT_EQ(BytesInFlight(other.hwnd()), kept.size()) << "another window's copy stays queued";
    PumpPending();
    ASSERT_EQ(other.messages.size(), 1u);
    EXPECT_EQ(other.messages[0].bytes, kept);
    EXPECT_EQ(BytesInFlight(other.hwnd()), 0u);
}

// A screen closing while replies are routed to it: every copy made for its window is freed,
// the one on its way as the screen leaves the registry too, and nothing stays counted against
// the window once it is gone.
TEST_F(Dispatcher, ACopyOnItsWayAsTheScreenClosesIsFreed)
{
    // A window that takes a moment to go, as a screen's does: a post that lands meanwhile is not
    // among the copies its removal freed.
    struct SlowlyDestroyingRegistry : TestRegistry {
        void OnRemovingScreen(CProcessControl& entry) override
        {
            Sleep(2);
            DestroyWindow(entry.GetScreenHwnd());
        }
    } closing;
    MyIOCPC reader{&closing};
    const auto reply = MakePacket(PKT_COLLATERAL_QUERY_RES, 401, 2000);
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> routed{0};
    std::thread worker([&] {
        while (!stop) {
            reader.DispatchPacket(reply.data(), static_cast<std::uint32_t>(reply.size()), PKT_COLLATERAL_QUERY_RES, 0,
                                  nullptr);
            ++routed;
        }
    });
    for (int round = 0; round < 200; ++round) {
        RecordingWindow screen;
        closing.RegisterOpenScreen(401, 1204, screen.hwnd());
        // The window reads a few of its replies (the worker posts faster than a pump would end).
        const DWORD start = GetTickCount();
        MSG m;
        while (screen.messages.size() < 2 && GetTickCount() - start < 5000)
            if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&m);
        ASSERT_GE(screen.messages.size(), 2u);
        closing.RemoveOpenScreen(401);
        const std::uint64_t at = routed;
        while (routed < at + 2)
            std::this_thread::yield();
        if (BytesInFlight(screen.hwnd()) != 0) {
            ADD_FAILURE() << "round " << round << ": a copy posted as the screen closed was left behind";
            break;
        }
    }
    stop = true;
    worker.join();
}

// A screen with a reply queue: its replies wait there, and the window is woken once for all
// that came since it last took them; other replies are posted as copies; a closing queue and a
// full one take nothing more.
TEST_F(Dispatcher, AReplyQueueWakesItsWindowOncePerBatch)
{
    constexpr UINT kWake = WM_APP + 1;
    CReplyQueue queue({UM_LOSSCUT_LIST1_REPLY, UM_LOSSCUT_LIST2_REPLY}, kWake);
    registry.RegisterOpenScreen(501, 1601, screenA.hwnd(), &queue);
    auto list = MakePacket(PKT_LOSSCUT_LIST1_RES, 501, 1940);
    const auto detail = MakePacket(PKT_LOSSCUT_LIST2_RES, 501, 111);
    const auto other = MakePacket(PKT_ADMIN_LIST_RES, 501, 40);
    auto dispatch = [&](const std::vector<std::uint8_t>& p, std::uint32_t type) {
        client.DispatchPacket(p.data(), static_cast<std::uint32_t>(p.size()), type, 0, nullptr);
    };
    queue.SetWindow(screenA.hwnd());
    for (std::uint8_t i = 0; i < 100; ++i) {
        list[20] = i;
        dispatch(list, PKT_LOSSCUT_LIST1_RES);
        if (i == 50)
            dispatch(detail, PKT_LOSSCUT_LIST2_RES);
    }
    dispatch(other, PKT_ADMIN_LIST_RES);
    PumpPending();
    ASSERT_EQ(screenA.messages.size(), 2u);
    EXPECT_EQ(screenA.messages[0].msg, kWake);
    EXPECT_EQ(screenA.messages[1].msg, UM_ADMIN_LIST_REPLY) << "not one of the queue's: posted";
    EXPECT_EQ(queue.Waiting(), 101u);
    EXPECT_EQ(BytesInFlight(screenA.hwnd()), 0u);
    const auto& taken = queue.Take();
    ASSERT_EQ(taken.size(), 101u);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const bool isDetail = i == 51;
        EXPECT_EQ(taken[i].message, isDetail ? UM_LOSSCUT_LIST2_REPLY : UM_LOSSCUT_LIST1_REPLY) << i;
        if (!isDetail) {
            EXPECT_EQ(static_cast<std::size_t>(taken[i].data[20]), i < 51 ? i : i - 1) << "in arrival order";
        }
    }
    EXPECT_EQ(queue.Waiting(), 0u);

    // After a take the next reply wakes the window again; a full queue drops and logs.
    const std::size_t fits = kMaxBytesInFlight / list.size();
    for (std::size_t i = 0; i < fits + 10; ++i)
        dispatch(list, PKT_LOSSCUT_LIST1_RES);
    EXPECT_EQ(queue.Waiting(), fits);
    EXPECT_LE(queue.BytesWaiting(), kMaxBytesInFlight);
    EXPECT_EQ(log.size(), 1u) << "the first drop is told";
    PumpPending();
    ASSERT_EQ(screenA.messages.size(), 3u);
    EXPECT_EQ(screenA.messages[2].msg, kWake);

    queue.Close();
    dispatch(list, PKT_LOSSCUT_LIST1_RES);
    PumpPending();
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_EQ(screenA.messages.size(), 3u) << "a closing screen gets no copy";
    EXPECT_EQ(BytesInFlight(screenA.hwnd()), 0u);
    registry.RemoveOpenScreen(501);
}

TEST_F(Dispatcher, ServerTimeIsStoredFromBothHalves)
{
    auto p = MakePacket(PKT_SERVER_TIME_RES, 0x5FD0A1B2, 12);
    const std::uint32_t high = 1;
    std::memcpy(p.data() + 8, &high, 4);
    Dispatch(p);
    EXPECT_EQ(registry.serverTime, 0x15FD0A1B2LL);
    Dispatch(MakePacket(PKT_SERVER_TIME_RES, 77, 8)); // no high half: dropped
    EXPECT_EQ(registry.serverTime, 0x15FD0A1B2LL);
}

TEST_F(Dispatcher, QuotePushesReachOnlyScreensShowingTheirCode)
{
    FakeScreen a, b, c, stopped;
    a.code = "KR4101W30000";
    b.code = "KR4101W30000";
    c.code = "KR4201W33505";
    stopped.code = a.code;
    stopped.stopped = true;
    registry.Open(1, 1201, a, screenA.hwnd());
    registry.Open(2, 2101, b, screenB.hwnd());
    registry.Open(3, 1201, c);
    registry.Open(4, 1201, stopped);

    Dispatch(MakeCodePush(PKT_REALTIME_171, a.code));
    Dispatch(MakeCodePush(PKT_REALTIME_172, a.code));
    Dispatch(MakeCodePush(PKT_REALTIME_173, a.code));
    Dispatch(MakeCodePush(PKT_REALTIME_174, a.code)); // 1201 only
    for (FakeScreen* s : {&a, &b}) {
        ASSERT_GE(s->calls.size(), 3u);
        EXPECT_EQ(s->calls[0].what, "latest");
        EXPECT_EQ(s->calls[0].kind, 1);
        EXPECT_EQ(s->calls[1].what, "enqueue");
        EXPECT_EQ(s->calls[1].kind, 2);
        EXPECT_EQ(s->calls[2].what, "latest2");
        EXPECT_EQ(s->calls[2].kind, 3);
        EXPECT_EQ(s->calls[2].length, 46u);
    }
    EXPECT_EQ(a.calls.size(), 4u);
    EXPECT_EQ(b.calls.size(), 3u);
    EXPECT_TRUE(c.calls.empty());
    EXPECT_TRUE(stopped.calls.empty());
    EXPECT_TRUE(screenA.messages.empty()); // intake, never a window message
}

TEST_F(Dispatcher, TickPushFeedsFillsStopLossChartAndBoards)
{
    const std::string fut = "KR4101W30000", opt = "KR4201W33505";
    registry.productKinds = {{fut, 13}, {opt, 14}};
    FakeFills fills;
    FakeStopLoss monitor;
    FakeBoard board1209, board1302;
    board1209.futures = fut;
    board1302.mode = 1;
    board1302.option0 = opt;
    registry.RegisterOpenScreen(10, 1203, HWND(nullptr), static_cast<IScreenIntake*>(&fills));
    registry.RegisterOpenScreen(11, 1208, HWND(nullptr), static_cast<IScreenIntake*>(&monitor));
    registry.Open(12, 1209, board1209);
    registry.Open(13, 1302, board1302);

    auto tick = MakeCodePush(PKT_REALTIME_172, fut);
    const std::int32_t volume = 3;
    const double price = 352.45;
    std::memcpy(tick.data() + 21, &volume, 4);
    std::memcpy(tick.data() + 38, &price, 8);
    Dispatch(tick);
    Dispatch(MakeCodePush(PKT_REALTIME_172, opt));     // no volume: the monitor skips it
    Dispatch(MakeCodePush(PKT_REALTIME_172, fut, 30)); // too short for volume and price

    EXPECT_EQ(fills.calls.size(), 3u); // every tick, whatever its code
    ASSERT_EQ(monitor.checks.size(), 1u);
    EXPECT_EQ(monitor.checks[0], std::make_pair(fut, price));
    EXPECT_EQ(monitor.prices.size(), 1u);
    EXPECT_EQ(board1209.calls.size(), 2u); // its futures code, twice
    ASSERT_EQ(board1302.calls.size(), 1u); // its option leg
    EXPECT_EQ(board1302.calls[0].what, "tick");
}

TEST_F(Dispatcher, OptionQuotesAndFuturesDepthReachTheBoards)
{
    const std::string fut = "KR4101W30000", opt = "KR4201W33505";
    registry.productKinds = {{fut, 13}, {opt, 14}};
    FakeBoard optionOrders, board, other;
    optionOrders.mode = 1;
    optionOrders.option1 = opt;
    optionOrders.futures = fut;
    board.mode = 0; // the board alone: its legs take no quotes, its futures code does
    board.option0 = opt;
    board.futures = fut;
    other.option0 = "KR4301W33502";
    registry.Open(20, 1209, optionOrders);
    registry.Open(21, 1302, board);
    registry.Open(22, 1209, other);

    Dispatch(MakeCodePush(PKT_REALTIME_171, opt));
    Dispatch(MakeCodePush(PKT_REALTIME_173, fut));
    Dispatch(MakeCodePush(PKT_REALTIME_171, fut)); // a future's quote goes to neither board
    Dispatch(MakeCodePush(PKT_REALTIME_174, opt)); // the quote router: option mode only
    ASSERT_EQ(optionOrders.calls.size(), 3u);
    EXPECT_EQ(optionOrders.calls[2].what, "quote");
    EXPECT_EQ(optionOrders.calls[2].kind, 1);
    EXPECT_EQ(optionOrders.calls[0].what, "quote");
    EXPECT_EQ(optionOrders.calls[0].kind, 1);
    EXPECT_EQ(optionOrders.calls[1].kind, 3);
    ASSERT_EQ(board.calls.size(), 1u);
    EXPECT_EQ(board.calls[0].what, "quote");
    EXPECT_EQ(board.calls[0].kind, 3);
    EXPECT_TRUE(other.calls.empty());
}

TEST_F(Dispatcher, PositionDepositWithdrawAndBoardPushes)
{
    FakeFills domestic, overseas, otherAccount, wrongMode;
    domestic.account = "12345100012";
    overseas.account = "12343100055";
    otherAccount.account = "12345100099";
    wrongMode.account = domestic.account;
    wrongMode.mode = 1;
    registry.RegisterOpenScreen(30, 1203, HWND(nullptr), static_cast<IScreenIntake*>(&domestic));
    registry.RegisterOpenScreen(31, 2103, HWND(nullptr), static_cast<IScreenIntake*>(&overseas));
    registry.RegisterOpenScreen(32, 1203, HWND(nullptr), static_cast<IScreenIntake*>(&otherAccount));
    registry.RegisterOpenScreen(33, 1203, HWND(nullptr), static_cast<IScreenIntake*>(&wrongMode));
    FakeDepositNotice deposit;
    FakeWithdrawNotice withdraw;
    registry.RegisterOpenScreen(34, 1405, HWND(nullptr), static_cast<IScreenIntake*>(&deposit));
    registry.RegisterOpenScreen(35, 1406, HWND(nullptr), static_cast<IScreenIntake*>(&withdraw));
    FakeBoard board;
    board.series = 202703;
    registry.RegisterOpenScreen(36, 1209, HWND(nullptr), static_cast<IScreenIntake*>(&board));
    FakeBoard board1302, otherMonth;
    board1302.series = board.series;
    otherMonth.series = 3;
    registry.RegisterOpenScreen(37, 1302, HWND(nullptr), static_cast<IScreenIntake*>(&board1302));
    registry.RegisterOpenScreen(38, 1302, HWND(nullptr), static_cast<IScreenIntake*>(&otherMonth));

    Dispatch(MakeCodePush(PKT_POSITION_UPDATE_PUSH, domestic.account, 60));
    Dispatch(MakeCodePush(PKT_POSITION_UPDATE_PUSH, overseas.account, 60));
    Dispatch(MakeCodePush(PKT_POSITION_UPDATE_PUSH, domestic.account, 15)); // truncated account
    Dispatch(MakePacket(PKT_DEPOSIT_ALARM_PUSH, 0, 40));
    Dispatch(MakePacket(PKT_WITHDRAW_ALARM_PUSH, 0, 8));
    auto boardPush = MakePacket(PKT_PUSH_159, 0, 64);
    std::memcpy(boardPush.data() + 8, &board.series, 4);
    Dispatch(boardPush);
    Dispatch(boardPush); // the slot is still full: the older packet stays

    ASSERT_EQ(domestic.calls.size(), 1u);
    EXPECT_EQ(domestic.calls[0].kind, 7);
    EXPECT_EQ(overseas.calls.size(), 1u);
    EXPECT_TRUE(otherAccount.calls.empty());
    EXPECT_TRUE(wrongMode.calls.empty());
    EXPECT_EQ(deposit.notices, 1);
    ASSERT_EQ(withdraw.texts.size(), 1u);
    EXPECT_EQ(withdraw.texts[0], L" 출금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.");
    ASSERT_EQ(board.calls.size(), 1u);
    EXPECT_EQ(board.calls[0].kind, 8);
    EXPECT_EQ(board1302.calls.size(), 1u); // the board alone takes its month's push too
    EXPECT_TRUE(otherMonth.calls.empty());
}

TEST_F(Dispatcher, TruncatedPushesAreDroppedAndTheNextOneStillArrives)
{
    FakeScreen ladder;
    ladder.code = "KR4101W30000";
    registry.Open(40, 1201, ladder);
    for (std::size_t size : {0u, 3u, 7u, 8u, 12u, 20u})
        for (std::uint32_t type : {171u, 172u, 173u, 174u, 59u, 159u})
            Dispatch(MakeCodePush(type, ladder.code, size));
    EXPECT_TRUE(ladder.calls.empty());
    Dispatch(MakeCodePush(PKT_REALTIME_171, ladder.code, 21));
    EXPECT_EQ(ladder.calls.size(), 1u);
}

TEST_F(Dispatcher, AScreenCannotCloseWhileItsIntakeRuns)
{
    FakeScreen ladder;
    ladder.code = "KR4101W30000";
    registry.Open(50, 1201, ladder);
    std::mutex lock;
    std::condition_variable changed;
    bool removed = false;
    bool removedDuringIntake = true;
    std::latch closing(1);
    std::thread closer;
    ladder.onIntake = [&] {
        // The user-interface thread closes the screen now; it must wait for the intake. A removal
        // that does not wait finishes within the grace period, so the check below sees it.
        closer = std::thread([&] {
            closing.count_down();
            registry.RemoveOpenScreen(50);
            std::lock_guard<std::mutex> hold(lock);
            removed = true;
            changed.notify_all();
        });
        closing.wait();
        std::unique_lock<std::mutex> hold(lock);
        removedDuringIntake = changed.wait_for(hold, std::chrono::milliseconds(50), [&] { return removed; });
    };
    Dispatch(MakeCodePush(PKT_REALTIME_171, ladder.code));
    EXPECT_FALSE(removedDuringIntake);
    ASSERT_TRUE(closer.joinable());
    closer.join();
    EXPECT_TRUE(removed);
    EXPECT_EQ(registry.FindOpenScreen(50), nullptr);
}

TEST_F(Dispatcher, AFailingHandlerIsReportedToTheMainWindowAndTheNextJobRuns)
{
    FakeScreen ladder;
    ladder.code = "KR4101W30000";
    int calls = 0;
    ladder.onIntake = [&] {
        ++calls;
        if (calls == 1)
            throw std::runtime_error("intake broke");
        if (calls == 2)
            AfxThrowInvalidArgException();
    };
    registry.Open(60, 1201, ladder);
    auto push = MakeCodePush(PKT_REALTIME_171, ladder.code);
    received_job job{kJobPackageReceived, 0, PKT_REALTIME_171, static_cast<std::uint32_t>(push.size()), 0, push.data()};
    client.ProcessReceivedJob(&job); // must not throw, must not block on a message box
    client.ProcessReceivedJob(&job);
    client.ProcessReceivedJob(&job);
    PumpPending();
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(main.messages.size(), 2u);
    EXPECT_EQ(main.messages[1].msg, UM_RECEIVE_ERROR);
    EXPECT_EQ(main.messages[0].msg, UM_RECEIVE_ERROR);
    const std::wstring report(reinterpret_cast<const wchar_t*>(main.messages[0].bytes.data()),
                              main.messages[0].bytes.size() / sizeof(wchar_t));
    EXPECT_NE(report.find(L"171"), std::wstring::npos);
    EXPECT_NE(report.find(L"intake broke"), std::wstring::npos);
}

TEST_F(Dispatcher, ACodePushedBeforeAnyScreenShowsItReachesTheScreenThatEntersItLater)
{
    // The router remembers the codes it looked up last, found or not; entering or leaving a code
    // must make it look again.
    const std::string code = "KR4101W30000";
    registry.productKinds = {{code, 13}};
    FakeScreen ladder;
    registry.Open(80, 1201, ladder);
    auto tick = [&] { Dispatch(MakeCodePush(PKT_REALTIME_172, code)); };
    tick();
    EXPECT_TRUE(ladder.calls.empty());
    ASSERT_TRUE(registry.SetScreenCode(80, CodeRole::Current, code));
    tick();
    EXPECT_EQ(ladder.calls.size(), 1u);
    ASSERT_TRUE(registry.SetScreenCodes(80, CodeRole::Current, std::vector<std::string>{}));
    tick();
    EXPECT_EQ(ladder.calls.size(), 1u);
}

TEST_F(Dispatcher, PushesFollowACodeChangeAndStopAtAClose)
{
    const std::string first = "KR4101W30000", second = "KR4101W60000", option = "KR4201W33505";
    registry.productKinds = {{first, 13}, {second, 13}, {option, 14}};
    FakeScreen ladder;
    FakeChart chart;
    ladder.code = first;
    chart.code = second;
    FakeBoard board;
    board.futures = first;
    board.option0 = option;
    registry.Open(70, 1201, ladder);
    registry.Open(71, chart);
    registry.Open(72, 1209, board);
    auto counts = [&] { return std::vector<std::size_t>{ladder.calls.size(), chart.calls.size(), board.calls.size()}; };
    auto tick = [&](const std::string& code) { Dispatch(MakeCodePush(PKT_REALTIME_172, code)); };

    tick(first);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{1, 0, 1}));
    // The ladder moves to the chart's code: the old code reaches it no more, the new one does.
    ASSERT_TRUE(registry.SetScreenCode(70, CodeRole::Current, second));
    EXPECT_EQ(registry.GetScreenCodes(70, CodeRole::Current), std::vector<std::string>{second});
    tick(first);
    tick(second);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{2, 1, 2}));
    // The board leaves its futures code and keeps its option (shown in option mode).
    ASSERT_TRUE(registry.SetScreenCodes(72, CodeRole::Futures, std::vector<std::string>{}));
    tick(first);
    tick(option);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{2, 1, 3}));
    // A closed screen takes nothing; the others on the same code go on.
    registry.RemoveOpenScreen(71);
    tick(second);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{3, 1, 3}));
    registry.RemoveOpenScreen(70);
    registry.RemoveOpenScreen(72);
    tick(second);
    tick(option);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{3, 1, 3}));
    // A closed screen's key enters no codes; a reopened key starts with none.
    EXPECT_FALSE(registry.SetScreenCode(70, CodeRole::Current, first));
    registry.RegisterOpenScreen(70, 1201, HWND(nullptr), static_cast<IScreenIntake*>(&ladder));
    tick(second);
    EXPECT_EQ(ladder.calls.size(), 3u);
    EXPECT_TRUE(registry.GetScreenCodes(70, CodeRole::Current).empty());
}

TEST(ScreenRegistry, KeysPerScreenNumberAndCascade)
{
    TestRegistry registry;
    for (std::uint32_t key = 1; key <= 11; ++key)
        registry.RegisterOpenScreen(key, 1204, HWND(nullptr));
    registry.RegisterOpenScreen(3, 1204, HWND(nullptr)); // again: nothing
    EXPECT_EQ(registry.GetOpenScreenCount(), 11u);
    EXPECT_EQ(registry.GetScreenKeys(1204).size(), 10u); // at most 10 keys a number
    EXPECT_EQ(registry.FindOpenScreen(3)->m_nCascadeX, 80);
    EXPECT_EQ(registry.FindOpenScreen(3)->m_nCascadeY, 140);
    registry.RemoveOpenScreen(3);
    EXPECT_EQ(registry.FindOpenScreen(3), nullptr);
    EXPECT_EQ(registry.GetScreenKeys(1204).size(), 9u);
    EXPECT_EQ(registry.FindOpenScreenByNumber(1204)->m_nKey, 1u);
    registry.RegisterOpenScreen(100, 1001, HWND(nullptr)); // no key list, no window
    EXPECT_TRUE(registry.GetScreenKeys(1001).empty());
    EXPECT_EQ(registry.FindOpenScreen(100)->GetScreenHwnd(), nullptr);
}

} // namespace
