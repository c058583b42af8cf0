// Screens 1204 and 2104 against the test server: the password check, the figures and positions
// of the sample accounts, the cell rules (colours, the orderable total, the rate, column 1's
// width), an account change and the dropped replies.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/net/PacketCopy.h"
#include "screens/customer/collateral/CollateralDlg.h"

#include <cstring>
#include <map>

namespace {

std::wstring Cell(CGridCtrl& grid, int row, int col)
{
    return grid.GetCellText(row, col);
}

COLORREF TextColour(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCell(row, col);
    return cell ? cell->GetTextColour() : CLR_DEFAULT;
}

std::vector<std::uint8_t> Reply(const collateral_reply& head, const std::vector<collateral_position_row>& rows)
{
    std::vector<std::uint8_t> out(sizeof head);
    std::memcpy(out.data(), &head, sizeof head);
    for (const auto& r : rows) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
        out.insert(out.end(), p, p + sizeof r);
    }
    return out;
}

void Post(CWnd& screen, UINT message, const std::vector<std::uint8_t>& bytes)
{
    std::uint8_t* copy = MakePacketCopy(bytes.data(), bytes.size());
    ::PostMessageW(screen.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(bytes.size()));
}

collateral_position_row Position(const char* code, std::int32_t side, std::int64_t profit, double rate)
{
    collateral_position_row r{};
    std::strncpy(r.code, code, sizeof r.code - 1);
    r.side = side;
    r.quantity = 1;
    r.average_price = 351.8;
    r.profit = profit;
    r.rate = rate;
    return r;
}

using CollateralTest = CustomerScreenTest;

TEST_F(CollateralTest, APasswordCheckThenTheAccountsFiguresAndPositions)
{
    auto* screen = Open<CUser1204Dlg>(1204);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Account(), L"100051000000");
    EXPECT_EQ(RequestCount(PKT_COLLATERAL_QUERY_REQ), 0u); // not verified yet
    test::TypeText(&screen->m_editPassword, L"1234");
    test::PressKey(&screen->m_editPassword, VK_RETURN);
    CCollateralView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_gridPosition.GetRowCount() == 5; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_AUTH_REQ), 1u);
    EXPECT_EQ(RequestCount(PKT_COLLATERAL_QUERY_REQ), 1u);
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");
    EXPECT_EQ(screen->m_editPassword.GetWindowText(), L"");
    EXPECT_EQ(Cell(v.m_gridAccount, 0, 1), L"선물옵션");
    EXPECT_EQ(Cell(v.m_gridAccount, 3, 1), L"13,000,000");
    EXPECT_EQ(Cell(v.m_gridAccount, 1, 3), L"2026-12-01") << "the trading start day as the server writes its days";
    EXPECT_EQ(Cell(v.m_gridBalance, 0, 3), L"정상");
    EXPECT_EQ(Cell(v.m_gridBalance, 1, 3), L"제한없음");
    EXPECT_EQ(Cell(v.m_gridBalance, 10, 3), L"15,000,000"); // deposits completed
    EXPECT_EQ(Cell(v.m_gridBalance, 13, 3), L"2,000,000");  // withdrawals completed
    EXPECT_EQ(Cell(v.m_gridBalance, 10, 1), L"1,250,000");  // futures realised, in red
    EXPECT_EQ(TextColour(v.m_gridBalance, 10, 1), RGB(255, 0, 0));
    EXPECT_EQ(TextColour(v.m_gridBalance, 11, 1), RGB(0, 0, 255));
    // Sorted by the shown code; the stock future's average price is a whole number.
    std::vector<std::wstring> codes;
    for (int r = 1; r < 5; ++r)
        codes.push_back(Cell(v.m_gridPosition, r, 0));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    bool stockFuture = false;
    for (int r = 1; r < 5; ++r)
        if (Cell(v.m_gridPosition, r, 3) == L"71,600")
            stockFuture = Cell(v.m_gridPosition, r, 1) == L"매도";
    EXPECT_TRUE(stockFuture);
    EXPECT_EQ(v.m_gridPosition.GetColumnWidth(1), 86);

    // Another account: the values go at once, the positions stay until its reply.
    test::SelectComboItem(screen->GetDlgItem(60750), 1);
    EXPECT_EQ(screen->Account(), L"100051000002");
    EXPECT_EQ(Cell(v.m_gridAccount, 0, 1), L"");
    EXPECT_EQ(Cell(v.m_gridBalance, 0, 3), L"");
    EXPECT_EQ(v.m_gridPosition.GetRowCount(), 5);
}

TEST_F(CollateralTest, TheCellRulesOfTheFigures)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    auto* screen = Open<CUser1204Dlg>(1204);
    ASSERT_NE(screen, nullptr);
    CCollateralView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_gridPosition.GetRowCount() == 5; }));

    collateral_reply head{};
    head.type = PKT_COLLATERAL_QUERY_RES;
    head.result = 1;
    head.product_group = 37;        // unknown: empty
    head.orderable_total = -5;      // shown as 0
    head.valuation[0] = -1500;      // blue
    head.valuation[1] = 3000000000; // exact, red
    head.account_status = 46;
    head.restriction = 42;
    std::vector<collateral_position_row> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(Position("KR4101W30000", 62, 0, 0.004));
    rows[1] = Position("KR4101W30000", 61, -1, -0.006);
    head.count = static_cast<std::uint32_t>(rows.size());
    Post(*screen, UM_COLLATERAL_QUERY_REPLY, Reply(head, rows));
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_gridPosition.GetRowCount() == 11; }));
    EXPECT_EQ(Cell(v.m_gridAccount, 0, 1), L"");
    EXPECT_EQ(Cell(v.m_gridBalance, 1, 1), L"0");
    EXPECT_EQ(Cell(v.m_gridBalance, 5, 1), L"-1,500");
    EXPECT_EQ(TextColour(v.m_gridBalance, 5, 1), RGB(0, 0, 255));
    EXPECT_EQ(Cell(v.m_gridBalance, 6, 1), L"3,000,000,000");
    EXPECT_EQ(TextColour(v.m_gridBalance, 6, 1), RGB(255, 0, 0));
    EXPECT_EQ(TextColour(v.m_gridBalance, 7, 1), RGB(0, 0, 0));
    EXPECT_EQ(Cell(v.m_gridBalance, 0, 3), L"폐쇄");
    EXPECT_EQ(Cell(v.m_gridBalance, 1, 3), L"매매정지");
    EXPECT_EQ(v.m_gridPosition.GetColumnWidth(1), 68);
    int blackZero = 0, blueNegative = 0;
    for (int r = 1; r <= 10; ++r) {
        if (Cell(v.m_gridPosition, r, 5) == L"0.00%" && TextColour(v.m_gridPosition, r, 5) == RGB(0, 0, 0))
            ++blackZero;
        if (Cell(v.m_gridPosition, r, 5) == L"-0.01%" && TextColour(v.m_gridPosition, r, 5) == RGB(0, 0, 255))
            ++blueNegative;
    }
    EXPECT_EQ(blackZero, 9);
    EXPECT_EQ(blueNegative, 1);
}

TEST_F(CollateralTest, RowsPastTheLengthDropTheReplyWhole)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    auto* screen = Open<CUser1204Dlg>(1204);
    ASSERT_NE(screen, nullptr);
    CCollateralView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_gridPosition.GetRowCount() == 5; }));
    collateral_reply head{};
    head.type = PKT_COLLATERAL_QUERY_RES;
    head.result = 1;
    head.count = 3; // one row follows
    head.product_group = 112;
    test::MessageBoxCapture boxes;
    Post(*screen, UM_COLLATERAL_QUERY_REPLY, Reply(head, {Position("KR4101W30000", 62, 5, 1.0)}));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), L"데이터 요청에 실패하였습니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"고객담보금 및 잔고현황");
    EXPECT_EQ(Cell(v.m_gridAccount, 0, 1), L"선물옵션");
    EXPECT_EQ(v.m_gridPosition.GetRowCount(), 5);
}

TEST_F(CollateralTest, TheOverseasTwinShowsItsAccountAndFourGroups)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100031000001");
    auto* screen = Open<CUser2104Dlg>(2104);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Account(), L"100031000001");
    CCollateralView& v = screen->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_gridPosition.GetRowCount() == 4; }));
    EXPECT_EQ(RequestCount(PKT_COLLATERAL_QUERY_OS_REQ), 1u);
    EXPECT_EQ(v.m_gridBalance.GetRowCount(), 14);
    EXPECT_EQ(Cell(v.m_gridBalance, 5, 0), L"CrudeOil평가손익");
    EXPECT_EQ(Cell(v.m_gridAccount, 0, 1), L"해외선물");
    EXPECT_EQ(v.m_gridPosition.GetGridId(), 2055);
    // Each position by its contract, the display name in its tip.
    std::map<std::wstring, std::wstring> shown;
    for (int r = 1; r < v.m_gridPosition.GetRowCount(); ++r) {
        const auto* cell = dynamic_cast<CGridCell*>(v.m_gridPosition.GetCell(r, 0));
        shown[Cell(v.m_gridPosition, r, 0)] = cell ? cell->GetAuxText() : L"(no cell)";
    }
    const std::map<std::wstring, std::wstring> want = {
        {L"CLH27", L"Crude Oil 03"}, {L"6EH27", L"Euro FX 03"}, {L"GCJ27", L"Gold 04"}};
    EXPECT_EQ(shown, want);
}

} // namespace
