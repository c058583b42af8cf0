#pragma once
// GDI wrappers. Ownership is part of the type: a CPen, CBrush, CFont, CBitmap or CRgn owns the
// handle it made or took with Attach and deletes it; a GdiView<T> (what SelectObject and
// FromHandle give back) never does. The same for DCs: CDC is a view of a DC it never deletes;
// CMemoryDC, CPaintDC, CClientDC and CWindowDC own theirs and give them back when they go.
#include "platform/framework/String.h"
#include "platform/framework/Types.h"

#include <map>
#include <memory>

class FRAMEWORK_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* out) const { return ::GetObjectW(m_hObject, size, out); }
    bool IsOwning() const { return Owns(); }

    HGDIOBJ m_hObject = nullptr;

protected:
    // True for the owning types; GdiView answers false.
    virtual bool Owns() const { return true; }
};

// A non-owning view of a handle, of the same type the caller selected. Attach makes it view
// another handle; DeleteObject and its destructor only let go.
template <class T> class GdiView final : public T {
public:
    explicit GdiView(HGDIOBJ h) { this->m_hObject = h; }
    ~GdiView() override { this->m_hObject = nullptr; }

protected:
    bool Owns() const override { return false; }
};

class FRAMEWORK_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h);
};

class FRAMEWORK_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH h);
};

class FRAMEWORK_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTW* lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCWSTR faceName);
    // pointSize in tenths of a point, converted for dc (the screen when null).
    BOOL CreatePointFont(int pointSize, LPCWSTR faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONTW* lf) const { return GetObject(sizeof(LOGFONTW), lf); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT h);
};

class FRAMEWORK_API CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id); // from the resource modules
    BOOL LoadBitmap(LPCWSTR name);
    BOOL LoadFromFile(LPCWSTR path); // a .bmp file, as a DIB section
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
    CSize GetSize() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h);
};

class FRAMEWORK_API CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int l, int t, int r, int b);
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // Sets this region to a op b; this must already hold a region (CreateRectRgn(0,0,0,0)).
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL SetRectRgn(int l, int t, int r, int b) { return ::SetRectRgn(*this, l, t, r, b); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN h);
};

// A view of a device context: it never deletes or releases the DC. The owning kinds below
// derive from it.
class FRAMEWORK_API CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC h);
    HDC Detach();
    static CDC* FromHandle(HDC h);

    // Each returns the previously selected object as a view that lives as long as this DC.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* rgn);
    HGDIOBJ SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont();
    CBitmap* GetCurrentBitmap();

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hDC, tm); }

    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutW(m_hDC, x, y, text, text.GetLength()); }
    BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const INT* dx = nullptr)
    {
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
    }
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetTextExtent(LPCWSTR text, int count) const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* pts, int count) { return ::Polyline(m_hDC, pts, count); }
    BOOL Polygon(const POINT* pts, int count) { return ::Polygon(m_hDC, pts, count); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, *brush); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, *brush); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, rop);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    // Copies src leaving out the pixels of colour `transparent` (msimg32).
    BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT transparent);

    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);
    BOOL DPtoLP(LPPOINT pts, int count = 1) const { return ::DPtoLP(m_hDC, pts, count); }
    BOOL LPtoDP(LPPOINT pts, int count = 1) const { return ::LPtoDP(m_hDC, pts, count); }

    HDC m_hDC = nullptr;

private:
    template <class T> T* Remember(HGDIOBJ old);
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> m_views;
};

// A memory DC, deleted with the object. Over a rectangle of a target it is a double buffer:
// drawing, in the target's coordinates, collects in a bitmap of the rectangle's size that the
// destructor copies to the target in one block, so nothing flickers; when no buffer can be
// made it draws on the target itself. Over an object (a bitmap to read or draw into) it is a
// scratch DC holding that object until it goes.
class FRAMEWORK_API CMemoryDC : public CDC {
public:
    CMemoryDC(HDC target, const RECT& rect);
    CMemoryDC(CDC* target, const RECT& rect) : CMemoryDC(target ? target->m_hDC : nullptr, rect) {}
    // Compatible with `compatible` (the screen when null), `selected` selected into it when given.
    explicit CMemoryDC(HDC compatible, HGDIOBJ selected = nullptr);
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // False when the DC or the selection failed (a double buffer that fell back to its target
    // still counts as ready: drawing reaches the target either way).
    explicit operator bool() const { return m_hDC != nullptr && m_bReady; }
    // Whether drawing collects in a buffer (false after a fallback to the target).
    bool IsBuffered() const { return m_hBuffer != nullptr; }
    const RECT& GetRect() const { return m_rect; }

private:
    HDC m_hTarget = nullptr;
    HDC m_hMemory = nullptr;
    HBITMAP m_hBuffer = nullptr;
    HGDIOBJ m_hOld = nullptr;
    RECT m_rect{};
    bool m_bReady = false;
};

// An off-screen buffer kept between paints and grown to the largest area asked for, for a paint
// that comes often (a bitmap made each time costs queries of the display device). An area past
// kMaxPixels gets none (Begin returns null; the caller falls back to a CMemoryDC), so the kept
// bitmap stays small. One paint at a time: Begin while a paint is under way returns null.
class FRAMEWORK_API CKeptMemoryDC {
public:
    static constexpr long long kMaxPixels = 1024 * 1024;

    CKeptMemoryDC() = default;
    CKeptMemoryDC(const CKeptMemoryDC&) = delete;
    CKeptMemoryDC& operator=(const CKeptMemoryDC&) = delete;
    ~CKeptMemoryDC();

    // A memory DC for `rect` of `target` (drawing in the target's coordinates, clipped to the
    // rectangle), or null when none can be had.
    HDC Begin(HDC target, const RECT& rect);
    // Copies `rect` onto the target and leaves the buffer as Begin found it.
    void End(HDC target, const RECT& rect);

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_width = 0, m_height = 0, m_saved = 0;
    bool m_busy = false;
};

class CWnd;

// BeginPaint/EndPaint for a WM_PAINT handler.
class FRAMEWORK_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// GetDC/ReleaseDC of a window's client area.
class FRAMEWORK_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC: the whole window, frame included.
class FRAMEWORK_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
