// Screens of each kind opened, fed and closed through the real menu window as their host.
#include "tests/screens/host/TestScreens.h"
#include "tests/support/SampleSession.h"

#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void PostReply(HWND wnd, UINT message, std::uint32_t sequence)
{
    std::uint8_t bytes[12] = {};
    std::memcpy(bytes + 8, &sequence, 4);
    std::uint8_t* copy = MakePacketCopy(bytes, sizeof bytes);
    ::PostMessageW(wnd, message, reinterpret_cast<WPARAM>(copy), sizeof bytes);
}

using test::OpenScreenOf;

class ScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(55, L"hosttest"));
        g.m_nUserGrade = 52;

        ClearScreenCreators();
        RegisterTestScreens();
        ScreenLog() = {};
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        EXPECT_EQ(ScreenLog().alive, 0);
    }
    CVEXALMenuDlg menuWnd;
};

TEST_F(ScreenHostTest, EachKindOpensUnderItsKeyOnTheCataloguesTemplate)
{
    test::MessageBoxCapture boxes;
    for (const wchar_t* number : {L"1104", L"1109", L"1203"})
        menuWnd.OpenTypedNumber(number);
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_EQ(menuWnd.m_nOpenCount, 3);

    auto* customer = OpenScreenOf<CTestCustomerScreen>(1104);
    auto* admin = OpenScreenOf<CTestAdminScreen>(1109);
    auto* trading = OpenScreenOf<CTestTradingScreen>(1203);
    ASSERT_TRUE(customer && admin && trading);
    // Keys in opening order, handed to the mixin and to the base's own key before creation.
    EXPECT_EQ(customer->RequesterKey(), 0u);
    EXPECT_EQ(customer->m_nProcessID, 0u);
    EXPECT_EQ(admin->RequesterKey(), 1u);
    EXPECT_EQ(admin->m_nProcessID, 1u);
    EXPECT_EQ(trading->RequesterKey(), 2u);
    EXPECT_EQ(g_pGlobal->FindOpenScreen(2)->GetScreenHwnd(), trading->GetSafeHwnd());
    EXPECT_EQ(trading->CatalogueRow()->templateId, 164u);
    EXPECT_EQ(customer->LayoutRow(), nullptr);
    EXPECT_EQ(customer->m_staticLog.GetWindowText(), L" 조회중 입니다...");

    // The broadcast reaches the screen that takes updates.
    menuWnd.BroadcastUpdate(UPDATE_POSITIONS);
    EXPECT_EQ(ScreenLog().updates, (std::vector<int>{UPDATE_POSITIONS}));
}

TEST_F(ScreenHostTest, CustomerCannotReachTheAdministratorScreen)
{
    g_pGlobal->m_nLoginKind = 54;
    test::MessageBoxCapture boxes;
    menuWnd.OpenTypedNumber(L"1109");
    EXPECT_EQ(boxes.LastText(), L"1109 화면을 찾을 수 없습니다.");
    EXPECT_EQ(ScreenLog().alive, 0);
}

TEST_F(ScreenHostTest, RepliesOfAnEarlierQueryNeverReachTheNewList)
{
    menuWnd.OpenTypedNumber(L"1104");
    auto* screen = OpenScreenOf<CTestCustomerScreen>(1104);
    ASSERT_NE(screen, nullptr);
    const HWND wnd = screen->GetSafeHwnd();
    // A search and its next page are out; the user searches again before either answers.
    test::Click(screen->GetDlgItem(60005));
    test::Click(screen->GetDlgItem(60590));
    test::Click(screen->GetDlgItem(60005));
    EXPECT_EQ(screen->Query().Due(), 3u);
    EXPECT_EQ(screen->Query().Stale(), 2u);
    for (std::uint32_t seq : {1u, 2u, 3u})
        PostReply(wnd, UM_TEST_LIST_REPLY, seq);
    ::PostMessageW(wnd, UM_TEST_LIST_REPLY, 0, 0); // no copy: reaches no handler
    ASSERT_TRUE(test::PumpUntil([&] { return screen->Query().Due() == 0 && !ScreenLog().rows.empty(); }));
    test::PumpPending();
    EXPECT_EQ(ScreenLog().rows, (std::vector<std::uint32_t>{3}));
}

TEST_F(ScreenHostTest, EveryPushReachesAPlainPacketEntry)
{
    menuWnd.OpenTypedNumber(L"1203");
    auto* screen = OpenScreenOf<CTestTradingScreen>(1203);
    ASSERT_NE(screen, nullptr);
    for (std::uint32_t seq : {7u, 8u})
        PostReply(screen->GetSafeHwnd(), UM_TEST_PUSH, seq);
    ASSERT_TRUE(test::PumpUntil([] { return ScreenLog().pushes.size() == 2; }));
    EXPECT_EQ(ScreenLog().pushes, (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(ScreenHostTest, AGridClickReachesItsScreenByKey)
{
    InstallProgramServices(*g_pGlobal);
    menuWnd.OpenTypedNumber(L"1203");
    menuWnd.OpenTypedNumber(L"1203");
    auto* screen = OpenScreenOf<CTestTradingScreen>(1203);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_Grid.GetRequesterKey(), 1);
    RECT cell{};
    screen->m_Grid.GetCellRect(2, 1, cell);
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    ::SendMessageW(screen->m_Grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(screen->m_Grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    RemoveProgramServices();
    EXPECT_EQ(ScreenLog().chosenRows, (std::vector<int>{2}));
}

TEST_F(ScreenHostTest, OneClosePathForTheUserAndForTheMenu)
{
    for (const wchar_t* number : {L"1104", L"1109", L"1203"})
        menuWnd.OpenTypedNumber(number);
    ASSERT_EQ(ScreenLog().alive, 3);
    // The user closes the customer screen: its entry goes, the window with it, then the object.
    const HWND customer = OpenScreenOf<CTestCustomerScreen>(1104)->GetSafeHwnd();
    ::SendMessageW(customer, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(customer));
    EXPECT_TRUE(g_pGlobal->GetScreenKeys(1104).empty());
    EXPECT_EQ(menuWnd.m_nOpenCount, 2);
    EXPECT_EQ(ScreenLog().alive, 2);
    EXPECT_EQ(ScreenLog().freed, 1);
    // The menu closes the rest (logout, a lost connection) through each screen's own path.
    g_pGlobal->CloseAllScreens();
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    EXPECT_EQ(menuWnd.m_nOpenCount, 0);
    EXPECT_EQ(ScreenLog().alive, 0);
    EXPECT_EQ(ScreenLog().freed, 3);
}

} // namespace
