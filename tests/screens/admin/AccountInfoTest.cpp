// Account information 1111: the settings of the chosen account, a change sent only when something
// differs, and the account-list broadcast.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
#include "core/market/MarketCode.h"
#include "core/market/VirtualAccount.h"
#include "screens/admin/Admin1111Dlg.h"

namespace admintest {
namespace {

TEST_F(AdminScreens, AccountInfoShowsTheAccountAndSendsOnlyAChange)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1111");
    auto* s = OpenScreenOf<CAdmin1111Dlg>(1111);
    ASSERT_NE(s, nullptr);
    auto query = WaitRequest(PKT_ACCOUNT_INFO_QUERY_REQ);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->bytes.size(), 22u);
    EXPECT_EQ(TextAt(*query, 8, 14), AfxToNarrow(s->m_strAccount.c_str(), 949).GetString());
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_edit1016.GetWindowText() == L"demo01"; }));
    EXPECT_EQ(s->m_edit10045.GetWindowText(), L"0.00300");
    EXPECT_EQ(s->m_edit10050.GetWindowText(), L"\x3000\x3000/\x3000/\x3000") << "no closing day";
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");

    test::MessageBoxCapture boxes;
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.Count(), 0) << "nothing changed, nothing asked";
    s->SetDlgItemText(10051, L"");
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"로스컷금액을 입력하세요.");
    s->SetDlgItemText(10051, L"1,234,567");
    s->m_comboRestriction.SetCurSel(1);
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    auto change = WaitRequest(PKT_ACCOUNT_INFO_UPDATE_REQ);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->bytes.size(), 114u);
    EXPECT_EQ(At<std::int64_t>(*change, 102), 1234567);
    EXPECT_EQ(At<std::uint32_t>(*change, 110), 42u);
    EXPECT_DOUBLE_EQ(At<double>(*change, 26), 0.003);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"계좌정보 변경 성공하였습니다."; }));
    ASSERT_TRUE(WaitRequest(PKT_ACCOUNT_INFO_QUERY_REQ, 2));
    ASSERT_TRUE(test::PumpUntil([&] { return s->GetDlgItem(10051)->GetWindowText() == L"1,234,567"; }));

    // The account list changed: the combo is filled again and the account asked for anew.
    menuWnd.BroadcastUpdate(UPDATE_ACCOUNT_LIST);
    EXPECT_TRUE(WaitRequest(PKT_ACCOUNT_INFO_QUERY_REQ, 3));
    EXPECT_EQ(s->m_comboAccount.GetCount(), g_pGlobal->m_pVirtualAccount->GetCount());
}

// What the administrator reads beside the values: the owner's name, labels that follow their
// edits in and out of use, and an amount typed in that stays grouped by thousands.
TEST_F(AdminScreens, AccountInfoKeepsLabelsAndSeparatorsWithTheirFields)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1111");
    auto* s = OpenScreenOf<CAdmin1111Dlg>(1111);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_edit1016.GetWindowText() == L"demo01"; }));
    const CVirtualAccount& accounts = *g_pGlobal->m_pVirtualAccount;
    const int chosen = static_cast<int>(s->m_comboAccount.GetItemData(s->m_comboAccount.GetCurSel()));
    CWnd* owner = s->GetDlgItem(60720);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetWindowText(), CString(accounts.GetAccountName(chosen).c_str()));

    // A domestic account with negotiated commissions: the rates and their labels in use, the
    // dollar commissions and theirs out of use.
    ASSERT_TRUE(IsDomesticAccount(s->m_strAccount));
    auto enabled = [&](int id) { return s->GetDlgItem(id) && s->GetDlgItem(id)->IsWindowEnabled(); };
    for (int label : {1063, 1068, 1065, 1064, 1069})
        EXPECT_TRUE(enabled(label)) << label;
    for (int label : {1070, 1066, 1071, 1067})
        EXPECT_FALSE(enabled(label) || !s->GetDlgItem(label)) << label;

    CWnd* amount = s->GetDlgItem(10051);
    amount->SetWindowText(L"");
    test::TypeText(amount, L"9876543");
    EXPECT_EQ(amount->GetWindowText(), L"9,876,543");
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    auto change = WaitRequest(PKT_ACCOUNT_INFO_UPDATE_REQ);
    ASSERT_TRUE(change);
    EXPECT_EQ(At<std::int64_t>(*change, 102), 9876543);
}

} // namespace
} // namespace admintest
