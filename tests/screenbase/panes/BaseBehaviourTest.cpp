// What the bases do beyond calling their hooks: list moves, sorting and dragging, the
// withdrawal colours, the opening queries, the order dialogs and the template lookup.
#include "screenbase/admpane/Admpane.h"
#include "screenbase/custpane/Custpane.h"
#include "tests/screenbase/panes/BaseTable.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using basetable::GetDate;
using basetable::SetDate;

#define NOTHING(name)                                                                                                  \
    void name() override {}

// ---- the move pages ----

struct AllocationPage : CAdmin1110_1 {
    CADMIN1110_1_HOOKS(NOTHING)
};
struct MovePage : CAdmin1110_2 {
    CADMIN1110_2_HOOKS(NOTHING)
};

void AddRow(CListCtrl& list, std::vector<const wchar_t*> texts)
{
    int row = list.InsertItem(list.GetItemCount(), texts[0]);
    for (int c = 1; c < static_cast<int>(texts.size()); ++c)
        list.SetItemText(row, c, texts[c]);
}

std::vector<std::wstring> Column(CListCtrl& list, int column)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out.push_back(list.GetItemText(i, column).GetString());
    return out;
}

void Select(CListCtrl& list, std::vector<int> rows)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
    for (int r : rows)
        list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

struct Host : CWnd {
    Host() { CreateEx(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr); }
    ~Host() override { DestroyWindow(); }
};

TEST(MovePages, ColumnsAndAnEmptyStart)
{
    Host host;
    MovePage page;
    ASSERT_TRUE(page.Create(CAdmin1110_2::IDD, &host));
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 0) << "the page starts empty";
    HWND header = ListView_GetHeader(page.m_listLeft.m_hWnd);
    EXPECT_EQ(Header_GetItemCount(header), 4);
    EXPECT_EQ(page.m_listLeft.GetColumnWidth(0), 110);
    EXPECT_EQ(page.m_listRight.GetColumnWidth(3), 90);
    EXPECT_TRUE(page.m_listLeft.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    page.DestroyWindow();
}

TEST(MovePages, AllocationSkipsDuplicatesTheSameAdministratorAndAnEmptyTarget)
{
    Host host;
    AllocationPage page;
    ASSERT_TRUE(page.Create(CAdmin1110_1::IDD, &host));
    AddRow(page.m_listLeft, {L"5001", L"김철수", L"adm1", L"관리1"});
    AddRow(page.m_listLeft, {L"5002", L"이영희", L"adm2", L"관리2"});
    AddRow(page.m_listLeft, {L"5003", L"박민수", L"adm1", L"관리1"});
    Select(page.m_listLeft, {0, 1, 2});

    test::Click(page.GetDlgItem(10063)); // no target administrator chosen yet
    EXPECT_EQ(page.m_listRight.GetItemCount(), 0);

    page.m_strToAdminId = L"adm2";
    page.m_strToAdminName = L"관리2";
    AddRow(page.m_listRight, {L"5003", L"박민수", L"adm2", L"관리2"}); // already waiting
    test::Click(page.GetDlgItem(10063));
    // 5002 already belongs to adm2 and 5003 is already on the right: only 5001 moves.
    EXPECT_EQ(Column(page.m_listRight, 0), (std::vector<std::wstring>{L"5003", L"5001"}));
    EXPECT_EQ(page.m_listRight.GetItemText(1, 2), CString(L"adm2"));
    EXPECT_EQ(page.m_listRight.GetItemText(1, 3), CString(L"관리2"));
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 3) << "allocating leaves the left list as it was";

    // Withdrawing removes rows from the right list only.
    Select(page.m_listRight, {0});
    test::Click(page.GetDlgItem(10066));
    EXPECT_EQ(Column(page.m_listRight, 0), (std::vector<std::wstring>{L"5001"}));
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 3);
    test::Click(page.GetDlgItem(10065)); // "<<"
    EXPECT_EQ(page.m_listRight.GetItemCount(), 0);
    page.DestroyWindow();
}

TEST(MovePages, RowsArriveAtTheTopInReverseOrder)
{
    Host host;
    MovePage page;
    ASSERT_TRUE(page.Create(CAdmin1110_2::IDD, &host));
    for (const wchar_t* a : {L"A", L"B", L"C", L"D"})
        AddRow(page.m_listLeft, {a, L"n", L"id", L"name"});
    AddRow(page.m_listRight, {L"Z", L"n", L"id", L"name"});
    Select(page.m_listLeft, {0, 1, 3});
    test::Click(page.GetDlgItem(10063));
    EXPECT_EQ(Column(page.m_listRight, 0), (std::vector<std::wstring>{L"D", L"B", L"A", L"Z"}));
    EXPECT_EQ(Column(page.m_listLeft, 0), (std::vector<std::wstring>{L"C"}));
    test::Click(page.GetDlgItem(10065)); // "<<" moves everything back
    EXPECT_EQ(page.m_listRight.GetItemCount(), 0);
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 5);
    page.DestroyWindow();
}

void ClickHeader(CDialog& page, CListCtrl& list, int column)
{
    NMLISTVIEW nm{};
    nm.hdr = {list.m_hWnd, static_cast<UINT_PTR>(list.GetDlgCtrlID()), static_cast<UINT>(LVN_COLUMNCLICK)};
    nm.iItem = -1;
    nm.iSubItem = column;
    page.SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

TEST(MovePages, HeaderClicksSortAsTextAndFlip)
{
    Host host;
    MovePage page;
    ASSERT_TRUE(page.Create(CAdmin1110_2::IDD, &host));
    for (const wchar_t* a : {L"9", L"10", L"2"})
        AddRow(page.m_listLeft, {a, L"n", L"id", L"name"});
    page.m_listLeft.SetItemData(0, 77);
    ClickHeader(page, page.m_listLeft, 0);
    EXPECT_EQ(Column(page.m_listLeft, 0), (std::vector<std::wstring>{L"10", L"2", L"9"})) << "numbers sort as text";
    ClickHeader(page, page.m_listLeft, 0);
    EXPECT_EQ(Column(page.m_listLeft, 0), (std::vector<std::wstring>{L"9", L"2", L"10"}));
    EXPECT_EQ(page.m_listLeft.GetItemData(0), 77u) << "the rows keep their own data";
    page.DestroyWindow();
}

TEST(MovePages, DragToTheOtherListMovesAndADropElsewhereEndsCleanly)
{
    Host host;
    MovePage page;
    ASSERT_TRUE(page.Create(CAdmin1110_2::IDD, &host));
    page.ShowWindow(SW_SHOW);
    test::PumpPending();
    for (const wchar_t* a : {L"A", L"B"})
        AddRow(page.m_listLeft, {a, L"n", L"id", L"name"});
    Select(page.m_listLeft, {0, 1});

    auto beginDrag = [&] {
        NMLISTVIEW nm{};
        nm.hdr = {page.m_listLeft.m_hWnd, 10069, static_cast<UINT>(LVN_BEGINDRAG)};
        nm.iItem = 0;
        nm.ptAction = {10, 10};
        page.SendMessage(WM_NOTIFY, 10069, reinterpret_cast<LPARAM>(&nm));
    };
    auto releaseOver = [&](HWND target, POINT at) {
        ::ClientToScreen(target, &at);
        page.ScreenToClient(&at);
        page.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    };

    beginDrag();
    ASSERT_EQ(page.m_pDragList, &page.m_listLeft);
    ASSERT_TRUE(page.m_pDragImage);
    EXPECT_EQ(::GetCapture(), page.m_hWnd);
    releaseOver(page.m_hWnd, {2, 2}); // the page itself, outside both lists
    EXPECT_EQ(page.m_pDragList, nullptr);
    EXPECT_EQ(page.m_pDragImage, nullptr);
    EXPECT_NE(::GetCapture(), page.m_hWnd);
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 2);
    EXPECT_EQ(page.m_listRight.GetItemCount(), 0);

    beginDrag();
    releaseOver(page.m_listRight.m_hWnd, {40, 40});
    EXPECT_EQ(Column(page.m_listRight, 0), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_EQ(page.m_listLeft.GetItemCount(), 0);
    page.DestroyWindow();
}

TEST(SortKinds, EachKindAndItsDescendingTwin)
{
    struct Case {
        const wchar_t *a, *b;
        int kind, sign;
    } cases[] = {
        {L"10", L"9", 1, 1},
        {L"10", L"9", -1, -1},
        {L"1.2", L"1.9", 2, 0},
        {L"3.5", L"1.2", 2, 1},
        {L"10", L"9", 3, -1},
        {L"abc", L"ABD", 3, 1},
        {L"abc", L"ABD", 4, -1},
        {L"abc", L"ABD", -4, 1},
        {L"2026-01-02", L"2026-01-10", 5, -1},
        {L"2026-01-02", L"nonsense", 5, 0},
        {L"x", L"y", 0, 0},
        {L"x", L"y", 6, 0},
    };
    for (const Case& c : cases) {
        int r = CListCtrlSortClass::CompareTexts(c.a, c.b, c.kind);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << "kind " << c.kind;
    }
}

// ---- the customer screens ----

struct NoticeList : CUser1105 {
    std::vector<std::string> calls;
    bool allCheckedAtQuery = false;
    int kindAtQuery = -1;
    void InitControls() override { calls.push_back("InitControls"); }
    void OnScreenClose() override { DestroyWindow(); }
    void InitGrid() override { calls.push_back("InitGrid"); }
    void OnSearchRequest() override
    {
        calls.push_back("OnSearchRequest");
        allCheckedAtQuery = m_btnAll.GetCheck() == BST_CHECKED;
        kindAtQuery = m_nNoticeKind;
    }
    void OnNextRequest() override {}
    void PostNcDestroy() override {}
};

TEST(CustomerBases, NoticesQueryOnceForAllKindsAndThePickerOnlyOnANewDay)
{
    NoticeList screen;
    ASSERT_TRUE(screen.Create(CUser1105::IDD));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"InitControls", "InitGrid", "OnSearchRequest"}));
    EXPECT_TRUE(screen.allCheckedAtQuery);
    EXPECT_EQ(screen.kindAtQuery, 0);
    EXPECT_EQ(screen.m_nPage, 1);

    screen.calls.clear();
    SetDate(screen.m_dtpNotice, 2026, 11, 27);
    test::SendNotify(&screen.m_dtpNotice, DTN_CLOSEUP);
    test::SendNotify(&screen.m_dtpNotice, DTN_CLOSEUP); // the same day again
    SetDate(screen.m_dtpNotice, 2026, 10, 27);          // another month, the same day of it
    test::SendNotify(&screen.m_dtpNotice, DTN_CLOSEUP);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"OnSearchRequest", "OnSearchRequest"}));
    test::Click(screen.GetDlgItem(60570));
    EXPECT_EQ(screen.kindAtQuery, 2);
    screen.DestroyWindow();
}

struct ExchangeRates : CUser2107 {
    SYSTEMTIME startAtQuery{}, endAtQuery{};
    void OnScreenClose() override {}
    void InitGrid() override {}
    void OnNextRequest() override {}
    void InitControls() override { SetDate(m_dtpEnd, 2028, 2, 29); }
    void OnSearchRequest() override
    {
        startAtQuery = GetDate(m_dtpStart);
        endAtQuery = GetDate(m_dtpEnd);
    }
    void PostNcDestroy() override {}
};

TEST(CustomerBases, ExchangeRatesOpenOnOneYearEndingAtTheEndDate)
{
    ExchangeRates screen;
    ASSERT_TRUE(screen.Create(CUser2107::IDD));
    // The end is 29 February: the year before has none, so the start is 28 February.
    EXPECT_EQ(screen.startAtQuery.wYear, 2027);
    EXPECT_EQ(screen.startAtQuery.wMonth, 2);
    EXPECT_EQ(screen.startAtQuery.wDay, 28);
    EXPECT_EQ(screen.startAtQuery.wHour, 0);
    EXPECT_EQ(screen.endAtQuery.wDay, 29);
    screen.DestroyWindow();
}

template <class Base> struct Withdrawal : Base {
    CUSER1403_HOOKS(NOTHING)
    void PostNcDestroy() override {}
};

TEST(CustomerBases, WithdrawalAmountIsGreyUntilTheButtonIsEnabled)
{
    Withdrawal<CUser1403> s1403;
    Withdrawal<CUser1408> s1408;
    for (CDialog* screen : {static_cast<CDialog*>(&s1403), static_cast<CDialog*>(&s1408)}) {
        ASSERT_TRUE(screen->Create(screen == &s1403 ? UINT(CUser1403::IDD) : UINT(CUser1408::IDD)));
        HWND amount = ::GetDlgItem(screen->m_hWnd, 60760);
        EXPECT_FALSE(::IsWindowEnabled(amount));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen->m_hWnd, 60830)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen->m_hWnd, 60831)));
        EXPECT_EQ(::SendDlgItemMessageW(screen->m_hWnd, 60820, EM_GETLIMITTEXT, 0, 0), 4);

        HDC dc = ::GetDC(amount);
        HBRUSH grey = reinterpret_cast<HBRUSH>(
            screen->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(amount)));
        EXPECT_EQ(::GetBkColor(dc), RGB(0xD6, 0xD3, 0xCE)); // 0xCED3D6
        LOGBRUSH lb{};
        ASSERT_TRUE(grey);
        ::GetObjectW(grey, sizeof lb, &lb);
        EXPECT_EQ(lb.lbColor, RGB(0xD6, 0xD3, 0xCE));

        ::EnableWindow(::GetDlgItem(screen->m_hWnd, 60830), TRUE);
        HBRUSH none = reinterpret_cast<HBRUSH>(
            screen->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(amount)));
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(::GetBkColor(dc), 0u);
        ::ReleaseDC(amount, dc);
        screen->DestroyWindow();
    }
}

// ---- the order and picker dialogs ----

struct SeriesPicker : CExpcode {
    CEXPCODE_HOOKS(NOTHING)
};

TEST(OrderDialogs, SeriesPickerCloseOnlyHidesIt)
{
    SeriesPicker picker;
    ASSERT_TRUE(picker.Create(CExpcode::IDD));
    picker.ShowWindow(SW_SHOW);
    test::Click(picker.GetDlgItem(62108));
    EXPECT_TRUE(::IsWindow(picker.m_hWnd));
    EXPECT_FALSE(picker.IsWindowVisible());
    picker.ShowWindow(SW_SHOW); // the owner shows the same picker again
    EXPECT_TRUE(picker.IsWindowVisible());
    picker.DestroyWindow();
}

struct PasswordNotice : CVapwd {
    void InitControls() override {}
};

TEST(OrderDialogs, PasswordNoticeShowsTheCountAndTheAccount)
{
    PasswordNotice notice;
    notice.SetMissCount(3);
    notice.SetVANumber(L"5012-34-567890");
    ASSERT_TRUE(notice.Create(CVapwd::IDD));
    EXPECT_EQ(notice.GetDlgItemText(62089), CString(L"비밀번호 3회 오류가 등록되었습니다."));
    EXPECT_EQ(notice.GetDlgItemText(62088), CString(L"5012-34-567890"));
    notice.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(notice.m_hWnd)) << "closing destroys the notice at once";
}

struct BulkConfirmation : COrderCheck2 {
    bool confirmed = false;
    CORDERCHECK_HOOKS(NOTHING)
    void OnOkButton() override { confirmed = true; }
};

TEST(OrderDialogs, BulkConfirmationHookRunsBeforeOkEndsIt)
{
    BulkConfirmation dlg;
    INT_PTR result = test::RunModal(dlg, [](CDialog& d) { test::Click(d.GetDlgItem(IDOK)); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dlg.confirmed);
}

struct StopSettings : CStopSense {
    int ok = 0, cancel = 0;
    void OnCheckLoss() override {}
    void OnCheckTrail() override {}
    void OnCheckLoss1() override {}
    void OnCheckLoss2() override {}
    void OnCheckTrail1() override {}
    void OnRadioLossTick() override {}
    void OnRadioLossPrice() override {}
    void OnRadioLossRate() override {}
    void OnRadioTrailTick() override {}
    void OnRadioTrailPrice() override {}
    void OnRadioTrailRate() override {}
    void OnEditLoss1Changed() override {}
    void OnEditLoss2Changed() override {}
    void OnEditTrail1Changed() override {}
    void OnEditTrail2Changed() override {}
    void OnOkButton() override { ++ok; }
    void OnCancelButton() override { ++cancel; }
    void OnScreenClose() override { EndDialog(IDCLOSE); }
};

TEST(OrderDialogs, StopSettingsOkAndCancelLeaveItOpen)
{
    StopSettings dlg;
    INT_PTR result = test::RunModal(dlg, [](CDialog& d) {
        test::Click(d.GetDlgItem(IDOK));
        test::Click(d.GetDlgItem(IDCANCEL));
        test::PressKey(d.GetDlgItem(60064), VK_ESCAPE);
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(result, IDCLOSE);
    EXPECT_EQ(dlg.ok, 1);
    EXPECT_GE(dlg.cancel, 1);
}

// ---- template lookup ----

struct Balances1204 : CAdmin1204 {
    CADMIN1204_HOOKS(NOTHING)
    void PostNcDestroy() override {}
};

TEST(TemplateLookup, TheLibraryTemplateWinsOverTheProgramsOwn)
{
    // This program has templates 1 and 101 of its own.
    ASSERT_TRUE(::FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_DIALOG));
    BulkConfirmation bulk;
    ASSERT_TRUE(bulk.Create(COrderCheck2::IDD));
    EXPECT_EQ(bulk.GetWindowText(), CString(L"일괄주문확인창"));
    bulk.DestroyWindow();
    Balances1204 balances;
    ASSERT_TRUE(balances.Create(CAdmin1204::IDD));
    EXPECT_EQ(balances.GetWindowText(), CString(L"[1204] 고객담보금 및 잔고현황"));
    balances.DestroyWindow();
}

// ---- one resizable base on screen ----

TEST(AdminView, ClearEmptiesTheLogAndCallsNoHook)
{
    struct View : CAdminView {
        int hooks = 0;
        void InitControls() override {}
        void OnScreenClose() override {}
        void ClickedButtonViewSelectAll() override { ++hooks; }
        void PostNcDestroy() override {}
    } view;
    ASSERT_TRUE(view.Create(CAdminView::IDD));
    view.m_editLog.SetWindowText(L"접속자 3명");
    test::Click(view.GetDlgItem(41232));
    EXPECT_EQ(view.m_editLog.GetWindowText(), CString());
    EXPECT_EQ(view.hooks, 0);
    view.DestroyWindow();
}

} // namespace
