#include "platform/framework/Framework.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(CTimeTest, FieldsFormatAndArithmetic)
{
    CTime t(2026, 12, 27, 13, 5, 9);
    EXPECT_EQ(2026, t.GetYear());
    EXPECT_EQ(12, t.GetMonth());
    EXPECT_EQ(27, t.GetDay());
    EXPECT_EQ(1, t.GetDayOfWeek()); // a Sunday
    EXPECT_STREQ(L"2026-12-27 13:05:09", t.Format(L"%Y-%m-%d %H:%M:%S"));
    CTime later = t + CTimeSpan(1, 2, 3, 4);
    EXPECT_STREQ(L"2026-12-28 15:08:13", later.Format(L"%Y-%m-%d %H:%M:%S"));
    CTimeSpan d = later - t;
    EXPECT_EQ(1, d.GetDays());
    EXPECT_EQ(2, d.GetHours());
    EXPECT_EQ(3, d.GetMinutes());
    EXPECT_EQ(4, d.GetSeconds());
    EXPECT_LT(t, later);
    SYSTEMTIME st{};
    ASSERT_TRUE(later.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), later);
    EXPECT_EQ(CTime(2027, 1, 1, 0, 0, 0), CTime(2026, 12, 32, 0, 0, 0)); // normalised
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    EXPECT_EQ(now.wYear, CTime::GetCurrentTime().GetYear());
}

TEST(CRectTest, EdgesAndArithmetic)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(100, r.Width());
    EXPECT_EQ(50, r.Height());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20))); // right and bottom are outside
    r.DeflateRect(5, 5);
    EXPECT_EQ(CRect(15, 25, 105, 65), r);
    r.OffsetRect(-15, -25);
    EXPECT_EQ(CPoint(0, 0), r.TopLeft());
    CRect empty(5, 5, 5, 9);
    EXPECT_TRUE(empty.IsRectEmpty());
    CRect both;
    EXPECT_FALSE(both.IntersectRect(CRect(0, 0, 5, 5), CRect(6, 6, 9, 9)));
    EXPECT_EQ(CPoint(3, 4), CPoint(1, 1) + CSize(2, 3));
}

TEST(CCriticalSectionTest, IsRecursiveAndExcludesOtherThreads)
{
    CCriticalSection cs;
    {
        CSingleLock outer(&cs, TRUE);
        CSingleLock inner(&cs, TRUE); // the same thread again: no deadlock
        EXPECT_TRUE(inner.IsLocked());
    }
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CSingleLock lock(&cs, TRUE);
            counter = counter + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(40000, counter);
}

TEST(GuardTest, ReportsExceptionsThroughTheCallback)
{
    CString what;
    auto record = [&](const CString& w) { what = w; };
    EXPECT_TRUE(AfxGuardedCall([] {}, record));
    EXPECT_TRUE(what.IsEmpty());
    EXPECT_FALSE(AfxGuardedCall([] { throw std::runtime_error("disk full"); }, record));
    EXPECT_STREQ(L"disk full", what);
    EXPECT_FALSE(AfxGuardedCall([] { AfxThrowInvalidArgException(); }, record));
    EXPECT_STREQ(L"잘못된 인수입니다.", what);
    EXPECT_FALSE(AfxGuardedCall([] { throw 42; }, nullptr)); // no callback: still contained
}

// A window whose handlers fail the three ways a handler can.
class CFailingWnd : public CWnd {
protected:
    LRESULT OnFramework(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
    LRESULT OnStandard(WPARAM, LPARAM) { throw std::runtime_error("index out of range"); }
    LRESULT OnOther(WPARAM, LPARAM) { throw 7; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_MESSAGE(WM_APP + 1, &CFailingWnd::OnFramework)
    ON_MESSAGE(WM_APP + 2, &CFailingWnd::OnStandard)
    ON_MESSAGE(WM_APP + 3, &CFailingWnd::OnOther)
END_MESSAGE_MAP()

TEST(GuardTest, HandlerExceptionsReachTheProgramsSink)
{
    std::vector<CString> logged;
    AfxSetExceptionSink([&](const CString& what) { logged.push_back(what); });
    CFailingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    w.SendMessage(WM_APP + 1);
    w.SendMessage(WM_APP + 2);
    w.SendMessage(WM_APP + 3);
    EXPECT_TRUE(::IsWindow(w.m_hWnd)) << "the window goes on";
    ASSERT_EQ(3u, logged.size());
    EXPECT_STREQ(L"message 0x8001: 잘못된 인수입니다.", logged[0]);
    EXPECT_STREQ(L"message 0x8002: index out of range", logged[1]);
    EXPECT_STREQ(L"message 0x8003: unknown exception", logged[2]);

    // A sink that fails itself is contained too; without a sink only the debugger hears it.
    AfxSetExceptionSink([](const CString&) { throw std::runtime_error("log full"); });
    w.SendMessage(WM_APP + 2);
    AfxSetExceptionSink(nullptr);
    w.SendMessage(WM_APP + 2);
    EXPECT_EQ(3u, logged.size());
    w.DestroyWindow();
}

TEST(CWinAppTest, ProfileValuesUnderTheRegistryKey)
{
    CWinApp app(L"FrameworkTest");
    EXPECT_EQ(&app, AfxGetApp());
    EXPECT_EQ(7u, app.GetProfileInt(L"Clock", L"X", 7)); // no key yet: defaults
    EXPECT_FALSE(app.WriteProfileInt(L"Clock", L"X", 1));
    app.SetRegistryKey(L"TavrinTest");
    ASSERT_TRUE(app.WriteProfileInt(L"Clock", L"X", -120));
    ASSERT_TRUE(app.WriteProfileString(L"Clock", L"Face", L"시계"));
    EXPECT_EQ(static_cast<UINT>(-120), app.GetProfileInt(L"Clock", L"X", 0));
    EXPECT_STREQ(L"시계", app.GetProfileString(L"Clock", L"Face"));
    EXPECT_STREQ(L"d", app.GetProfileString(L"Clock", L"Missing", L"d"));
    // A value of the wrong type reads as the default.
    EXPECT_EQ(5u, app.GetProfileInt(L"Clock", L"Face", 5));
    ASSERT_TRUE(app.WriteProfileString(L"Clock", L"Face", nullptr));
    EXPECT_STREQ(L"", app.GetProfileString(L"Clock", L"Face"));
    ASSERT_TRUE(app.WriteProfileString(L"Clock", nullptr, nullptr));
    EXPECT_EQ(3u, app.GetProfileInt(L"Clock", L"X", 3));
}

} // namespace

namespace {

class CQuitApp : public CWinApp {
public:
    CQuitApp() : CWinApp(L"QuitTest") {}
    bool initialised = false;
    BOOL InitInstance() override
    {
        initialised = true;
        ::PostQuitMessage(3);
        return TRUE;
    }
};

class CDialogOnlyApp : public CWinApp {
public:
    BOOL InitInstance() override { return FALSE; } // a program whose main window ran modally
    int ExitInstance() override { return 9; }
};

TEST(CWinAppTest, RunEndsOnQuitWithItsCodeAndFalseInitEndsAtOnce)
{
    {
        CQuitApp app;
        EXPECT_EQ(3, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L"/x"), SW_SHOW));
        EXPECT_TRUE(app.initialised);
        EXPECT_STREQ(L"/x", app.m_lpCmdLine);
    }
    EXPECT_EQ(nullptr, AfxGetApp());
    CDialogOnlyApp app;
    EXPECT_STREQ(L"framework_test", app.m_pszAppName); // no name given: the program file's
    EXPECT_EQ(9, AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOW));
}

} // namespace
