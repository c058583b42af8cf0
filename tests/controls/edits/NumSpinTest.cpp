#include "controls/edits/MyNumSpin.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

using ctltest::TestParent;

namespace {

class NumSpinTest : public ::testing::Test {
protected:
    void Make(DWORD extraStyle = 0)
    {
        m_buddy = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, m_parent.m_hWnd,
                                  reinterpret_cast<HMENU>(1004), nullptr, nullptr);
        HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | extraStyle, 80, 0,
                                    16, 20, m_parent.m_hWnd, reinterpret_cast<HMENU>(1005), nullptr, nullptr);
        ASSERT_TRUE(m_spin.SubclassWindow(spin));
        m_spin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_buddy));
    }
    void TearDown() override
    {
        if (m_spin.m_hWnd)
            m_spin.DestroyWindow();
        if (m_buddy)
            DestroyWindow(m_buddy);
    }
    CString Buddy() const
    {
        wchar_t text[64] = {};
        GetWindowTextW(m_buddy, text, 64);
        return CString(text);
    }
    // The arrow keys in the buddy, as the user presses them.
    void Press(UINT vk)
    {
        SendMessageW(m_buddy, WM_KEYDOWN, vk, 1);
        SendMessageW(m_buddy, WM_KEYUP, vk, 0xC0000001);
    }

    TestParent m_parent;
    HWND m_buddy = nullptr;
    MyNumSpin m_spin;
};

TEST_F(NumSpinTest, IndexPricesStepAcrossTheTierAtTen)
{
    Make();
    m_spin.SetDecimals(2);
    m_spin.SetTrimTrailingZeros(FALSE);
    m_spin.SetRange(FALSE, 0.01, 1000, 0.01);
    m_spin.SetValue(9.99);
    const wchar_t* expected[] = {L"10.00", L"10.05", L"10.10"};
    for (const wchar_t* text : expected) {
        Press(VK_UP);
        EXPECT_EQ(Buddy(), CString(text));
    }
    EXPECT_TRUE(m_spin.LastStepWentUp());
    const wchar_t* down[] = {L"10.05", L"10.00", L"9.99", L"9.98"};
    for (const wchar_t* text : down) {
        Press(VK_DOWN);
        EXPECT_EQ(Buddy(), CString(text));
    }
    EXPECT_FALSE(m_spin.LastStepWentUp());
}

TEST_F(NumSpinTest, StockPricesFollowTheStockLadder)
{
    Make();
    m_spin.SetDecimals(0);
    m_spin.SetRange(FALSE, 1, 1000000, 10);
    m_spin.SetValue(9990);
    Press(VK_UP);
    EXPECT_EQ(Buddy(), CString(L"10000"));
    Press(VK_UP);
    EXPECT_EQ(Buddy(), CString(L"10050"));
    Press(VK_DOWN);
    EXPECT_EQ(Buddy(), CString(L"10000"));
    Press(VK_DOWN);
    EXPECT_EQ(Buddy(), CString(L"9990"));
}

TEST_F(NumSpinTest, OverseasPricesStepByTheirTick)
{
    Make();
    m_spin.SetDecimals(2);
    m_spin.SetRange(TRUE, 0.01, 200, 0.01);
    m_spin.SetValue(85.27);
    Press(VK_UP);
    EXPECT_EQ(Buddy(), CString(L"85.28"));
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Buddy(), CString(L"85.26"));
    // Typed text with separators is read as its number.
    SetWindowTextW(m_buddy, L" 1,000.5 ");
    EXPECT_DOUBLE_EQ(m_spin.GetValue(), 1000.5);
}

TEST_F(NumSpinTest, EndsClampOrWrap)
{
    Make();
    m_spin.SetRange(TRUE, 0, 100, 1);
    m_spin.SetValue(100);
    Press(VK_UP);
    EXPECT_EQ(Buddy(), CString(L"100"));
    m_spin.SetValue(0);
    Press(VK_DOWN);
    EXPECT_EQ(Buddy(), CString(L"1")); // plain steps never go below one step
}

TEST_F(NumSpinTest, WrapJumpsToTheOtherEnd)
{
    Make(UDS_WRAP);
    m_spin.SetRange(TRUE, 0, 100, 1);
    m_spin.SetValue(100);
    Press(VK_UP);
    EXPECT_EQ(Buddy(), CString(L"0"));
}

TEST_F(NumSpinTest, PositionsAndRange)
{
    Make();
    m_spin.SetRange(TRUE, 0, 1000, 0.001);
    int low = -1, high = -1;
    m_spin.GetRange32(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
    m_spin.SetRange(TRUE, 0, 10, 0.1);
    m_spin.SetValue(2.5);
    EXPECT_EQ(m_spin.GetPos(), 25);
    // With min equal to max the position is left alone.
    m_spin.SetRange(TRUE, 5, 5, 1);
    m_spin.SetRange32(0, 100);
    m_spin.SetPos(40);
    m_spin.SetValue(7);
    EXPECT_EQ(m_spin.GetPos(), 40);
    EXPECT_EQ(Buddy(), CString(L"7"));
    // A zero step keeps the range it had.
    m_spin.SetRange(TRUE, 0, 10, 0);
    m_spin.GetRange32(low, high);
    EXPECT_EQ(high, 100);
}

TEST_F(NumSpinTest, FormatStringAndFreeForm)
{
    Make();
    m_spin.SetValue(1.5);
    EXPECT_EQ(Buddy(), CString(L"1.5"));
    m_spin.SetFormatString(L"%.3f pt");
    m_spin.SetValue(2);
    EXPECT_EQ(Buddy(), CString(L"2.000 pt"));
}

TEST(NumSpin, WithoutBuddyNothingHappens)
{
    TestParent parent;
    HWND hwnd =
        CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD, 0, 0, 16, 20, parent.m_hWnd, nullptr, nullptr, nullptr);
    MyNumSpin spin;
    ASSERT_TRUE(spin.SubclassWindow(hwnd));
    spin.SetValue(3);
    EXPECT_DOUBLE_EQ(spin.GetValue(), 0);
    NMUPDOWN change{};
    change.hdr.hwndFrom = hwnd;
    change.hdr.idFrom = 0;
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = 1;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)), 0);
    spin.DestroyWindow();
}

} // namespace
