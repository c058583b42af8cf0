#include "controls/grid/GridSupport.h"

#include <commctrl.h>
#include <windowsx.h>
#undef SubclassWindow // a windowsx.h macro that collides with the framework's CWnd::SubclassWindow

#include <cstring>
#include <stdexcept>

#include "controls/grid/GridCtrl.h"
#include "platform/tamolib/Tamo.h"

// ---------------------------------------------------------------- thousands format

std::wstring FormatThousandsText(const std::wstring& text)
{
    bool negative = !text.empty() && text[0] == L'-';
    std::wstring digits;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i)
        if (text[i] >= L'0' && text[i] <= L'9')
            digits += text[i];
    if (digits.empty())
        return negative ? L"-" : L"";
    NUMBERFMTW fmt{};
    fmt.NumDigits = 0;
    fmt.LeadingZero = 0;
    fmt.Grouping = 3;
    wchar_t dec[] = L".", sep[] = L",";
    fmt.lpDecimalSep = dec;
    fmt.lpThousandSep = sep;
    fmt.NegativeOrder = 0;
    wchar_t buf[40];
    if (!::GetNumberFormatW(LOCALE_USER_DEFAULT, 0, digits.c_str(), &fmt, buf, 40))
        return negative ? L"-" : L""; // does not fit the 40 characters
    return negative ? L"-" + std::wstring(buf) : std::wstring(buf);
}

// ---------------------------------------------------------------- CInPlaceEdit

namespace {
bool g_inEndEdit = false;
constexpr UINT_PTR kEditSubclassId = 8;
constexpr wchar_t kEditProp[] = L"TavrinInPlaceEdit";

std::wstring EditText(HWND edit)
{
    const int len = ::GetWindowTextLengthW(edit);
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    const int copied = ::GetWindowTextW(edit, text.data(), len + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}
} // namespace

CInPlaceEdit::CInPlaceEdit(HWND parent, RECT rect, DWORD style, UINT id, int row, int col, const std::wstring& initText,
                           UINT firstChar)
    : m_hParent(parent), m_nRow(row), m_nColumn(col), m_sInitText(initText), m_Rect(rect)
{
    m_bExitOnArrows = firstChar != VK_LBUTTON;
    DWORD ws = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | style;
    m_hWnd = ::CreateWindowExW(0, L"EDIT", L"", ws, rect.left, rect.top, rect.right - rect.left + 1,
                               rect.bottom - rect.top + 1, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd)
        return; // the owning cell sees no editor; this object is not used again
    ::SetPropW(m_hWnd, kEditProp, this);
    ::SetWindowSubclass(m_hWnd, &CInPlaceEdit::Proc, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0));
    if (font)
        ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SetWindowTextW(m_hWnd, initText.c_str());
    ::SetFocus(m_hWnd);
    switch (firstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
        break;
    case VK_BACK:
        ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
        ::PostMessageW(m_hWnd, WM_CHAR, firstChar, 0);
        break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        ::SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
        break;
    default:
        ::SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
        ::PostMessageW(m_hWnd, firstChar > 127 ? WM_IME_CHAR : WM_CHAR, firstChar, 0);
        break;
    }
    ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

HWND CInPlaceEdit::Open(HWND parent, RECT rect, DWORD style, UINT id, int row, int col, const std::wstring& initText,
                        UINT firstChar)
{
    auto* edit = new CInPlaceEdit(parent, rect, style, id, row, col, initText, firstChar);
    HWND wnd = edit->m_hWnd;
    if (!wnd)
        delete edit; // a live editor deletes itself when its window goes
    return wnd;
}

CInPlaceEdit* CInPlaceEdit::FromHandle(HWND wnd)
{
    return wnd ? static_cast<CInPlaceEdit*>(::GetPropW(wnd, kEditProp)) : nullptr;
}

int CInPlaceEdit::ParentGridId() const
{
    if (CGridCtrl* grid = CGridCtrl::GridFromHandle(m_hParent))
        return grid->GetGridId();
    return ::GetDlgCtrlID(m_hParent);
}

void CInPlaceEdit::EndEdit()
{
    if (g_inEndEdit || !m_hWnd)
        return;
    g_inEndEdit = true;
    std::wstring text = EditText(m_hWnd);

    GRID_DISPINFO info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    info.hdr.code = static_cast<UINT>(GVN_ENDLABELEDIT);
    info.item.row = m_nRow;
    info.item.col = m_nColumn;
    info.item.mask = GVIF_TEXT | GVIF_PARAM;
    info.item.text = text;
    info.item.lParam = m_nLastChar;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    HWND target = owner ? owner : m_hParent;
    HWND self = m_hWnd;
    ::SendMessageW(target, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    if (::IsWindow(self))
        ::SendMessageW(self, WM_CLOSE, 0, 0);
    g_inEndEdit = false;
}

void CInPlaceEdit::FormatThousands()
{
    std::wstring text = EditText(m_hWnd);
    if (text.empty())
        return;
    std::wstring formatted = FormatThousandsText(text);
    ::SetWindowTextW(m_hWnd, formatted.c_str());
    ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(-2), static_cast<LPARAM>(-1));
    ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CInPlaceEdit::Widen()
{
    std::wstring text = EditText(m_hWnd);
    text += L"  ";
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (size.cx <= m_Rect.right - m_Rect.left)
        return;
    RECT client;
    ::GetClientRect(m_hParent, &client);
    m_Rect.right = std::min<LONG>(m_Rect.left + size.cx, client.right);
    ::MoveWindow(m_hWnd, m_Rect.left, m_Rect.top, m_Rect.right - m_Rect.left + 1, m_Rect.bottom - m_Rect.top + 1, TRUE);
}

// True when the character goes on to the edit.
BOOL CInPlaceEdit::OnChar(UINT ch, LPARAM)
{
    if (ch == VK_TAB || ch == VK_RETURN) {
        m_nLastChar = ch;
        ::SetFocus(m_hParent);
        return FALSE;
    }
    if (ch == VK_ESCAPE) {
        ::SetWindowTextW(m_hWnd, m_sInitText.c_str());
        m_nLastChar = ch;
        ::SetFocus(m_hParent);
        return FALSE;
    }
    const gridrules::EditKeyRule* rule = gridrules::FindEditKeyRule(ParentGridId());
    if (!rule)
        return TRUE;
    if (rule->copyOnly)
        return ch == 3; // Ctrl+C
    const bool digit = ch >= L'0' && ch <= L'9';
    if (rule->digitsOnly && !digit && ch != VK_BACK)
        return FALSE;
    if (digit && rule->maxLength > 0 && ::GetWindowTextLengthW(m_hWnd) >= rule->maxLength) {
        if (!rule->restartWhenFull)
            return FALSE;
        ::SetWindowTextW(m_hWnd, L"");
    }
    return TRUE;
}

LRESULT CALLBACK CInPlaceEdit::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CInPlaceEdit*>(data);
    bool handled = false;
    LRESULT r = self->Handle(msg, wp, lp, handled);
    if (handled)
        return r;
    if (msg == WM_NCDESTROY) {
        ::RemoveWindowSubclass(wnd, &CInPlaceEdit::Proc, kEditSubclassId);
        ::RemovePropW(wnd, kEditProp);
        LRESULT res = ::DefSubclassProc(wnd, msg, wp, lp);
        self->m_hWnd = nullptr;
        delete self;
        return res;
    }
    return ::DefSubclassProc(wnd, msg, wp, lp);
}

LRESULT CInPlaceEdit::Handle(UINT msg, WPARAM wp, LPARAM lp, bool& handled)
{
    switch (msg) {
    case WM_GETDLGCODE:
        handled = true;
        return DLGC_WANTALLKEYS;
    case WM_SYSCHAR:
        handled = true;
        return 0;
    case WM_KEYDOWN:
        if (wp == VK_PRIOR || wp == VK_NEXT || wp == VK_LEFT || wp == VK_UP || wp == VK_RIGHT || wp == VK_DOWN) {
            if (m_bExitOnArrows || (::GetKeyState(VK_CONTROL) & 0x8000)) {
                m_nLastChar = static_cast<UINT>(wp);
                ::SetFocus(m_hParent);
                handled = true;
                return 0;
            }
        }
        return 0;
    case WM_KILLFOCUS: {
        LRESULT r = ::DefSubclassProc(m_hWnd, msg, wp, lp);
        handled = true;
        EndEdit();
        return r;
    }
    case WM_CHAR: {
        handled = true;
        if (!OnChar(static_cast<UINT>(wp), lp))
            return 0;
        LRESULT r = ::DefSubclassProc(m_hWnd, msg, wp, lp);
        const gridrules::EditKeyRule* rule = gridrules::FindEditKeyRule(ParentGridId());
        if (rule && rule->thousands)
            FormatThousands();
        else
            Widen();
        return r;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- CTitleTip

namespace {
constexpr wchar_t kTipClass[] = L"ZTitleTip";

// Posts mouse input at a screen point to the window there, as client or as non-client input.
void PostMouseAt(HWND target, POINT screen, UINT clientMsg, WPARAM wp, UINT nonClientMsg)
{
    LRESULT hit = ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTCLIENT) {
        ::ScreenToClient(target, &screen);
        ::PostMessageW(target, clientMsg, wp, MAKELPARAM(screen.x, screen.y));
    } else {
        ::PostMessageW(target, nonClientMsg, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    }
}
} // namespace

CTitleTip::CTitleTip()
{
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    if (!::GetClassInfoW(inst, kTipClass, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = &CTitleTip::Proc;
        wc.hInstance = inst;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
        wc.lpszClassName = kTipClass;
        if (!::RegisterClassW(&wc))
            throw std::runtime_error("title tip window class registration failed");
    }
    m_dwDblClickMsecs = ::GetDoubleClickTime();
}

CTitleTip::~CTitleTip()
{
    DestroyWindow();
}

BOOL CTitleTip::Create(HWND parent)
{
    if (m_bCreated && m_hWnd)
        return TRUE;
    m_hParent = parent;
    m_hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, L"", WS_POPUP | WS_BORDER, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_bCreated = TRUE;
    return TRUE;
}

BOOL CTitleTip::DestroyWindow()
{
    m_bCreated = FALSE;
    if (!m_hWnd)
        return FALSE;
    HWND wnd = m_hWnd;
    m_hWnd = nullptr;
    ::SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    return ::DestroyWindow(wnd);
}

void CTitleTip::Show(RECT titleRect, const std::wstring& text, const RECT* hoverRect, const LOGFONTW* font,
                     COLORREF textColour, COLORREF backColour)
{
    DoShow(titleRect, text, hoverRect, font, textColour, backColour, false);
}

void CTitleTip::ShowAlways(RECT titleRect, const std::wstring& text, const RECT* hoverRect, const LOGFONTW* font,
                           COLORREF textColour, COLORREF backColour)
{
    DoShow(titleRect, text, hoverRect, font, textColour, backColour, true);
}

void CTitleTip::DoShow(RECT titleRect, const std::wstring& text, const RECT* hoverRect, const LOGFONTW* font,
                       COLORREF textColour, COLORREF backColour, bool always)
{
    if (!m_hWnd && !Create(m_hParent))
        return;
    if (::IsRectEmpty(&titleRect) || ::IsWindowVisible(m_hWnd))
        return;
    m_rectHover = hoverRect ? *hoverRect : titleRect;
    m_rectHover.right++;
    m_rectHover.bottom++;
    ::MapWindowPoints(m_hParent, m_hWnd, reinterpret_cast<POINT*>(&m_rectHover), 2);
    if (!::GetFocus())
        return;
    std::wstring shown = L" " + text + L" ";
    HDC dc = ::GetDC(m_hWnd);
    HFONT made = font ? ::CreateFontIndirectW(font) : nullptr;
    HFONT use = made ? made : reinterpret_cast<HFONT>(::SendMessageW(m_hParent, WM_GETFONT, 0, 0));
    HGDIOBJ old = use ? ::SelectObject(dc, use) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    int width = size.cx + tm.tmOverhang;
    if (always || titleRect.left + width > titleRect.right) {
        RECT screen = titleRect;
        ::MapWindowPoints(m_hParent, nullptr, reinterpret_cast<POINT*>(&screen), 2);
        m_rectTitle = {-1, -1, titleRect.right - titleRect.left, titleRect.bottom - titleRect.top + 1};
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, screen.left, screen.top, width, titleRect.bottom - titleRect.top,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        if (backColour != CLR_DEFAULT) {
            HBRUSH b = ::CreateSolidBrush(backColour);
            ::FillRect(dc, &client, b);
            ::DeleteObject(b);
        }
        if (textColour != CLR_DEFAULT)
            ::SetTextColor(dc, textColour);
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutW(dc, 0, 0, shown.c_str(), static_cast<int>(shown.size()));
        ::SetCapture(m_hWnd);
    }
    if (old)
        ::SelectObject(dc, old);
    if (made)
        ::DeleteObject(made);
    ::ReleaseDC(m_hWnd, dc);
}

void CTitleTip::Hide()
{
    if (!m_hWnd)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ShowWindow(m_hWnd, SW_HIDE);
}

// Sends a mouse message at a tip point on to the window beneath the tip.
void CTitleTip::ForwardMouse(UINT msg, WPARAM wp, LPARAM lp, bool dbl)
{
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ::ClientToScreen(m_hWnd, &pt);
    Hide();
    HWND target = ::WindowFromPoint(pt);
    if (!target)
        return;
    if (target == m_hWnd)
        target = m_hParent;
    const UINT clientMsg = dbl && msg == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : msg;
    const UINT nonClientMsg = msg == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                              : msg == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                      : WM_NCMBUTTONDOWN;
    PostMouseAt(target, pt, clientMsg, wp, nonClientMsg);
}

BOOL CTitleTip::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd || msg->hwnd != m_hWnd)
        return FALSE;
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        bool dbl = false;
        if (msg->message == WM_LBUTTONDOWN) {
            DWORD now = ::GetTickCount();
            dbl = m_dwLastLButtonDown != static_cast<DWORD>(-1) && now - m_dwLastLButtonDown <= m_dwDblClickMsecs;
            m_dwLastLButtonDown = now;
        }
        ForwardMouse(msg->message, msg->wParam, msg->lParam, dbl);
        return TRUE;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        ::PostMessageW(m_hParent, msg->message, msg->wParam, msg->lParam);
        return TRUE;
    default:
        if (!::GetFocus()) {
            Hide();
            return TRUE;
        }
        return FALSE;
    }
}

LRESULT CALLBACK CTitleTip::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = reinterpret_cast<CTitleTip*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self && msg == WM_MOUSEMOVE && ::IsWindowVisible(wnd)) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (::PtInRect(&self->m_rectHover, pt))
            return 0;
        self->Hide();
        POINT screen = pt;
        ::ClientToScreen(wnd, &screen);
        HWND target = ::WindowFromPoint(screen);
        if (!target || target == wnd)
            target = self->m_hParent;
        PostMouseAt(target, screen, WM_MOUSEMOVE, wp, WM_NCMOUSEMOVE);
        return 0;
    }
    if (self && (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_KEYDOWN ||
                 msg == WM_SYSKEYDOWN)) {
        // The program's message loop may not offer the tip its messages first: do it here.
        MSG m{wnd, msg, wp, lp, 0, {}};
        if (self->PreTranslateMessage(&m))
            return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

// ---------------------------------------------------------------- data objects

BOOL DataObjectHasText(IDataObject* data)
{
    if (!data)
        return FALSE;
    FORMATETC fmt{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data->QueryGetData(&fmt) == S_OK;
}

BOOL ReadDataObjectText(IDataObject* data, std::wstring& text)
{
    if (!data)
        return FALSE;
    FORMATETC fmt{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&fmt, &medium)))
        return FALSE;
    BOOL ok = FALSE;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        SIZE_T size = ::GlobalSize(medium.hGlobal);
        const char* p = static_cast<const char*>(::GlobalLock(medium.hGlobal));
        if (p) {
            std::string copy;
            try {
                copy.assign(p, size); // never read past the block; the text ends at the first zero
            } catch (const std::bad_alloc&) {
                ::GlobalUnlock(medium.hGlobal);
                ::ReleaseStgMedium(&medium);
                return FALSE;
            }
            ::GlobalUnlock(medium.hGlobal);
            text = CTamo::CharToString(copy.data(), copy.size());
            ok = TRUE;
        }
    }
    ::ReleaseStgMedium(&medium);
    return ok;
}

namespace {

// Enumerator over the one format a data source offers.
class TextFormatEnum : public IEnumFORMATETC {
public:
    explicit TextFormatEnum(ULONG count, ULONG pos = 0) : m_count(count), m_pos(pos) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IEnumFORMATETC) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_ref)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG n = InterlockedDecrement(&m_ref);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG n, FORMATETC* out, ULONG* fetched) override
    {
        ULONG got = 0;
        while (got < n && m_pos < m_count) {
            out[got++] = FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            ++m_pos;
        }
        if (fetched)
            *fetched = got;
        return got == n ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override
    {
        m_pos += n;
        return m_pos <= m_count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_pos = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override
    {
        *out = new TextFormatEnum(m_count, m_pos);
        return S_OK;
    }

private:
    virtual ~TextFormatEnum() = default;
    LONG m_ref = 1;
    ULONG m_count;
    ULONG m_pos;
};

} // namespace

GridDataSource::GridDataSource(HGLOBAL text) : m_hText(text) {}

GridDataSource::~GridDataSource()
{
    if (m_hText)
        ::GlobalFree(m_hText);
}

HRESULT STDMETHODCALLTYPE GridDataSource::QueryInterface(REFIID iid, void** out)
{
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *out = static_cast<IDataObject*>(this);
    } else if (iid == IID_IDropSource) {
        *out = static_cast<IDropSource*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE GridDataSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

ULONG STDMETHODCALLTYPE GridDataSource::Release()
{
    LONG n = InterlockedDecrement(&m_nRef);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT STDMETHODCALLTYPE GridDataSource::QueryGetData(FORMATETC* fmt)
{
    if (!fmt)
        return E_INVALIDARG;
    if (!m_hText || fmt->cfFormat != CF_TEXT || !(fmt->tymed & TYMED_HGLOBAL) || fmt->dwAspect != DVASPECT_CONTENT)
        return DV_E_FORMATETC;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GridDataSource::GetData(FORMATETC* fmt, STGMEDIUM* medium)
{
    if (!fmt || !medium)
        return E_INVALIDARG;
    HRESULT q = QueryGetData(fmt);
    if (q != S_OK)
        return q;
    // Each taker gets its own copy of the block.
    SIZE_T size = ::GlobalSize(m_hText);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (!copy)
        return E_OUTOFMEMORY;
    void* dst = ::GlobalLock(copy);
    const void* src = ::GlobalLock(m_hText);
    if (dst && src)
        memcpy(dst, src, size);
    ::GlobalUnlock(m_hText);
    ::GlobalUnlock(copy);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GridDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE GridDataSource::EnumFormatEtc(DWORD dir, IEnumFORMATETC** out)
{
    if (!out)
        return E_INVALIDARG;
    if (dir != DATADIR_GET) {
        *out = nullptr;
        return E_NOTIMPL;
    }
    *out = new TextFormatEnum(m_hText ? 1 : 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GridDataSource::QueryContinueDrag(BOOL escape, DWORD keyState)
{
    if (escape)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & (MK_LBUTTON | MK_RBUTTON)))
        return DRAGDROP_S_DROP;
    return S_OK;
}

DWORD GridDataSource::DoDragDrop(DWORD allowed)
{
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(static_cast<IDataObject*>(this), static_cast<IDropSource*>(this), allowed, &effect);
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// ---------------------------------------------------------------- CGridDropTarget

namespace {
bool g_inRegister = false;
}

CGridDropTarget::~CGridDropTarget()
{
    Revoke();
}

BOOL CGridDropTarget::Register(CGridCtrl* grid)
{
    if (m_bRegistered || g_inRegister)
        return FALSE;
    g_inRegister = true;
    BOOL ok = FALSE;
    if (grid && grid->GetSafeHwnd() && CGridCtrl::GridFromHandle(grid->GetSafeHwnd()) == grid) {
        m_pGridCtrl = grid;
        ok = SUCCEEDED(::RegisterDragDrop(grid->GetSafeHwnd(), this));
        m_bRegistered = ok;
    }
    g_inRegister = false;
    return ok;
}

void CGridDropTarget::Revoke()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = FALSE;
    if (m_pGridCtrl && m_pGridCtrl->GetSafeHwnd())
        ::RevokeDragDrop(m_pGridCtrl->GetSafeHwnd());
}

DWORD CGridDropTarget::OnDragEnter(HWND wnd, IDataObject* data, DWORD keyState, POINT pt)
{
    if (!m_pGridCtrl || wnd != m_pGridCtrl->GetSafeHwnd())
        return DROPEFFECT_NONE;
    return m_pGridCtrl->HandleDragEnter(data, keyState, pt);
}

DWORD CGridDropTarget::OnDragOver(HWND wnd, IDataObject* data, DWORD keyState, POINT pt)
{
    if (!m_pGridCtrl || wnd != m_pGridCtrl->GetSafeHwnd())
        return DROPEFFECT_NONE;
    return m_pGridCtrl->HandleDragOver(data, keyState, pt);
}

BOOL CGridDropTarget::OnDrop(HWND wnd, IDataObject* data, DWORD effect, POINT pt)
{
    if (!m_pGridCtrl || wnd != m_pGridCtrl->GetSafeHwnd())
        return FALSE;
    return m_pGridCtrl->HandleDrop(data, effect, pt);
}

void CGridDropTarget::OnDragLeave(HWND wnd)
{
    if (m_pGridCtrl && wnd == m_pGridCtrl->GetSafeHwnd())
        m_pGridCtrl->HandleDragLeave();
}

DWORD CGridDropTarget::OnDragScroll(HWND wnd, DWORD keyState, POINT)
{
    if (!m_pGridCtrl || wnd != m_pGridCtrl->GetSafeHwnd())
        return DROPEFFECT_NONE;
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

POINT CGridDropTarget::ToClient(POINTL pt) const
{
    POINT p{pt.x, pt.y};
    if (m_pGridCtrl && m_pGridCtrl->GetSafeHwnd())
        ::ScreenToClient(m_pGridCtrl->GetSafeHwnd(), &p);
    return p;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::QueryInterface(REFIID iid, void** out)
{
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *out = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CGridDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_nRef));
}

ULONG STDMETHODCALLTYPE CGridDropTarget::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&m_nRef));
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect)
{
    if (m_pCurrent)
        m_pCurrent->Release();
    m_pCurrent = data;
    if (m_pCurrent)
        m_pCurrent->AddRef();
    HWND wnd = m_pGridCtrl ? m_pGridCtrl->GetSafeHwnd() : nullptr;
    DWORD e = OnDragEnter(wnd, data, keyState, ToClient(pt));
    if (effect)
        *effect = e & *effect;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragOver(DWORD keyState, POINTL pt, DWORD* effect)
{
    HWND wnd = m_pGridCtrl ? m_pGridCtrl->GetSafeHwnd() : nullptr;
    DWORD e = OnDragOver(wnd, m_pCurrent, keyState, ToClient(pt));
    if (effect)
        *effect = e & *effect;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::DragLeave()
{
    OnDragLeave(m_pGridCtrl ? m_pGridCtrl->GetSafeHwnd() : nullptr);
    if (m_pCurrent) {
        m_pCurrent->Release();
        m_pCurrent = nullptr;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CGridDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect)
{
    HWND wnd = m_pGridCtrl ? m_pGridCtrl->GetSafeHwnd() : nullptr;
    POINT client = ToClient(pt);
    DWORD chosen = OnDragOver(wnd, data, keyState, client);
    if (effect)
        chosen &= *effect;
    BOOL done = chosen != DROPEFFECT_NONE && OnDrop(wnd, data, chosen, client);
    if (effect)
        *effect = done ? chosen : DROPEFFECT_NONE;
    if (m_pCurrent) {
        m_pCurrent->Release();
        m_pCurrent = nullptr;
    }
    return S_OK;
}
