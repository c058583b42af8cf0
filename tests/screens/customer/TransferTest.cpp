// Screen 1408 against the test server: the withdrawal account's password, the receiving accounts
// offered, the amount checks, a transfer between two of the user's accounts, and the server's
// refusals under both logins.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/net/ReplyRecords.h"
#include "screens/customer/transfer/TransferDlg.h"

#include <cstring>

namespace {

using TransferTest = CustomerScreenTest;

std::wstring Text(CWnd& screen, int id)
{
    return std::wstring(screen.GetDlgItem(id)->GetWindowText().GetString());
}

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

TEST_F(TransferTest, RefusalsTellWhyAndOnlyACustomersHoursAndPositionsCloseTheMoneyControls)
{
    struct Case {
        int login;
        std::int32_t result;
        const char* message;
        const wchar_t* told;
        bool closes;
    } cases[] = {
        {LOGIN_KIND_CUSTOMER, 2, "", L"출금신청 실패하였습니다.", false},
        {LOGIN_KIND_CUSTOMER, 2, "limit", L"limit", false},
        {LOGIN_KIND_CUSTOMER, 4, "", L"권한이 없습니다.", false},
        {LOGIN_KIND_CUSTOMER, 5, "", L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.", true},
        {LOGIN_KIND_ADMIN, 5, "", L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.", false},
        {LOGIN_KIND_CUSTOMER, 6, "", L"출금신청은 08:00 ~ 16:30 에만 가능합니다.", true},
        {LOGIN_KIND_ADMIN, 6, "", L"출금신청은 08:00 ~ 16:30 에만 가능합니다.", true},
        {LOGIN_KIND_CUSTOMER, 9, "", L"결과값이 잘못되었습니다.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "login " << c.login << " result " << c.result);
        SetLogin(c.login, c.login == LOGIN_KIND_ADMIN ? L"admin01" : L"demo01");
        server.SetSessionResponder(PKT_ACCOUNT_TRANSFER_REQ,
                                   [c](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
                                       withdraw_apply_reply r{};
                                       r.type = PKT_ACCOUNT_TRANSFER_RES;
                                       r.key = p.Key();
                                       r.result = c.result;
                                       std::strncpy(r.message, c.message, sizeof r.message - 1);
                                       std::vector<std::uint8_t> bytes(sizeof r);
                                       std::memcpy(bytes.data(), &r, sizeof r);
                                       return std::vector<std::vector<std::uint8_t>>{bytes};
                                   });
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000002");
        auto* screen = Open<CUser1408Dlg>(1408);
        ASSERT_NE(screen, nullptr);
        test::SelectComboItem(screen->GetDlgItem(60750), 2);
        ASSERT_EQ(screen->Account(), L"100051000002");
        ASSERT_TRUE(test::PumpUntil([&] { return Text(*screen, 60870) == L"4,870,000"; }));
        test::MessageBoxCapture boxes;
        screen->m_editAmount.SetWindowText(L"1,000");
        boxes.Answer(IDYES);
        test::Click(screen->GetDlgItem(60830));
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 2; }));
        EXPECT_EQ(boxes.LastText(), c.told);
        EXPECT_EQ(screen->Ready(), !c.closes);
        EXPECT_EQ(screen->GetDlgItem(60760)->IsWindowEnabled() != FALSE, !c.closes);
        EXPECT_EQ(Text(*screen, 60870), c.closes ? L"0" : L"4,870,000");
        EXPECT_FALSE(screen->GetDlgItem(60830)->IsWindowEnabled()) << "the sent request closed the buttons";
        g_pGlobal->CloseAllScreens();
        test::PumpPending();
    }
}

} // namespace
