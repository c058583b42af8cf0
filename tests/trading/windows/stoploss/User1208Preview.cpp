// Screen 1208 in a real window against the in-process test server, for a look under Xvfb:
//   STOPLOSS_PREVIEW=caution|settings|running|usage|fills1|fills2|fills3 scripts/screenshot.sh ... stoploss_preview.exe
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/windows/fills/FillsScreen.h"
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
    if (mode.rfind("fills", 0) == 0) {
        // A fill of the day first, so every page has something to show.
        menu.OpenTypedNumber(L"1203");
        auto* fills = OpenScreenOf<CVEXAL1203Dlg>(1203);
        ASSERT_NE(fills, nullptr);
        test::TypeText(&fills->m_editPassword, L"1234");
        test::PressKey(&fills->m_editPassword, VK_RETURN);
        test::PumpUntil([&] { return g_pGlobal->m_pVirtualAccount->IsPasswordKnown(fills->Account()); });
        g_pGlobal->m_Settings.orderConfirm = 0;
        fills->ShowPage(CVEXAL1203Dlg::kBalancesPage);
        test::PumpUntil([&] { return fills->Page3().FindRowByCode(kIndexFuture) > 0; });
        fills->OnPositionRowClicked(fills->Page3().FindRowByCode(kIndexFuture));
        fills->SetDlgItemText(IDC_FILLS_QUANTITY, L"1");
        fills->SetDlgItemText(IDC_FILLS_PRICE, L"352.40");
        test::Click(fills->GetDlgItem(IDC_FILLS_ORDER));
        test::PumpUntil([&] { return false; }, 500);
        const int page = mode[5] - '0';
        fills->ShowPage(page);
        if (page == CVEXAL1203Dlg::kFillsPage)
            test::Click(fills->GetDlgItem(60005));
        for (;;) {
            session.StepMarketForPreview();
            test::PumpUntil([] { return false; }, 150);
        }
    }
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
