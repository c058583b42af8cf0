// The unfilled-orders popup: which orders it lists and how, and what a click tells its owner.
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/windows/unfilled/UnfilledOrdersPopup.h"
#include "trading/windows/unfilled/YetContractDlg.h"

#include "controls/grid/GridMessages.h"
#include "core/global/GlobalServices.h"

using namespace windows_test;

namespace {

std::vector<std::pair<UINT, LPARAM>> g_told;

LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == UM_GRID1008_CLICK || msg == UM_GRID1008_DBLCLK) {
        g_told.emplace_back(msg, lp);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

order_data Order(int number, const std::string& account, const std::string& code, int side, int action, int type,
                 double price)
{
    order_data o{};
    std::snprintf(o.order_number, sizeof o.order_number, "%010d", number);
    std::snprintf(o.account, sizeof o.account, "%s", account.c_str());
    std::snprintf(o.code, sizeof o.code, "%s", code.c_str());
    o.side = side;
    o.action = action;
    o.price_type = type;
    o.price = price;
    o.order_quantity = 3;
    o.quantity = 2;
    return o;
}

class YetContractTest : public WindowsSession {
protected:
    void SetUp() override
    {
        WindowsSession::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"YetContractOwner";
        ::RegisterClassW(&wc);
        owner.Attach(::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       wc.hInstance, nullptr));
        g_told.clear();
    }
    void TearDown() override
    {
        if (popup.GetSafeHwnd())
            popup.DestroyWindow();
        ::DestroyWindow(owner.Detach());
        WindowsSession::TearDown();
    }
    void ClickRow(int row, UINT message)
    {
        RECT cell{};
        popup.m_grid.GetCellRect(row, 1, cell);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        popup.m_grid.SendMessage(message, MK_LBUTTON, at);
        popup.m_grid.SendMessage(WM_LBUTTONUP, 0, at);
    }
    CWnd owner;
    CYetContractDlg popup;
};

TEST_F(YetContractTest, ListsTheAccountsOrdersAsTheyStandAndTellsTheOwnerOfAClick)
{
    std::vector<order_data> orders;
    for (int i = 0; i < 6; ++i)
        orders.push_back(Order(500 + i, kDomestic, kIndexFuture, i % 2 ? SIDE_BUY : SIDE_SELL,
                               i < 4 ? ORDER_ACTION_NEW : ORDER_ACTION_MODIFY, PRICE_TYPE_LIMIT, 351.5));
    orders.push_back(Order(520, kDomestic, kIndexFuture, SIDE_BUY, ORDER_ACTION_NEW, PRICE_TYPE_MARKET, 0.0));
    orders.push_back(Order(530, kDomestic, kIndexFuture, 0, ORDER_ACTION_NEW, PRICE_TYPE_LIMIT, 351.0));
    orders.push_back(Order(540, kOverseas, "CLH270001", SIDE_SELL, ORDER_ACTION_NEW, PRICE_TYPE_LIMIT, 78.9));
    TheOrderStore().LoadOwnOrders(orders);

    char account[15] = {};
    std::snprintf(account, sizeof account, "%s", kDomestic.c_str());
    popup.Open(&owner, account, RECT{200, 100, 260, 120});
    ASSERT_TRUE(popup.IsWindowVisible());
    RECT placed{};
    ::GetWindowRect(popup.m_hWnd, &placed);
    EXPECT_EQ(placed.left, 199);
    EXPECT_EQ(placed.top, 121);

    CGridCtrl& g = popup.m_grid;
    ASSERT_EQ(g.GetRowCount(), 9); // the eight of the account and the heading; never the other account's
    EXPECT_EQ(g.GetColumnWidth(CYetContractDlg::kColCode), 62);
    EXPECT_EQ(g.GetCellText(1, CYetContractDlg::kColNumber), L"500");
    EXPECT_EQ(g.GetCellText(1, CYetContractDlg::kColKind), L"매도주문");
    EXPECT_EQ(g.GetCell(1, CYetContractDlg::kColKind)->GetTextColour(), RGB(0, 0, 255));
    EXPECT_EQ(g.GetCellText(6, CYetContractDlg::kColKind), L"매수정정");
    EXPECT_EQ(g.GetCellText(7, CYetContractDlg::kColType), L"시장가");
    EXPECT_EQ(g.GetCellText(7, CYetContractDlg::kColPrice), L"0.00");
    EXPECT_EQ(g.GetCellText(8, CYetContractDlg::kColKind), L""); // a side that is neither
    EXPECT_EQ(g.GetCellText(2, CYetContractDlg::kColUnfilled), L"2");
    EXPECT_EQ(g.GetCellText(2, CYetContractDlg::kColFullCode), L"KR4101W30000");

    ClickRow(2, WM_LBUTTONDOWN);
    ASSERT_EQ(g_told.size(), 1u);
    EXPECT_EQ(g_told[0].first, UM_GRID1008_CLICK);
    EXPECT_EQ(g_told[0].second, 2);
    EXPECT_EQ(g.GetHighlightedRow(), 2);
    ClickRow(3, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(test::PumpUntil([&] { return !g_told.empty() && g_told.back().first == UM_GRID1008_DBLCLK; }));

    // The overseas account's popup: the code's own decimals; six rows or fewer keep 80.
    char overseas[15] = {};
    std::snprintf(overseas, sizeof overseas, "%s", kOverseas.c_str());
    popup.Open(&owner, overseas, RECT{200, 100, 260, 120});
    ASSERT_EQ(g.GetRowCount(), 2);
    EXPECT_EQ(g.GetCellText(1, CYetContractDlg::kColPrice), L"78.90");
    EXPECT_EQ(g.GetColumnWidth(CYetContractDlg::kColCode), 80);
}

// The mini order window as its hosts place it, with the popup the trading windows plug in.
class CMiniHost : public CWnd, public IOrderMiniHost {
public:
    static constexpr UINT kPlaceholder = 4242;
    CMiniHost()
    {
        CreateEx(0, L"STATIC", L"mini host", WS_POPUP | WS_VISIBLE, RECT{20, 20, 620, 520}, nullptr, 0);
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 260, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPlaceholder)), nullptr, nullptr);
    }
    ~CMiniHost() override { DestroyWindow(); }
    IScreenServices& ScreenServices() override { return services; }
    bool CheckBeforeOrder(COrderMiniDlg&) override { return true; }
    void SetStatusText(const CString& text) override { status.push_back(text); }
    std::vector<CString> status;
    CGlobalServices services{*g_pGlobal};
};

TEST_F(YetContractTest, AClickedRowFillsTheMiniWindowsModifyTabFromTheStore)
{
    order_data stale = Order(610, kDomestic, kIndexFuture, SIDE_BUY, ORDER_ACTION_NEW, PRICE_TYPE_LIMIT, 350.75);
    std::vector<order_data> orders = {
        Order(600, kDomestic, kIndexFuture, SIDE_SELL, ORDER_ACTION_NEW, PRICE_TYPE_LIMIT, 351.25), stale,
        Order(620, kDomestic, kIndexFuture, SIDE_BUY, ORDER_ACTION_NEW, PRICE_TYPE_LIMIT, 350.50)};
    TheOrderStore().LoadOwnOrders(orders);

    char account[15] = {};
    std::snprintf(account, sizeof account, "%s", kDomestic.c_str());
    CMiniHost host;
    COrderMiniDlg window;
    window.m_pHost = &host;
    window.m_nHostScreen = 1202;
    window.m_pszHostAccount = account;
    ASSERT_TRUE(window.CreateInPlaceholder(&host, CMiniHost::kPlaceholder));
    window.SelectTab(2);
    test::Click(window.m_page1.GetDlgItem(60049)); // "미체결"
    CYetContractDlg* shown = CUnfilledOrdersPopup::Instance().PopupOf(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->IsWindowVisible());
    ASSERT_EQ(shown->m_grid.GetRowCount(), 4);

    // Row 1 is the sell of 600: the modify tab takes it as the store holds it.
    RECT cell{};
    auto click = [&](int row, UINT message) {
        shown->m_grid.GetCellRect(row, 1, cell);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        shown->m_grid.SendMessage(message, MK_LBUTTON, at);
        shown->m_grid.SendMessage(WM_LBUTTONUP, 0, at);
    };
    click(1, WM_LBUTTONDOWN);
    EXPECT_EQ(window.m_nMode, 3);
    EXPECT_EQ(window.m_tab.GetCurSel(), 2);
    EXPECT_EQ(window.m_nSide, SIDE_SELL);
    EXPECT_EQ(window.m_strCode, kIndexFuture);
    EXPECT_EQ(window.m_page1.QuantityText(), CString(L"2"));
    EXPECT_EQ(window.m_page1.PriceText(), CString(L"351.25"));
    EXPECT_EQ(OrderNumberValue(window.OriginalOrder().order_number), 600);
    CString original;
    window.m_page1.GetDlgItemText(60051, original);
    EXPECT_NE(original.Find(L"600"), -1);

    // An order filled since the popup opened is not taken: the tab keeps what it had.
    std::vector<order_data> rest = {orders[0], orders[2]};
    TheOrderStore().LoadOwnOrders(rest);
    click(2, WM_LBUTTONDOWN);
    EXPECT_EQ(OrderNumberValue(window.OriginalOrder().order_number), 600);
    ASSERT_FALSE(host.status.empty());
    EXPECT_EQ(host.status.back(), CString(L" 정정/취소할 주문이 없습니다."));

    // The cancel tab stays the cancel tab; a double-click takes the order and hides the popup.
    window.SelectTab(4);
    click(3, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(test::PumpUntil([&] { return !shown->IsWindowVisible(); }));
    EXPECT_EQ(window.m_nMode, 4);
    EXPECT_EQ(OrderNumberValue(window.OriginalOrder().order_number), 620);
    EXPECT_EQ(window.m_nSide, SIDE_BUY);
    window.DestroyWindow();
}

} // namespace
