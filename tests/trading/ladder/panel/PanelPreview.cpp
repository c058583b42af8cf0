// Screen 1201 in a real window against the in-process test server, for a look under Xvfb: the
// account password entered, an own buy and sell placed by double-click nine ticks either side of
// the last trade and a stop on each side, all in the rows on show, while the market walks.
//   scripts/screenshot.sh --title "[1201]" OUT.png ladder_panel_preview.exe
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

#include "controls/grid/GridMessages.h"

using namespace windows_test;

namespace {

class Preview : public WindowsSession {};

TEST_F(Preview, Show)
{
    ClearLadderPlugins();
    RegisterLadderScreens();
    g_pGlobal->LoadSkinBitmaps();
    g_pGlobal->m_Settings.orderConfirm = 0;
    test::MessageBoxCapture boxes;
    menuWnd.OpenTypedNumber(L"1201");
    auto* frame = OpenScreenOf<CLadderFrame>(1201);
    ASSERT_NE(frame, nullptr);
    auto* panel = dynamic_cast<CLadderPage*>(frame->Panel());
    ASSERT_NE(panel, nullptr);
    test::TypeText(&panel->m_editPassword, L"1234");
    test::PressKey(&panel->m_editPassword, VK_RETURN);
    test::PumpUntil([&] { return frame->IsAccountPasswordKnown(); });
    for (int step = 0; step < 20 && !(frame->GetCurrentPrice() > 0); ++step) {
        StepMarketForPreview();
        test::PumpUntil([] { return false; }, 20);
    }
    const int base = panel->FindPriceRow(frame->GetCurrentPrice());
    ASSERT_GT(base, 3);
    panel->m_editQuantity.SetWindowText(L"1");
    ::SendMessageW(frame->m_hWnd, UM_GRID2004_DBLCLK, 5, base + 9); // buy nine ticks below
    ::SendMessageW(frame->m_hWnd, UM_GRID2004_DBLCLK, 1, base - 9); // sell nine ticks above
    ::SendMessageW(frame->m_hWnd, UM_GRID2004_DBLCLK, 0, base + 6); // a sell stop below
    ::SendMessageW(frame->m_hWnd, UM_GRID2004_DBLCLK, 6, base - 6); // a buy stop above
    for (;;) {
        StepMarketForPreview();
        test::PumpUntil([] { return false; }, 400);
    }
}

} // namespace
