// The product tab pages inside the real frames (opened through the menu window, with the
// frame tests' panel) on the test server's trading day: what each tab shows, how a click or a
// month change moves the screen's code, the stop-order question, and the held quantities and
// unfilled-order marks.
#include "tests/support/UiTest.h"
#include "tests/support/SampleSession.h"
#include "tests/trading/ladder/frame/TestFramePanel.h"
#include "trading/ladder/tabs/LadderTabs.h"

#include "core/global/Global.h"
#include "core/market/MarketCode.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/ReplyRecords.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderStore.h"
#include "trading/orders/PositionStore.h"
#include "trading/ladder/tabs/TabText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace ladder_test;

namespace {

const char kAccount[] = "100051000000";

struct MarketSwitch {
    std::vector<bool> states;
};
MarketSwitch& Switch()
{
    static MarketSwitch s;
    return s;
}

class TabsPanel : public TestFramePanel {
public:
    void EnableMarketOrderButton(bool on) override { Switch().states.push_back(on); }
};

std::vector<std::wstring>& StopLog()
{
    static std::vector<std::wstring> lines;
    return lines;
}
void CaptureStopLog(const std::wstring& line)
{
    StopLog().push_back(line);
}

std::string CodeOf(const tag_pk_mastercode* r)
{
    return tabtext::CodeOf(r);
}

class LadderTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(54, L"tabs"));
        g.m_Settings.lastCode.clear();
        ClearScreenCreators();
        ClearLadderPlugins();
        RegisterLadderScreen(1201, LadderPanelClass<TabsPanel>());
        RegisterLadderScreen(2101, LadderPanelClass<TabsPanel>());
        RegisterLadderTabPages();
        Log() = {};
        Switch() = {};
        StopLog().clear();
        SetStopLogWriter(&CaptureStopLog);
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        ClearLadderPlugins();
        SetStopLogWriter(nullptr);
    }

    CLadderFrame* Open(int screen)
    {
        menuWnd.OpenTypedNumber(std::to_wstring(screen).c_str());
        return test::OpenScreenOf<CLadderFrame>(screen);
    }
    template <class Page> static Page& PageOf(CLadderFrame& f, int tab)
    {
        return *static_cast<Page*>(f.GetTabPage(tab));
    }
    static CTabCtrl& Tabs(CLadderFrame& f, int id) { return *static_cast<CTabCtrl*>(f.GetDlgItem(id)); }
    static const CMasterCodeStore& Store() { return *g_pGlobal->m_pMasterCode; }

    CVEXALMenuDlg menuWnd;
};

TEST_F(LadderTabs, ThreeDomesticTabsShowTheDay)
{
    CLadderFrame* f = Open(1201);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GetTabCount(), 3);
    auto& index = PageOf<CVEXAL1201Page1_1>(*f, 0);
    EXPECT_EQ(index.m_comboFutures.GetCount(), 4);
    EXPECT_EQ(index.m_comboOptions.GetCount(), 4);
    ASSERT_EQ(index.m_gridBoard.GetRowCount(), static_cast<int>(Store().IndexOptionStrikes(0).size()) + 2);
    EXPECT_EQ(index.m_gridBoard.GetCellText(0, 0), L"콜");
    EXPECT_EQ(index.m_gridBoard.GetCellText(2, 1), L"387.50");
    // The screen opens on the front future: its cell is the clicked one, title and tab follow.
    EXPECT_EQ(f->GetCurrentCode(), "KR4101W30000");
    EXPECT_EQ(index.m_gridFutures.GetClickedCell(), CCellID(0, 0));
    EXPECT_EQ(f->GetWindowText(), L"[1201] 호가클릭 주문 - 지수선물");
    EXPECT_EQ(Tabs(*f, 61050).GetItemText(0), L"지수*");

    auto& stock = PageOf<CVEXAL1201Page1_2>(*f, 1);
    EXPECT_EQ(stock.m_comboMonths.GetCount(), 2);
    ASSERT_EQ(stock.m_gridList.GetRowCount(), 10);
    EXPECT_FALSE(stock.m_gridList.GetCellText(0, 0).empty());
    auto& mini = PageOf<CVEXAL1201Page1_3>(*f, 2);
    EXPECT_EQ(mini.m_comboFutures.GetCount(), 3);
    EXPECT_EQ(mini.m_comboOptions.GetCount(), 2);
    EXPECT_EQ(mini.m_gridBoard.GetCellText(0, 2), L"미니풋");
}

TEST_F(LadderTabs, ClicksAndMonthChangesMoveTheScreen)
{
    CLadderFrame* f = Open(1201);
    ASSERT_NE(f, nullptr);
    auto& index = PageOf<CVEXAL1201Page1_1>(*f, 0);
    // The call 352.50 of the front month, by a click on the board.
    int row = -1;
    for (int r = 2; r < index.m_gridBoard.GetRowCount(); ++r)
        if (index.m_gridBoard.GetCellText(r, 1) == L"352.50")
            row = r;
    ASSERT_GT(row, 1);
    ::SendMessageW(f->m_hWnd, UM_GRID2010_CLICK, 0, row);
    const std::string call = CodeOf(Store().FindOptionByStrike(0, 0, 352.5));
    EXPECT_EQ(f->GetCurrentCode(), call);
    EXPECT_EQ(f->GetWindowText(), L"[1201] 호가클릭 주문 - 지수옵션");
    EXPECT_EQ(index.m_gridBoard.GetClickedCell(), CCellID(row, 0));
    EXPECT_EQ(Log().shownCodes.back(), call);
    // A strike or heading cell selects nothing.
    ::SendMessageW(f->m_hWnd, UM_GRID2010_CLICK, 1, row);
    ::SendMessageW(index.m_hWnd, UM_GRID2010_CLICK, 0, 1);
    EXPECT_EQ(f->GetCurrentCode(), call);

    // The option month: the same side and strike; past the month's strikes, its highest.
    index.m_comboOptions.SetCurSel(3);
    test::SendNotify(&index.m_comboOptions, CBN_SELCHANGE);
    EXPECT_EQ(f->GetCurrentCode(), CodeOf(Store().FindOptionByStrike(0, 3, 352.5)));
    index.m_comboOptions.SetCurSel(0);
    test::SendNotify(&index.m_comboOptions, CBN_SELCHANGE);
    index.SelectCode(CodeOf(Store().FindOptionByStrike(0, 0, 387.5)));
    index.m_comboOptions.SetCurSel(3);
    test::SendNotify(&index.m_comboOptions, CBN_SELCHANGE);
    EXPECT_EQ(f->GetCurrentCode(), CodeOf(Store().FindOptionByStrike(0, 3, Store().IndexOptionStrikes(3).back())));

    // The futures month list moves the screen only while it shows a future.
    index.m_comboFutures.SetCurSel(2);
    test::SendNotify(&index.m_comboFutures, CBN_SELCHANGE);
    EXPECT_TRUE(IsIndexCallCode(f->GetCurrentCode().c_str()));
    ::SendMessageW(f->m_hWnd, UM_GRID2009_CLICK, 0, 0);
    EXPECT_EQ(f->GetCurrentCode(), CodeOf(Store().FindByMonthA(2)));

    // Stock futures: a month change keeps the underlying (characters 5 and 6).
    auto& stock = PageOf<CVEXAL1201Page1_2>(*f, 1);
    const std::string first = CodeOf(&Store().StockFuturesGroup(0)[3]);
    f->SelectTabOfCode(first);
    EXPECT_EQ(f->GetCurrentCode(), first);
    EXPECT_EQ(Tabs(*f, 61050).GetItemText(1), L"주선*");
    stock.m_comboMonths.SetCurSel(1);
    test::SendNotify(&stock.m_comboMonths, CBN_SELCHANGE);
    EXPECT_EQ(f->GetCurrentCode().substr(4, 2), first.substr(4, 2));
    EXPECT_NE(f->GetCurrentCode(), first);

    // Mini options switch market orders off, index options on again.
    Switch().states.clear();
    f->SelectTabOfCode(CodeOf(Store().FindMiniOptionByStrike(0, 0, 350.0)));
    f->SelectTabOfCode(call);
    EXPECT_EQ(Switch().states, (std::vector<bool>{false, true}));
}

TEST_F(LadderTabs, TheStopQuestionGuardsACodeChange)
{
    CLadderFrame* f = Open(1201);
    ASSERT_NE(f, nullptr);
    price_data price;
    price.last = price.open = price.high = price.low = 352.45;
    price.reference = 352.00;
    f->ThreadState().ShowPrice(price);
    ASSERT_TRUE(f->Panel()->StopBook().AddStop(SIDE_SELL, 340.00, 1, STOP_PRICE_MARKET, 0));
    StopLog().clear();
    auto& index = PageOf<CVEXAL1201Page1_1>(*f, 0);
    const std::string before = f->GetCurrentCode();
    test::MessageBoxCapture boxes;
    boxes.Answer(IDNO);
    index.SelectFuturesMonth(1);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, L"종목을 변경하면 스톱주문은 초기화됩니다.\n종목을 변경하시겠습니까?");
    EXPECT_EQ(boxes.Shown()[0].caption, L"호가클릭 주문");
    EXPECT_EQ(f->GetCurrentCode(), before);
    EXPECT_EQ(f->GetWindowText(), L"[1201] 호가클릭 주문 - 지수선물");
    EXPECT_TRUE(StopLog().empty());

    boxes.Answer(IDYES);
    index.SelectFuturesMonth(1);
    EXPECT_EQ(f->GetCurrentCode(), "KR4101W60007");
    const auto changes = std::count_if(StopLog().begin(), StopLog().end(), [](const std::wstring& l) {
        return l.find(L"종목정보변경") != std::wstring::npos;
    });
    EXPECT_EQ(changes, 1);
    ASSERT_FALSE(StopLog().empty());
    EXPECT_NE(StopLog()[0].find(L"종목정보변경: KR4101W30000 → KR4101W60007"), std::wstring::npos);
    EXPECT_EQ(f->Panel()->StopBook().Count(), 0);
}

TEST_F(LadderTabs, PositionsAndUnfilledOrdersAreMarkedOnTheirCells)
{
    CLadderFrame* f = Open(1201);
    ASSERT_NE(f, nullptr);
    auto& index = PageOf<CVEXAL1201Page1_1>(*f, 0);
    auto& stock = PageOf<CVEXAL1201Page1_2>(*f, 1);
    const std::string call350 = "KR4201W33505", stockCode = "KR4111W30005";

    position_reply reply;
    reply.kind = POSITION_REPLY_SNAPSHOT;
    auto row = [](const char* code, int side, int quantity) {
        tag_pk_myposition_list r{};
        std::strcpy(r.account, kAccount);
        std::strcpy(r.code, code);
        r.side = side;
        r.quantity = quantity;
        return r;
    };
    reply.rows = {row("KR4101W30000", SIDE_BUY, 2), row(call350.c_str(), SIDE_BUY, 3),
                  row(stockCode.c_str(), SIDE_SELL, 1200), row("KR4301W33502", SIDE_SELL, 0)};
    PositionStore positions;
    positions.OnPositionReply(reply);
    for (int t = 0; t < 3; ++t)
        f->GetTabPage(t)->ShowPositions(kAccount, positions);
    EXPECT_EQ(index.m_gridFutures.GetCellText(0, 0), L"2");
    EXPECT_EQ(index.m_gridFutures.GetCell(0, 0)->GetTextColour(), 0x0000FFu);
    int row350 = -1;
    for (int r = 2; r < index.m_gridBoard.GetRowCount(); ++r)
        if (index.m_gridBoard.GetCellText(r, 1) == L"350.00")
            row350 = r;
    EXPECT_EQ(index.m_gridBoard.GetCellText(row350, 0), L"3");
    EXPECT_EQ(index.m_gridBoard.GetCellText(row350, 2), L""); // a zero-quantity put shows nothing
    int stockRow = -1;
    for (int r = 0; r < stock.m_gridList.GetRowCount(); ++r)
        if (stock.CodeAtRow(r) == stockCode)
            stockRow = r;
    ASSERT_GE(stockRow, 0);
    EXPECT_EQ(stock.m_gridList.GetCellText(stockRow, 1), L"1,200");
    EXPECT_EQ(stock.m_gridList.GetCell(stockRow, 1)->GetTextColour(), 0xFF0000u);

    // Marks: both sides 0, sells only 1, buys only 2; an empty store none.
    OrderStore orders;
    auto order = [](const std::string& code, int side, int number) {
        order_data o{};
        std::strcpy(o.account, kAccount);
        std::strcpy(o.code, code.c_str());
        std::snprintf(o.order_number, sizeof o.order_number, "%010d", number);
        o.side = side;
        o.quantity = o.order_quantity = 1;
        o.price = 1;
        return o;
    };
    orders.LoadOwnOrders({order("KR4101W30000", SIDE_SELL, 1), order("KR4101W30000", SIDE_BUY, 2),
                          order(call350, SIDE_SELL, 3), order(stockCode, SIDE_BUY, 4)});
    orders.RebuildCodeTotals();
    for (int t = 0; t < 3; ++t)
        f->GetTabPage(t)->UpdateUnfilledMarks(kAccount, orders);
    EXPECT_EQ(index.m_gridFutures.GetHeadingMark(), 0);
    EXPECT_EQ(index.m_gridBoard.GetDrawValues().at(MakeCellKey(0, row350)), 1);
    EXPECT_EQ(stock.m_gridList.GetDrawValues().at(MakeCellKey(1, stockRow)), 2);
    OrderStore none;
    index.UpdateUnfilledMarks(kAccount, none);
    EXPECT_EQ(index.m_gridFutures.GetHeadingMark(), -1);
    EXPECT_TRUE(index.m_gridBoard.GetDrawValues().empty());
}

TEST_F(LadderTabs, StrikeMarksKeysAndGrowth)
{
    CLadderFrame* f = Open(1201);
    ASSERT_NE(f, nullptr);
    auto& index = PageOf<CVEXAL1201Page1_1>(*f, 0);
    CGridCtrl& board = index.m_gridBoard;
    // Exactly between 350.00 and 352.50: the upper row on the board.
    index.MarkNearestStrike(351.25);
    ASSERT_GE(index.m_nNearestRow, 2);
    EXPECT_EQ(board.GetCellText(index.m_nNearestRow, 1), L"352.50");
    EXPECT_EQ(board.GetCell(index.m_nNearestRow, 1)->GetBackColour(), 0xFFFFFFu);
    const int marked = index.m_nNearestRow;
    index.ClearHighlight();
    EXPECT_EQ(board.GetCell(marked, 1)->GetBackColour(), 0xE6E6E6u);
    EXPECT_EQ(index.m_nPrevNearestRow, -1);
    // The stock page has no board: both hooks do nothing there.
    PageOf<CVEXAL1201Page1_2>(*f, 1).MarkNearestStrike(351.25);

    // Escape, Space and Enter do nothing; neither do the arrows in a month list.
    auto key = [&](HWND to, UINT vk) {
        MSG msg{};
        msg.hwnd = to;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return static_cast<CWnd&>(index).PreTranslateMessage(&msg) != FALSE;
    };
    for (UINT vk : {VK_ESCAPE, VK_SPACE, VK_RETURN})
        EXPECT_TRUE(key(index.m_hWnd, vk)) << vk;
    index.m_comboOptions.SetFocus();
    const int month = index.m_comboOptions.GetCurSel();
    EXPECT_TRUE(key(index.m_comboOptions.m_hWnd, VK_DOWN));
    EXPECT_EQ(index.m_comboOptions.GetCurSel(), month);

    // Growth in whole 17-pixel steps, never past 20 x rows + 55.
    auto height = [&] {
        RECT r{};
        board.GetWindowRect(&r);
        return static_cast<int>(r.bottom - r.top);
    };
    ::SendMessageW(index.m_hWnd, UM_LADDER_RESIZED_1201, 0, 0);
    const int base = height();
    ::SendMessageW(index.m_hWnd, UM_LADDER_RESIZED_1201, 16, 0);
    EXPECT_EQ(height(), base);
    ::SendMessageW(index.m_hWnd, UM_LADDER_RESIZED_1201, 17, 0);
    EXPECT_EQ(height(), std::min(base + 17, 20 * board.GetRowCount() + 55 - (int)index.m_rcBoard.top));
    ::SendMessageW(index.m_hWnd, UM_LADDER_RESIZED_1201, 5000, 0);
    EXPECT_EQ(height(), 20 * board.GetRowCount() + 55 - index.m_rcBoard.top);
}

TEST_F(LadderTabs, OverseasTabsOneContractEach)
{
    g_pGlobal->m_Settings.lastCode = "KR4101W30000"; // a domestic start code: every page marks its own cell
    CLadderFrame* f = Open(2101);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GetTabCount(), 4);
    // The energy page took the screen's code; the frame cleared the other pages' cells after.
    EXPECT_EQ(f->GetCurrentCode(), "CLH270001");
    EXPECT_EQ(PageOf<COverseasTabPage>(*f, 3).m_gridCell.GetClickedCell(), CCellID(0, 0));
    EXPECT_FALSE(PageOf<COverseasTabPage>(*f, 0).m_gridCell.IsValid(
        PageOf<COverseasTabPage>(*f, 0).m_gridCell.GetClickedCell()));
    EXPECT_EQ(f->GetWindowText(), L"[2101] 호가클릭 주문 - 에너지(해외)");
    auto& gold = PageOf<COverseasTabPage>(*f, 2);
    EXPECT_EQ(gold.Contract(), "GCJ270001");
    EXPECT_EQ(gold.GetDlgItemText(IDC_TAB_CONTRACT_MONTH), L"2027/04");
    test::MessageBoxCapture boxes;
    ::SendMessageW(f->m_hWnd, UM_GRID2046_CLICK, 0, 0);
    EXPECT_EQ(f->GetCurrentCode(), "GCJ270001");
    EXPECT_EQ(f->GetWindowText(), L"[2101] 호가클릭 주문 - 귀금속(해외)");
    EXPECT_EQ(Tabs(*f, 61055).GetItemText(2), L"귀금속*");
    EXPECT_EQ(Tabs(*f, 61055).GetItemText(3), L"에너지");
    // Its contract terms table, from the day's record.
    ASSERT_EQ(gold.m_SpecGrid.GetRowCount(), 15);
    EXPECT_EQ(gold.m_SpecGrid.GetCellText(1, 1), L"COMEX");
    EXPECT_EQ(gold.m_SpecGrid.GetCellText(2, 1), L"Gold");
    EXPECT_EQ(gold.m_SpecGrid.GetCellText(13, 1), L"0.1");
    EXPECT_EQ(boxes.Count(), 0);

    // A code of another page's kind changes nothing here.
    gold.SelectCode("CLH270001");
    EXPECT_EQ(f->GetCurrentCode(), "GCJ270001");
    // Held quantities and marks of the contract only.
    PositionStore positions;
    position_reply reply;
    tag_pk_myposition_list r{};
    std::strcpy(r.account, "100031000001");
    std::strcpy(r.code, "GCJ270001");
    r.side = SIDE_SELL;
    r.quantity = 4;
    reply.rows = {r};
    positions.OnPositionReply(reply);
    gold.ShowPositions("100031000001", positions);
    EXPECT_EQ(gold.m_gridCell.GetCellText(0, 0), L"4");
    PageOf<COverseasTabPage>(*f, 3).ShowPositions("100031000001", positions);
    EXPECT_EQ(PageOf<COverseasTabPage>(*f, 3).m_gridCell.GetCellText(0, 0), L"");

    // A change of the orders reaches the tabs through the screens' update.
    f->SetAccountText(L"100031000001");
    order_data o{};
    std::strcpy(o.account, "100031000001");
    std::strcpy(o.code, "GCJ270001");
    std::strcpy(o.order_number, "0000000009");
    o.side = SIDE_BUY;
    o.quantity = o.order_quantity = 1;
    o.price = 2040.0;
    TheOrderStore().LoadOwnOrders({o});
    TheOrderStore().RebuildCodeTotals();
    f->OnScreenUpdate(UPDATE_ORDERS);
    EXPECT_EQ(gold.m_gridCell.GetHeadingMark(), 2);
    EXPECT_EQ(PageOf<COverseasTabPage>(*f, 0).m_gridCell.GetHeadingMark(), -1);
    TheOrderStore().RemoveAll();
}

} // namespace
