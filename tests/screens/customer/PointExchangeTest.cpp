// Screen 1103 against the test server: the password once and one point query for it, the
// amount checks at their edges, an exchange that reaches the history and the day's ledger, and
// the server's verdicts one by one.
#include "tests/screens/customer/DeskFixture.h"

#include "screens/customer/points/PointExchangeDlg.h"

namespace {

using PointExchangeTest = DeskScreenTest;

constexpr const wchar_t* kAccountA = L"100051000000";

TEST_F(PointExchangeTest, OneVerificationOneQueryThenAnExchangeThatReachesTheLedger)
{
    auto* screen = Open<CUser1103Dlg>(1103);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Account(), kAccountA);
    EXPECT_EQ(RequestCount(PKT_POINT_QUERY_REQ), 0u) << "nothing is asked before the password";
    test::TypeText(&screen->m_editPassword, L"1234");
    test::PressKey(&screen->m_editPassword, VK_RETURN);
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60001) == L"23,450"; }));
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_POINT_QUERY_REQ), 1u) << "the verification queries once";
    EXPECT_EQ(screen->m_editPassword.GetWindowText(), L"");
    EXPECT_EQ(Text(*screen, 61110), L"demo01");

    // The checks in their order; a passing amount reaches the question, and No sends nothing.
    test::MessageBoxCapture boxes;
    struct Case {
        const wchar_t* held;
        const wchar_t* typed;
        const wchar_t* told; // null: the question is asked
    } cases[] = {
        {L"", L"10,000", L"적립포인트가 존재하지 않습니다."},
        {L"23,450", L"", L"환전포인트를 입력하세요."},
        {L"8,200", L"10,000", L"10,000 포인트이상 환전가능합니다."},
        {L"23,450", L"9,999", L"10,000 포인트이상 환전가능합니다."},
        {L"23,450", L"23,451", L"환전포인트는 적립포인트를 초과할 수 없습니다."},
        {L"23,450", L"99999999999", L"환전포인트는 적립포인트를 초과할 수 없습니다."},
        {L"10,000", L"10,000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->m_editPoints.SetWindowText(c.held);
        screen->m_editExchange.SetWindowText(c.typed);
        boxes.Answer(IDNO);
        const int before = boxes.Count();
        test::Click(screen->GetDlgItem(60620));
        ASSERT_EQ(boxes.Count(), before + 1);
        EXPECT_EQ(boxes.LastText(), c.told ? c.told : L"포인트 환전을 하시겠습니까?");
        EXPECT_EQ(boxes.Shown().back().caption, L"포인트환전");
    }
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_POINT_EXCHANGE_REQ), 0u);

    screen->m_editPoints.SetWindowText(L"23,450");
    screen->m_editExchange.SetWindowText(L"12,000");
    boxes.Answer(IDYES);
    test::Click(screen->GetDlgItem(60620));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"포인트환전 성공하였습니다."; }));
    const auto sent = LastRequest(PKT_POINT_EXCHANGE_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(At<std::int32_t>(*sent, 22), 12000) << "sent without its commas";
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60001) == L"11,450"; })) << "queried again";
    EXPECT_EQ(Text(*screen, 60002), L"");
    EXPECT_TRUE(screen->GetDlgItem(60620)->IsWindowEnabled());
    EXPECT_EQ(desk->History("100051000000").front().kind, 34);
    EXPECT_EQ(desk->History("100051000000").front().points, -12000);
    EXPECT_EQ(month->Days("100051000000", false).front().points, 12000) << "today's exchanged points";

    // "취소" closes the screen.
    test::Click(screen->GetDlgItem(IDCANCEL));
    EXPECT_TRUE(test::PumpUntil([] { return g_pGlobal->GetScreenKeys(1103).empty(); }));
}

TEST_F(PointExchangeTest, AVerificationOnAnotherScreenQueriesOnceHere)
{
    auto* screen = Open<CUser1103Dlg>(1103);
    ASSERT_NE(screen, nullptr);
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(kAccountA);
    screen->Host()->BroadcastAccountVerified("100051000000");
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60001) == L"23,450"; }));
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_POINT_QUERY_REQ), 1u);
    EXPECT_EQ(screen->m_editPassword.GetWindowText(), L"") << "no password is written into the box";
}

TEST_F(PointExchangeTest, TheVerdictsOfTheServer)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(kAccountA);
    auto* screen = Open<CUser1103Dlg>(1103);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60001) == L"23,450"; }));
    test::MessageBoxCapture boxes;
    struct Case {
        std::int32_t result;
        const char* message;
        std::size_t length;
        const wchar_t* told;
    } cases[] = {
        {2, "", sizeof(point_exchange_reply), L"포인트환전 실패하였습니다."},
        {4, "", sizeof(point_exchange_reply), L"권한이 없습니다."},
        {2, "ERR-31", sizeof(point_exchange_reply), L"ERR-31"},
        {9, "", sizeof(point_exchange_reply), L"결과값이 잘못되었습니다."},
        {1, "", 30, L"데이터 요청에 실패하였습니다."}, // cut short: nothing of it is read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        point_exchange_reply r{};
        r.type = PKT_POINT_EXCHANGE_RES;
        r.key = screen->RequesterKey();
        r.result = c.result;
        std::strncpy(r.message, c.message, sizeof r.message - 1);
        auto bytes = Bytes(r);
        bytes.resize(c.length);
        ::EnableWindow(screen->GetDlgItem(60620)->GetSafeHwnd(), FALSE);
        screen->m_editExchange.SetWindowText(L"10,000");
        const int before = boxes.Count();
        Post(*screen, UM_POINT_EXCHANGE_REPLY, bytes);
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == before + 1; }));
        EXPECT_EQ(boxes.LastText(), c.told);
        EXPECT_TRUE(screen->GetDlgItem(60620)->IsWindowEnabled());
        if (c.length == sizeof(point_exchange_reply)) {
            EXPECT_EQ(Text(*screen, 60002), L"");
        }
    }
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_POINT_QUERY_REQ), 1u) << "only a success queries again";

    // A refused query shows no balance.
    point_query_reply q{};
    q.type = PKT_POINT_QUERY_RES;
    q.key = screen->RequesterKey();
    q.result = 4;
    q.points = 0;
    Post(*screen, UM_POINT_QUERY_REPLY, Bytes(q));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"권한이 없습니다."; }));
    EXPECT_EQ(Text(*screen, 60001), L"");
}

} // namespace
