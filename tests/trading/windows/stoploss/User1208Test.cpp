// Screen 1208 as a user drives it against the test trading server: the caution page, the
// account password, the positions, a trailing stop set and started, the walk firing it, the
// fill and the refreshed position.
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/windows/stoploss/User1208Dlg.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridMessages.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace windows_test;

namespace {

class User1208Test : public WindowsSession {
protected:
    // Opens 1208 from the menu and agrees to the caution page.
    CUser1208Dlg* Open()
    {
        menuWnd.OpenTypedNumber(L"1208");
        auto* screen = OpenScreenOf<CUser1208Dlg>(1208);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(test::PumpUntil([&] { return screen->MattersDialog() && screen->MattersDialog()->IsShown(); }));
        if (auto* page = screen->MattersDialog())
            test::Click(page->GetDlgItem(IDOK));
        return screen;
    }
    // Types the account password and waits for the positions.
    bool ShowPositions(CUser1208Dlg& screen)
    {
        test::TypeText(&screen.m_editPassword, L"1234");
        const bool shown = test::PumpUntil([&] { return screen.FindRowByCode(kIndexFuture) > 0; }, 5000);
        if (!shown) {
            ADD_FAILURE() << "status: " << AfxToNarrow(screen.m_staticLog.GetWindowText(), CP_UTF8).GetString();
            for (auto& p : server.Received())
                ADD_FAILURE() << "request " << p.Type();
        }
        return shown;
    }
    static std::wstring Cell(CUser1208Dlg& s, int row, int col) { return s.m_gridPositions.GetCellText(row, col); }
};

TEST_F(User1208Test, ATrailingStopSetOnTheIndexFutureFiresOnceOnTheWalkAndThePositionShrinks)
{
    test::MessageBoxCapture boxes;
    CUser1208Dlg* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->MattersDialog()->IsShown());
    EXPECT_EQ(screen->CurrentAccount(), kDomestic);
    ASSERT_TRUE(ShowPositions(*screen));
    // The typed password is gone once the server accepted it.
    EXPECT_EQ(screen->m_editPassword.GetWindowTextLength(), 0);
    const int row = screen->FindRowByCode(kIndexFuture);
    EXPECT_EQ(Cell(*screen, row, CUser1208Dlg::kColSide), L"매수");
    EXPECT_EQ(Cell(*screen, row, CUser1208Dlg::kColQuantity), L"2");
    EXPECT_EQ(Cell(*screen, row, CUser1208Dlg::kColState), L"중지");
    // Positions sorted by code; every row's code is fed to the screen.
    for (int r = 2; r < screen->m_gridPositions.GetRowCount(); ++r)
        EXPECT_LT(Cell(*screen, r - 1, CUser1208Dlg::kColFullCode), Cell(*screen, r, CUser1208Dlg::kColFullCode));
    ASSERT_TRUE(test::PumpUntil([&] { return Subscribed().count(kIndexFuture) == 1; }));

    // The settings: a trailing stop of 3 ticks for 1 lot.
    ::PostMessageW(screen->m_hWnd, UM_GRID2502_DBLCLK, 1, row);
    ASSERT_TRUE(
        test::PumpUntil([&] { return screen->SettingsDialog() && screen->SettingsDialog()->IsWindowVisible(); }));
    CStopSenseDlg& sense = *screen->SettingsDialog();
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 감시설정중 입니다...");
    test::Click(sense.GetDlgItem(60361));
    sense.SetDlgItemText(60067, L"3");
    sense.SetDlgItemText(60760, L"1");
    test::PumpPending();
    EXPECT_EQ(sense.ShownTarget(60072), L"(351.80)"); // no start amount: the entry price
    EXPECT_EQ(sense.ShownTarget(60073), L"(351.65)");
    test::Click(sense.GetDlgItem(IDOK));
    EXPECT_FALSE(sense.IsWindowVisible());
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 감시설정을 하였습니다.");
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(*screen, row, CUser1208Dlg::kColTrail) == L"351.65"; }));
    EXPECT_EQ(Cell(*screen, row, CUser1208Dlg::kColStopQuantity), L"1");

    boxes.Answer(IDYES);
    test::Click(&screen->m_btnStart);
    EXPECT_EQ(boxes.LastText(), L"감시를 시작합니다.");
    ASSERT_TRUE(screen->IsMonitoringOn());
    EXPECT_EQ(Cell(*screen, row, CUser1208Dlg::kColState), L"감시");

    // The walk rises, pulls back six ticks and rises again: the stop fires on the way down.
    for (int step = 0; step < 120 && Orders().empty(); ++step) {
        StepMarket(kIndexFuture);
        test::PumpUntil([] { return false; }, 5);
    }
    ASSERT_TRUE(test::PumpUntil([&] { return day.PositionOf(kDomestic, kIndexFuture) == 1; }, 5000));
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    const auto request = ReadAt<order_request>(orders[0].bytes.data(), orders[0].bytes.size(), 0);
    ASSERT_TRUE(request);
    EXPECT_EQ(ReadText(orders[0].bytes.data(), orders[0].bytes.size(), 22, 13), kIndexFuture);
    EXPECT_EQ(static_cast<std::uint32_t>(request->value1), static_cast<std::uint32_t>(ORDER_ACTION_NEW));
    EXPECT_EQ(static_cast<std::uint32_t>(request->value2), static_cast<std::uint32_t>(SIDE_SELL));
    EXPECT_EQ(static_cast<std::uint32_t>(request->value3), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(request->value4), static_cast<std::uint32_t>(PRICE_TYPE_MARKET));
    EXPECT_EQ(static_cast<std::uint32_t>(request->value6), static_cast<std::uint32_t>(ORDER_SOURCE_TRAILING));
    // A second price comes only from the ladders.
    EXPECT_DOUBLE_EQ(+request->price2, 0.0);
    EXPECT_EQ(fills.Count(), 1u);

    // The fill asks for the positions again, and the screen shows the one lot left.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Cell(*screen, screen->FindRowByCode(kIndexFuture), CUser1208Dlg::kColQuantity) == L"1"; }, 5000));
    const int now = screen->FindRowByCode(kIndexFuture);
    EXPECT_EQ(Cell(*screen, now, CUser1208Dlg::kColState), L"중지");
    EXPECT_EQ(Cell(*screen, now, CUser1208Dlg::kColTrail), L"-");
    const std::wstring log = screen->m_gridLog.GetCellText(0, 0);
    EXPECT_NE(log.find(L"TS목표("), std::wstring::npos) << AfxToNarrow(log.c_str(), CP_UTF8).GetString();
    EXPECT_NE(log.find(L"구분(매도), 수량(1)으로 시장가 주문접수 하였습니다."), std::wstring::npos);
    EXPECT_FALSE(screen->m_gridPositions.GetCellText(now, CUser1208Dlg::kColPrice).empty());

    // More of the walk sends nothing more.
    for (int step = 0; step < 40; ++step)
        StepMarket(kIndexFuture);
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Orders().size(), 1u);
    // The ticks, the firing and the fill came on the network worker and display threads; every
    // cell they changed was written on the user-interface thread.
    EXPECT_EQ(cellkit::OffThreadCellWrites(), 0);
}

// The disable of every screen can come while the positions grid paints the display thread's
// latest batch, with ticks still arriving: it returns, the thread has ended and nothing more
// is painted.
WNDPROC g_gridProc = nullptr;
CUser1208Dlg* g_disabling = nullptr;
std::atomic<bool> g_disabled{false};

LRESULT CALLBACK DisablingGridProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT && g_disabling) {
        // Once: the disable pumps messages, so the same paint comes in again meanwhile.
        CUser1208Dlg* screen = std::exchange(g_disabling, nullptr);
        screen->DisableRealtime();
        g_disabled.store(true);
    }
    return ::CallWindowProcW(g_gridProc, wnd, msg, wp, lp);
}

TEST_F(User1208Test, DisablingWhileTheGridPaintsReturnsAndEndsTheDisplayThread)
{
    test::MessageBoxCapture boxes;
    CUser1208Dlg* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ShowPositions(*screen));
    const int row = screen->FindRowByCode(kIndexFuture);
    ASSERT_NE(screen->DisplayThread(), nullptr);

    // Ticks as the intake delivers them, on a thread of their own, for as long as the test runs.
    std::atomic<bool> feeding{true};
    std::thread feeder([&] {
        for (int i = 0; feeding.load(); ++i) {
            if (!screen->IsRealtimeStopped())
                screen->SetLastPrice(kIndexFuture, 340.0 + (i % 40) * 0.05);
            ::Sleep(1);
        }
    });
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(*screen, row, CUser1208Dlg::kColPrice) != L""; }));

    // A watchdog: a disable that never returns fails the test instead of hanging it.
    std::atomic<bool> returned{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 150 && !returned.load(); ++i)
            ::Sleep(100);
        if (!returned.load()) {
            std::fprintf(stderr, "DisableRealtime did not return while the grid painted\n");
            std::_Exit(3);
        }
    });
    g_disabling = screen;
    g_disabled.store(false);
    g_gridProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(screen->m_gridPositions.m_hWnd, GWLP_WNDPROC,
                                                               reinterpret_cast<LONG_PTR>(&DisablingGridProc)));
    ::InvalidateRect(screen->m_gridPositions.m_hWnd, nullptr, FALSE);
    const bool disabled = test::PumpUntil([&] { return g_disabled.load(); });
    returned.store(true);
    watchdog.join();
    ::SetWindowLongPtrW(screen->m_gridPositions.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_gridProc));
    ASSERT_TRUE(disabled);

    EXPECT_TRUE(screen->IsRealtimeStopped());
    EXPECT_EQ(screen->DisplayThread()->m_nFinished.load(), 1);
    EXPECT_EQ(screen->m_gridPositions.GetRowCount(), 1);
    // Whatever was still on its way paints nothing.
    test::PumpUntil([] { return false; }, 200);
    feeding.store(false);
    feeder.join();
    EXPECT_EQ(screen->m_gridPositions.GetRowCount(), 1);
    EXPECT_EQ(cellkit::OffThreadCellWrites(), 0);
}

TEST_F(User1208Test, TheSettingsAreRefusedUntilTheyMakeAWatch)
{
    test::MessageBoxCapture boxes;
    CUser1208Dlg* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ShowPositions(*screen));
    const int row = screen->FindRowByCode(kIndexFuture);
    ::PostMessageW(screen->m_hWnd, UM_GRID2502_DBLCLK, 1, row);
    ASSERT_TRUE(
        test::PumpUntil([&] { return screen->SettingsDialog() && screen->SettingsDialog()->IsWindowVisible(); }));
    CStopSenseDlg& sense = *screen->SettingsDialog();
    struct Case {
        std::vector<int> ticks;
        const wchar_t *loss, *profit, *start, *distance, *stopQuantity, *refusal;
    } const cases[] = {
        {{}, L"0", L"0", L"0", L"0", L"0", L"스탑수량을 입력하세요."},
        {{}, L"0", L"0", L"0", L"0", L"3", L"스탑수량은 매매수량보다 작아야합니다."},
        // Read as the order forms read a quantity: misplaced separators are no number at all.
        {{}, L"0", L"0", L"0", L"0", L",1", L"스탑수량을 입력하세요."},
        {{}, L"0", L"0", L"0", L"0", L"2,026,12", L"스탑수량을 입력하세요."},
        {{}, L"0", L"0", L"0", L"0", L"1,", L"스탑수량을 입력하세요."},
        {{60360, 60350}, L"0", L"0", L"0", L"0", L"1", L"손실목표를 입력하세요."},
        {{60360, 60351}, L"0", L"0", L"0", L"0", L"1", L"이익목표를 입력하세요."},
        {{60361, 60352}, L"0", L"0", L"0", L"3", L"1", L"TS시작을 입력하세요."},
        {{60361}, L"0", L"0", L"0", L"0", L"1", L"TS목표를 입력하세요."},
        // Less than a tick from the entry price: the target would be the entry price itself.
        {{60360, 60059, 60350}, L"0.01", L"0", L"0", L"0", L"1", L"손실목표값이 잘못되었습니다."},
        {{60360, 60059, 60351}, L"0", L"0.04", L"0", L"0", L"1", L"이익목표값이 잘못되었습니다."},
        {{60361, 60352, 60062}, L"0", L"0", L"0.02", L"0.50", L"1", L"TS시작값이 잘못되었습니다."},
        {{60361, 60062}, L"0", L"0", L"0", L"0.03", L"1", L"TS목표값이 잘못되었습니다."},
    };
    auto check = [&](int id, bool on) {
        static_cast<CButton*>(sense.GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    };
    for (const Case& c : cases) {
        for (int id : {60360, 60350, 60351, 60361, 60352, 60059, 60060, 60062, 60063})
            check(id, false);
        check(60058, true);
        check(60061, true);
        for (int id : c.ticks) {
            if (id == 60059 || id == 60060)
                check(60058, false);
            if (id == 60062 || id == 60063)
                check(60061, false);
            check(id, true);
        }
        sense.SetDlgItemText(60064, c.loss);
        sense.SetDlgItemText(60065, c.profit);
        sense.SetDlgItemText(60066, c.start);
        sense.SetDlgItemText(60067, c.distance);
        sense.SetDlgItemText(60760, c.stopQuantity);
        const int before = boxes.Count();
        test::Click(sense.GetDlgItem(IDOK));
        ASSERT_EQ(boxes.Count(), before + 1) << AfxToNarrow(c.refusal, CP_UTF8).GetString();
        EXPECT_EQ(boxes.LastText(), c.refusal);
        EXPECT_EQ(boxes.Shown().back().caption, L"감시설정");
        EXPECT_TRUE(sense.IsWindowVisible());
    }
    EXPECT_FALSE(screen->Monitor().HasItem(kIndexFuture));

    // Cancel hides the dialog; its hidden window no longer keeps the menu window disabled.
    test::Click(sense.GetDlgItem(IDCANCEL));
    EXPECT_FALSE(sense.IsWindowVisible());
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 감시설정을 취소하였습니다.");
    boxes.Answer(IDNO);
    test::Click(&screen->m_btnStart); // no item: no row can start
    screen->m_gridPositions.SetCellCheckBox(row, 0, 1);
    ScreenMessageBox(screen->m_hWnd, L"확인", L"스탑로스/트레일링스탑", MB_OK);
    EXPECT_TRUE(::IsWindowEnabled(menuWnd.GetSafeHwnd()));
}

TEST_F(User1208Test, EscapeOnTheCautionPageClosesTheScreen)
{
    menuWnd.OpenTypedNumber(L"1208");
    auto* screen = OpenScreenOf<CUser1208Dlg>(1208);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->MattersDialog() && screen->MattersDialog()->IsShown(); }));
    EXPECT_EQ(screen->MattersDialog()->m_browser.GetShownTitle(), L"스탑로스/트레일링스탑 유의사항");
    test::PressKey(screen->MattersDialog()->GetDlgItem(IDOK), VK_ESCAPE);
    ASSERT_TRUE(test::PumpUntil([&] { return g_pGlobal->GetScreenKeys(1208).empty(); }));
}

TEST_F(User1208Test, ReopenedFromTheLayoutItShowsNoCautionAndTakesTheSavedAccount)
{
    screen_layout_data saved{};
    saved.screen = 1208;
    std::strcpy(saved.account, "100051000002");
    ScreenLayouts().push_back(saved);
    ASSERT_EQ(FindScreenCreator(1208)(menuWnd, 0, 0), 1);
    auto* screen = OpenScreenOf<CUser1208Dlg>(1208);
    ASSERT_NE(screen, nullptr);
    test::PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(screen->MattersDialog() && screen->MattersDialog()->IsShown());
    EXPECT_EQ(screen->CurrentAccount(), "100051000002");
}

TEST_F(User1208Test, NoToAnAccountChangeWhileMonitoringKeepsAccountAndWatches)
{
    test::MessageBoxCapture boxes;
    CUser1208Dlg* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ShowPositions(*screen));
    trail_data t{};
    t.side = SIDE_BUY;
    t.stop_quantity = 1;
    t.loss_price = 300.00;
    screen->Monitor().StoreItem(kIndexFuture, t);
    boxes.Answer(IDYES);
    test::Click(&screen->m_btnStart);
    ASSERT_TRUE(screen->IsMonitoringOn());

    boxes.Answer(IDNO);
    ASSERT_TRUE(test::SelectComboItem(&screen->m_comboAccount, 1));
    EXPECT_EQ(boxes.LastText(), L"계좌번호를 변경하면 감시설정은 초기화됩니다.\n계좌번호를를 변경하시겠습니까?");
    EXPECT_EQ(screen->CurrentAccount(), kDomestic);
    EXPECT_EQ(screen->m_comboAccount.GetCurSel(), 0);
    EXPECT_TRUE(screen->Monitor().HasItem(kIndexFuture));
    EXPECT_GT(screen->FindRowByCode(kIndexFuture), 0);

    // Closing while watching asks first; No keeps the screen.
    boxes.Answer(IDNO);
    screen->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(boxes.LastText(), L"창을 종료하면 감시설정은 초기화됩니다.\n창을 종료하시겠습니까?");
    EXPECT_FALSE(g_pGlobal->GetScreenKeys(1208).empty());
    boxes.Answer(IDYES);
    screen->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return g_pGlobal->GetScreenKeys(1208).empty(); }));
    // Its feeds went with it.
    ASSERT_TRUE(test::PumpUntil([&] { return Subscribed().empty(); }));
}

} // namespace
