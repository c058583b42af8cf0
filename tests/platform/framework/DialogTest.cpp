#include "platform/framework/Framework.h"
#include "tests/platform/framework/TestLib.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr UINT UM_SEQ = WM_APP + 20;

// A screen in the program deriving from the library's base, adding its own map entries.
class CScreenDlg : public CLibFormDlg {
public:
    using CLibFormDlg::CLibFormDlg;
    std::vector<WPARAM> received;
    int hookCalls = 0;
    int okCalls = 0;

protected:
    void OnQueryHook() override { ++hookCalls; }
    void OnOK() override
    {
        ++okCalls;
        CLibFormDlg::OnOK();
    }
    LRESULT OnSeq(WPARAM w, LPARAM)
    {
        received.push_back(w);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScreenDlg, CLibFormDlg)
    ON_MESSAGE(UM_SEQ, &CScreenDlg::OnSeq)
END_MESSAGE_MAP()

class CConfirmDlg : public CDialog {
public:
    explicit CConfirmDlg(CWnd* parent) : CDialog(IDD_EXE_CONFIRM, parent) {}
};

HWND Item(CWnd& dlg, int id)
{
    return ::GetDlgItem(dlg.m_hWnd, id);
}

TEST(Dialog, ModelessFromALibraryTemplateDrivenAsAUser)
{
    CScreenDlg dlg;
    dlg.m_name = L"홍길동";
    dlg.m_count = 3;
    dlg.m_kind = 1;
    dlg.m_side = 1;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_STREQ(L"주문 입력", dlg.GetWindowText());
    // OnInitDialog loaded the members into the controls.
    EXPECT_STREQ(L"홍길동", dlg.GetDlgItemText(IDC_NAME));
    EXPECT_STREQ(L"3", dlg.GetDlgItemText(IDC_COUNT));
    EXPECT_STREQ(L"지수옵션", dlg.m_kindCombo.GetLBText(dlg.m_kindCombo.GetCurSel()));
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_BUY));
    EXPECT_EQ(&dlg.m_nameEdit, CWnd::FromHandlePermanent(Item(dlg, IDC_NAME)));

    int changes = dlg.m_nameChanges;
    dlg.m_nameEdit.SetSel(0, -1);
    test::TypeText(&dlg.m_nameEdit, L"김철수");
    EXPECT_GT(dlg.m_nameChanges, changes); // the library's EN_CHANGE entry saw the typing
    ::SetDlgItemTextW(dlg.m_hWnd, IDC_COUNT, L"");
    test::TypeText(Item(dlg, IDC_COUNT), L"25");
    ::SetDlgItemTextW(dlg.m_hWnd, IDC_PRICE, L"251.35");
    EXPECT_TRUE(test::SelectComboItem(&dlg.m_kindCombo, 2));
    EXPECT_EQ(1, dlg.m_kindChanges);
    EXPECT_TRUE(test::Click(Item(dlg, IDC_AGREE)));
    EXPECT_TRUE(test::Click(Item(dlg, IDC_SELL)));
    EXPECT_TRUE(test::Click(Item(dlg, IDC_QUERY)));
    EXPECT_EQ(1, dlg.m_queries);
    EXPECT_EQ(1, dlg.hookCalls); // the virtual hook reached the program's class

    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(L"김철수", dlg.m_name);
    EXPECT_EQ(25, dlg.m_count);
    EXPECT_DOUBLE_EQ(251.35, dlg.m_price);
    EXPECT_EQ(2, dlg.m_kind);
    EXPECT_EQ(BST_CHECKED, dlg.m_agree);
    EXPECT_EQ(0, dlg.m_side);
    EXPECT_EQ(1, dlg.SendMessage(UM_PING)); // the library's own private message

    // Enter in a field presses the default button through the PreTranslateMessage chain.
    test::PressKey(&dlg.m_nameEdit, VK_RETURN);
    EXPECT_EQ(1, dlg.okCalls);
    EXPECT_FALSE(dlg.IsWindowVisible()); // a modeless dialog only hides on OK
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(Dialog, TabMovesTheFocusInAModelessDialog)
{
    CScreenDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    dlg.ShowWindow(SW_SHOW);
    dlg.m_nameEdit.SetFocus();
    test::PressKey(VK_TAB);
    EXPECT_EQ(Item(dlg, IDC_COUNT), ::GetFocus());
}

TEST(Dialog, TemplateFoundThroughTheClassesOwnModule)
{
    COwnModuleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    EXPECT_STREQ(L"주문 입력", dlg.GetWindowText());
    CDialog missing(4242);
    EXPECT_FALSE(missing.Create(4242));
    EXPECT_EQ(-1, missing.DoModal());
}

TEST(Dialog, ModalRoundTripWithAFailedNumberAndAMessageBox)
{
    CScreenDlg dlg;
    dlg.m_count = 1;
    test::MessageBoxCapture boxes;
    bool stayedOpen = false;
    HWND focusAfterFailure = nullptr, countEdit = nullptr;
    INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
        ::SetDlgItemTextW(d.m_hWnd, IDC_NAME, L"");
        test::TypeText(Item(d, IDC_NAME), L"이순신");
        ::SetDlgItemTextW(d.m_hWnd, IDC_COUNT, L"");
        test::TypeText(Item(d, IDC_COUNT), L"12x");
        test::Click(Item(d, IDOK));
        stayedOpen = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
        focusAfterFailure = ::GetFocus();
        countEdit = Item(d, IDC_COUNT);
        ::SetDlgItemTextW(d.m_hWnd, IDC_COUNT, L" 12 ");
        test::SelectComboItem(Item(d, IDC_KIND), 0);
        test::Click(Item(d, IDOK));
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(1, boxes.Count());
    EXPECT_STREQ(L"정수를 입력하십시오.", boxes.LastText());
    EXPECT_EQ(countEdit, focusAfterFailure);
    EXPECT_EQ(nullptr, dlg.m_hWnd); // the window is gone after DoModal
    EXPECT_STREQ(L"이순신", dlg.m_name);
    EXPECT_EQ(12, dlg.m_count);
    EXPECT_EQ(0, dlg.m_kind);
    EXPECT_EQ(2, dlg.okCalls);
}

TEST(Dialog, FailedNumberKeepsTheFocusOnTheField)
{
    CScreenDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    dlg.ShowWindow(SW_SHOW);
    test::MessageBoxCapture boxes;
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {IDC_COUNT, L"", L"정수를 입력하십시오."},
        {IDC_COUNT, L"99999999999", L"정수를 입력하십시오."},
        {IDC_PRICE, L"1.2.3", L"숫자를 입력하십시오."},
    };
    for (const auto& c : cases) {
        ::SetDlgItemTextW(dlg.m_hWnd, IDC_COUNT, L"1");
        ::SetDlgItemTextW(dlg.m_hWnd, IDC_PRICE, L"1");
        ::SetDlgItemTextW(dlg.m_hWnd, c.id, c.text);
        dlg.m_nameEdit.SetFocus();
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.id;
        EXPECT_STREQ(c.message, boxes.LastText());
        EXPECT_EQ(Item(dlg, c.id), ::GetFocus());
    }
    EXPECT_EQ(3, boxes.Count());
}

TEST(Dialog, NestedModalLoopsDisableTheirOwner)
{
    CScreenDlg outer;
    INT_PTR inner = 0;
    bool ownerDisabled = false, ownerBack = false;
    INT_PTR result = test::RunModal(outer, [&](CDialog& o) {
        CConfirmDlg confirm(&o);
        inner = test::RunModal(confirm, [&](CDialog& c) {
            ownerDisabled = !o.IsWindowEnabled();
            EXPECT_STREQ(L"주문 확인", c.GetWindowText());
            test::PressKey(VK_ESCAPE); // Escape cancels, through IsDialogMessage
        });
        ownerBack = o.IsWindowEnabled() != FALSE;
        o.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, inner);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(ownerBack);
    EXPECT_EQ(IDCANCEL, result);
}

TEST(Dialog, AModalDialogWithoutAParentDisablesEveryWindowAUserCouldUseAndGivesTheFocusBack)
{
    // A menu bar and an open screen, both modeless top-level windows; the bar's field has the focus.
    CScreenDlg bar, screen;
    ASSERT_TRUE(bar.Create(IDD_LIB_FORM));
    ASSERT_TRUE(screen.Create(IDD_LIB_FORM));
    bar.ShowWindow(SW_SHOW);
    screen.ShowWindow(SW_SHOW);
    ::SetActiveWindow(bar.m_hWnd);
    ::SetFocus(Item(bar, IDC_NAME));
    ASSERT_EQ(::GetFocus(), Item(bar, IDC_NAME));

    CConfirmDlg lock(nullptr);
    bool barOff = false, screenOff = false;
    test::RunModal(lock, [&](CDialog& l) {
        barOff = !bar.IsWindowEnabled();
        screenOff = !screen.IsWindowEnabled();
        l.EndDialog(IDOK);
    });
    EXPECT_TRUE(barOff);
    EXPECT_TRUE(screenOff);
    EXPECT_TRUE(bar.IsWindowEnabled());
    EXPECT_TRUE(screen.IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), Item(bar, IDC_NAME)) << "typing goes on where it was";

    // A window the program had switched off stays off.
    screen.EnableWindow(FALSE);
    CConfirmDlg again(nullptr);
    test::RunModal(again, [&](CDialog& l) { l.EndDialog(IDOK); });
    EXPECT_FALSE(screen.IsWindowEnabled());
    bar.DestroyWindow();
    screen.DestroyWindow();
}

TEST(Dialog, ThousandsOfPostsFromAWorkerArriveInOrder)
{
    CScreenDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    constexpr int kPosts = 5000;
    HWND target = dlg.m_hWnd;
    std::thread worker([target] {
        for (int i = 0; i < kPosts; ++i)
            while (!::PostMessageW(target, UM_SEQ, static_cast<WPARAM>(i), 0))
                ::Sleep(1); // queue full: retry
    });
    bool all = test::PumpUntil([&] { return dlg.received.size() == kPosts; }, 60000);
    worker.join();
    ASSERT_TRUE(all) << dlg.received.size();
    for (int i = 0; i < kPosts; ++i)
        ASSERT_EQ(static_cast<WPARAM>(i), dlg.received[i]);
}

TEST(MessageBoxes, GoThroughTheOneFunctionAndAreAnswered)
{
    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDNO);
    EXPECT_EQ(IDYES, AfxMessageBox(L"주문을 취소하시겠습니까?", MB_YESNO));
    CScreenDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LIB_FORM));
    EXPECT_EQ(IDNO, dlg.MessageBox(L"조회가 완료되었습니다.", L"로그인", MB_YESNO));
    EXPECT_EQ(IDOK, AfxMessageBox(L"끝")); // no answer queued: OK
    ASSERT_EQ(3, boxes.Count());
    EXPECT_STREQ(L"주문을 취소하시겠습니까?", boxes.Shown()[0].text);
    EXPECT_STREQ(L"Tavrin", boxes.Shown()[0].caption); // no application object: the product name
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), boxes.Shown()[0].type);
    EXPECT_STREQ(L"로그인", boxes.Shown()[1].caption);
    EXPECT_EQ(dlg.m_hWnd, boxes.Shown()[1].owner);
}

} // namespace

TEST(Dialog, CenteringOverAnEmptyOwnerStaysOnTheScreen)
{
    // The program's hidden main window is a visible 0 x 0 window at (0, 0).
    HWND owner =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, owner, nullptr));
    popup.CenterWindow();
    RECT r{}, work{};
    popup.GetWindowRect(&r);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_EQ((r.left + r.right) / 2, (work.left + work.right) / 2);
    popup.DestroyWindow();
    ::DestroyWindow(owner);
}
