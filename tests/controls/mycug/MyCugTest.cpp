// The program grid as each owner uses it: the highlight and the heading sort of the postal-code
// results (1002), the toolbar set-up lists (2000, 2001), the lots change grids (2020, 2022), the
// indicator page (2023), and the export every grid offers.
#include "controls/grid/GridMessages.h"
#include "controls/mycug/MyCugRules.h"
#include "platform/matrixui/UGEditBase.h"
#include "tests/controls/mycug/MyCugFixtures.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

using namespace mycugtest;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

std::vector<std::pair<std::wstring, std::wstring>> SampleAddresses()
{
    return {{L"135-080", L"서울 강남구 역삼동"},
            {L"100-011", L"서울 중구 충무로1가"},
            {L"612-020", L"부산 해운대구 우동"},
            {L"100-011", L"서울 중구 충무로1가 (2)"}};
}

std::wstring Column(MyCug& grid, int col)
{
    std::wstring out;
    for (long r = 0; r < grid.GetNumberRows(); ++r) {
        LPCWSTR t = grid.QuickGetText(col, r);
        out += (t ? t : L"-");
        out += L"|";
    }
    return out;
}

class PostalGridTest : public ::testing::Test {
protected:
    TestServices services;
    PostalScreen screen{services, 7, 1101};
    void SetUp() override { screen.Fill(SampleAddresses()); }
};

TEST_F(PostalGridTest, NegativeHighlightBeforeAnyChangesNoColour)
{
    screen.grid.SetHighlightRow(-1);
    for (long r = 0; r < 4; ++r)
        EXPECT_EQ(BackOf(screen.grid, 0, r), CLR_NONE);
    EXPECT_EQ(screen.grid.GetHighlightRow(), -2);
}

TEST_F(PostalGridTest, ClicksAndArrowKeysMoveTheHighlight)
{
    MyCug& g = screen.grid;
    Click(g, 1, 1);
    EXPECT_EQ(BackOf(g, 0, 1), 0xEBEBFFu);
    EXPECT_EQ(BackOf(g, 1, 1), 0xEBEBFFu);
    Key(g, VK_DOWN);
    EXPECT_EQ(g.GetHighlightRow(), 2);
    EXPECT_EQ(BackOf(g, 0, 1), kWhite);
    EXPECT_EQ(BackOf(g, 1, 2), 0xEBEBFFu);
    Key(g, VK_DOWN);
    Key(g, VK_DOWN); // past the last row: stays
    EXPECT_EQ(g.GetHighlightRow(), 3);
    g.SetHighlightRow(-1);
    EXPECT_EQ(BackOf(g, 0, 3), kWhite);
    CUGCell cell;
    g.GetCell(0, 3, &cell);
    EXPECT_EQ(cell.GetBorderColor(), static_cast<HPEN>(g.GetPen(1)->GetSafeHandle())); // the white pen
}

TEST_F(PostalGridTest, HeadingClicksSortTwoOneTwoAndTheHighlightFollowsItsKey)
{
    MyCug& g = screen.grid;
    Click(g, 0, 2); // "612-020"
    ASSERT_EQ(g.GetHighlightKey(), L"612-020");
    Click(g, 0, -1); // first click: code 2, descending
    EXPECT_EQ(Column(g, 0), L"612-020|135-080|100-011|100-011|");
    EXPECT_EQ(g.GetHighlightRow(), 0);
    EXPECT_EQ(g.GetCurrentRow(), 0);
    CUGCell heading;
    g.GetCell(0, -1, &heading);
    EXPECT_EQ(heading.GetCellType(), g.GetSortArrowTypeId());
    EXPECT_EQ(heading.GetCellTypeEx(), 34);
    g.GetCell(1, -1, &heading);
    EXPECT_EQ(heading.GetCellTypeEx(), 2);

    Click(g, 0, -1); // code 1, ascending
    EXPECT_EQ(Column(g, 0), L"100-011|100-011|135-080|612-020|");
    EXPECT_EQ(g.GetHighlightRow(), 3);
    g.GetCell(0, -1, &heading);
    EXPECT_EQ(heading.GetCellTypeEx(), 18);
    // The highlight colour travelled with its row; the next click paints from there.
    EXPECT_EQ(BackOf(g, 0, 3), 0xEBEBFFu);
    Click(g, 0, -1); // code 2 again
    EXPECT_EQ(Column(g, 0), L"612-020|135-080|100-011|100-011|");

    Click(g, 1, -1); // another column starts again with code 2
    EXPECT_EQ(Column(g, 1).rfind(L"서울 중구 충무로1가 (2)|", 0), 0u);
    g.GetCell(0, -1, &heading);
    EXPECT_EQ(heading.GetCellTypeEx(), 2);
}

TEST_F(PostalGridTest, WithDuplicateKeysTheLastMatchWins)
{
    MyCug& g = screen.grid;
    Click(g, 0, 1); // "100-011", also at row 3
    Click(g, 0, -1);
    EXPECT_EQ(Column(g, 0), L"612-020|135-080|100-011|100-011|");
    EXPECT_EQ(g.GetHighlightRow(), 3);
    // A highlight request after rows moved under it looks the key up again: the last match.
    g.SetHighlightRow(0);
    EXPECT_EQ(BackOf(g, 0, 0), 0xEBEBFFu);
}

TEST_F(PostalGridTest, DoubleClickReturnsTheRowOnlyWhileTheScreenWaits)
{
    MyCug& g = screen.grid;
    DoubleClick(g, 1, 2);
    ASSERT_EQ(screen.returned.size(), 1u);
    EXPECT_EQ(screen.returned[0], 2);
    screen.lookupFlag = false;
    DoubleClick(g, 1, 1);
    EXPECT_EQ(screen.returned.size(), 1u);
    screen.lookupFlag = true;
    services.screens.erase(7); // the screen has closed
    DoubleClick(g, 1, 1);
    EXPECT_EQ(screen.returned.size(), 1u);
}

TEST(MyCugCompare, EmptyTextsSortLastAndTypesCompareByTheirKind)
{
    MyCug grid;
    auto cell = [](const wchar_t* text, int type = UGCELLDATA_STRING, double number = 0) {
        CUGCell c;
        if (text)
            c.SetText(text);
        c.SetDataType(type);
        c.SetNumber(number);
        return c;
    };
    struct Case {
        CUGCell a, b;
        int flags;
        int expected;
    };
    const Case cases[] = {
        {cell(L"a"), cell(L"b"), UG_SORT_ASCENDING, -1},
        {cell(L"a"), cell(L"b"), UG_SORT_DESCENDING, 1},
        {cell(nullptr), cell(L"b"), UG_SORT_ASCENDING, 1}, // empty after text
        {cell(L"b"), cell(nullptr), UG_SORT_ASCENDING, -1},
        {cell(nullptr), cell(nullptr), UG_SORT_ASCENDING, 0}, // both empty, text type: equal
        {cell(nullptr, UGCELLDATA_BOOL), cell(nullptr, UGCELLDATA_BOOL), UG_SORT_ASCENDING, 1},
        {cell(L"10", UGCELLDATA_NUMBER, 10), cell(L"9", UGCELLDATA_NUMBER, 9), UG_SORT_ASCENDING, 1},
        {cell(L"x", UGCELLDATA_TIME, 1), cell(L"y", UGCELLDATA_TIME, 1), UG_SORT_ASCENDING, 0},
        {cell(L"\uAC00"), cell(L"z"), UG_SORT_ASCENDING, 1}, // code units, not the locale
    };
    for (const Case& c : cases) {
        CUGCell a = c.a, b = c.b;
        EXPECT_EQ(grid.CompareCells(&a, &b, c.flags), c.expected);
    }
    CUGCell one = cell(L"a");
    EXPECT_EQ(grid.CompareCells(nullptr, &one, 1), 1);
    EXPECT_EQ(grid.CompareCells(&one, nullptr, 1), -1);
    EXPECT_EQ(grid.CompareCells(nullptr, nullptr, 1), 0);
}

TEST(MyCugSetUp, CommonSetUpForEveryGrid)
{
    TestWindow host;
    host.AddPlace(100, RECT{0, 0, 300, 200});
    RecordingCug g;
    ASSERT_TRUE(g.AttachGrid(&host, 100));
    g.gridId = 2022;
    EXPECT_EQ(g.GetSideHeadingWidth(), 0);
    EXPECT_EQ(g.GetDefFont(), static_cast<HFONT>(g.GetFont(1)->GetSafeHandle()));
    LOGFONTW lf{};
    ::GetObjectW(g.GetFont(1)->GetSafeHandle(), sizeof(lf), &lf);
    EXPECT_STREQ(lf.lfFaceName, L"Microsoft Sans Serif");
    EXPECT_EQ(lf.lfHeight, 14);
    // The program's types follow the three built-in ones in registration order.
    EXPECT_EQ(g.GetMultiFontTypeId(), 3);
    EXPECT_EQ(g.GetButtonTypeId(), 4);
    EXPECT_EQ(g.GetSortArrowTypeId(), 5);
    EXPECT_EQ(g.GetExpandTypeId(), 6);
    EXPECT_EQ(g.GetRadioTypeId(), 7);
    EXPECT_EQ(g.GetDefaultBackColor(UG_GRID), kWhite);
    CMenu* menu = g.GetPopupMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 1);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu->GetSafeHmenu(), MyCug::kExportItem, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"엑셀로 보내기");

    g.SetNumberCols(2);
    g.SetNumberRows(2);
    g.SendMessage(WM_MOUSEMOVE, 0, At(Centre(g, 1, 1)));
    EXPECT_STREQ(g.GetShownHint(), L"Col:1 Row:1");
}

TEST(ToolbarLists, ClickHighlightsAndDoubleClicksArePostedToTheDialog)
{
    TestWindow dialog;
    dialog.AddPlace(1068, RECT{10, 10, 280, 300});
    RecordingCug g;
    g.AttachGrid(&dialog, 1068);
    g.gridId = 2000;
    g.colCount = 2;
    g.rowCount = 3;
    g.SetTopHeadingHeight(0);
    g.SetNumberCols(2);
    g.SetNumberRows(3);
    Click(g, 1, 1);
    EXPECT_EQ(BackOf(g, 1, 1), 0xFFEBEBu);
    Click(g, 1, 2);
    EXPECT_EQ(BackOf(g, 1, 1), kWhite);
    EXPECT_EQ(BackOf(g, 0, 2), 0xFFEBEBu);
    DoubleClick(g, 1, 2);
    test::PumpPending();
    ASSERT_EQ(dialog.Count(UM_GRID2000_DBLCLK), 1);
    EXPECT_EQ(dialog.received.back().wParam, 1u);
    EXPECT_EQ(dialog.received.back().lParam, 2);
}

TEST(ToolbarLists, EditorOfTheChosenListRefusesPunctuationButTheApostrophe)
{
    struct Owner : IGridOwner {
        std::vector<std::wstring> labels;
        bool OnGridAction(int id, GridAction action, const GridActionCell& cell) override
        {
            if (id == 2001 && action == GridAction::LabelEdited && cell.col == 1)
                labels.push_back(std::to_wstring(cell.row) + L":" + cell.text);
            return true;
        }
    } owner;
    TestWindow dialog;
    dialog.AddPlace(1069, RECT{10, 10, 300, 160});
    RecordingCug g;
    g.AttachGrid(&dialog, 1069);
    g.gridId = 2001;
    g.owner = &owner;
    g.SetNumberCols(2);
    g.SetNumberRows(5);
    g.QuickSetText(1, 0, L"호가클릭");
    g.GotoCell(1, 0);
    ASSERT_EQ(g.StartEdit(), 1);
    CUGEditBase* edit = g.GetEditWindow();
    edit->SetWindowText(L"");
    test::MessageBoxCapture boxes;
    for (const wchar_t ch : std::wstring(L"A'1#가"))
        edit->SendMessage(WM_CHAR, ch, 1);
    EXPECT_EQ(edit->GetWindowText(), CString(L"A'1가"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), CString(L"특수문자를 사용할 수 없습니다."));
    EXPECT_EQ(boxes.Shown()[0].caption, CString(L"화면툴바설정"));
    edit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_EQ(owner.labels.size(), 1u);
    EXPECT_EQ(owner.labels[0], L"0:A'1가");
    // Every refused character, and the apostrophe let through.
    int refused = 0;
    for (UINT ch = 32; ch < 127; ++ch)
        refused += mycugrules::IsRefusedPunctuation(ch);
    EXPECT_EQ(refused, 31);
    EXPECT_FALSE(mycugrules::IsRefusedPunctuation('\''));
}

TEST(LotsGrids, DoubleClickOnTheCollateralCellEditsAndTheKindListUpdatesTheLots)
{
    LotsScreen screen;
    MyCug& g = screen.change;
    // Row 0 is one cell over the four columns.
    RECT title;
    g.GetCellRect(3, 0, &title);
    EXPECT_EQ(title.right - title.left, 129 + 130 + 129 + 110);
    Click(g, 1, 2);
    EXPECT_FALSE(g.IsEditing()); // a single click starts no editor
    DoubleClick(g, 1, 1);
    EXPECT_FALSE(g.IsEditing());
    DoubleClick(g, 1, 2);
    EXPECT_TRUE(g.IsEditing());
    g.GetEditWindow()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);

    auto* list = static_cast<CUGDropListType*>(g.GetCellType(UGCT_DROPLIST));
    ASSERT_TRUE(list->OpenList(1, 1));
    ::SendMessageW(list->GetListWindow(), LB_SETCURSEL, 2, 0);
    ::SendMessageW(list->GetListWindow(), WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_EQ(screen.lotUpdates.size(), 1u);
    EXPECT_EQ(screen.lotUpdates[0], L"주식선물");
    // The current-state grid reacts to nothing beyond the common behaviour.
    DoubleClick(screen.current, 1, 2);
    EXPECT_FALSE(screen.current.IsEditing());
}

TEST(IndicatorGrid, ClicksBelowTheHeadingsShadeAndPostUnlessBlocked)
{
    TestServices services;
    IndicatorPage page(services, 31);
    MyCug& g = page.grid;
    for (long r = 0; r < 4; ++r)
        Click(g, 0, r);
    test::PumpPending();
    EXPECT_EQ(page.window.Count(UM_GRID2023_CELLCLICK), 0);
    for (long r = 0; r < 4; ++r)
        EXPECT_EQ(BackOf(g, 0, r), CLR_NONE);

    page.blockWord = 1;
    Click(g, 0, 5);
    test::PumpPending();
    EXPECT_EQ(page.window.Count(UM_GRID2023_CELLCLICK), 0);
    EXPECT_EQ(BackOf(g, 0, 5), CLR_NONE);

    page.blockWord = 0;
    Click(g, 0, 5);
    Click(g, 0, 6);
    test::PumpPending();
    ASSERT_EQ(page.window.Count(UM_GRID2023_CELLCLICK), 2);
    EXPECT_EQ(page.window.received.back().lParam, 6);
    EXPECT_EQ(BackOf(g, 0, 5), kWhite);
    EXPECT_EQ(BackOf(g, 0, 6), 0xEFEFEFu);

    // A radio cell's choice is sent to the page's window with the option.
    g.QuickSetCellType(0, 7, g.GetRadioTypeId());
    g.QuickSetLabelText(0, 7, L"단순\n지수\n");
    g.GotoCell(0, 7);
    Key(g, VK_SPACE);
    ASSERT_EQ(page.window.Count(UM_GRID2023_RADIO), 1);
    EXPECT_EQ(page.window.received.back().wParam, 1u);

    services.screens.erase(31); // no registry entry: nothing is posted
    page.window.received.clear();
    Click(g, 0, 5);
    test::PumpPending();
    EXPECT_TRUE(page.window.received.empty());
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(PostalGridTest, ExportWritesEveryCellAsTextFromTheMenu)
{
    MyCug& g = screen.grid;
    g.QuickSetText(1, 0, L"=HYPERLINK(\"x\")");
    g.QuickSetText(1, 1, L"+82-2-555");
    screen.grid.menuAnswer = MyCug::kExportItem;
    g.SendMessage(WM_RBUTTONUP, 0, At(Centre(g, 1, 1)));
    ASSERT_EQ(services.opened.size(), 1u);
    const std::string xml = ReadFile(services.opened[0]);
    // Headings and four rows of two cells, all text; headings bold.
    EXPECT_EQ(CountOf(xml, "<Row"), 5);
    EXPECT_EQ(CountOf(xml, "ss:Type=\"String\""), 10);
    EXPECT_EQ(CountOf(xml, "ss:Type=\"Number\""), 0);
    EXPECT_EQ(CountOf(xml, "ss:Formula"), 0);
    EXPECT_NE(xml.find("=HYPERLINK"), std::string::npos);
    EXPECT_EQ(CountOf(xml, "ss:StyleID=\"h\""), 2);
    EXPECT_NE(xml.find("<Column ss:Width=\"60.00\"/>"), std::string::npos); // 80 pixels
    ::DeleteFileW(services.opened[0].c_str());

    g.SetNumberRows(0);
    const std::wstring headingsOnly = g.ExportToExcel();
    ASSERT_FALSE(headingsOnly.empty());
    const std::string only = ReadFile(headingsOnly);
    EXPECT_EQ(CountOf(only, "<Row"), 1);
    ::DeleteFileW(headingsOnly.c_str());

    g.SetNumberCols(0);
    EXPECT_TRUE(g.ExportToExcel().empty()); // nothing to export
    EXPECT_FALSE(g.ExportToFile(L"C:\\no such folder\\x.xls"));
    EXPECT_EQ(services.opened.size(), 2u);
}

TEST_F(PostalGridTest, ExportLeavesOutHiddenAndTickBoxColumnsAndKeepsNumbers)
{
    MyCug& g = screen.grid;
    g.SetNumberCols(4);
    g.SetColWidth(2, 0); // hidden
    g.QuickSetCellType(3, 0, UGCT_CHECKBOX);
    g.QuickSetText(2, -1, L"일련");
    g.QuickSetText(3, -1, L"선택");
    g.QuickSetText(1, 0, L"1,250,000");
    const std::wstring path = g.ExportToExcel();
    ASSERT_FALSE(path.empty());
    const std::string xml = ReadFile(path);
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(path.substr(path.size() - 4), L".xml");
    EXPECT_EQ(CountOf(xml, "<Column "), 2) << "the hidden and the tick-box column stay out";
    EXPECT_EQ(xml.find(gridtext::ToUtf8(L"일련")), std::string::npos);
    EXPECT_EQ(xml.find(gridtext::ToUtf8(L"선택")), std::string::npos);
    EXPECT_NE(xml.find("<Data ss:Type=\"Number\">1250000</Data>"), std::string::npos);
}

} // namespace
