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
//
// An ON_WM_* entry names its handler implicitly (ON_WM_TIMER() means ThisClass::OnTimer), so the
// class must declare that handler itself: one inherited from a base would bind silently to the
// base's default and is a compile error instead.
//
// Entry kinds of higher layers. A layer that posts its own messages with a payload of its own
// gives them a typed entry: a kind type with the handler's signature and the unpacking,
//
//   struct ReplyKind {
//       using Sig = void(const Reply&);                       // what the handler must look like
//       template <class O, class F>
//       static LRESULT Call(O* o, F f, UINT message, WPARAM w, LPARAM l)
//       {
//           Reply reply(w, l);                                // unpack (and own) the payload once
//           (o->*f)(reply);
//           return 0;
//       }
//   };
//   #define ON_REPLY(message, fn) ON_TYPED_MESSAGE(message, ::ReplyKind, fn)
//
// and the compiler checks every handler named in such an entry against Sig, as for the entries
// below.
//
// A class template's map is written in the header, after the class, with the template's one
// type parameter named; the base may be any type, with commas:
//
//   template <class V> class CListOf : public CRowsBase<V, 20> {
//       void OnReply(const Reply&);
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_TEMPLATE_MESSAGE_MAP(CListOf, V, CRowsBase<V, 20>)
//       ON_REPLY(V::kReply, &ThisClass::OnReply)
//   END_MESSAGE_MAP()
//
// A template of several parameters writes its map in the class body instead, naming itself
// without arguments: BEGIN_CLASS_MESSAGE_MAP(CListOf, CRowsBase<V, 20>) ... END_MESSAGE_MAP(),
// in place of DECLARE_MESSAGE_MAP(); what follows it is public.
//
// A chain entry hands every message, at its place in the map, to a member object's own map: a
// helper that owns a part of the screen's handling (a CCmdTarget with a map of its own). Before
// the class's entries it answers first and its handlers can decline to let them run; after them
// it answers what they declined or lack:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_CHAIN_MEMBER(m_Frame)          // m_Frame's map: colours, system commands, ...
//       ON_BN_CLICKED(IDC_QUERY, &CMyDlg::OnQuery)
//   END_MESSAGE_MAP()
#include <type_traits>

namespace fw::detail {

template <class M> struct MemberTraits;
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Sig = R(A...);
};

// K: how one message kind unpacks wParam/lParam; K::Sig is the handler's required signature.
template <class K, class T, auto F> LRESULT Thunk(::CCmdTarget* target, UINT message, WPARAM w, LPARAM l)
{
    using Tr = MemberTraits<decltype(F)>;
    static_assert(std::is_base_of_v<typename Tr::Class, T>, "the handler is not a member of this class");
    static_assert(std::is_same_v<typename Tr::Sig, typename K::Sig>,
                  "the handler has the wrong signature for this entry");
    return K::Call(static_cast<T*>(target), F, message, w, l);
}

// The thunk of an entry whose handler is named implicitly: it must be the class's own.
template <class K, class T, auto F> LRESULT OwnThunk(::CCmdTarget* target, UINT message, WPARAM w, LPARAM l)
{
    static_assert(std::is_same_v<typename MemberTraits<decltype(F)>::Class, T>,
                  "this entry's handler is not declared in this class: declare it here, or drop the entry");
    return Thunk<K, T, F>(target, message, w, l);
}

// The object a chain entry names: it must have a message map of its own.
template <class M>::CCmdTarget* ChainTarget(M& member)
{
    static_assert(std::is_base_of_v<::CCmdTarget, M>,
                  "a chained member needs a message map: derive it from CCmdTarget");
    return &member;
}

inline CWnd* Wnd(WPARAM w)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(w));
}
inline CWnd* Wnd(LPARAM l)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(l));
}
inline UINT Lo(WPARAM w)
{
    return LOWORD(w);
}
inline UINT Hi(WPARAM w)
{
    return HIWORD(w);
}

#define FW_KIND(name, sig, ...)                                                                                        \
    struct name {                                                                                                      \
        using Sig = sig;                                                                                               \
        template <class O, class F>                                                                                    \
        static LRESULT Call([[maybe_unused]] O* o, [[maybe_unused]] F f, [[maybe_unused]] UINT m,                      \
                            [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)                                      \
        {                                                                                                              \
            __VA_ARGS__                                                                                                \
        }                                                                                                              \
    };

FW_KIND(KVoid, void(), (o->*f)(); return 0;)
FW_KIND(KCreate, int(LPCREATESTRUCTW), return (o->*f)(reinterpret_cast<LPCREATESTRUCTW>(l));)
FW_KIND(KTimer, void(UINT_PTR), (o->*f)(static_cast<UINT_PTR>(w)); return 0;)
FW_KIND(KEraseBkgnd, BOOL(CDC*), CDC dc; dc.Attach(reinterpret_cast<HDC>(w)); return (o->*f)(&dc);)
FW_KIND(KSize, void(UINT, int, int),
        (o->*f)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        return 0;)
FW_KIND(KMove, void(int, int), (o->*f)(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))); return 0;)
FW_KIND(KMinMax, void(MINMAXINFO*), (o->*f)(reinterpret_cast<MINMAXINFO*>(l)); return 0;)
FW_KIND(KCtlColor, HBRUSH(CDC*, CWnd*, UINT), CDC dc; dc.Attach(reinterpret_cast<HDC>(w));
        return reinterpret_cast<LRESULT>((o->*f)(&dc, Wnd(l), m - WM_CTLCOLORMSGBOX));)
FW_KIND(KCtlColorReflect, HBRUSH(CDC*, UINT), CDC dc; dc.Attach(reinterpret_cast<HDC>(w));
        return reinterpret_cast<LRESULT>((o->*f)(&dc, m - fw::WM_REFLECT_BASE - WM_CTLCOLORMSGBOX));)
FW_KIND(KMouse, void(UINT, CPoint), (o->*f)(static_cast<UINT>(w), CPoint(l)); return 0;)
FW_KIND(KWheel, BOOL(UINT, short, CPoint), return (o->*f)(LOWORD(w), static_cast<short>(HIWORD(w)), CPoint(l));)
FW_KIND(KKey, void(UINT, UINT, UINT), (o->*f)(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)
FW_KIND(KFocus, void(CWnd*), (o->*f)(Wnd(w)); return 0;)
FW_KIND(KCapture, void(CWnd*), (o->*f)(Wnd(l)); return 0;)
FW_KIND(KSetCursor, BOOL(CWnd*, UINT, UINT), return (o->*f)(Wnd(w), LOWORD(l), HIWORD(l));)
FW_KIND(KScroll, void(UINT, UINT, CScrollBar*),
        (o->*f)(LOWORD(w), static_cast<short>(HIWORD(w)), static_cast<CScrollBar*>(Wnd(l)));
        return 0;)
FW_KIND(KDlgCode, UINT(), return (o->*f)();)
FW_KIND(KDrawItem, void(int, LPDRAWITEMSTRUCT), (o->*f)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
        return 0;)
FW_KIND(KMeasureItem, void(int, LPMEASUREITEMSTRUCT),
        (o->*f)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
        return 0;)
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
FW_KIND(KNotifyRange, void(UINT, NMHDR*, LRESULT*), LRESULT r = 0;
        (o->*f)(static_cast<UINT>(reinterpret_cast<NMHDR*>(l)->idFrom), reinterpret_cast<NMHDR*>(l), &r); return r;)

#undef FW_KIND
} // namespace fw::detail

#define DECLARE_MESSAGE_MAP()                                                                                          \
public:                                                                                                                \
    static const ::fw::MessageMap* GetThisMessageMap();                                                                \
    const ::fw::MessageMap* GetMessageMap() const override;                                                            \
                                                                                                                       \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const ::fw::MessageMap* theClass::GetMessageMap() const                                                            \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const ::fw::MessageMap* theClass::GetThisMessageMap()                                                              \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const ::fw::MessageMapEntry entries[] = {

// The map of a class template, in its header (see the top of this file); END_MESSAGE_MAP closes it.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, T, ...)                                                                   \
    template <class T> const ::fw::MessageMap* theClass<T>::GetMessageMap() const                                      \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    template <class T> const ::fw::MessageMap* theClass<T>::GetThisMessageMap()                                        \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass<T>;                                                                \
        using TheBaseClass = __VA_ARGS__;                                                                              \
        static const ::fw::MessageMapEntry entries[] = {

// The map in the class body (see the top of this file); END_MESSAGE_MAP closes it.
#define BEGIN_CLASS_MESSAGE_MAP(theClass, ...)                                                                         \
public:                                                                                                                \
    const ::fw::MessageMap* GetMessageMap() const override                                                             \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    static const ::fw::MessageMap* GetThisMessageMap()                                                                 \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = __VA_ARGS__;                                                                              \
        static const ::fw::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr, nullptr                                                                                   \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const ::fw::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                                   \
    return &map;                                                                                                       \
    }

#define FW_ENTRY_OF(msg, code, id, last, thunk, kindType, fn)                                                          \
    {static_cast<UINT>(msg),                                                                                           \
     static_cast<UINT>(code),                                                                                          \
     static_cast<UINT>(id),                                                                                            \
     static_cast<UINT>(last),                                                                                          \
     &::fw::detail::thunk<kindType, ThisClass, fn>,                                                                    \
     nullptr},
#define FW_ENTRY(msg, code, id, last, kind, fn) FW_ENTRY_OF(msg, code, id, last, Thunk, ::fw::detail::kind, fn)
#define FW_MSG(msg, kind, fn) FW_ENTRY(msg, 0, 0, 0, kind, fn)
// The ON_WM_* entries: the handler is ThisClass's own.
#define FW_OWN(msg, kind, name) FW_ENTRY_OF(msg, 0, 0, 0, OwnThunk, ::fw::detail::kind, &ThisClass::name)

// Every message, at this place in the map, to the member object's own map first (see the top).
#define ON_CHAIN_MEMBER(member)                                                                                        \
    {0, 0, 0, 0, nullptr, [](::CCmdTarget* owner) -> ::CCmdTarget* {                                                   \
         return ::fw::detail::ChainTarget(static_cast<ThisClass*>(owner)->member);                                     \
     }},

// A message with an entry kind of a higher layer (see the top of this file).
#define ON_TYPED_MESSAGE(message, kindType, fn) FW_ENTRY_OF(message, 0, 0, 0, Thunk, kindType, fn)

#define ON_WM_CREATE() FW_OWN(WM_CREATE, KCreate, OnCreate)
#define ON_WM_DESTROY() FW_OWN(WM_DESTROY, KVoid, OnDestroy)
#define ON_WM_NCDESTROY() FW_OWN(WM_NCDESTROY, KVoid, OnNcDestroy)
#define ON_WM_CLOSE() FW_OWN(WM_CLOSE, KVoid, OnClose)
#define ON_WM_TIMER() FW_OWN(WM_TIMER, KTimer, OnTimer)
#define ON_WM_PAINT() FW_OWN(WM_PAINT, KVoid, OnPaint)
#define ON_WM_NCPAINT() FW_OWN(WM_NCPAINT, KVoid, OnNcPaint)
#define ON_WM_ERASEBKGND() FW_OWN(WM_ERASEBKGND, KEraseBkgnd, OnEraseBkgnd)
#define ON_WM_SIZE() FW_OWN(WM_SIZE, KSize, OnSize)
#define ON_WM_MOVE() FW_OWN(WM_MOVE, KMove, OnMove)
#define ON_WM_GETMINMAXINFO() FW_OWN(WM_GETMINMAXINFO, KMinMax, OnGetMinMaxInfo)
#define ON_WM_CTLCOLOR()                                                                                               \
    FW_OWN(WM_CTLCOLORMSGBOX, KCtlColor, OnCtlColor)                                                                   \
    FW_OWN(WM_CTLCOLOREDIT, KCtlColor, OnCtlColor)                                                                     \
    FW_OWN(WM_CTLCOLORLISTBOX, KCtlColor, OnCtlColor)                                                                  \
    FW_OWN(WM_CTLCOLORBTN, KCtlColor, OnCtlColor)                                                                      \
    FW_OWN(WM_CTLCOLORDLG, KCtlColor, OnCtlColor)                                                                      \
    FW_OWN(WM_CTLCOLORSCROLLBAR, KCtlColor, OnCtlColor)                                                                \
    FW_OWN(WM_CTLCOLORSTATIC, KCtlColor, OnCtlColor)
#define ON_WM_LBUTTONDOWN() FW_OWN(WM_LBUTTONDOWN, KMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_OWN(WM_LBUTTONUP, KMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_OWN(WM_LBUTTONDBLCLK, KMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FW_OWN(WM_RBUTTONDOWN, KMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() FW_OWN(WM_RBUTTONUP, KMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() FW_OWN(WM_RBUTTONDBLCLK, KMouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() FW_OWN(WM_MBUTTONDOWN, KMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() FW_OWN(WM_MBUTTONUP, KMouse, OnMButtonUp)
#define ON_WM_MOUSEMOVE() FW_OWN(WM_MOUSEMOVE, KMouse, OnMouseMove)
#define ON_WM_NCLBUTTONDOWN() FW_OWN(WM_NCLBUTTONDOWN, KMouse, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() FW_OWN(WM_NCLBUTTONDBLCLK, KMouse, OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() FW_OWN(WM_NCMOUSEMOVE, KMouse, OnNcMouseMove)
#define ON_WM_MOUSEWHEEL() FW_OWN(WM_MOUSEWHEEL, KWheel, OnMouseWheel)
#define ON_WM_MOUSELEAVE() FW_OWN(WM_MOUSELEAVE, KVoid, OnMouseLeave)
#define ON_WM_KEYDOWN() FW_OWN(WM_KEYDOWN, KKey, OnKeyDown)
#define ON_WM_KEYUP() FW_OWN(WM_KEYUP, KKey, OnKeyUp)
#define ON_WM_SYSKEYDOWN() FW_OWN(WM_SYSKEYDOWN, KKey, OnSysKeyDown)
#define ON_WM_SYSKEYUP() FW_OWN(WM_SYSKEYUP, KKey, OnSysKeyUp)
#define ON_WM_CHAR() FW_OWN(WM_CHAR, KKey, OnChar)
#define ON_WM_SYSCHAR() FW_OWN(WM_SYSCHAR, KKey, OnSysChar)
#define ON_WM_SETFOCUS() FW_OWN(WM_SETFOCUS, KFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() FW_OWN(WM_KILLFOCUS, KFocus, OnKillFocus)
#define ON_WM_SETCURSOR() FW_OWN(WM_SETCURSOR, KSetCursor, OnSetCursor)
#define ON_WM_HSCROLL() FW_OWN(WM_HSCROLL, KScroll, OnHScroll)
#define ON_WM_VSCROLL() FW_OWN(WM_VSCROLL, KScroll, OnVScroll)
#define ON_WM_GETDLGCODE() FW_OWN(WM_GETDLGCODE, KDlgCode, OnGetDlgCode)
#define ON_WM_DRAWITEM() FW_OWN(WM_DRAWITEM, KDrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() FW_OWN(WM_MEASUREITEM, KMeasureItem, OnMeasureItem)
#define ON_WM_SHOWWINDOW() FW_OWN(WM_SHOWWINDOW, KShow, OnShowWindow)
#define ON_WM_ACTIVATE() FW_OWN(WM_ACTIVATE, KActivate, OnActivate)
#define ON_WM_CONTEXTMENU() FW_OWN(WM_CONTEXTMENU, KContextMenu, OnContextMenu)
#define ON_WM_NCHITTEST() FW_OWN(WM_NCHITTEST, KHitTest, OnNcHitTest)
#define ON_WM_COPYDATA() FW_OWN(WM_COPYDATA, KCopyData, OnCopyData)
#define ON_WM_SYSCOMMAND() FW_OWN(WM_SYSCOMMAND, KSysCommand, OnSysCommand)
#define ON_WM_SYSCOLORCHANGE() FW_OWN(WM_SYSCOLORCHANGE, KVoid, OnSysColorChange)
#define ON_WM_CAPTURECHANGED() FW_OWN(WM_CAPTURECHANGED, KCapture, OnCaptureChanged)
#define ON_WM_WINDOWPOSCHANGED() FW_OWN(WM_WINDOWPOSCHANGED, KPosChanged, OnWindowPosChanged)
#define ON_WM_ENABLE() FW_OWN(WM_ENABLE, KEnable, OnEnable)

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
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    FW_OWN(::fw::WM_REFLECT_BASE + WM_CTLCOLOREDIT, KCtlColorReflect, CtlColor)                                        \
    FW_OWN(::fw::WM_REFLECT_BASE + WM_CTLCOLORLISTBOX, KCtlColorReflect, CtlColor)                                     \
    FW_OWN(::fw::WM_REFLECT_BASE + WM_CTLCOLORBTN, KCtlColorReflect, CtlColor)                                         \
    FW_OWN(::fw::WM_REFLECT_BASE + WM_CTLCOLORSCROLLBAR, KCtlColorReflect, CtlColor)                                   \
    FW_OWN(::fw::WM_REFLECT_BASE + WM_CTLCOLORSTATIC, KCtlColorReflect, CtlColor)
