// The password change 1107 and the notice entry 1109.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1107Dlg.h"
#include "screens/admin/Admin1109Dlg.h"

namespace admintest {
namespace {

class EntryScreens : public AdminScreens {
protected:
    void Type(CWnd* screen, int id, const wchar_t* text) { screen->SetDlgItemText(id, text); }
};

TEST_F(EntryScreens, PasswordChecksRunInOrderAndTheServerCountsWrongTries)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1107");
    auto* s = OpenScreenOf<CAdmin1107Dlg>(1107);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_editAdminId.GetWindowText(), L"admin01");
    test::MessageBoxCapture boxes;
    struct Case {
        const wchar_t *current, *fresh, *confirm, *message;
        int focus;
    } const cases[] = {
        {L"", L"", L"", L"기존비밀번호를 입력하세요.", 9940},
        {L"admin12", L"", L"", L"접속비밀번호는 8자 이상 입니다.", 9940},
        {L"admin1234", L"", L"", L"신규비밀번호를 입력하세요.", 9941},
        {L"admin1234", L"newpass1", L"", L"비밀번호확인을 입력하세요.", 9942},
        {L"admin1234", L"newpass1", L"NEWPASS1", L"신규비밀번호와 비밀번호확인이 서로 다릅니다.", 9941},
        {L"admin1234", L"admin1234", L"admin1234", L"기존비밀번호와 신규비밀번호가 서로 같습니다.", 9941},
    };
    for (const Case& c : cases) {
        Type(s, 9940, c.current);
        Type(s, 9941, c.fresh);
        Type(s, 9942, c.confirm);
        test::Click(s->GetDlgItem(60980));
        EXPECT_EQ(boxes.LastText(), c.message);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus) << c.message;
    }
    EXPECT_EQ(s->GetDlgItem(9941)->GetWindowText(), L"") << "a comparison failure empties new and confirmation";
    EXPECT_EQ(RequestCount(PKT_ADMIN_PASSWORD_CHANGE_REQ), 0u);

    // A wrong current password: the server's running count.
    Type(s, 9940, L"wrongpass");
    Type(s, 9941, L"newpass12");
    Type(s, 9942, L"newpass12");
    test::Click(s->GetDlgItem(60980));
    auto sent = WaitRequest(PKT_ADMIN_PASSWORD_CHANGE_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 50u);
    EXPECT_EQ(TextAt(*sent, 8, 21), "wrongpass");
    EXPECT_EQ(TextAt(*sent, 29, 21), "newpass12");
    EXPECT_EQ(s->GetDlgItem(9940)->GetWindowText(), L"") << "the boxes empty as the request goes";
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호 오류 : 1회"; }));

    Type(s, 9940, L"admin1234");
    Type(s, 9941, L"newpass12");
    Type(s, 9942, L"newpass12");
    test::Click(s->GetDlgItem(60980));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호변경 성공하였습니다."; }));
    for (const auto& a : office->Admins())
        if (a.id == "admin01") {
            EXPECT_EQ(a.password, "newpass12");
        }
    for (const auto& line : LogLines())
        EXPECT_EQ(line.find(L"newpass12"), std::wstring::npos) << "no password in the log";
}

TEST_F(EntryScreens, CancelClosesThroughTheClosePathAndSpaceTypesNothing)
{
    LogIn();
    menuWnd.OpenTypedNumber(L"1107");
    auto* s = OpenScreenOf<CAdmin1107Dlg>(1107);
    ASSERT_NE(s, nullptr);
    test::PressKey(s->GetDlgItem(9940), VK_SPACE);
    test::TypeText(s->GetDlgItem(9940), L"ab");
    EXPECT_EQ(s->GetDlgItem(9940)->GetWindowText(), L"ab");
    test::PressKey(s->GetDlgItem(9940), VK_RETURN);
    EXPECT_EQ(RequestCount(PKT_ADMIN_PASSWORD_CHANGE_REQ), 0u);
    EXPECT_EQ(menuWnd.m_nOpenCount, 1);
    test::Click(s->GetDlgItem(IDCANCEL));
    test::PumpPending();
    EXPECT_TRUE(g_pGlobal->GetScreenKeys(1107).empty()) << "no registry entry left behind";
    EXPECT_EQ(menuWnd.m_nOpenCount, 0);
}

class NoticeScreen : public EntryScreens {
protected:
    CAdmin1109Dlg* Open()
    {
        menuWnd.OpenTypedNumber(L"1109");
        auto* s = OpenScreenOf<CAdmin1109Dlg>(1109);
        if (s)
            test::PumpUntil([&] { return s->m_Grid.GetRowCount() > 1; });
        return s;
    }
    void Choose(CAdmin1109Dlg* s, int row)
    {
        RECT cell{};
        s->m_Grid.GetCellRect(row, 2, cell);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        ::SendMessageW(s->m_Grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(s->m_Grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    }
};

TEST_F(NoticeScreen, ListsPagesOfTenAndShowsAChosenNotice)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    auto sent = WaitRequest(PKT_NOTICE_LIST_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(At<std::uint8_t>(*sent, 17), 'G');
    EXPECT_EQ(At<std::uint32_t>(*sent, 21), 1u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 29), 55u);
    EXPECT_EQ(s->m_Grid.GetRowCount(), 11);
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_Grid.GetColumnWidth(2), 420);
    test::Click(s->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() == 13; }));
    EXPECT_FALSE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_Grid.GetColumnWidth(2), 402) << "room for the scroll bar";

    Choose(s, 1);
    auto detail = WaitRequest(PKT_NOTICE_DETAIL_REQ);
    ASSERT_TRUE(detail);
    EXPECT_EQ(std::to_wstring(At<std::uint32_t>(*detail, 8)), s->m_Grid.GetCellText(1, 0));
    ASSERT_TRUE(test::PumpUntil([&] { return !s->GetDlgItem(60540)->GetWindowText().IsEmpty(); }));
    EXPECT_EQ(s->GetDlgItem(10018)->GetWindowText(), CString(s->m_Grid.GetCellText(1, 2).c_str()));
    EXPECT_EQ(s->m_staticLog.GetWindowText(), L" 조회가 완료되었습니다.");
    EXPECT_EQ(s->GetWindowText(), L"[1109] 공지사항입력") << "the caption stays";

    // "수정" with nothing changed sends nothing.
    test::MessageBoxCapture boxes;
    test::Click(s->GetDlgItem(10021));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(RequestCount(PKT_NOTICE_SAVE_REQ), 0u);
}

TEST_F(NoticeScreen, BlankTextsAreRefusedAndARegisteredNoticeArrivesWhole)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    s->SetDlgItemText(10018, L"   ");
    s->SetDlgItemText(60540, L"본문");
    test::Click(s->GetDlgItem(10020));
    EXPECT_EQ(boxes.LastText(), L"공지사항 제목을 작성하세요.") << "blanks are no title";
    EXPECT_EQ(RequestCount(PKT_NOTICE_SAVE_REQ), 0u);

    // A market comment with a body of 1000 Korean characters.
    std::wstring body(1000, L'가');
    ::CheckDlgButton(s->GetSafeHwnd(), 9988, BST_UNCHECKED);
    ::CheckDlgButton(s->GetSafeHwnd(), 9989, BST_CHECKED);
    s->SetDlgItemText(10018, L" 새 시황 ");
    s->SetDlgItemText(60540, body.c_str());
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(10020));
    auto sent = WaitRequest(PKT_NOTICE_SAVE_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 2130u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 8), 26u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 12), 0u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 16), std::uint32_t('I'));
    EXPECT_EQ(At<std::uint32_t>(*sent, 20), 0u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 24), 0u);
    EXPECT_EQ(TextAt(*sent, 129, 2001).size(), 2000u) << "1000 characters of two bytes each";
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"공지사항 등록 성공하였습니다."; }));
    bool found = false;
    for (const auto& n : office->Notices())
        found = found || (n.kind == 'I' && n.body.size() == 2000);
    EXPECT_TRUE(found);
    // "삭제" with no notice chosen.
    test::Click(s->GetDlgItem(9964));
    test::Click(s->GetDlgItem(9963));
    EXPECT_EQ(boxes.LastText(), L"삭제할 공지사항을 선택하세요.");
}

} // namespace
} // namespace admintest
