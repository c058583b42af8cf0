// Screen 1501 against the test server: the statement of each kind of account, a refused
// statement still shown, the guest refused before anything is sent, and the closure's verdict
// keeping the button off until the next statement.
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/closure/ClosureDlg.h"

namespace {

using ClosureTest = CustomerScreenTest;

std::wstring Text(CWnd& screen, int id)
{
    return std::wstring(screen.GetDlgItem(id)->GetWindowText().GetString());
}

TEST_F(ClosureTest, ARefusedStatementStillShowsTheFiguresAndAFlatAccountCloses)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100031000003");
    test::MessageBoxCapture boxes;
    auto* screen = Open<CUser1501Dlg>(1501);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Account(), L"100051000000");
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.LastText(), L"미결제약정 또는 미체결주문이 존재합니다.");
    EXPECT_EQ(Text(*screen, 60014), L"13,000,000");
    EXPECT_EQ(Text(*screen, 60018), L"13,900,200");
    EXPECT_FALSE(screen->GetDlgItem(60830)->IsWindowEnabled());
    EXPECT_FALSE(screen->Ready());

    test::SelectComboItem(screen->GetDlgItem(60750), 3);
    ASSERT_EQ(screen->Account(), L"100031000003");
    ASSERT_TRUE(test::PumpUntil([&] { return screen->GetDlgItem(60830)->IsWindowEnabled(); }));
    EXPECT_TRUE(screen->Ready());
    // Enter on the closure button does not press it.
    MSG enter{screen->GetDlgItem(60830)->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(screen->PreTranslateMessage(&enter));
    boxes.Answer(IDYES);
    test::Click(screen->GetDlgItem(60830));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"계좌폐쇄신청 성공하였습니다."; }));
    EXPECT_EQ(RequestCount(PKT_CLOSE_ACCOUNT_APPLY_REQ), 1u);
    EXPECT_FALSE(screen->GetDlgItem(60830)->IsWindowEnabled());
}

TEST_F(ClosureTest, AGuestNeverSendsTheClosure)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
    test::MessageBoxCapture boxes;
    auto* screen = Open<CUser1501Dlg>(1501);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
    g_pGlobal->m_bGuest = 1;
    ::EnableWindow(screen->GetDlgItem(60830)->GetSafeHwnd(), TRUE);
    test::Click(screen->GetDlgItem(60830));
    g_pGlobal->m_bGuest = 0;
    EXPECT_EQ(boxes.LastText(), L"Guest 계정은 계좌폐쇄가 불가합니다.");
    EXPECT_EQ(RequestCount(PKT_CLOSE_ACCOUNT_APPLY_REQ), 0u);
}

} // namespace
