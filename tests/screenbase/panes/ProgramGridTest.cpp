// The placeholders of the outside-library grid: a MyCug takes each one's place and id.
#include "controls/mycug/MyCug.h"
#include "screenbase/custpane/Custpane.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

#define NOTHING(name)                                                                                                  \
    void name() override {}

template <class Base> struct Quiet;
template <> struct Quiet<CZipcode> : CZipcode {
    CZIPCODE_HOOKS(NOTHING)
};
template <> struct Quiet<CUser1502> : CUser1502 {
    CUSER1502_HOOKS(NOTHING)
    void PostNcDestroy() override {}
};

CRect PlaceOf(CDialog& dlg, int id)
{
    CRect r;
    ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, id), &r);
    dlg.ScreenToClient(&r);
    return r;
}

void AttachAll(CDialog& dlg, std::vector<int> ids)
{
    std::vector<std::unique_ptr<MyCug>> grids;
    for (int id : ids) {
        SCOPED_TRACE(id);
        HWND place = ::GetDlgItem(dlg.m_hWnd, id);
        ASSERT_TRUE(place);
        wchar_t cls[32] = {};
        ::GetClassNameW(place, cls, 32);
        EXPECT_STREQ(cls, L"Static") << "a placeholder is a plain static";
        CRect before = PlaceOf(dlg, id);

        auto grid = std::make_unique<MyCug>();
        ASSERT_TRUE(grid->AttachGrid(&dlg, static_cast<UINT>(id)));
        HWND now = ::GetDlgItem(dlg.m_hWnd, id);
        EXPECT_EQ(now, grid->m_hWnd);
        EXPECT_EQ(CWnd::FromHandlePermanent(now), grid.get());
        EXPECT_EQ(PlaceOf(dlg, id), before);
        grid->SetNumberCols(4);
        grid->SetNumberRows(3);
        EXPECT_EQ(grid->QuickSetText(1, 2, L"강남구 역삼동"), 0);
        grids.push_back(std::move(grid));
    }
    dlg.DestroyWindow();
}

TEST(ProgramGridPlaceholders, PostalCodePopup)
{
    Quiet<CZipcode> popup;
    ASSERT_TRUE(popup.Create(CZipcode::IDD));
    AttachAll(popup, {62106});
}

TEST(ProgramGridPlaceholders, ProductAndLotsScreen)
{
    Quiet<CUser1502> screen;
    ASSERT_TRUE(screen.Create(CUser1502::IDD));
    AttachAll(screen, {60009, 60014});
}

} // namespace
