// Screens 1502, 1503, 1102 and 2104 in a real window against the in-process test server, for a
// look under Xvfb:
//   ACCOUNT_PREVIEW=1502|1502admin|1503|1102|1102order|2104 scripts/screenshot.sh ... customer_account_preview.exe
#include "tests/screens/customer/CustomerFixture.h"

#include "screens/customer/collateral/CollateralDlg.h"
#include "screens/customer/lots/LotsChangeDlg.h"
#include "screens/customer/lots/LotsHistoryDlg.h"
#include "screens/customer/password/PasswordDlg.h"

#include <cstdlib>
#include <string>

namespace {

class Preview : public CustomerScreenTest {};

TEST_F(Preview, Show)
{
    const char* chosen = std::getenv("ACCOUNT_PREVIEW");
    const std::string mode = chosen ? chosen : "1502";
    g_pGlobal->LoadSkinBitmaps();
    test::MessageBoxCapture boxes;
    if (mode == "1502" || mode == "1502admin") {
        if (mode == "1502admin") {
            g_pGlobal->m_nLoginKind = 55;
            SetLogin(55, L"admin01");
        }
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100051000002");
        auto* s = Open<CUser1502Dlg>(1502);
        ASSERT_NE(s, nullptr);
        test::SelectComboItem(s->GetDlgItem(60750), 2);
    } else if (mode == "1503") {
        auto* h = Open<CUser1503Dlg>(1503);
        ASSERT_NE(h, nullptr);
        h->m_dtpStart.SetTime(CTime(CTime::GetCurrentTime().GetTime() - 30 * 86400));
        test::Click(h->GetDlgItem(60005));
    } else if (mode == "2104") {
        g_pGlobal->m_pVirtualAccount->SetPasswordVerified(L"100031000001");
        ASSERT_NE(Open<CUser2104Dlg>(2104), nullptr);
    } else if (mode == "1102" || mode == "1102order") {
        auto* p = Open<CUser1102Dlg>(1102);
        ASSERT_NE(p, nullptr);
        if (mode == "1102order") {
            p->m_tab.SetCurSel(1);
            test::SendNotify(&p->m_tab, TCN_SELCHANGE);
            p->m_Page2.m_editCurrent.SetWindowText(L"1234");
        } else {
            p->m_Page1.m_editCurrent.SetWindowText(L"demo1234");
        }
    }
    for (;;)
        test::PumpUntil([] { return false; }, 150);
}

} // namespace
