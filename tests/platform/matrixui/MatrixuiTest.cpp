// The grid stand-in as the program grid drives it: placement over a placeholder, cells, the
// mouse and keys, the in-cell editor, sorting, the built-in types, the pop-up menu and hints.
#include "platform/matrixui/UGCtrl.h"
#include "platform/matrixui/UGEditBase.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Event {
    std::string what;
    int col;
    long row;
    long code;
    LONG_PTR param;
};

class RecordingGrid : public CUGCtrl {
public:
    std::vector<Event> events;
    UINT menuAnswer = 0;
    int verifyRefuses = 0; // a character the verify refuses
    std::vector<std::wstring> finished;
    std::vector<BOOL> cancelFlags;
    bool setUp = false;

    void SetUpGrid() override { setUp = true; }
    void OnCellLeftClick(int col, long row, int updn, RECT*, POINT*, BOOL) override
    {
        events.push_back({updn ? "down" : "up", col, row, 0, 0});
    }
    void OnCellDoubleClick(int col, long row, RECT*, POINT*, BOOL) override
    {
        events.push_back({"dbl", col, row, 0, 0});
    }
    void OnHeadingClick(int col, long row, int updn, RECT*, POINT*, BOOL) override
    {
        if (updn)
            events.push_back({"heading", col, row, 0, 0});
    }
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override
    {
        events.push_back({"type" + std::to_string(id), col, row, msg, param});
        return TRUE;
    }
    int VerifyEditKey(int, long, CWnd*, UINT* key) override { return static_cast<int>(*key) != verifyRefuses; }
    int FinishEdit(int, long, CWnd*, LPCWSTR text, BOOL cancelled) override
    {
        finished.push_back(text);
        cancelFlags.push_back(cancelled);
        return TRUE;
    }
    int AllowMenu(int, long, int) override { return TRUE; }
    void OnMenuCommand(int col, long row, int, int item) override { events.push_back({"menu", col, row, item, 0}); }
    int GetHintText(int col, long row, int, CString* text) override
    {
        text->Format(L"%d/%ld", col, row);
        return TRUE;
    }
    UINT TrackPopup(HMENU, POINT) override { return menuAnswer; }
};

// A dialog-like parent holding a placeholder static, as a template would.
class Host {
public:
    Host()
    {
        m_parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, m_parent.m_hWnd,
                          reinterpret_cast<HMENU>(1068), nullptr, nullptr);
    }
    ~Host() { m_parent.DestroyWindow(); }
    CWnd m_parent;
};

LPARAM At(POINT p)
{
    return MAKELPARAM(p.x, p.y);
}

POINT Centre(CUGCtrl& grid, int col, long row)
{
    RECT r{};
    grid.GetCellRect(col, row, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(CUGCtrl& grid, POINT p)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    grid.SendMessage(WM_LBUTTONUP, 0, At(p));
}

void Key(HWND wnd, UINT vk)
{
    ::SendMessageW(wnd, WM_KEYDOWN, vk, 1);
}

class MatrixuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.AttachGrid(&host.m_parent, 1068));
        grid.SetNumberCols(3);
        grid.SetNumberRows(4);
        for (long r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                grid.QuickSetText(c, r, (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str());
    }
    Host host;
    RecordingGrid grid;
};

TEST_F(MatrixuiTest, TakesThePlaceholdersPlaceAndIdAndSetsUp)
{
    EXPECT_TRUE(grid.setUp);
    EXPECT_EQ(::GetDlgItem(host.m_parent.m_hWnd, 1068), grid.m_hWnd);
    RECT r;
    grid.GetWindowRect(&r);
    ::MapWindowPoints(nullptr, host.m_parent.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_FALSE(grid.AttachGrid(&host.m_parent, 4242)); // no such control
}

TEST(MatrixuiCell, TextIsAbsentUntilSetAndExtraMemoryTravelsWithTheCell)
{
    CUGCell cell;
    EXPECT_EQ(cell.GetText(), nullptr);
    cell.SetText(L"");
    ASSERT_NE(cell.GetText(), nullptr);
    EXPECT_TRUE(cell.GetPropertyFlags() & UGCELL_TEXT_SET);
    cell.SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
    EXPECT_EQ(cell.GetPropertyFlags() & 0x8000, 0x8000u);
    auto* mem = static_cast<unsigned char*>(cell.AllocExtraMem(8));
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(mem[7], 0);
    mem[3] = 9;
    CUGCell copy = cell;
    EXPECT_EQ(static_cast<unsigned char*>(copy.GetExtraMemPtr())[3], 9);
    EXPECT_NE(copy.GetExtraMemPtr(), cell.GetExtraMemPtr());
}

TEST_F(MatrixuiTest, ClicksReachTheGridWithTheCellAndHeadingsApart)
{
    Click(grid, Centre(grid, 1, 2));
    ASSERT_EQ(grid.events.size(), 2u);
    EXPECT_EQ(grid.events[0].what, "down");
    EXPECT_EQ(grid.events[0].col, 1);
    EXPECT_EQ(grid.events[0].row, 2);
    EXPECT_EQ(grid.events[1].what, "up");
    EXPECT_EQ(grid.GetCurrentRow(), 2);
    EXPECT_EQ(grid.GetCurrentCol(), 1);

    grid.events.clear();
    Click(grid, Centre(grid, 2, -1));
    ASSERT_EQ(grid.events.size(), 1u);
    EXPECT_EQ(grid.events[0].what, "heading");
    EXPECT_EQ(grid.events[0].col, 2);
    EXPECT_EQ(grid.GetCurrentRow(), 2); // a heading click moves nothing

    grid.events.clear();
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Centre(grid, 0, 3)));
    grid.SendMessage(WM_LBUTTONUP, 0, At(Centre(grid, 0, 3)));
    ASSERT_FALSE(grid.events.empty());
    EXPECT_EQ(grid.events[0].what, "dbl");
    EXPECT_EQ(grid.events[0].row, 3);
}

TEST_F(MatrixuiTest, ArrowKeysMoveTheCurrentCellOverHiddenRows)
{
    grid.GotoCell(0, 0);
    grid.SetRowHeight(1, 0);
    Key(grid.m_hWnd, VK_DOWN);
    EXPECT_EQ(grid.GetCurrentRow(), 2);
    Key(grid.m_hWnd, VK_UP);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    Key(grid.m_hWnd, VK_UP); // past the top: stays
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    Key(grid.m_hWnd, VK_RIGHT);
    EXPECT_EQ(grid.GetCurrentCol(), 1);
    // A hidden row takes no room: the next row starts where it would have.
    RECT r0, r2;
    grid.GetCellRect(0, 0, &r0);
    grid.GetCellRect(0, 2, &r2);
    EXPECT_EQ(r2.top, r0.bottom);
}

TEST_F(MatrixuiTest, JoinedCellsAnswerAsTheirFirstCell)
{
    ASSERT_EQ(grid.JoinCells(0, 0, 2, 0), 0);
    int col;
    long row;
    ASSERT_EQ(grid.HitTest(Centre(grid, 0, 0), &col, &row), UG_GRID);
    RECT whole;
    grid.GetCellRect(2, 0, &whole);
    EXPECT_EQ(whole.right - whole.left, 3 * grid.GetColWidth(0));
    POINT right{whole.right - 3, (whole.top + whole.bottom) / 2};
    ASSERT_EQ(grid.HitTest(right, &col, &row), UG_GRID);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_NE(grid.JoinCells(0, 0, 9, 0), 0); // outside the grid
}

TEST_F(MatrixuiTest, EditorVerifiesEachKeyAndFinishesOnce)
{
    grid.verifyRefuses = '#';
    grid.GotoCell(1, 1);
    ASSERT_EQ(grid.StartEdit(), 1);
    CUGEditBase* edit = grid.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(L"");
    for (const wchar_t ch : std::wstring(L"a#b"))
        edit->SendMessage(WM_CHAR, ch, 1);
    EXPECT_EQ(edit->GetWindowText(), CString(L"ab"));
    edit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    edit->SendMessage(WM_KILLFOCUS, 0, 0); // the focus leaving afterwards is no second end
    ASSERT_EQ(grid.finished.size(), 1u);
    EXPECT_EQ(grid.finished[0], L"ab");
    EXPECT_FALSE(grid.cancelFlags[0]);
    EXPECT_STREQ(grid.QuickGetText(1, 1), L"ab");
    EXPECT_FALSE(grid.IsEditing());

    ASSERT_EQ(grid.StartEdit(), 1);
    grid.GetEditWindow()->SetWindowText(L"changed");
    grid.GetEditWindow()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_EQ(grid.finished.size(), 2u);
    EXPECT_EQ(grid.finished[1], L"ab"); // the unchanged text, with the cancel flag
    EXPECT_TRUE(grid.cancelFlags[1]);
    EXPECT_STREQ(grid.QuickGetText(1, 1), L"ab");

    grid.QuickSetReadOnly(1, 1, TRUE);
    EXPECT_EQ(grid.StartEdit(), 0);
}

TEST_F(MatrixuiTest, SortByOrdersRowsThroughTheComparison)
{
    grid.QuickSetText(0, 0, L"b");
    grid.QuickSetText(0, 1, L"c");
    grid.QuickSetText(0, 2, L"a");
    CUGCell empty;
    grid.SetCell(0, 3, &empty);
    grid.SortBy(0, UG_SORT_ASCENDING);
    EXPECT_STREQ(grid.QuickGetText(0, 0), L"a");
    EXPECT_STREQ(grid.QuickGetText(1, 0), L"r2c1"); // the whole row moved
    EXPECT_STREQ(grid.QuickGetText(0, 2), L"c");
    EXPECT_EQ(grid.QuickGetText(0, 3), nullptr);
    grid.SortBy(0, UG_SORT_DESCENDING);
    EXPECT_EQ(grid.QuickGetText(0, 0), nullptr);
    EXPECT_STREQ(grid.QuickGetText(0, 1), L"c");
}

TEST_F(MatrixuiTest, AddedTypesTakeTheNextIdsAndHearTheirCells)
{
    struct Counting : CUGCellType {
        int keys = 0;
        BOOL OnKeyDown(int, long, UINT*) override { return ++keys, TRUE; }
    } first, second;
    EXPECT_EQ(grid.AddCellType(&first), 3);
    EXPECT_EQ(grid.AddCellType(&second), 4);
    grid.QuickSetCellType(0, 0, 4);
    grid.GotoCell(0, 0);
    Key(grid.m_hWnd, VK_DOWN);
    EXPECT_EQ(second.keys, 1);
    EXPECT_EQ(grid.GetCurrentRow(), 0); // the type took the key
}

TEST_F(MatrixuiTest, DropListChoiceSetsTheTextAndNotifies103)
{
    grid.QuickSetCellType(1, 0, UGCT_DROPLIST);
    grid.QuickSetLabelText(1, 0, L"one\ntwo\nthree\n");
    auto* list = static_cast<CUGDropListType*>(grid.GetCellType(UGCT_DROPLIST));
    RECT r;
    grid.GetCellRect(1, 0, &r);
    POINT button{r.right - 4, (r.top + r.bottom) / 2};
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
    grid.SendMessage(WM_LBUTTONUP, 0, At(button));
    ASSERT_TRUE(list->IsListOpen());
    HWND box = list->GetListWindow();
    EXPECT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 3);
    ::SendMessageW(box, LB_SETCURSEL, 1, 0);
    ::SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_FALSE(list->IsListOpen());
    EXPECT_STREQ(grid.QuickGetText(1, 0), L"two");
    ASSERT_FALSE(grid.events.empty());
    const Event& last = grid.events.back();
    EXPECT_EQ(last.what, "type1");
    EXPECT_EQ(last.code, UGCT_DROPLISTSELECT);
    EXPECT_EQ(last.col, 1);
    EXPECT_EQ(last.param, 1);
}

TEST_F(MatrixuiTest, CheckBoxTogglesWithSpace)
{
    grid.QuickSetCellType(2, 1, UGCT_CHECKBOX);
    grid.GotoCell(2, 1);
    Key(grid.m_hWnd, VK_SPACE);
    CUGCell cell;
    grid.GetCell(2, 1, &cell);
    EXPECT_EQ(cell.GetNumber(), 1);
    Key(grid.m_hWnd, VK_SPACE);
    grid.GetCell(2, 1, &cell);
    EXPECT_EQ(cell.GetNumber(), 0);
}

TEST_F(MatrixuiTest, PopupMenuAndHintAskTheGrid)
{
    grid.GetPopupMenu();
    grid.AddMenuItem(1000, L"item");
    grid.menuAnswer = 1000;
    const POINT p = Centre(grid, 1, 1);
    grid.SendMessage(WM_RBUTTONUP, 0, At(p));
    EXPECT_TRUE(grid.events.empty()); // the menu is off until enabled
    grid.EnableMenu(TRUE);
    grid.SendMessage(WM_RBUTTONUP, 0, At(p));
    ASSERT_EQ(grid.events.size(), 1u);
    EXPECT_EQ(grid.events[0].what, "menu");
    EXPECT_EQ(grid.events[0].code, 1000);
    EXPECT_EQ(grid.events[0].row, 1);

    grid.SendMessage(WM_MOUSEMOVE, 0, At(Centre(grid, 2, 3)));
    EXPECT_STREQ(grid.GetShownHint(), L"2/3");
}

} // namespace
