// Screen 1102 against the test server: each page's checks in their order, the confirmation, the
// server's verdicts by reply (the two use different codes), the fields emptied after every
// attempt, a changed account password taken by packet 7, and "취소" closing the whole screen.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/net/PacketCopy.h"
#include "screens/customer/password/PasswordDlg.h"

namespace {

class PasswordTest : public CustomerScreenTest {
protected:
    CUser1102Dlg* OpenScreen()
    {
        auto* s = Open<CUser1102Dlg>(1102);
        if (s)
            screen = s->GetSafeHwnd();
        return s;
    }
    static std::wstring Text(CWnd& w) { return std::wstring(w.GetWindowText().GetString()); }
    std::wstring Status() const
    {
        return std::wstring(CWnd::FromHandle(::GetDlgItem(screen, 60019))->GetWindowText().GetString());
    }
    bool ShowTab(CUser1102Dlg& s, int tab)
    {
        s.m_tab.SetCurSel(tab);
        test::SendNotify(&s.m_tab, TCN_SELCHANGE);
        return s.m_pCurrent == (tab == 0 ? static_cast<CDialog*>(&s.m_Page1) : static_cast<CDialog*>(&s.m_Page2));
    }
    HWND screen = nullptr;
};

void Fill1(CUser1102Page1& p, const wchar_t* a, const wchar_t* b, const wchar_t* c)
{
    p.m_editCurrent.SetWindowText(a);
    p.m_editNew.SetWindowText(b);
    p.m_editConfirm.SetWindowText(c);
}

void Fill2(CUser1102Page2& p, const wchar_t* a, const wchar_t* b, const wchar_t* c)
{
    p.m_editCurrent.SetWindowText(a);
    p.m_editNew.SetWindowText(b);
    p.m_editConfirm.SetWindowText(c);
}

bool Empty(CEdit& a, CEdit& b, CEdit& c)
{
    return a.GetWindowTextLength() == 0 && b.GetWindowTextLength() == 0 && c.GetWindowTextLength() == 0;
}

TEST_F(PasswordTest, TheLoginPageChecksInOrderAndNeverSendsARefusal)
{
    struct Case {
        const wchar_t *current, *fresh, *confirm, *shown;
        bool newEmptied;
    } const cases[] = {
        {L"", L"newpass99", L"newpass99", L"기존비밀번호를 입력하세요.", false},
        {L"demo123", L"newpass99", L"newpass99", L"접속비밀번호는 8자 이상 입니다.", false},
        {L"demo1234", L"", L"newpass99", L"신규비밀번호를 입력하세요.", false},
        {L"demo1234", L"newpass9", L"", L"비밀번호확인을 입력하세요.", false},
        {L"demo1234", L"newpass9", L"newpas", L"접속비밀번호는 8자 이상 입니다.", false},
        {L"demo1234", L"newpass9", L"newpass8", L"신규비밀번호와 비밀번호확인이 서로 다릅니다.", true},
        {L"demo1234", L"demo1234", L"demo1234", L"기존비밀번호와 신규비밀번호가 서로 같습니다.", true},
        // 20 characters of code page 949 take 40 bytes: refused, not cut.
        {L"demo1234", L"가나다라마바사아자차카타파하가나다라마바", L"가나다라마바사아자차카타파하가나다라마바",
         L"비밀번호가 너무 깁니다.", true},
    };
    test::MessageBoxCapture boxes;
    auto* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(*s), L"[1102] 비밀번호변경");
    EXPECT_EQ(s->m_tab.GetItemText(0), CString(L"   접속비밀번호 변경   "));
    EXPECT_EQ(Status(), L" 조회가 완료되었습니다.");
    CUser1102Page1& p = s->m_Page1;
    EXPECT_EQ(Text(*p.GetDlgItem(61110)), L"demo01");
    for (const Case& c : cases) {
        Fill1(p, c.current, c.fresh, c.confirm);
        test::Click(p.GetDlgItem(60980));
        EXPECT_EQ(boxes.LastText(), CString(c.shown)) << c.shown;
        EXPECT_EQ(boxes.Shown().back().caption, CString(L"비밀번호변경"));
        EXPECT_EQ(p.m_editNew.GetWindowTextLength() == 0, c.newEmptied || !*c.fresh) << c.shown;
    }
    EXPECT_EQ(RequestCount(PKT_LOGIN_PASSWORD_CHANGE_REQ), 0u);

    // The fields take twenty characters and no more.
    p.m_editNew.SetWindowText(L"");
    test::TypeText(&p.m_editNew, L"abcdefghij0123456789X");
    EXPECT_EQ(Text(p.m_editNew), L"abcdefghij0123456789");

    // "No" sends nothing and leaves the status, but the fields are still emptied.
    const std::wstring before = Status();
    Fill1(p, L"demo1234", L"abcdefghij0123456789", L"abcdefghij0123456789");
    boxes.Answer(IDNO);
    test::Click(p.GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"접속비밀번호를 변경하시겠습니까?");
    EXPECT_TRUE(Empty(p.m_editCurrent, p.m_editNew, p.m_editConfirm));
    EXPECT_EQ(Status(), before);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_LOGIN_PASSWORD_CHANGE_REQ), 0u);

    // Yes: the change holds, so the old password is wrong the next time.
    Fill1(p, L"demo1234", L"abcdefghij0123456789", L"abcdefghij0123456789");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(60980));
    EXPECT_TRUE(Empty(p.m_editCurrent, p.m_editNew, p.m_editConfirm));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호변경 성공하였습니다."; }));
    EXPECT_TRUE(p.GetDlgItem(60980)->IsWindowEnabled());
    Fill1(p, L"demo1234", L"another99", L"another99");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(60980));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호 오류 : 1회"; }));
}

TEST_F(PasswordTest, TheOrderPageTakesFourDigitsAndPacketSevenTakesTheNewOne)
{
    test::MessageBoxCapture boxes;
    auto* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(ShowTab(*s, 1));
    EXPECT_FALSE(s->m_Page1.IsWindowVisible());
    CUser1102Page2& p = s->m_Page2;
    EXPECT_EQ(p.m_strAccount, L"100051000000");
    EXPECT_EQ(p.m_comboAccount.GetColumnCount(), 1);
    Fill2(p, L"123", L"5678", L"5678");
    test::Click(p.GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"주문비밀번호는 아라비아숫자 4자리입니다.");
    // A pasted point is no digit.
    Fill2(p, L"1234", L"5.67", L"5.67");
    test::Click(p.GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"주문비밀번호는 아라비아숫자 4자리입니다.");
    p.m_editNew.SetWindowText(L"");
    test::TypeText(&p.m_editNew, L"56789");
    EXPECT_EQ(Text(p.m_editNew), L"5678");

    Fill2(p, L"1234", L"5678", L"5678");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(60980));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호변경 성공하였습니다."; }));
    const auto sent = server.WaitForRequest(PKT_ORDER_PASSWORD_CHANGE_REQ, std::chrono::milliseconds(0));
    ASSERT_TRUE(sent);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent->bytes.data()) + 8), "100051000000");

    // Packet 7 now takes 5678 for the account, not 1234.
    auto auth = [&](const char* password) {
        account_auth_request in{};
        in.type = PKT_ACCOUNT_AUTH_REQ;
        std::strcpy(in.account, "100051000000");
        std::strcpy(in.password, password);
        testserver::Packet packet;
        packet.bytes.assign(reinterpret_cast<const std::uint8_t*>(&in),
                            reinterpret_cast<const std::uint8_t*>(&in) + sizeof in);
        const auto replies = day->AnswerAccountAuth(testserver::Login{"demo01", 54, 0}, packet);
        account_auth_reply r{};
        std::memcpy(&r, replies.at(0).data(), sizeof r);
        return r.result;
    };
    EXPECT_EQ(auth("1234"), AUTH_RESULT_WRONG);
    EXPECT_EQ(auth("5678"), AUTH_RESULT_ACCEPTED);

    // A wrong current password: the server's count, and the fields emptied.
    Fill2(p, L"0000", L"4321", L"4321");
    boxes.Answer(IDYES);
    test::Click(p.GetDlgItem(60980));
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"비밀번호 오류 : 1회"; }));
    EXPECT_TRUE(Empty(p.m_editCurrent, p.m_editNew, p.m_editConfirm));
}

TEST_F(PasswordTest, TheRepliesUseTheirOwnCodes)
{
    struct Case {
        std::uint32_t type, result, count;
        const wchar_t* shown;
    } const cases[] = {
        {PKT_LOGIN_PASSWORD_CHANGE_RES, 14, 3, L"비밀번호 오류 : 3회"},
        {PKT_LOGIN_PASSWORD_CHANGE_RES, 15, 5, L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!"},
        {PKT_LOGIN_PASSWORD_CHANGE_RES, 16, 3, L"잘못된 접근입니다."},
        {PKT_ORDER_PASSWORD_CHANGE_RES, 14, 3, L"잘못된 접근입니다."},
        {PKT_ORDER_PASSWORD_CHANGE_RES, 17, 5, L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!"},
        {PKT_ORDER_PASSWORD_CHANGE_RES, 4, 0, L"권한이 없습니다."},
        {PKT_ORDER_PASSWORD_CHANGE_RES, 2, 0, L"비밀번호변경 실패하였습니다."},
    };
    test::MessageBoxCapture boxes;
    auto* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        const bool order = c.type == PKT_ORDER_PASSWORD_CHANGE_RES;
        CEdit& current = order ? static_cast<CEdit&>(s->m_Page2.m_editCurrent) : s->m_Page1.m_editCurrent;
        current.SetWindowText(L"1234");
        const int shown = boxes.Count();
        const password_change_reply r{c.type, s->RequesterKey(), c.result, c.count};
        ::PostMessageW(s->GetSafeHwnd(), order ? UM_ORDER_PASSWORD_CHANGE_REPLY : UM_LOGIN_PASSWORD_CHANGE_REPLY,
                       reinterpret_cast<WPARAM>(MakePacketCopy(reinterpret_cast<const std::uint8_t*>(&r), sizeof r)),
                       sizeof r);
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == shown + 1; })) << c.shown;
        EXPECT_EQ(boxes.LastText(), CString(c.shown));
        EXPECT_EQ(Status(), L" " + std::wstring(c.shown));
        EXPECT_EQ(current.GetWindowTextLength(), 0);
    }
}

TEST_F(PasswordTest, AGuestIsRefusedOnBothPagesAndCancelClosesTheScreen)
{
    test::MessageBoxCapture boxes;
    auto* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    g_pGlobal->m_bGuest = 1;
    Fill1(s->m_Page1, L"demo1234", L"newpass99", L"newpass99");
    test::Click(s->m_Page1.GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"Guest 계정은 정보변경이 불가합니다.");
    EXPECT_EQ(boxes.Shown().back().caption, CString(L"Tavrin"));
    EXPECT_EQ(boxes.Count(), 1);
    ASSERT_TRUE(ShowTab(*s, 1));
    EXPECT_EQ(boxes.Count(), 1);
    // Leaving a page empties it.
    EXPECT_EQ(s->m_Page1.m_editCurrent.GetWindowTextLength(), 0);
    Fill2(s->m_Page2, L"1234", L"5678", L"5678");
    test::Click(s->m_Page2.GetDlgItem(60980));
    g_pGlobal->m_bGuest = 0;
    for (const auto& b : boxes.Shown())
        EXPECT_EQ(b.text, CString(L"Guest 계정은 정보변경이 불가합니다."));
    EXPECT_EQ(boxes.Count(), 2);
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_ORDER_PASSWORD_CHANGE_REQ) + RequestCount(PKT_LOGIN_PASSWORD_CHANGE_REQ), 0u);

    // Enter in a field presses nothing; Enter on "취소" closes the whole screen.
    MSG enter{s->m_Page2.m_editCurrent.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(s->m_Page2.PreTranslateMessage(&enter));
    EXPECT_EQ(boxes.Count(), 2);
    test::Click(s->m_Page2.GetDlgItem(IDCANCEL));
    ASSERT_TRUE(test::PumpUntil([&] { return g_pGlobal->GetScreenKeys(1102).empty(); }));
    EXPECT_FALSE(::IsWindow(screen));
}

} // namespace
