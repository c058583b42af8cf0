// Screen 1208 in a real window against the in-process test server, for a look under Xvfb:
//   STOPLOSS_PREVIEW=caution|settings|running|usage scripts/screenshot.sh ... stoploss_preview.exe
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/windows/stoploss/User1208Dlg.h"

#include "controls/grid/GridMessages.h"

#include <cstdlib>
#include <cstring>

using namespace windows_test;

namespace {

class Preview : public WindowsSession {};

TEST_F(Preview, Show)
{
    const char* chosen = std::getenv("STOPLOSS_PREVIEW");
    const std::string mode = chosen ? chosen : "running";
    g_pGlobal->LoadSkinBitmaps();
    Preview& session = *this;
    test::MessageBoxCapture boxes; // every question answered yes
    for (int i = 0; i < 8; ++i)
        boxes.Answer(IDYES);
    CVEXALMenuDlg& menu = *dynamic_cast<CVEXALMenuDlg*>(CWnd::FromHandlePermanent(g_pGlobal->GetMenuWindow()));
    menu.OpenTypedNumber(L"1208");
    auto* screen = OpenScreenOf<CUser1208Dlg>(1208);
    ASSERT_NE(screen, nullptr);
    test::PumpUntil([&] { return screen->MattersDialog() && screen->MattersDialog()->IsShown(); });
    if (mode != "caution") {
        test::Click(screen->MattersDialog()->GetDlgItem(IDOK));
        test::TypeText(&screen->m_editPassword, L"1234");
        test::PumpUntil([&] { return screen->FindRowByCode(kIndexFuture) > 0; });
        if (mode == "usage") {
            test::Click(&screen->m_btnMethod);
        } else {
            ::PostMessageW(screen->m_hWnd, UM_GRID2502_DBLCLK, 1, screen->FindRowByCode(kIndexFuture));
            test::PumpUntil([&] { return screen->SettingsDialog() && screen->SettingsDialog()->IsWindowVisible(); });
            CStopSenseDlg& sense = *screen->SettingsDialog();
            test::Click(sense.GetDlgItem(60360));
            test::Click(sense.GetDlgItem(60350));
            sense.SetDlgItemText(60064, L"10");
            test::Click(sense.GetDlgItem(60361));
            sense.SetDlgItemText(60067, L"3");
            sense.SetDlgItemText(60760, L"1");
            if (mode == "running") {
                test::Click(sense.GetDlgItem(IDOK));
                test::Click(&screen->m_btnStart);
            }
        }
    }
    // The market walks on while the window is looked at.
    for (;;) {
        if (mode == "running")
            session.StepMarketForPreview();
        test::PumpUntil([] { return false; }, 150);
    }
}

} // namespace
