// The ladder panels as a user meets them: their grids and ladders, the keys, the layout buttons
// and the resize, the order roads with their refusals and confirmations, the account and
// position display, and the code combos of screens of one market.
#include "controls/grid/GridCell.h"
#include "core/global/Global.h"
#include "core/global/GlobalServices.h"
#include "core/market/VirtualAccount.h"
#include "core/screens/ScreenHost.h"
#include "tests/support/UiTest.h"
#include "tests/trading/ladder/panel/PanelFixture.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderModule.h"
#include "trading/ladder/panel/LadderPage.h"
#include "trading/ladder/panel/LadderPanelIds.h"

#include <gtest/gtest.h>

#include <memory>

using namespace panel_test;

namespace {

// The frame as the panel sees it.
class FakeHost : public ILadderPanelHost, public IStopBookOwner {
public:
    std::string code = kIndexFuture;
    std::wstring account;
    std::wstring savedAccount;
    double price = 340.00, upper = 360.00, lower = 320.00;
    bool full = false;
    int centre = 30;
    HWND screen = nullptr;
    std::vector<int> broadcasts;
    std::vector<std::string> chosen;
    std::vector<CLadderPage*> peers; // the other open panels the broadcasts reach
    int rebuilds = 0, releases = 0, subscribes = 0;
    std::vector<std::wstring> stopMessages;

    std::string Code() const override { return code; }
    std::string Account() const override { return AfxToNarrow(account.c_str(), 949).GetString(); }
    std::wstring AccountText() const override { return account; }
    void SetAccountText(const std::wstring& a) override { account = a; }
    std::wstring SavedLayoutAccount() const override { return savedAccount; }
    double CurrentPrice() const override { return price; }
    double UpperLimit() const override { return upper; }
    double LowerLimit() const override { return lower; }
    bool IsFullLadder() const override { return full; }
    int CentreRow() const override { return centre; }
    bool IsPriceInDayRange(double p) const override { return p >= 330 && p <= 350; }
    void RebuildForQuoteType(bool oldFloating) override
    {
        ++rebuilds;
        full = oldFloating;
    }
    void SubscribeQuotes() override { ++subscribes; }
    void ReleaseQuotes() override { ++releases; }
    void ShowPositionsOnTabs() override {}
    void MarkOrdersOnTabs() override {}
    void ChooseCode(const std::string& c) override { chosen.push_back(c); }
    HWND ScreenWindow() const override { return screen; }
    void RecordShownAccount() override {}
    void BroadcastUpdate(int kind) override
    {
        broadcasts.push_back(kind);
        for (CLadderPage* peer : peers)
            peer->OnFrameUpdate(kind);
    }
    void CountStartTick() override {}
    IStopBookOwner* StopBookOwner() override { return this; }
    IScreenServices& Services() override { return services; }
    CGlobalServices services{*g_pGlobal}; // the session the test sets up

    // IStopBookOwner (Account and Code serve both)
    std::uint32_t OwnerKey() const override { return 7; }
    double LastPrice() const override { return price; }
    void ShowStopMessage(const std::wstring& text) override { stopMessages.push_back(text); }
    void RepaintStopMarks(const std::vector<StopMark>&) override {}
    void ShowStatus(const std::wstring&) override {}
};

// What the screen window was posted.
std::vector<std::pair<WPARAM, LPARAM>> g_LayoutPosts;
LRESULT CALLBACK ScreenProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_LADDER_LAYOUT_1201)
        g_LayoutPosts.emplace_back(wParam, lParam);
    return ::DefWindowProcW(wnd, message, wParam, lParam);
}

HWND MakeScreenWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ScreenProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LadderPageTestScreen";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"screen", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                             nullptr);
}

tag_pk_virtual_account_list AccountRow(const std::string& number, const char* name)
{
    tag_pk_virtual_account_list row{};
    orders_test::Put(row.account, number);
    std::strncpy(row.name, name, sizeof row.name - 1);
    return row;
}

class LadderPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGridCtrl::RegisterWindowClass();
        InstallMasterCodeStore(PanelDayStore());
        SetLogin(LOGIN_KIND_CUSTOMER, L"user1");
        SetOrderLink(&link);
        TheOrderStore().SetServices(&services);
        TheOrderStore().LoadOwnOrders({});
        accounts.AppendAccounts(
            {AccountRow(kAccount, "HONG"), AccountRow(kOverseasAccount, "HONG"), AccountRow("100051000009", "KIM")});
        accounts.SetPasswordVerified(L"100051000000");
        accounts.SetPasswordVerified(L"100031000000");
        g_pGlobal->m_pVirtualAccount = &accounts;
        g_pGlobal->m_Settings.orderConfirm = 0;
        parent = ::CreateWindowExW(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 700, 760, nullptr, nullptr,
                                   nullptr, nullptr);
        screen = MakeScreenWindow();
        g_LayoutPosts.clear();
        host.screen = screen;
        host.account = L"100051000000";
    }
    void TearDown() override
    {
        for (auto& p : panels)
            if (p->GetSafeHwnd())
                p->DestroyWindow();
        panels.clear();
        ::DestroyWindow(parent);
        ::DestroyWindow(screen);
        g_pGlobal->m_pVirtualAccount = nullptr;
        TheOrderStore().LoadOwnOrders({});
        TheOrderStore().SetServices(nullptr);
        ThePositionStore().RemoveAll();
        SetOrderLink(nullptr);
        InstallMasterCodeStore(nullptr);
        SetLogin(0, L"");
    }

    template <class Page = CVEXAL1201Page2> Page& Open(FakeHost& h)
    {
        auto page = std::make_unique<Page>();
        page->AttachHost(&h, 7);
        EXPECT_TRUE(page->Create(Page::IDD, CWnd::FromHandle(parent)));
        page->ShowWindow(SW_SHOW);
        Page& ref = *page;
        panels.push_back(std::move(page));
        return ref;
    }

    // What the link sent, as (side, quantity, price type).
    struct Sent {
        std::uint32_t side, quantity, priceType;
        double price;
    };
    std::vector<Sent> SentOrders() const
    {
        std::vector<Sent> out;
        for (const order_request& r : link.sent)
            out.push_back({r.value2, r.value3, r.value4, r.price});
        return out;
    }
    static std::wstring Status(CLadderPage& p) { return std::wstring(p.m_staticStatus.GetWindowText()); }
    static void Type(CWnd& edit, const wchar_t* text) { edit.SetWindowText(text); }

    orders_test::FakeLink link;
    orders_test::FakeServices services;
    CVirtualAccount accounts;
    FakeHost host;
    HWND parent = nullptr, screen = nullptr;
    std::vector<std::unique_ptr<CLadderPage>> panels;
};

TEST_F(LadderPageTest, GridsOfBothPanels)
{
    struct Shape {
        const CGridCtrl& grid;
        int rows, cols, id;
    };
    CLadderPage& domestic = Open(host);
    FakeHost overseasHost;
    overseasHost.code = kOverseas;
    overseasHost.account = L"100031000000";
    CLadderPage& overseas = Open<CVEXAL2101Page2>(overseasHost);
    for (CLadderPage* p : {&domestic, &overseas}) {
        const int base = p->IsOverseas() ? 2038 : 2003;
        const Shape shapes[] = {
            {p->m_gridAccount, 3, 10, base},    {p->m_gridTotals, 2, 7, base + 2},
            {p->m_gridPresets, 3, 5, base + 3}, {p->m_gridSummary, p->IsOverseas() ? 4 : 5, 6, 0},
            {p->m_gridTicks, 50, 3, 0},
        };
        for (const Shape& s : shapes) {
            EXPECT_EQ(s.grid.GetRowCount(), s.rows);
            EXPECT_EQ(s.grid.GetColumnCount(), s.cols);
            EXPECT_EQ(s.grid.GetGridId(), s.id);
        }
        EXPECT_EQ(p->m_gridLadder.GetGridId(), base + 1);
        EXPECT_EQ(p->m_gridLadder.GetColumnCount(), 7);
        EXPECT_EQ(p->m_gridPresets.GetCellText(2, 4), L"500");
        EXPECT_EQ(p->m_gridTotals.GetCellText(1, 3), L"총건수");
        const std::wstring clock = p->m_gridLadder.GetCellText(0, 3); // the server time
        ASSERT_EQ(clock.size(), 8u);
        EXPECT_EQ(clock[2], L':');
        EXPECT_EQ(p->m_editQuantity.GetWindowText(), L"1");
        EXPECT_EQ(p->m_btnOrder.GetWindowText(), L"매도주문");
    }
    EXPECT_EQ(domestic.m_editTitle.GetWindowText().Left(3), L"선물 ");
    EXPECT_EQ(overseas.m_editTitle.GetWindowText(), L"CrudeOil 3월물");
}

TEST_F(LadderPageTest, FullDomesticLadderColoursAndAMissingCode)
{
    CLadderPage& p = Open(host);
    ASSERT_TRUE(p.BuildFullLadder());
    CGridCtrl& ladder = p.m_gridLadder;
    ASSERT_EQ(ladder.GetRowCount(), 802); // 360.00 down to 320.00 by 0.05, and the heading
    const int base = p.FindPriceRow(340.00);
    ASSERT_EQ(base, 401);
    EXPECT_EQ(ladder.GetCell(base, 3)->GetTextColour(), kLadderBlack);
    EXPECT_EQ(ladder.GetCell(base - 1, 3)->GetTextColour(), kLadderRed);
    EXPECT_EQ(ladder.GetCell(base + 1, 3)->GetTextColour(), kLadderBlue);
    EXPECT_EQ(p.FindPriceRow(360.05), -2);
    EXPECT_EQ(p.FindPriceRow(319.95), -2);

    host.code = "NOSUCHCODE01";
    EXPECT_FALSE(p.BuildFullLadder());
    EXPECT_FALSE(p.BuildShortLadder());
    EXPECT_EQ(ladder.GetRowCount(), 802);
    EXPECT_EQ(Status(p), L" 호가 그리드 초기화에 실패하였습니다.");
}

TEST_F(LadderPageTest, MarkingMovesColourAndWithBoldOffTheBold)
{
    CLadderPage& p = Open(host);
    ASSERT_TRUE(p.BuildFullLadder());
    CGridCtrl& ladder = p.m_gridLadder;
    auto weight = [&](int row) { return ladder.GetCell(row, 3)->GetFont()->lfWeight; };
    p.MarkPriceRow(400, false);
    p.MarkPriceRow(410, false);
    EXPECT_EQ(ladder.GetCell(410, 3)->GetBackColour(), 0x00FFFFu);
    EXPECT_EQ(ladder.GetCell(400, 3)->GetBackColour(), 0xC8DCC8u); // 340.05 lies within the day's range
    EXPECT_EQ(weight(400), FW_BOLD);                               // bold on: only colours move
    test::Click(&p.m_checkBold);
    EXPECT_EQ(weight(410), FW_BOLD); // the marked row keeps its bold
    EXPECT_EQ(weight(400), FW_NORMAL);
    p.MarkPriceRow(420, false);
    EXPECT_EQ(weight(420), FW_BOLD);
    EXPECT_EQ(weight(410), FW_NORMAL);
    p.MarkPriceRow(-1, false);
    EXPECT_EQ(p.MarkedRow(), -1);
}

TEST_F(LadderPageTest, KeysLayoutButtonsAndResize)
{
    CLadderPage& p = Open(host);
    for (int i = 0; i < 3; ++i)
        test::Click(p.GetDlgItem(IDC_LP_LAYOUT_TOGGLE));
    test::PumpUntil([] { return g_LayoutPosts.size() >= 3; });
    EXPECT_EQ(g_LayoutPosts, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 1}, {2, 1}, {1, 1}}));

    // Escape never closes the panel; Enter in the password edit starts the query.
    test::PressKey(&p.m_editQuantity, VK_ESCAPE);
    EXPECT_TRUE(p.IsWindowVisible());
    host.account = L"100051000009"; // not verified
    p.m_editPassword.SetWindowText(L"1234");
    test::PressKey(&p.m_editPassword, VK_RETURN);
    EXPECT_EQ(Status(p), L" 조회중 입니다...");
    EXPECT_TRUE(p.IsWindowVisible());

    RECT before{};
    ::GetWindowRect(p.m_gridTicks.GetSafeHwnd(), &before);
    auto height = [&] {
        RECT r{};
        ::GetWindowRect(p.m_gridTicks.GetSafeHwnd(), &r);
        return (r.bottom - r.top) - (before.bottom - before.top);
    };
    struct Case {
        int delta, grown;
    };
    for (const Case c : {Case{16, 0}, Case{17, 17}, Case{-20, -17}, Case{40, 34}}) {
        p.SendMessage(UM_LADDER_RESIZED_1201, static_cast<WPARAM>(c.delta), 0);
        EXPECT_EQ(height(), c.grown) << c.delta;
    }
}

TEST_F(LadderPageTest, OrderButtonAndMarketButtonsReadGroupedQuantities)
{
    CLadderPage& p = Open(host);
    Type(p.m_editQuantity, L"1,000");
    Type(p.m_editPrice, L"340.00");
    test::Click(&p.m_btnOrder);
    Type(p.m_editMarketQuantity, L"1,000");
    test::Click(&p.m_btnMarketBuy); // the market switch is off: nothing at all
    test::Click(&p.m_checkMarket);
    Type(p.m_editMarketQuantity, L"1,000");
    test::Click(&p.m_btnMarketBuy);
    test::Click(&p.m_btnMarketSell);
    const auto sent = SentOrders();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].quantity, 1000u);
    EXPECT_EQ(sent[0].side, 61u);
    EXPECT_EQ(sent[0].priceType, 64u);
    EXPECT_DOUBLE_EQ(sent[0].price, 340.00);
    EXPECT_EQ(sent[1].quantity, 1000u);
    EXPECT_EQ(sent[1].side, 62u);
    EXPECT_EQ(sent[1].priceType, 63u);
    EXPECT_EQ(sent[2].side, 61u);
    EXPECT_EQ(Status(p), L" 시장가 매도 주문 신청을 하였습니다.");

    // Unchecking resets the market quantity.
    test::Click(&p.m_checkMarket);
    EXPECT_EQ(p.m_editMarketQuantity.GetWindowText(), L"1");
}

TEST_F(LadderPageTest, RefusalsTellTheUserAndSendNothing)
{
    CLadderPage& p = Open(host);
    test::MessageBoxCapture boxes;
    struct Case {
        const wchar_t* quantity;
        const wchar_t* price;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"0", L"340.00", L" 주문가능한 수량이 아닙니다."},
        {L"-3", L"340.00", L" 주문가능한 수량이 아닙니다."},
        {L"", L"340.00", L" 주문가능한 수량이 아닙니다."},
        {L"1", L"360.05", L" 주문가능한 금액이 아닙니다."},
    };
    for (const Case& c : cases) {
        Type(p.m_editQuantity, c.quantity);
        Type(p.m_editPrice, c.price);
        test::Click(&p.m_btnOrder);
        EXPECT_EQ(Status(p), c.text);
        EXPECT_EQ(boxes.Shown().back().caption, L"호가클릭 주문");
    }
    EXPECT_EQ(::GetFocus(), p.m_editPrice.GetSafeHwnd());

    // A stop with quantity 0 is refused before the book sees it.
    Type(p.m_editQuantity, L"0");
    EXPECT_FALSE(p.CanPlaceStopNow());
    EXPECT_EQ(Status(p), L" 주문가능한 수량이 아닙니다.");

    // No verified password: the password edit takes the focus.
    host.account = L"100051000009";
    Type(p.m_editQuantity, L"1");
    Type(p.m_editPrice, L"340.00");
    test::Click(&p.m_btnOrder);
    EXPECT_EQ(Status(p), L" 비밀번호를 입력하세요.");
    EXPECT_EQ(::GetFocus(), p.m_editPassword.GetSafeHwnd());

    // Market orders on stock futures; liquidation without a position.
    host.account = L"100051000000";
    host.code = kStockFuture;
    test::Click(&p.m_checkMarket);
    test::Click(&p.m_btnMarketBuy);
    EXPECT_EQ(Status(p), L" 시장가주문이 불가한 종목입니다.");
    test::Click(&p.m_btnLiquidate);
    EXPECT_EQ(Status(p), L" 청산할 포지션이 없습니다.");
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(boxes.Count(), 8);
}

TEST_F(LadderPageTest, ADeclinedConfirmationSendsNothingAndLeavesTheStatus)
{
    CLadderPage& p = Open(host);
    g_pGlobal->m_Settings.orderConfirm = 1;
    p.SetStatusText(L"before");
    Type(p.m_editQuantity, L"2");
    Type(p.m_editPrice, L"340.00");
    std::wstring caption;
    const UINT_PTR later = test::RunLater(
        [&] {
            HWND box = ::GetActiveWindow();
            wchar_t text[64] = {};
            ::GetWindowTextW(box, text, 64);
            caption = text;
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        },
        200);
    test::Click(&p.m_btnOrder);
    test::CancelLater(later);
    g_pGlobal->m_Settings.orderConfirm = 0;
    EXPECT_EQ(caption, L"매도확인");
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(Status(p), L" before");
}

TEST_F(LadderPageTest, BulkModifyAndCancelReportOnlyWhatWasSent)
{
    CLadderPage& p = Open(host);
    ASSERT_TRUE(p.BuildFullLadder());
    const int from = p.FindPriceRow(340.00), to = p.FindPriceRow(339.00);
    TheOrderStore().LoadOwnOrders({orders_test::Stored(11, 62, 3, 340.00)});
    p.SetStatusText(L"before");

    services.agree = false;
    p.ModifyOrders(5, from, to);
    EXPECT_EQ(services.confirmations.size(), 1u);
    EXPECT_EQ(Status(p), L" before");
    p.CancelOrdersAtRow(5, from);
    EXPECT_EQ(Status(p), L" before");
    EXPECT_TRUE(link.sent.empty());

    services.agree = true;
    p.ModifyOrders(5, from, to);
    EXPECT_EQ(Status(p), L" 정정 주문 신청을 하였습니다.");
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_DOUBLE_EQ(link.sent[0].price, 339.00);

    // That modify is in flight now: a drag from its price sends nothing.
    p.SetStatusText(L"before");
    const std::size_t asked = services.confirmations.size();
    p.ModifyOrders(5, from, to);
    EXPECT_EQ(services.confirmations.size(), asked);
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(Status(p), L" before");
}

TEST_F(LadderPageTest, PositionsValuationsAndLiquidation)
{
    CLadderPage& p = Open(host);
    position_reply reply;
    reply.kind = POSITION_REPLY_SNAPSHOT;
    reply.rows = {PositionRow(kIndexFuture, 62, 2, 338.00, 3'000'000'000LL),
                  PositionRow(kIndexFuture, 61, 1, 345.00, -10)};
    ThePositionStore().OnPositionReply(reply);
    p.ShowPosition();
    CGridCtrl& g = p.m_gridAccount;
    EXPECT_EQ(g.GetCellText(2, 2), L"2");
    EXPECT_EQ(g.GetCellText(2, 6), L"3,000,000,000");
    EXPECT_EQ(g.GetCell(2, 6)->GetTextColour(), 0x0000FFu);
    EXPECT_EQ(g.GetCellText(1, 6), L"-10");
    EXPECT_EQ(g.GetCell(1, 6)->GetTextColour(), 0xFF0000u);
    EXPECT_EQ(g.GetCellText(2, 7), L"338.00");
    // At 346.00 the short sold at 345.00 loses and the long bought at 338.00 gains.
    p.EvaluatePosition(346.00);
    EXPECT_EQ(g.GetCell(1, 8)->GetTextColour(), 0xFF0000u) << "a short position loses when the price rises";
    EXPECT_EQ(g.GetCell(2, 8)->GetTextColour(), 0x0000FFu);

    test::Click(&p.m_checkMarket);
    test::Click(&p.m_btnLiquidate);
    const auto sent = SentOrders();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].side, 61u); // both held: the buy quantity is sold
    EXPECT_EQ(sent[0].quantity, 2u);
    EXPECT_EQ(sent[0].priceType, 63u);
    EXPECT_EQ(Status(p), L" 시장가 청산 주문 신청을 하였습니다.");
}

TEST_F(LadderPageTest, AccountsOfTheScreensMarketAndTheStopQuestion)
{
    CLadderPage& p = Open(host);
    ASSERT_EQ(p.m_comboAccount.GetCount(), 2); // the overseas account is 2101's
    FakeHost overseasHost;
    overseasHost.code = kOverseas;
    CLadderPage& o = Open<CVEXAL2101Page2>(overseasHost);
    ASSERT_EQ(o.m_comboAccount.GetCount(), 1);
    EXPECT_EQ(overseasHost.account, L"100031000000");

    // The same account again changes nothing.
    test::SelectComboItem(&p.m_comboAccount, 0);
    EXPECT_EQ(host.account, L"100051000000");

    // With stops held the change asks first; No puts the combo back.
    ASSERT_TRUE(p.StopBook().AddStop(61, 345.00, 1, STOP_PRICE_LIMIT, 0));
    test::MessageBoxCapture boxes;
    boxes.Answer(IDNO);
    test::SelectComboItem(&p.m_comboAccount, 1);
    EXPECT_EQ(boxes.LastText(), L"계좌번호를 변경하면 스톱주문은 초기화됩니다.\n계좌번호를를 변경하시겠습니까?");
    EXPECT_EQ(host.account, L"100051000000");
    EXPECT_EQ(p.m_comboAccount.GetCurSel(), 0);
    EXPECT_EQ(p.StopBook().Count(), 1);
    boxes.Answer(IDYES);
    test::SelectComboItem(&p.m_comboAccount, 1);
    EXPECT_EQ(host.account, L"100051000009");
    EXPECT_EQ(p.StopBook().Count(), 0);
}

TEST_F(LadderPageTest, CodesChosenOnOneScreenReachTheOtherScreensOfItsMarket)
{
    CLadderPage& a = Open(host);
    FakeHost otherHost;
    CLadderPage& b = Open(otherHost);
    FakeHost overseasHost;
    overseasHost.code = kOverseas;
    CLadderPage& o = Open<CVEXAL2101Page2>(overseasHost);
    host.peers = {&b, &o};
    a.ShowCode(kDecemberCall);
    EXPECT_EQ(a.m_editTitle.GetWindowText(), L"콜 12월 250.00");
    auto titles = [](CLadderPage& p) {
        std::vector<std::wstring> out;
        for (int i = 0; i < p.m_comboCode.GetCount(); ++i)
            out.push_back(static_cast<LPCWSTR>(p.m_comboCode.GetRow(i)->GetCellText(0)));
        return out;
    };
    ASSERT_FALSE(titles(b).empty());
    EXPECT_EQ(titles(b).front(), L"콜 12월 250.00");
    for (const std::wstring& t : titles(o))
        EXPECT_EQ(t.find(L"콜"), std::wstring::npos);

    overseasHost.code = kEuroFx;
    o.ShowCode(kEuroFx);
    EXPECT_DOUBLE_EQ(o.m_spinPrice.GetMin(), 0.0);
    EXPECT_DOUBLE_EQ(o.m_spinPrice.GetMax(), 10.0);

    // Choosing a row hands its code to the frame.
    test::SelectComboItem(&b.m_comboCode, 0);
    ASSERT_FALSE(otherHost.chosen.empty());
    EXPECT_EQ(otherHost.chosen.back(), kDecemberCall);
}

TEST_F(LadderPageTest, StopTickOffsetIsHeldWithinNineTicks)
{
    CLadderPage& p = Open(host);
    Type(p.m_editStopTick, L"15");
    EXPECT_EQ(p.m_editStopTick.GetWindowText(), L"9");
    Type(p.m_editStopTick, L"-12");
    EXPECT_EQ(p.m_editStopTick.GetWindowText(), L"-9");
    test::SelectComboItem(&p.m_comboStopType, 1);
    EXPECT_EQ(p.m_editStopTick.GetWindowText(), L"0");
    EXPECT_FALSE(p.m_editStopTick.IsWindowEnabled());
    test::SelectComboItem(&p.m_comboStopType, 0);
    EXPECT_EQ(p.m_editStopTick.GetWindowText(), L"0");
    EXPECT_TRUE(p.m_editStopTick.IsWindowEnabled());
}

} // namespace
