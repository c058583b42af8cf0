// Screen 1105 against the test server: the month's notices ten a page with the newest body shown,
// a row chosen through the grid, the kind and date rules of a new query, and the replies a test
// server sets: an empty later page, a refusal, an unknown kind; and the server's own rule that a
// customer never reads a notice for staff, whatever the request says of its login.
#include "tests/screens/customer/DeskFixture.h"

#include "screens/customer/notices/NoticesDlg.h"

#include <commctrl.h>

namespace {

using NoticesTest = DeskScreenTest;

void ClickRow(CGridCtrl& grid, int row)
{
    RECT cell{};
    grid.GetCellRect(row, 2, cell);
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

TEST_F(NoticesTest, TheMonthsNoticesTenAPageWithTheNewestBody)
{
    auto* screen = Open<CUser1105Dlg>(1105);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return g.GetRowCount() == 11 && !Text(*screen, 60540).empty(); }));
    const auto list = LastRequest(PKT_NOTICE_LIST_REQ);
    ASSERT_TRUE(list);
    EXPECT_EQ(At<std::uint32_t>(*list, 17), 71u);
    EXPECT_EQ(At<std::uint32_t>(*list, 21), 1u);
    EXPECT_EQ(At<std::uint32_t>(*list, 25), 10u);
    EXPECT_EQ(RequestCount(PKT_NOTICE_DETAIL_REQ), 1u);
    EXPECT_EQ(std::to_wstring(At<std::uint32_t>(*LastRequest(PKT_NOTICE_DETAIL_REQ), 8)), g.GetCellText(1, 0));
    EXPECT_GE(g.GetCellText(1, 1), g.GetCellText(10, 1)) << "newest first";
    EXPECT_EQ(g.GetHighlightedRow(), 1);
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(g.GetColumnWidth(2), 400);

    // A chosen row asks for its body through the grid.
    ClickRow(g, 3);
    EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 조회중 입니다...") << "on the status line, not the caption";
    ASSERT_TRUE(test::PumpUntil([&] { return RequestCount(PKT_NOTICE_DETAIL_REQ) == 2; }));
    EXPECT_EQ(std::to_wstring(At<std::uint32_t>(*LastRequest(PKT_NOTICE_DETAIL_REQ), 8)), g.GetCellText(3, 0));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_staticLog.GetWindowText() == L" 조회가 완료되었습니다."; }));

    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return g.GetRowCount() == 21 && RequestCount(PKT_NOTICE_DETAIL_REQ) == 3; }));
    EXPECT_EQ(g.GetHighlightedRow(), 11);
    EXPECT_EQ(g.GetColumnWidth(2), 382) << "room for the scroll bar";
    ASSERT_TRUE(test::PumpUntil([&] {
        return std::to_wstring(At<std::uint32_t>(*LastRequest(PKT_NOTICE_DETAIL_REQ), 8)) == g.GetCellText(11, 0);
    }));

    // A market comment's body, and a kind that starts again at page 1.
    test::Click(screen->GetDlgItem(60570));
    ASSERT_TRUE(test::PumpUntil([&] { return At<std::uint32_t>(*LastRequest(PKT_NOTICE_LIST_REQ), 17) == 73u; }));
    EXPECT_EQ(At<std::uint32_t>(*LastRequest(PKT_NOTICE_LIST_REQ), 21), 1u);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetCellText(1, 3) == L"시황"; }));
    EXPECT_EQ(g.GetRowCount(), 11);
    for (int r = 1; r < g.GetRowCount(); ++r)
        EXPECT_EQ(g.GetCellText(r, 3), L"시황");

    // The same day chosen again in the calendar asks nothing.
    const std::size_t lists = RequestCount(PKT_NOTICE_LIST_REQ);
    test::SendNotify(screen->GetDlgItem(60520), DTN_CLOSEUP);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_NOTICE_LIST_REQ), lists);
}

TEST_F(NoticesTest, AnEmptyLaterPageARefusalAndAnUnknownKind)
{
    std::uint32_t result = 1;
    int secondPage = 0;
    server.SetSessionResponder(
        PKT_NOTICE_LIST_REQ, [&](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
            const std::uint32_t page = At<std::uint32_t>(p, 21);
            std::vector<tag_pk_notice_list_data> rows;
            const int n = result != 1 ? 0 : page == 1 ? 10 : secondPage;
            for (int i = 0; i < n; ++i) {
                tag_pk_notice_list_data r{};
                r.number = static_cast<std::uint32_t>(page * 100 + i);
                r.kind = i == 0 ? 'K' : 'H';
                const std::string date = "2026-12-" + std::to_string(40 - i - static_cast<int>(page) * 10) + " 09:00";
                std::strncpy(r.date, date.c_str(), sizeof r.date - 1);
                std::strncpy(r.title, "title", sizeof r.title);
                rows.push_back(r);
            }
            list_reply_header h{PKT_NOTICE_LIST_RES, p.Key(), result, static_cast<std::int32_t>(rows.size())};
            return std::vector<std::vector<std::uint8_t>>{ListBytes(h, rows)};
        });
    auto* screen = Open<CUser1105Dlg>(1105);
    ASSERT_NE(screen, nullptr);
    CGridCtrl& g = screen->m_Grid;
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 11; }));
    EXPECT_EQ(g.GetCellText(1, 3), L"") << "kind 'K' is none of the four";
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled()) << "exactly ten";
    ASSERT_TRUE(test::PumpUntil([&] { return RequestCount(PKT_NOTICE_DETAIL_REQ) == 1; }));

    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0; }));
    test::PumpPending();
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(RequestCount(PKT_NOTICE_DETAIL_REQ), 1u) << "no body for a row the page did not bring";
    EXPECT_EQ(g.GetRowCount(), 11);

    secondPage = 1;
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 11; }));
    ::EnableWindow(screen->GetDlgItem(60590)->GetSafeHwnd(), TRUE);
    test::Click(screen->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && g.GetRowCount() == 12; }));
    EXPECT_EQ(g.GetColumnWidth(2), 382) << "11 rows";

    test::MessageBoxCapture boxes;
    result = 2;
    test::Click(screen->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), L"데이터 요청에 실패하였습니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"공지사항조회");
    EXPECT_EQ(g.GetRowCount(), 12) << "the list stays";

    // A body refused likewise leaves the shown body.
    const CString shown = screen->m_editBody.GetWindowText();
    notice_detail_reply d{};
    d.type = PKT_NOTICE_DETAIL_RES;
    d.key = screen->RequesterKey();
    d.result = 4;
    std::strncpy(d.body, "never shown", sizeof d.body);
    Post(*screen, UM_NOTICE_DETAIL_REPLY, Bytes(d));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 2; }));
    EXPECT_EQ(boxes.LastText(), L"권한이 없습니다.");
    EXPECT_EQ(screen->m_editBody.GetWindowText(), shown);
    // A body cut short is read as far as it came.
    d.result = 1;
    std::vector<std::uint8_t> cut = Bytes(d);
    cut.resize(12 + 5);
    Post(*screen, UM_NOTICE_DETAIL_REPLY, cut);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_editBody.GetWindowText() == L"never"; }));
}

TEST_F(NoticesTest, ACustomerReadsNoStaffNoticeWhateverItsRequestSays)
{
    notice_list_request r{};
    r.type = PKT_NOTICE_LIST_REQ;
    r.key = 7;
    r.category = 'J';
    r.start = 1;
    r.rows = 100;
    r.login_kind = 55; // claims an administrator
    testserver::Packet p;
    p.bytes.resize(sizeof r);
    std::memcpy(p.bytes.data(), &r, sizeof r);
    auto titles = [&](const testserver::Login& login) {
        std::vector<std::string> out;
        const auto replies = office->Answer(login, p);
        if (replies.empty())
            return out;
        if (auto list = ReadNoticeListReply(replies[0].data(), replies[0].size()))
            for (const auto& row : list->rows)
                out.push_back(row.title);
        return out;
    };
    const auto customer = titles(testserver::Login{"demo01", 54, 0});
    const auto staff = titles(testserver::Login{"admin01", 55, 52});
    EXPECT_EQ(staff.size(), customer.size() + 1);
    for (const auto& t : customer)
        EXPECT_EQ(t.find("[") == 0, false) << t;
}

} // namespace
