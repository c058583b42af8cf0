// The risk views: all-accounts status 1504 and 2504 (pages, totals, product codes), the
// applications of one account 1407 (pages re-sorted, the account broadcasts) and the
// administrator view 9999 (confirmations, chunked replies, export).
#include "tests/screens/admin/AdminFixture.h"

#include "controls/grid/GridServices.h"
#include "core/market/MarketContext.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "screens/admin/AccountStatusDlg.h"
#include "screens/admin/Admin1407Dlg.h"
#include "screens/admin/AdminViewDlg.h"
#include "tools/testserver/RiskViews.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace admintest {
namespace {

using PageRows = std::function<Bytes(std::uint32_t key, std::uint32_t page)>;

class RiskViews : public AdminScreens {
protected:
    // The account store answers for an administrator by the program's login.
    void SetUp() override
    {
        AdminScreens::SetUp();
        SetLogin(LOGIN_KIND_ADMIN, L"admin01");
        risk = std::make_unique<testserver::CAccountRisk>(*office);
        views = std::make_unique<testserver::CRiskViews>(server, *office, *risk);
        views->Install();
    }
    void TearDown() override
    {
        AdminScreens::TearDown();
        views.reset();
        risk.reset();
        SetLogin(0, L"");
    }
    std::unique_ptr<testserver::CAccountRisk> risk;
    std::unique_ptr<testserver::CRiskViews> views;
    // Answers `type` with what `rows` makes of the page number at `pageOffset`.
    void ScriptPages(std::uint32_t type, std::size_t pageOffset, PageRows rows)
    {
        server.SetSessionResponder(
            type, [rows, pageOffset](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                return std::vector<Bytes>{rows(p.Key(), At<std::uint32_t>(p, pageOffset))};
            });
    }
    template <class Screen> Screen* Open(int number)
    {
        menuWnd.OpenTypedNumber(std::to_wstring(number).c_str());
        return OpenScreenOf<Screen>(number);
    }
};

tag_pk_all_accounts_status_row StatusRow(int i, std::int32_t product, std::int64_t collateral)
{
    tag_pk_all_accounts_status_row r{};
    PutText(r.user_id, "cust" + std::to_string(i));
    PutText(r.name, "name");
    PutText(r.account, "100051" + std::to_string(100000 + i));
    r.product = product;
    for (int f = 0; f < 5; ++f)
        r.fees[f] = 1000 * (f + 1);
    r.units = 2;
    r.holding = i % 2 ? 10 : 0;
    r.points = 7;
    r.collateral = collateral;
    return r;
}

TEST_F(RiskViews, AccountStatusPagesAddToTheTotals)
{
    // Page 1 empty at first; later 100 rows a page 1, three on page 2.
    std::atomic<bool> empty{true};
    ScriptPages(PKT_ALL_ACCOUNTS_STATUS_REQ, 33, [&](std::uint32_t key, std::uint32_t page) {
        std::vector<tag_pk_all_accounts_status_row> rows;
        const int n = empty ? 0 : page == 1 ? 100 : 3;
        for (int i = 0; i < n; ++i)
            rows.push_back(StatusRow(i, i == 0 ? 115 : i == 1 ? 999 : 38, 5'000'000'000LL));
        return ListOf(PKT_ALL_ACCOUNTS_STATUS_RES, key, 1, rows);
    });
    LogIn();
    auto* s = Open<CAdmin1504Dlg>(1504);
    ASSERT_NE(s, nullptr);
    auto& v = s->m_View;
    auto first = WaitRequest(PKT_ALL_ACCOUNTS_STATUS_REQ);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bytes.size(), 41u);
    EXPECT_EQ(TextAt(*first, 8, 21), "") << "전체: no administrator";
    EXPECT_EQ(At<std::uint32_t>(*first, 29), 4u);
    EXPECT_EQ(At<std::uint32_t>(*first, 33), 1u);
    EXPECT_EQ(At<std::uint32_t>(*first, 37), 100u);
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 3; }));
    EXPECT_EQ(v.m_Grid.GetCellText(2, 0), L"<시간>");
    EXPECT_EQ(v.m_Grid.GetCellText(2, 1), L"<조회정보>");
    EXPECT_EQ(v.m_Grid.GetCellText(0, 4), L"수수료");
    EXPECT_EQ(v.m_Grid.GetCellText(1, 8), L"미옵");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 0), L"TOTAL");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 11), L"-");
    for (int c : {4, 9, 10, 12, 13})
        EXPECT_EQ(v.m_Totals.GetCellText(0, c), L"0") << c;
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), 2) << "page 1 marks row 2 once the grid has three rows";
    EXPECT_EQ(s->m_staticLog.GetWindowText().Find(L" 조회가 완료되었습니다. (데이터 조회 시각: "), 0);

    empty = false;
    test::Click(s->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 103; }));
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled()) << "a full page keeps 다음";
    EXPECT_EQ(v.m_Grid.GetCellText(3, 3), L"해외선물");
    EXPECT_EQ(v.m_Grid.GetCellText(4, 3), L"") << "a code without a label";
    EXPECT_EQ(v.m_Grid.GetCellText(3, 11), L"N");
    EXPECT_EQ(v.m_Grid.GetCellText(4, 11), L"Y");
    EXPECT_EQ(v.m_Grid.GetCellText(3, 9), L"15,000");
    EXPECT_EQ(v.m_Grid.GetCellText(3, 13), L"5,000,000,000");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 13), L"500,000,000,000") << "summed beyond 32 bits";
    EXPECT_EQ(v.m_Grid.GetColumnWidth(12), 76) << "the scroll bar narrows the last two columns";

    test::Click(s->GetDlgItem(60590));
    auto next = WaitRequest(PKT_ALL_ACCOUNTS_STATUS_REQ, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(At<std::uint32_t>(*next, 33), 2u);
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 106; }));
    EXPECT_EQ(v.m_Totals.GetCellText(0, 13), L"515,000,000,000");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 4), L"103,000");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 10), L"206");
    EXPECT_EQ(v.m_Grid.GetHighlightedRow(), 103) << "the first row of the new page";
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
}

TEST_F(RiskViews, EachProductKindSendsItsLabelCode)
{
    LogIn();
    auto* s = Open<CAdmin1504Dlg>(1504);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_ALL_ACCOUNTS_STATUS_REQ));
    const std::uint32_t codes[] = {4, 38, 39, 40, 41, 110, 111, 112, 113, 114};
    ASSERT_EQ(s->m_comboKind.GetCount(), 10);
    for (int item = 1; item < 10; ++item) {
        test::SelectComboItem(&s->m_comboKind, item);
        auto sent = WaitRequest(PKT_ALL_ACCOUNTS_STATUS_REQ, static_cast<std::size_t>(item) + 1);
        ASSERT_TRUE(sent) << item;
        EXPECT_EQ(At<std::uint32_t>(*sent, 29), codes[item]) << s->m_comboKind.GetLBText(item).GetString();
        EXPECT_EQ(At<std::uint32_t>(*sent, 33), 1u);
    }
    // An administrator of the list goes into the request.
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_comboAdmin.GetCount() > 1; }));
    test::SelectComboItem(&s->m_comboAdmin, 1);
    auto byAdmin = WaitRequest(PKT_ALL_ACCOUNTS_STATUS_REQ, 11);
    ASSERT_TRUE(byAdmin);
    EXPECT_EQ(TextAt(*byAdmin, 8, 21), AfxToNarrow(s->m_comboAdmin.GetLBText(1), 949).GetString());
}

TEST_F(RiskViews, OverseasStatusHasItsFeesAndKinds)
{
    ScriptPages(PKT_ALL_ACCOUNTS_STATUS_OS_REQ, 33, [](std::uint32_t key, std::uint32_t) {
        tag_pk_all_accounts_status_os_row r{};
        PutText(r.account, "100031000001");
        r.product = 115;
        r.fees[0] = 10;
        r.fees[3] = 5;
        r.units = 1;
        r.holding = 10;
        r.collateral = -1;
        return ListOf(PKT_ALL_ACCOUNTS_STATUS_OS_RES, key, 1, std::vector{r});
    });
    LogIn();
    auto* s = Open<CAdmin2504Dlg>(2504);
    ASSERT_NE(s, nullptr);
    auto& v = s->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 4; }));
    EXPECT_EQ(v.m_Grid.GetColumnCount(), 14);
    EXPECT_EQ(v.m_Totals.GetColumnCount(), 13);
    EXPECT_EQ(v.m_Grid.GetCellText(1, 7), L"E-mini S&P500");
    EXPECT_EQ(v.m_Grid.GetCellText(3, 8), L"15");
    EXPECT_EQ(v.m_Grid.GetCellText(3, 10), L"Y");
    EXPECT_EQ(v.m_Grid.GetCellText(3, 12), L"-1");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 10), L"-");
    EXPECT_EQ(v.m_Totals.GetCellText(0, 8), L"15");
    EXPECT_EQ(v.m_Grid.GetColumnWidth(11), 85);
    ASSERT_EQ(s->m_comboKind.GetCount(), 2);
    test::SelectComboItem(&s->m_comboKind, 1);
    auto sent = WaitRequest(PKT_ALL_ACCOUNTS_STATUS_OS_REQ, 2);
    ASSERT_TRUE(sent);
    EXPECT_EQ(At<std::uint32_t>(*sent, 29), 115u);
    // Its layout keeps no account.
    screen_layout_data row;
    std::memset(row.account, 'x', sizeof row.account);
    s->SaveLayoutValues(row);
    EXPECT_EQ(row.account[0], 0);
}

tag_pk_admin_cash_list_row CashRow(const std::string& date, std::int64_t amount)
{
    tag_pk_admin_cash_list_row r{};
    PutText(r.date, date);
    PutText(r.kind, "deposit");
    r.amount = amount;
    PutText(r.state, "done");
    return r;
}

TEST_F(RiskViews, ApplicationsPageSortsAndMarksTheFirstNewRecord)
{
    // Page 1: twenty applications in December; page 2: three in November, so that after the
    // newest-first sort the first record of page 2 is the last row, not the row after page 1.
    ScriptPages(PKT_ADMIN_CASH_LIST_REQ, 40, [](std::uint32_t key, std::uint32_t page) {
        std::vector<tag_pk_admin_cash_list_row> rows;
        char day[11];
        for (int i = 0; i < (page == 1 ? 20 : 3); ++i) {
            std::snprintf(day, sizeof day, "2026-%02d-%02d", page == 1 ? 12 : 11, i + 1);
            rows.push_back(CashRow(day, 1000 * (i + 1)));
        }
        return ListOf(PKT_ADMIN_CASH_LIST_RES, key, 1, rows);
    });
    LogIn();
    auto* s = Open<CAdmin1407Dlg>(1407);
    ASSERT_NE(s, nullptr);
    auto first = WaitRequest(PKT_ADMIN_CASH_LIST_REQ);
    ASSERT_TRUE(first) << "an administrator's account is verified: the screen asks at once";
    EXPECT_EQ(first->bytes.size(), 48u);
    EXPECT_EQ(TextAt(*first, 8, 14), std::string(s->AccountBytes()));
    EXPECT_EQ(TextAt(*first, 22, 9).size(), 8u);
    EXPECT_EQ(At<std::uint32_t>(*first, 40), 1u);
    EXPECT_EQ(At<std::uint32_t>(*first, 44), 20u);
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() == 21; }));
    EXPECT_EQ(s->m_Grid.GetCellText(1, 1), L"2026-12-20") << "newest first";
    EXPECT_EQ(s->m_Grid.GetCellText(1, 4), L"20,000");
    EXPECT_EQ(s->m_Grid.GetHighlightedRow(), 1);
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled()) << "twenty rows keep 다음";
    EXPECT_TRUE(s->m_editPassword.GetStyle() & ES_READONLY) << "an administrator types no password";

    test::Click(s->GetDlgItem(60590));
    auto next = WaitRequest(PKT_ADMIN_CASH_LIST_REQ, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(At<std::uint32_t>(*next, 40), 2u);
    EXPECT_EQ(TextAt(*next, 22, 9), TextAt(*first, 22, 9)) << "the same period";
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() == 24; }));
    EXPECT_EQ(s->RowOfNumber(20), 23);
    EXPECT_EQ(s->m_Grid.GetHighlightedRow(), 23) << "running number 20, wherever the sort put it";
    EXPECT_EQ(s->m_Grid.GetCellText(23, 1), L"2026-11-01");
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());

    // Kind 4: the combo is filled again, the account asked for anew, the status text shown.
    menuWnd.BroadcastUpdate(UPDATE_ACCOUNT_LIST);
    EXPECT_TRUE(WaitRequest(PKT_ADMIN_CASH_LIST_REQ, 3));
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 계좌정보가 업데이트 되었습니다.");
}

TEST_F(RiskViews, ApplicationsWithoutAnAccountSendNothing)
{
    LogIn();
    auto* s = Open<CAdmin1407Dlg>(1407);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(WaitRequest(PKT_ADMIN_CASH_LIST_REQ));
    // No row chosen: no account.
    s->AccountCombo().SetCurSel(-1);
    test::SendNotify(&s->AccountCombo(), CBN_SELCHANGE);
    test::Click(s->GetDlgItem(60005));
    test::Click(s->GetDlgItem(60590));
    test::PumpPending();
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 계좌번호가 존재하지 않습니다.");
    EXPECT_EQ(s->GetDlgItemText(60720), L"admin01") << "no account: the signed-in user";
    EXPECT_EQ(RequestCount(PKT_ADMIN_CASH_LIST_REQ), 1u);
}

// Reply 161 of `chunks` chunks holding `text` (each chunk filled up to 500 bytes), with the count
// `count` in its header (the chunks sent unless said).
Bytes ViewReply(std::uint32_t key, std::uint32_t result, const std::string& text, int count = -1)
{
    const std::size_t chunks = (text.size() + kAdminViewChunk - 1) / kAdminViewChunk;
    Bytes out(kAdminViewHeader + chunks * kAdminViewChunk, 0);
    const std::uint32_t head[4] = {PKT_ADMIN_VIEW_RES, key, result,
                                   count < 0 ? static_cast<std::uint32_t>(chunks) : static_cast<std::uint32_t>(count)};
    std::memcpy(out.data(), head, sizeof head);
    std::memcpy(out.data() + kAdminViewHeader, text.data(), text.size());
    return out;
}

TEST_F(RiskViews, AdministratorViewAsksSendsAndAppends)
{
    // The heading and a row whose Korean text straddles the first chunk's end.
    const std::string heading = "ID,NAME\r\n";
    std::string text = heading + std::string(kAdminViewChunk - heading.size() - 2, 'a') + "," +
                       AfxToNarrow(L"홍길동", 949).GetString() + "\r\n";
    ASSERT_GT(text.size(), kAdminViewChunk);
    std::atomic<std::uint32_t> result{1};
    server.SetSessionResponder(PKT_ADMIN_VIEW_REQ,
                               [&](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                   return std::vector<Bytes>{ViewReply(p.Key(), result, text)};
                               });
    LogIn();
    menuWnd.SendMessage(WM_COMMAND, 32863);
    auto* s = OpenScreenOf<CAdminViewDlg>(9999);
    ASSERT_NE(s, nullptr) << "관리자뷰 opens 9999";
    EXPECT_EQ(s->m_comboSchedule.GetCount(), 15);
    EXPECT_EQ(s->m_Frame.StatusText(), L"") << "nothing asked yet, nothing done";

    test::MessageBoxCapture boxes;
    boxes.Answer(IDNO);
    test::Click(s->GetDlgItem(41221));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].caption, L"현재접속자정보");
    EXPECT_EQ(boxes.Shown()[0].text, L"현재 접속자 정보를 불러 오시겠습니까?");
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_ADMIN_VIEW_REQ), 0u) << "No sends nothing";

    // "스케줄선택" asks nothing and sends nothing.
    test::Click(s->GetDlgItem(41231));
    EXPECT_EQ(boxes.Count(), 1);

    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41225));
    auto master = WaitRequest(PKT_ADMIN_VIEW_REQ);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->bytes.size(), 16u);
    EXPECT_EQ(At<std::uint32_t>(*master, 8), 96u);
    EXPECT_EQ(At<std::uint32_t>(*master, 12), 0u);
    const std::wstring once = AfxToWide(text.c_str(), 949).GetString();
    ASSERT_TRUE(test::PumpUntil([&] { return std::wstring(s->m_editLog.GetWindowText().GetString()) == once; }));
    EXPECT_EQ(s->m_Frame.StatusText(), L"조회가 완료되었습니다.");

    test::SelectComboItem(&s->m_comboSchedule, 13);
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41231));
    EXPECT_EQ(boxes.LastText(), L"스케줄을 실행하시겠습니까?");
    auto run = WaitRequest(PKT_ADMIN_VIEW_REQ, 2);
    ASSERT_TRUE(run);
    EXPECT_EQ(At<std::uint32_t>(*run, 8), 102u);
    EXPECT_EQ(At<std::uint32_t>(*run, 12), 162u) << "MOTYPE_AC_OFU";
    ASSERT_TRUE(test::PumpUntil([&] { return std::wstring(s->m_editLog.GetWindowText().GetString()) == once + once; }))
        << "a second reply appends";
    bool logged = false;
    for (const std::wstring& line : LogLines())
        logged =
            logged || (line.find(L"admin01") != std::wstring::npos && line.find(L"코드 162") != std::wstring::npos);
    EXPECT_TRUE(logged) << "the schedule run is in the action log with its code and the operator";

    result = 2;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41230));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_editLog.GetWindowText() == L"처리실패"; }));
}

TEST_F(RiskViews, ViewReplyCountsOnlyTheChunksItHolds)
{
    // A chunk of exactly 500 bytes has no zero and is taken whole; a count past the end gives
    // the chunks that are there.
    const std::string full(kAdminViewChunk, 'x');
    Bytes reply = ViewReply(7, 1, full + "tail", 9);
    auto r = ReadAdminViewReply(reply.data(), reply.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->chunks, 9u);
    EXPECT_EQ(r->read, 2u);
    EXPECT_EQ(r->text, full + "tail");
    reply.resize(kAdminViewHeader + kAdminViewChunk + 10);
    r = ReadAdminViewReply(reply.data(), reply.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, full) << "a cut chunk is not read";
    EXPECT_FALSE(ReadAdminViewReply(reply.data(), 15));
}

struct ExportCapture : IGridServices {
    std::vector<std::wstring> opened;
    bool OpenDocument(const std::wstring& path) override
    {
        opened.push_back(path);
        return true;
    }
};

std::string FileText(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AdministratorViewExport, HeadingOfAnyWidthAndTheDataRowsOnly)
{
    struct Case {
        int fields;
    } const cases[] = {{26}, {27}, {60}};
    for (const Case& c : cases) {
        std::wstring heading, row;
        for (int i = 0; i < c.fields; ++i) {
            heading += (i ? L"," : L"") + std::wstring(L"H") + std::to_wstring(i);
            row += (i ? L"\t" : L"") + std::to_wstring(i);
        }
        gridtext::SheetData sheet;
        ASSERT_TRUE(admin::LogToSheet(heading + L"\r\n" + row + L",extra,more\r\n" + row + L"\r\n\r\n", sheet));
        ASSERT_EQ(sheet.headings.size(), static_cast<std::size_t>(c.fields));
        EXPECT_EQ(sheet.headings.back(), L"H" + std::to_wstring(c.fields - 1));
        ASSERT_EQ(sheet.rows.size(), 2u) << "no empty row after the data";
        EXPECT_EQ(sheet.rows[0].size(), static_cast<std::size_t>(c.fields)) << "cut to the heading";
        EXPECT_EQ(sheet.widths.size(), static_cast<std::size_t>(c.fields));
    }
    gridtext::SheetData sheet;
    EXPECT_FALSE(admin::LogToSheet(L"", sheet));
    EXPECT_FALSE(admin::LogToSheet(L"A,B\r\n\r\n", sheet)) << "a heading alone exports nothing";
    ASSERT_TRUE(admin::LogToSheet(L"A,,B\r\nx,,y", sheet)) << "a last line without its line end";
    EXPECT_EQ(sheet.headings, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(sheet.rows[0], (std::vector<std::wstring>{L"x", L"y"}));
}

TEST_F(RiskViews, AdministratorViewExportsTheLogAsText)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"9999");
    auto* s = OpenScreenOf<CAdminViewDlg>(9999);
    ASSERT_NE(s, nullptr);
    ExportCapture capture;
    IGridServices& previous = GetGridServices();
    SetGridServices(&capture);
    test::Click(s->GetDlgItem(41234));
    EXPECT_TRUE(capture.opened.empty()) << "an empty log exports nothing";
    s->m_editLog.SetWindowText(L"CODE,NAME\r\n=SUM(A1),@cmd\r\n");
    test::Click(s->GetDlgItem(41234));
    SetGridServices(&previous);
    ASSERT_EQ(capture.opened.size(), 1u);
    const std::string xml = FileText(capture.opened[0]);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">=SUM(A1)</Data>"), std::string::npos) << "a text cell, no formula";
    EXPECT_EQ(xml.find("ss:Formula"), std::string::npos);
    EXPECT_NE(xml.find("ss:StyleID=\"h\""), std::string::npos) << "the heading is bold";
    std::filesystem::remove(std::filesystem::path(capture.opened[0]));

    test::MessageBoxCapture boxes;
    test::Click(s->GetDlgItem(41233));
    EXPECT_EQ(boxes.LastText(), L"전체 내용이 복사되었습니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"복사완료");
}

TEST_F(RiskViews, AccountStatusShowsTheRiskBook)
{
    LogIn();
    auto* s = Open<CAdmin1504Dlg>(1504);
    ASSERT_NE(s, nullptr);
    const auto domestic = risk->Filter([](const testserver::RiskAccount& a) { return !a.overseas; });
    ASSERT_FALSE(domestic.empty());
    const int shown = static_cast<int>(std::min<std::size_t>(domestic.size(), 100));
    auto& v = s->m_View;
    ASSERT_TRUE(test::PumpUntil([&] { return v.m_Grid.GetRowCount() == 3 + shown; }));
    std::int64_t collateral = 0;
    for (int i = 0; i < shown; ++i)
        collateral += domestic[static_cast<std::size_t>(i)].collateral;
    EXPECT_EQ(v.m_Grid.GetCellText(3, 2), AfxToWide(domestic[0].account.c_str(), 949).GetString());
    EXPECT_EQ(v.m_Totals.GetCellText(0, 13), FormatInt64WithCommas(collateral));

    // One product: only the accounts that applied for it.
    const std::int32_t product = domestic[0].productCode;
    int item = -1;
    for (int i = 0; i < s->m_comboKind.GetCount(); ++i)
        if (admin::kDomesticStatus.kinds[static_cast<std::size_t>(i)].code == static_cast<std::uint32_t>(product))
            item = i;
    ASSERT_GE(item, 0);
    test::SelectComboItem(&s->m_comboKind, item);
    const auto ofProduct =
        std::count_if(domestic.begin(), domestic.end(), [&](const auto& a) { return a.productCode == product; });
    ASSERT_TRUE(test::PumpUntil(
        [&] { return v.m_Grid.GetRowCount() == 3 + static_cast<int>(std::min<std::ptrdiff_t>(ofProduct, 100)); }));
    EXPECT_EQ(v.m_Grid.GetCellText(3, 3), admin::ProductLabel(product));
}

TEST_F(RiskViews, ServerViewsComeWholeAcrossChunks)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"9999");
    auto* s = OpenScreenOf<CAdminViewDlg>(9999);
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41225));
    const std::wstring master = views->ViewText(96, 0);
    ASSERT_GT(AfxToNarrow(master.c_str(), 949).GetLength(), 2 * static_cast<int>(kAdminViewChunk));
    ASSERT_TRUE(test::PumpUntil([&] { return std::wstring(s->m_editLog.GetWindowText().GetString()) == master; }));
    EXPECT_EQ(master.find(L"CODE,NAME,"), 0u);
    EXPECT_NE(master.find(L"코스피200 F 202703"), std::wstring::npos);

    s->m_editLog.SetWindowText(L"");
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41221));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_editLog.GetWindowText().Find(L"admin01") > 0; }));
    test::SelectComboItem(&s->m_comboSchedule, 1);
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(41231));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_editLog.GetWindowText().Find(L"스케줄 150 실행 완료") > 0; }));
}

TEST_F(RiskViews, ServerAnswersTheApplicationsOfAnAccountNewestFirst)
{
    // The account with the most requests in the back office's week.
    std::map<std::string, int> counts;
    for (const auto& d : office->Deposits())
        ++counts[d.account];
    for (const auto& w : office->Withdrawals())
        ++counts[w.account];
    ASSERT_FALSE(counts.empty());
    const auto busiest = std::max_element(counts.begin(), counts.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    dated_list_request q{};
    q.type = PKT_ADMIN_CASH_LIST_REQ;
    q.key = 9;
    PutText(q.account, busiest->first);
    PutText(q.first_day, "20000101");
    PutText(q.last_day, "29991231");
    std::vector<tag_pk_admin_cash_list_row> rows;
    for (std::uint32_t page = 1;; ++page) {
        q.start = page;
        testserver::Packet p{BytesOf(q)};
        const Bytes reply = views->AnswerCashList(p);
        auto list = ReadAdminList<tag_pk_admin_cash_list_row>(reply.data(), reply.size());
        ASSERT_TRUE(list);
        ASSERT_EQ(list->result, 1u);
        ASSERT_LE(list->rows.size(), 20u);
        for (std::size_t i = 0; i < list->rows.size(); ++i)
            rows.push_back(list->rows[i]);
        if (list->rows.size() < 20)
            break;
    }
    ASSERT_EQ(static_cast<int>(rows.size()), busiest->second);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(std::string(AdminText(rows[i - 1].date)), std::string(AdminText(rows[i].date)));
    PutText(q.last_day, "20000102");
    q.start = 1;
    const Bytes none = views->AnswerCashList(testserver::Packet{BytesOf(q)});
    EXPECT_EQ(ReadAdminList<tag_pk_admin_cash_list_row>(none.data(), none.size())->rows.size(), 0u);
}

} // namespace
} // namespace admintest
