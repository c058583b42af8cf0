#include "controls/combo/MCComboBox.h"
#include "controls/combo/ComboStyleRule.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

using ctltest::PaintSurface;
using ctltest::TestParent;

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

class MCComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND combo = CreateWindowExW(0, L"COMBOBOX", L"",
                                     WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, 0, 0,
                                     10, 200, m_parent.m_hWnd, reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        ASSERT_TRUE(m_combo.SubclassWindow(combo));
        m_font =
            CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, L"Tahoma");
        m_combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        DeleteObject(m_font);
    }
    CMCRow* AddRow(const wchar_t* a, const wchar_t* b)
    {
        auto* row = new CMCRow;
        row->SetCellText(0, a);
        row->SetCellText(1, b);
        EXPECT_TRUE(m_combo.AddRow(row));
        return row;
    }
    // Draws item 0 as the list or the closed combo shows it, black on white.
    void Paint(PaintSurface& surface, UINT state)
    {
        SetTextColor(surface.dc(), kInk);
        SetBkColor(surface.dc(), kPaper);
        HGDIOBJ old = SelectObject(surface.dc(), m_font);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = 0;
        dis.itemState = state;
        dis.hwndItem = m_combo.m_hWnd;
        dis.hDC = surface.dc();
        dis.rcItem = {0, 0, surface.width(), surface.height()};
        m_combo.DrawItem(&dis);
        SelectObject(surface.dc(), old);
    }

    TestParent m_parent;
    CMCComboBox m_combo;
    HFONT m_font = nullptr;
};

TEST_F(MCComboTest, ColumnsLineUpInTheListAndTheClosedComboShowsTheMainColumn)
{
    m_combo.AddColumn();
    m_combo.AddColumn();
    AddRow(L"WWW", L"MMMM");
    m_combo.FitColumnWidths();
    const int first = m_combo.GetColumn(0)->m_measuredWidth;
    ASSERT_GT(first, 0);
    EXPECT_GT(m_combo.GetColumn(1)->m_measuredWidth, first);

    PaintSurface list(300, 16);
    Paint(list, 0);
    EXPECT_GT(list.Count(kInk, 2, 0, first, 16), 0);
    // The second column's text starts after the first column's width and its 2-pixel margin.
    EXPECT_EQ(list.Count(kInk, first, 0, first + 2, 16), 0);
    EXPECT_GT(list.Count(kInk, first + 2, 0, 300, 16), 0);
    const RECT ink = list.Bounds(kInk);
    EXPECT_GE(ink.left, 2);

    PaintSurface closed(300, 16);
    Paint(closed, ODS_COMBOBOXEDIT);
    EXPECT_GT(closed.Count(kInk), 0);
    EXPECT_EQ(closed.Count(kInk, first, 0, 300, 16), 0);
}

TEST_F(MCComboTest, SeparatorLineMovesTheNextColumnOnePixel)
{
    CMCColumn* a = m_combo.AddColumn();
    CMCColumn* b = m_combo.AddColumn();
    a->m_autoFit = false;
    a->m_width = 40;
    b->m_autoFit = false;
    b->m_width = 60;
    AddRow(L"", L"I");

    PaintSurface plain(120, 16);
    Paint(plain, 0);
    a->m_separator = true;
    PaintSurface separated(120, 16);
    Paint(separated, 0);

    EXPECT_EQ(plain.Count(kInk, 40, 0, 41, 16), 0);
    EXPECT_EQ(separated.Count(kInk, 40, 0, 41, 16), 16);
    EXPECT_EQ(separated.Bounds(kInk).left, 40);
    const RECT before = plain.Bounds(kInk);
    // Ink right of the line: the second column's text.
    RECT after{120, 16, 0, 0};
    for (int x = 41; x < 120; ++x)
        if (separated.Count(kInk, x, 0, x + 1, 16)) {
            after.left = x;
            break;
        }
    EXPECT_EQ(after.left - before.left, 1);
}

TEST_F(MCComboTest, SelectedItemUsesHighlightColours)
{
    m_combo.AddColumn();
    AddRow(L"X", L"");
    m_combo.FitColumnWidths();
    PaintSurface surface(60, 16);
    Paint(surface, ODS_SELECTED);
    EXPECT_EQ(surface.At(59, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(surface.Count(GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
    EXPECT_EQ(surface.Count(kInk), 0);
}

TEST_F(MCComboTest, EmptyComboDropDownWidthIsEdgesAndScrollBarLessOne)
{
    m_combo.AddColumn();
    m_combo.FitColumnWidths();
    const int expected = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) - 1;
    EXPECT_EQ(m_combo.SendMessage(CB_GETDROPPEDWIDTH), std::max<LRESULT>(expected, 10));
}

TEST_F(MCComboTest, RowsAndItemData)
{
    m_combo.AddColumn();
    EXPECT_EQ(m_combo.GetMainColumn(), 0);
    CMCRow* first = AddRow(L"a", L"b");
    CMCRow* second = AddRow(L"c", L"d");
    EXPECT_EQ(m_combo.GetCount(), 2);
    EXPECT_EQ(m_combo.GetRow(0), first);
    EXPECT_EQ(m_combo.GetRow(1), second);
    EXPECT_EQ(m_combo.GetRow(-1), nullptr);
    EXPECT_EQ(m_combo.GetRow(2), nullptr);
    EXPECT_EQ(reinterpret_cast<CMCRow*>(m_combo.GetItemData(1)), second);
    EXPECT_EQ(second->GetCellText(1), CString(L"d"));
    EXPECT_EQ(second->GetCellText(7), CString());
    // Item data that is not one of the combo's rows is never taken for one.
    m_combo.SetItemData(0, 12345);
    EXPECT_EQ(m_combo.GetRow(0), nullptr);
    PaintSurface surface(40, 16);
    Paint(surface, 0);
    EXPECT_EQ(surface.Count(kInk), 0);
}

TEST_F(MCComboTest, RemovedItemsFreeTheirRows)
{
    m_combo.AddColumn();
    AddRow(L"a", L"b");
    CMCRow* second = AddRow(L"c", L"d");
    AddRow(L"e", L"f");
    // A refill keeps only the rows of the new items, by the member call or by the message.
    m_combo.DeleteString(0);
    EXPECT_EQ(m_combo.GetRowCount(), 2);
    EXPECT_EQ(m_combo.GetRow(0), second);
    EXPECT_EQ(m_combo.DeleteString(5), CB_ERR);
    EXPECT_EQ(m_combo.GetRowCount(), 2);
    m_combo.ResetContent();
    EXPECT_EQ(m_combo.GetRowCount(), 0);
    AddRow(L"g", L"h");
    ::SendMessageW(m_combo.m_hWnd, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(m_combo.GetRowCount(), 0);
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST(MCCombo, ItemsAreMeasuredByThePlaceholderText)
{
    TestParent parent;
    HWND hwnd = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, 0, 0, 100,
                                200, parent.m_hWnd, reinterpret_cast<HMENU>(1006), nullptr, nullptr);
    CMCComboBox combo;
    ASSERT_TRUE(combo.SubclassWindow(hwnd));
    HFONT font = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    combo.AddColumn();
    auto* row = new CMCRow;
    row->SetCellText(0, L"x");
    ASSERT_TRUE(combo.AddRow(row));

    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, CMCComboBox::kPlaceholder, 6, &extent);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(combo.GetItemHeight(0), extent.cy);
    combo.DestroyWindow();
    DeleteObject(font);
}

TEST(MCCell, DisplayTextAndSortKeyByKind)
{
    CMCCell cell;
    EXPECT_EQ(cell.GetKind(), CMCCell::None);
    EXPECT_EQ(cell.GetDisplayText(), CString());
    cell.SetText(L"가나");
    EXPECT_EQ(cell.GetDisplayText(), CString(L"가나"));
    EXPECT_EQ(cell.GetSortKey(), CString(L"가나"));
    cell.SetInteger(7);
    EXPECT_EQ(cell.GetDisplayText(), CString(L"7"));
    EXPECT_EQ(cell.GetSortKey(), CString(L"0000000007"));
    cell.SetLong(-12);
    EXPECT_EQ(cell.GetDisplayText(), CString(L"-12"));
    cell.SetReal(1.5);
    EXPECT_EQ(cell.GetDisplayText(), CString(L"1.500000"));
    EXPECT_EQ(cell.GetSortKey(), CString(L"        1.5000000000"));
    cell.SetFlag(true);
    EXPECT_EQ(cell.GetDisplayText(), CString(L"1"));
    SYSTEMTIME t{2024, 3, 0, 5, 14, 7, 9, 0};
    DATE date = 0;
    SystemTimeToVariantTime(&t, &date);
    cell.SetDateTime(date, CMCCell::DateTime);
    EXPECT_EQ(cell.GetSortKey(), CString(L"20240305140709"));
    cell.SetDateTime(date, CMCCell::Date);
    EXPECT_EQ(cell.GetSortKey(), CString(L"20240305"));
    EXPECT_FALSE(cell.GetDisplayText().IsEmpty());
    cell.SetDateTime(date, CMCCell::Time, CMCCell::DateInvalid);
    EXPECT_EQ(cell.GetDisplayText(), CString(L"Invalid DateTime"));
    cell.SetDateTime(date, CMCCell::Time, CMCCell::DateNull);
    EXPECT_EQ(cell.GetDisplayText(), CString());
}

std::unique_ptr<CMCCell> TextCell(const wchar_t* text)
{
    auto cell = std::make_unique<CMCCell>();
    cell->SetText(text);
    return cell;
}

std::unique_ptr<CMCCell> IntCell(int value)
{
    auto cell = std::make_unique<CMCCell>();
    cell->SetInteger(value);
    return cell;
}

TEST(ComboStyleRule, Comparisons)
{
    struct Case {
        int comparison;
        const wchar_t* value;
        const wchar_t* a;
        const wchar_t* b;
        bool expected;
    } cases[] = {
        {1, L"abc", L"abc", nullptr, true},
        {1, L"abc", L"ABC", nullptr, false},
        {2, L"abc", L"abd", nullptr, true},
        {3, L"b", L"a", nullptr, true},
        {4, L"b", L"a", nullptr, false},
        {5, L"a", L"a", nullptr, true},
        {6, L"b", L"a", nullptr, false},
        {7, L"m", L"a", L"z", true},
        {7, L"m", L"m", L"m", true},
        {7, L"n", L"m", L"m", false},
        {8, L"n", L"m", L"m", true},
        {9, L"hello", L"ell", nullptr, true},
        {10, L"hello", L"ell", nullptr, false},
        {11, L"a", L"a", nullptr, false},
    };
    for (const Case& c : cases) {
        ComboStyleRule rule;
        rule.comparison = c.comparison;
        rule.first = TextCell(c.a);
        if (c.b)
            rule.second = TextCell(c.b);
        auto value = TextCell(c.value);
        EXPECT_EQ(RuleMatches(value.get(), rule), c.expected) << c.comparison << " " << c.value;
    }

    // Integers compare as numbers because they are zero-filled.
    ComboStyleRule less;
    less.comparison = ComboStyleRule::Less;
    less.first = IntCell(12);
    auto seven = IntCell(7);
    EXPECT_TRUE(RuleMatches(seven.get(), less));

    // No first operand, or no value: never a match.
    ComboStyleRule empty;
    empty.comparison = ComboStyleRule::NotEqual;
    EXPECT_FALSE(RuleMatches(seven.get(), empty));
    EXPECT_FALSE(RuleMatches(nullptr, less));
}

TEST(ComboStyleRule, ChoosingARowRuleAndItsFont)
{
    std::vector<std::unique_ptr<ComboStyleRule>> rules;
    auto add = [&](int comparison, const wchar_t* operand, int column = 0) {
        rules.push_back(std::make_unique<ComboStyleRule>());
        rules.back()->comparison = comparison;
        rules.back()->column = column;
        if (operand)
            rules.back()->first = TextCell(operand);
        return rules.back().get();
    };
    ComboStyleRule* firstDefault = add(ComboStyleRule::Default, nullptr);
    ComboStyleRule* equalsB = add(ComboStyleRule::Equal, L"B");
    ComboStyleRule* lastDefault = add(ComboStyleRule::Default, nullptr);
    ComboStyleRule* onMissingColumn = add(ComboStyleRule::Equal, L"", 3);
    (void)firstDefault;

    CMCRow b;
    b.SetCellText(0, L"B");
    CMCRow a;
    a.SetCellText(0, L"A");
    EXPECT_EQ(ChooseRowRule(rules, b), equalsB);
    // A row without a cell in the rule's column gets an empty one, which the last rule matches.
    EXPECT_EQ(ChooseRowRule(rules, a), onMissingColumn);
    EXPECT_EQ(a.GetCellCount(), 4);
    onMissingColumn->comparison = ComboStyleRule::NotEqual;
    EXPECT_EQ(ChooseRowRule(rules, a), lastDefault);

    equalsB->bold = 1;
    equalsB->height = -20;
    BuildRuleFont(*equalsB);
    EXPECT_EQ(equalsB->fontChanged, 0);
    ASSERT_TRUE(equalsB->font);
    LOGFONTW lf{};
    GetObjectW(equalsB->font->GetSafeHandle(), sizeof(lf), &lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfPitchAndFamily, FF_SWISS);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
}

} // namespace
