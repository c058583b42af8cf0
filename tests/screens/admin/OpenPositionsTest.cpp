// Open positions 1505 and 2505 with the parent-account popup, deposit valuations 1602: the first
// page and its first account's holdings, paging, rows picked by mouse and keys, the popup's
// markets and positions, and replies for a popup that is not open.
#include "tests/screens/admin/AdminFixture.h"

#include "core/market/MarketNames.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1505Dlg.h"
#include "screens/admin/Admin1602Dlg.h"
#include "tools/testserver/OpenPositionAnswers.h"
#include "tools/testserver/SampleData.h"

#include <algorithm>

namespace admintest {
namespace {

void Post(CWnd& screen, UINT message, const Bytes& bytes)
{
    std::uint8_t* copy = MakePacketCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ::PostMessageW(screen.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(bytes.size()));
}

std::vector<std::string> Codes(std::int32_t market)
{
    std::vector<std::string> out;
    for (const auto& s : testserver::FirstSampleInstruments())
        if (s.marketKind == market)
            out.push_back(s.code);
    return out;
}

open_position_account_row AccountRow(int i)
{
    open_position_account_row r{};
    PutText(r.user_id, "cust" + std::to_string(1000 + i));
    PutText(r.name, "name" + std::to_string(i));
    PutText(r.account, "100051" + std::to_string(100000 + i));
    r.product = 41;
    r.futures = 1200 + i;
    r.valuation = i % 2 ? -5000 : 5000;
    r.realised = 0;
    return r;
}

deposit_valuation_row ValuationRow(const std::string& name, const std::string& account)
{
    deposit_valuation_row r{};
    PutText(r.user_id, "u" + account.substr(account.size() - 3));
    PutText(r.name, name);
    PutText(r.account, account);
    r.previous_total = 50000000;
    r.realised = -120000;
    r.valuation = 340000;
    r.total = 50220000;
    PutText(r.admin_id, "admin01");
    return r;
}

tag_pka1602bodydata Holding(const std::string& code, std::int32_t side, std::int64_t valuation, double rate)
{
    tag_pka1602bodydata h{};
    PutText(h.code, code);
    h.side = side;
    h.quantity = 3;
    h.average_price = 355.8;
    h.valuation = valuation;
    h.rate = rate;
    h.current_price = 356.05;
    return h;
}

Bytes HoldingsReply(std::uint32_t key, const std::vector<tag_pka1602bodydata>& rows, std::int32_t count)
{
    admin_account_query_header h{PKT_ADMIN_ACCOUNT_QUERY_RES, key, count};
    Bytes out = BytesOf(h);
    for (const auto& r : rows) {
        const Bytes b = BytesOf(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

tag_pkscalistdata Parent(std::int32_t market, const char* company, const char* account)
{
    tag_pkscalistdata r{};
    r.market = market;
    PutText(r.heading1, company);
    PutText(r.heading2, "B01");
    PutText(r.account, account);
    PutText(r.heading3, std::string(company) + "-main");
    return r;
}

COLORREF TextColour(CGridCtrl& grid, int row, int col)
{
    CGridCellBase* cell = grid.GetCell(row, col);
    return cell ? cell->GetTextColour() : CLR_INVALID;
}

class OpenPositions : public AdminScreens {
protected:
    void SetUp() override
    {
        AdminScreens::SetUp();
        testserver::InstallOpenPositionAnswers(server, *office, *risk);
    }
    // Answers a list request with `rows` on every page, and request 53 with `holdings`.
    template <class Row> void ScriptList(std::uint32_t request, std::uint32_t reply, std::vector<Row> rows)
    {
        server.SetSessionResponder(request, [=](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
            return std::vector<Bytes>{ListOf(reply, p.Key(), 1, rows)};
        });
    }
    void ScriptHoldings(std::vector<tag_pka1602bodydata> rows)
    {
        server.SetSessionResponder(
            PKT_ADMIN_ACCOUNT_QUERY_REQ, [=](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                return std::vector<Bytes>{HoldingsReply(p.Key(), rows, static_cast<std::int32_t>(rows.size()))};
            });
    }
    void ScriptParents(std::vector<tag_pkscalistdata> rows)
    {
        ScriptList(PKT_PARENT_ACCOUNT_REQ, PKT_PARENT_ACCOUNT_RES, rows);
    }
    template <class Screen> Screen* Open(const wchar_t* number, int screen)
    {
        menuWnd.OpenTypedNumber(number);
        return OpenScreenOf<Screen>(screen);
    }
};

TEST_F(OpenPositions, TheFirstPageBringsItsFirstAccountsHoldingsAndPagesBy100)
{
    LogIn();
    std::vector<open_position_account_row> page;
    for (int i = 0; i < 100; ++i)
        page.push_back(AccountRow(i));
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_RES, page);
    auto codes = Codes(MARKET_DOMESTIC);
    ASSERT_GE(codes.size(), 7u);
    codes.resize(7);
    std::sort(codes.begin(), codes.end());
    // Seven holdings in reverse code order.
    std::vector<tag_pka1602bodydata> holdings;
    for (int i = 6; i >= 0; --i)
        holdings.push_back(
            Holding(codes[static_cast<std::size_t>(i)], i % 2 ? 61 : 62, (i - 3) * 10000, (i - 3) * 1.5));
    ScriptHoldings(holdings);

    auto* s = Open<CAdmin1505Dlg>(L"1505", 1505);
    ASSERT_NE(s, nullptr);
    CGridCtrl& accounts = s->m_Body.m_gridAccounts;
    CGridCtrl& held = s->m_Body.m_gridHoldings;
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_LIST_REQ));
    auto list = WaitRequest(PKT_OPEN_INTEREST_ACCOUNTS_REQ);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->bytes.size(), 37u);
    EXPECT_EQ(At<std::uint32_t>(*list, 4), s->RequesterKey());
    EXPECT_EQ(TextAt(*list, 8, 21), "");
    EXPECT_EQ(At<std::uint32_t>(*list, 29), 1u);
    EXPECT_EQ(At<std::uint32_t>(*list, 33), 100u);

    // No click: the first account's holdings are asked for and shown sorted by code.
    auto query = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->bytes.size(), 22u);
    EXPECT_EQ(TextAt(*query, 8, 14), "100051100000");
    ASSERT_TRUE(test::PumpUntil([&] { return held.GetRowCount() == 8; }));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(held.GetCellText(i + 1, 0), ShortCode(codes[static_cast<std::size_t>(i)].c_str())) << i;
    EXPECT_EQ(held.GetColumnWidth(5), 94) << "seven holdings narrow the rate column";
    EXPECT_EQ(held.GetCellText(1, 1), L"매수");
    EXPECT_EQ(held.GetCellText(1, 4), L"-30,000");
    EXPECT_EQ(TextAt(*query, 8, 14), admin::Narrow(accounts.GetCellText(2, 2)));

    EXPECT_EQ(accounts.GetRowCount(), 102);
    EXPECT_EQ(accounts.GetHighlightedRow(), 2);
    EXPECT_EQ(accounts.GetCellText(2, 3), L"선물옵션");
    EXPECT_EQ(accounts.GetCellText(2, 4), L"1,200");
    EXPECT_EQ(accounts.GetCellText(3, 9), L"-5,000");
    EXPECT_EQ(TextColour(accounts, 3, 9), RGB(0, 0, 255));
    EXPECT_EQ(TextColour(accounts, 2, 10), RGB(0, 0, 0)) << "a zero amount is black";
    EXPECT_EQ(accounts.GetColumnWidth(2), 113);
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled());

    // 다음: the page appends, its first row is highlighted and its holdings asked for.
    page.resize(99);
    for (auto& r : page)
        PutText(r.account, "200051" + AdminText(r.account).substr(6));
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_RES, page);
    test::Click(s->GetDlgItem(60590));
    auto second = WaitRequest(PKT_OPEN_INTEREST_ACCOUNTS_REQ, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(At<std::uint32_t>(*second, 29), 2u);
    ASSERT_TRUE(test::PumpUntil([&] { return accounts.GetRowCount() == 201; }));
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(accounts.GetHighlightedRow(), 102);
    auto next = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(TextAt(*next, 8, 14), "200051100000");

    // A click on a row and the Down arrow each ask for that row's account.
    accounts.ScrollToRow(5);
    ClickRow(accounts, 5);
    auto clicked = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ, 3);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(TextAt(*clicked, 8, 14), admin::Narrow(accounts.GetCellText(5, 2)));
    EXPECT_EQ(accounts.GetHighlightedRow(), 5);
    test::PressKey(&accounts, VK_DOWN);
    auto down = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ, 4);
    ASSERT_TRUE(down);
    EXPECT_EQ(TextAt(*down, 8, 14), admin::Narrow(accounts.GetCellText(6, 2)));
    ClickRow(accounts, 1); // a heading row asks for nothing
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_ADMIN_ACCOUNT_QUERY_REQ), 4u);
}

TEST_F(OpenPositions, OverseasHoldingsAndParentPositionsShowTheirContracts)
{
    LogIn();
    open_position_account_os_row account{};
    PutText(account.user_id, "cust2001");
    PutText(account.account, "100031000001");
    account.product = 115;
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_OS_RES,
               std::vector<open_position_account_os_row>{account});
    std::vector<tag_pka1602bodydata> holdings;
    std::vector<parent_position_row> positions;
    for (const std::string& code : Codes(MARKET_OVERSEAS)) {
        holdings.push_back(Holding(code, 62, 0, 0));
        parent_position_row p{};
        PutText(p.code, code);
        p.side = 61;
        p.quantity = 1;
        positions.push_back(p);
    }
    ScriptHoldings(holdings);
    ScriptParents({Parent(MARKET_OVERSEAS, "bareum", "7102000202")});
    ScriptList(PKT_PARENT_ACCOUNT_POSITIONS_REQ, PKT_PARENT_ACCOUNT_POSITIONS_RES, positions);

    auto* s = Open<CAdmin2505Dlg>(L"2505", 2505);
    ASSERT_NE(s, nullptr);
    CGridCtrl& held = s->m_Body.m_gridHoldings;
    ASSERT_TRUE(test::PumpUntil([&] { return held.GetRowCount() == 5; }));
    // Sorted by code; a contract reads as the exchange names it, its month in the tip.
    const struct {
        const wchar_t* code;
        const wchar_t* name;
    } want[] = {{L"6EH27", L"Euro FX 03"},
                {L"CLH27", L"Crude Oil 03"},
                {L"ESH27", L"E-mini S&P500 03"},
                {L"GCJ27", L"Gold 04"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(held.GetCellText(i + 1, 0), want[i].code) << i;
        const auto* cell = dynamic_cast<CGridCell*>(held.GetCell(i + 1, 0));
        EXPECT_EQ(cell ? cell->GetAuxText() : L"", want[i].name) << i;
    }

    test::Click(s->GetDlgItem(9933));
    CSCADlg& popup = s->m_Body.m_Popup;
    ASSERT_TRUE(test::PumpUntil([&] { return popup.IsOpen() && popup.m_comboStock.GetCount() == 1; }));
    test::Click(popup.GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_Grid.GetRowCount() == 5; }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup.m_Grid.GetCellText(i + 1, 0), want[i].code) << i;
        EXPECT_EQ(popup.m_Grid.GetCellText(i + 1, 1), want[i].name) << i;
    }
    ::SendMessageW(popup.GetSafeHwnd(), WM_CLOSE, 0, 0);
}

TEST_F(OpenPositions, AHoldingsReplyIsCutToWhatItsLengthHolds)
{
    LogIn();
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_RES,
               std::vector<open_position_account_row>{AccountRow(1)});
    ScriptHoldings({});
    auto* s = Open<CAdmin1505Dlg>(L"1505", 1505);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Body.m_gridAccounts.GetRowCount() == 3; }));
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    const auto code = Codes(MARKET_DOMESTIC).front();
    // Claims 1,000 rows and a negative count; carries two and none.
    Post(*s, UM_ADMIN_ACCOUNT_QUERY_REPLY,
         HoldingsReply(s->RequesterKey(), {Holding(code, 61, 1, 0), Holding(code, 62, -1, 0)}, 1000));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Body.m_gridHoldings.GetRowCount() == 3; }));
    EXPECT_EQ(s->m_Body.m_gridHoldings.GetColumnWidth(5), 111);
    Post(*s, UM_ADMIN_ACCOUNT_QUERY_REPLY, HoldingsReply(s->RequesterKey(), {Holding(code, 61, 1, 0)}, -5));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Body.m_gridHoldings.GetRowCount() == 1; }));
    Post(*s, UM_ADMIN_ACCOUNT_QUERY_REPLY, Bytes(11, 0)); // shorter than its header: dropped
    test::PumpPending();
    EXPECT_EQ(s->m_Body.m_gridHoldings.GetRowCount(), 1);
}

TEST_F(OpenPositions, ThePopupPreselectsTheScreensMarketAndShowsTheParentAccountsPositions)
{
    LogIn();
    ScriptParents({Parent(MARKET_DOMESTIC, "hangyeol", "7001000101"), Parent(MARKET_OVERSEAS, "bareum", "7102000202"),
                   Parent(MARKET_DOMESTIC, "saesol", "7203000303")});
    const auto overseas = Codes(MARKET_OVERSEAS);
    ASSERT_FALSE(overseas.empty());
    std::vector<parent_position_row> positions;
    for (int i = 0; i < 15; ++i) {
        parent_position_row p{};
        PutText(p.code, overseas[static_cast<std::size_t>(i) % overseas.size()]);
        p.side = i % 2 ? 61 : 62;
        p.quantity = 1000 + i;
        positions.push_back(p);
    }
    ScriptList(PKT_PARENT_ACCOUNT_POSITIONS_REQ, PKT_PARENT_ACCOUNT_POSITIONS_RES, positions);
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_OS_RES,
               std::vector<open_position_account_os_row>{});

    auto* s = Open<CAdmin2505Dlg>(L"2505", 2505);
    ASSERT_NE(s, nullptr);
    auto first = WaitRequest(PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bytes.size(), 37u);
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Body.m_Frame.StatusText() == L"조회가 완료되었습니다."; }));
    EXPECT_EQ(s->m_Body.m_gridAccounts.GetColumnCount(), 10);
    EXPECT_EQ(s->m_Body.m_gridAccounts.GetRowCount(), 2) << "no rows, no holdings request";
    EXPECT_EQ(RequestCount(PKT_ADMIN_ACCOUNT_QUERY_REQ), 0u);

    CSCADlg& popup = s->m_Body.m_Popup;
    test::Click(s->GetDlgItem(9933));
    ASSERT_TRUE(popup.IsOpen());
    auto ask = WaitRequest(PKT_PARENT_ACCOUNT_REQ);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->bytes.size(), 8u);
    EXPECT_EQ(At<std::uint32_t>(*ask, 4), s->RequesterKey()) << "the popup asks with its screen's key";
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_comboStock.GetCount() == 2; }));
    EXPECT_EQ(popup.m_comboStock.GetLBText(0), L"국내");
    EXPECT_EQ(popup.m_comboStock.GetLBText(1), L"해외");
    EXPECT_EQ(popup.m_comboStock.GetCurSel(), 1) << "2505 preselects 해외";
    EXPECT_EQ(popup.Heading(), L"모계좌 : bareum  B01  bareum-main");
    EXPECT_EQ(popup.m_Grid.GetCellText(0, 0), L"종목코드");
    EXPECT_EQ(popup.m_Grid.GetCellText(0, 3), L"수량");
    RECT screen{}, self{};
    s->GetWindowRect(&screen);
    popup.GetWindowRect(&self);
    EXPECT_EQ(self.left, screen.left + ((screen.right - screen.left) - (self.right - self.left)) / 2);

    // Opening again reloads: each market once.
    test::Click(s->GetDlgItem(9933));
    ASSERT_TRUE(WaitRequest(PKT_PARENT_ACCOUNT_REQ, 2));
    test::PumpUntil([&] { return false; }, 300);
    EXPECT_EQ(popup.m_comboStock.GetCount(), 2);

    // 국내 with two parent accounts: only the first is asked for; 15 positions narrow the columns.
    test::SelectComboItem(&popup.m_comboStock, 0);
    auto positionsAsk = WaitRequest(PKT_PARENT_ACCOUNT_POSITIONS_REQ, 3); // after one on each open
    ASSERT_TRUE(positionsAsk);
    EXPECT_EQ(positionsAsk->bytes.size(), 33u);
    EXPECT_EQ(At<std::int32_t>(*positionsAsk, 8), MARKET_DOMESTIC);
    EXPECT_EQ(TextAt(*positionsAsk, 12, 21), "7001000101");
    EXPECT_EQ(popup.Heading(), L"모계좌 : hangyeol  B01  hangyeol-main");
    // The grid already holds the overseas answer's 16 rows: done is said by this answer only.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return popup.StatusText() == L"조회가 완료되었습니다." && popup.m_Grid.GetRowCount() == 16; }));
    EXPECT_EQ(popup.m_Grid.GetColumnWidth(0), 86);
    EXPECT_EQ(popup.m_Grid.GetColumnWidth(3), 68);
    EXPECT_EQ(popup.m_Grid.GetHighlightedRow(), 1);
    for (int r = 1; r < 16; ++r) {
        const std::wstring side = popup.m_Grid.GetCellText(r, 2);
        EXPECT_EQ(TextColour(popup.m_Grid, r, 2), side == L"매도" ? RGB(0, 0, 255) : RGB(255, 0, 0)) << r;
    }

    // Escape and Enter do not close it; a reply after its close is dropped unread.
    test::PressKey(&popup.m_Grid, VK_ESCAPE);
    test::PressKey(&popup.m_Grid, VK_RETURN);
    EXPECT_TRUE(popup.IsOpen());
    ::SendMessageW(popup.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.Markets().empty());
    Post(*s, UM_PARENT_ACCOUNT_POSITIONS_REPLY,
         ListOf(PKT_PARENT_ACCOUNT_POSITIONS_RES, s->RequesterKey(), 1, positions));
    test::PumpPending();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(s->m_Body.m_Frame.StatusText(), L"조회가 완료되었습니다.");
}

TEST_F(OpenPositions, ThePopupOf1505PreselectsTheDomesticMarketAndReportsAnEmptyList)
{
    LogIn();
    ScriptList(PKT_OPEN_INTEREST_ACCOUNTS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_RES,
               std::vector<open_position_account_row>{});
    auto* s = Open<CAdmin1505Dlg>(L"1505", 1505);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_OPEN_INTEREST_ACCOUNTS_REQ));
    CSCADlg& popup = s->m_Body.m_Popup;
    // A reply before the popup ever opened is freed and changes nothing.
    Post(*s, UM_PARENT_ACCOUNT_REPLY,
         ListOf(PKT_PARENT_ACCOUNT_RES, s->RequesterKey(), 1, std::vector<tag_pkscalistdata>{Parent(130, "x", "1")}));
    test::PumpPending();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.Markets().empty());

    ScriptParents({Parent(MARKET_OVERSEAS, "bareum", "7102000202"), Parent(MARKET_DOMESTIC, "hangyeol", "7001000101")});
    parent_position_row held{};
    PutText(held.code, Codes(MARKET_DOMESTIC).front());
    held.side = 62;
    held.quantity = 2;
    ScriptList(PKT_PARENT_ACCOUNT_POSITIONS_REQ, PKT_PARENT_ACCOUNT_POSITIONS_RES,
               std::vector<parent_position_row>{held});
    test::Click(s->GetDlgItem(9933));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_comboStock.GetCount() == 2; }));
    EXPECT_EQ(popup.m_comboStock.GetLBText(popup.m_comboStock.GetCurSel()), L"국내");
    EXPECT_EQ(popup.Heading(), L"모계좌 : hangyeol  B01  hangyeol-main");
    // The list of markets alone is not what was asked for: the own market's positions follow,
    // and only their answer says done.
    auto own = WaitRequest(PKT_PARENT_ACCOUNT_POSITIONS_REQ);
    ASSERT_TRUE(own) << "the popup asks for its market's positions on open";
    EXPECT_EQ(At<std::int32_t>(*own, 8), MARKET_DOMESTIC);
    EXPECT_EQ(TextAt(*own, 12, 21), "7001000101");
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_Grid.GetRowCount() == 2; }));
    EXPECT_EQ(popup.m_Grid.GetCellText(1, 3), L"2");
    EXPECT_EQ(popup.StatusText(), L"조회가 완료되었습니다.");

    // Result 2 leaves the markets as they were; an empty list then "조회" finds no company.
    Post(*s, UM_PARENT_ACCOUNT_REPLY,
         ListOf(PKT_PARENT_ACCOUNT_RES, s->RequesterKey(), 2, std::vector<tag_pkscalistdata>{}));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.StatusText() == L"모계좌 정보를 가져오는데 실패하였습니다."; }));
    EXPECT_EQ(popup.m_comboStock.GetCount(), 2);
    Post(*s, UM_PARENT_ACCOUNT_REPLY,
         ListOf(PKT_PARENT_ACCOUNT_RES, s->RequesterKey(), 1, std::vector<tag_pkscalistdata>{}));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_comboStock.GetCount() == 0; }));
    test::MessageBoxCapture boxes;
    test::Click(popup.GetDlgItem(60005));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), L"증권사를 찾을 수 없습니다.");
    EXPECT_EQ(boxes.Shown()[0].caption, L"모계좌조회 ");
    EXPECT_EQ(RequestCount(PKT_PARENT_ACCOUNT_POSITIONS_REQ), 1u) << "only the one on open";

    // Closing the screen closes its popup first.
    ::SendMessageW(s->GetSafeHwnd(), WM_CLOSE, 0, 0);
    test::PumpPending();
    EXPECT_EQ(OpenScreenOf<CAdmin1505Dlg>(1505), nullptr);
}

TEST_F(OpenPositions, DepositValuationsHighlightTheAccountWhoseHoldingsTheyShow)
{
    LogIn();
    std::vector<deposit_valuation_row> page;
    for (int i = 0; i < 100; ++i)
        page.push_back(ValuationRow("n" + std::to_string(500 - i), "1000510" + std::to_string(10000 + i)));
    page[3] = ValuationRow("abc", "100051099999");
    ScriptList(PKT_DEPOSIT_VALUATION_REQ, PKT_DEPOSIT_VALUATION_RES, page);
    ScriptHoldings({});
    auto* s = Open<CAdmin1602Dlg>(L"1602", 1602);
    ASSERT_NE(s, nullptr);
    CGridCtrl& v = s->m_gridValuation;
    auto list = WaitRequest(PKT_DEPOSIT_VALUATION_REQ);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->bytes.size(), 37u);
    EXPECT_EQ(At<std::uint32_t>(*list, 29), 1u);
    EXPECT_EQ(At<std::uint32_t>(*list, 33), 100u);
    ASSERT_TRUE(test::PumpUntil([&] { return v.GetRowCount() == 101; }));
    EXPECT_EQ(s->m_gridHoldings.GetCellText(1, 0), L"종목명");
    EXPECT_EQ(s->m_gridHoldings.GetCellText(1, 6), L"현재가");
    // Sorted by name: "abc" (three characters, whole) comes first and its holdings follow.
    EXPECT_EQ(v.GetCellText(1, 1), L"abc");
    EXPECT_EQ(v.GetCellText(2, 1), L"n40...");
    auto first = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ);
    ASSERT_TRUE(first);
    EXPECT_EQ(TextAt(*first, 8, 14), "100051099999");
    EXPECT_EQ(v.GetHighlightedRow(), 1);
    EXPECT_EQ(v.GetColumnWidth(10), 84);
    EXPECT_EQ(v.GetCellText(1, 5), L"-120,000");
    EXPECT_EQ(TextColour(v, 1, 5), RGB(0, 0, 255));
    EXPECT_EQ(TextColour(v, 1, 6), RGB(255, 0, 0));

    // The next page's first record sorts in among the old rows: it is highlighted and asked for.
    std::vector<deposit_valuation_row> more = {ValuationRow("m77", "100051077777"), ValuationRow("zz", "100051088888")};
    ScriptList(PKT_DEPOSIT_VALUATION_REQ, PKT_DEPOSIT_VALUATION_RES, more);
    test::Click(s->GetDlgItem(60590));
    auto second = WaitRequest(PKT_DEPOSIT_VALUATION_REQ, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(At<std::uint32_t>(*second, 29), 2u);
    ASSERT_TRUE(test::PumpUntil([&] { return v.GetRowCount() == 103; }));
    auto asked = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ, 2);
    ASSERT_TRUE(asked);
    EXPECT_EQ(TextAt(*asked, 8, 14), "100051077777");
    const int shown = v.GetHighlightedRow();
    ASSERT_GT(shown, 1);
    EXPECT_EQ(v.GetCellText(shown, 2), L"100051077777");
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());

    // A click asks for the clicked row; the status line, not the caption, says so.
    v.ScrollToRow(4);
    ClickRow(v, 4);
    auto clicked = WaitRequest(PKT_ADMIN_ACCOUNT_QUERY_REQ, 3);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(TextAt(*clicked, 8, 14), admin::Narrow(v.GetCellText(4, 2)));
    EXPECT_EQ(s->GetWindowText(), L"[1602] 평가예탁금 변동현황");

    // Eleven holdings narrow the name column; the side column is coloured.
    const auto codes = Codes(MARKET_DOMESTIC);
    std::vector<tag_pka1602bodydata> rows;
    for (int i = 0; i < 11; ++i)
        rows.push_back(Holding(codes[static_cast<std::size_t>(i) % codes.size()], i % 2 ? 61 : 62, 0, 0));
    Post(*s, UM_ADMIN_ACCOUNT_QUERY_REPLY, HoldingsReply(s->RequesterKey(), rows, 11));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_gridHoldings.GetRowCount() == 13; }));
    EXPECT_EQ(s->m_gridHoldings.GetColumnWidth(0), 162);
    EXPECT_EQ(s->m_gridHoldings.GetCellText(0, 0), L"현 보유잔고 평가내역");
    EXPECT_EQ(s->m_gridHoldings.GetCellText(1, 0), L"종목명") << "the heading rows stay";
    for (int r = 2; r < 13; ++r)
        EXPECT_EQ(TextColour(s->m_gridHoldings, r, 1),
                  s->m_gridHoldings.GetCellText(r, 1) == L"매도" ? RGB(0, 0, 255) : RGB(255, 0, 0))
            << r;
}

TEST_F(OpenPositions, TheBackOfficeAnswersEveryScreenFromItsRiskBook)
{
    LogIn();
    auto* domestic = Open<CAdmin1505Dlg>(L"1505", 1505);
    ASSERT_NE(domestic, nullptr);
    const auto holders =
        risk->Filter([](const testserver::RiskAccount& a) { return !a.overseas && !a.positions.empty(); });
    ASSERT_FALSE(holders.empty());
    CGridCtrl& accounts = domestic->m_Body.m_gridAccounts;
    ASSERT_TRUE(test::PumpUntil([&] { return domestic->m_Body.m_gridHoldings.GetRowCount() > 1; }));
    EXPECT_EQ(accounts.GetRowCount(), 2 + static_cast<int>(std::min<std::size_t>(holders.size(), 100)));
    EXPECT_EQ(admin::Narrow(accounts.GetCellText(2, 2)), holders.front().account);
    EXPECT_EQ(domestic->m_Body.m_gridHoldings.GetRowCount(), 1 + static_cast<int>(holders.front().positions.size()));

    // The popup: both markets; the domestic parent account's positions are its customers' summed.
    CSCADlg& popup = domestic->m_Body.m_Popup;
    test::Click(domestic->GetDlgItem(9933));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_comboStock.GetCount() == 2; }));
    EXPECT_EQ(popup.m_comboStock.GetLBText(popup.m_comboStock.GetCurSel()), L"국내");
    test::Click(popup.GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return popup.m_Grid.GetRowCount() > 1; }));
    long long shown = 0;
    for (int r = 1; r < popup.m_Grid.GetRowCount(); ++r)
        shown += admin::ParseAmount(popup.m_Grid.GetCellText(r, 3)).value_or(0);
    EXPECT_GT(shown, 0);

    auto* overseas = Open<CAdmin2505Dlg>(L"2505", 2505);
    ASSERT_NE(overseas, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return overseas->m_Body.m_gridAccounts.GetRowCount() > 2; }));
    EXPECT_EQ(admin::Narrow(overseas->m_Body.m_gridAccounts.GetCellText(2, 3)), admin::Narrow(L"해외선물"));

    auto* valuations = Open<CAdmin1602Dlg>(L"1602", 1602);
    ASSERT_NE(valuations, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] {
        return valuations->m_gridValuation.GetRowCount() ==
               1 + static_cast<int>(std::min<std::size_t>(risk->Size(), 100));
    }));
}

} // namespace
} // namespace admintest
