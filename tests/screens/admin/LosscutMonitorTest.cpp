// The loss-cut monitor 1601: its seven classes against the back office's risk book, the paging,
// the selected account across replies, the detail grids, closing with a query out, and the paint
// count of a burst of replies.
#include "tests/screens/admin/AdminFixture.h"

#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1601Dlg.h"
#include "tools/testserver/LosscutAnswers.h"

#include <algorithm>

namespace admintest {
namespace {

void Post(CWnd& screen, UINT message, const Bytes& packet)
{
    const auto n = static_cast<std::uint32_t>(packet.size());
    ::PostMessageW(screen.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(MakePacketCopy(packet.data(), n)), n);
}

// A reply as the receive worker hands it on: routed by its key into the screen's reply queue,
// which wakes the window once for everything waiting.
void Receive(const Bytes& packet)
{
    std::uint32_t type = 0;
    std::memcpy(&type, packet.data(), sizeof type);
    g_pGlobal->m_Client.DispatchPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), type, 0, nullptr);
}

LosscutAccountRow Row(const wchar_t* name, const char* account, std::int32_t forced = 11)
{
    LosscutAccountRow r{};
    PutText(r.user_id, "u" + std::string(account).substr(8));
    PutText(r.name, admin::Narrow(name));
    PutText(r.account, account);
    r.valuation = 5000000000LL;
    r.liquidation_fees = 12345;
    r.after_liquidation = -1;
    r.forced_state = forced;
    return r;
}

// `rows` accounts named and numbered in turn (account 1000512xxxxx).
std::vector<LosscutAccountRow> Rows(int rows)
{
    std::vector<LosscutAccountRow> out;
    for (int i = 0; i < rows; ++i) {
        wchar_t name[16];
        char account[16];
        std::swprintf(name, 16, L"n%05d", i);
        std::snprintf(account, sizeof account, "100051%06d", i);
        out.push_back(Row(name, account));
    }
    return out;
}

struct Detail {
    LosscutAccountDetail head{};
    std::vector<tag_pka1601bodylist01data> positions;
    std::vector<tag_pka1601bodylist02data> fills;
    std::int32_t claimedFills = -1; // a fill count other than the rows carried

    Bytes Packet() const
    {
        LosscutAccountDetail h = head;
        h.type = PKT_LOSSCUT_LIST2_RES;
        h.position_count = static_cast<std::int32_t>(positions.size());
        h.fill_count = claimedFills >= 0 ? claimedFills : static_cast<std::int32_t>(fills.size());
        Bytes out = BytesOf(h);
        for (const auto& p : positions) {
            const Bytes b = BytesOf(p);
            out.insert(out.end(), b.begin(), b.end());
        }
        for (const auto& f : fills) {
            const Bytes b = BytesOf(f);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }
};

tag_pka1601bodylist01data Position(const char* code, std::int32_t side, double average, std::int64_t pnl)
{
    tag_pka1601bodylist01data p{};
    PutText(p.code, code);
    p.side = side;
    p.quantity = 1234;
    p.average = average;
    p.pnl = pnl;
    return p;
}

tag_pka1601bodylist02data Fill(const char* code, const char* time)
{
    tag_pka1601bodylist02data f{};
    PutText(f.code, code);
    f.side = 62;
    f.quantity = 2;
    f.price = 352.45;
    PutText(f.time, time);
    return f;
}

class LosscutMonitor : public AdminScreens {
protected:
    CAdmin1601Dlg* Open()
    {
        menuWnd.OpenTypedNumber(L"1601");
        return OpenScreenOf<CAdmin1601Dlg>(1601);
    }
    // Replies come only from the test from now on.
    void Silence()
    {
        for (std::uint32_t type : {PKT_LOSSCUT_LIST1_REQ, PKT_LOSSCUT_LIST2_REQ})
            server.SetSessionResponder(type, [](testserver::ConnectionId, const std::optional<testserver::Login>&,
                                                const testserver::Packet&) { return std::vector<Bytes>{}; });
    }
    Bytes List(const CAdmin1601Dlg& s, const std::vector<LosscutAccountRow>& rows)
    {
        return ListOf(PKT_LOSSCUT_LIST1_RES, s.RequesterKey(), 1, rows);
    }
};

COLORREF Colour(CGridCtrl& grid, int row, int col)
{
    const CGridCellBase* cell = grid.GetCell(row, col);
    return cell ? cell->GetTextColour() : CLR_INVALID;
}

std::wstring Narrowed(const std::string& s)
{
    return admin::Wide(s);
}

TEST_F(LosscutMonitor, OpensOnEveryActiveAccountAndEachClassListsTheBooksAccounts)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    auto list = WaitRequest(PKT_LOSSCUT_LIST1_REQ);
    ASSERT_TRUE(list);
    ASSERT_EQ(RequestCount(PKT_ADMIN_LIST_REQ), 1u) << "41 goes first";
    EXPECT_EQ(list->bytes.size(), 41u);
    EXPECT_EQ(At<std::int32_t>(*list, 29), 'N');
    EXPECT_EQ(At<std::uint32_t>(*list, 33), 1u);
    EXPECT_EQ(At<std::uint32_t>(*list, 37), 2000u);
    EXPECT_TRUE(std::all_of(list->bytes.begin() + 8, list->bytes.begin() + 29, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(s->m_comboRange.GetCurSel(), 1);

    CGridCtrl& a = s->m_gridAccounts;
    const auto active = risk->LosscutList('N', "");
    ASSERT_TRUE(test::PumpUntil([&] { return a.GetRowCount() == static_cast<int>(active.size()) + 1; }));
    // The first row (by name) is selected and its detail shown in all four grids.
    auto detail = WaitRequest(PKT_LOSSCUT_LIST2_REQ);
    ASSERT_TRUE(detail);
    EXPECT_EQ(Narrowed(TextAt(*detail, 8, 14)), a.GetCellText(1, 2));
    const auto account = risk->Account(TextAt(*detail, 8, 14));
    ASSERT_TRUE(account);
    ASSERT_TRUE(test::PumpUntil([&] { return !s->m_gridBalance.GetCellText(1, 0).empty(); }));
    EXPECT_EQ(s->m_gridBalance.GetCellText(1, 0), FormatInt64WithCommas(account->afterLiquidation));
    EXPECT_EQ(s->m_gridSummary.GetCellText(5, 1), FormatInt64WithCommas(account->afterLiquidation));
    EXPECT_EQ(s->m_gridPositions.GetRowCount(), static_cast<int>(account->positions.size()) + 1);
    EXPECT_EQ(s->m_gridFills.GetRowCount(), static_cast<int>(account->losscutFills.size()) + 2);
    EXPECT_EQ(a.GetHighlightedRow(), 1);
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");
    EXPECT_FALSE(s->m_bListPending);

    // The range combo and the buttons are one action; every class shows the book's accounts.
    std::size_t sent = RequestCount(PKT_LOSSCUT_LIST1_REQ);
    for (int i = 0; i < 7; ++i) {
        const std::int32_t code = admin::kLosscutFilters[i].code;
        if (i % 2)
            ASSERT_TRUE(test::SelectComboItem(&s->m_comboRange, i));
        else
            ASSERT_TRUE(test::Click(s->GetDlgItem(admin::kLosscutFilters[i].buttonId)));
        auto q = WaitRequest(PKT_LOSSCUT_LIST1_REQ, ++sent);
        ASSERT_TRUE(q) << code;
        EXPECT_EQ(At<std::int32_t>(*q, 29), code);
        EXPECT_EQ(s->m_comboRange.GetCurSel(), i);
        for (int b = 0; b < 7; ++b) {
            EXPECT_EQ(s->m_btnFilters[b].GetPressedLook(), b == i) << code << " button " << b;
            EXPECT_EQ(s->m_btnFilters[b].GetTextFont()->GetTextColour(), b == i ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
        const auto expected = risk->LosscutList(code, "");
        ASSERT_FALSE(expected.empty()) << code;
        ASSERT_TRUE(test::PumpUntil([&] {
            return !s->m_bListPending && a.GetRowCount() == static_cast<int>(expected.size()) + 1;
        })) << code;
        if (code == 'O') {
            for (std::size_t r = 0; r < expected.size(); ++r)
                EXPECT_EQ(a.GetCellText(static_cast<int>(r) + 1, 2), Narrowed(expected[r].account)) << "server order";
        }
    }
    // "미실행" and "익일" do nothing.
    test::Click(s->GetDlgItem(4475));
    test::Click(s->GetDlgItem(60015));
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_LOSSCUT_LIST1_REQ), sent);
}

TEST_F(LosscutMonitor, FullPagesPageOnWithTheLastQuerysAdministratorAndRowsRead)
{
    LogIn();
    Silence();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_comboAdmin.GetCount() > 2; }));
    ASSERT_TRUE(test::SelectComboItem(&s->m_comboAdmin, 2));
    auto byAdmin = WaitRequest(PKT_LOSSCUT_LIST1_REQ, 2);
    ASSERT_TRUE(byAdmin);
    const std::string admin = TextAt(*byAdmin, 8, 21);
    EXPECT_FALSE(admin.empty());

    CGridCtrl& a = s->m_gridAccounts;
    auto page = Rows(2000);
    page[5] = Row(L"n00005", "100051000005", 10);
    page[6] = Row(L"n00006", "100051000006", 0);
    Post(*s, UM_LOSSCUT_LIST1_REPLY, List(*s, page));
    ASSERT_TRUE(test::PumpUntil([&] { return a.GetRowCount() == 2001; }));
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_staticCount.GetWindowText(), L"건수: 2,000");
    EXPECT_EQ(a.GetCellText(1, 3), L"5,000,000,000") << "amounts beyond 32 bits";
    EXPECT_EQ(a.GetCellText(1, 5), L"-1");
    EXPECT_EQ(a.GetCellText(6, 8), L"Y");
    EXPECT_EQ(a.GetCellText(7, 8), L"N");
    EXPECT_EQ(a.GetCellText(8, 8), L"N");
    EXPECT_EQ(a.GetColumnWidth(2), 91);

    // "다음" keeps the filter and the administrator of the last query, whatever the combo shows.
    s->m_comboAdmin.SetCurSel(0);
    ASSERT_TRUE(test::Click(s->GetDlgItem(60590)));
    auto next = WaitRequest(PKT_LOSSCUT_LIST1_REQ, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(At<std::uint32_t>(*next, 33), 2u);
    EXPECT_EQ(At<std::int32_t>(*next, 29), 'N');
    EXPECT_EQ(TextAt(*next, 8, 21), admin);
    Post(*s, UM_LOSSCUT_LIST1_REPLY, List(*s, {Row(L"zz", "100051999998"), Row(L"zy", "100051999999")}));
    ASSERT_TRUE(test::PumpUntil([&] { return a.GetRowCount() == 2003; }));
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_staticCount.GetWindowText(), L"건수: 2");
    EXPECT_EQ(a.GetCellText(2000, 1), L"n01999") << "appended, the whole list by name";
    EXPECT_EQ(a.GetCellText(2001, 1), L"zy");
    EXPECT_EQ(a.GetCellText(2002, 1), L"zz");

    // A count past the reply's end gives the rows that are there; 26 rows keep the width.
    Bytes cut = List(*s, Rows(26));
    const std::int32_t claimed = 40;
    std::memcpy(cut.data() + 12, &claimed, sizeof claimed);
    ASSERT_TRUE(test::Click(s->GetDlgItem(60005)));
    Post(*s, UM_LOSSCUT_LIST1_REPLY, cut);
    ASSERT_TRUE(test::PumpUntil([&] { return a.GetRowCount() == 27; }));
    EXPECT_EQ(a.GetColumnWidth(2), 100);
    EXPECT_EQ(a.GetColumnWidth(3), 100);
}

TEST_F(LosscutMonitor, TheChosenAccountStaysChosenAndTheDetailIsReadAsSent)
{
    LogIn();
    Silence();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ));
    CGridCtrl& a = s->m_gridAccounts;
    // Names out of order: the list reads by name, and row 1 is asked for.
    Post(*s, UM_LOSSCUT_LIST1_REPLY,
         List(*s, {Row(L"다", "100051000003"), Row(L"가", "100051000001"), Row(L"라", "100051000004"),
                   Row(L"나", "100051000002")}));
    auto first = WaitRequest(PKT_LOSSCUT_LIST2_REQ);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, 8, 14), "100051000001");
    EXPECT_EQ(a.GetCellText(1, 1), L"가");
    EXPECT_EQ(a.GetCellText(4, 1), L"라");

    // Row 3 by mouse, then row 4 by the arrow key: each asks for its account.
    ClickRow(a, 3);
    auto third = WaitRequest(PKT_LOSSCUT_LIST2_REQ, 2);
    ASSERT_TRUE(third);
    EXPECT_EQ(TextAt(*third, 8, 14), "100051000003");
    EXPECT_EQ(a.GetHighlightedRow(), 3);
    test::PressKey(&a, VK_DOWN);
    auto fourth = WaitRequest(PKT_LOSSCUT_LIST2_REQ, 3);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(TextAt(*fourth, 8, 14), "100051000004");
    test::PressKey(&a, VK_DOWN);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_LOSSCUT_LIST2_REQ), 3u) << "not past the last row";

    // The detail: counts cut to the reply, positions by code, fills as they came, sign colours.
    Detail d;
    d.head.after_liquidation = 7654321;
    d.head.cumulative_realised = -1;
    d.head.today_valuation_pnl = 1;
    d.head.product_code = 114;
    d.head.account_state = 45;
    d.head.restriction = 99;
    PutText(d.head.opened, "2025-03-02");
    d.positions = {Position("KR4201W33505", 62, 6.40, 0),       Position("KR4111W30005", 61, 71600, 5000),
                   Position("KR4101W30000", 62, 351.80, -5000), Position("KR4105W30003", 62, 352.10, 10),
                   Position("KR4301W33502", 61, 4.55, 10),      Position("KR4201W33556", 62, 4.20, 10),
                   Position("KR4301W33453", 61, 2.90, 10)};
    d.fills = {Fill("KR4301W33453", "10:02:03"), Fill("KR4101W30000", "09:15:00")};
    d.claimedFills = 9;
    Post(*s, UM_LOSSCUT_LIST2_REPLY, d.Packet());
    CGridCtrl& p = s->m_gridPositions;
    CGridCtrl& f = s->m_gridFills;
    CGridCtrl& m = s->m_gridSummary;
    ASSERT_TRUE(test::PumpUntil([&] { return p.GetRowCount() == 8; }));
    EXPECT_EQ(s->m_strSelected, L"100051000004");
    EXPECT_EQ(s->m_gridBalance.GetCellText(1, 0), L"7,654,321");
    EXPECT_EQ(m.GetCellText(5, 1), L"7,654,321");
    EXPECT_EQ(Colour(m, 1, 1), RGB(0, 0, 255)) << "realised -1";
    EXPECT_EQ(Colour(m, 3, 1), RGB(255, 0, 0)) << "valuation 1";
    EXPECT_EQ(m.GetCellText(1, 3), L"미니선옵");
    EXPECT_EQ(m.GetCellText(2, 3), L"휴식");
    EXPECT_EQ(m.GetCellText(4, 3), L"") << "an unknown restriction";
    EXPECT_EQ(m.GetCellText(0, 3), L"2025-03-02");
    const char* byCode[] = {"KR4101W30000", "KR4105W30003", "KR4111W30005", "KR4201W33505",
                            "KR4201W33556", "KR4301W33453", "KR4301W33502"};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(p.GetCellText(r, 0), ShortCode(byCode[r - 1])) << r;
    EXPECT_EQ(p.GetCellText(3, 1), L"매도");
    EXPECT_EQ(Colour(p, 3, 1), RGB(0, 0, 255));
    EXPECT_EQ(p.GetCellText(3, 3), L"71,600") << "stock futures as a whole number";
    EXPECT_EQ(p.GetCellText(3, 4), L"5,000");
    EXPECT_EQ(Colour(p, 3, 4), RGB(255, 0, 0));
    EXPECT_EQ(p.GetCellText(1, 3), L"351.80");
    EXPECT_EQ(Colour(p, 1, 4), RGB(0, 0, 255));
    EXPECT_EQ(p.GetCellText(1, 2), L"1,234");
    EXPECT_EQ(p.GetColumnWidth(1), 52);
    EXPECT_EQ(p.GetColumnWidth(3), 53);
    ASSERT_EQ(f.GetRowCount(), 4) << "nine fills claimed, two carried";
    EXPECT_EQ(f.GetCellText(2, 4), L"10:02:03") << "as they came";
    EXPECT_EQ(f.GetCellText(3, 4), L"09:15:00");
    EXPECT_EQ(f.GetColumnWidth(1), 58);
    EXPECT_EQ(a.GetHighlightedRow(), 4);

    // The next list still holds the chosen account, elsewhere: it stays chosen and is asked again.
    Post(*s, UM_LOSSCUT_LIST1_REPLY, List(*s, {Row(L"마", "100051000005"), Row(L"라", "100051000004")}));
    auto again = WaitRequest(PKT_LOSSCUT_LIST2_REQ, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(TextAt(*again, 8, 14), "100051000004");
    EXPECT_EQ(a.GetHighlightedRow(), 1);
    // A detail after a new query removed the highlight is shown; no row is highlighted after it.
    ASSERT_TRUE(test::Click(s->GetDlgItem(60005)));
    EXPECT_EQ(p.GetRowCount(), 1) << "the query empties the detail";
    Post(*s, UM_LOSSCUT_LIST2_REPLY, Detail{}.Packet());
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_gridBalance.GetCellText(1, 0) == L"0"; }));
    EXPECT_EQ(a.GetHighlightedRow(), -1);
    EXPECT_EQ(f.GetRowCount(), 2);
    EXPECT_EQ(Colour(m, 1, 1), RGB(0, 0, 0)) << "realised 0";
}

TEST_F(LosscutMonitor, ClosingWithAQueryOutClosesAtOnceAndEachScreenKeepsItsOwnFlag)
{
    LogIn();
    Silence();
    auto* one = Open();
    auto* two = Open();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, two);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ, 2));
    EXPECT_TRUE(one->m_bListPending);
    Post(*two, UM_LOSSCUT_LIST1_REPLY, List(*two, Rows(3)));
    ASSERT_TRUE(test::PumpUntil([&] { return !two->m_bListPending; }));
    EXPECT_TRUE(one->m_bListPending) << "one screen's reply is not the other's";

    const std::uint32_t key = one->RequesterKey();
    const DWORD start = ::GetTickCount();
    one->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_pGlobal->FindOpenScreen(key), nullptr);
    EXPECT_LT(::GetTickCount() - start, 1500u) << "no wait for the reply";
    // The late reply reaches no window.
    testserver::Packet request;
    request.bytes.resize(41);
    std::memcpy(request.bytes.data() + 4, &key, sizeof key);
    server.Broadcast(testserver::LosscutListReply(*risk, testserver::Login{"admin01", 55, 52}, request));
    test::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(g_pGlobal->FindOpenScreen(key), nullptr);
    EXPECT_EQ(OpenScreenOf<CAdmin1601Dlg>(1601), two);
}

TEST_F(LosscutMonitor, KeysApplyAndTheAccountListBroadcast)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ));
    test::PumpUntil([&] { return !s->m_bListPending; });
    const std::size_t before = RequestCount(PKT_LOSSCUT_LIST1_REQ);
    test::PressKey(s->GetDlgItem(10062), VK_RETURN);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_LOSSCUT_LIST1_REQ), before) << "Enter in the combo does nothing";
    test::PressKey(s->GetDlgItem(60005), VK_RETURN);
    EXPECT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ, before + 1)) << "Enter on 조회 queries";

    ASSERT_TRUE(test::Click(s->GetDlgItem(9932)));
    auto apply = WaitRequest(PKT_ACCOUNT_LIST_REQ);
    ASSERT_TRUE(apply);
    EXPECT_EQ(apply->Key(), 9u);
    menuWnd.BroadcastUpdate(UPDATE_ACCOUNT_LIST);
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 계좌정보적용 처리되었습니다.");
}

TEST_F(LosscutMonitor, ABurstOfRepliesPaintsEachGridOnce)
{
    LogIn();
    Silence();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ));
    test::PumpUntil([] { return false; }, 300);
    admin::CCountedGrid* grids[] = {&s->m_gridAccounts, &s->m_gridBalance, &s->m_gridSummary, &s->m_gridPositions,
                                    &s->m_gridFills};
    std::uint32_t before[5];
    for (int g = 0; g < 5; ++g)
        before[g] = grids[g]->m_nPaints;
    // One list and ten details posted together, as the receive worker posts them.
    Post(*s, UM_LOSSCUT_LIST1_REPLY, List(*s, Rows(300)));
    Detail d;
    for (int i = 0; i < 10; ++i) {
        d.head.deposit = i;
        d.positions.push_back(Position("KR4101W30000", 62, 351.8, i));
        d.fills.push_back(Fill("KR4101W30000", "09:00:00"));
        Post(*s, UM_LOSSCUT_LIST2_REPLY, d.Packet());
    }
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_gridPositions.GetRowCount() == 11; }));
    test::PumpUntil([] { return false; }, 200);
    for (int g = 0; g < 5; ++g)
        EXPECT_LE(grids[g]->m_nPaints - before[g], 1u) << "grid " << g;
    EXPECT_EQ(s->m_gridSummary.GetCellText(0, 1), L"9");
}

// What the monitor shows of its account list, and the account it last asked the detail of.
struct ListShown {
    std::vector<std::wstring> cells;
    std::vector<COLORREF> colours;
    int highlighted;
    int widths[2];
    std::wstring selected, count, status;
    bool next, pending;
    std::string detailAsked;
    std::size_t detailsAsked;
};

// A backlog of replies taken from the queue in one pass shows what handling them one by one
// shows: the list, its order, the chosen account and its highlight, the texts, the widths, the
// last detail asked and the detail shown.
TEST_F(LosscutMonitor, ABacklogOfRepliesShowsWhatTheyShowOneByOne)
{
    LogIn();
    Silence();
    auto* one = Open();
    auto* two = Open();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_LOSSCUT_LIST1_REQ, 2));
    auto shown = [&](CAdmin1601Dlg& s) {
        ListShown v{};
        CGridCtrl& a = s.m_gridAccounts;
        for (int r = 0; r < a.GetRowCount(); ++r)
            for (int c = 0; c < a.GetColumnCount(); ++c) {
                v.cells.push_back(a.GetCellText(r, c));
                v.colours.push_back(Colour(a, r, c));
            }
        v.highlighted = a.GetHighlightedRow();
        v.widths[0] = a.GetColumnWidth(2);
        v.widths[1] = a.GetColumnWidth(3);
        v.selected = s.m_strSelected;
        v.count = s.m_staticCount.GetWindowText().GetString();
        v.status = s.m_staticLog.GetWindowText().GetString();
        v.next = s.GetDlgItem(60590)->IsWindowEnabled() != FALSE;
        v.pending = s.m_bListPending;
        for (const auto& p : server.Received())
            if (p.Type() == PKT_LOSSCUT_LIST2_REQ && p.Key() == s.RequesterKey())
                v.detailAsked = TextAt(p, 8, 14), ++v.detailsAsked;
        return v;
    };
    std::vector<LosscutAccountRow> many = Rows(30);
    std::reverse(many.begin(), many.end());
    Detail detail;
    detail.positions = {Position("KR4101W30000", 62, 351.8, 5)};
    // Each step: a list reply (or a detail when `isDetail`), as the server might send them.
    struct Step {
        std::vector<LosscutAccountRow> rows;
        bool isDetail = false;
        bool cut = false;          // shorter than its header: refused
        std::int64_t deposit = 77; // the detail's first figure
    };
    // Sixty replies drawn from eight accounts (two names twice, one account under two names),
    // of none to five rows, with a detail now and then.
    const LosscutAccountRow pool[] = {Row(L"가", "100051000021"), Row(L"나", "100051000022"),
                                      Row(L"가", "100051000023"), Row(L"다", "100051000024"),
                                      Row(L"나", "100051000025"), Row(L"라", "100051000026", 10),
                                      Row(L"마", "100051000027"), Row(L"하", "100051000021")};
    std::vector<Step> drawn;
    std::uint32_t seed = 12345;
    auto pick = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 60; ++i) {
        Step step;
        step.isDetail = pick(8) == 0;
        step.deposit = i;
        for (std::uint32_t r = step.isDetail ? 5 : pick(6); r < 5; ++r)
            step.rows.push_back(pool[pick(8)]);
        drawn.push_back(std::move(step));
    }
    // Each group is posted to one screen a reply at a time and to the other all at once.
    const std::vector<std::vector<Step>> groups = {
        {
            {{Row(L"다", "100051000003"), Row(L"가", "100051000001"), Row(L"라", "100051000004")}},
            {{Row(L"마", "100051000005"), Row(L"가", "100051000001")}}, // the chosen account stays
            {{Row(L"나", "100051000007"), Row(L"가", "100051000006"), Row(L"가", "100051000008")}}, // a tie for first
            {{Row(L"라", "100051000008"), Row(L"마", "100051000006"), Row(L"바", "100051000009")}}, // the tie's pick
        },
        {
            {{}, true},
            {{Row(L"아", "100051000009")}, false, true},
            {many}, // thirty rows: the narrower columns
            {{}},   // none
        },
        {
            {{Row(L"자", "100051000010"), many[29], Row(L"차", "100051000011")}},
            {{Row(L"카", "100051000012", 10), Row(L"타", "100051000013")}},
            {{}}, // none: after a detail was asked
        },
        drawn,
    };
    auto packet = [&](CAdmin1601Dlg& s, const Step& step) {
        detail.head.deposit = step.deposit;
        Bytes b = step.isDetail ? detail.Packet() : List(s, step.rows);
        const std::uint32_t key = s.RequesterKey();
        std::memcpy(b.data() + 4, &key, sizeof key);
        if (step.cut)
            b.resize(8);
        return b;
    };
    // The list in the server's order (today's loss-cuts) and by name.
    for (int filter : {6, 1}) {
        SCOPED_TRACE(filter);
        one->ChooseFilter(filter);
        two->ChooseFilter(filter);
        test::PumpPending();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            SCOPED_TRACE(g);
            for (const Step& step : groups[g]) {
                Post(*one, step.isDetail ? UM_LOSSCUT_LIST2_REPLY : UM_LOSSCUT_LIST1_REPLY, packet(*one, step));
                test::PumpPending();
            }
            for (const Step& step : groups[g])
                Receive(packet(*two, step));
            EXPECT_EQ(two->Replies().Waiting(), groups[g].size());
            test::PumpPending();
            test::PumpUntil([] { return false; }, 200); // the detail requests reach the server
            const ListShown a = shown(*one), b = shown(*two);
            EXPECT_EQ(a.cells, b.cells);
            EXPECT_EQ(a.colours, b.colours);
            EXPECT_EQ(a.highlighted, b.highlighted);
            EXPECT_EQ(a.widths[0], b.widths[0]);
            EXPECT_EQ(a.widths[1], b.widths[1]);
            EXPECT_EQ(a.selected, b.selected);
            EXPECT_EQ(a.count, b.count);
            EXPECT_EQ(a.status, b.status);
            EXPECT_EQ(a.next, b.next);
            EXPECT_EQ(a.pending, b.pending);
            EXPECT_EQ(a.detailAsked, b.detailAsked);
            EXPECT_FALSE(a.detailAsked.empty());
            EXPECT_EQ(one->m_gridSummary.GetCellText(0, 1), two->m_gridSummary.GetCellText(0, 1));
        }
        EXPECT_LT(shown(*two).detailsAsked, shown(*one).detailsAsked) << "asked once for replies handled together";
    }
}

} // namespace
} // namespace admintest
