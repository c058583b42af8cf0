// Screen 1403 against the test server: the password, what may be withdrawn, the amount checks at
// their edges, the whole amount sent, and the server's refusals (result 5 told to everyone, the
// money controls closed only under a customer's login).
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/withdraw/WithdrawDlg.h"

namespace {

using WithdrawTest = CustomerScreenTest;

std::wstring Text(CWnd& screen, int id)
{
    return std::wstring(screen.GetDlgItem(id)->GetWindowText().GetString());
}

TEST_F(WithdrawTest, TheWholeAmountOfAFlatAccountGoesOutAndTheQueryRuns)
{
    auto* screen = Open<CUser1403Dlg>(1403);
    ASSERT_NE(screen, nullptr);
    test::SelectComboItem(screen->GetDlgItem(60750), 2);
    ASSERT_EQ(screen->Account(), L"100051000002");
    EXPECT_FALSE(screen->GetDlgItem(60830)->IsWindowEnabled());
    test::TypeText(&screen->m_editPassword, L"1234");
    test::PressKey(&screen->m_editPassword, VK_RETURN);
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60870) == L"4,870,000"; }));
    EXPECT_EQ(Text(*screen, 60860), L"123-45-678901");
    EXPECT_EQ(Text(*screen, 60810), L"홍길동");
    EXPECT_TRUE(screen->GetDlgItem(60830)->IsWindowEnabled());
    EXPECT_EQ(screen->m_editPassword.GetWindowText(), L"");

    test::MessageBoxCapture boxes;
    struct Case {
        const wchar_t* amount;
        bool passes;
    } cases[] = {{L"500", true}, {L"499", false}, {L"4,870,000", true}, {L"4,870,001", false}, {L"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(screen->CheckAmount(c.amount), c.passes);
    }
    test::Click(screen->GetDlgItem(60831));
    EXPECT_EQ(screen->m_editAmount.GetWindowText(), L"4,870,000");
    boxes.Answer(IDYES);
    test::Click(screen->GetDlgItem(60830));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"출금신청 성공하였습니다."; }));
    // The fields go, and the new query brings what is left.
    ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60870) == L"0"; }));
    EXPECT_EQ(month->MoneyRows("100051000002", true).front().amount, 4870000);
    EXPECT_EQ(month->MoneyRows("100051000002", true).front().state, 3);
}

TEST_F(WithdrawTest, AnAccountWithPositionsIsRefusedForEveryLogin)
{
    for (const int login : {LOGIN_KIND_CUSTOMER, LOGIN_KIND_ADMIN}) {
        SCOPED_TRACE(login);
        const bool customer = login == LOGIN_KIND_CUSTOMER;
        SetLogin(login, customer ? L"demo01" : L"admin01");
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000000");
        auto* screen = Open<CUser1403Dlg>(1403);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Account(), L"100051000000");
        ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60870) == L"3,250,000"; }));
        test::MessageBoxCapture boxes;
        screen->m_editAmount.SetWindowText(L"1,000");
        boxes.Answer(IDYES);
        test::Click(screen->GetDlgItem(60830));
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 2; }));
        EXPECT_EQ(boxes.LastText(), L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.");
        // A customer's screen closes; an administrator's stays as it was.
        EXPECT_EQ(screen->Ready(), !customer);
        EXPECT_EQ(Text(*screen, 60870), customer ? L"0" : L"3,250,000");
        EXPECT_EQ(screen->GetDlgItem(60760)->IsWindowEnabled() != FALSE, !customer);
        g_pGlobal->CloseAllScreens();
        test::PumpPending();
    }
}

} // namespace
