// The three pickers as an order window meets them: what a click reports, where each popup
// stands, the price list between the bounds, the series board with its side restriction, and
// a close request that only hides a picker.
#include "tests/support/UiTest.h"
#include "tests/trading/pickers/TradingDayStore.h"
#include "trading/pickers/AmountDlg.h"
#include "trading/pickers/ExpcodeDlg.h"
#include "trading/pickers/HogaDlg.h"

#include "controls/grid/GridMessages.h"
#include "core/market/MarketCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plain window that records the picker clicks it is sent.
class CRecorder : public CWnd {
public:
    CRecorder() { CreateEx(0, L"STATIC", L"owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0); }
    ~CRecorder() override { DestroyWindow(); }
};

class Owner : public IExpcodeOwner {
public:
    int restriction = 0;
    std::string code;
    std::vector<std::string> set;
    int OptionSideRestriction() const override { return restriction; }
    void SetCodeFromPicker(const char* c) override
    {
        set.push_back(c);
        code = c;
    }
    std::string CurrentCode() const override { return code; }
};

class Pickers : public ::testing::Test {
protected:
    void SetUp() override { daytest::InstallDay(); }
    void TearDown() override { InstallMasterCodeStore(nullptr); }
    CRecorder owner;
};

TEST_F(Pickers, QuantityPickerReportsCellsAndSitsBelowTheAnchor)
{
    CAmountDlg picker;
    picker.SetOwnerWindow(&owner);
    ASSERT_TRUE(picker.Create(CAmountDlg::IDD, nullptr));
    EXPECT_EQ(picker.CellText(2, 8), L"900");
    EXPECT_EQ(picker.CellText(0, 0), L"1");
    EXPECT_EQ(picker.CellText(1, 4), L"50");
    EXPECT_EQ(picker.CellText(3, 0), L"");
    EXPECT_EQ(picker.m_grid.GetGridId(), 1009);
    EXPECT_EQ(picker.m_grid.GetOwner(), owner.m_hWnd);

    picker.ShowBelow(&owner, 200, 100, 240, 120);
    RECT at{};
    ::GetWindowRect(picker.m_hWnd, &at);
    EXPECT_EQ(at.left, 199);
    EXPECT_EQ(at.top, 121);

    // A hover frame from one opening is gone at the next.
    picker.m_grid.SetHoverCell(CCellID(1, 1));
    picker.ClearSelection();
    EXPECT_FALSE(picker.m_grid.GetHoverCell().IsValid());
    picker.DestroyWindow();
}

TEST_F(Pickers, CloseRequestsOnlyHideAndThePickerOpensAgain)
{
    CAmountDlg amount;
    CHogaDlg hoga;
    CExpcodeDlg series;
    int hidden = 0;
    const auto notice = [&] { ++hidden; };
    amount.SetHiddenNotice(notice);
    hoga.SetHiddenNotice(notice);
    series.SetHiddenNotice(notice);
    CDialog* dialogs[] = {&amount, &hoga, &series};
    const UINT ids[] = {CAmountDlg::IDD, CHogaDlg::IDD, CExpcodeDlg::IDD};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(dialogs[i]->Create(ids[i], nullptr));
        dialogs[i]->ShowWindow(SW_SHOW);
        // Escape and Enter never end a picker through the dialog manager.
        test::PressKey(dialogs[i], VK_RETURN);
        EXPECT_TRUE(::IsWindow(dialogs[i]->m_hWnd));
        ::SendMessageW(dialogs[i]->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); // what Alt+F4 sends
        test::PumpPending();
        ASSERT_TRUE(::IsWindow(dialogs[i]->m_hWnd)) << i;
        EXPECT_FALSE(dialogs[i]->IsWindowVisible()) << i;
        dialogs[i]->ShowWindow(SW_SHOW);
        EXPECT_TRUE(dialogs[i]->IsWindowVisible()) << i;
        dialogs[i]->DestroyWindow();
    }
    EXPECT_EQ(hidden, 3);
}

TEST_F(Pickers, PriceListRunsTickByTickBetweenTheBounds)
{
    daytest::InstallDay([](tag_pk_mastercode& r) {
        if (daytest::Is(r, "KR4101W30000")) {
            r.upper_limit = 300.00;
            r.lower_limit = 290.00;
            r.current_price = 295.00;
        }
    });
    CHogaDlg picker;
    picker.SetOwnerWindow(&owner);
    ASSERT_TRUE(picker.Create(CHogaDlg::IDD, nullptr));
    ASSERT_TRUE(picker.ShowBelow(&owner, "KR4101W30000", 100, 100, 140, 120, 295.00));
    CGridCtrl& g = picker.m_grid;
    ASSERT_EQ(g.GetRowCount(), 201);
    EXPECT_EQ(g.GetColumnWidth(1), 0);
    EXPECT_EQ(picker.PriceTextAt(0).find(L"300.00") != std::wstring::npos, true);
    EXPECT_EQ(g.GetCellText(0, 0).substr(0, 1), L"▲");
    EXPECT_EQ(g.GetCellText(100, 0).substr(0, 1), L"\u3000");
    EXPECT_NE(g.GetCellText(100, 1).find(L"295.00"), std::wstring::npos);
    EXPECT_EQ(g.GetCellText(200, 0).substr(0, 1), L"▼");
    EXPECT_EQ(picker.PriceTextAt(200).find(L"▼"), std::wstring::npos);
    EXPECT_EQ(picker.FindPriceRow(300.00), 0);
    EXPECT_EQ(picker.FindPriceRow(299.95), 1);
    EXPECT_EQ(picker.FindPriceRow(0), -2);

    // Beside the anchor: one pixel right of it, centred on it.
    RECT at{};
    ::GetWindowRect(picker.m_hWnd, &at);
    EXPECT_EQ(at.left, 141);
    EXPECT_EQ(at.top, 110 - (at.bottom - at.top) / 2);

    // Two quotes: only the newer row stays grey; a price past the last row colours nothing.
    for (double price : {296.00, 295.50}) {
        picker.m_nMarkedRow = picker.FindPriceRow(price);
        picker.HighlightPriceRow();
    }
    EXPECT_NE(g.GetCell(80, 0)->GetBackColour(), 0xE6E6E6u);
    EXPECT_EQ(g.GetCell(90, 0)->GetBackColour(), 0xE6E6E6u);
    picker.m_nMarkedRow = picker.FindPriceRow(280.00);
    EXPECT_GT(picker.m_nMarkedRow, 200);
    picker.HighlightPriceRow();
    for (int r = 0; r < g.GetRowCount(); ++r)
        EXPECT_NE(g.GetCell(r, 0)->GetBackColour(), 0xE6E6E6u) << r;
    picker.DestroyWindow();
}

// The widest domestic list: every row sized one by one must not lay the scroll bars out per row
// (under a real display each layout repaints the frame, and thousands froze the window).
TEST_F(Pickers, TheLongestPriceListIsLaidOutOnce)
{
    daytest::InstallDay([](tag_pk_mastercode& r) {
        if (daytest::Is(r, "KR4101W30000")) {
            r.upper_limit = 455.00;
            r.lower_limit = 245.00;
            r.current_price = 350.00;
        }
    });
    CHogaDlg picker;
    picker.SetOwnerWindow(&owner);
    ASSERT_TRUE(picker.Create(CHogaDlg::IDD, nullptr));
    picker.ShowWindow(SW_SHOWNA);
    CGridCtrl& g = picker.m_grid;
    const int before = g.ScrollLayoutCount();
    ASSERT_TRUE(picker.ShowBelow(&owner, "KR4101W30000", 100, 100, 140, 120, 350.00));
    ASSERT_EQ(g.GetRowCount(), 4201);
    EXPECT_LE(g.ScrollLayoutCount() - before, 2);
    EXPECT_EQ(g.GetRowHeight(4200), 20);
    EXPECT_NE(g.GetCellText(4200, 1).find(L"245.00"), std::wstring::npos);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    ASSERT_TRUE(::GetScrollInfo(g.m_hWnd, SB_VERT, &si));
    EXPECT_GT(si.nMax, 4000 * 20 / 2) << "the bar spans the whole list";
    picker.DestroyWindow();
}

TEST_F(Pickers, OverseasPriceListIsThreeHundredTicksEitherSide)
{
    CHogaDlg picker;
    picker.SetOwnerWindow(&owner);
    ASSERT_TRUE(picker.Create(CHogaDlg::IDD, nullptr));
    ASSERT_TRUE(picker.ShowBelow(&owner, "GCJ270001", 0, 0, 10, 10, 2051.3));
    ASSERT_EQ(picker.m_grid.GetRowCount(), 601);
    EXPECT_EQ(picker.FindPriceRow(2051.3), 300);
    EXPECT_EQ(picker.m_grid.GetCellText(300, 0).substr(0, 1), L"\u3000");
    // An unknown code leaves the list as it was.
    EXPECT_FALSE(picker.ShowBelow(&owner, "NOSUCH", 0, 0, 10, 10, 1.0));
    EXPECT_EQ(picker.m_grid.GetRowCount(), 601);
    picker.DestroyWindow();
}

TEST_F(Pickers, SeriesBoardIsMirroredAndKeepsTheSideRestriction)
{
    Owner o;
    CExpcodeDlg picker;
    ASSERT_TRUE(picker.Create(CExpcodeDlg::IDD, nullptr));
    picker.ShowBelow(&o, 50, 50, 70, 60);
    CGridCtrl& g = picker.m_grid;
    const auto& store = *CurrentMasterCodeStore();
    ASSERT_EQ(g.GetRowCount(), static_cast<int>(store.IndexOptionStrikes(0).size()) + 2);
    EXPECT_EQ(g.GetCellText(1, 3), L"3월");
    EXPECT_EQ(g.GetCellText(1, 5), L"3월");
    EXPECT_EQ(g.GetCellText(1, 0), L"6월");
    EXPECT_EQ(g.GetCellText(2, 4), L"387.50");
    // Month 0's 350 call in column 3, its put in column 5; the last month lists no 387.50.
    int row350 = -1;
    for (int r = 2; r < g.GetRowCount(); ++r)
        if (g.GetCellText(r, 4) == L"350.00")
            row350 = r;
    ASSERT_GT(row350, 1);
    EXPECT_EQ(picker.CodeAt(row350, 3), "KR4201W33505");
    EXPECT_EQ(picker.CodeAt(row350, 5), "KR4301W33502");
    EXPECT_EQ(picker.CodeAt(2, 0), "");

    test::MessageBoxCapture boxes;
    o.restriction = 1;
    picker.OnSeriesPicked(5, row350);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, L"옵션 콜(Call) 종목만 선택가능합니다.");
    EXPECT_EQ(boxes.Shown()[0].caption, L"종목선택");
    EXPECT_TRUE(o.set.empty());
    picker.OnSeriesPicked(3, row350);
    ASSERT_EQ(o.set.size(), 1u);
    EXPECT_EQ(o.set[0], "KR4201W33505");
    EXPECT_EQ(g.GetCell(row350, 3)->GetTextColour(), 0x0000FFu);
    picker.OnSeriesPicked(0, 2); // no code there
    EXPECT_EQ(o.set.size(), 1u);

    o.restriction = 2;
    picker.OnFutureButton(0);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, L"옵션 풋(Put) 종목만 선택가능합니다.");
    o.restriction = 0;
    picker.OnFutureButton(1);
    ASSERT_EQ(o.set.size(), 2u);
    EXPECT_EQ(o.set[1], "KR4101W60007");
    CString text;
    picker.m_btnFuture[3].GetWindowText(text);
    EXPECT_EQ(text, L"선물 12월물");

    // Exactly between two strikes: the upper row on the board wins.
    picker.SelectByPrice(351.25);
    EXPECT_EQ(g.GetCellText(picker.m_nMarkedRow, 4), L"352.50");
    EXPECT_EQ(g.GetCell(picker.m_nMarkedRow, 4)->GetBackColour(), 0xFFFFFFu);
    picker.DestroyWindow();
}

} // namespace
