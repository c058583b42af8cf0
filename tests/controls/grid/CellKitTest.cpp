// The cell kit the screens share: the three formats, the sign colours, the heading row from a
// column table and a template's grid bound to its window.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GridTestHost.h"
#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"

namespace {

constexpr COLORREF kScreenRed = RGB(255, 0, 0), kScreenBlue = RGB(0, 0, 255), kScreenBlack = RGB(0, 0, 0);

TEST(CellKit, FormatsAreOneCentredLineEach)
{
    // The administrator lists wrote these as 0x24, 0x25 and 0x26.
    struct Row {
        DWORD format, horizontal, hex;
    } const rows[] = {
        {cellkit::kLeft, DT_LEFT, 0x24}, {cellkit::kCentre, DT_CENTER, 0x25}, {cellkit::kRight, DT_RIGHT, 0x26}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.format, r.horizontal | DT_VCENTER | DT_SINGLELINE);
        EXPECT_EQ(r.format, r.hex);
    }
}

TEST(CellKit, SignColourIsRedAboveBlueBelowBlackAtZero)
{
    struct Whole {
        std::int64_t value;
        COLORREF colour;
    } const wholes[] = {{1, kScreenRed},
                        {-1, kScreenBlue},
                        {0, kScreenBlack},
                        {std::numeric_limits<std::int64_t>::max(), kScreenRed},
                        {std::numeric_limits<std::int64_t>::min(), kScreenBlue}};
    for (const Whole& w : wholes)
        EXPECT_EQ(cellkit::SignColour(w.value), w.colour) << w.value;
    // A fraction keeps its sign: the option board and the ladder colour prices and rates.
    struct Fraction {
        double value;
        COLORREF colour;
    } const fractions[] = {{0.01, kScreenRed}, {-0.01, kScreenBlue}, {0.0, kScreenBlack}, {-0.0, kScreenBlack}};
    for (const Fraction& f : fractions)
        EXPECT_EQ(cellkit::SignColour(f.value), f.colour) << f.value;

    EXPECT_EQ(cellkit::SideColour(61), kScreenBlue);
    EXPECT_EQ(cellkit::SideColour(62), kScreenRed);
}

TEST(CellKit, HeadingRowTakesTheColumnTable)
{
    GridTestHost host;
    CGridCtrl g;
    MakeGrid(g, host, 100, 1, 1, 0, 0);
    const cellkit::Column columns[] = {{L"일자", 80, cellkit::kCentre, 1}, {L"금액", 90, cellkit::kRight, 2}, {L"", 0}};
    const COLORREF plainText = g.GetCell(0, 0)->GetTextColour();
    cellkit::SetHeadingRow(g, columns, {.height = 27, .back = RGB(1, 2, 3)});
    ASSERT_EQ(g.GetColumnCount(), 3);
    EXPECT_EQ(g.GetRowCount(), 1);
    EXPECT_EQ(g.GetFixedRowCount(), 1);
    EXPECT_EQ(g.GetRowHeight(0), 27);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.GetColumnWidth(c), columns[c].width) << c;
        EXPECT_EQ(g.GetCell(0, c)->GetText(), columns[c].heading) << c;
        EXPECT_EQ(g.GetCell(0, c)->GetFormat(), cellkit::kCentre) << c;
        EXPECT_EQ(g.GetCell(0, c)->GetBackColour(), RGB(1, 2, 3)) << c;
        // No text colour asked for: the heading keeps the grid's.
        EXPECT_EQ(g.GetCell(0, c)->GetTextColour(), plainText) << c;
    }
    EXPECT_EQ(g.GetSortKinds().count(0) ? g.GetSortKinds().at(0) : 0, 1);
    EXPECT_EQ(g.GetSortKinds().count(1) ? g.GetSortKinds().at(1) : 0, 2);
    EXPECT_EQ(g.GetSortKinds().count(2), 0u);

    g.SetRowCount(2);
    cellkit::FormatRow(g, 1, columns);
    EXPECT_EQ(g.GetCell(1, 0)->GetFormat(), cellkit::kCentre);
    EXPECT_EQ(g.GetCell(1, 1)->GetFormat(), cellkit::kRight);
    EXPECT_EQ(g.GetCell(1, 2)->GetFormat(), cellkit::kLeft);
}

TEST(CellKit, BindGridTakesTheTemplatesControl)
{
    GridTestHost host;
    CGridCtrl::RegisterWindowClass();
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, host.hwnd(), nullptr, nullptr, nullptr);
    struct Case {
        int gridId;
        cellkit::GridRole role;
        bool menu, resize;
        int cellHeight; // 0: the grid's own
    } const cases[] = { // 2021 has the export menu, 2022 not{2021, cellkit::kCustomerList, true, false, 0},
                       {2021, cellkit::kAdminList, true, true, 20},
                       {2022, cellkit::kAdminList, false, true, 20},
                       {2021, {}, false, true, 0}};
    int control = 5000;
    for (const Case& c : cases) {
        ++control;
        ASSERT_NE(::CreateWindowExW(0, L"MFCGridCtrl", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, host.hwnd(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                                    nullptr),
                  nullptr);
        CGridCtrl g;
        const int plainHeight = g.GetDefaultCell(FALSE, FALSE)->GetHeight();
        cellkit::BindGrid(g, host.hwnd(), static_cast<UINT>(control), {owner, nullptr, 77, c.gridId}, c.role);
        ASSERT_NE(g.GetSafeHwnd(), nullptr) << c.gridId;
        EXPECT_EQ(g.GetGridId(), c.gridId);
        EXPECT_EQ(g.GetOwner(), owner);
        EXPECT_EQ(g.GetRequesterKey(), 77);
        EXPECT_FALSE(g.IsSelectable());
        EXPECT_FALSE(g.IsEditable());
        EXPECT_EQ(g.IsContextMenuEnabled() != FALSE, c.menu) << c.gridId;
        EXPECT_EQ(g.GetColumnResize() != FALSE, c.resize) << c.gridId;
        for (BOOL fixedRow : {FALSE, TRUE})
            for (BOOL fixedCol : {FALSE, TRUE})
                EXPECT_EQ(g.GetDefaultCell(fixedRow, fixedCol)->GetHeight(), c.cellHeight ? c.cellHeight : plainHeight);
    }
}

} // namespace
