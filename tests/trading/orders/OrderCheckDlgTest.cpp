// The order confirmations as a user meets them: captions, what they show, and what each way of
// leaving them returns.
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "tests/support/UiTest.h"
#include "tests/trading/orders/OrdersFixture.h"
#include "trading/orders/OrderCheckDlg.h"

#include <gtest/gtest.h>

using namespace orders_test;

namespace {

class OrderCheckDlgTest : public ::testing::Test {
protected:
    void SetUp() override { InstallMasterCodeStore(DayStore()); }
    void TearDown() override { InstallMasterCodeStore(nullptr); }
};

TEST_F(OrderCheckDlgTest, CaptionsBySideAndKind)
{
    struct Case {
        int side, kind;
        const wchar_t* caption;
    };
    const Case cases[] = {{1, 1, L"매도확인"}, {2, 1, L"매수확인"}, {1, 2, L"정정확인"}, {2, 3, L"취소확인"}};
    for (const Case& c : cases) {
        COrderCheckDlg dlg;
        dlg.m_nSide = c.side;
        dlg.m_nOrderKind = c.kind;
        dlg.SetOrderInfo(L"100051000000", L"홍길동", kIndexFuture.c_str(), PRICE_TYPE_LIMIT, 1200, 340.5, 0.0);
        CString shown;
        const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
            shown = d.GetWindowText();
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, c.caption);
    }
}

TEST_F(OrderCheckDlgTest, ShowsTheOrderAndOnlyOkConfirms)
{
    // The confirmation is modal: Enter and Escape end it, as its buttons do.
    enum Way { Ok, Enter, Cancel, Escape, CloseBox };
    struct Case {
        Way way;
        INT_PTR result;
    };
    for (const Case& c : {Case{Ok, IDOK}, Case{Enter, IDOK}, Case{Cancel, IDCANCEL}, Case{Escape, IDCANCEL},
                          Case{CloseBox, IDCANCEL}}) {
        const Way way = c.way;
        SCOPED_TRACE(way);
        COrderCheckDlg dlg;
        dlg.m_nSide = 2;
        dlg.m_nOrderKind = 1;
        dlg.SetOrderInfo(L"100051000000", L"홍길동", kIndexFuture.c_str(), PRICE_TYPE_LIMIT, 1200, 340.5, 341.25);
        std::wstring account, holder, quantity, price, second;
        int rows = 0;
        const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
            auto& c = static_cast<COrderCheckDlg&>(d);
            account = c.m_gridAccount.GetCellText(0, 1);
            holder = c.m_gridAccount.GetCellText(1, 1);
            rows = c.m_gridOrder.GetRowCount();
            quantity = c.m_gridOrder.GetCellText(3, 1);
            price = c.m_gridOrder.GetCellText(4, 1);
            second = c.m_gridOrder.GetCellText(5, 1);
            switch (way) {
            case Ok:
                test::Click(d.GetDlgItem(IDOK));
                break;
            case Enter:
                test::PressKey(d.GetDlgItem(IDOK), VK_RETURN);
                break;
            case Cancel:
                test::Click(d.GetDlgItem(IDCANCEL));
                break;
            case Escape:
                test::PressKey(d.GetDlgItem(IDOK), VK_ESCAPE);
                break;
            case CloseBox:
                d.SendMessage(WM_CLOSE);
                break;
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(account, L"100051000000");
        EXPECT_EQ(holder, L"홍길동");
        EXPECT_EQ(rows, 6);
        EXPECT_EQ(quantity, L"1,200");
        EXPECT_EQ(price, L"340.50");
        EXPECT_EQ(second, L"341.25");
    }
}

TEST_F(OrderCheckDlgTest, BulkConfirmationListsWhatWillBeSent)
{
    BulkOrderConfirmation c;
    c.kind = BULK_MODIFY;
    c.account = kAccount;
    c.code = kIndexFuture;
    c.side = SIDE_BUY;
    c.targetPrice = 338.50;
    c.orders = {Stored(301, SIDE_BUY, 2, 339.00), Stored(302, SIDE_BUY, 1, 339.00)};
    for (bool ok : {false, true}) {
        COrderCheck2Dlg dlg;
        dlg.SetBulkInfo(c, L"홍길동");
        CString caption;
        std::wstring kind, count, total, first, target;
        const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
            auto& b = static_cast<COrderCheck2Dlg&>(d);
            caption = d.GetWindowText();
            kind = b.m_gridSummary.GetCellText(1, 1);
            count = b.m_gridSummary.GetCellText(2, 1);
            total = b.m_gridSummary.GetCellText(3, 1);
            first = b.m_gridOrders.GetCellText(1, 0);
            target = b.m_gridOrders.GetCellText(2, 3);
            test::Click(d.GetDlgItem(ok ? IDOK : IDCANCEL));
        });
        EXPECT_EQ(result == IDOK, ok);
        EXPECT_EQ(dlg.m_bAccepted, ok);
        EXPECT_EQ(dlg.m_Accepted.size(), ok ? 2u : 0u);
        EXPECT_EQ(caption, L"일괄정정확인");
        EXPECT_EQ(kind, L"매수정정");
        EXPECT_EQ(count, L"2");
        EXPECT_EQ(total, L"3");
        EXPECT_EQ(first, L"301");
        EXPECT_EQ(target, L"338.50");
    }
}

} // namespace
