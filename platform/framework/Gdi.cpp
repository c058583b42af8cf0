#include "platform/framework/App.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"

#include <algorithm>
#include <unordered_map>

namespace {
// Views handed out by FromHandle: one per handle and thread, dropped at idle once the handle is dead.
thread_local std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> t_gdiViews;
thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> t_dcViews;

template <class T> T* ThreadView(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    auto& slot = t_gdiViews[h];
    if (!slot || !dynamic_cast<T*>(slot.get()))
        slot = std::make_unique<GdiView<T>>(h);
    return static_cast<T*>(slot.get());
}
} // namespace

namespace fw::detail {
void PurgeGdiViews()
{
    std::erase_if(t_gdiViews, [](const auto& e) { return ::GetObjectType(e.first) == 0; });
    std::erase_if(t_dcViews, [](const auto& e) { return ::GetObjectType(e.first) == 0; });
}
} // namespace fw::detail

// A view's own destructor has let go of its handle by the time this runs.
CGdiObject::~CGdiObject()
{
    if (m_hObject)
        ::DeleteObject(m_hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    DeleteObject();
    m_hObject = h;
    return h != nullptr;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ h = Detach();
    return Owns() ? ::DeleteObject(h) : TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}
CPen* CPen::FromHandle(HPEN h)
{
    return ThreadView<CPen>(h);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    return Attach(::CreateHatchBrush(hatch, color));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush(*bitmap));
}
// Deleting a system colour brush is documented as harmless, so it is owned like any other.
BOOL CBrush::CreateSysColorBrush(int index)
{
    return Attach(::GetSysColorBrush(index));
}
CBrush* CBrush::FromHandle(HBRUSH h)
{
    return ThreadView<CBrush>(h);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lf)
{
    return Attach(::CreateFontIndirectW(lf));
}
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCWSTR faceName)
{
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}
BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc)
{
    HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
    lf.lfHeight = -MulDiv(pointSize, ::GetDeviceCaps(hdc, LOGPIXELSY), 720);
    if (!dc)
        ::ReleaseDC(nullptr, hdc);
    return CreateFontIndirect(&lf);
}
CFont* CFont::FromHandle(HFONT h)
{
    return ThreadView<CFont>(h);
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return LoadBitmap(MAKEINTRESOURCEW(id));
}
BOOL CBitmap::LoadBitmap(LPCWSTR name)
{
    HINSTANCE module = nullptr;
    if (!AfxFindResource(name, MAKEINTRESOURCEW(2) /* RT_BITMAP */, &module))
        return FALSE;
    return Attach(::LoadBitmapW(module, name));
}
BOOL CBitmap::LoadFromFile(LPCWSTR path)
{
    return Attach(::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
CSize CBitmap::GetSize() const
{
    BITMAP bm{};
    if (!m_hObject || !GetBitmap(&bm))
        return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}
CBitmap* CBitmap::FromHandle(HBITMAP h)
{
    return ThreadView<CBitmap>(h);
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b)
{
    return Attach(::CreateRectRgn(l, t, r, b));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}
BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b)
{
    return Attach(::CreateEllipticRgn(l, t, r, b));
}
BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
}
BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(points, count, fillMode));
}
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!m_hObject || !a)
        return ERROR;
    return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
}
CRgn* CRgn::FromHandle(HRGN h)
{
    return ThreadView<CRgn>(h);
}

CDC::~CDC()
{
    m_views.clear();
}

BOOL CDC::Attach(HDC h)
{
    m_views.clear();
    m_hDC = h;
    return h != nullptr;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_views.clear();
    return h;
}

CMemoryDC::CMemoryDC(HDC target, const RECT& rect) : m_hTarget(target), m_rect(rect)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    m_bReady = target != nullptr;
    if (target && w > 0 && h > 0) {
        m_hMemory = ::CreateCompatibleDC(target);
        m_hBuffer = m_hMemory ? ::CreateCompatibleBitmap(target, w, h) : nullptr;
        if (m_hBuffer) {
            m_hOld = ::SelectObject(m_hMemory, m_hBuffer);
            ::SetWindowOrgEx(m_hMemory, rect.left, rect.top, nullptr);
        } else if (m_hMemory) {
            ::DeleteDC(m_hMemory);
            m_hMemory = nullptr;
        }
    }
    // No buffer: the drawing goes straight onto the target.
    Attach(m_hMemory ? m_hMemory : target);
}

CMemoryDC::CMemoryDC(HDC compatible, HGDIOBJ selected) : m_hMemory(::CreateCompatibleDC(compatible))
{
    m_bReady = m_hMemory != nullptr;
    if (m_hMemory && selected) {
        m_hOld = ::SelectObject(m_hMemory, selected);
        m_bReady = m_hOld != nullptr;
    }
    Attach(m_hMemory);
}

CMemoryDC::~CMemoryDC()
{
    Detach();
    if (!m_hMemory)
        return;
    if (m_hBuffer)
        ::BitBlt(m_hTarget, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_hMemory,
                 m_rect.left, m_rect.top, SRCCOPY);
    if (m_hOld)
        ::SelectObject(m_hMemory, m_hOld);
    if (m_hBuffer)
        ::DeleteObject(m_hBuffer);
    ::DeleteDC(m_hMemory);
}

CDC* CDC::FromHandle(HDC h)
{
    if (!h)
        return nullptr;
    auto& slot = t_dcViews[h];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->Attach(h);
    }
    return slot.get();
}

template <class T> T* CDC::Remember(HGDIOBJ old)
{
    if (!old)
        return nullptr;
    auto& slot = m_views[old];
    if (!slot || !dynamic_cast<T*>(slot.get()))
        slot = std::make_unique<GdiView<T>>(old);
    return static_cast<T*>(slot.get());
}

CPen* CDC::SelectObject(CPen* pen)
{
    return Remember<CPen>(pen ? ::SelectObject(m_hDC, *pen) : nullptr);
}
CBrush* CDC::SelectObject(CBrush* brush)
{
    return Remember<CBrush>(brush ? ::SelectObject(m_hDC, *brush) : nullptr);
}
CFont* CDC::SelectObject(CFont* font)
{
    return Remember<CFont>(font ? ::SelectObject(m_hDC, *font) : nullptr);
}
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return Remember<CBitmap>(bitmap ? ::SelectObject(m_hDC, *bitmap) : nullptr);
}
int CDC::SelectObject(CRgn* rgn)
{
    return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ stock = ::GetStockObject(index);
    return stock ? Remember<CGdiObject>(::SelectObject(m_hDC, stock)) : nullptr;
}
CFont* CDC::GetCurrentFont()
{
    return Remember<CFont>(::GetCurrentObject(m_hDC, OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap()
{
    return Remember<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE s{0, 0};
    if (text && count > 0)
        ::GetTextExtentPoint32W(m_hDC, text, count, &s);
    return CSize(s);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // ExtTextOut with an opaque rectangle fills without a brush; the old back colour comes back.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT transparent)
{
    return ::TransparentBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, transparent);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}
CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}
CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CKeptMemoryDC::~CKeptMemoryDC()
{
    if (!m_dc)
        return;
    if (m_old)
        ::SelectObject(m_dc, m_old);
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

HDC CKeptMemoryDC::Begin(HDC target, const RECT& rect)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (m_busy || w <= 0 || h <= 0)
        return nullptr;
    if (!m_dc && !(m_dc = ::CreateCompatibleDC(target)))
        return nullptr;
    if (w > m_width || h > m_height) {
        const int gw = std::max(w, m_width), gh = std::max(h, m_height);
        if (static_cast<long long>(gw) * gh > kMaxPixels)
            return nullptr;
        HBITMAP grown = ::CreateCompatibleBitmap(target, gw, gh);
        if (!grown)
            return nullptr;
        HGDIOBJ previous = ::SelectObject(m_dc, grown);
        if (!m_old)
            m_old = previous;
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
        m_bitmap = grown;
        m_width = gw;
        m_height = gh;
    }
    m_saved = ::SaveDC(m_dc);
    ::SetWindowOrgEx(m_dc, rect.left, rect.top, nullptr);
    ::IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom);
    m_busy = true;
    return m_dc;
}

void CKeptMemoryDC::End(HDC target, const RECT& rect)
{
    ::BitBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_dc, rect.left, rect.top,
             SRCCOPY);
    ::RestoreDC(m_dc, m_saved);
    m_busy = false;
}
