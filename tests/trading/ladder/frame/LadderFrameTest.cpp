// The ladder screens' frame driven through the real menu window as its host, with a test panel
// of real grids: opening, tabs, the drain, stop orders, replies, layout modes and the close.
#include "LadderFrameFixture.h"

#include "LadderPushBuilders.h"
#include "trading/ladder/frame/LadderNotice.h"
#include "shell/app/ProgramServices.h"
#include "core/market/MarketContext.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ladder_test;

namespace {

template <class T> void PostRecord(HWND wnd, UINT message, const T& record, std::size_t length = sizeof(T))
{
    std::uint8_t* copy =
        MakePacketCopy(reinterpret_cast<const std::uint8_t*>(&record), static_cast<std::uint32_t>(length));
    ::PostMessageW(wnd, message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(length));
}

POINT CellCentre(CGridCtrl& grid, int row, int col)
{
    RECT r{};
    grid.GetCellRect(row, col, r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class LadderFrameTest : public LadderSession {
protected:
    CVEXAL1201Dlg* Open() { return LadderSession::Open<CVEXAL1201Dlg>(1201); }
};

TEST_F(LadderFrameTest, OpensOnTheFirstFuturesWithItsTabsAndBuildsItsLadder)
{
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(boxes.Count(), 0);
    const std::string code = g_pGlobal->m_pMasterCode->GetDefaultDomesticCode();
    EXPECT_EQ(frame->GetCurrentCode(), code);
    EXPECT_EQ(g_pGlobal->GetScreenCodes(frame->RequesterKey(), CodeRole::Current), std::vector<std::string>{code});
    EXPECT_EQ(Log().started, 1);

    // Three tabs; the page of the code's product got it, the others were cleared.
    CTabCtrl* tabs = static_cast<CTabCtrl*>(frame->GetDlgItem(61050));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetItemCount(), 3);
    EXPECT_EQ(tabs->GetItemText(0), L"선옵");
    EXPECT_EQ(tabs->GetItemText(2), L"미니");
    EXPECT_EQ(Pages().selected, std::vector<std::string>{code});

    // The full ladder of the day, built once; the status line asks the user to wait.
    TestFramePanel& panel = PanelOf(*frame);
    EXPECT_EQ(frame->ThreadState().GetLadderMode(), 1);
    EXPECT_GT(panel.ladder.GetRowCount(), 100);
    EXPECT_FALSE(panel.ladder.GetCellText(1, 3).empty());
    EXPECT_EQ(panel.GetDlgItem(IDC_LADDER_STATUS)->GetWindowText(), L" 조회중 입니다...");

    // After a code is marked on tab 2 the first tab reads "지수".
    frame->MarkTab(2);
    EXPECT_EQ(tabs->GetItemText(0), L"지수");
    EXPECT_EQ(tabs->GetItemText(2), L"미니*");

    // The close leaves the registry and frees the screen.
    const std::uint32_t key = frame->RequesterKey();
    frame->SendMessageW(WM_CLOSE);
    test::PumpPending();
    EXPECT_EQ(g_pGlobal->FindOpenScreen(key), nullptr);
    EXPECT_EQ(menuWnd.m_nOpenCount, 0);
}

TEST_F(LadderFrameTest, PushesFillTheLadderAndATradeThroughAStopFiresItOnce)
{
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    TestFramePanel& panel = PanelOf(*frame);
    const std::string code = frame->GetCurrentCode();
    const tag_pk_mastercode* record = g_pGlobal->m_pMasterCode->FindRecord(code.c_str());
    ASSERT_NE(record, nullptr);
    const double last = record->current_price;
    const double tick = StepPriceByTicks(code.c_str(), 1, last) - last;

    CLadderIntake& intake = frame->RealtimeIntake();
    auto price = Price(code, last, last);
    auto depth = Depth(code, last + tick, tick, 5, 50);
    intake.PutLatestJob2(kPushJobPrice, price.data(), static_cast<std::uint32_t>(price.size()));
    intake.PutLatestJob(kPushJobDepth, depth.data(), static_cast<std::uint32_t>(depth.size()));
    auto trade = Ticks(code, {{"090001", 3, last, '1'}});
    intake.EnqueueJob(kPushJobTicks, trade.data(), static_cast<std::uint32_t>(trade.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return !panel.ticks.GetCellText(1, 1).empty(); }));
    // Totals, the best ask's quantity on its row and the trade in the tick list.
    EXPECT_EQ(panel.totals.GetCellText(0, 4), L"100");
    const int askRow = panel.FindPriceRow(last + tick);
    ASSERT_GT(askRow, 0);
    EXPECT_EQ(panel.ladder.GetCellText(askRow, 2), L"10");
    EXPECT_EQ(panel.ticks.GetCellText(1, 2), L"3");
    EXPECT_EQ(Log().stopChecks, 1) << "once per trade-tick job";

    // A buy stop two ticks above the market, from a double-click in column 6.
    const int stopRow = panel.FindPriceRow(last + 2 * tick);
    ASSERT_GT(stopRow, 0);
    frame->SendMessageW(UM_GRID2004_DBLCLK, 6, stopRow);
    ASSERT_EQ(panel.book.Count(), 1);
    EXPECT_EQ(panel.ladder.GetCellText(stopRow, 6), L"1");
    // A click on the current price is refused.
    frame->SendMessageW(UM_GRID2004_DBLCLK, 0, panel.FindPriceRow(last));
    EXPECT_EQ(panel.book.Count(), 1);
    EXPECT_EQ(boxes.LastText(), L"현재가에는 Stop 주문을 실행할 수 없습니다.");

    // Depth and price pushes never fire it; the trade that reaches it fires it once. No server
    // is connected, so the order is reported as not sent.
    auto up = Price(code, last + 2 * tick, last);
    intake.PutLatestJob2(kPushJobPrice, up.data(), static_cast<std::uint32_t>(up.size()));
    test::PumpUntil([] { return false; }, 120);
    EXPECT_EQ(panel.book.Count(), 1);
    auto through = Ticks(code, {{"090002", 1, last + 2 * tick, '1'}, {"090003", 1, last + 3 * tick, '1'}});
    intake.EnqueueJob(kPushJobTicks, through.data(), static_cast<std::uint32_t>(through.size()));
    intake.EnqueueJob(kPushJobTicks, through.data(), static_cast<std::uint32_t>(through.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return panel.book.Count() == 0; }));
    test::PumpUntil([] { return false; }, 120);
    EXPECT_EQ(panel.ladder.GetCellText(stopRow, 6), L"");
    EXPECT_EQ(panel.GetDlgItem(IDC_LADDER_STATUS)->GetWindowText(), L" Stop 주문이 전송되지 않았습니다.");
}

TEST_F(LadderFrameTest, RepliesAreReadOnlyWhenWholeAndForThisScreen)
{
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    TestFramePanel& panel = PanelOf(*frame);
    const std::wstring account = g_pGlobal->m_pVirtualAccount->GetAccountNumber(0);
    frame->SetAccountText(account);

    account_auth_reply auth{};
    auth.type = 8;
    auth.key = frame->RequesterKey();
    std::memcpy(auth.account, frame->GetAccountNumber().data(), frame->GetAccountNumber().size());
    auth.result = 16;
    auth.wrong_count = 3;
    PostRecord(frame->GetSafeHwnd(), UM_ACCOUNT_AUTH_REPLY, auth, sizeof auth - 4); // short: dropped
    test::PumpPending();
    EXPECT_EQ(boxes.Count(), 0);
    panel.SetDlgItemText(IDC_LADDER_PASSWORD, L"1234");
    PostRecord(frame->GetSafeHwnd(), UM_ACCOUNT_AUTH_REPLY, auth);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(panel.GetDlgItem(IDC_LADDER_PASSWORD)->GetWindowText(), L"") << "the typed password goes";
    EXPECT_EQ(boxes.LastText(), L"비밀번호 오류 : 3회");
    EXPECT_EQ(boxes.Shown().back().caption, L"호가클릭 주문");
    EXPECT_FALSE(frame->IsAccountPasswordKnown());

    auth.result = 1;
    PostRecord(frame->GetSafeHwnd(), UM_ACCOUNT_AUTH_REPLY, auth);
    ASSERT_TRUE(test::PumpUntil([&] { return frame->IsAccountPasswordKnown(); }));
    EXPECT_EQ(Log().updates, std::vector<int>{UPDATE_ACCOUNT_VERIFIED});

    ladder_code_query_reply counts{};
    counts.type = 25;
    counts.key = frame->RequesterKey();
    std::memcpy(counts.account, frame->GetAccountNumber().data(), frame->GetAccountNumber().size());
    std::memcpy(counts.code, frame->GetCurrentCode().data(), frame->GetCurrentCode().size());
    counts.count1 = 1234;
    counts.count2 = -5;
    PostRecord(frame->GetSafeHwnd(), UM_LADDER_CODE_QUERY_REPLY, counts);
    ASSERT_TRUE(test::PumpUntil([&] { return !panel.account.GetCellText(1, 5).empty(); }));
    EXPECT_EQ(panel.account.GetCellText(1, 5), L"1,234");
    EXPECT_EQ(panel.account.GetCellText(2, 5), L"0") << "a negative count shows 0";
}

TEST_F(LadderFrameTest, LayoutModesSystemCommandsAndTheStopQuestionOnClose)
{
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    RECT before{}, after{};
    frame->GetWindowRect(&before);
    frame->SendMessageW(UM_LADDER_LAYOUT_1201, 0, 0);
    frame->GetWindowRect(&after);
    EXPECT_EQ(frame->GetTabAreaMode(), 1);
    EXPECT_EQ((before.right - before.left) - (after.right - after.left), 184);
    MINMAXINFO info{};
    frame->SendMessageW(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, (before.right - before.left) - 184);
    frame->SendMessageW(UM_LADDER_LAYOUT_1201, 0, 0);
    EXPECT_EQ(frame->GetTabAreaMode(), 2);

    frame->SendMessageW(UM_LADDER_LAYOUT_1201, 1, 1);
    frame->GetWindowRect(&after);
    EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 170);
    frame->SendMessageW(UM_LADDER_LAYOUT_1201, 7, 1);
    EXPECT_EQ(boxes.LastText(), L"잘못된 접근입니다.");

    // "항상 위" in the system menu turns always-on-top on and off.
    HMENU menu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
    ASSERT_NE(::GetMenuState(menu, IDM_LADDER_TOPMOST_ON, MF_BYCOMMAND), static_cast<UINT>(-1));
    frame->SendMessageW(WM_SYSCOMMAND, IDM_LADDER_TOPMOST_ON, 0);
    EXPECT_TRUE(frame->IsTopmost());
    EXPECT_NE(::GetWindowLongW(frame->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, IDM_LADDER_TOPMOST_OFF, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"항상 위(끄기)");
    frame->SendMessageW(WM_SYSCOMMAND, IDM_LADDER_TOPMOST_OFF, 0);
    EXPECT_FALSE(frame->IsTopmost());

    // With a stop held, No keeps the screen running; Yes closes it.
    TestFramePanel& panel = PanelOf(*frame);
    auto price = Price(frame->GetCurrentCode(), 350.0, 350.0);
    frame->RealtimeIntake().PutLatestJob2(kPushJobPrice, price.data(), static_cast<std::uint32_t>(price.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return frame->GetCurrentPrice() > 0; }));
    const int row = panel.FindPriceRow(StepPriceByTicks(frame->GetCurrentCode().c_str(), 2, frame->GetCurrentPrice()));
    ASSERT_GT(row, 0);
    frame->SendMessageW(UM_GRID2004_DBLCLK, 6, row);
    ASSERT_EQ(panel.book.Count(), 1);
    const std::uint32_t key = frame->RequesterKey();
    boxes.Answer(IDNO);
    frame->SendMessageW(WM_SYSCOMMAND, SC_CLOSE, 0);
    test::PumpPending();
    ASSERT_NE(g_pGlobal->FindOpenScreen(key), nullptr);
    EXPECT_FALSE(frame->RealtimeIntake().IsRealtimeStopped());
    boxes.Answer(IDYES);
    frame->SendMessageW(WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return g_pGlobal->FindOpenScreen(key) == nullptr; }));
}

TEST_F(LadderFrameTest, ADragMessageOfAnyOtherShapeModifiesNothing)
{
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessageW(UM_GRID2004_DROP_MOVE, 1, static_cast<LPARAM>(3 | (5 << 16)));
    EXPECT_EQ(Log().modifies, (std::vector<std::tuple<int, int, int>>{{1, 3, 5}}));
    // What the grid posted before: two heap addresses. Never followed, never freed.
    int cols[2] = {1, 1}, rows[2] = {3, 5};
    frame->SendMessageW(UM_GRID2004_DROP_MOVE, reinterpret_cast<WPARAM>(cols), reinterpret_cast<LPARAM>(rows));
    EXPECT_EQ(Log().modifies.size(), 1u);
}

TEST_F(LadderFrameTest, NoPanelClassNoScreen)
{
    ClearLadderPlugins();
    test::MessageBoxCapture boxes;
    menuWnd.OpenTypedNumber(L"1201");
    EXPECT_TRUE(g_pGlobal->GetScreenKeys(1201).empty());
}

TEST_F(LadderFrameTest, TheOverseasLadderTakesMultiTradePushesNewestOnTop)
{
    CVEXAL2101Dlg* frame = LadderSession::Open<CVEXAL2101Dlg>(2101);
    ASSERT_NE(frame, nullptr);
    TestFramePanel& panel = PanelOf(*frame);
    const std::string code = frame->GetCurrentCode();
    ASSERT_FALSE(code.empty());
    const tag_pk_mastercode* record = g_pGlobal->m_pMasterCode->FindRecord(code.c_str());
    ASSERT_NE(record, nullptr);
    const double p = record->current_price;
    auto price = Price(code, p, p);
    frame->RealtimeIntake().PutLatestJob2(kPushJobPrice, price.data(), static_cast<std::uint32_t>(price.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return frame->GetCurrentPrice() > 0; }));

    // Three trades in one push, newest first: rows 1 to 3 of a 50-row list, the newest price last.
    const double p1 = StepPriceByTicks(code.c_str(), 1, p), p2 = StepPriceByTicks(code.c_str(), 2, p);
    auto push = Ticks(code, {{"100003", 7, p2, '2'}, {"100002", 8, p1, '2'}, {"100001", 9, p, '1'}});
    frame->RealtimeIntake().EnqueueJob(kPushJobTicks, push.data(), static_cast<std::uint32_t>(push.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return panel.ticks.GetCellText(1, 0) == L"10:00:03"; }));
    EXPECT_EQ(panel.ticks.GetCellText(2, 0), L"10:00:02");
    EXPECT_EQ(panel.ticks.GetCellText(3, 0), L"10:00:01");
    EXPECT_EQ(panel.ticks.GetCellText(1, 2), L"7");
    EXPECT_EQ(panel.ticks.GetRowCount(), 51) << "fifty rows under the heading";
    EXPECT_DOUBLE_EQ(frame->GetCurrentPrice(), p2);
}

TEST_F(LadderFrameTest, OverseasPagesShowTheTermsOfTheirCode)
{
    SetLadderTabPages(2101, {LadderTabClass<TestCrudePage>()});
    SetExchangeRate(1385.5);
    CVEXAL2101Dlg* frame = LadderSession::Open<CVEXAL2101Dlg>(2101);
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<TestCrudePage*>(frame->GetTabPage(0));
    ASSERT_NE(page, nullptr);
    CGridCtrl& grid = page->m_SpecGrid;
    ASSERT_EQ(grid.GetRowCount(), 15);
    struct Row {
        int row;
        const wchar_t* label;
        const wchar_t* value;
    };
    const Row rows[] = {
        {0, L"원환율(\\)", L"1,386"},          {1, L"거래소명", L"NYMEX"},         {2, L"기초상품", L"Crude Oil"},
        {3, L"증거금($)", L"6,500"},           {4, L"승수($)", L"1,000"},          {5, L"기준통화", L"USD"},
        {6, L"장시작일(현지)", L"2026/12/28"}, {8, L"장시작시간(한국)", L"08:00"}, {14, L"틱가치($)", L"10"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(grid.GetCellText(r.row, 0), r.label);
        EXPECT_EQ(grid.GetCellText(r.row, 1), r.value) << r.row;
    }
    EXPECT_FALSE(grid.GetCellText(13, 1).empty()) << "the tick size";
    SetExchangeRate(0);
}

TEST_F(LadderFrameTest, ASavedScreenReopensWithItsModesAndPresetsButNoVanishedCode)
{
    screen_layout_data row{};
    row.screen = 1201;
    std::memcpy(row.code, "KR4199W99999", 12); // a code the day no longer has
    row.blinkWidth = 1;                        // the tab area hidden
    row.priceType = 0;                         // the short ladder
    for (int i = 0; i < 15; ++i)
        row.quantityRows[i / 5][i % 5] = 100 + i;
    ScreenLayouts().push_back(row);
    ASSERT_EQ(menuWnd.OpenByLoginKind(1201, 0), 1);
    const auto keys = g_pGlobal->GetScreenKeys(1201);
    ASSERT_FALSE(keys.empty());
    auto* frame = dynamic_cast<CVEXAL1201Dlg*>(g_pGlobal->FindOpenScreen(keys.back())->m_pDialog);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetCurrentCode(), g_pGlobal->m_pMasterCode->GetDefaultDomesticCode());
    EXPECT_EQ(frame->GetTabAreaMode(), 1);
    EXPECT_FALSE(frame->GetDlgItem(61050)->IsWindowVisible());
    EXPECT_EQ(frame->ThreadState().GetLadderMode(), 0);
    TestFramePanel& panel = PanelOf(*frame);
    EXPECT_EQ(panel.ladder.GetRowCount(), panel.shortRows);
    EXPECT_EQ(panel.presets.GetCellText(0, 0), L"100");
    EXPECT_EQ(panel.presets.GetCellText(2, 4), L"114");

    // What it saves is what it shows.
    screen_layout_data saved{};
    frame->SaveLayoutValues(saved);
    EXPECT_STREQ(saved.code, frame->GetCurrentCode().c_str());
    EXPECT_EQ(saved.blinkWidth, 1);
    EXPECT_EQ(saved.priceType, 0);
    EXPECT_EQ(saved.quantityRows[1][2], 107);
}

TEST_F(LadderFrameTest, TheStopNotesShowOurPageAndACloseOnlyHidesThem)
{
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    CExplorer_argee::SetPageFolder(g_pGlobal->Paths().htmlFolder);
    CVEXAL1201Atnd notes;
    notes.ShowNotice(frame, frame->Services().Folders().html);
    ASSERT_TRUE(notes.GetSafeHwnd());
    EXPECT_TRUE(notes.IsShown());
    EXPECT_EQ(notes.View().GetShownTitle(), L"Stop 유의사항");
    EXPECT_NE(notes.View().GetShownText().Find(L"한 번 주문을 전송"), -1);
    notes.SendMessageW(WM_CLOSE);
    EXPECT_FALSE(notes.IsShown());
    EXPECT_TRUE(::IsWindow(notes.GetSafeHwnd())) << "hidden, not destroyed";
    EXPECT_FALSE(notes.IsWindowVisible());
    notes.ShowNotice(frame, frame->Services().Folders().html);
    EXPECT_TRUE(notes.IsWindowVisible());
    notes.DestroyWindow();
}

TEST_F(LadderFrameTest, AStopDraggedAlongItsColumnMovesAndDraggedOffItIsCancelled)
{
    InstallProgramServices(*g_pGlobal); // the grid finds its screen by key
    test::MessageBoxCapture boxes;
    CVEXAL1201Dlg* frame = Open();
    ASSERT_NE(frame, nullptr);
    TestFramePanel& panel = PanelOf(*frame);
    const std::string code = frame->GetCurrentCode();
    const double last = g_pGlobal->m_pMasterCode->FindRecord(code.c_str())->current_price;
    auto price = Price(code, last, last);
    auto trade = Ticks(code, {{"090001", 1, last, '1'}});
    frame->RealtimeIntake().PutLatestJob2(kPushJobPrice, price.data(), static_cast<std::uint32_t>(price.size()));
    frame->RealtimeIntake().EnqueueJob(kPushJobTicks, trade.data(), static_cast<std::uint32_t>(trade.size()));
    ASSERT_TRUE(test::PumpUntil([&] { return !panel.ticks.GetCellText(1, 1).empty(); }));

    const int lastRow = panel.FindPriceRow(last);
    const int from = lastRow - 3, to = lastRow - 5; // above the market: a buy stop
    frame->SendMessageW(UM_GRID2004_DBLCLK, 6, from);
    ASSERT_EQ(panel.book.Count(), 1);
    auto drag = [&](int r0, int c0, int r1, int c1) {
        const POINT a = CellCentre(panel.ladder, r0, c0), b = CellCentre(panel.ladder, r1, c1);
        ::SendMessageW(panel.ladder.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        ::SendMessageW(panel.ladder.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
        test::PumpPending();
    };
    drag(from, 6, to, 6);
    ASSERT_EQ(panel.book.Count(), 1);
    EXPECT_EQ(panel.book.CopyStops()[0].price, ParseNumberText(panel.ladder.GetCellText(to, 3)));
    EXPECT_EQ(panel.ladder.GetCellText(to, 6), L"1");
    EXPECT_EQ(panel.ladder.GetCellText(from, 6), L"");
    // Onto the current price: refused, the stop stays where it was.
    drag(to, 6, lastRow, 6);
    EXPECT_EQ(boxes.LastText(), L"현재가에는 Stop 주문을 실행할 수 없습니다.");
    EXPECT_EQ(panel.ladder.GetCellText(to, 6), L"1");
    // Off its column: cancelled.
    drag(to, 6, to, 3);
    EXPECT_EQ(panel.book.Count(), 0);
    RemoveProgramServices();
}

} // namespace
