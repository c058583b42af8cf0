#include "platform/framework/Framework.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <memory>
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
    LRESULT OnAsk(WPARAM, LPARAM)
    {
        log.push_back(L"base ask");
        return 10;
    }
    LRESULT OnOnlyBase(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) * 2; }
    void OnTimer(UINT_PTR id)
    {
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
    LRESULT OnAsk(WPARAM w, LPARAM)
    {
        if (w == 0) {
            Decline();
            return 0;
        }
        log.push_back(L"derived ask");
        return 20;
    }
    LRESULT OnRegistered(WPARAM, LPARAM l) { return l + 1; }
    int OnCreate(LPCREATESTRUCTW cs)
    {
        ++created;
        return CBaseWnd::OnCreate(cs);
    }
    void OnSize(UINT type, int cx, int cy)
    {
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

// An entry kind as a higher layer defines one: the payload is a heap record that the kind
// unpacks and frees, so the handler only ever sees the typed value.
constexpr UINT UM_SPAN = WM_APP + 3;
struct Span {
    int from, to;
};
struct SpanKind {
    using Sig = void(const Span&);
    template <class O, class F> static LRESULT Call(O* o, F f, UINT, WPARAM w, LPARAM)
    {
        std::unique_ptr<Span> span(reinterpret_cast<Span*>(w));
        if (span)
            (o->*f)(*span);
        return 1;
    }
};
#define ON_SPAN(message, fn) ON_TYPED_MESSAGE(message, SpanKind, fn)

class CSpanWnd : public CBaseWnd {
public:
    std::vector<int> widths;

protected:
    void OnSpan(const Span& s) { widths.push_back(s.to - s.from); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSpanWnd, CBaseWnd)
    ON_SPAN(UM_SPAN, &CSpanWnd::OnSpan)
END_MESSAGE_MAP()

TEST(MessageMap, HigherLayersAddTypedEntryKinds)
{
    CSpanWnd w;
    ASSERT_TRUE(w.CreateTop());
    EXPECT_EQ(w.SendMessage(UM_SPAN, reinterpret_cast<WPARAM>(new Span{3, 10})), 1);
    ::PostMessageW(w.m_hWnd, UM_SPAN, reinterpret_cast<WPARAM>(new Span{0, 4}), 0);
    EXPECT_EQ(w.SendMessage(UM_SPAN, 0), 1); // no record: the kind answers, the handler is not called
    ASSERT_TRUE(test::PumpUntil([&] { return w.widths.size() == 2; }));
    EXPECT_EQ(w.widths, (std::vector<int>{7, 4}));
    // Messages the kind does not name still reach the base's entries.
    EXPECT_EQ(w.SendMessage(UM_ONLY_BASE, 4), 8);
    w.DestroyWindow();
}

// A class template with a map of its own: each instantiation answers with its variant's value and
// still reaches the entries of its base.
struct Short {
    static constexpr LRESULT kAnswer = 3;
};
struct Long {
    static constexpr LRESULT kAnswer = 30;
};
template <class V> class CVariantWnd : public CBaseWnd {
public:
    std::vector<LRESULT> answers;

protected:
    LRESULT OnAsk(WPARAM w, LPARAM)
    {
        if (w == 0) {
            Decline();
            return 0;
        }
        answers.push_back(V::kAnswer);
        return V::kAnswer;
    }
    void OnSpan(const Span& s) { answers.push_back((s.to - s.from) * V::kAnswer); }
    void OnTimer(UINT_PTR id)
    {
        answers.push_back(-static_cast<LRESULT>(id));
        KillTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_TEMPLATE_MESSAGE_MAP(CVariantWnd, V, CBaseWnd)
ON_MESSAGE(UM_ASK, &ThisClass::OnAsk)
ON_SPAN(UM_SPAN, &ThisClass::OnSpan)
ON_WM_TIMER()
END_MESSAGE_MAP
()

    // A template of two parameters, its map in the class body.
    template <class V, int Times>
    class CScaledWnd : public CVariantWnd<V> {
protected:
    LRESULT OnOnlyBase(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) * Times * V::kAnswer; }
    BEGIN_CLASS_MESSAGE_MAP(CScaledWnd, CVariantWnd<V>)
    ON_MESSAGE(UM_ONLY_BASE, &ThisClass::OnOnlyBase)
END_MESSAGE_MAP
()
}
;

TEST(MessageMap, AClassTemplatesEntriesFirePerInstantiation)
{
    CVariantWnd<Short> small;
    CVariantWnd<Long> large;
    ASSERT_TRUE(small.CreateTop());
    ASSERT_TRUE(large.CreateTop());
    EXPECT_EQ(3, small.SendMessage(UM_ASK, 1));
    EXPECT_EQ(30, large.SendMessage(UM_ASK, 1));
    EXPECT_EQ(1, large.SendMessage(UM_SPAN, reinterpret_cast<WPARAM>(new Span{2, 4})));
    EXPECT_EQ(10, small.SendMessage(UM_ASK, 0)); // declined: the base's entry
    EXPECT_EQ(12, large.SendMessage(UM_ONLY_BASE, 6));
    large.SetTimer(9, 1); // the template's own handler, not the base's
    ASSERT_TRUE(test::PumpUntil([&] { return large.answers.size() == 3; }));
    EXPECT_EQ(small.answers, (std::vector<LRESULT>{3}));
    EXPECT_EQ(large.answers, (std::vector<LRESULT>{30, 60, -9}));
    EXPECT_EQ(small.log, (std::vector<CString>{L"base ask"}));
    EXPECT_TRUE(large.log.empty());
    EXPECT_NE(small.GetMessageMap(), large.GetMessageMap());
    small.DestroyWindow();
    large.DestroyWindow();

    CScaledWnd<Long, 2> scaled;
    ASSERT_TRUE(scaled.CreateTop());
    EXPECT_EQ(120, scaled.SendMessage(UM_ONLY_BASE, 2));
    EXPECT_EQ(30, scaled.SendMessage(UM_ASK, 1)); // the template base's entry
    EXPECT_EQ(10, scaled.SendMessage(UM_ASK, 0)); // declined there: the first base's
    scaled.DestroyWindow();
}

// A helper that owns part of a window's handling, chained from the window's map. It declines
// UM_ASK with wParam 0, takes commands 600 to 609 and notices every UM_ONLY_BASE it sees.
class CAskHelper : public CCmdTarget {
public:
    std::vector<CString> seen;
    UINT command = 0;
    UINT notifyId = 0;

protected:
    LRESULT OnAsk(WPARAM w, LPARAM)
    {
        if (w == 0) {
            Decline();
            return 0;
        }
        seen.push_back(L"helper ask");
        return 100 + static_cast<LRESULT>(w);
    }
    LRESULT OnOnlyBase(WPARAM, LPARAM)
    {
        seen.push_back(L"helper base");
        Decline();
        return 0;
    }
    void OnCommand(UINT id) { command = id; }
    void OnClick(NMHDR* header, LRESULT* result)
    {
        notifyId = static_cast<UINT>(header->idFrom);
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAskHelper, CCmdTarget)
    ON_MESSAGE(UM_ASK, &CAskHelper::OnAsk)
    ON_MESSAGE(UM_ONLY_BASE, &CAskHelper::OnOnlyBase)
    ON_COMMAND_RANGE(600, 609, &CAskHelper::OnCommand)
    ON_NOTIFY(NM_CLICK, 70, &CAskHelper::OnClick)
END_MESSAGE_MAP()

struct AskParts {
    CAskHelper helper;
};

class CChainingWnd : public CBaseWnd {
public:
    CAskHelper m_Helper; // before the window's own entries
    AskParts m_Parts;    // after them, reached through a member of a member
    UINT ownCommand = 0;

protected:
    LRESULT OnAsk(WPARAM, LPARAM)
    {
        log.push_back(L"own ask");
        return 1;
    }
    void OnOwnCommand() { ownCommand = 605; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChainingWnd, CBaseWnd)
    ON_CHAIN_MEMBER(m_Helper)
    ON_MESSAGE(UM_ASK, &CChainingWnd::OnAsk)
    ON_COMMAND(605, &CChainingWnd::OnOwnCommand)
    ON_CHAIN_MEMBER(m_Parts.helper)
END_MESSAGE_MAP()

TEST(MessageMap, AChainedMemberSeesTheMessageBeforeTheClassAndCanDecline)
{
    CChainingWnd w;
    ASSERT_TRUE(w.CreateTop());
    EXPECT_EQ(107, w.SendMessage(UM_ASK, 7)); // the first member answers: the class's entry never runs
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(1, w.SendMessage(UM_ASK, 0)); // declined by the member: the class's own entry
    EXPECT_EQ(w.log, (std::vector<CString>{L"own ask"}));
    EXPECT_TRUE(w.m_Parts.helper.seen.empty()); // the class answered before the second chain

    // Both members see what neither takes, in map order; then the base's entry answers.
    EXPECT_EQ(18, w.SendMessage(UM_ONLY_BASE, 9));
    EXPECT_EQ(w.m_Helper.seen, (std::vector<CString>{L"helper ask", L"helper base"}));
    EXPECT_EQ(w.m_Parts.helper.seen, (std::vector<CString>{L"helper base"}));

    // Commands and notifications keep their code and id through the chain.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(603, 0));
    EXPECT_EQ(603u, w.m_Helper.command);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(605, BN_DOUBLECLICKED)); // another code: no entry matches
    EXPECT_EQ(603u, w.m_Helper.command);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(605, 0)); // the member takes it instead of the class's entry
    EXPECT_EQ(605u, w.m_Helper.command);
    EXPECT_EQ(0u, w.ownCommand);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(612, 0)); // nobody's id
    EXPECT_EQ(605u, w.m_Helper.command);
    NMHDR header{nullptr, 70, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(5, w.SendMessage(WM_NOTIFY, 70, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(70u, w.m_Helper.notifyId);
    header.idFrom = 71;
    EXPECT_EQ(0, w.SendMessage(WM_NOTIFY, 71, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(70u, w.m_Helper.notifyId);
    w.DestroyWindow();
}

TEST(MessageMap, ChainsToTheBaseAndLetsAHandlerDecline)
{
    CDerivedWnd w;
    ASSERT_TRUE(w.CreateTop());
    EXPECT_EQ(1, w.created); // bound before WM_CREATE arrived
    EXPECT_EQ(&w, CWnd::FromHandlePermanent(w.m_hWnd));

    EXPECT_EQ(20, w.SendMessage(UM_ASK, 1));
    EXPECT_EQ(10, w.SendMessage(UM_ASK, 0)); // declined: the base map's entry runs
    EXPECT_EQ(14, w.SendMessage(UM_ONLY_BASE, 7));
    EXPECT_EQ(42, w.SendMessage(g_registered, 0, 41));
    EXPECT_EQ(0, w.SendMessage(WM_APP + 99)); // nobody: the default procedure
    ASSERT_EQ(2u, w.log.size());
    EXPECT_STREQ(L"derived ask", w.log[0]);
    EXPECT_STREQ(L"base ask", w.log[1]);

    w.SendMessage(WM_COMMAND, MAKEWPARAM(505, 0));
    EXPECT_EQ(505u, w.lastCommand);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(511, 0));
    EXPECT_EQ(505u, w.lastCommand);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(507, 1)); // an accelerator is the same command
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

TEST(MessageMap, PostNcDestroyRunsAfterTheWindowIsGone)
{
    bool deleted = false;
    auto* w = new CSelfDeleting(&deleted);
    ASSERT_TRUE(w->CreateEx(0, nullptr, L"self", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hwnd = w->m_hWnd;
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
}

TEST(HandleMap, ForeignWindowsGetTemporaryWrappersAndDetachGivesBackTheProcedure)
{
    HWND raw = ::CreateWindowExW(0, L"EDIT", L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(raw));
    CWnd* temp = CWnd::FromHandle(raw);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(temp, CWnd::FromHandle(raw)); // stable while the window lives
    EXPECT_STREQ(L"raw", temp->GetWindowText());

    auto original = ::GetWindowLongPtrW(raw, GWLP_WNDPROC);
    {
        CEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(raw));
        EXPECT_EQ(&edit, CWnd::FromHandle(raw));
        EXPECT_FALSE(CEdit().SubclassWindow(raw)); // one object per window
        edit.SetWindowText(L"bound");
        EXPECT_EQ(raw, edit.Detach());
    }
    EXPECT_TRUE(::IsWindow(raw)); // a detached object leaves the window alone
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

TEST(MessageMap, ReflectsNotificationsAndOwnerDrawingToTheControl)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CReflectingButton reflecting;
    CButton plain;
    ASSERT_TRUE(reflecting.Create(L"r", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &parent, 40));
    ASSERT_TRUE(plain.Create(L"p", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &parent, 41));

    EXPECT_TRUE(test::Click(&reflecting));
    EXPECT_EQ(1, reflecting.clicks);
    EXPECT_EQ(0, parent.parentClicks); // the control took it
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
    EXPECT_EQ(nullptr, reflecting.m_hWnd); // children are released with their parent
}

class CThrowingWnd : public CWnd {
protected:
    LRESULT OnBoom(WPARAM, LPARAM) { throw std::runtime_error("boom"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP + 5, &CThrowingWnd::OnBoom)
END_MESSAGE_MAP()

TEST(MessageMap, HandlerExceptionsAreContained)
{
    CThrowingWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(0, w.SendMessage(WM_APP + 5));
    EXPECT_TRUE(::IsWindow(w.m_hWnd));
}

// WM_NOTIFY by code and id (or id range), and colours: the parent first, then the control itself.
class CColoredStatic : public CStatic {
public:
    CBrush brush{RGB(1, 2, 3)};
    UINT lastKind = 99;

protected:
    HBRUSH CtlColor(CDC* dc, UINT kind)
    {
        lastKind = kind;
        dc->SetTextColor(RGB(200, 0, 0));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColoredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CNotifyHost : public CWnd {
public:
    CBrush editBrush{RGB(9, 9, 9)};
    UINT rangeId = 0;
    int clicks = 0;

protected:
    void OnListClick(NMHDR* header, LRESULT* result)
    {
        ++clicks;
        *result = static_cast<LRESULT>(header->idFrom) + 1000;
    }
    void OnAnyDblClick(UINT id, NMHDR*, LRESULT* result)
    {
        rangeId = id;
        *result = 7;
    }
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
    {
        if (kind == CTLCOLOR_EDIT)
            return editBrush;
        if (kind == CTLCOLOR_BTN) {
            Decline(); // the rest as if this handler were not there
            return nullptr;
        }
        return CWnd::OnCtlColor(dc, wnd, kind); // the control's own colour handler, if it has one
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotifyHost, CWnd)
    ON_NOTIFY(NM_CLICK, 50, &CNotifyHost::OnListClick)
    ON_NOTIFY_RANGE(NM_DBLCLK, 50, 59, &CNotifyHost::OnAnyDblClick)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(MessageMap, NotifyAndColourMessagesReachTheirHandlers)
{
    CNotifyHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), &host, 50));
    CListCtrl other;
    ASSERT_TRUE(other.Create(WS_VISIBLE | LVS_REPORT, CRect(100, 0, 200, 100), &host, 53));
    EXPECT_EQ(1050, test::SendNotify(&list, static_cast<UINT>(NM_CLICK)));
    EXPECT_EQ(0, test::SendNotify(&other, static_cast<UINT>(NM_CLICK))); // another id: nobody
    EXPECT_EQ(1, host.clicks);
    EXPECT_EQ(7, test::SendNotify(&other, static_cast<UINT>(NM_DBLCLK)));
    EXPECT_EQ(53u, host.rangeId);

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 100, 100, 120), &host, 60));
    CColoredStatic label;
    ASSERT_TRUE(label.Create(L"가", WS_VISIBLE, CRect(100, 100, 200, 120), &host, 61));
    CClientDC dc(&label);
    LRESULT editColour =
        host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(edit.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(host.editBrush)), editColour);
    // The parent hands the static's colour on: the control's own reflected handler answers.
    LRESULT staticColour =
        host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(label.brush)), staticColour);
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_STATIC), label.lastKind);
    EXPECT_EQ(RGB(200, 0, 0), ::GetTextColor(dc.m_hDC));
    label.lastKind = 99;
    CButton button;
    ASSERT_TRUE(button.Create(L"b", WS_VISIBLE, CRect(0, 130, 50, 150), &host, 62));
    LRESULT buttonColour =
        host.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_NE(0, buttonColour); // declined: the default procedure's brush
    EXPECT_EQ(99u, label.lastKind);
}

} // namespace
