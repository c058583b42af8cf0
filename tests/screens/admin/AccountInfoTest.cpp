// Account information 1111: the settings of the chosen account, a change sent only when something
// differs, and the account-list broadcast.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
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

} // namespace
} // namespace admintest
