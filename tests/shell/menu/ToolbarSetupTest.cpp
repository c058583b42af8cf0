// Toolbar set-up 1002 as a user works it: the menu's screens on the left, the chosen five on the
// right; add, delete, reset, move and rename, and OK or Cancel.
#include "platform/matrixui/UGEditBase.h"
#include "shell/menu/VEXAL1002Dlg.h"
#include "shell/menu/VEXAL1002Res.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<menu::ToolbarItem>;

std::vector<std::wstring> Numbers(const Items& items)
{
    std::vector<std::wstring> out;
    for (const auto& i : items)
        out.push_back(i.number);
    return out;
}

LPARAM At(CUGCtrl& grid, int col, long row)
{
    RECT r{};
    grid.GetCellRect(col, row, &r);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Click(CUGCtrl& grid, int col, long row)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(grid, col, row));
    grid.SendMessage(WM_LBUTTONUP, 0, At(grid, col, row));
}

void DoubleClick(CUGCtrl& grid, int col, long row)
{
    Click(grid, col, row);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(grid, col, row));
    grid.SendMessage(WM_LBUTTONUP, 0, At(grid, col, row));
    test::PumpPending();
}

// The left grid's row showing a text.
long RowOf(MyCug& grid, const wchar_t* text)
{
    for (long r = 0; r < grid.GetNumberRows(); ++r)
        if (LPCWSTR t = grid.QuickGetText(1, r); t && std::wstring(t) == text)
            return r;
    return -1;
}

void Press(CDialog& d, int id)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
}

class ToolbarSetupTest : public ::testing::Test {
protected:
    Items saved = {{L"1201", L"호가클릭"}, {L"1204", L"고객담보금"}};
    CVEXAL1002Dlg dlg;
    void SetUp() override { dlg.m_pSaved = &saved; }
    INT_PTR Run(std::function<void(CVEXAL1002Dlg&)> script)
    {
        return test::RunModal(dlg, [&](CDialog&) { script(dlg); });
    }
};

TEST_F(ToolbarSetupTest, LeftGridListsEveryScreenGroupUnderItsHeading)
{
    for (int kind : {54, 55}) {
        dlg.m_nLoginKind = kind;
        std::vector<std::wstring> headings;
        int screens = 0;
        Run([&](CVEXAL1002Dlg& d) {
            MyCug& g = *d.GetMenuGrid();
            EXPECT_EQ(g.GetTopHeadingHeight(), 0);
            EXPECT_EQ(g.GetColWidth(0), 0);
            EXPECT_EQ(g.GetColWidth(1), 262);
            for (long r = 0; r < g.GetNumberRows(); ++r) {
                if (std::wstring(g.QuickGetText(0, r)) == L"0")
                    headings.push_back(g.QuickGetText(1, r));
                else
                    ++screens;
            }
            EXPECT_STREQ(g.QuickGetText(1, 1), kind == 55 ? L"[1104] 고객포인트관리" : L"[1101] 고객정보변경");
            Press(d, IDCANCEL);
        });
        const std::vector<std::wstring> customer = {L"정보관리",  L"주문/체결", L"시세/차트",
                                                    L"입금/출금", L"계좌관리",  L"해외"};
        std::vector<std::wstring> expected = customer;
        if (kind == 55)
            expected.push_back(L"로스컷관리"); // kept: every group before the settings entries
        EXPECT_EQ(headings, expected);
        EXPECT_EQ(screens, kind == 55 ? 42 : 30);
    }
}

TEST_F(ToolbarSetupTest, AddTakesScreensNotHeadingsAndStopsAtFive)
{
    test::MessageBoxCapture boxes;
    Items result;
    const INT_PTR ended = Run([&](CVEXAL1002Dlg& d) {
        MyCug& left = *d.GetMenuGrid();
        MyCug& right = *d.GetChosenGrid();
        EXPECT_STREQ(right.QuickGetText(0, -1), L"화면번호");
        EXPECT_STREQ(right.QuickGetText(1, 1), L"고객담보금");
        Click(left, 1, 0); // a heading
        Press(d, IDC_1002_ADD);
        EXPECT_EQ(d.GetWorking().size(), 2u);
        Click(left, 1, RowOf(left, L"[1401] 입금신청"));
        Press(d, IDC_1002_ADD);
        DoubleClick(left, 1, RowOf(left, L"[1302] 옵션시세전광판"));
        DoubleClick(left, 1, RowOf(left, L"[2107] 환율정보(해외)"));
        EXPECT_EQ(Numbers(d.GetWorking()), (std::vector<std::wstring>{L"1201", L"1204", L"1401", L"1302", L"2107"}));
        EXPECT_EQ(d.GetWorking()[4].name, L"환율정보(해외)");
        EXPECT_STREQ(right.QuickGetText(1, 2), L"입금신청");
        EXPECT_EQ(boxes.Count(), 0);
        Press(d, IDC_1002_ADD); // a sixth
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.LastText(), CString(L"선택메뉴 등록 갯수는 최대 5개 입니다."));
        EXPECT_EQ(boxes.Shown()[0].caption, CString(L"화면툴바설정"));
        EXPECT_EQ(d.GetWorking().size(), 5u);
        Press(d, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(saved.size(), 5u);
}

TEST_F(ToolbarSetupTest, ResetGivesTheDefaultsOfTheLoginKind)
{
    for (int kind : {55, 54}) {
        dlg.m_nLoginKind = kind;
        Run([&](CVEXAL1002Dlg& d) {
            Press(d, IDC_1002_RESET);
            Press(d, IDOK);
        });
        EXPECT_EQ(Numbers(saved), kind == 55
                                      ? (std::vector<std::wstring>{L"1201", L"1203", L"1502", L"1601", L"1701"})
                                      : (std::vector<std::wstring>{L"1201", L"1203", L"1204", L"1205", L"1502"}));
    }
    EXPECT_EQ(saved[1].name, L"체결미체결");
}

TEST_F(ToolbarSetupTest, MovesDeletesAndTheEndsOfTheList)
{
    saved = CVEXAL1002Dlg::ResetItems(54); // 1201 1203 1204 1205 1502
    Run([&](CVEXAL1002Dlg& d) {
        MyCug& right = *d.GetChosenGrid();
        auto numbers = [&] { return Numbers(d.GetWorking()); };
        const auto start = numbers();
        Click(right, 1, 0);
        Press(d, IDC_1002_UP); // already first
        Press(d, IDC_1002_TOP);
        EXPECT_EQ(numbers(), start);
        Press(d, IDC_1002_DOWN);
        EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"1203", L"1201", L"1204", L"1205", L"1502"}));
        EXPECT_EQ(right.GetRequestedRow(), 1); // the highlight follows the item
        EXPECT_EQ(right.GetCurrentRow(), 1);
        Press(d, IDC_1002_BOTTOM);
        EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"1203", L"1204", L"1205", L"1502", L"1201"}));
        Press(d, IDC_1002_DOWN); // already last
        EXPECT_EQ(numbers().back(), L"1201");
        Press(d, IDC_1002_TOP);
        EXPECT_EQ(numbers().front(), L"1201");
        Press(d, IDC_1002_DELETE);
        EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"1203", L"1204", L"1205", L"1502"}));
        Press(d, IDC_1002_DELETE); // the highlight is gone: nothing more
        EXPECT_EQ(numbers().size(), 4u);
        DoubleClick(right, 1, 3);
        EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"1203", L"1204", L"1205"}));
        EXPECT_STREQ(right.QuickGetText(0, 3), L"");
        Click(right, 1, 4); // an empty row: outside the list
        Press(d, IDC_1002_UP);
        Press(d, IDC_1002_DELETE);
        EXPECT_EQ(numbers().size(), 3u);
        Press(d, IDC_1002_DELETE_ALL);
        EXPECT_TRUE(numbers().empty());
        Press(d, IDOK);
    });
    EXPECT_TRUE(saved.empty());
}

TEST_F(ToolbarSetupTest, RenameKeepsNineteenCharactersAndEscapeKeepsTheName)
{
    test::MessageBoxCapture boxes;
    const INT_PTR ended = Run([&](CVEXAL1002Dlg& d) {
        MyCug& right = *d.GetChosenGrid();
        Click(right, 1, 1);
        Press(d, IDC_1002_RENAME);
        ASSERT_TRUE(right.IsEditing());
        CUGEditBase* edit = right.GetEditWindow();
        edit->SetWindowText(L"");
        test::TypeText(edit, L"ABCDEFGHIJ가나다라마바사아자차KLMNO"); // 25 characters
        test::PressKey(edit, VK_RETURN);
        ASSERT_TRUE(test::PumpUntil([&] { return !right.IsEditing(); }));
        test::PumpPending();
        EXPECT_EQ(d.GetWorking()[1].name, L"ABCDEFGHIJ가나다라마바사아자");
        EXPECT_STREQ(right.QuickGetText(1, 1), L"ABCDEFGHIJ가나다라마바사아자");

        Click(right, 1, 0);
        Press(d, IDC_1002_RENAME);
        test::TypeText(right.GetEditWindow(), L"x");
        test::PressKey(right.GetEditWindow(), VK_ESCAPE);
        ASSERT_TRUE(test::PumpUntil([&] { return !right.IsEditing(); }));
        test::PumpPending();
        EXPECT_EQ(d.GetWorking()[0].name, L"호가클릭");
        EXPECT_TRUE(d.IsWindowVisible()); // Escape closed nothing
        // Escape and Enter elsewhere in the dialog close nothing either.
        test::PressKey(right, VK_ESCAPE);
        test::PressKey(right, VK_RETURN);
        test::PumpPending();
        EXPECT_TRUE(d.IsWindowVisible());
        Press(d, IDOK);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(saved[1].name, L"ABCDEFGHIJ가나다라마바사아자");
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(ToolbarSetupTest, CancelAfterChangesLeavesTheSavedListAndTheNextOpeningShowsIt)
{
    const Items before = saved;
    const INT_PTR ended = Run([&](CVEXAL1002Dlg& d) {
        Press(d, IDC_1002_DELETE_ALL);
        Press(d, IDC_1002_RESET);
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(ended, IDCANCEL);
    EXPECT_EQ(Numbers(saved), Numbers(before));
    Run([&](CVEXAL1002Dlg& d) {
        EXPECT_EQ(Numbers(d.GetWorking()), Numbers(before));
        EXPECT_STREQ(d.GetChosenGrid()->QuickGetText(0, 1), L"1204");
        EXPECT_STREQ(d.GetChosenGrid()->QuickGetText(0, 2), L"");
        Press(d, IDCANCEL);
    });
}

TEST(ToolbarSetupBounds, ItemsAreCutToTheirRecord)
{
    const menu::ToolbarItem item = CVEXAL1002Dlg::Bounded(L"120199", std::wstring(30, L'가'));
    EXPECT_EQ(item.number, L"1201");
    EXPECT_EQ(item.name.size(), 19u);
}

} // namespace
