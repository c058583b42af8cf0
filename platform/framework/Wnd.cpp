#include "platform/framework/App.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Sync.h"
#include "platform/framework/WndInternal.h"
#include "platform/framework/Exception.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {
// The one place that touches CWnd's private binding state.
class CWndAccess {
public:
    static CWnd* NewTemporary(HWND h) { return new CWnd(h, CWnd::TemporaryTag{}); }
    static bool IsTemporary(const CWnd* w) { return w->m_temporary; }
    static WNDPROC& Super(CWnd* w) { return w->m_pfnSuper; }
};
} // namespace fw

using fw::CWndAccess;

namespace {
LRESULT CALLBACK FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The handle map, shared by every module because it lives in this DLL.
struct HandleMap {
    CCriticalSection lock;
    std::unordered_map<HWND, CWnd*> map;
};
HandleMap& Handles()
{
    static HandleMap* m = new HandleMap; // never destroyed: windows may outlive static destruction
    return *m;
}

thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporary;

// The message being handled on this thread, for Default().
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CurrentMessage* previous;
};
thread_local CurrentMessage* t_current = nullptr;
thread_local bool* t_declined = nullptr;
thread_local CWnd* t_creating = nullptr;

void Bind(CWnd* wnd, HWND hwnd)
{
    if (!wnd->Attach(hwnd))
        return;
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc)));
    if (old != &FrameworkWndProc)
        CWndAccess::Super(wnd) = old;
    wnd->PreSubclassWindow();
}

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_creating) {
        CWnd* wnd = t_creating;
        t_creating = nullptr;
        Bind(wnd, reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// After WM_NCDESTROY: the window is gone, the object is free (and may delete itself).
void Release(CWnd* wnd, HWND hwnd)
{
    if (CWnd::FromHandlePermanent(hwnd) != wnd)
        return;
    wnd->Detach();
    wnd->PostNcDestroy();
}

LRESULT CALLBACK FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    CurrentMessage current{message, wParam, lParam, t_current};
    t_current = &current;
    LRESULT result = 0;
    // An exception must not cross the system's frames: it would end the program.
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (const CException& e) {
        CString text = e.GetMessageText();
        AfxReportHandlerException(message, text.IsEmpty() ? CString(L"framework exception") : text);
    } catch (const std::exception& e) {
        AfxReportHandlerException(message, AfxToWide(e.what(), CP_ACP));
    } catch (...) {
        AfxReportHandlerException(message, CString());
    }
    t_current = current.previous;
    if (message == WM_NCDESTROY)
        Release(wnd, hwnd);
    return result;
}

struct DeclineFrame {
    bool declined = false;
    bool* previous;
    DeclineFrame() : previous(t_declined) { t_declined = &declined; }
    ~DeclineFrame() { t_declined = previous; }
};

bool IsCommandLike(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY;
}
bool IsReflectedCommandLike(UINT message)
{
    return message == fw::WM_REFLECT_BASE + WM_COMMAND || message == fw::WM_REFLECT_BASE + WM_NOTIFY;
}
} // namespace

namespace fw::detail {
CreationScope::CreationScope(CWnd* wnd) : m_previous(t_creating)
{
    t_creating = wnd;
    m_hook = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
}
CreationScope::~CreationScope()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    t_creating = m_previous;
}
void PurgeTemporaryWindows()
{
    std::erase_if(t_temporary, [](const auto& e) { return !::IsWindow(e.first); });
}
} // namespace fw::detail

CObject::~CObject() = default;

const fw::MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const fw::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const fw::MessageMap map = {nullptr, entries};
    return &map;
}
const fw::MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::DispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const bool command = IsCommandLike(message);
    const bool reflected = IsReflectedCommandLike(message);
    for (const fw::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const fw::MessageMapEntry* e = map->entries; e && (e->thunk || e->member); ++e) {
            if (e->member) {
                // A chained member answers from its own map, or passes the message on here.
                CCmdTarget* member = e->member(this);
                if (member && member != this && member->DispatchToMap(message, code, id, wParam, lParam, result))
                    return true;
                continue;
            }
            if (e->message != message)
                continue;
            if ((command || reflected) && e->code != code)
                continue;
            if (command && (id < e->id || id > e->lastId))
                continue;
            DeclineFrame frame;
            LRESULT r = e->thunk(this, message, wParam, lParam);
            if (frame.declined)
                continue;
            if (result)
                *result = r;
            return true;
        }
    }
    return false;
}

void CCmdTarget::Decline()
{
    if (t_declined)
        *t_declined = true;
}

const CWnd CWnd::wndTop(HWND_TOP, TemporaryTag{});
const CWnd CWnd::wndBottom(HWND_BOTTOM, TemporaryTag{});
const CWnd CWnd::wndTopMost(HWND_TOPMOST, TemporaryTag{});
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST, TemporaryTag{});

CWnd::CWnd() = default;
CWnd::CWnd(HWND hwnd, TemporaryTag) : m_hWnd(hwnd), m_temporary(true) {}

CWnd::~CWnd()
{
    if (m_temporary || !m_hWnd)
        return;
    if (FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // Another thread's window cannot be destroyed from here; at least the map must not keep us.
        if (m_hWnd)
            Detach();
    }
}

const fw::MessageMap* CWnd::GetThisMessageMap()
{
    static const fw::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const fw::MessageMap map = {&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}
const fw::MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    HandleMap& h = Handles();
    CSingleLock lock(&h.lock, TRUE);
    auto it = h.map.find(hwnd);
    return it == h.map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd))
        return w;
    auto& slot = t_temporary[hwnd];
    if (!slot)
        slot.reset(CWndAccess::NewTemporary(hwnd));
    return slot.get();
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || m_temporary)
        return FALSE;
    HandleMap& h = Handles();
    CSingleLock lock(&h.lock, TRUE);
    if (!h.map.emplace(hwnd, this).second)
        return FALSE;
    // A temporary wrapper handed out earlier stays valid (callers may still hold it); the map
    // answers with this object from now on.
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (!hwnd || m_temporary)
        return nullptr;
    {
        HandleMap& h = Handles();
        CSingleLock lock(&h.lock, TRUE);
        auto it = h.map.find(hwnd);
        if (it != h.map.end() && it->second == this)
            h.map.erase(it);
    }
    // Our procedure without a map entry would leave the window dead: give back the old one.
    if (m_pfnSuper && ::IsWindow(hwnd) &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &FrameworkWndProc)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || !::IsWindow(hwnd))
        return FALSE;
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc)));
    if (old != &FrameworkWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent)
        return FALSE;
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd || m_temporary)
        return FALSE;
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = idOrMenu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className ? className : AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    fw::detail::CreationScope scope(this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    return hwnd != nullptr && m_hWnd == hwnd;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    if (!t_current || !m_hWnd)
        return 0;
    return DefWindowProc(t_current->message, t_current->wParam, t_current->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    if (DispatchToMap(message, 0, 0, wParam, lParam, result))
        return TRUE;

    // What the parent did not handle goes back to the control that sent it (owner drawing, colours).
    HWND child = nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (dis && dis->CtlType != ODT_MENU)
            child = dis->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (mis && mis->CtlType != ODT_MENU)
            child = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        child = reinterpret_cast<HWND>(lParam);
        break;
    default:
        break;
    }
    if (child && child != m_hWnd) {
        CWnd* control = FromHandlePermanent(child);
        if (control && control->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWnd* c = FromHandlePermanent(control);
        LRESULT r = 0;
        if (c && c != this && c->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
            return TRUE;
    } else if (code == 1) {
        code = 0; // an accelerator is the same command as its menu item
    }
    LRESULT r = 0;
    return DispatchToMap(WM_COMMAND, code, id, wParam, lParam, &r);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    CWnd* c = FromHandlePermanent(header->hwndFrom);
    if (c && c != this && c->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    return DispatchToMap(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    return DispatchToMap(fw::WM_REFLECT_BASE + message, code, 0, wParam, lParam, result);
}

bool CWnd::ReflectCurrent(HWND child, LRESULT* result)
{
    if (!t_current || !child || child == m_hWnd)
        return false;
    CWnd* control = FromHandlePermanent(child);
    return control && control->OnChildNotify(t_current->message, t_current->wParam, t_current->lParam, result);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    LRESULT r = 0;
    if (wnd && ReflectCurrent(wnd->m_hWnd, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    LRESULT r = 0;
    if (dis && dis->CtlType != ODT_MENU && ReflectCurrent(dis->hwndItem, &r))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
{
    LRESULT r = 0;
    if (mis && mis->CtlType != ODT_MENU && ReflectCurrent(::GetDlgItem(m_hWnd, id), &r))
        return;
    Default();
}

void CWnd::GetWindowText(CString& text) const
{
    int n = ::GetWindowTextLengthW(m_hWnd);
    if (n <= 0) {
        text.Empty();
        return;
    }
    int got = ::GetWindowTextW(m_hWnd, text.GetBuffer(n + 1), n + 1);
    text.ReleaseBuffer(got < 0 ? 0 : got);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) {
        text.Empty();
        return 0;
    }
    FromHandle(item)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    RECT mine{}, area{};
    ::GetWindowRect(m_hWnd, &mine);
    HWND over = alternateOwner ? alternateOwner->m_hWnd
                               : ((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    const bool child = (GetStyle() & WS_CHILD) != 0;
    RECT work{};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (::GetMonitorInfoW(::MonitorFromWindow(over ? over : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (child) {
        ::GetClientRect(over, &area);
    } else if (over && ::IsWindowVisible(over) && !::IsIconic(over)) {
        ::GetWindowRect(over, &area);
    }
    // A hidden, minimised or empty owner (the program's hidden main window) gives the work area.
    if (!child && ::IsRectEmpty(&area))
        area = work;
    int w = mine.right - mine.left, h = mine.bottom - mine.top;
    int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
    if (!child) {
        // A top-level window never lands off the screen, whatever its owner's place.
        x = std::max<int>(work.left, std::min<int>(x, work.right - w));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CDC* CWnd::GetDC()
{
    HDC hdc = ::GetDC(m_hWnd);
    if (!hdc)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(hdc);
    return dc;
}

CDC* CWnd::GetWindowDC()
{
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (!hdc)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(hdc);
    return dc;
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    int r = ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return r;
}

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type)
{
    return AfxShowMessageBox(m_hWnd, text, caption, type);
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static CCriticalSection lock;
    static std::vector<std::unique_ptr<CString>> names;
    CString name;
    name.Format(L"TavrinWnd:%x:%p:%p:%p", classStyle, cursor, background, icon);
    CSingleLock hold(&lock, TRUE);
    for (auto& n : names)
        if (*n == name)
            return *n;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Global, so windows of any module (the program, a screen library) can be made from it.
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AFX_THIS_MODULE();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        AfxThrowResourceException();
    names.push_back(std::make_unique<CString>(name));
    return *names.back();
}
