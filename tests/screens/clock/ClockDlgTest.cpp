#include "screens/clock/ClockDlg.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The profile lives under this test's own registry key.
class CClockTestApp : public CWinApp {
public:
    CClockTestApp() : CWinApp(L"ClockTest") { SetRegistryKey(L"Tavrin Tests"); }
};
CClockTestApp theApp;

std::int64_t LocalTime(int h, int m, int s)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 27;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

class FixedClock : public CClockDlg {
public:
    std::int64_t now = LocalTime(13, 0, 0);
    std::int64_t Now() const override { return now; }
    using CClockDlg::PreTranslateMessage;
};

} // namespace

TEST(ClockDlg, TitleFollowsTheSecondAndTheFaceDragsTheWindow)
{
    theApp.WriteProfileString(L"Clock", nullptr, nullptr);
    FixedClock clock;
    ASSERT_TRUE(clock.Create(CClockDlg::IDD));
    EXPECT_STREQ(clock.GetWindowText(), L"13:00:00");
    EXPECT_TRUE(clock.GetExStyle() & WS_EX_TOPMOST);

    clock.now = LocalTime(13, 0, 1);
    clock.SendMessage(WM_TIMER, 0);
    EXPECT_STREQ(clock.GetWindowText(), L"13:00:01");
    clock.now = LocalTime(23, 59, 59);
    clock.SendMessage(WM_TIMER, 7); // not the clock's timer
    EXPECT_STREQ(clock.GetWindowText(), L"13:00:01");

    CRect r;
    clock.GetWindowRect(&r);
    LRESULT hit = clock.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 5, r.top + 5));
    EXPECT_EQ(hit, HTCAPTION);

    // The keyboard cannot close it.
    for (auto [message, key] : {std::pair{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, VK_RETURN}, {WM_SYSKEYDOWN, VK_F4}}) {
        MSG msg{clock.m_hWnd, static_cast<UINT>(message), static_cast<WPARAM>(key), 0, 0, {}};
        EXPECT_TRUE(clock.PreTranslateMessage(&msg));
    }
    clock.DestroyWindow();
}

TEST(ClockDlg, PositionIsKeptInTheProfile)
{
    theApp.WriteProfileString(L"Clock", nullptr, nullptr);
    {
        FixedClock clock;
        ASSERT_TRUE(clock.Create(CClockDlg::IDD));
        clock.MoveWindow(40, 50, 150, 60);
        clock.DestroyWindow();
    }
    EXPECT_EQ(theApp.GetProfileInt(L"Clock", L"left", -1), 40u);
    EXPECT_EQ(theApp.GetProfileInt(L"Clock", L"bottom", -1), 110u);
    FixedClock again;
    ASSERT_TRUE(again.Create(CClockDlg::IDD));
    CRect r;
    again.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(40, 50, 190, 110));
    again.DestroyWindow();
    theApp.WriteProfileString(L"Clock", nullptr, nullptr);
}

TEST(ClockDlg, FaceIsCyanOnBlack)
{
    FixedClock clock;
    ASSERT_TRUE(clock.Create(CClockDlg::IDD));
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 160, -60, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    {
        CMemoryDC mem(nullptr, dib);
        clock.DrawFace(mem, CSize(160, 60), LocalTime(12, 30, 5));
        ::GdiFlush();
        const auto* px = static_cast<const DWORD*>(bits);
        int cyan = 0, other = 0;
        for (int i = 0; i < 160 * 60; ++i) {
            DWORD c = px[i] & 0xFFFFFF;
            if (c == 0x00FFFF)
                ++cyan;
            else if (c != 0)
                ++other;
        }
        EXPECT_EQ(px[0] & 0xFFFFFF, 0u); // black background
        EXPECT_GT(cyan, 100);            // the texts are drawn in cyan
    }
    ::DeleteObject(dib);
    clock.DestroyWindow();
}
