#pragma once
// Test helpers of the control tests: a 32-bit DIB section to paint into and read back, skin
// strips made in memory, and a message pump.

#include "platform/framework/App.h"
#include "platform/framework/Gdi.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>

namespace ctltest {

// A memory DC over a top-down 32-bit DIB of width x height, pixels readable as COLORREF.
class PaintSurface {
public:
    PaintSurface(int width, int height, COLORREF fill = RGB(1, 2, 3)) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_dc.emplace(nullptr, m_bitmap);
        Fill(fill);
    }
    ~PaintSurface()
    {
        m_dc.reset();
        DeleteObject(m_bitmap);
    }
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // Null once the bitmap was taken out.
    HDC dc() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }
    // Takes the bitmap out of the DC, so it can be selected elsewhere (a bitmap lives in one DC
    // at a time); the pixels stay readable.
    HBITMAP Unselect()
    {
        GdiFlush();
        m_dc.reset();
        return m_bitmap;
    }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    COLORREF At(int x, int y) const
    {
        GdiFlush();
        DWORD v = m_bits[y * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    void Set(int x, int y, COLORREF c)
    {
        m_bits[y * m_width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    void Fill(COLORREF c) { FillRect(0, 0, m_width, m_height, c); }
    void FillRect(int left, int top, int right, int bottom, COLORREF c)
    {
        GdiFlush();
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, c);
    }
    // Number of pixels of colour c within [left, right) x [top, bottom).
    int Count(COLORREF c, int left = 0, int top = 0, int right = -1, int bottom = -1) const
    {
        if (right < 0)
            right = m_width;
        if (bottom < 0)
            bottom = m_height;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += At(x, y) == c;
        return n;
    }
    // Bounding box of the pixels of colour c; empty when there are none.
    RECT Bounds(COLORREF c) const
    {
        RECT r{m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) == c) {
                    if (x < r.left)
                        r.left = x;
                    if (y < r.top)
                        r.top = y;
                    if (x + 1 > r.right)
                        r.right = x + 1;
                    if (y + 1 > r.bottom)
                        r.bottom = y + 1;
                }
        return r;
    }

private:
    int m_width, m_height;
    HBITMAP m_bitmap = nullptr;
    DWORD* m_bits = nullptr;
    std::optional<CMemoryDC> m_dc;
};

// A plain framework window to parent the controls under test; it reflects their notifications.
class TestParent : public CWnd {
public:
    TestParent(int width = 400, int height = 300)
    {
        CreateEx(0, AfxRegisterWndClass(0), L"test", WS_POPUP, 0, 0, width, height, nullptr, nullptr);
    }
    ~TestParent() override { DestroyWindow(); }
};

// Dispatches queued messages until done() holds or the time-out passes; true when it held.
inline bool Pump(
    const std::function<bool()>& done = [] { return false; }, DWORD timeoutMs = 2000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // As the program's loop does: the PreTranslateMessage chain first.
            if (AfxPreTranslateMessage(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(1);
    }
}

} // namespace ctltest
