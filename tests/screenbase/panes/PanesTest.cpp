// Screens derive from the libraries' bases in another module: the templates come from the
// library, the hooks land in the derived class.
#include "screenbase/admpane/Admin1109.h"
#include "screenbase/custpane/UserHistory.h"
#include "tests/screenbase/panes/BaseTable.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NoticeScreen : public CAdmin1109 {
public:
    std::vector<std::string> calls;
    int kindAtSearch = -1;
    CString contentAtInsert;
    int comboAtInsert = -2;

    void InitControls() override
    {
        calls.push_back("InitControls");
        m_comboKind.AddString(L"공지사항");
        m_comboKind.AddString(L"시황");
    }
    void OnScreenClose() override
    {
        calls.push_back("OnScreenClose");
        DestroyWindow();
    }
    void InitGrid() override { calls.push_back("InitGrid"); }
    void OnSearchRequest() override
    {
        calls.push_back("OnSearchRequest");
        kindAtSearch = m_nNoticeKind;
    }
    void OnNextRequest() override { calls.push_back("OnNextRequest"); }
    void OnButtonInsert() override
    {
        calls.push_back("OnButtonInsert");
        CDataExchange dx(this, TRUE);
        DDX_Text(&dx, 10018, contentAtInsert);
        DDX_CBIndex(&dx, 1009, comboAtInsert);
        if (contentAtInsert.IsEmpty())
            MessageBox(L"내용을 입력하세요.", L"공지사항입력", MB_OK);
    }
    void OnButtonUpdate() override { calls.push_back("OnButtonUpdate"); }
    void OnButtonDelete() override { calls.push_back("OnButtonDelete"); }
    void OnButtonClear() override { calls.push_back("OnButtonClear"); }
    void OnRadioInsert1() override { calls.push_back("OnRadioInsert1"); }
    void OnRadioInsert2() override { calls.push_back("OnRadioInsert2"); }
    void OnRadioInsert3() override { calls.push_back("OnRadioInsert3"); }

    static int alive;
    NoticeScreen() { ++alive; }
    ~NoticeScreen() override { --alive; }
};
int NoticeScreen::alive = 0;

// A modal use of the customer base: the dialog ends itself from a hook.
class PointsScreen : public CUser1104 {
public:
    std::vector<std::string> calls;
    void InitControls() override
    {
        calls.push_back("InitControls");
        // The user's click on 조회, queued before the modal loop takes its first message.
        PostMessage(WM_COMMAND, MAKEWPARAM(60005, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, 60005)));
    }
    void OnScreenClose() override
    {
        calls.push_back("OnScreenClose");
        EndDialog(IDCANCEL);
    }
    void InitGrid() override { calls.push_back("InitGrid"); }
    void OnAccountChanged() override { calls.push_back("OnAccountChanged"); }
    void OnSearchRequest() override
    {
        calls.push_back("OnSearchRequest");
        EndDialog(IDOK);
    }
    void OnNextRequest() override { calls.push_back("OnNextRequest"); }
    void PostNcDestroy() override {} // on the stack in this test
};

} // namespace

TEST(Panes, ModelessAdminScreenFromTheLibraryTemplateCallsItsHooks)
{
    auto* screen = new NoticeScreen;
    screen->SetProcessID(1234);
    ASSERT_TRUE(screen->Create(CAdmin1109::IDD));
    EXPECT_EQ(screen->m_nProcessID, 1234u);
    EXPECT_EQ(screen->GetWindowText(), CString(L"[1109] 공지사항입력"));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"InitGrid", "InitControls"}));
    EXPECT_TRUE(screen->m_dtpNotice.GetSafeHwnd());

    // A notice-kind button sets the kind before the query runs.
    test::Click(screen->GetDlgItem(60570));
    EXPECT_EQ(screen->kindAtSearch, 2);

    // The user types a notice, picks a kind and presses 등록.
    test::TypeText(screen->GetDlgItem(10018), L"장 마감 안내");
    test::SelectComboItem(screen->GetDlgItem(1009), 1);
    test::Click(screen->GetDlgItem(10020));
    EXPECT_EQ(screen->contentAtInsert, CString(L"장 마감 안내"));
    EXPECT_EQ(screen->comboAtInsert, 1);

    // With no text the screen says so in a message box, which the test answers.
    {
        test::MessageBoxCapture boxes;
        screen->SetDlgItemText(10018, L"");
        test::Click(screen->GetDlgItem(10020));
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_STREQ(boxes.LastText(), L"내용을 입력하세요.");
    }

    // WM_CLOSE reaches the close hook, which destroys the window; the object deletes itself.
    screen->SendMessage(WM_CLOSE);
    EXPECT_EQ(NoticeScreen::alive, 0);
}

TEST(Panes, ModalCustomerScreenRunsAndEndsFromAHook)
{
    PointsScreen screen;
    INT_PTR result = screen.DoModal();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"InitControls", "InitGrid", "OnSearchRequest"}));
}

namespace {
class PointsScreenModeless : public CUser1104 {
public:
    int queries = 0;
    std::int64_t endSeenAtQuery = 0;
    void InitControls() override {}
    void OnScreenClose() override { DestroyWindow(); }
    void InitGrid() override {}
    void OnAccountChanged() override {}
    void OnSearchRequest() override
    {
        ++queries;
        endSeenAtQuery = m_tmEnd;
    }
    void OnNextRequest() override {}
};

} // namespace

using basetable::GetDate;
using basetable::SetDate;

TEST(Panes, StartPickerAfterTheEndMovesTheEndBeforeTheQuery)
{
    auto* screen = new PointsScreenModeless;
    ASSERT_TRUE(screen->Create(CUser1104::IDD));
    SetDate(screen->m_dtpEnd, 2026, 12, 10);
    SetDate(screen->m_dtpStart, 2026, 12, 20);
    test::SendNotify(&screen->m_dtpStart, DTN_CLOSEUP);

    EXPECT_EQ(screen->queries, 1);
    SYSTEMTIME end = GetDate(screen->m_dtpEnd);
    EXPECT_EQ(end.wDay, 20);
    EXPECT_NE(screen->endSeenAtQuery, 0); // the end date moved before the query ran

    // Closing again on the same day sends nothing; scrolling the calendar never does.
    test::SendNotify(&screen->m_dtpStart, DTN_CLOSEUP);
    test::SendNotify(&screen->m_dtpStart, DTN_DATETIMECHANGE);
    EXPECT_EQ(screen->queries, 1);
    screen->SendMessage(WM_CLOSE);
}

TEST(Panes, ModalAdminScreenRunsFromTheLibraryTemplate)
{
    struct ModalNotice : NoticeScreen {
        void PostNcDestroy() override {} // on the stack in this test
        void OnScreenClose() override
        {
            calls.push_back("OnScreenClose");
            EndDialog(IDCANCEL);
        }
    } screen;
    INT_PTR result = test::RunModal(screen, [](CDialog& d) {
        test::TypeText(d.GetDlgItem(10018), L"점검 안내");
        test::Click(d.GetDlgItem(10020));
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(screen.contentAtInsert, CString(L"점검 안내"));
    EXPECT_EQ(screen.calls.back(), "OnScreenClose");
}
