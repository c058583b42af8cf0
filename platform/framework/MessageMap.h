#pragma once
// Message-map macros. Each entry names a handler whose signature the compiler checks against the
// message's typed form; a handler of the wrong shape is a compile error, never a silent cast.
//
//   // in the class:              // in the .cpp:
//   DECLARE_MESSAGE_MAP()          BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//                                      ON_WM_TIMER()
//                                      ON_BN_CLICKED(IDC_QUERY, &CMyDlg::OnQuery)
//                                      ON_MESSAGE(UM_REPLY, &CMyDlg::OnReply)
//                                  END_MESSAGE_MAP()
#include <type_traits>

namespace fw::detail {

template <class M> struct MemberTraits;
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Sig = R(A...);
};

// K: how one message kind unpacks wParam/lParam; K::Sig is the handler's required signature.
template <class K, class T, auto F> LRESULT Thunk(::CCmdTarget* target, UINT message, WPARAM w, LPARAM l) {
    using Tr = MemberTraits<decltype(F)>;
    static_assert(std::is_base_of_v<typename Tr::Class, T>, "the handler is not a member of this class");
    static_assert(std::is_same_v<typename Tr::Sig, typename K::Sig>, "the handler has the wrong signature for this entry");
    return K::Call(static_cast<T*>(target), F, message, w, l);
}

inline CWnd* Wnd(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* Wnd(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }
inline UINT Lo(WPARAM w) { return LOWORD(w); }
inline UINT Hi(WPARAM w) { return HIWORD(w); }

#define FW_KIND(name, sig, ...)                                                                    \
    struct name {                                                                                  \
        using Sig = sig;                                                                           \
        template <class O, class F>                                                                \
        static LRESULT Call([[maybe_unused]] O* o, [[maybe_unused]] F f, [[maybe_unused]] UINT m,  \
                            [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) {                \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    };

FW_KIND(KVoid, void(), (o->*f)(); return 0;)
FW_KIND(KCreate, int(LPCREATESTRUCTW), return (o->*f)(reinterpret_cast<LPCREATESTRUCTW>(l));)
FW_KIND(KTimer, void(UINT_PTR), (o->*f)(static_cast<UINT_PTR>(w)); return 0;)
FW_KIND(KEraseBkgnd, BOOL(CDC*), CDC dc; dc.Attach(reinterpret_cast<HDC>(w)); return (o->*f)(&dc);)
FW_KIND(KSize, void(UINT, int, int), (o->*f)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))); return 0;)
FW_KIND(KMove, void(int, int), (o->*f)(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))); return 0;)
FW_KIND(KMinMax, void(MINMAXINFO*), (o->*f)(reinterpret_cast<MINMAXINFO*>(l)); return 0;)
FW_KIND(KCtlColor, HBRUSH(CDC*, CWnd*, UINT),
        CDC dc; dc.Attach(reinterpret_cast<HDC>(w));
        return reinterpret_cast<LRESULT>((o->*f)(&dc, Wnd(l), m - WM_CTLCOLORMSGBOX));)
FW_KIND(KCtlColorReflect, HBRUSH(CDC*, UINT),
        CDC dc; dc.Attach(reinterpret_cast<HDC>(w));
        return reinterpret_cast<LRESULT>((o->*f)(&dc, m - fw::WM_REFLECT_BASE - WM_CTLCOLORMSGBOX));)
FW_KIND(KMouse, void(UINT, CPoint), (o->*f)(static_cast<UINT>(w), CPoint(l)); return 0;)
FW_KIND(KWheel, BOOL(UINT, short, CPoint),
        return (o->*f)(LOWORD(w), static_cast<short>(HIWORD(w)), CPoint(l));)
FW_KIND(KKey, void(UINT, UINT, UINT),
        (o->*f)(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)
FW_KIND(KFocus, void(CWnd*), (o->*f)(Wnd(w)); return 0;)
FW_KIND(KCapture, void(CWnd*), (o->*f)(Wnd(l)); return 0;)
FW_KIND(KSetCursor, BOOL(CWnd*, UINT, UINT), return (o->*f)(Wnd(w), LOWORD(l), HIWORD(l));)
FW_KIND(KScroll, void(UINT, UINT, CScrollBar*),
        (o->*f)(LOWORD(w), static_cast<short>(HIWORD(w)), static_cast<CScrollBar*>(Wnd(l))); return 0;)
FW_KIND(KDlgCode, UINT(), return (o->*f)();)
FW_KIND(KDrawItem, void(int, LPDRAWITEMSTRUCT), (o->*f)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l)); return 0;)
FW_KIND(KMeasureItem, void(int, LPMEASUREITEMSTRUCT), (o->*f)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l)); return 0;)
FW_KIND(KShow, void(BOOL, UINT), (o->*f)(static_cast<BOOL>(w), static_cast<UINT>(l)); return 0;)
FW_KIND(KActivate, void(UINT, CWnd*, BOOL), (o->*f)(LOWORD(w), Wnd(l), HIWORD(w) != 0); return 0;)
FW_KIND(KContextMenu, void(CWnd*, CPoint), (o->*f)(Wnd(w), CPoint(l)); return 0;)
FW_KIND(KHitTest, LRESULT(CPoint), return (o->*f)(CPoint(l));)
FW_KIND(KCopyData, BOOL(CWnd*, COPYDATASTRUCT*), return (o->*f)(Wnd(w), reinterpret_cast<COPYDATASTRUCT*>(l));)
FW_KIND(KSysCommand, void(UINT, LPARAM), (o->*f)(static_cast<UINT>(w), l); return 0;)
FW_KIND(KPosChanged, void(WINDOWPOS*), (o->*f)(reinterpret_cast<WINDOWPOS*>(l)); return 0;)
FW_KIND(KEnable, void(BOOL), (o->*f)(static_cast<BOOL>(w)); return 0;)
FW_KIND(KMessage, LRESULT(WPARAM, LPARAM), return (o->*f)(w, l);)
FW_KIND(KCommandRange, void(UINT), (o->*f)(Lo(w)); return 0;)
FW_KIND(KNotify, void(NMHDR*, LRESULT*), LRESULT r = 0; (o->*f)(reinterpret_cast<NMHDR*>(l), &r); return r;)
FW_KIND(KNotifyRange, void(UINT, NMHDR*, LRESULT*),
        LRESULT r = 0; (o->*f)(static_cast<UINT>(reinterpret_cast<NMHDR*>(l)->idFrom), reinterpret_cast<NMHDR*>(l), &r); return r;)

#undef FW_KIND
} // namespace fw::detail

#define DECLARE_MESSAGE_MAP()                                  \
public:                                                        \
    static const ::fw::MessageMap* GetThisMessageMap();        \
    const ::fw::MessageMap* GetMessageMap() const override;    \
                                                               \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const ::fw::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::fw::MessageMap* theClass::GetThisMessageMap() {                               \
        using ThisClass [[maybe_unused]] = theClass;                                       \
        using TheBaseClass = baseClass;                                                    \
        static const ::fw::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr}};                                              \
        static const ::fw::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                             \
    }

#define FW_ENTRY(msg, code, id, last, kind, fn) \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), \
     &::fw::detail::Thunk<::fw::detail::kind, ThisClass, fn>},
#define FW_MSG(msg, kind, fn) FW_ENTRY(msg, 0, 0, 0, kind, fn)

#define ON_WM_CREATE() FW_MSG(WM_CREATE, KCreate, &ThisClass::OnCreate)
#define ON_WM_DESTROY() FW_MSG(WM_DESTROY, KVoid, &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() FW_MSG(WM_NCDESTROY, KVoid, &ThisClass::OnNcDestroy)
#define ON_WM_CLOSE() FW_MSG(WM_CLOSE, KVoid, &ThisClass::OnClose)
#define ON_WM_TIMER() FW_MSG(WM_TIMER, KTimer, &ThisClass::OnTimer)
#define ON_WM_PAINT() FW_MSG(WM_PAINT, KVoid, &ThisClass::OnPaint)
#define ON_WM_NCPAINT() FW_MSG(WM_NCPAINT, KVoid, &ThisClass::OnNcPaint)
#define ON_WM_ERASEBKGND() FW_MSG(WM_ERASEBKGND, KEraseBkgnd, &ThisClass::OnEraseBkgnd)
#define ON_WM_SIZE() FW_MSG(WM_SIZE, KSize, &ThisClass::OnSize)
#define ON_WM_MOVE() FW_MSG(WM_MOVE, KMove, &ThisClass::OnMove)
#define ON_WM_GETMINMAXINFO() FW_MSG(WM_GETMINMAXINFO, KMinMax, &ThisClass::OnGetMinMaxInfo)
#define ON_WM_CTLCOLOR()                                                        \
    FW_MSG(WM_CTLCOLORMSGBOX, KCtlColor, &ThisClass::OnCtlColor)                \
    FW_MSG(WM_CTLCOLOREDIT, KCtlColor, &ThisClass::OnCtlColor)                  \
    FW_MSG(WM_CTLCOLORLISTBOX, KCtlColor, &ThisClass::OnCtlColor)               \
    FW_MSG(WM_CTLCOLORBTN, KCtlColor, &ThisClass::OnCtlColor)                   \
    FW_MSG(WM_CTLCOLORDLG, KCtlColor, &ThisClass::OnCtlColor)                   \
    FW_MSG(WM_CTLCOLORSCROLLBAR, KCtlColor, &ThisClass::OnCtlColor)             \
    FW_MSG(WM_CTLCOLORSTATIC, KCtlColor, &ThisClass::OnCtlColor)
#define ON_WM_LBUTTONDOWN() FW_MSG(WM_LBUTTONDOWN, KMouse, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_MSG(WM_LBUTTONUP, KMouse, &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_MSG(WM_LBUTTONDBLCLK, KMouse, &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FW_MSG(WM_RBUTTONDOWN, KMouse, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() FW_MSG(WM_RBUTTONUP, KMouse, &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() FW_MSG(WM_RBUTTONDBLCLK, KMouse, &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() FW_MSG(WM_MBUTTONDOWN, KMouse, &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() FW_MSG(WM_MBUTTONUP, KMouse, &ThisClass::OnMButtonUp)
#define ON_WM_MOUSEMOVE() FW_MSG(WM_MOUSEMOVE, KMouse, &ThisClass::OnMouseMove)
#define ON_WM_NCLBUTTONDOWN() FW_MSG(WM_NCLBUTTONDOWN, KMouse, &ThisClass::OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() FW_MSG(WM_NCLBUTTONDBLCLK, KMouse, &ThisClass::OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() FW_MSG(WM_NCMOUSEMOVE, KMouse, &ThisClass::OnNcMouseMove)
#define ON_WM_MOUSEWHEEL() FW_MSG(WM_MOUSEWHEEL, KWheel, &ThisClass::OnMouseWheel)
#define ON_WM_MOUSELEAVE() FW_MSG(WM_MOUSELEAVE, KVoid, &ThisClass::OnMouseLeave)
#define ON_WM_KEYDOWN() FW_MSG(WM_KEYDOWN, KKey, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() FW_MSG(WM_KEYUP, KKey, &ThisClass::OnKeyUp)
#define ON_WM_SYSKEYDOWN() FW_MSG(WM_SYSKEYDOWN, KKey, &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() FW_MSG(WM_SYSKEYUP, KKey, &ThisClass::OnSysKeyUp)
#define ON_WM_CHAR() FW_MSG(WM_CHAR, KKey, &ThisClass::OnChar)
#define ON_WM_SYSCHAR() FW_MSG(WM_SYSCHAR, KKey, &ThisClass::OnSysChar)
#define ON_WM_SETFOCUS() FW_MSG(WM_SETFOCUS, KFocus, &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() FW_MSG(WM_KILLFOCUS, KFocus, &ThisClass::OnKillFocus)
#define ON_WM_SETCURSOR() FW_MSG(WM_SETCURSOR, KSetCursor, &ThisClass::OnSetCursor)
#define ON_WM_HSCROLL() FW_MSG(WM_HSCROLL, KScroll, &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() FW_MSG(WM_VSCROLL, KScroll, &ThisClass::OnVScroll)
#define ON_WM_GETDLGCODE() FW_MSG(WM_GETDLGCODE, KDlgCode, &ThisClass::OnGetDlgCode)
#define ON_WM_DRAWITEM() FW_MSG(WM_DRAWITEM, KDrawItem, &ThisClass::OnDrawItem)
#define ON_WM_MEASUREITEM() FW_MSG(WM_MEASUREITEM, KMeasureItem, &ThisClass::OnMeasureItem)
#define ON_WM_SHOWWINDOW() FW_MSG(WM_SHOWWINDOW, KShow, &ThisClass::OnShowWindow)
#define ON_WM_ACTIVATE() FW_MSG(WM_ACTIVATE, KActivate, &ThisClass::OnActivate)
#define ON_WM_CONTEXTMENU() FW_MSG(WM_CONTEXTMENU, KContextMenu, &ThisClass::OnContextMenu)
#define ON_WM_NCHITTEST() FW_MSG(WM_NCHITTEST, KHitTest, &ThisClass::OnNcHitTest)
#define ON_WM_COPYDATA() FW_MSG(WM_COPYDATA, KCopyData, &ThisClass::OnCopyData)
#define ON_WM_SYSCOMMAND() FW_MSG(WM_SYSCOMMAND, KSysCommand, &ThisClass::OnSysCommand)
#define ON_WM_SYSCOLORCHANGE() FW_MSG(WM_SYSCOLORCHANGE, KVoid, &ThisClass::OnSysColorChange)
#define ON_WM_CAPTURECHANGED() FW_MSG(WM_CAPTURECHANGED, KCapture, &ThisClass::OnCaptureChanged)
#define ON_WM_WINDOWPOSCHANGED() FW_MSG(WM_WINDOWPOSCHANGED, KPosChanged, &ThisClass::OnWindowPosChanged)
#define ON_WM_ENABLE() FW_MSG(WM_ENABLE, KEnable, &ThisClass::OnEnable)

// LRESULT handler(WPARAM, LPARAM) for a private (WM_USER/WM_APP based) or registered message.
#define ON_MESSAGE(message, fn) FW_MSG(message, KMessage, fn)
#define ON_REGISTERED_MESSAGE(messageVariable, fn) FW_MSG(messageVariable, KMessage, fn)

// Commands from menus, accelerators and controls: void handler() or, for ranges, void handler(UINT id).
#define ON_COMMAND(id, fn) FW_ENTRY(WM_COMMAND, 0, id, id, KVoid, fn)
#define ON_COMMAND_RANGE(first, last, fn) FW_ENTRY(WM_COMMAND, 0, first, last, KCommandRange, fn)
#define ON_CONTROL(code, id, fn) FW_ENTRY(WM_COMMAND, code, id, id, KVoid, fn)
#define ON_CONTROL_RANGE(code, first, last, fn) FW_ENTRY(WM_COMMAND, code, first, last, KCommandRange, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// WM_NOTIFY: void handler(NMHDR*, LRESULT* result) or, for ranges, void handler(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn) FW_ENTRY(WM_NOTIFY, code, id, id, KNotify, fn)
#define ON_NOTIFY_RANGE(code, first, last, fn) FW_ENTRY(WM_NOTIFY, code, first, last, KNotifyRange, fn)

// Notifications the parent reflects back to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) FW_ENTRY(::fw::WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, KVoid, fn)
#define ON_NOTIFY_REFLECT(code, fn) FW_ENTRY(::fw::WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, KNotify, fn)
#define ON_WM_CTLCOLOR_REFLECT()                                                                          \
    FW_MSG(::fw::WM_REFLECT_BASE + WM_CTLCOLOREDIT, KCtlColorReflect, &ThisClass::CtlColor)               \
    FW_MSG(::fw::WM_REFLECT_BASE + WM_CTLCOLORLISTBOX, KCtlColorReflect, &ThisClass::CtlColor)            \
    FW_MSG(::fw::WM_REFLECT_BASE + WM_CTLCOLORBTN, KCtlColorReflect, &ThisClass::CtlColor)                \
    FW_MSG(::fw::WM_REFLECT_BASE + WM_CTLCOLORSCROLLBAR, KCtlColorReflect, &ThisClass::CtlColor)          \
    FW_MSG(::fw::WM_REFLECT_BASE + WM_CTLCOLORSTATIC, KCtlColorReflect, &ThisClass::CtlColor)
