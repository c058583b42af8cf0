#include "tests/controls/demo/ControlsDemoDlg.h"
#include "tests/controls/demo/ControlsDemoRes.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

namespace {

class ControlsDemoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create(IDD_CONTROLS_DEMO)); }
    void TearDown() override { m_dialog.DestroyWindow(); }
    CControlsDemoDlg m_dialog;
};

TEST_F(ControlsDemoTest, TemplateControlsAreBoundAndBehave)
{
    // Buttons from plain push-button templates draw themselves from their strips.
    EXPECT_EQ(m_dialog.m_ok.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(m_dialog.m_ok.HasImages());

    ASSERT_EQ(m_dialog.m_account.GetCount(), 3);
    EXPECT_EQ(m_dialog.m_account.GetRow(1)->GetCellText(1), CString(L"김영희 (선물)"));

    m_dialog.m_quantity.SetWindowText(L"");
    test::TypeText(&m_dialog.m_quantity, L"1-x2.5");
    EXPECT_EQ(m_dialog.m_quantity.GetWindowText(), CString(L"12.5"));
    m_dialog.m_amount.SetWindowText(L"");
    test::TypeText(&m_dialog.m_amount, L"98765");
    EXPECT_EQ(m_dialog.m_amount.GetWindowText(), CString(L"98,765"));
    EXPECT_EQ(m_dialog.m_password.SendMessage(EM_GETPASSWORDCHAR), 0x25CF);

    // The arrow key in the price box steps by the index tick above 10.00.
    CWnd* price = m_dialog.GetDlgItem(IDC_PRICE);
    EXPECT_EQ(price->GetWindowText(), CString(L"252.35"));
    test::PressKey(price, VK_UP);
    EXPECT_EQ(price->GetWindowText(), CString(L"252.40"));

    EXPECT_EQ(m_dialog.m_history.GetLBText(0), CString(L"101S6000"));
    EXPECT_TRUE(m_dialog.m_notice.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(m_dialog.m_notice.GetStyle() & WS_HSCROLL);
}

} // namespace
