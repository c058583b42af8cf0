#include "platform/framework/Framework.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr UINT UM_ASK = WM_APP + 1;
constexpr UINT UM_ONLY_BASE = WM_APP + 2;
const UINT g_registered = ::RegisterWindowMessageW(L"TavrinFrameworkTestMessage");

class CBaseWnd : public CWnd {
public:
    std::vector<CString> log;
    BOOL CreateTop() { return CreateEx(0, nullptr, L"base", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr); }

protected:
    LRESULT OnAsk(WPARAM, LPARAM) { log.push_back(L"base ask"); return 10; }
    LRESULT OnOnlyBase(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) * 2; }
    void OnTimer(UINT_PTR id) {
        CString s;
        s.Format(L"timer %u", static_cast<unsigned>(id));
        log.push_back(s);
        KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(UM_ASK, &CBaseWnd::OnAsk)
    ON_MESSAGE(UM_ONLY_BASE, &CBaseWnd::OnOnlyBase)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    int sizeCx = -1, sizeCy = -1;
    UINT lastCommand = 0;
    int created = 0;

protected:
    // Declines when wParam is 0: the base class's handler answers instead.
    LRESULT OnAsk(WPARAM w, LPARAM) {
        if (w == 0) {
            Decline();
            return 0;
        }
        log.push_back(L"derived ask");
        return 20;
    }
    LRESULT OnRegistered(WPARAM, LPARAM l) { return l + 1; }
    int OnCreate(LPCREATESTRUCTW cs) {
        ++created;
        return CBaseWnd::OnCreate(cs);
    }
    void OnSize(UINT type, int cx, int cy) {
        sizeCx = cx;
        sizeCy = cy;
        CBaseWnd::OnSize(type, cx, cy);
    }
    void OnRange(UINT id) { lastCommand = id; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(UM_ASK, &CDerivedWnd::OnAsk)
    ON_REGISTERED_MESSAGE(g_registered, &CDerivedWnd::OnRegistered)
    ON_COMMAND_RANGE(500, 510, &CDerivedWnd::OnRange)
END_MESSAGE_MAP()

TEST(MessageMap, ChainsToTheBaseAndLetsAHandlerDecline) {
    CDerivedWnd w;
    ASSERT_TRUE(w.CreateTop());
    EXPECT_EQ(1, w.created);  // bound before WM_CREATE arrived
    EXPECT_EQ(&w, CWnd::FromHandlePermanent(w.m_hWnd));

    EXPECT_EQ(20, w.SendMessage(UM_ASK, 1));
    EXPECT_EQ(10, w.SendMessage(UM_ASK, 0));  // declined: the base map's entry runs
    EXPECT_EQ(14, w.SendMessage(UM_ONLY_BASE, 7));
    EXPECT_EQ(42, w.SendMessage(g_registered, 0, 41));
    EXPECT_EQ(0, w.SendMessage(WM_APP + 99));  // nobody: the default procedure
    ASSERT_EQ(2u, w.log.size());
    EXPECT_STREQ(L"derived ask", w.log[0]);
    EXPECT_STREQ(L"base ask", w.log[1]);

    w.SendMessage(WM_COMMAND, MAKEWPARAM(505, 0));
    EXPECT_EQ(505u, w.lastCommand);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(511, 0));
    EXPECT_EQ(505u, w.lastCommand);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(507, 1));  // an accelerator is the same command
    EXPECT_EQ(507u, w.lastCommand);

    w.MoveWindow(0, 0, 300, 150);
    CRect client;
    w.GetClientRect(client);
    EXPECT_EQ(client.Width(), w.sizeCx);
    EXPECT_EQ(client.Height(), w.sizeCy);

    w.SetTimer(77, 1);
    EXPECT_TRUE(test::PumpUntil([&] { return w.log.size() == 3; }));
    EXPECT_STREQ(L"timer 77", w.log.back());
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_EQ(nullptr, w.m_hWnd);
}

// A self-deleting window, as modeless screens are.
class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~CSelfDeleting() override { *m_deleted = true; }
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

TEST(MessageMap, PostNcDestroyRunsAfterTheWindowIsGone) {
    bool deleted = false;
    auto* w = new CSelfDeleting(&deleted);
    ASSERT_TRUE(w->CreateEx(0, nullptr, L"self", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hwnd = w->m_hWnd;
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

TEST(HandleMap, ForeignWindowsGetTemporaryWrappersAndDetachGivesBackTheProcedure) {
    HWND raw = ::CreateWindowExW(0, L"EDIT", L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(raw));
    CWnd* temp = CWnd::FromHandle(raw);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(temp, CWnd::FromHandle(raw));  // stable while the window lives
    EXPECT_STREQ(L"raw", temp->GetWindowText());

    auto original = ::GetWindowLongPtrW(raw, GWLP_WNDPROC);
    {
        CEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(raw));
        EXPECT_EQ(&edit, CWnd::FromHandle(raw));
        EXPECT_FALSE(CEdit().SubclassWindow(raw));  // one object per window
        edit.SetWindowText(L"bound");
        EXPECT_EQ(raw, edit.Detach());
    }
    EXPECT_TRUE(::IsWindow(raw));  // a detached object leaves the window alone
    EXPECT_EQ(original, ::GetWindowLongPtrW(raw, GWLP_WNDPROC));
    EXPECT_STREQ(L"bound", CWnd::FromHandle(raw)->GetWindowText());
    ::DestroyWindow(raw);
    AfxOnIdle();
}

// Notifications from a control come back to the control when its class handles them itself.
class CReflectingButton : public CButton {
public:
    int clicks = 0;
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }

protected:
    void OnReflectedClick() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnReflectedClick)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    int parentClicks = 0;
    int otherClicks = 0;

protected:
    void OnClick() { ++parentClicks; }
    void OnOther() { ++otherClicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(40, &CParentWnd::OnClick)
    ON_BN_CLICKED(41, &CParentWnd::OnOther)
END_MESSAGE_MAP()

TEST(MessageMap, ReflectsNotificationsAndOwnerDrawingToTheControl) {
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CReflectingButton reflecting;
    CButton plain;
    ASSERT_TRUE(reflecting.Create(L"r", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &parent, 40));
    ASSERT_TRUE(plain.Create(L"p", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &parent, 41));

    EXPECT_TRUE(test::Click(&reflecting));
    EXPECT_EQ(1, reflecting.clicks);
    EXPECT_EQ(0, parent.parentClicks);  // the control took it
    EXPECT_TRUE(test::Click(&plain));
    EXPECT_EQ(1, parent.otherClicks);

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 40;
    dis.hwndItem = reflecting.m_hWnd;
    dis.hDC = ::GetDC(reflecting.m_hWnd);
    int before = reflecting.draws;
    EXPECT_TRUE(parent.SendMessage(WM_DRAWITEM, 40, reinterpret_cast<LPARAM>(&dis)));
    ::ReleaseDC(reflecting.m_hWnd, dis.hDC);
    EXPECT_EQ(before + 1, reflecting.draws);
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, reflecting.m_hWnd);  // children are released with their parent
}

class CThrowingWnd : public CWnd {
protected:
    LRESULT OnBoom(WPARAM, LPARAM) { throw std::runtime_error("boom"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP + 5, &CThrowingWnd::OnBoom)
END_MESSAGE_MAP()

TEST(MessageMap, HandlerExceptionsAreContained) {
    CThrowingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(0, w.SendMessage(WM_APP + 5));
    EXPECT_TRUE(::IsWindow(w.m_hWnd));
}

} // namespace
