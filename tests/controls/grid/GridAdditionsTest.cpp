// Per-grid-id behaviour: click, double-click and key forwarding to test screens, highlights,
// check boxes, cell buttons, ladder drags, the export and printing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GridTestHost.h"
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridExport.h"
#include "controls/grid/GridMessages.h"
#include "controls/grid/GridText.h"
#include "core/ini/SafeFile.h"
#include "platform/tamolib/Tamo.h"

namespace {

constexpr int kScreenKey = 77;

struct TestServices : IGridServices {
    HWND screen = nullptr;
    std::vector<std::pair<std::string, std::string>> requests;
    std::vector<std::wstring> questions;
    std::vector<std::wstring> opened;
    int answer = IDYES;
    bool opens = true; // a program is registered for the export
    HWND FindScreenWindow(int key) override { return key == kScreenKey ? screen : nullptr; }
    void AskNoticeDetail(int key, int no) override
    {
        requests.push_back({"notice", std::to_string(key) + ":" + std::to_string(no)});
    }
    void AskLosscutDetail(int key, const std::string& text) override
    {
        requests.push_back({"losscut", std::to_string(key) + ":" + text});
    }
    void AskAccountDetail(int key, const std::string& text) override
    {
        requests.push_back({"account", std::to_string(key) + ":" + text});
    }
    int AskYesNo(HWND, const std::wstring& text, const std::wstring&) override
    {
        questions.push_back(text);
        return answer;
    }
    bool OpenDocument(const std::wstring& path) override
    {
        opened.push_back(path);
        return opens;
    }
};

struct TestOwner : IGridOwner {
    std::vector<std::string> calls;
    bool stopPriceOk = true;
    bool duplicate = false;
    int duplicateSelectableRow = -1;
    bool OnGridAction(int, GridAction action, const GridActionCell& cell) override
    {
        const std::string row = std::to_string(cell.row);
        switch (action) {
        case GridAction::HeadingClicked:
            calls.push_back("layout");
            return true;
        case GridAction::RowChosen:
            calls.push_back("row " + row);
            return true;
        case GridAction::RowChecked:
            calls.push_back("deposit " + row);
            return true;
        case GridAction::DuplicateOnCheck:
            return duplicate;
        case GridAction::DuplicateBeforeSelectAll:
            return cell.row == duplicateSelectableRow;
        case GridAction::CheckStopPrice:
            calls.push_back("check " + row);
            return stopPriceOk;
        case GridAction::MoveStops: {
            std::ostringstream s;
            s << "move " << cell.fromRow << "," << cell.fromCol << "->" << cell.row << "," << cell.col << " @"
              << cell.price;
            calls.push_back(s.str());
            return true;
        }
        case GridAction::CancelStops:
            calls.push_back("cancel " + std::to_string(cell.col) + "," + row);
            return true;
        default: // the program grid's actions
            break;
        }
        return false;
    }
};

// A grid of the given id in an owner window, with a screen window registered under its key.
class GridById : public ::testing::Test {
protected:
    void SetUp() override { SetGridServices(&services); }
    void TearDown() override { SetGridServices(nullptr); }
    void Make(int id, int rows = 12, int cols = 8, int fixedRows = 1)
    {
        grid = std::make_unique<CGridCtrl>();
        MakeGrid(*grid, owner, id, rows, cols, fixedRows, 0, RECT{0, 0, 600, 300});
        grid->SetRequesterKey(kScreenKey);
        grid->SetOwnerScreen(&ownerScreen);
        services.screen = screen.hwnd();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCellText(r, c, std::to_wstring(r * 10 + c));
        owner.Clear();
        screen.Clear();
    }
    void Press(int row, int col)
    {
        POINT p = CellCentre(*grid, row, col);
        ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    void Release(int row, int col)
    {
        POINT p = CellCentre(*grid, row, col);
        ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    void Click(int row, int col)
    {
        Press(row, col);
        Release(row, col);
    }
    // The grid's private messages a host received (its own WM_COMMAND left out).
    static std::vector<HostMessage> UserMessages(const GridTestHost& h)
    {
        std::vector<HostMessage> out;
        for (const auto& m : h.messages)
            if (m.msg >= WM_USER)
                out.push_back(m);
        return out;
    }
    TestServices services;
    TestOwner ownerScreen;
    GridTestHost owner, screen;
    std::unique_ptr<CGridCtrl> grid;
};

} // namespace

TEST_F(GridById, ClickForwardingTable)
{
    enum Target { None, Owner, Screen };
    struct Case {
        int id, row, col;
        Target target;
        UINT msg;
        bool posted;
        WPARAM wp = static_cast<WPARAM>(-1); // -1: the column
    } cases[] = {
        {1001, 3, 2, Owner, 2021, false},    {1005, 3, 2, Owner, 2019, false},     {1007, 2, 3, Owner, 2020, true},
        {1007, 2, 4, None, 0, false},        {1007, 1, 3, None, 0, false},         {1008, 1, 1, Owner, 2022, false},
        {1009, 0, 5, Owner, 2024, false},    {2003, 1, 0, Screen, 2005, false},    {2003, 0, 0, None, 0, false},
        {2038, 4, 1, Screen, 2039, false},   {2006, 2, 2, Screen, 2009, false},    {2041, 2, 2, Screen, 2043, false},
        {2009, 5, 1, Screen, 2010, true},    {2030, 5, 1, Screen, 2033, true},     {2031, 5, 1, Screen, 2034, true},
        {2032, 5, 1, Screen, 2035, true},    {2034, 5, 1, Screen, 2048, true},     {2036, 5, 1, Screen, 2050, true},
        {2010, 2, 0, Screen, 2011, true},    {2010, 2, 1, None, 0, false},         {2010, 1, 0, None, 0, false},
        {2033, 3, 2, Screen, 2036, true},    {2037, 3, 2, Screen, 2051, true},     {2048, 3, 2, Screen, 2045, true},
        {2044, 0, 0, Screen, 2053, true},    {2047, 4, 4, Screen, 2056, true},     {2500, 1, 1, Screen, 2014, false},
        {2501, 1, 1, None, 0, false},        {2501, 1, 2, Screen, 2015, false},    {2503, 1, 2, Owner, 2026, false},
        {2503, 1, 3, None, 0, false},        {2504, 2, 3, Owner, 2030, false},     {2505, 2, 3, Owner, 2031, false},
        {2506, 5, 1, Owner, 2028, false, 1}, {2507, 10, 1, Owner, 2029, false, 1}, {2507, 11, 1, None, 0, false},
        {0, 3, 3, None, 0, false},           {4242, 3, 3, None, 0, false},
    };
    for (const auto& c : cases) {
        Make(c.id);
        Press(c.row, c.col);
        auto sent = UserMessages(c.target == Owner ? owner : screen);
        PumpMessages();
        Release(c.row, c.col);
        PumpMessages();
        auto all = UserMessages(c.target == Owner ? owner : screen);
        std::string what =
            "grid " + std::to_string(c.id) + " cell " + std::to_string(c.row) + "," + std::to_string(c.col);
        if (c.target == None) {
            EXPECT_TRUE(UserMessages(owner).empty()) << what;
            EXPECT_TRUE(UserMessages(screen).empty()) << what;
            continue;
        }
        ASSERT_EQ(all.size(), 1u) << what;
        EXPECT_EQ(all[0].msg, WM_USER + c.msg) << what;
        EXPECT_EQ(all[0].wp, c.wp == static_cast<WPARAM>(-1) ? static_cast<WPARAM>(c.col) : c.wp) << what;
        EXPECT_EQ(all[0].lp, static_cast<LPARAM>(c.row)) << what;
        EXPECT_EQ(sent.size(), c.posted ? 0u : 1u) << what << (c.posted ? " is posted" : " is sent");
    }
}

TEST_F(GridById, RowHighlightFollowsClicksAndArrows)
{
    Make(2002);
    Click(0, 1);
    EXPECT_EQ(grid->GetHighlightedRow(), -1) << "a heading press highlights nothing";
    EXPECT_TRUE(services.requests.empty());
    Click(3, 2);
    EXPECT_EQ(grid->GetHighlightedRow(), 3);
    EXPECT_EQ(grid->GetCell(3, 5)->GetBackColour(), COLORREF(0xEBEBFF));
    ASSERT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(services.requests[0].second, "77:30") << "column 0 read as the notice number";
    EXPECT_EQ(grid->GetCell(3, 0)->GetBackColour(), COLORREF(0xEBEBFF));

    Click(5, 1);
    EXPECT_EQ(grid->GetCell(3, 0)->GetBackColour(), COLORREF(0xFFFFFF)) << "the old row is painted white";
    PressKey(grid->GetSafeHwnd(), VK_UP);
    EXPECT_EQ(grid->GetHighlightedRow(), 4);
    EXPECT_EQ(services.requests.back().second, "77:40") << "the key runs the row's action";

    Click(1, 1);
    size_t before = services.requests.size();
    PressKey(grid->GetSafeHwnd(), VK_UP);
    EXPECT_EQ(grid->GetHighlightedRow(), 1) << "the up arrow on the first data row does nothing";
    EXPECT_EQ(services.requests.size(), before);
    Click(11, 1);
    PressKey(grid->GetSafeHwnd(), VK_DOWN);
    EXPECT_EQ(grid->GetHighlightedRow(), 11) << "nor the down arrow on the last row";

    // After a sort by heading the highlight follows its row by the key text.
    grid->SetSortKind(0, 2);
    Click(4, 1);
    Click(0, 0);
    Click(0, 0); // descending
    EXPECT_EQ(grid->GetCellText(grid->GetHighlightedRow(), 0), L"40");
}

TEST_F(GridById, AdministratorListsSendTheirRequestsAndCallTheScreen)
{
    Make(3000);
    grid->SetCellText(2, 2, L"홍길동");
    Click(2, 0);
    ASSERT_EQ(services.requests.size(), 1u);
    EXPECT_EQ(services.requests[0].first, "losscut");
    EXPECT_EQ(services.requests[0].second, "77:" + CTamo::StringToChar(L"홍길동")) << "column 2 in code page 949";
    wchar_t title[64] = {};
    ::GetWindowTextW(owner.hwnd(), title, 64);
    EXPECT_STREQ(title, L" 조회중 입니다...");

    Make(3006);
    Click(1, 3);
    Click(0, 3);
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"row 1"})) << "the heading row calls nothing";
}

TEST_F(GridById, ClickedCellColoursByGridId)
{
    Make(2010); // the screen colours the clicked cell itself
    grid->HighlightClickedCell(3, 0);
    EXPECT_EQ(grid->GetCell(3, 0)->GetBackColour(), COLORREF(0xE6E6FF));
    grid->HighlightClickedCell(4, 2);
    EXPECT_EQ(grid->GetCell(3, 0)->GetBackColour(), COLORREF(0xFFFFFF));
    EXPECT_EQ(grid->GetCell(4, 2)->GetBackColour(), COLORREF(0xFFE6E6));

    Make(2030);
    grid->HighlightClickedCell(2, 0);
    EXPECT_EQ(grid->GetCell(2, 1)->GetBackColour(), COLORREF(0xE6D8DF)) << "column 1 of the clicked row";
    grid->HighlightClickedCell(5, 1);
    EXPECT_EQ(grid->GetCell(2, 1)->GetBackColour(), COLORREF(0xFFFFFF));
    EXPECT_EQ(grid->GetCell(5, 1)->GetBackColour(), COLORREF(0xE6D8DF));
}

TEST_F(GridById, CheckBoxesToggleSelectAllAndSkipUnselectable)
{
    Make(2012, 6, 3);
    for (int r = 0; r < 6; ++r)
        grid->SetCellCheckBox(r, 1, r == 3 ? -1 : 0);
    auto boxCentre = [&](int row) {
        const GridCheckBox& b = grid->GetCheckBoxes().at(gridtext::MakeCellKey(row, 1));
        return POINT{(b.box.left + b.box.right) / 2, (b.box.top + b.box.bottom) / 2};
    };
    POINT p = boxCentre(2);
    ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(grid->GetCellCheckBox(2, 1), 1);
    EXPECT_EQ(grid->GetCellText(2, 1), L"1");

    // Beside the box the click does nothing to it.
    RECT cell;
    grid->GetCellRect(4, 1, cell);
    ClickAt(grid->GetSafeHwnd(), cell.left + 2, cell.top + 2);
    EXPECT_EQ(grid->GetCellCheckBox(4, 1), 0);

    p = boxCentre(0); // the select-all box of the heading row
    ClickAt(grid->GetSafeHwnd(), p.x, p.y);
    for (int r = 1; r < 6; ++r)
        EXPECT_EQ(grid->GetCellCheckBox(r, 1), r == 3 ? -1 : 1) << "row " << r;
    p = boxCentre(3);
    ClickAt(grid->GetSafeHwnd(), p.x, p.y);
    EXPECT_EQ(grid->GetCellCheckBox(3, 1), -1) << "a box of state -1 never toggles";
}

TEST_F(GridById, DepositDuplicateQuestionCanUndoTheCheck)
{
    Make(3004, 4, 12);
    grid->SetCellCheckBox(2, 1, 0);
    ownerScreen.duplicate = true;
    services.answer = IDNO;
    const GridCheckBox& b = grid->GetCheckBoxes().at(gridtext::MakeCellKey(2, 1));
    ClickAt(grid->GetSafeHwnd(), (b.box.left + b.box.right) / 2, (b.box.top + b.box.bottom) / 2);
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], L"동일인물의 동일입금액이 두개 이상 선택되었습니다.\n계속 진행하시겠습니까?");
    EXPECT_EQ(grid->GetCellCheckBox(2, 1), 0) << "any answer but Yes unchecks the row again";
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"deposit 2"}));

    // A double-click in column 11 toggles the check column.
    ownerScreen.calls.clear();
    POINT p = CellCentre(*grid, 2, 11);
    ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(grid->GetCellCheckBox(2, 1), 1);
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"deposit 2"}));
}

TEST_F(GridById, DepositSelectAllAsksThroughTheProgramsMessageBox)
{
    SetGridServices(nullptr); // the program's own message box, answered by the test hook
    std::vector<std::wstring> shown;
    MessageBoxHook previous = AfxSetMessageBoxHook([&](const MessageBoxRequest& r) {
        shown.push_back(std::wstring(static_cast<LPCWSTR>(r.caption)) + L"|" + static_cast<LPCWSTR>(r.text));
        return IDNO;
    });
    Make(3004, 6, 12);
    for (int r = 0; r < 6; ++r)
        grid->SetCellCheckBox(r, 1, 0);
    ownerScreen.duplicateSelectableRow = 3;
    const GridCheckBox& b = grid->GetCheckBoxes().at(gridtext::MakeCellKey(0, 1));
    ClickAt(grid->GetSafeHwnd(), (b.box.left + b.box.right) / 2, (b.box.top + b.box.bottom) / 2);
    AfxSetMessageBoxHook(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              L"입금신청현황|전체 선택을 하면 동일인물의 동일입금액이 두개 이상 선택됩니다.\n계속 진행하시겠습니까?");
    EXPECT_EQ(grid->GetCellCheckBox(0, 1), 1) << "the heading box keeps its new state";
    EXPECT_EQ(grid->GetCellCheckBox(2, 1), 1);
    EXPECT_EQ(grid->GetCellCheckBox(3, 1), 0) << "the select-all stopped at the asking row";
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"deposit 1", "deposit 2"}));
}

TEST_F(GridById, CellButtonPostsOnlyWhenReleasedOnItself)
{
    Make(2005);
    grid->SetCellButton(2, 1, L"취소", 0, RGB(230, 230, 230));
    EXPECT_EQ(grid->GetCell(2, 1)->GetFormat(), 0x25u);
    Click(2, 1);
    PumpMessages();
    auto got = UserMessages(screen);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_USER + 2008));
    screen.Clear();
    Press(2, 1);
    Release(3, 1);
    PumpMessages();
    EXPECT_TRUE(UserMessages(screen).empty()) << "dragged off the button: nothing posted";
}

TEST_F(GridById, LadderClicksDragsAndDoubleClicks)
{
    Make(2004, 12, 7);
    Click(0, 3);
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"layout"})) << "the price heading lays the ladder out";

    // Order column: dragged to another price in the same column.
    screen.Clear();
    Press(3, 1);
    EXPECT_TRUE(grid->IsLadderDragArmed()) << "a press on an order quantity arms the drag";
    Release(5, 1);
    EXPECT_FALSE(grid->IsLadderDragArmed());
    PumpMessages();
    auto got = UserMessages(screen);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_USER + 2006));
    EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_USER + 2013));
    // Plain numbers: the column, then source and target rows in lParam's halves.
    EXPECT_EQ(got[1].wp, 1u);
    EXPECT_EQ(static_cast<DWORD>(got[1].lp), static_cast<DWORD>(3 | (5 << 16)));
    LadderDrag drag;
    ASSERT_TRUE(DecodeLadderDrag(got[1].wp, got[1].lp, 12, drag));
    EXPECT_EQ(drag.column, 1);
    EXPECT_EQ(drag.fromRow, 3);
    EXPECT_EQ(drag.toRow, 5);

    // Order column: released in another column cancels.
    screen.Clear();
    Press(4, 5);
    Release(4, 2);
    PumpMessages();
    got = UserMessages(screen);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].msg, static_cast<UINT>(WM_USER + 2012));
    EXPECT_EQ(got[1].wp, 5u);
    EXPECT_EQ(got[1].lp, 4);

    // Stop column: moved when the book accepts the price, cancelled when dropped elsewhere.
    ownerScreen.calls.clear();
    grid->SetCellText(6, 3, L"1,234.50");
    Press(3, 0);
    Release(6, 0);
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"check 6", "move 3,0->6,0 @1234.5"}));
    ownerScreen.calls.clear();
    Press(3, 6);
    Release(3, 3);
    EXPECT_EQ(ownerScreen.calls, (std::vector<std::string>{"cancel 6,3"}));

    // A press on an empty cell arms nothing.
    ownerScreen.calls.clear();
    grid->SetCellText(7, 0, L"");
    Press(7, 0);
    Release(8, 0);
    EXPECT_TRUE(ownerScreen.calls.empty());

    // Double-clicks: sent for the stop columns, posted for the order columns, none on the prices.
    for (int col : {0, 1, 3}) {
        screen.Clear();
        POINT p = CellCentre(*grid, 4, col);
        ::SendMessageW(grid->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        size_t sentNow = UserMessages(screen).size();
        PumpMessages();
        auto all = UserMessages(screen);
        if (col == 3) {
            EXPECT_TRUE(all.empty());
            continue;
        }
        ASSERT_EQ(all.size(), 1u) << "column " << col;
        EXPECT_EQ(all[0].msg, static_cast<UINT>(WM_USER + 2007));
        EXPECT_EQ(sentNow, col == 0 ? 1u : 0u);
    }
}

TEST_F(GridById, LadderHoverFramesThePriceAndTheOrderCell)
{
    Make(2004, 12, 7);
    POINT p = CellCentre(*grid, 4, 1);
    ::SendMessageW(grid->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(grid->GetHoverCell(), CCellID(4, 1));
    RECT price, order;
    grid->GetCellRect(4, 3, price);
    grid->GetCellRect(4, 1, order);
    EXPECT_TRUE(::EqualRect(&grid->GetHoverFrame(0), &price));
    EXPECT_TRUE(::EqualRect(&grid->GetHoverFrame(1), &order));
    EXPECT_EQ(grid->GetHoverFrameColour(), COLORREF(0xFF0000)) << "the sell side";
    p = CellCentre(*grid, 4, 5);
    ::SendMessageW(grid->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(grid->GetHoverFrameColour(), COLORREF(0x0000FF)) << "the buy side";
    p = CellCentre(*grid, 0, 5);
    ::SendMessageW(grid->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(grid->GetHoverCell(), CCellID()) << "the heading row is not hovered";
    EXPECT_TRUE(::IsRectEmpty(&grid->GetHoverFrame(0)));
}

TEST_F(GridById, LadderMarksAnchorWhenPaintedAndResetBeforeScrolls)
{
    Make(2004, 12, 7);
    grid->AddLadderMark(0, 4, 2);
    ASSERT_EQ(grid->GetLadderMarks().size(), 1u);
    EXPECT_EQ(grid->GetLadderMarks()[0].anchorX, 0) << "not drawn before its first paint";
    HDC dc = ::GetDC(grid->GetSafeHwnd());
    grid->PaintAll(dc);
    ::ReleaseDC(grid->GetSafeHwnd(), dc);
    RECT r;
    grid->GetCellRect(4, 0, r);
    EXPECT_EQ(grid->GetLadderMarks()[0].anchorX, r.right - 2);
    EXPECT_EQ(grid->GetLadderMarks()[0].anchorY, r.top + 8);
    grid->RefreshLadderMarks();
    EXPECT_EQ(grid->GetLadderMarks()[0].anchorX, -100);
}

TEST_F(GridById, EndOfEditTellsTheLadderScreen)
{
    Make(2006, 4, 4);
    grid->OnEndEditCell(2, 1, L"5");
    auto got = UserMessages(screen);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].msg, static_cast<UINT>(WM_USER + 2009));
    EXPECT_EQ(grid->GetCellText(2, 1), L"5");
}

TEST_F(GridById, ExcelMenuAndExportWriteTheShownColumns)
{
    Make(2010);
    grid->EnableExcelMenu();
    EXPECT_FALSE(grid->IsContextMenuEnabled()) << "2010 is not a list grid";

    Make(3004, 4, 30);
    grid->EnableExcelMenu();
    ASSERT_TRUE(grid->IsContextMenuEnabled());
    wchar_t item[64] = {};
    ::GetMenuStringW(grid->GetPopupMenu(), kExcelCommandId, item, 64, MF_BYCOMMAND);
    EXPECT_STREQ(item, L"엑셀로 보내기");

    // A request list: a tick-box column (heading box "0", rows "-1" or "0"), a hidden number column.
    for (int r = 0; r < 4; ++r)
        grid->SetCellCheckBox(r, 0, r == 1 ? -1 : 0);
    grid->SetColumnWidth(1, 0);
    grid->SetCellText(0, 1, L"번호");
    grid->SetCellText(0, 27, L"평가손익");
    grid->SetCellText(1, 2, L"=HYPERLINK(\"x\")");
    grid->SetCellText(2, 2, L"-1,234");
    grid->SetCellText(3, 2, L"00012345");
    grid->SetColumnWidth(3, 100);
    ::SendMessageW(grid->GetSafeHwnd(), WM_COMMAND, kExcelCommandId, 0);
    ASSERT_EQ(services.opened.size(), 1u);
    const std::wstring path = services.opened[0];
    EXPECT_EQ(path.substr(path.size() - 4), L".xml") << "the extension of the file's format";
    std::ifstream in(path.c_str(), std::ios::binary);
    ASSERT_TRUE(in.good());
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(xml.find("Formula"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">=HYPERLINK(&quot;x&quot;)</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"Number\">-1234</Data>"), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"String\">00012345</Data>"), std::string::npos);
    EXPECT_NE(xml.find(gridtext::ToUtf8(L"평가손익")), std::string::npos) << "columns past Z are kept";
    EXPECT_EQ(xml.find(gridtext::ToUtf8(L"번호")), std::string::npos) << "the hidden column stays out";
    EXPECT_EQ(xml.find("-1</Data>"), std::string::npos) << "the tick-box column stays out";
    EXPECT_NE(xml.find("ss:Width=\"75.00\""), std::string::npos) << "the grid's column widths";
    size_t rows = 0, cols = 0;
    for (size_t p = 0; (p = xml.find("<Row>", p)) != std::string::npos; ++p)
        ++rows;
    for (size_t p = 0; (p = xml.find("<Column ", p)) != std::string::npos; ++p)
        ++cols;
    EXPECT_EQ(rows, 4u) << "heading row and three body rows";
    EXPECT_EQ(cols, 28u) << "30 columns but the tick boxes and the hidden one";
}

TEST_F(GridById, ExportTellsWhereTheFileIsWhenNoProgramOpensIt)
{
    Make(2011, 2, 2);
    grid->SetCellText(1, 0, L"325,000");
    services.opens = false;
    std::vector<MessageBoxRequest> boxes;
    MessageBoxHook previous = AfxSetMessageBoxHook([&](const MessageBoxRequest& box) {
        boxes.push_back(box);
        return IDOK;
    });
    const std::wstring path = grid->ExportToExcel();
    AfxSetMessageBoxHook(previous);
    ASSERT_FALSE(path.empty());
    ::DeleteFileW(path.c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(std::wstring(boxes[0].text.GetString()).find(path), std::wstring::npos) << "the box names the file";
    EXPECT_EQ(boxes[0].owner, grid->GetSafeHwnd());
}

TEST_F(GridById, AnExportThatDoesNotFitTheDiskLeavesNoFileAndSaysSo)
{
    Make(2011, 40, 4);
    for (int r = 1; r < 40; ++r)
        grid->SetCellText(r, 0, L"1,250,000");
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    auto exports = [&] {
        int n = 0;
        WIN32_FIND_DATAW found;
        HANDLE h = ::FindFirstFileW((std::wstring(temp) + L"Tavrin_2011_*").c_str(), &found);
        for (BOOL more = h != INVALID_HANDLE_VALUE; more; more = ::FindNextFileW(h, &found))
            ++n;
        if (h != INVALID_HANDLE_VALUE)
            ::FindClose(h);
        return n;
    };
    const int before = exports();
    std::vector<MessageBoxRequest> boxes;
    MessageBoxHook previous = AfxSetMessageBoxHook([&](const MessageBoxRequest& box) {
        boxes.push_back(box);
        return IDOK;
    });
    safefile::SetDiskRoomForTest(512);
    const std::wstring path = grid->ExportToExcel();
    safefile::SetDiskRoomForTest(std::nullopt);
    AfxSetMessageBoxHook(previous);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(services.opened.empty()) << "nothing half-written is opened";
    EXPECT_EQ(exports(), before) << "no cut file is left";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text.GetString(), gridexport::kNotWritten);
}

TEST(GridExport, OnlyTheProgramsExportsOlderThanADayAreRemoved)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring dir = std::wstring(temp) + L"grid-export-age\\";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    struct Case {
        const wchar_t* name;
        int hoursOld;
        bool removed;
    } const cases[] = {
        {L"Tavrin_1106_20261227_090000_000.xml", 25, true},
        {L"Tavrin_1108_20261227_090000_000.xls", 30, true}, // written by an earlier version
        {L"Tavrin_1106_20261228_090000_000.xml", 23, false},
        {L"Other_1106_20261227_090000_000.xml", 48, false},
        {L"Tavrin_notes.txt", 48, false},
    };
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    for (const Case& c : cases) {
        const std::wstring path = dir + c.name;
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
        t.QuadPart -= static_cast<ULONGLONG>(c.hoursOld) * 3600 * 10000000;
        FILETIME written{t.LowPart, t.HighPart};
        ::SetFileTime(h, nullptr, nullptr, &written);
        ::CloseHandle(h);
    }
    EXPECT_EQ(gridexport::RemoveOldExports(dir), 2);
    for (const Case& c : cases) {
        const std::wstring path = dir + c.name;
        EXPECT_EQ(::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES, c.removed) << gridtext::ToUtf8(c.name);
        ::DeleteFileW(path.c_str());
    }
    ::RemoveDirectoryW(dir.c_str());
}

// ---------------------------------------------------------------- printing

namespace {

// The texts drawn into an enhanced metafile, in order.
std::vector<std::wstring> MetafileTexts(HENHMETAFILE emf)
{
    std::vector<std::wstring> texts;
    ::EnumEnhMetaFile(
        nullptr, emf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) -> int {
            if (rec->iType == EMR_EXTTEXTOUTW) {
                auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
                const auto* chars =
                    reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
                reinterpret_cast<std::vector<std::wstring>*>(data)->emplace_back(chars, t->emrtext.nChars);
            }
            return 1;
        },
        &texts, nullptr);
    return texts;
}

bool Has(const std::vector<std::wstring>& texts, const std::wstring& s)
{
    for (const auto& t : texts)
        if (t.find(s) != std::wstring::npos)
            return true;
    return false;
}

} // namespace

TEST(GridPrint, PagesRepeatHeadingsWithHeaderAndFooter)
{
    GridTestHost host;
    ::SetWindowTextW(host.hwnd(), L"체결내역");
    CGridCtrl grid;
    MakeGrid(grid, host, 2011, 121, 3, 1, 0);
    grid.SetCellText(0, 0, L"종목");
    grid.SetCellText(0, 1, L"수량");
    grid.SetCellText(0, 2, L"가격");
    for (int r = 1; r < 121; ++r)
        grid.SetCellText(r, 0, L"R" + std::to_wstring(r));
    grid.SetPrintTitle(L"Tavrin");
    grid.SetPrintClock([] { return std::wstring(L"2026-12-27 10:00"); });

    HDC ref = ::GetDC(nullptr);
    GridPrintInfo info;
    grid.OnBeginPrinting(ref, &info);
    ::ReleaseDC(nullptr, ref);
    ASSERT_GE(info.maxPage, 2u) << "120 rows of 20 pixels do not fit one page";

    std::vector<std::wstring> firstRows;
    for (UINT page = 1; page <= info.maxPage; ++page) {
        HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        info.curPage = page;
        grid.OnPrint(dc, &info);
        HENHMETAFILE emf = ::CloseEnhMetaFile(dc);
        auto texts = MetafileTexts(emf);
        ::DeleteEnhMetaFile(emf);
        std::wstring footer = L"Page " + std::to_wstring(page) + L" of " + std::to_wstring(info.maxPage);
        EXPECT_TRUE(Has(texts, footer)) << "page " << page;
        EXPECT_TRUE(Has(texts, L"종목")) << "headings repeated on page " << page;
        EXPECT_TRUE(Has(texts, L"체결내역")) << "the window's title in the header";
        EXPECT_TRUE(Has(texts, L"Tavrin"));
        EXPECT_TRUE(Has(texts, L"2026-12-27 10:00"));
        for (const auto& t : texts)
            if (t.size() > 1 && t[0] == L'R') {
                firstRows.push_back(t);
                break;
            }
    }
    grid.OnEndPrinting(nullptr, &info);
    ASSERT_EQ(firstRows.size(), info.maxPage);
    EXPECT_EQ(firstRows[0], L"R1");
    EXPECT_NE(firstRows[1], L"R1") << "the second page goes on with later rows";

    // Everything on one page: "Page 1 of 1".
    CGridCtrl small;
    MakeGrid(small, host, 2012, 4, 8, 1, 0); // the page is as tall as its width allows
    HDC ref2 = ::GetDC(nullptr);
    GridPrintInfo one;
    small.OnBeginPrinting(ref2, &one);
    ::ReleaseDC(nullptr, ref2);
    EXPECT_EQ(one.maxPage, 1u);
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    small.OnPrint(dc, &one);
    HENHMETAFILE emf = ::CloseEnhMetaFile(dc);
    EXPECT_TRUE(Has(MetafileTexts(emf), L"Page 1 of 1"));
    ::DeleteEnhMetaFile(emf);
    small.OnEndPrinting(nullptr, &one);
}

TEST(GridPrint, EveryPageRepeatsTheHeadingColumnBesideItsOwnRows)
{
    GridTestHost host;
    CGridCtrl grid;
    MakeGrid(grid, host, 2011, 121, 3, 1, 1);
    for (int r = 1; r < 121; ++r) {
        grid.SetCellText(r, 0, L"H" + std::to_wstring(r));
        grid.SetCellText(r, 1, L"D" + std::to_wstring(r));
    }
    HDC ref = ::GetDC(nullptr);
    GridPrintInfo info;
    grid.OnBeginPrinting(ref, &info);
    ::ReleaseDC(nullptr, ref);
    ASSERT_GE(info.maxPage, 2u);
    for (UINT page = 1; page <= info.maxPage; ++page) {
        HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        info.curPage = page;
        grid.OnPrint(dc, &info);
        HENHMETAFILE emf = ::CloseEnhMetaFile(dc);
        auto texts = MetafileTexts(emf);
        ::DeleteEnhMetaFile(emf);
        std::wstring firstData;
        for (const auto& t : texts)
            if (t.size() > 1 && t[0] == L'D') {
                firstData = t;
                break;
            }
        ASSERT_FALSE(firstData.empty()) << "page " << page;
        EXPECT_TRUE(Has(texts, L"H" + firstData.substr(1))) << "the heading of the page's first row, page " << page;
    }
    grid.OnEndPrinting(nullptr, &info);
}

TEST(LadderDragMessage, OnlyNumbersADragCouldHavePostedAreTaken)
{
    struct Case {
        WPARAM wp;
        LPARAM lp;
        bool taken;
    };
    const LPARAM rows3to5 = static_cast<LPARAM>(3 | (5 << 16));
    const Case cases[] = {
        {1, rows3to5, true},
        {5, rows3to5, true},
        {0, rows3to5, false}, // a stop column: stops move in the grid
        {6, rows3to5, false},
        {1, static_cast<LPARAM>(3 | (3 << 16)), false},    // the same row
        {1, static_cast<LPARAM>(0 | (5 << 16)), false},    // the heading row
        {1, static_cast<LPARAM>(3 | (12 << 16)), false},   // past the ladder's last row
        {1, static_cast<LPARAM>(0x12345678ABCDll), false}, // a pointer, not two rows
    };
    for (const Case& c : cases) {
        LadderDrag drag;
        EXPECT_EQ(DecodeLadderDrag(c.wp, c.lp, 12, drag), c.taken) << c.wp << " " << c.lp;
    }
    WPARAM wp = 0;
    LPARAM lp = 0;
    EXPECT_FALSE(EncodeLadderDrag(1, 3, 70000, wp, lp)) << "rows beyond a half are never posted";
}
