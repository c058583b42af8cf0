// The grid driven as a user drives it: mouse, keys, in-place editing, heading sorts,
// the clipboard, and drag and drop between cells.
#include <gtest/gtest.h>

#include "GridTestHost.h"
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridSupport.h"
#include "platform/tamolib/Tamo.h"

namespace {

class GridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGrid(grid, host, 100, 8, 5, 1, 1);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetCellText(r, c, std::to_wstring(r) + L"," + std::to_wstring(c));
        ::SetFocus(grid.GetSafeHwnd());
        PumpMessages();
        host.Clear();
    }
    void Click(int row, int col, UINT keys = 0)
    {
        POINT p = CellCentre(grid, row, col);
        ClickAt(grid.GetSafeHwnd(), p.x, p.y, keys);
    }
    HWND Editor() { return ::GetDlgItem(grid.GetSafeHwnd(), kInPlaceEditId); }
    std::wstring EditorText()
    {
        wchar_t buf[128] = {};
        ::GetWindowTextW(Editor(), buf, 128);
        return buf;
    }
    GridTestHost host;
    CGridCtrl grid;
};

void PutClipboardText(const std::wstring& text)
{
    std::string bytes = CTamo::StringToChar(text);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    char* p = static_cast<char*>(::GlobalLock(h));
    memcpy(p, bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
}

std::string ClipboardBytes()
{
    std::string out;
    if (!::OpenClipboard(nullptr))
        return out;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
        out = static_cast<const char*>(::GlobalLock(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return out;
}

} // namespace

TEST_F(GridWindow, ClickFocusesAndSelectsShiftClickExtends)
{
    Click(2, 2);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_TRUE(grid.GetCellState(2, 2) & GVIS_FOCUSED);
    EXPECT_EQ(host.Count(WM_NOTIFY, GVN_SELCHANGED), 1);

    Click(4, 3, MK_SHIFT);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 2, 4, 3));
    EXPECT_FALSE(grid.GetCellState(2, 2) & GVIS_FOCUSED) << "the old focus cell lost its focus bit";

    // Dragging from one cell to another selects the rectangle between them.
    POINT a = CellCentre(grid, 3, 1), b = CellCentre(grid, 5, 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(3, 1, 5, 2));
    EXPECT_EQ(grid.GetSelectedCount(), 6);
    EXPECT_EQ(grid.GetMouseMode(), MOUSE_NOTHING);
}

TEST_F(GridWindow, AutoScrollKeysOfADragSelectionExtendIt)
{
    POINT a = CellCentre(grid, 2, 1);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    ::SendMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0); // what the scroll timer sends
    ::SendMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 1, 3, 2));
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(a.x, a.y));
}

TEST_F(GridWindow, ArrowsMoveFocusOverHiddenRowsAndShiftExtends)
{
    Click(2, 2);
    grid.SetRowHeight(3, 0);
    PressKey(grid.GetSafeHwnd(), VK_DOWN);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 2)) << "the hidden row is stepped over";
    PressKey(grid.GetSafeHwnd(), VK_UP);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
    PressKey(grid.GetSafeHwnd(), VK_UP);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2));
    PressKey(grid.GetSafeHwnd(), VK_UP);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 2)) << "never onto the heading";
    PressKey(grid.GetSafeHwnd(), VK_RIGHT, false, true);
    PressKey(grid.GetSafeHwnd(), VK_DOWN, false, true);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 2, 2, 3));
    PressKey(grid.GetSafeHwnd(), VK_END, true);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(7, 4));
}

TEST_F(GridWindow, CopyPutsCodePage949TextOnTheClipboard)
{
    grid.SetCellText(1, 1, L"가나");
    grid.SetSelectedRange(1, 1, 2, 2);
    Click(1, 1, MK_SHIFT); // focus for the key handler, keeping the range
    grid.SetSelectedRange(1, 1, 2, 2);
    PressKey(grid.GetSafeHwnd(), 'C', true);
    EXPECT_EQ(ClipboardBytes(), CTamo::StringToChar(L"가나\t1,2\r\n2,1\t2,2"));
}

TEST_F(GridWindow, PasteKeepsAmountsWholeAndSkipsHiddenRows)
{
    grid.SetRowHeight(3, 0);
    PutClipboardText(L" 1,234,567 \t2\r\n\r\nx\ty\tz\tw\tv");
    Click(2, 1);
    PressKey(grid.GetSafeHwnd(), 'V', true);
    EXPECT_EQ(grid.GetCellText(2, 1), L"1,234,567") << "an amount stays in one cell, trimmed";
    EXPECT_EQ(grid.GetCellText(2, 2), L"2");
    EXPECT_EQ(grid.GetCellText(3, 1), L"3,1") << "hidden row untouched";
    EXPECT_EQ(grid.GetCellText(4, 1), L"") << "the empty CRLF line empties its first cell";
    EXPECT_EQ(grid.GetCellText(5, 1), L"x");
    EXPECT_EQ(grid.GetCellText(5, 4), L"w");
    EXPECT_EQ(grid.GetColumnCount(), 5) << "fields past the last column are dropped";
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 1, 5, 4));
    EXPECT_TRUE(grid.GetCellState(2, 1) & GVIS_MODIFIED);

    // Pasting a block into the last row writes that row only.
    PutClipboardText(L"a\tb\nc\td\ne\tf");
    grid.SetSelectedRange(7, 1, 7, 1);
    PressKey(grid.GetSafeHwnd(), VK_INSERT, false, true);
    EXPECT_EQ(grid.GetCellText(7, 1), L"a");
    EXPECT_EQ(grid.GetCellText(7, 2), L"b");
    EXPECT_EQ(grid.GetRowCount(), 8);

    // A read-only grid pastes nothing.
    grid.SetEditable(FALSE);
    PutClipboardText(L"zzz");
    PressKey(grid.GetSafeHwnd(), 'V', true);
    EXPECT_EQ(grid.GetCellText(7, 1), L"a");
}

TEST_F(GridWindow, TypingEditsInPlaceAndEnterStores)
{
    Click(2, 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, 'Q', 0);
    ASSERT_NE(Editor(), nullptr);
    PumpMessages();
    EXPECT_EQ(EditorText(), L"Q") << "the first character replaces the text";
    ::SendMessageW(Editor(), WM_CHAR, 'z', 0);
    ::SendMessageW(Editor(), WM_CHAR, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), L"Qz");
    const HostMessage* end = host.Last(WM_NOTIFY, GVN_ENDLABELEDIT);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->row, 2);
    EXPECT_EQ(end->col, 2);

    // The owner refuses: the old text comes back.
    host.notifyAnswer = [](int code, int, int) -> LRESULT { return code == GVN_ENDLABELEDIT ? -1 : 0; };
    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, 'R', 0);
    PumpMessages();
    ::SendMessageW(Editor(), WM_CHAR, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(grid.GetCellText(2, 2), L"Qz");

    // The same text again sends no notification.
    host.notifyAnswer = nullptr;
    host.Clear();
    grid.OnEditCell(2, 2, POINT{-1, -1}, VK_RETURN);
    ::SendMessageW(Editor(), WM_CHAR, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(host.Count(WM_NOTIFY, GVN_ENDLABELEDIT), 0);
}

TEST_F(GridWindow, EditKeysEscapeDownArrowAndRefusedStarts)
{
    Click(2, 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(Editor(), nullptr) << "Esc starts no edit";
    PressKey(grid.GetSafeHwnd(), VK_CONTROL); // nothing: just a key
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, 'a', 0);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(Editor(), nullptr) << "a character with Ctrl held starts no edit";

    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, 'k', 0);
    PumpMessages();
    ::SendMessageW(Editor(), WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(grid.GetCellText(2, 2), L"2,2") << "Esc restores the text";

    ::SendMessageW(grid.GetSafeHwnd(), WM_CHAR, '7', 0);
    PumpMessages();
    ::SendMessageW(Editor(), WM_KEYDOWN, VK_DOWN, 0);
    PumpMessages();
    EXPECT_EQ(grid.GetCellText(2, 2), L"7");
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2)) << "the down arrow moves one row down";
    ASSERT_NE(Editor(), nullptr) << "and editing goes on there";
    ::SendMessageW(Editor(), WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();

    grid.SetCellState(4, 2, grid.GetCellState(4, 2) | GVIS_READONLY);
    grid.OnEditCell(4, 2, POINT{-1, -1}, 'x');
    EXPECT_EQ(Editor(), nullptr) << "read-only cells are not edited";
}

TEST_F(GridWindow, DoubleClickEditsWithCaretAtEndAndArrowsStayInEditor)
{
    Click(3, 3); // the first click of the double-click
    POINT p = CellCentre(grid, 3, 3);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), L"3,3");
    ::SendMessageW(Editor(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_NE(Editor(), nullptr) << "a mouse-started edit keeps the arrows";
    ::SendMessageW(Editor(), WM_CHAR, VK_TAB, 0);
    PumpMessages();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 4)) << "Tab ends the edit and moves right";
    ::SendMessageW(Editor(), WM_CHAR, VK_ESCAPE, 0);
    PumpMessages();
}

TEST(GridEditorFilter, KeyFiltersByGridId)
{
    struct Case {
        int id;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {2006, L"12345", L"5"}, {1005, L"12a3", L"123"}, {3004, L"9999999999999", L"999,999,999,999"},
        {3005, L"abc", L""},    {777, L"a,b", L"a,b"},
    };
    for (const auto& c : cases) {
        GridTestHost host;
        CGridCtrl grid;
        MakeGrid(grid, host, c.id, 3, 3, 1, 1);
        grid.SetColumnWidth(1, 200);
        grid.OnEditCell(1, 1, POINT{-1, -1}, VK_RETURN);
        HWND edit = ::GetDlgItem(grid.GetSafeHwnd(), kInPlaceEditId);
        ASSERT_NE(edit, nullptr);
        ::SetWindowTextW(edit, L"");
        for (const wchar_t* p = c.typed; *p; ++p)
            ::SendMessageW(edit, WM_CHAR, *p, 0);
        wchar_t buf[64] = {};
        ::GetWindowTextW(edit, buf, 64);
        EXPECT_STREQ(buf, c.shown) << "grid " << c.id;
        ::SendMessageW(edit, WM_CHAR, VK_ESCAPE, 0);
        PumpMessages();
    }
}

TEST_F(GridWindow, HeadingClicksSortAndReverse)
{
    const wchar_t* values[] = {L"30", L"4", L"1,000", L"-2", L"7", L"0", L"12"};
    for (int r = 1; r < 8; ++r)
        grid.SetCellText(r, 2, values[r - 1]);
    grid.SetSortKind(2, 2);
    grid.SetSortKind(3, 1);
    auto column = [&](int col) {
        std::vector<std::wstring> v;
        for (int r = 1; r < 8; ++r)
            v.push_back(grid.GetCellText(r, col));
        return v;
    };
    Click(0, 2);
    EXPECT_EQ(column(2), (std::vector<std::wstring>{L"-2", L"0", L"4", L"7", L"12", L"30", L"1,000"}));
    EXPECT_EQ(grid.GetSortColumn(), 2);
    Click(0, 2);
    EXPECT_EQ(column(2), (std::vector<std::wstring>{L"1,000", L"30", L"12", L"7", L"4", L"0", L"-2"}));
    Click(0, 3);
    EXPECT_TRUE(grid.GetSortAscending()) << "another heading sorts ascending";
    Click(0, 4);
    EXPECT_EQ(grid.GetSortColumn(), 3) << "a column without a sort kind does not sort on a click";
}

TEST_F(GridWindow, DragAndDropBetweenCellsAndGrids)
{
    GridTestHost otherHost;
    CGridCtrl other;
    MakeGrid(other, otherHost, 101, 5, 4, 1, 1);
    for (CGridCtrl* g : {&grid, &other}) {
        g->EnableDragAndDrop(TRUE);
        g->SetRowDragMode(FALSE);
    }
    grid.SetCellText(1, 1, L"가");
    grid.SetSelectedRange(1, 1, 1, 2);
    IDataObject* data = grid.CopyTextFromGrid();
    ASSERT_NE(data, nullptr);

    POINT target = CellCentre(other, 2, 2);
    EXPECT_EQ(other.HandleDragEnter(data, 0, target), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_TRUE(other.GetCellState(2, 2) & GVIS_DROPHILITED);
    EXPECT_EQ(other.HandleDragOver(data, MK_CONTROL, target), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(other.HandleDrop(data, DROPEFFECT_COPY, target));
    EXPECT_FALSE(other.GetCellState(2, 2) & GVIS_DROPHILITED);
    EXPECT_EQ(other.GetCellText(2, 2), L"가");
    EXPECT_EQ(other.GetCellText(2, 3), L"1,2");

    // Over the headings the drop is refused and the highlight goes.
    POINT heading = CellCentre(other, 0, 2);
    EXPECT_EQ(other.HandleDragOver(data, 0, heading), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(other.GetDragOverRow(), -1);

    // A read-only target refuses the text.
    other.SetCellState(3, 1, other.GetCellState(3, 1) | GVIS_READONLY);
    EXPECT_EQ(other.HandleDragEnter(data, 0, CellCentre(other, 3, 1)), static_cast<DWORD>(DROPEFFECT_NONE));
    data->Release();
}

TEST_F(GridWindow, DropsAreRefusedByDefaultAndRowDragMovesRows)
{
    CGridCtrl plain;
    GridTestHost plainHost;
    MakeGrid(plain, plainHost, 102, 4, 3, 1, 1);
    grid.SetSelectedRange(1, 1, 1, 1);
    IDataObject* data = grid.CopyTextFromGrid();
    EXPECT_EQ(plain.HandleDragEnter(data, 0, CellCentre(plain, 2, 2)), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(plain.HandleDrop(data, DROPEFFECT_MOVE, CellCentre(plain, 2, 2)));

    grid.EnableDragAndDrop(TRUE); // row-drag mode is on from construction
    struct Case {
        int pressed, over, landsAt;
    } cases[] = {{5, 2, 3}, {2, 5, 5}, {7, 7, 7}, {3, 3, 4}};
    for (const auto& c : cases) {
        for (int r = 1; r < 8; ++r)
            grid.SetCellText(r, 0, std::to_wstring(r));
        grid.SetPressedRow(c.pressed);
        grid.HandleDragEnter(data, 0, CellCentre(grid, c.over, 2));
        ASSERT_NE(grid.HandleDragOver(data, 0, CellCentre(grid, c.over, 2)), static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_TRUE(grid.HandleDrop(data, DROPEFFECT_MOVE, CellCentre(grid, c.over, 2)));
        EXPECT_EQ(grid.GetCellText(c.landsAt, 0), std::to_wstring(c.pressed))
            << "pressed " << c.pressed << " dropped on " << c.over;
    }
    data->Release();
}

TEST_F(GridWindow, HeadingDragReordersColumns)
{
    grid.EnableColumnReorder(TRUE);
    grid.SetColumnWidth(3, 33);
    POINT press = CellCentre(grid, 0, 3);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_EQ(grid.GetDragColumn(), 3);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    IDataObject* empty = new GridDataSource(nullptr);
    POINT over = CellCentre(grid, 0, 1);
    grid.HandleDragEnter(empty, 0, over);
    EXPECT_NE(grid.HandleDragOver(empty, 0, POINT{over.x, 2}), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(grid.HandleDrop(empty, DROPEFFECT_MOVE, POINT{over.x, 2}));
    EXPECT_EQ(grid.GetCellText(2, 1), L"2,3") << "column 3 now shows at position 1";
    EXPECT_EQ(grid.GetColumnWidth(1), 33) << "its width moved with it";
    EXPECT_EQ(grid.GetDragColumn(), -1);
    empty->Release();
}

TEST_F(GridWindow, DropTargetForwardsOnlyForItsOwnGrid)
{
    GridTestHost otherHost;
    CGridCtrl other;
    MakeGrid(other, otherHost, 103, 3, 3, 1, 1);
    CGridDropTarget* own = grid.GetDropTarget();
    ASSERT_TRUE(own->IsRegistered()) << "registered at the grid's first size message";
    EXPECT_FALSE(own->Register(&grid)) << "once per target";
    CGridDropTarget spare;
    EXPECT_FALSE(spare.Register(nullptr));

    grid.EnableDragAndDrop(TRUE);
    grid.SetRowDragMode(FALSE);
    grid.SetSelectedRange(1, 1, 1, 1);
    IDataObject* data = grid.CopyTextFromGrid();
    POINT p = CellCentre(grid, 2, 2);
    EXPECT_EQ(own->OnDragScroll(grid.GetSafeHwnd(), MK_CONTROL, p), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(own->OnDragScroll(grid.GetSafeHwnd(), 0, p), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(own->OnDragScroll(other.GetSafeHwnd(), 0, p), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(own->OnDragOver(other.GetSafeHwnd(), data, 0, p), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(own->OnDrop(nullptr, data, DROPEFFECT_MOVE, p));

    // Through the system's interface, in screen coordinates.
    POINT screen = p;
    ::ClientToScreen(grid.GetSafeHwnd(), &screen);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    own->DragEnter(data, MK_CONTROL, POINTL{screen.x, screen.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    own->Drop(data, MK_CONTROL, POINTL{screen.x, screen.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(grid.GetCellText(2, 2), L"1,1");
    data->Release();
}

TEST_F(GridWindow, WheelPostsLineScrollsPerNotch)
{
    grid.SetRowCount(200);
    for (int r = 0; r < 200; ++r)
        grid.SetRowHeight(r, 20);
    PumpMessages();
    int lines = grid.GetWheelScrollLines();
    ASSERT_GT(lines, 0);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    PumpMessages();
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 1 + lines);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    PumpMessages();
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 1);
}
