// Administrators and parent accounts 1108, account allocation 1110.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1108Dlg.h"
#include "screens/admin/Admin1110Dlg.h"

#include <algorithm>

namespace admintest {
namespace {

TEST_F(AdminScreens, AdministratorsRegisterWithWholeNamesAndPasswordsStayMasked)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1108");
    auto* s = OpenScreenOf<CAdmin1108Dlg>(1108);
    ASSERT_NE(s, nullptr);
    CAdmin1108Page1& p = s->m_Page1;
    ASSERT_TRUE(test::PumpUntil([&] { return p.m_Grid.GetRowCount() == 11; }));
    ASSERT_TRUE(WaitRequest(PKT_MASTER_ACCOUNT_LIST_REQ)) << "the hidden page asks at once";
    for (int r = 1; r < p.m_Grid.GetRowCount(); ++r)
        EXPECT_EQ(p.m_Grid.GetCellText(r, 1), L"●●●●") << "row " << r;

    // A shown row changed only in its error count: 1,234 goes out as 1234.
    ClickRow(p.m_Grid, 2);
    EXPECT_EQ(p.m_nMode, 27u);
    test::MessageBoxCapture boxes;
    test::Click(p.GetDlgItem(10057));
    EXPECT_EQ(boxes.Count(), 0) << "nothing changed, nothing sent";
    p.SetDlgItemText(10051, L"1,234");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(10057));
    auto modify = WaitRequest(PKT_ADMIN_USER_SAVE_REQ);
    ASSERT_TRUE(modify);
    EXPECT_EQ(At<std::uint32_t>(*modify, 8), 27u);
    EXPECT_EQ(At<std::uint32_t>(*modify, 75), 1234u);

    // A new administrator with a ten-syllable name.
    p.m_comboKind.SetCurSel(0);
    test::SendNotify(&p.m_comboKind, CBN_SELCHANGE);
    EXPECT_EQ(p.m_nMode, 26u);
    p.SetDlgItemText(10030, L"admin09");
    p.SetDlgItemText(10042, L"short7!");
    test::Click(p.GetDlgItem(10057));
    EXPECT_EQ(boxes.LastText(), L"비밀번호는 8자 이상 입니다.");
    p.SetDlgItemText(10042, L"newadmin9");
    test::TypeText(p.GetDlgItem(10043), L"가나다라마바사아자차카");
    EXPECT_EQ(p.GetDlgItem(10043)->GetWindowText(), L"가나다라마바사아자차") << "ten characters at most";
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(10057));
    auto reg = WaitRequest(PKT_ADMIN_USER_SAVE_REQ, 2);
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->bytes.size(), 87u);
    EXPECT_EQ(TextAt(*reg, 12, 21), "admin09");
    EXPECT_EQ(TextAt(*reg, 54, 21).size(), 20u) << "the name arrives whole";
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"관리자등록 성공하였습니다."; }));
    const auto admins = office->Admins();
    EXPECT_TRUE(std::any_of(admins.begin(), admins.end(), [](const auto& a) { return a.id == "admin09"; }));
    // The list asked again shows the new administrator.
    ASSERT_TRUE(test::PumpUntil([&] { return p.m_Grid.GetRowCount() == 12; })) << p.m_Grid.GetRowCount();
    bool listed = false;
    for (int r = 1; r < p.m_Grid.GetRowCount(); ++r)
        listed = listed || p.m_Grid.GetCellText(r, 0) == L"admin09";
    EXPECT_TRUE(listed);
    EXPECT_EQ(p.m_Grid.GetCellText(0, 0), L"관리자ID") << "the heading row stays";
    // The same id again: the server's 9.
    p.SetDlgItemText(10030, L"admin09");
    p.SetDlgItemText(10042, L"newadmin9");
    p.SetDlgItemText(10043, L"중복");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(10057));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"등록실패. 이미 존재하는 아이디 입니다."; }));
    for (const auto& line : LogLines())
        EXPECT_EQ(line.find(L"newadmin9"), std::wstring::npos) << line;

    // Page 2: two or more parent accounts show row 1 at once, passwords masked there too.
    CAdmin1108Page2& q = s->m_Page2;
    ASSERT_TRUE(test::PumpUntil([&] { return q.m_Grid.GetRowCount() == 4; }));
    EXPECT_EQ(q.m_Grid.GetCellText(1, 8), L"0.00150");
    EXPECT_EQ(q.m_Grid.GetCellText(1, 3), L"●●●●");
    EXPECT_EQ(q.m_Grid.GetCellText(1, 14), L"●●●●");
    EXPECT_EQ(q.m_Grid.GetCellText(1, 15), L"●●●●");
    EXPECT_EQ(q.m_edit10051.GetWindowText(), L"●●●●");
    EXPECT_EQ(q.m_edit10058.GetWindowText(), CString(q.m_Grid.GetCellText(1, 1).c_str()));
    // The clipboard copy of the whole grid holds the mask only.
    q.m_Grid.EnableSelection(TRUE);
    q.m_Grid.SelectAllCells();
    EXPECT_EQ(q.m_Grid.GetSelectionText().find(L"m@ster"), std::wstring::npos);
}

TEST_F(AdminScreens, AllocationMovesOnlyToAChosenAdministratorAndSendsTheRightList)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1110");
    auto* s = OpenScreenOf<CAdmin1110Dlg>(1110);
    ASSERT_NE(s, nullptr);
    CAdmin1110Page1& p = s->m_Page1;
    ASSERT_TRUE(test::PumpUntil([&] { return p.m_listLeft.GetItemCount() > 10 && p.m_comboToAdmin.GetCount() > 0; }));
    // Unallocated accounts only.
    test::Click(p.GetDlgItem(9950));
    auto query = WaitRequest(PKT_VACCOUNT_QUERY_REQ, 2);
    ASSERT_TRUE(query);
    EXPECT_EQ(At<std::uint32_t>(*query, 8), 29u);
    EXPECT_FALSE(p.m_comboAdmin.IsWindowEnabled());
    ASSERT_TRUE(
        test::PumpUntil([&] { return p.m_listLeft.GetItemCount() > 0 && p.m_listLeft.GetItemText(0, 2).IsEmpty(); }));
    // Two rows to admin02, in right-list order.
    test::SelectComboItem(&p.m_comboToAdmin, 1);
    EXPECT_EQ(p.m_strToAdminId, L"admin02");
    for (int i : {1, 0})
        p.m_listLeft.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    test::Click(p.GetDlgItem(10063));
    ASSERT_EQ(p.m_listRight.GetItemCount(), 2);
    const CString first = p.m_listRight.GetItemText(0, 0);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(9948));
    auto assign = WaitRequest(PKT_VACCOUNT_ASSIGN_REQ);
    ASSERT_TRUE(assign);
    EXPECT_EQ(assign->bytes.size(), 12u + 35u * 2);
    EXPECT_EQ(At<std::uint32_t>(*assign, 8), 2u);
    EXPECT_EQ(TextAt(*assign, 12, 14), AfxToNarrow(first, 949).GetString());
    EXPECT_EQ(TextAt(*assign, 26, 21), "admin02");
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"할당처리 성공하였습니다."; }));
    EXPECT_EQ(p.m_listRight.GetItemCount(), 0);
}

TEST_F(AdminScreens, AllocationWithoutAdministratorsMovesNothing)
{
    LogIn();
    server.SetSessionResponder(
        PKT_ADMIN_LIST_REQ, [](testserver::ConnectionId, const auto&, const testserver::Packet& p) {
            return std::vector<Bytes>{ListOf<tag_pk_admin_list_data>(PKT_ADMIN_LIST_RES, p.Key(), 1, {})};
        });
    menuWnd.OpenTypedNumber(L"1110");
    auto* s = OpenScreenOf<CAdmin1110Dlg>(1110);
    ASSERT_NE(s, nullptr);
    CAdmin1110Page1& p = s->m_Page1;
    ASSERT_TRUE(test::PumpUntil([&] {
        return p.m_listLeft.GetItemCount() > 0 && s->m_staticLog.GetWindowText() == L" 조회가 완료되었습니다.";
    }));
    test::PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(p.m_strToAdminId.IsEmpty());
    p.m_listLeft.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    test::Click(p.GetDlgItem(10063));
    EXPECT_EQ(p.m_listRight.GetItemCount(), 0);
    test::Click(p.GetDlgItem(9948));
    EXPECT_EQ(RequestCount(PKT_VACCOUNT_ASSIGN_REQ), 0u);
}

} // namespace
} // namespace admintest
