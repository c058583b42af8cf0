// Screens 1203 and 2103 against the test trading server: the fills page after a fill, the
// unfilled orders, the balances revalued as trades come, the closing order of a row.
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/windows/fills/FillsScreen.h"

#include "controls/grid/GridMessages.h"
#include "core/net/LadderPushes.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/market/PriceHelpers.h"

using namespace windows_test;

namespace {

class FillsScreenTest : public WindowsSession {
protected:
    template <class Screen> Screen* Open(const wchar_t* number, int screen)
    {
        menuWnd.OpenTypedNumber(number);
        return OpenScreenOf<Screen>(screen);
    }
    static std::wstring Cell(CGridCtrl& g, int row, int col) { return g.GetCellText(row, col); }
    // Types the password and waits until the account counts as verified.
    static bool Verify(CVEXAL1203Dlg& s)
    {
        test::TypeText(&s.m_editPassword, L"1234");
        test::PressKey(&s.m_editPassword, VK_RETURN);
        return test::PumpUntil([&] { return g_pGlobal->m_pVirtualAccount->IsPasswordKnown(s.Account()); }, 5000);
    }
    // A trade push of one entry at `price`.
    static std::vector<std::uint8_t> Trade(const std::string& code, double price)
    {
        std::vector<std::uint8_t> b(kTradePushHeaderBytes + kTradeEntryBytes, 0);
        const std::uint32_t type = PKT_REALTIME_172;
        std::memcpy(b.data(), &type, 4);
        std::memcpy(b.data() + 8, code.data(), code.size());
        const std::int32_t count = 1;
        std::memcpy(b.data() + 21, &count, 4);
        const std::int32_t quantity = 1;
        std::memcpy(b.data() + kTradePushHeaderBytes + 9, &quantity, 4);
        std::memcpy(b.data() + kTradePushHeaderBytes + 13, &price, 8);
        return b;
    }
};

TEST_F(FillsScreenTest, BalancesAreRevaluedByTradesAndAFillShowsOnEveryPage)
{
    test::MessageBoxCapture boxes;
    auto* screen = Open<CVEXAL1203Dlg>(L"1203", 1203);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWindowText(), L"[1203] (실시간)체결/미체결/잔고");
    EXPECT_EQ(screen->Account(), std::wstring(kDomestic.begin(), kDomestic.end()));
    ASSERT_TRUE(Verify(*screen));

    // Balances: the positions of the account, each code fed to the screen.
    screen->ShowPage(CVEXAL1203Dlg::kBalancesPage);
    CVEXAL1203Page3& page = screen->Page3();
    ASSERT_TRUE(test::PumpUntil([&] { return page.FindRowByCode(kIndexFuture) > 0; }, 5000));
    const int row = page.FindRowByCode(kIndexFuture);
    EXPECT_EQ(Cell(page.m_grid, row, CVEXAL1203Page3::kColQuantity), L"2");
    ASSERT_TRUE(test::PumpUntil([&] { return Subscribed().count(kIndexFuture) == 1; }));

    // A trade revalues the row: 2 lots bought at 351.80, now 352.80 → 2 x 1.00 x 250,000.
    server.Broadcast(Trade(kIndexFuture, 352.80));
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(page.m_grid, row, CVEXAL1203Page3::kColPrice) == L"352.80"; }));
    EXPECT_EQ(Cell(page.m_grid, row, CVEXAL1203Page3::kColProfit), L"500,000");
    EXPECT_EQ(page.m_grid.GetCell(row, CVEXAL1203Page3::kColProfit)->GetTextColour(), RGB(255, 0, 0));
    EXPECT_EQ(Cell(page.m_grid, row, CVEXAL1203Page3::kColValuation), L"176,400,000");

    // Off the balances page a trade changes nothing there.
    screen->ShowPage(CVEXAL1203Dlg::kFillsPage);
    server.Broadcast(Trade(kIndexFuture, 353.00));
    test::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Cell(page.m_grid, row, CVEXAL1203Page3::kColPrice), L"352.80");

    // The row's closing order: sell 2 at the shown price, sent as a limit of screen 1203.
    screen->ShowPage(CVEXAL1203Dlg::kBalancesPage);
    screen->OnPositionRowClicked(row);
    EXPECT_EQ(screen->IsDlgButtonChecked(IDC_FILLS_SELL), BST_CHECKED);
    CString text;
    screen->GetDlgItemText(IDC_FILLS_QUANTITY, text);
    EXPECT_EQ(text, L"2");
    screen->SetDlgItemText(IDC_FILLS_QUANTITY, L"1");
    // "호" offers the code's prices; a pick fills the price box and hides the picker.
    test::Click(screen->GetDlgItem(IDC_FILLS_HOGA));
    ASSERT_TRUE(screen->PricePicker().IsWindowVisible());
    screen->SendMessage(UM_GRID1001_CLICK, 1, screen->PricePicker().FindPriceRow(352.40));
    screen->GetDlgItemText(IDC_FILLS_PRICE, text);
    EXPECT_EQ(text, L"352.40");
    EXPECT_FALSE(screen->PricePicker().IsWindowVisible());
    screen->SetDlgItemText(IDC_FILLS_PRICE, L"352.40"); // at the bid: fills at once
    g_pGlobal->m_Settings.orderConfirm = 0;             // no confirmation asked
    const std::wstring shownPrice = Cell(page.m_grid, row, CVEXAL1203Page3::kColPrice);
    test::Click(screen->GetDlgItem(IDC_FILLS_ORDER));
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 주문 신청을 하였습니다.");
    ASSERT_TRUE(test::PumpUntil([&] { return day.PositionOf(kDomestic, kIndexFuture) == 1; }, 5000));
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    const auto request = ReadAt<order_request>(orders[0].bytes.data(), orders[0].bytes.size(), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(request->value2), static_cast<std::uint32_t>(SIDE_SELL));
    EXPECT_EQ(static_cast<std::uint32_t>(request->value4), static_cast<std::uint32_t>(PRICE_TYPE_LIMIT));
    // A second price comes only from the ladders, whatever price this screen shows.
    EXPECT_GT(ParseNumberText(shownPrice), 0.0);
    EXPECT_DOUBLE_EQ(+request->price2, 0.0);

    // Push 59 asks for the positions once; the page shows the lot left.
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            const int r = page.FindRowByCode(kIndexFuture);
            return r > 0 && Cell(page.m_grid, r, CVEXAL1203Page3::kColQuantity) == L"1";
        },
        5000));

    // The fills page lists the fill after "조회".
    screen->ShowPage(CVEXAL1203Dlg::kFillsPage);
    test::Click(screen->GetDlgItem(60005));
    CVEXAL1203Page1& fillsPage = screen->Page1();
    ASSERT_TRUE(test::PumpUntil([&] { return fillsPage.RowsShown() == 1; }, 5000));
    EXPECT_EQ(Cell(fillsPage.m_grid, 1, CVEXAL1203Page1::kColSide), L"매도");
    EXPECT_EQ(Cell(fillsPage.m_grid, 1, CVEXAL1203Page1::kColQuantity), L"1");
    EXPECT_EQ(Cell(fillsPage.m_grid, 1, CVEXAL1203Page1::kColPrice), L"352.40");
    EXPECT_EQ(boxes.Count(), 0) << AfxToNarrow(boxes.LastText(), CP_UTF8).GetString();
}

TEST_F(FillsScreenTest, UnfilledOrdersAreTheAccountsOwnFromTheStore)
{
    auto* screen = Open<CVEXAL1203Dlg>(L"1203", 1203);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Verify(*screen));
    // The opening asked for every order of the user (33); the store holds them now.
    ASSERT_TRUE(test::PumpUntil([&] { return TheOrderStore().Count() > 0; }, 5000));
    screen->ShowPage(CVEXAL1203Dlg::kUnfilledPage);
    CGridCtrl& g = screen->Page2().m_grid;
    const auto own = TheOrderStore().CopyAccountOrders(kDomestic);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(g.GetRowCount(), static_cast<int>(own.size()) + 1);
    for (int r = 1; r < g.GetRowCount(); ++r)
        EXPECT_NE(g.GetCellText(r, CVEXAL1203Page2::kColKind), L"");
}

TEST_F(FillsScreenTest, TheOverseasScreenShowsTheOverseasAccount)
{
    auto* screen = Open<CVEXAL2103Dlg>(L"2103", 2103);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWindowText(), L"[2103] (실시간)체결/미체결/잔고(해외)");
    EXPECT_EQ(screen->Account(), std::wstring(kOverseas.begin(), kOverseas.end()));
    ASSERT_TRUE(Verify(*screen));
    screen->ShowPage(CVEXAL1203Dlg::kBalancesPage);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Page3().FindRowByCode("CLH270001") > 0; }, 5000));
    EXPECT_EQ(screen->Page3().m_grid.GetGridId(), 2054);
}

} // namespace

TEST_F(FillsScreenTest, OnlyAWellFormedQuantityGoesAndTheServersRefusalIsShown)
{
    test::MessageBoxCapture boxes;
    auto* screen = Open<CVEXAL1203Dlg>(L"1203", 1203);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Verify(*screen));
    screen->ShowPage(CVEXAL1203Dlg::kBalancesPage);
    CVEXAL1203Page3& page = screen->Page3();
    ASSERT_TRUE(test::PumpUntil([&] { return page.FindRowByCode(kIndexFuture) > 0; }, 5000));
    screen->OnPositionRowClicked(page.FindRowByCode(kIndexFuture));
    screen->SetDlgItemText(IDC_FILLS_PRICE, L"352.40");
    g_pGlobal->m_Settings.orderConfirm = 0;
    auto status = [&] { return std::wstring(screen->m_staticLog.GetWindowText().GetString()); };

    // Separators only between groups of three: anything else is no quantity, never 202,612.
    for (const wchar_t* text : {L"2,026,12", L"1,2", L",1", L"12a", L"0"}) {
        screen->SetDlgItemText(IDC_FILLS_QUANTITY, text);
        test::Click(screen->GetDlgItem(IDC_FILLS_ORDER));
        EXPECT_EQ(boxes.LastText(), L"주문가능한 수량이 아닙니다.") << AfxToNarrow(text, CP_UTF8).GetString();
        EXPECT_EQ(status(), L" 주문가능한 수량이 아닙니다.");
    }
    test::PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty());

    // The server refuses: its reason replaces the order's text on this screen's status line.
    RefuseEveryOrder(L"주문가능수량이 부족합니다.");
    screen->SetDlgItemText(IDC_FILLS_QUANTITY, L"1");
    test::Click(screen->GetDlgItem(IDC_FILLS_ORDER));
    EXPECT_TRUE(test::PumpUntil([&] { return status() == L" 주문거부 : 주문가능수량이 부족합니다."; }, 5000))
        << AfxToNarrow(status().c_str(), CP_UTF8).GetString();
    EXPECT_EQ(Orders().size(), 1u);

    // Closed, the screen lends the sender nothing more.
    const std::uint32_t key = screen->RequesterKey();
    ::SendMessageW(screen->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    test::PumpPending();
    EXPECT_EQ(COrderModule::Instance().ScreenLastPrice(key, kIndexFuture), 0.0);
}
