// Screen 1401 against the test server: the operator accounts of the start-up list, the checks
// before a deposit request in their order, the confirmation, and the server's verdict.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/global/AdminAccounts.h"
#include "screens/customer/deposit/DepositDlg.h"

#include "tools/testserver/StartupDownload.h"

#include <cstring>

namespace {

tag_pk_admin_account_list Operator(const char* account, const char* text2, const char* bank)
{
    tag_pk_admin_account_list r{};
    std::strncpy(r.account, account, sizeof r.account - 1);
    std::strncpy(r.text2, text2, sizeof r.text2 - 1);
    std::strncpy(r.bank, bank, sizeof r.bank - 1);
    return r;
}

class DepositTest : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        g_pGlobal->m_pAdminAccounts =
            std::make_unique<std::vector<tag_pk_admin_account_list>>(std::vector<tag_pk_admin_account_list>{
                Operator("110-222-333333", "TAVRIN", "KB"), Operator("220-333-444444", "TAVRIN2", "NH")});
        g_pGlobal->m_strLoginText1 = L"홍길동";
        g_pGlobal->m_bGuest = 0;
    }
    void TearDown() override
    {
        g_pGlobal->m_pAdminAccounts.reset();
        g_pGlobal->m_SvcGoods.clear();
        CustomerScreenTest::TearDown();
    }
    CUser1401Dlg* OpenDeposit()
    {
        auto* screen = Open<CUser1401Dlg>(1401);
        if (screen)
            screen->m_editAmount.SetWindowText(L"");
        return screen;
    }
};

TEST_F(DepositTest, TheAdministratorAccountTextIsTheFirstTextOfItsRecord)
{
    EXPECT_EQ(GetAdminAccountText(1), L"220-333-444444");
    EXPECT_EQ(GetAdminAccountText(2), std::nullopt);
    EXPECT_EQ(GetAdminAccountText(-1), std::nullopt);
}

TEST_F(DepositTest, AConfirmedRequestIsAcceptedAndEmptiesTheAmount)
{
    auto* screen = OpenDeposit();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_comboBank.GetCount(), 2);
    EXPECT_EQ(std::wstring(screen->GetDlgItem(1148)->GetWindowText().GetString()),
              L"[ KB은행 ] [ 110-222-333333 ] [ TAVRIN ]");
    EXPECT_EQ(screen->m_editDepositor.GetWindowText(), L"홍길동");
    EXPECT_EQ(screen->AccountCombo().GetColumnCount(), 2);

    test::MessageBoxCapture boxes;
    screen->m_editAmount.SetWindowText(L"1,500,000");
    boxes.Answer(IDNO);
    test::Click(screen->GetDlgItem(60730));
    EXPECT_EQ(boxes.LastText(), L"입금신청을 하시겠습니까?");
    EXPECT_TRUE(screen->GetDlgItem(60730)->IsWindowEnabled());
    EXPECT_EQ(RequestCount(PKT_DEPOSIT_APPLY_REQ), 0u);

    boxes.Answer(IDYES);
    test::Click(screen->GetDlgItem(60730));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"입금신청 성공하였습니다."; }));
    EXPECT_TRUE(screen->GetDlgItem(60730)->IsWindowEnabled());
    EXPECT_EQ(screen->m_editAmount.GetWindowText(), L"");
    EXPECT_EQ(month->PendingDeposits("100051000000"), 1u);
}

TEST_F(DepositTest, TheChecksComeInTheirOrderAndTheAmountsAtTheirEdges)
{
    auto* screen = OpenDeposit();
    ASSERT_NE(screen, nullptr);
    test::MessageBoxCapture boxes;
    struct Case {
        long long amount;
        bool passes;
    } cases[] = {{1, true}, {999999999, true}, {0, false}, {1000000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(screen->CheckDepositAmount(c.amount), c.passes);
        if (!c.passes) {
            EXPECT_EQ(screen->m_staticLog.GetWindowText(), L" 입금신청 가능금액을 확인하세요.");
        }
    }
    // Account D carries the state word 47 in the start-up download: its product group's
    // minimum, from the same download, applies.
    for (const auto& goods : testserver::SampleServiceGoods()) {
        tag_pk_svc_goods_list g{goods.key, {}, goods.minDeposit};
        std::strncpy(g.name, goods.name, sizeof g.name - 1);
        g_pGlobal->m_SvcGoods.push_back(g);
    }
    const tag_pk_virtual_account_list* d = g_pGlobal->m_pVirtualAccount->FindAccount("100031000003");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->value51, 47);
    EXPECT_EQ(d->product_group, 115);
    test::SelectComboItem(screen->GetDlgItem(60750), 3);
    ASSERT_EQ(screen->Account(), L"100031000003");
    EXPECT_FALSE(screen->CheckDepositAmount(299999));
    EXPECT_EQ(boxes.LastText(), L"[해외선물]계좌는 최소 300,000원부터 입금 가능합니다.");
    EXPECT_TRUE(screen->CheckDepositAmount(300000));

    // A guest is refused after the account check, before any other field.
    g_pGlobal->m_bGuest = 1;
    screen->m_editDepositor.SetWindowText(L"");
    test::Click(screen->GetDlgItem(60730));
    EXPECT_EQ(boxes.LastText(), L"Guest 계정은 입금신청이 불가합니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"Tavrin");
    g_pGlobal->m_bGuest = 0;
    test::Click(screen->GetDlgItem(60730));
    EXPECT_EQ(boxes.LastText(), L"입금자명을 입력하세요.");
    // No operator account: nothing further is looked at.
    g_pGlobal->m_pAdminAccounts->clear();
    test::Click(screen->GetDlgItem(60730));
    EXPECT_EQ(boxes.LastText(), L"은행계좌가 존재하지 않습니다.");
    EXPECT_EQ(RequestCount(PKT_DEPOSIT_APPLY_REQ), 0u);
}

} // namespace
