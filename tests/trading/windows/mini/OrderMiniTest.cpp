// The mini order window hosted in a test window as 1202 hosts it: its tabs, its pickers
// driven through the window (with the side restriction and the price row following quotes),
// the replies of the test server's day and the ORDER button.
#include "tests/support/UiTest.h"
#include "tests/trading/orders/OrdersFixture.h"
#include "tests/trading/pickers/TradingDayStore.h"
#include "trading/windows/mini/OrderMiniDlg.h"
#include "trading/orders/OrderModule.h"

#include "controls/grid/GridMessages.h"
#include "core/global/GlobalServices.h"
#include "core/market/MarketCode.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/OrderWindowQueries.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kPlaceholder = 4242;
const char kAccount[] = "100051000000";
constexpr double kHalf = 350.50;

class CTestHost : public CWnd, public IOrderMiniHost {
public:
    CTestHost()
    {
        CreateEx(0, L"STATIC", L"1202 test host", WS_POPUP | WS_VISIBLE, RECT{20, 20, 620, 520}, nullptr, 0);
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 260, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPlaceholder)), nullptr, nullptr);
    }
    ~CTestHost() override { DestroyWindow(); }
    IScreenServices& ScreenServices() override { return services; }

    bool allow = true;
    std::vector<CString> status;
    std::vector<std::string> released, set;
    CGlobalServices services{*g_pGlobal};
    bool CheckBeforeOrder(COrderMiniDlg&) override { return allow; }
    void SetStatusText(const CString& text) override { status.push_back(text); }
    void ReleaseLeg(COrderMiniDlg&, const std::string& previous) override { released.push_back(previous); }
    void OnCodeSet(COrderMiniDlg&, const std::string& code) override { set.push_back(code); }
};

class CRecordedQueries : public IOrderMiniQueries {
public:
    struct Query {
        std::uint32_t type, key;
        std::string code;
    };
    std::vector<Query> sent;
    bool SeriesQuery(std::uint32_t key) override { return Add({PKT_MINI_ORDER_QUERY_REQ, key, ""}); }
    bool CodePriceQuery(std::uint32_t key, const std::string& code) override
    {
        return Add({PKT_CODE_ACCOUNT_QUERY_REQ, key, code});
    }
    bool OrderableQuery(std::uint32_t key, const std::string&, const std::string& code, double) override
    {
        return Add({PKT_LADDER_CODE_QUERY_REQ, key, code});
    }

private:
    bool Add(Query q)
    {
        sent.push_back(std::move(q));
        return true;
    }
};

testserver::Packet Request(std::uint32_t type, std::uint32_t key, const std::string& code = "")
{
    std::vector<std::uint8_t> bytes(25, 0);
    std::memcpy(bytes.data(), &type, 4);
    std::memcpy(bytes.data() + 4, &key, 4);
    std::memcpy(bytes.data() + 8, code.data(), std::min<std::size_t>(code.size(), 12));
    return testserver::Packet{bytes};
}

class MiniWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        daytest::InstallDay();
        SetLogin(LOGIN_KIND_CUSTOMER, L"demo01");
        SetOrderLink(&link);
        g_pGlobal->m_Settings.orderConfirm = 0;
        window.m_pHost = &host;
        window.m_nHostKey = 777;
        window.m_nHostScreen = 1202;
        window.m_pszHostAccount = kAccount;
        window.m_pQueries = &queries;
        window.SetCaptionText(L"지수선옵 주문");
        ASSERT_TRUE(window.CreateInPlaceholder(&host, kPlaceholder));
    }
    void TearDown() override
    {
        window.DestroyWindow();
        SetOrderLink(nullptr);
        InstallMasterCodeStore(nullptr);
        SetLogin(0, L"");
        g_pGlobal->m_Settings.orderConfirm = 0;
    }
    std::vector<std::uint8_t> PriceReply(const std::string& code)
    {
        return testserver::CodePriceReply(day, Request(PKT_CODE_ACCOUNT_QUERY_REQ, 777, code));
    }

    testserver::CTestServer server;
    testserver::CTradingDay day{server};
    CTestHost host;
    CRecordedQueries queries;
    orders_test::FakeLink link;
    COrderMiniDlg window;
};

TEST_F(MiniWindow, FourTabsSetModeAndSideAndSitOverThePlaceholder)
{
    ASSERT_EQ(window.m_tab.GetItemCount(), 4);
    EXPECT_EQ(window.m_tab.GetItemText(0), L"   매도   ");
    EXPECT_EQ(window.m_tab.GetItemText(3), L"   취소   ");
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(host.m_hWnd, kPlaceholder)));
    EXPECT_TRUE(window.m_page1.IsWindowVisible());
    EXPECT_FALSE(window.m_page2.IsWindowVisible());
    struct Case {
        int tab, mode, side;
        const wchar_t* order;
    } const cases[] = {
        {2, 2, SIDE_BUY, L"매수주문"}, {1, 1, SIDE_SELL, L"매도주문"}, {3, 3, 0, L"정정주문"}, {4, 4, 0, L"취소주문"}};
    for (const Case& c : cases) {
        window.SelectTab(c.tab);
        EXPECT_EQ(window.m_tab.GetCurSel(), c.tab - 1);
        EXPECT_EQ(window.m_nMode, c.mode);
        EXPECT_EQ(window.m_nSide, c.side);
        EXPECT_EQ(window.m_page1.GetDlgItemText(60240), c.order);
    }
    EXPECT_FALSE(window.m_page1.m_editPrice.IsWindowEnabled()); // a cancel takes no price
    // The user's click on a tab.
    window.m_tab.SetCurSel(1);
    test::SendNotify(&window.m_tab, TCN_SELCHANGE);
    EXPECT_EQ(window.m_nMode, 2);
}

TEST_F(MiniWindow, CodesComeFromTheStoreAndAskForTheirPrice)
{
    window.m_page1.SetCode("NOSUCH", 1);
    EXPECT_TRUE(window.m_strCode.empty());
    EXPECT_TRUE(queries.sent.empty());
    window.m_page1.SetCode("KR4101W30000", 1);
    EXPECT_EQ(window.m_strCode, "KR4101W30000");
    ASSERT_EQ(queries.sent.size(), 1u);
    EXPECT_EQ(queries.sent[0].type, PKT_CODE_ACCOUNT_QUERY_REQ);
    EXPECT_EQ(queries.sent[0].key, 777u);
    ASSERT_EQ(host.set.size(), 1u);
    // The day's price reply fills the price box while no picker is open.
    const auto reply = PriceReply("KR4101W30000");
    window.UpdateHogaPrice(reply.data(), reply.size());
    EXPECT_EQ(window.m_page1.PriceText(), L"352.45");
    // A reply for another code is not this window's.
    const auto other = PriceReply("KR4101W60007");
    window.UpdateHogaPrice(other.data(), other.size());
    EXPECT_EQ(window.m_page1.PriceText(), L"352.45");
    EXPECT_GT(window.m_page1.m_comboCode.GetCount(), 4);
    // A short reply is refused whole.
    auto shortReply = PriceReply("KR4101W30000");
    std::memcpy(shortReply.data() + offsetof(code_price_reply, price), &kHalf, sizeof kHalf);
    window.UpdateHogaPrice(shortReply.data(), shortReply.size() - 1);
    EXPECT_EQ(window.m_page1.PriceText(), L"352.45");

    // A board window gives up its previous leg first.
    window.m_nWindowNumber = 1;
    window.m_page1.SetCode("KR4201W33505", 0);
    ASSERT_EQ(host.released.size(), 1u);
    EXPECT_EQ(host.released[0], "KR4101W30000");
}

TEST_F(MiniWindow, PickersFillTheFormAndThePriceRowFollowsQuotes)
{
    window.m_page1.SetCode("KR4101W30000", 1);
    const RECT button{100, 100, 120, 114};

    window.OpenAmountPicker(button);
    EXPECT_TRUE(window.m_bAmountCreated && window.m_bAmountShown);
    ::SendMessageW(window.m_hWnd, UM_GRID1009_CLICK, 8, 2);
    EXPECT_EQ(window.m_page1.QuantityText(), L"900");
    EXPECT_FALSE(window.m_amount.IsWindowVisible());
    EXPECT_FALSE(window.m_bAmountShown);

    queries.sent.clear();
    window.OpenPricePicker(button);
    ASSERT_TRUE(window.m_bHogaShown);
    ASSERT_EQ(queries.sent.size(), 1u);
    EXPECT_EQ(queries.sent[0].code, "KR4101W30000");
    day.SetBestBid("KR4101W30000", 353.00);
    auto reply = PriceReply("KR4101W30000");
    window.UpdateHogaPrice(reply.data(), reply.size());
    const int row = window.m_hoga.m_nMarkedRow;
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.m_hoga.m_grid.GetCell(row, 0)->GetBackColour(), 0xE6E6E6u);
    ::SendMessageW(window.m_hWnd, UM_GRID1001_CLICK, 0, row + 2);
    EXPECT_EQ(window.m_page1.PriceText(), std::wstring(window.m_hoga.PriceTextAt(row + 2)).c_str());
    EXPECT_FALSE(window.m_bHogaShown);

    // The series picker centres on the front future's price from reply 28.
    queries.sent.clear();
    window.OpenSeriesPicker(button);
    ASSERT_EQ(queries.sent.size(), 1u);
    EXPECT_EQ(queries.sent[0].type, PKT_MINI_ORDER_QUERY_REQ);
    const auto series = testserver::MiniOrderQueryReply(day, Request(PKT_MINI_ORDER_QUERY_REQ, 777));
    window.OnMiniQueryReply(series.data(), series.size());
    ASSERT_GE(window.m_expcode.m_nMarkedRow, 2);
    EXPECT_EQ(window.m_expcode.m_grid.GetCellText(window.m_expcode.m_nMarkedRow, 4), L"352.50");

    // A put window refuses calls; its pick of a put becomes the window's code.
    test::MessageBoxCapture boxes;
    window.m_nOptionSide = 2;
    const int r = window.m_expcode.m_nMarkedRow;
    window.m_expcode.OnSeriesPicked(3, r);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(window.m_strCode, "KR4101W30000");
    window.m_expcode.OnSeriesPicked(5, r);
    EXPECT_TRUE(IsIndexPutCode(window.m_strCode.c_str()));
}

TEST_F(MiniWindow, OrderIsCheckedConfirmedAndReportedOnlyWhenSent)
{
    test::MessageBoxCapture boxes;
    window.SelectTab(2);
    window.m_page1.SetCode("KR4101W30000", 1);
    struct Bad {
        const wchar_t *quantity, *price, *text;
    } const bad[] = {{L"", L"352.45", L"주문가능한 수량이 아닙니다."},
                     {L"2", L"352.47", L"주문가능한 금액이 아닙니다."},
                     {L"2", L"", L"주문가능한 금액이 아닙니다."}};
    for (const Bad& b : bad) {
        window.m_page1.m_editQuantity.SetWindowText(b.quantity);
        window.m_page1.m_editPrice.SetWindowText(b.price);
        EXPECT_FALSE(window.PlaceOrder()) << b.text;
        EXPECT_EQ(boxes.LastText(), b.text);
        EXPECT_EQ(host.status.back(), CString(L" ") + b.text);
    }
    EXPECT_TRUE(link.sent.empty());

    window.m_page1.m_editQuantity.SetWindowText(L"2");
    window.m_page1.m_editPrice.SetWindowText(L"352.45");
    ASSERT_TRUE(window.PlaceOrder());
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(host.status.back(), L" 주문 신청을 하였습니다.");

    // Refused by the sender: no success text.
    link.sendResult = false;
    host.status.clear();
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_TRUE(host.status.empty());
    link.sendResult = true;

    // The host's check stops it.
    host.allow = false;
    EXPECT_FALSE(window.PlaceOrder());
    host.allow = true;

    // With confirmations on, a cancelled confirmation sends nothing.
    g_pGlobal->m_Settings.orderConfirm = 1;
    test::RunLater(
        [] {
            if (HWND check = ::FindWindowW(nullptr, L"매수확인"))
                ::PostMessageW(check, WM_COMMAND, IDCANCEL, 0);
        },
        200);
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_EQ(link.sent.size(), 1u);

    // A market order: "MARKET" passes the price check and sends price 0.
    g_pGlobal->m_Settings.orderConfirm = 0;
    window.m_page1.m_comboType.SetCurSel(1);
    ASSERT_TRUE(window.PlaceOrder());
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[1].price, 0.0);
}

TEST_F(MiniWindow, AModifyNeedsItsOriginalOrder)
{
    test::MessageBoxCapture boxes;
    window.m_page1.SetCode("KR4101W30000", 1);
    window.SelectTab(3);
    window.m_page1.m_editQuantity.SetWindowText(L"1");
    window.m_page1.m_editPrice.SetWindowText(L"352.00");
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_EQ(boxes.LastText(), L"정정/취소할 주문이 없습니다.");

    order_data original = orders_test::Stored(100003, SIDE_BUY, 3, 351.50, kAccount, "KR4101W30000");
    // Picked from the list, then gone from the store (filled): nothing to change.
    window.SelectTab(2);
    window.TakeOriginalOrder(original);
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_EQ(boxes.LastText(), L"정정/취소할 주문이 없습니다.");
    EXPECT_TRUE(link.sent.empty());

    TheOrderStore().LoadOwnOrders({original});
    EXPECT_EQ(window.m_nMode, 3);
    EXPECT_EQ(window.m_nSide, SIDE_BUY);
    window.m_page1.m_editPrice.SetWindowText(L"352.00");
    ASSERT_TRUE(window.PlaceOrder());
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(host.status.back(), L" 정정 주문 신청을 하였습니다.");
    TheOrderStore().LoadOwnOrders({});
}

TEST_F(MiniWindow, NoSecondChangeGoesWhileOneIsInFlight)
{
    test::MessageBoxCapture boxes;
    const order_data original = orders_test::Stored(100003, SIDE_BUY, 3, 351.50, kAccount, "KR4101W30000");
    TheOrderStore().LoadOwnOrders({original});
    window.m_page1.SetCode("KR4101W30000", 1);
    window.TakeOriginalOrder(original);
    window.m_page1.m_editPrice.SetWindowText(L"352.00");
    ASSERT_TRUE(window.PlaceOrder());
    ASSERT_EQ(link.sent.size(), 1u);

    // The ladder sees the modify in flight, and neither a cancel nor a second modify goes.
    order_data templ = original;
    EXPECT_TRUE(TheOrderStore().HasOrdersAtPrice(templ));
    window.SelectTab(4);
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_EQ(boxes.LastText(), L"정정/취소 주문이 처리중입니다.");
    window.SelectTab(3);
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_EQ(link.sent.size(), 1u);

    // The server refused the modify: the order may be changed again, and a cancel sends what
    // the store holds now (a fill left 2 of the 3).
    order_reply refused{};
    refused.type = 23;
    refused.result = 2;
    std::memcpy(refused.original_order_number, "0000100003", 10);
    std::memcpy(refused.account, kAccount, sizeof kAccount - 1);
    std::memcpy(refused.code, "KR4101W30000", 12);
    refused.side = SIDE_BUY;
    refused.action = ORDER_ACTION_MODIFY;
    TheOrderStore().OnOrderReply(refused);
    EXPECT_FALSE(TheOrderStore().HasOrdersAtPrice(templ));
    order_data partly = original;
    partly.quantity = 2;
    TheOrderStore().LoadOwnOrders({partly});
    window.SelectTab(4);
    window.m_page1.m_editQuantity.SetWindowText(L"");
    ASSERT_TRUE(window.PlaceOrder());
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[1].value1, static_cast<std::uint32_t>(ORDER_ACTION_CANCEL));
    EXPECT_EQ(link.sent[1].value3, 2u);

    // A cancel the sender could not send leaves the order free to change.
    link.sendResult = false;
    TheOrderStore().LoadOwnOrders({partly});
    EXPECT_FALSE(window.PlaceOrder());
    EXPECT_FALSE(TheOrderStore().HasOrdersAtPrice(templ));
    link.sendResult = true;
    TheOrderStore().LoadOwnOrders({});
}

} // namespace
