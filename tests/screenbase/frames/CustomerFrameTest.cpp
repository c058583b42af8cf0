// The customer screen frame on a test screen of each combo variant, opened through the real
// menu window: the combo and its selection, the password check with reply 8, the broadcasts,
// paging, the results 2 and 4, the key filter and the saved layout.
#include "tests/support/SampleSession.h"
#include "tests/screenbase/frames/FrameTestScreens.h"

#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "core/net/ReplyRecords.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/StartupDownload.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kDomestic1 = "100051000000";
constexpr const char* kOverseas1 = "100031000001";
constexpr const char* kDomestic2 = "100051000002";

tag_pk_virtual_account_list Row(const char* account, const wchar_t* name)
{
    tag_pk_virtual_account_list r{};
    std::strncpy(r.account, account, sizeof r.account - 1);
    CTamo::StringToChar(name, r.name, sizeof r.name);
    r.account_state = 1;
    return r;
}

void PostCopy(HWND wnd, UINT message, const void* bytes, std::size_t size)
{
    std::uint8_t* copy = MakePacketCopy(static_cast<const std::uint8_t*>(bytes), size);
    ::PostMessageW(wnd, message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(size));
}

void PostAuthReply(HWND wnd, const char* account, std::int32_t result, std::int32_t wrong = 0)
{
    account_auth_reply r{};
    r.type = 8;
    std::strncpy(r.account, account, sizeof r.account - 1);
    r.result = result;
    r.wrong_count = wrong;
    PostCopy(wnd, UM_ACCOUNT_AUTH_REPLY, &r, sizeof r);
}

void PostList(HWND wnd, std::int32_t result, std::uint32_t first, std::uint32_t count)
{
    std::vector<std::uint32_t> words = {0, 0, static_cast<std::uint32_t>(result), count};
    for (std::uint32_t i = 0; i < count; ++i)
        words.push_back(first + i);
    PostCopy(wnd, UM_FRAME_TEST_LIST, words.data(), words.size() * 4);
}

using test::OpenScreenOf;

std::vector<std::wstring> ComboColumn(CMCComboBox& combo, int column)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i)
        out.push_back(combo.GetRow(i) ? std::wstring(combo.GetRow(i)->GetCellText(column).GetString()) : L"?");
    return out;
}

std::wstring Status(CWnd& line)
{
    return std::wstring(line.GetWindowText().GetString());
}

class CustomerFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        SetLogin(54, L"frametest");
        g.m_nUserGrade = 0;
        g.m_strUserId = L"frametest";
        g.SetUserPaths(L"frametest");
        CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
        CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
        ScreenLayouts().clear();
        auto* store = new CMasterCodeStore();
        auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
        ASSERT_EQ(store->Build(codes.data(), codes.size()), 1);
        g.SetMasterCodeStore(store);
        LoadAccounts();
        ClearScreenCreators();
        RegisterFrameTestScreens();
        FrameLog() = {};
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
    }
    void LoadAccounts()
    {
        auto* accounts = new CVirtualAccount();
        accounts->AppendAccounts({Row(kDomestic1, L"홍길동"), Row(kOverseas1, L"김해외"), Row(kDomestic2, L"이국내")});
        delete g_pGlobal->m_pVirtualAccount;
        g_pGlobal->m_pVirtualAccount = accounts;
    }
    CVirtualAccount& Accounts() { return *g_pGlobal->m_pVirtualAccount; }
    template <class Screen> Screen* Open(const wchar_t* number)
    {
        menuWnd.OpenTypedNumber(number);
        return OpenScreenOf<Screen>(_wtoi(number));
    }
    CVEXALMenuDlg menuWnd;
};

TEST_F(CustomerFrameTest, EachVariantOffersItsAccountsAndSelectsItsPreferredOne)
{
    Accounts().SelectAccount(L"100051000002"); // current and last domestic
    Accounts().SelectAccount(L"100031000001"); // current and last overseas
    auto* domestic = Open<CFrame1204>(L"1204");
    auto* overseas = Open<CFrame2104>(L"2104");
    auto* tagged = Open<CFrame1401>(L"1401");
    auto* all = Open<CFrame1501>(L"1501");
    ASSERT_TRUE(domestic && overseas && tagged && all);

    struct Case {
        CCustomerFrame* screen;
        std::vector<std::wstring> accounts;
        std::vector<std::wstring> tags;
        std::wstring selected;
    } cases[] = {
        {domestic, {L"100051000000", L"100051000002"}, {L"", L""}, L"100051000002"},
        {overseas, {L"100031000001"}, {L""}, L"100031000001"},
        {tagged,
         {L"100051000000", L"100031000001", L"100051000002"},
         {L"(국내)", L"(해외)", L"(국내)"},
         L"100031000001"},
        {all, {L"100051000000", L"100031000001", L"100051000002"}, {L"", L"", L""}, L"100031000001"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.screen->ScreenNumber());
        EXPECT_EQ(ComboColumn(c.screen->AccountCombo(), 0), c.accounts);
        EXPECT_EQ(ComboColumn(c.screen->AccountCombo(), 1), c.tags); // a customer sees no names
        EXPECT_EQ(c.screen->Account(), c.selected);
    }
    // The holder's name of the shown account; the 8-bit field the requests carry.
    EXPECT_EQ(std::wstring(domestic->GetDlgItem(60720)->GetWindowText().GetString()), L"이국내");
    EXPECT_STREQ(domestic->AccountField(), "100051000002");
    // Nothing is verified: no screen queried.
    EXPECT_TRUE(FrameLog().queries.empty());
}

TEST_F(CustomerFrameTest, AnAdministratorGetsNamesAReadOnlyBoxAndTheQueryAtOnce)
{
    g_pGlobal->m_nLoginKind = 55;
    SetLogin(55, L"frametest");
    test::MessageBoxCapture boxes;
    auto* screen = Open<CFrame1204>(L"1204");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->AccountCombo().GetColumnCount(), 2);
    EXPECT_EQ(ComboColumn(screen->AccountCombo(), 1), (std::vector<std::wstring>{L"홍길동", L"이국내"}));
    EXPECT_TRUE(screen->m_editPassword.GetStyle() & ES_READONLY);
    EXPECT_EQ(FrameLog().queries, (std::vector<std::wstring>{L"1204 100051000000 p1"}));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(CustomerFrameTest, ATypedPasswordIsCheckedFirstAndItsAcceptanceQueriesEveryScreenOfTheAccount)
{
    auto* first = Open<CFrame1204>(L"1204");
    auto* second = Open<CFrame1204>(L"1204");
    auto* other = Open<CFrame1501>(L"1501");
    ASSERT_TRUE(first && second && other && first != second);
    // The 1501 shows another account, which is verified already: it must not query again.
    Accounts().SetPasswordVerified(L"100031000001");
    test::SelectComboItem(other->GetDlgItem(60750), 1);
    ASSERT_EQ(other->Account(), L"100031000001");
    FrameLog().queries.clear();

    // An empty box sends nothing; a typed one sends the check and waits for its reply.
    test::Click(first->GetDlgItem(60005));
    EXPECT_TRUE(FrameLog().queries.empty());
    EXPECT_EQ(Status(first->m_staticLog), L" ");
    test::TypeText(&first->m_editPassword, L"1234");
    test::PressKey(&first->m_editPassword, VK_RETURN);
    ASSERT_TRUE(test::PumpUntil([&] { return Status(first->m_staticLog) == L" 조회중 입니다..."; }));
    EXPECT_TRUE(FrameLog().queries.empty());

    PostAuthReply(first->GetSafeHwnd(), kDomestic1, AUTH_RESULT_ACCEPTED);
    ASSERT_TRUE(test::PumpUntil([] { return FrameLog().queries.size() == 2; }));
    test::PumpPending();
    EXPECT_EQ(FrameLog().queries, (std::vector<std::wstring>{L"1204 100051000000 p1", L"1204 100051000000 p1"}));
    EXPECT_TRUE(Accounts().IsPasswordKnown(L"100051000000"));
    EXPECT_EQ(Accounts().GetCurrentAccount(), L"100051000000");
    EXPECT_EQ(Status(first->m_staticLog), L" 조회가 완료되었습니다.");
    // The typed text is gone once the reply was handled; nothing is put back.
    EXPECT_EQ(first->m_editPassword.GetWindowText(), L"");
}

TEST_F(CustomerFrameTest, RefusedChecksTellTheUserAndLeaveTheAccountUnverified)
{
    auto* screen = Open<CFrame1204>(L"1204");
    ASSERT_NE(screen, nullptr);
    struct Case {
        std::int32_t result, wrong;
        const wchar_t* text;
    } cases[] = {
        {AUTH_RESULT_WRONG, 2, L"비밀번호 오류 : 2회"},
        {AUTH_RESULT_LOCKED, 5, L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!"},
        {3, 0, L"잘못된 접근입니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        test::MessageBoxCapture boxes;
        screen->m_editPassword.SetWindowText(L"9999");
        PostAuthReply(screen->GetSafeHwnd(), kDomestic1, c.result, c.wrong);
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
        // The status line has its one leading space; the box has the text alone.
        EXPECT_EQ(Status(screen->m_staticLog), std::wstring(L" ") + c.text);
        EXPECT_EQ(boxes.LastText(), c.text);
        EXPECT_EQ(boxes.Shown().back().caption, L"프레임시험");
        EXPECT_EQ(screen->m_editPassword.GetWindowText(), L"");
    }
    EXPECT_FALSE(Accounts().IsPasswordKnown(L"100051000000"));
    EXPECT_TRUE(FrameLog().queries.empty());
}

TEST_F(CustomerFrameTest, PagesAppendALatePageOfAnEarlierQueryChangesNothing)
{
    Accounts().SetPasswordVerified(L"100051000000");
    auto* screen = Open<CFrame1204>(L"1204");
    ASSERT_NE(screen, nullptr);
    const HWND wnd = screen->GetSafeHwnd();
    ASSERT_EQ(FrameLog().queries.size(), 1u); // the first query when the screen opened
    PostList(wnd, 1, 100, 20);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_Grid.GetRowCount() == 21; }));
    EXPECT_TRUE(screen->GetDlgItem(60590)->IsWindowEnabled());

    // Next page, then a new query before the next page answers: its late page is dropped.
    test::Click(screen->GetDlgItem(60590));
    test::Click(screen->GetDlgItem(60005));
    EXPECT_EQ(FrameLog().queries.back(), L"1204 100051000000 p1");
    PostList(wnd, 1, 200, 20); // page 2 of the earlier query
    PostList(wnd, 1, 300, 5);  // page 1 of the new one
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0; }));
    test::PumpPending();
    ASSERT_EQ(screen->m_Grid.GetRowCount(), 6);
    EXPECT_EQ(screen->m_Grid.GetCellText(1, 0), L"300");
    EXPECT_FALSE(screen->GetDlgItem(60590)->IsWindowEnabled()); // a short page: no more

    // A later page appends below and is marked, focused, in view.
    PostList(wnd, 1, 300, 20);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_Grid.GetRowCount() == 21; }));
    screen->Pager().Next();
    PostList(wnd, 1, 400, 3);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_Grid.GetRowCount() == 24; }));
    EXPECT_EQ(screen->m_Grid.GetHighlightedRow(), 21);
    EXPECT_EQ(screen->m_Grid.GetCellText(21, 0), L"400");
}

TEST_F(CustomerFrameTest, FailedRepliesKeepTheGridAndNoAccountSendsNothing)
{
    Accounts().SetPasswordVerified(L"100051000000");
    auto* screen = Open<CFrame1204>(L"1204");
    ASSERT_NE(screen, nullptr);
    PostList(screen->GetSafeHwnd(), 1, 100, 3);
    ASSERT_TRUE(test::PumpUntil([&] { return screen->m_Grid.GetRowCount() == 4; }));
    for (auto [result, text] : {std::pair{2, L"데이터 요청에 실패하였습니다."}, std::pair{4, L"권한이 없습니다."}}) {
        test::MessageBoxCapture boxes;
        test::Click(screen->GetDlgItem(60005));
        PostList(screen->GetSafeHwnd(), result, 0, 0);
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
        EXPECT_EQ(boxes.LastText(), text);
        EXPECT_EQ(Status(screen->m_staticLog), std::wstring(L" ") + text);
        EXPECT_EQ(screen->m_Grid.GetRowCount(), 4);
    }

    // The overseas screen without any overseas account: the messages, no request.
    delete g_pGlobal->m_pVirtualAccount;
    auto* accounts = new CVirtualAccount();
    accounts->AppendAccounts({Row(kDomestic1, L"홍길동")});
    g_pGlobal->m_pVirtualAccount = accounts;
    // Opened by its creator: the menu would first offer to open an overseas account.
    ASSERT_EQ(CScreenMixin::Creator<CFrame2104>(2104)(menuWnd, -1, 0), 1);
    auto* overseas = OpenScreenOf<CFrame2104>(2104);
    ASSERT_NE(overseas, nullptr);
    EXPECT_EQ(overseas->Account(), L"");
    FrameLog().queries.clear();
    test::Click(overseas->GetDlgItem(60005));
    EXPECT_EQ(Status(overseas->m_staticLog), L" 계좌번호가 존재하지 않습니다.");
    test::Click(overseas->GetDlgItem(60590));
    EXPECT_EQ(Status(overseas->m_staticLog), L" 계좌번호가 존재하지 않습니다.");
    EXPECT_TRUE(FrameLog().queries.empty());
    // Without an account the name label shows the user id.
    EXPECT_EQ(std::wstring(overseas->GetDlgItem(60720)->GetWindowText().GetString()), L"frametest");
}

TEST_F(CustomerFrameTest, AnAccountListReloadRefillsAndOnlyTheScreensThatTakeKindOneQuery)
{
    auto* tagged = Open<CFrame1401>(L"1401");
    auto* domestic = Open<CFrame1204>(L"1204");
    ASSERT_TRUE(tagged && domestic);
    Accounts().SetPasswordVerified(L"100051000000");
    auto* accounts = new CVirtualAccount();
    accounts->AppendAccounts({Row(kDomestic1, L"홍길동"), Row("100031000009", L"새해외")});
    accounts->RestoreVerified(Accounts().SaveVerified());
    delete g_pGlobal->m_pVirtualAccount;
    g_pGlobal->m_pVirtualAccount = accounts;
    FrameLog() = {};

    menuWnd.BroadcastUpdate(UPDATE_ACCOUNT_LIST);
    menuWnd.BroadcastUpdate(UPDATE_ACCOUNT_VERIFIED);
    EXPECT_EQ(ComboColumn(tagged->AccountCombo(), 0), (std::vector<std::wstring>{L"100051000000", L"100031000009"}));
    EXPECT_EQ(ComboColumn(tagged->AccountCombo(), 1), (std::vector<std::wstring>{L"(국내)", L"(해외)"}));
    EXPECT_EQ(Status(tagged->m_staticLog), L" 계좌정보가 업데이트 되었습니다.");
    EXPECT_EQ(Status(domestic->m_staticLog), L" 조회중 입니다...");
    // The domestic screen cleared and took its account again on kind 4, and queried on both
    // kinds (the account is verified); the tagged screen takes no kind 1 and has no query.
    EXPECT_EQ(FrameLog().cleared, 2);
    EXPECT_EQ(FrameLog().queries, (std::vector<std::wstring>{L"1204 100051000000 p1", L"1204 100051000000 p1"}));
}

TEST_F(CustomerFrameTest, TheSavedLayoutsAccountIsChosenAndKeptAgain)
{
    screen_layout_data saved{};
    saved.screen = 1501;
    std::strcpy(saved.account, kDomestic2);
    ScreenLayouts().push_back(saved);
    Accounts().SelectAccount(L"100031000001");
    ASSERT_EQ(CScreenMixin::Creator<CFrame1501>(1501)(menuWnd, 0, 0), 1);
    auto* screen = OpenScreenOf<CFrame1501>(1501);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Account(), L"100051000002");
    screen_layout_data row{};
    std::memset(row.account, 'x', sizeof row.account);
    screen->SaveLayoutValues(row);
    EXPECT_STREQ(row.account, kDomestic2);
    EXPECT_EQ(offsetof(screen_layout_data, account), 37u);
}

TEST_F(CustomerFrameTest, TheKeyFilterKeepsTheAccountAndTheScreen)
{
    auto* screen = Open<CFrame1501>(L"1501");
    ASSERT_NE(screen, nullptr);
    const HWND combo = screen->GetDlgItem(60750)->GetSafeHwnd();
    const HWND query = screen->GetDlgItem(60850)->GetSafeHwnd();
    ::SetFocus(combo);
    MSG wheel{combo, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, 0, {}};
    MSG down{combo, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(screen->FilterMessage(&wheel));
    EXPECT_TRUE(screen->FilterMessage(&down));
    ::SetFocus(query);
    MSG escape{query, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    MSG enterOnQuery{query, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG other{query, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_TRUE(screen->FilterMessage(&escape));
    EXPECT_FALSE(screen->FilterMessage(&enterOnQuery));
    EXPECT_FALSE(screen->FilterMessage(&other));
    MSG wheelElsewhere{query, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0, 0, {}};
    EXPECT_FALSE(screen->FilterMessage(&wheelElsewhere));
    // Escape through the real message loop leaves the screen open.
    test::PressKey(query, VK_ESCAPE);
    test::PumpPending();
    EXPECT_TRUE(::IsWindow(screen->GetSafeHwnd()));
}

TEST_F(CustomerFrameTest, MinimiseMarksTheRegistryEntry)
{
    auto* screen = Open<CFrame2104>(L"2104");
    ASSERT_NE(screen, nullptr);
    CProcessControl* entry = g_pGlobal->FindOpenScreen(screen->RequesterKey());
    ASSERT_NE(entry, nullptr);
    RECT before{};
    ::GetWindowRect(screen->GetSafeHwnd(), &before);
    screen->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(entry->m_bMinimized, 1);
    EXPECT_EQ(entry->m_rcRestore.left, before.left);
    EXPECT_EQ(entry->m_rcRestore.bottom, before.bottom);
    screen->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_EQ(entry->m_bMinimized, 0);
}

} // namespace
