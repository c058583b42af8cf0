// Screen 1408 against the test server: the withdrawal account's password, the receiving accounts
// offered, the amount checks, a transfer between two of the user's accounts.
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/transfer/TransferDlg.h"

namespace {

using TransferTest = CustomerScreenTest;

TEST_F(TransferTest, AFlatAccountMovesMoneyToAnotherOfTheUsersAccounts)
{
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000002");
    auto* screen = Open<CUser1408Dlg>(1408);
    ASSERT_NE(screen, nullptr);
    test::SelectComboItem(screen->GetDlgItem(60750), 2);
    ASSERT_EQ(screen->Account(), L"100051000002");
    ASSERT_TRUE(test::PumpUntil([&] { return screen->GetDlgItem(60870)->GetWindowText() == L"4,870,000"; }));
    // Every other account of the user, tagged.
    ASSERT_EQ(screen->m_comboTo.GetCount(), 3);
    EXPECT_EQ(screen->m_comboTo.GetRow(0)->GetCellText(0), L"100051000000");
    EXPECT_EQ(screen->m_comboTo.GetRow(1)->GetCellText(1), L"(해외)");

    test::MessageBoxCapture boxes;
    struct Case {
        const wchar_t* amount;
        bool passes;
    } cases[] = {{L"1", true}, {L"0", false}, {L"4,870,000", true}, {L"4,870,001", false}, {L"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(screen->CheckAmount(c.amount), c.passes);
    }
    screen->m_editAmount.SetWindowText(L"1,000,000");
    boxes.Answer(IDYES);
    test::Click(screen->GetDlgItem(60830));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"출금신청 성공하였습니다."; }));
    ASSERT_TRUE(test::PumpUntil([&] { return screen->GetDlgItem(60870)->GetWindowText() == L"3,870,000"; }));
    EXPECT_EQ(RequestCount(PKT_ACCOUNT_TRANSFER_REQ), 1u);
}

} // namespace
