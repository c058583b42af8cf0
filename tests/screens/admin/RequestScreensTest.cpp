// Deposit requests 1405 and withdrawal requests 1406: lists, paging, ticking, processing, the
// replies' row updates and the pushes of new requests.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1405Dlg.h"
#include "screens/admin/Admin1406Dlg.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "tools/testserver/CustomerMonth.h"

#include <atomic>
#include <ctime>
#include <thread>

namespace admintest {
namespace {

std::string Today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_s(&tm, &t);
    char day[9];
    std::strftime(day, sizeof day, "%Y%m%d", &tm);
    return day;
}

tag_pk_admin_deposit_list DepositRow(std::uint32_t number, std::uint32_t kind, std::int64_t amount,
                                     std::uint32_t state = 3, const char* user = "cust001")
{
    tag_pk_admin_deposit_list r{};
    r.number = number;
    PutText(r.user_id, user);
    PutText(r.name, "kim");
    PutText(r.account, "100051000001");
    PutText(r.applied, "2026-12-27");
    r.kind = kind;
    PutText(r.bank, "bank");
    PutText(r.deposit_account, "301-0099-1001");
    PutText(r.depositor, "kim");
    r.requested = amount;
    r.state = state;
    return r;
}

class RequestScreens : public AdminScreens {
protected:
    // Answers request 76 with `rows` (any page) from now on.
    void ScriptDeposits(std::vector<tag_pk_admin_deposit_list> rows)
    {
        server.SetSessionResponder(PKT_ADMIN_DEPOSIT_LIST_REQ,
                                   [rows](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                       return std::vector<Bytes>{ListOf(PKT_ADMIN_DEPOSIT_LIST_RES, p.Key(), 1, rows)};
                                   });
    }
    // Accepts every request 78 from now on.
    void AcceptUpdates()
    {
        server.SetSessionResponder(PKT_ADMIN_DEPOSIT_UPDATE_REQ,
                                   [](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                       admin_deposit_update_reply r{};
                                       r.type = PKT_ADMIN_DEPOSIT_UPDATE_RES;
                                       r.key = p.Key();
                                       std::memcpy(&r.number, p.bytes.data() + 8, 4);
                                       std::memcpy(&r.amount, p.bytes.data() + 16, 8);
                                       std::memcpy(&r.action, p.bytes.data() + 24, 4);
                                       r.result = 1;
                                       PutText(r.processed, "2026-12-27 10:00:00");
                                       return std::vector<Bytes>{BytesOf(r)};
                                   });
    }
    CAdmin1405Dlg* Open1405(std::size_t rows)
    {
        const std::size_t before = RequestCount(PKT_ADMIN_DEPOSIT_LIST_REQ);
        menuWnd.OpenTypedNumber(L"1405");
        auto* s = OpenScreenOf<CAdmin1405Dlg>(1405);
        if (!s)
            return nullptr;
        WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ, before + 1);
        test::PumpUntil([&] { return s->m_Grid.GetRowCount() == static_cast<int>(rows) + 1; });
        return s;
    }
};

TEST_F(RequestScreens, DepositListOpensWithTodayForEveryoneAndPagesBy150)
{
    LogIn();
    std::vector<tag_pk_admin_deposit_list> page;
    for (std::uint32_t i = 0; i < 150; ++i)
        page.push_back(DepositRow(100 + i, 32, 1000000));
    ScriptDeposits(page);
    auto* s = Open1405(150);
    ASSERT_NE(s, nullptr);
    auto sent = WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 59u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 4), s->RequesterKey());
    EXPECT_EQ(TextAt(*sent, 8, 21), "") << "전체 sends no administrator";
    EXPECT_EQ(At<std::uint32_t>(*sent, 29), 4u);
    EXPECT_EQ(TextAt(*sent, 33, 9), Today());
    EXPECT_EQ(TextAt(*sent, 42, 9), Today());
    EXPECT_EQ(At<std::uint32_t>(*sent, 51), 1u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 55), 150u);
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled()) << "a full page enables 다음";
    EXPECT_EQ(s->m_Grid.GetHighlightedRow(), 1);
    EXPECT_EQ(s->m_Grid.GetCellText(1, 6), L"추가입금");
    EXPECT_EQ(s->m_Grid.GetCellText(1, 10), L"1,000,000");
    EXPECT_EQ(s->m_Grid.GetCellText(1, 4), L"100051000001 (국내)");
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");

    // The administrator combo: "전체" first, then the back office's administrators.
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_comboAdmin.GetCount() > 1; }));
    EXPECT_EQ(s->m_comboAdmin.GetLBText(0), L"전체");
    EXPECT_EQ(s->m_comboAdmin.GetLBText(1), L"admin01");

    // The next page appends; 149 rows disable 다음 and highlight the first new row.
    page.pop_back();
    ScriptDeposits(page);
    test::Click(s->GetDlgItem(60590));
    auto next = WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(At<std::uint32_t>(*next, 51), 2u);
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() == 300; }));
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_Grid.GetHighlightedRow(), 151);

    // Picking an administrator queries for that one alone.
    test::SelectComboItem(&s->m_comboAdmin, 2);
    auto one = WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ, 3);
    ASSERT_TRUE(one);
    EXPECT_EQ(TextAt(*one, 8, 21), "admin02");
    EXPECT_EQ(At<std::uint32_t>(*one, 51), 1u);
}

TEST_F(RequestScreens, ProcessingSendsTheTickedRowsWithTheirAmountsWhole)
{
    LogIn();
    ScriptDeposits({DepositRow(11, 31, 300000), DepositRow(12, 32, 400000), DepositRow(13, 32, 5000000000LL),
                    DepositRow(14, 31, 10000, 1)});
    auto* s = Open1405(4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_Grid.GetCellText(4, 1), L"-1") << "a processed request has no box";
    for (int row : {1, 2, 3})
        ClickCheckBox(s->m_Grid, row, 1);
    EXPECT_EQ(s->m_Grid.GetCellText(1, 11), L"300,000") << "ticking fills the requested amount";
    EXPECT_EQ(s->m_Grid.GetCellText(3, 11), L"5,000,000,000");
    s->m_Grid.SetCellText(2, 11, L"0"); // the user typed nothing was received
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60730));
    ASSERT_GE(boxes.Count(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, L"선택 3건, 실 입금액 합계 5,000,300,000원\n입금처리를 하시겠습니까?");
    EXPECT_EQ(boxes.Shown()[1].text, L"실 입금액을 기입하세요.");
    auto first = WaitRequest(PKT_ADMIN_DEPOSIT_UPDATE_REQ, 1);
    auto second = WaitRequest(PKT_ADMIN_DEPOSIT_UPDATE_REQ, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->bytes.size(), 28u);
    EXPECT_EQ(At<std::uint32_t>(*first, 8), 11u);
    EXPECT_EQ(At<std::uint32_t>(*first, 12), 31u);
    EXPECT_EQ(At<std::int64_t>(*first, 16), 300000);
    EXPECT_EQ(At<std::uint32_t>(*first, 24), 1u);
    EXPECT_EQ(At<std::uint32_t>(*second, 8), 13u);
    EXPECT_EQ(At<std::int64_t>(*second, 16), 5000000000LL);
    EXPECT_EQ(RequestCount(PKT_ADMIN_DEPOSIT_UPDATE_REQ), 2u);
    // The scripted rows are unknown to the back office: its refusal text is shown.
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() >= 4; }));
    EXPECT_EQ(boxes.LastText(), L"신청 내역이 없습니다.");
    const auto log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[0].find(L"관리자 admin01 [1405] 입금처리 번호 11"), std::wstring::npos) << log[0];
}

TEST_F(RequestScreens, NothingTickedIsToldAndTheQuestionCountsAndSumsTheTickedRows)
{
    LogIn();
    ScriptDeposits({DepositRow(31, 31, 300000), DepositRow(32, 32, 400000), DepositRow(33, 32, 1250000)});
    auto* s = Open1405(3);
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDNO);
    const struct {
        int button;
        const wchar_t* untold;
        const wchar_t* question;
    } actions[] = {
        {60730, L"입금처리할 항목을 선택하세요.", L"선택 2건, 실 입금액 합계 1,000,000원\n입금처리를 하시겠습니까?"},
        {9965, L"신청취소할 항목을 선택하세요.", L"선택 2건, 입금신청액 합계 1,550,000원\n신청취소를 하시겠습니까?"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.button);
        const int before = boxes.Count();
        test::Click(s->GetDlgItem(a.button));
        ASSERT_EQ(boxes.Count(), before + 1) << "nothing ticked is said";
        EXPECT_EQ(boxes.LastText(), a.untold);
        EXPECT_EQ(boxes.Shown().back().caption, L"입금신청현황");
        EXPECT_EQ(s->m_staticLog.GetWindowText(), CString(L" ") + a.untold);
    }
    ClickCheckBox(s->m_Grid, 1, 1);
    ClickCheckBox(s->m_Grid, 3, 1);
    s->m_Grid.SetCellText(3, 11, L"700,000"); // received less than asked
    for (const auto& a : actions) {
        SCOPED_TRACE(a.button);
        test::Click(s->GetDlgItem(a.button));
        EXPECT_EQ(boxes.LastText(), a.question);
    }
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_ADMIN_DEPOSIT_UPDATE_REQ), 0u) << "No sends nothing";

    // Every ticked request accepted: the rows are marked at once, then the list is asked again
    // and its answer says what was done.
    AcceptUpdates();
    const std::size_t lists = RequestCount(PKT_ADMIN_DEPOSIT_LIST_REQ);
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60730));
    auto second = WaitRequest(PKT_ADMIN_DEPOSIT_UPDATE_REQ, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(At<std::int64_t>(*second, 16), 700000);
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ, lists + 1)) << "asked again once both are answered";
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_staticLog.GetWindowText() == L" 입금처리 되었습니다."; }));
    EXPECT_EQ(s->m_Grid.GetRowCount(), 4);
    EXPECT_EQ(RequestCount(PKT_ADMIN_DEPOSIT_LIST_REQ), lists + 1);
}

TEST_F(RequestScreens, ProcessedRequestsOfTheBackOfficeComeBackDone)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1405");
    auto* s = OpenScreenOf<CAdmin1405Dlg>(1405);
    ASSERT_NE(s, nullptr);
    CGridCtrl& g = s->m_Grid;
    ASSERT_TRUE(test::PumpUntil(
        [&] { return g.GetRowCount() > 3 && s->m_staticLog.GetWindowText() == L" 조회가 완료되었습니다."; }));
    std::vector<std::wstring> numbers;
    for (int r = 1; r < g.GetRowCount() && numbers.size() < 2; ++r)
        if (g.GetCellText(r, 1) == L"0" && (g.GetCellText(r, 6) == L"신규입금" || g.GetCellText(r, 6) == L"추가입금")) {
            ClickCheckBox(g, r, 1);
            numbers.push_back(g.GetCellText(r, 0));
        }
    ASSERT_EQ(numbers.size(), 2u);
    const std::size_t lists = RequestCount(PKT_ADMIN_DEPOSIT_LIST_REQ);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60730));
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ, lists + 1));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_staticLog.GetWindowText() == L" 입금처리 되었습니다."; }));
    EXPECT_EQ(boxes.Count(), 1) << "only the question";
    for (const std::wstring& n : numbers) {
        int row = -1;
        for (int r = 1; r < g.GetRowCount(); ++r)
            row = g.GetCellText(r, 0) == n ? r : row;
        ASSERT_GT(row, 0) << n;
        EXPECT_EQ(g.GetCellText(row, 1), L"-1") << n;
        EXPECT_EQ(g.GetCellText(row, 12), L"처리완료") << n;
    }
}

TEST_F(RequestScreens, ACancelStopsAtAnExOfficioRowAndAnAcceptedOneUpdatesTheRow)
{
    LogIn();
    ScriptDeposits({DepositRow(21, 32, 100000), DepositRow(22, 33, 200000), DepositRow(23, 31, 300000)});
    AcceptUpdates();
    auto* s = Open1405(3);
    ASSERT_NE(s, nullptr);
    ClickCheckBox(s->m_Grid, 0, 1); // the heading box ticks every row with a box
    for (int row : {1, 2, 3})
        EXPECT_EQ(s->m_Grid.GetCellText(row, 1), L"1") << row;
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(9965));
    EXPECT_EQ(boxes.LastText(), L"입금신청구분이 잘못되었습니다.");
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_DEPOSIT_UPDATE_REQ));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetCellText(1, 12) == L"신청취소"; }));
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_ADMIN_DEPOSIT_UPDATE_REQ), 1u) << "the rows after the bad one are not sent";
    EXPECT_EQ(s->m_Grid.GetCellText(1, 1), L"-1");
    EXPECT_EQ(s->m_Grid.GetCellText(1, 13), L"2026-12-27 10:00:00");
    EXPECT_EQ(s->m_Grid.GetCellText(3, 1), L"1") << "an unsent row keeps its tick";
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 신청취소 되었습니다.");
    EXPECT_EQ(RequestCount(PKT_ADMIN_DEPOSIT_LIST_REQ), 1u) << "a stopped batch keeps the list as it stands";
}

TEST_F(RequestScreens, PushesAlertEveryOpenScreenOnItsOwnThreadAndAQueryClearsIt)
{
    LogIn();
    auto* a = Open1405(0);
    ASSERT_NE(a, nullptr);
    menuWnd.OpenTypedNumber(L"1405");
    menuWnd.OpenTypedNumber(L"1406");
    auto* w = OpenScreenOf<CAdmin1406Dlg>(1406);
    ASSERT_NE(w, nullptr);
    auto* b = OpenScreenOf<CAdmin1405Dlg>(1405);
    ASSERT_NE(b, a);
    test::PumpPending();
    EXPECT_FALSE(w->m_Frame.Alert());
    office->FileRequests();
    ASSERT_TRUE(test::PumpUntil([&] { return a->m_Frame.Alert() && b->m_Frame.Alert() && w->m_Frame.Alert(); }));
    EXPECT_EQ(b->m_staticLog.GetWindowText(), L" 입금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.");
    EXPECT_EQ(w->m_staticLog.GetWindowText(), L" 출금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.");
    {
        std::lock_guard l(lock);
        ASSERT_EQ(sounds.size(), 2u) << "one sound per open 1405";
        EXPECT_NE(sounds[0].find(L"Sound\\Deposit(Alarm).wav"), std::wstring::npos);
    }
    test::Click(w->GetDlgItem(60005));
    EXPECT_FALSE(w->m_Frame.Alert());
}

TEST_F(RequestScreens, PushesWhileScreensOpenAndCloseNeverHang)
{
    LogIn();
    std::atomic<bool> stop{false};
    std::thread pusher([&] {
        while (!stop)
            office->FileRequests();
    });
    for (int i = 0; i < 15; ++i) {
        menuWnd.OpenTypedNumber(i % 2 ? L"1406" : L"1405");
        test::PumpPending();
        g_pGlobal->CloseAllScreens();
    }
    stop = true;
    pusher.join();
    test::PumpPending();
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
}

TEST_F(RequestScreens, WithdrawalsTransferTheTickedRowsAndShowNoBankForATransfer)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1406");
    auto* s = OpenScreenOf<CAdmin1406Dlg>(1406);
    ASSERT_NE(s, nullptr);
    test::SelectComboItem(&s->m_comboGugun, 1); // 처리전
    auto sent = WaitRequest(PKT_ADMIN_WITHDRAW_LIST_REQ, 2);
    ASSERT_TRUE(sent);
    EXPECT_EQ(At<std::uint32_t>(*sent, 29), 3u);
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() > 3; }));
    for (int r = 1; r < s->m_Grid.GetRowCount(); ++r)
        if (s->m_Grid.GetCellText(r, 6) == L"대체출금") {
            EXPECT_EQ(s->m_Grid.GetCellText(r, 7), L"") << r;
        }
    ClickCheckBox(s->m_Grid, 1, 1);
    ClickCheckBox(s->m_Grid, 2, 1);
    const std::wstring first = s->m_Grid.GetCellText(1, 0), second = s->m_Grid.GetCellText(2, 0);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(10080));
    EXPECT_EQ(boxes.Shown().at(0).text, L"이체처리를 하시겠습니까?");
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_WITHDRAW_UPDATE_REQ, 2));
    ASSERT_TRUE(test::PumpUntil(
        [&] { return s->m_Grid.GetCellText(1, 12) == L"처리완료" && s->m_Grid.GetCellText(2, 12) == L"처리완료"; }));
    EXPECT_EQ(s->m_Grid.GetCellText(2, 1), L"-1");
    for (const auto& w : office->Withdrawals())
        if (std::to_wstring(w.number) == first || std::to_wstring(w.number) == second) {
            EXPECT_EQ(w.state, 1u);
        }
}

TEST_F(RequestScreens, ACustomersOwnRequestsAlertAndHeadTheLists)
{
    // demo01 files a deposit on 1401 and a withdrawal on 1403 through the customer month.
    testserver::CCustomerMonth month(server);
    month.SetRequestSink([this](const testserver::CCustomerMonth::Filed& f) { office->FileCustomerRequest(f); });
    LogIn();
    auto* d = Open1405(0);
    ASSERT_NE(d, nullptr);
    menuWnd.OpenTypedNumber(L"1406");
    auto* w = OpenScreenOf<CAdmin1406Dlg>(1406);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return w->m_Grid.GetRowCount() > 1; }));

    const testserver::Login demo{"demo01", 54, 0};
    deposit_apply_request in{};
    in.type = PKT_DEPOSIT_APPLY_REQ;
    PutText(in.account, "100051000000");
    PutText(in.text1, "301-0099-1001");
    PutText(in.text2, "demo");
    in.amount = 2345678;
    testserver::Packet deposit;
    deposit.bytes = BytesOf(in);
    ASSERT_EQ(At<std::int32_t>(testserver::Packet{month.AnswerDepositApply(demo, deposit).at(0)}, 8), 1);
    withdraw_apply_request out{};
    out.type = PKT_WITHDRAW_APPLY_REQ;
    PutText(out.account, "100051000002");
    PutText(out.bank_account, "123-45-678901");
    out.amount = 1000000;
    testserver::Packet withdrawal;
    withdrawal.bytes = BytesOf(out);
    ASSERT_EQ(At<std::int32_t>(testserver::Packet{month.AnswerWithdrawApply(demo, withdrawal).at(0)}, 8), 1);

    ASSERT_TRUE(test::PumpUntil([&] { return d->m_Frame.Alert() && w->m_Frame.Alert(); }));
    for (CWnd* screen : {static_cast<CWnd*>(d), static_cast<CWnd*>(w)})
        test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] {
        return d->m_Grid.GetRowCount() > 1 && d->m_Grid.GetCellText(1, 2) == L"demo01" && w->m_Grid.GetRowCount() > 1 &&
               w->m_Grid.GetCellText(1, 2) == L"demo01";
    }));
    EXPECT_EQ(d->m_Grid.GetCellText(1, 4), L"100051000000 (국내)");
    EXPECT_EQ(d->m_Grid.GetCellText(1, 10), L"2,345,678");
    EXPECT_EQ(d->m_Grid.GetCellText(1, 12), L"처리중");
    EXPECT_EQ(d->m_Grid.GetCellText(1, 1), L"0") << "its box may be ticked";
    EXPECT_EQ(w->m_Grid.GetCellText(1, 4), L"100051000002 (국내)");
    EXPECT_EQ(w->m_Grid.GetCellText(1, 10), L"1,000,000");
    EXPECT_EQ(w->m_Grid.GetCellText(1, 12), L"처리중");
}

TEST_F(RequestScreens, ACustomerGetsNoScreenAndTheServerRefusesACustomersConnection)
{
    g_pGlobal->m_nLoginKind = 54;
    {
        test::MessageBoxCapture boxes;
        menuWnd.OpenTypedNumber(L"1405");
        EXPECT_EQ(boxes.LastText(), L"1405 화면을 찾을 수 없습니다.");
    }
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    // A customer's connection asking the back office anyway gets "no right".
    LogIn("demo01", "demo1234");
    g_pGlobal->m_nLoginKind = 55;
    auto* s = Open1405(0);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_DEPOSIT_LIST_REQ));
    test::PumpUntil([&] { return false; }, 300);
    EXPECT_EQ(s->m_Grid.GetRowCount(), 1);
}

TEST_F(RequestScreens, MinimizeKeepsTheRectangleAndEscapeLeavesTheScreenOpen)
{
    LogIn();
    auto* s = Open1405(0);
    ASSERT_NE(s, nullptr);
    RECT before{};
    s->GetWindowRect(&before);
    s->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    CProcessControl* e = g_pGlobal->FindOpenScreen(s->RequesterKey());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_bMinimized, 1);
    EXPECT_EQ(e->m_rcRestore.left, before.left);
    EXPECT_EQ(e->m_rcRestore.bottom, before.bottom);
    s->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(e->m_bMinimized, 0);
    test::PressKey(s->GetDlgItem(60005), VK_ESCAPE);
    test::PumpPending();
    EXPECT_EQ(OpenScreenOf<CAdmin1405Dlg>(1405), s);
}

} // namespace
} // namespace admintest
