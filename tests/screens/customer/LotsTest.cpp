// Screens 1502 and 1503 against the test server: the kinds and lots an account may choose, the
// refusals that never reach the server, a change that goes through and the re-read after it, the
// server's refusals (an unlisted one included), and the month's requests listed page by page.
#include "tests/screens/customer/CustomerFixture.h"

#include "platform/matrixui/UGEditBase.h"
#include "screens/customer/lots/LotsChangeDlg.h"
#include "screens/customer/lots/LotsHistoryDlg.h"

namespace {

std::wstring Cell(const MyCug& g, int col, long row)
{
    LPCWSTR text = g.QuickGetText(col, row);
    return text ? text : L"";
}

std::wstring Label(MyCug& g, int col, long row)
{
    CUGCell cell;
    g.GetCell(col, row, &cell);
    LPCWSTR text = cell.GetLabelText();
    return text ? text : L"";
}

// Picks a line of a drop-list cell as the user does.
void Choose(MyCug& g, int col, long row, int index)
{
    auto* list = static_cast<CUGDropListType*>(g.GetCellType(UGCT_DROPLIST));
    ASSERT_TRUE(list->Choose(col, row, index));
}

bool ChangeEnabled(CUser1502Dlg& s)
{
    return s.GetDlgItem(60980)->IsWindowEnabled() != FALSE;
}

// A scripted reply 137 for every query: `kind` with `lots`, 13,000,000 of collateral, the
// server's usual limits.
void AnswerQueryWith(testserver::CTestServer& server, std::uint32_t kind, std::int32_t lots, std::int32_t result = 1)
{
    server.SetResponder(PKT_PRODUCT_LOTS_QUERY_REQ, [=](const testserver::Packet& p) {
        product_lots_query_reply r{};
        r.type = PKT_PRODUCT_LOTS_QUERY_RES;
        r.key = p.Key();
        r.result = result;
        r.kind = kind;
        r.lots = lots;
        r.collateral = 13000000;
        std::copy(std::begin(testserver::CAccountChanges::kLimits), std::end(testserver::CAccountChanges::kLimits),
                  r.limits);
        const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
        return std::vector<std::vector<std::uint8_t>>{{b, b + sizeof r}};
    });
}

class LotsTest : public CustomerScreenTest {
protected:
    // 1502 on the combo's row `comboRow`, its account's password already verified.
    CUser1502Dlg* OpenVerified(const wchar_t* account, int comboRow)
    {
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(account);
        auto* screen = Open<CUser1502Dlg>(1502);
        if (screen && comboRow > 0)
            test::SelectComboItem(screen->GetDlgItem(60750), comboRow);
        return screen;
    }
};

TEST_F(LotsTest, TheQueryFillsBothGridsAndTheKindDecidesTheLotsOffered)
{
    test::MessageBoxCapture boxes;
    auto* s = OpenVerified(L"100051000000", 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWindowText(), CString(L"[1502] 상품/구좌수변경"));
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"선물옵션"; }));
    EXPECT_EQ(Cell(s->m_gridCurrent, 3, 1), L"3");
    EXPECT_EQ(Cell(s->m_gridCurrent, 1, 2), L"13,000,000");
    EXPECT_EQ(Cell(s->m_gridChange, 1, 1), L"선물옵션");
    EXPECT_EQ(Label(s->m_gridChange, 1, 1), L"선물\n옵션\n주식선물\n선물옵션\n주선옵\n미니선물\n미니옵션\n미니선옵\n");
    EXPECT_EQ(Label(s->m_gridChange, 3, 1), L"1\n2\n3\n4\n5\n");
    EXPECT_EQ(Cell(s->m_gridChange, 3, 1), L"1");
    EXPECT_TRUE(ChangeEnabled(*s));
    EXPECT_TRUE(s->Ready());

    // The queried kind and lots with the collateral untouched: nothing to change.
    s->m_gridChange.QuickSetText(3, 1, L"3");
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"변경하려는 상품/구좌수가 기존과 같습니다.");

    // "미니옵션" has a limit of 0: no choices, and a customer cannot press "변경".
    Choose(s->m_gridChange, 1, 1, 6);
    EXPECT_EQ(Cell(s->m_gridChange, 1, 1), L"미니옵션");
    EXPECT_EQ(Label(s->m_gridChange, 3, 1), L"");
    EXPECT_EQ(Cell(s->m_gridChange, 3, 1), L"");
    EXPECT_FALSE(ChangeEnabled(*s));
    Choose(s->m_gridChange, 1, 1, 5);
    EXPECT_EQ(Label(s->m_gridChange, 3, 1), L"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    EXPECT_TRUE(ChangeEnabled(*s));
    EXPECT_EQ(RequestCount(PKT_PRODUCT_LOTS_CHANGE_REQ), 0u);

    // Account A holds positions: the server refuses, and the account is read again.
    server.ClearReceived();
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    ASSERT_TRUE(test::PumpUntil([&] { return RequestCount(PKT_PRODUCT_LOTS_QUERY_REQ) == 1; }));
    EXPECT_EQ(boxes.LastText(), L"미결제약정 또는 미체결주문이 존재합니다.\n따라서, 상품/구좌수 변경이 불가능 합니다.");
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridChange, 1, 1) == L"선물옵션"; }));
    EXPECT_TRUE(s->Ready());
}

TEST_F(LotsTest, AChangeGoesThroughIsReadBackAndListedAsDone)
{
    test::MessageBoxCapture boxes;
    auto* s = OpenVerified(L"100051000002", 2);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Account(), L"100051000002");
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"미니선물"; }));
    EXPECT_EQ(Cell(s->m_gridCurrent, 1, 2), L"5,000,000");
    Choose(s->m_gridChange, 1, 1, 7); // 미니선옵
    Choose(s->m_gridChange, 3, 1, 3); // 4 lots
    boxes.Answer(IDYES);
    server.ClearReceived();
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"상품 및 구좌수를 변경 하시겠습니까?");
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"미니선옵"; }));
    EXPECT_EQ(Cell(s->m_gridCurrent, 3, 1), L"4");
    const auto sent = server.WaitForRequest(PKT_PRODUCT_LOTS_CHANGE_REQ, std::chrono::milliseconds(0));
    ASSERT_TRUE(sent);
    product_lots_change_request in{};
    std::memcpy(&in, sent->bytes.data(), sizeof in);
    EXPECT_EQ(in.value1, 114u);
    EXPECT_EQ(in.value2, 5000000);
    EXPECT_EQ(in.value3, 5000000);
    EXPECT_EQ(in.value4, 4u);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return s->GetDlgItem(60019)->GetWindowText() == CString(L" 변경 처리가 완료되었습니다."); }));

    // 1503 lists it first among the month's requests.
    auto* h = Open<CUser1503Dlg>(1503);
    ASSERT_NE(h, nullptr);
    test::Click(h->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return h->m_Grid.GetRowCount() > 1; }));
    EXPECT_EQ(h->m_Grid.GetCellText(1, 0), L"100051000002");
    EXPECT_EQ(h->m_Grid.GetCellText(1, 2), L"미니선물");
    EXPECT_EQ(h->m_Grid.GetCellText(1, 3), L"미니선옵");
    EXPECT_EQ(h->m_Grid.GetCellText(1, 5), L"4");
    EXPECT_EQ(h->m_Grid.GetCellText(1, 6), L"처리완료");
}

TEST_F(LotsTest, AnOverseasAccountIsOfferedOverseasFuturesOnly)
{
    auto* s = OpenVerified(L"100031000003", 3);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Account(), L"100031000003");
    EXPECT_EQ(Label(s->m_gridChange, 1, 1), L"해외선물\n");
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"해외선물"; }));
    EXPECT_EQ(Label(s->m_gridChange, 3, 1), L"1\n2\n3\n4\n5\n");
}

TEST_F(LotsTest, OptionBuyingIsGreyWithoutLotsAndAsksForOneLot)
{
    AnswerQueryWith(server, 40, 2);
    test::MessageBoxCapture boxes;
    auto* s = OpenVerified(L"100051000002", 2);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"옵션매수"; }));
    CUGCell lots;
    s->m_gridCurrent.GetCell(3, 1, &lots);
    EXPECT_EQ(Cell(s->m_gridCurrent, 3, 1), L"");
    EXPECT_EQ(lots.GetBackColor(), RGB(100, 100, 100));
    s->m_gridChange.GetCell(3, 1, &lots);
    EXPECT_EQ(lots.GetBackColor(), RGB(100, 100, 100));
    EXPECT_EQ(Label(s->m_gridChange, 3, 1), L"");
    server.ClearReceived();
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    const auto sent = server.WaitForRequest(PKT_PRODUCT_LOTS_CHANGE_REQ, std::chrono::milliseconds(3000));
    ASSERT_TRUE(sent);
    product_lots_change_request in{};
    std::memcpy(&in, sent->bytes.data(), sizeof in);
    EXPECT_EQ(in.value1, 40u);
    EXPECT_EQ(in.value4, 1u);
}

TEST_F(LotsTest, RefusalsByCodeAndAnUnlistedResultIsSaidSo)
{
    struct Case {
        std::int32_t result;
        const char* message;
        const wchar_t* shown;
    } const cases[] = {
        {2, "", L"변경처리 실패하였습니다."},
        {5, "", L"상품/구좌수 변경은 08:00 ~ 16:30에만 가능합니다."},
        {8, "", L"담보금이 변경되었습니다. 다시 조회후 신청바랍니다."},
        {2, "server says no", L"server says no"},
        {9, "", L"결과값이 잘못되었습니다."},
    };
    test::MessageBoxCapture boxes;
    auto* s = OpenVerified(L"100051000002", 2);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"미니선물"; }));
    for (const Case& c : cases) {
        server.SetResponder(PKT_PRODUCT_LOTS_CHANGE_REQ, [c](const testserver::Packet& p) {
            product_lots_change_reply r{PKT_PRODUCT_LOTS_CHANGE_RES, p.Key(), c.result, {}};
            std::strncpy(r.message, c.message, sizeof r.message - 1);
            const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
            return std::vector<std::vector<std::uint8_t>>{{b, b + sizeof r}};
        });
        ASSERT_TRUE(test::PumpUntil([&] { return ChangeEnabled(*s); }));
        Choose(s->m_gridChange, 1, 1, 0); // 선물
        boxes.Answer(IDYES);
        test::Click(s->GetDlgItem(60980));
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == CString(c.shown); })) << c.result;
        EXPECT_FALSE(s->Ready());
        // The re-read answers and opens the button again.
        ASSERT_TRUE(test::PumpUntil([&] { return s->Ready(); }));
    }
}

TEST_F(LotsTest, TheAdministratorFormSetsTheCollateralAndIsNotStoppedByALimitOfNothing)
{
    g_pGlobal->m_nLoginKind = 55;
    SetLogin(55, L"admin01");
    test::MessageBoxCapture boxes;
    auto* s = Open<CUser1502Dlg>(1502);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWindowText(), CString(L"[1502] 관리자 상품/구좌수변경"));
    ASSERT_TRUE(test::PumpUntil([&] { return Cell(s->m_gridCurrent, 1, 1) == L"선물옵션"; }));
    Choose(s->m_gridChange, 1, 1, 6); // 미니옵션, limit 0
    EXPECT_TRUE(ChangeEnabled(*s));
    // The typed collateral is taken by a click elsewhere on the screen.
    s->m_gridChange.StartEdit(1, 2);
    ASSERT_TRUE(s->m_gridChange.IsEditing());
    s->m_gridChange.GetEditWindow()->SetWindowText(L"");
    s->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(s->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_FALSE(s->m_gridChange.IsEditing());
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"잔여담보금을 입력하세요.");
    s->m_gridChange.QuickSetText(1, 2, L"12,500,000");
    boxes.Answer(IDYES);
    server.ClearReceived();
    test::Click(s->GetDlgItem(60980));
    const auto sent = server.WaitForRequest(PKT_PRODUCT_LOTS_CHANGE_REQ, std::chrono::milliseconds(3000));
    ASSERT_TRUE(sent);
    product_lots_change_request in{};
    std::memcpy(&in, sent->bytes.data(), sizeof in);
    EXPECT_EQ(in.value1, 113u);
    EXPECT_EQ(in.value3, 12500000);
    EXPECT_EQ(in.value4, 1u); // no lots offered: one
    g_pGlobal->m_nLoginKind = 54;
    SetLogin(54, L"demo01");
}

TEST_F(LotsTest, HistoryRefusesAReversedRangeAndNarrowsTwoColumnsPastEighteenRows)
{
    server.SetResponder(PKT_PRODUCT_LOTS_HISTORY_REQ, [](const testserver::Packet& p) {
        product_lots_history_request in{};
        std::memcpy(&in, p.bytes.data(), sizeof in);
        const std::int32_t count = in.start == 1 ? 20 : 0;
        list_reply_header head{PKT_PRODUCT_LOTS_HISTORY_RES, p.Key(), 1, count};
        std::vector<std::uint8_t> out(reinterpret_cast<const std::uint8_t*>(&head),
                                      reinterpret_cast<const std::uint8_t*>(&head) + sizeof head);
        for (std::int32_t i = 0; i < count; ++i) {
            product_lots_history_row row{};
            std::snprintf(row.account, sizeof row.account, "1000510000%02d", i);
            row.old_kind = 38;
            row.new_kind = 999; // no kind: an empty cell
            row.old_lots = 1000;
            const auto* b = reinterpret_cast<const std::uint8_t*>(&row);
            out.insert(out.end(), b, b + sizeof row);
        }
        return std::vector<std::vector<std::uint8_t>>{out};
    });
    test::MessageBoxCapture boxes;
    auto* h = Open<CUser1503Dlg>(1503);
    ASSERT_NE(h, nullptr);
    const CTime now = CTime::GetCurrentTime();
    ASSERT_TRUE(h->m_dtpEnd.SetTime(CTime(now.GetTime() - 10 * 86400)));
    test::Click(h->GetDlgItem(60005));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), L"종료일이 시작일보다 빠릅니다.");
    EXPECT_EQ(boxes.Shown().back().caption, CString(L"상품 및 구좌수 변경현황"));
    EXPECT_EQ(RequestCount(PKT_PRODUCT_LOTS_HISTORY_REQ), 0u);

    ASSERT_TRUE(h->m_dtpStart.SetTime(CTime(now.GetTime() - 30 * 86400)));
    ASSERT_TRUE(h->m_dtpEnd.SetTime(now));
    test::Click(h->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return h->m_Grid.GetRowCount() == 21; }));
    EXPECT_EQ(h->m_Grid.GetColumnWidth(4), 99);
    EXPECT_EQ(h->m_Grid.GetColumnWidth(5), 99);
    EXPECT_EQ(h->m_Grid.GetColumnWidth(6), 110);
    EXPECT_EQ(h->m_Grid.GetCellText(1, 3), L"");
    EXPECT_EQ(h->m_Grid.GetCellText(1, 4), L"1,000");
    EXPECT_TRUE(h->GetDlgItem(60590)->IsWindowEnabled());
    // An empty next page leaves the list and turns "다음" off.
    test::Click(h->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return !h->GetDlgItem(60590)->IsWindowEnabled(); }));
    EXPECT_EQ(h->m_Grid.GetRowCount(), 21);
}

} // namespace
