#include "platform/chart/ChartView.h"

#include "platform/chart/ChartFrame.h"
#include "platform/framework/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

namespace chart {

namespace {

constexpr COLORREF kGridColour = RGB(232, 232, 232);
constexpr COLORREF kFrameColour = RGB(160, 160, 160);
constexpr COLORREF kTextColour = RGB(64, 64, 64);
constexpr int kLabelWidth = 80, kLabelHeight = 14;

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

bool Intersects(const RECT& a, const RECT& b)
{
    RECT out;
    return ::IntersectRect(&out, &a, &b) != 0;
}

// The lines and boxes of one colour, drawn in one call each.
struct Strokes {
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    std::vector<RECT> boxes;
    void Line(int x1, int y1, int x2, int y2)
    {
        points.push_back({x1, y1});
        points.push_back({x2, y2});
        counts.push_back(2);
    }
};

// Step of the price grid: 1, 2 or 5 times a power of ten, about every 40 pixels.
double PriceStep(double span, int height)
{
    const double raw = span / std::max(1, height / 40);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

class CChartView final : public IChartView {
public:
    ~CChartView() override
    {
        if (m_hWnd) {
            ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
            ::DestroyWindow(m_hWnd);
        }
        FreeBuffer();
        if (m_hFont)
            ::DeleteObject(m_hFont);
    }

    bool Create(HWND parent, const RECT& rect, int id)
    {
        m_hFont = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"굴림");
        m_hWnd = ::CreateWindowExW(0, kChartViewClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_CLIPSIBLINGS,
                                   rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Module(), this);
        return m_hWnd != nullptr;
    }

    HWND Handle() const override { return m_hWnd; }

    void SetBars(std::vector<Bar> bars) override
    {
        m_Bars = std::move(bars);
        if (m_Bars.size() > static_cast<std::size_t>(kMaxVisibleBars) * 4)
            m_Bars.erase(m_Bars.begin(), m_Bars.end() - kMaxVisibleBars * 4);
        m_nFirst = std::max(0, Count() - m_nVisible);
        Changed();
    }

    void UpdateLastBar(const Bar& bar) override
    {
        if (m_Bars.empty()) {
            AppendBar(bar);
            return;
        }
        const Frame before = Current();
        const double oldClose = m_Bars.back().close;
        m_Bars.back() = bar;
        const Frame after = Current();
        if (!m_hWnd)
            return;
        if (!before.SameScale(after)) {
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return;
        }
        // One region, one call: each invalidation is a trip to the window server under Wine.
        HRGN dirty = ::CreateRectRgnIndirect(&after.priceAxis);
        const auto add = [dirty](const RECT& r) {
            HRGN part = ::CreateRectRgnIndirect(&r);
            ::CombineRgn(dirty, dirty, part, RGN_OR);
            ::DeleteObject(part);
        };
        const int last = Count() - 1;
        if (last >= after.first && last < after.first + after.shown)
            add(after.Column(last));
        for (int y : {after.Y(oldClose), after.Y(bar.close)})
            add(RECT{after.prices.left, y - 2, after.prices.right, y + 3});
        ::InvalidateRgn(m_hWnd, dirty, FALSE);
        ::DeleteObject(dirty);
    }

    void AppendBar(const Bar& bar) override
    {
        const bool following = m_nFirst + std::min(m_nVisible, Count()) >= Count();
        m_Bars.push_back(bar);
        if (m_Bars.size() > static_cast<std::size_t>(kMaxVisibleBars) * 4) {
            m_Bars.erase(m_Bars.begin());
            m_nFirst = std::max(0, m_nFirst - 1);
        }
        if (following)
            m_nFirst = std::max(0, Count() - m_nVisible);
        Changed();
    }

    const std::vector<Bar>& Bars() const override { return m_Bars; }

    void SetStyle(Style style) override
    {
        if (m_Style != style) {
            m_Style = style;
            Changed();
        }
    }
    Style GetStyle() const override { return m_Style; }

    void ShowVolume(bool show) override
    {
        if (m_bVolume != show) {
            m_bVolume = show;
            Changed();
        }
    }
    bool IsVolumeShown() const override { return m_bVolume; }

    void SetVisibleCount(int count) override
    {
        count = std::clamp(count, kMinVisibleBars, kMaxVisibleBars);
        if (count == m_nVisible)
            return;
        // The newest visible bar stays where it is: zooming looks at the same moment.
        const int newest = m_nFirst + std::min(m_nVisible, Count()) - 1;
        m_nVisible = count;
        m_nFirst = std::max(0, newest - std::min(m_nVisible, Count()) + 1);
        m_nFirst = std::min(m_nFirst, std::max(0, Count() - m_nVisible));
        Changed();
    }
    int GetVisibleCount() const override { return m_nVisible; }
    void ZoomIn() override { SetVisibleCount(std::max(kMinVisibleBars, m_nVisible * 2 / 3)); }
    void ZoomOut() override
    {
        const int all = std::max(Count(), kMinVisibleBars);
        if (m_nVisible < all)
            SetVisibleCount(std::min(all, m_nVisible * 3 / 2 + 1));
    }
    void ZoomAll() override { SetVisibleCount(Count()); }

    void SetPriceDecimals(int decimals) override
    {
        decimals = std::clamp(decimals, 0, 6);
        if (decimals != m_nDecimals) {
            m_nDecimals = decimals;
            Changed();
        }
    }
    int GetFirstVisible() const override { return m_nFirst; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_ERASEBKGND:
            return 1; // every pixel comes from the frame's bitmap
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(m_hWnd, &ps);
            Present(dc, ps.rcPaint);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT all;
            ::GetClientRect(m_hWnd, &all);
            Present(reinterpret_cast<HDC>(wParam), all);
            return 0;
        }
        case WM_SIZE:
            FreeBuffer();
            UpdateScrollBar();
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        case WM_HSCROLL:
            OnScroll(LOWORD(wParam));
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
            m_hWnd = nullptr;
            return 0;
        default:
            return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
        }
    }

    HWND m_hWnd = nullptr;

private:
    int Count() const { return static_cast<int>(m_Bars.size()); }

    Frame Current() const
    {
        RECT client{0, 0, 0, 0};
        if (m_hWnd)
            ::GetClientRect(m_hWnd, &client);
        return MakeFrame(client, m_Bars, m_nFirst, m_nVisible, m_bVolume);
    }

    void Changed()
    {
        if (!m_hWnd)
            return;
        UpdateScrollBar();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }

    void UpdateScrollBar()
    {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
        si.nMax = std::max(0, Count() - 1);
        si.nPage = static_cast<UINT>(std::min(m_nVisible, std::max(Count(), 1)));
        si.nPos = m_nFirst;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }

    void OnScroll(int code)
    {
        const int page = std::max(1, std::min(m_nVisible, Count()) - 1);
        int first = m_nFirst;
        switch (code) {
        case SB_LINELEFT:
            first -= 1;
            break;
        case SB_LINERIGHT:
            first += 1;
            break;
        case SB_PAGELEFT:
            first -= page;
            break;
        case SB_PAGERIGHT:
            first += page;
            break;
        case SB_LEFT:
            first = 0;
            break;
        case SB_RIGHT:
            first = Count();
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            ::GetScrollInfo(m_hWnd, SB_HORZ, &si);
            first = si.nTrackPos;
            break;
        }
        default:
            return;
        }
        first = std::clamp(first, 0, std::max(0, Count() - m_nVisible));
        if (first != m_nFirst) {
            m_nFirst = first;
            Changed();
        }
    }

    void FreeBuffer()
    {
        m_pBuffer.reset(); // before the bitmap it holds
        if (m_hBitmap) {
            ::DeleteObject(m_hBitmap);
            m_hBitmap = nullptr;
        }
    }

    // The frame is drawn into the memory bitmap, clipped to what needs it, and goes out in one
    // BitBlt: the window never shows a half-drawn frame. The bitmap is kept between paints.
    void Present(HDC target, const RECT& area)
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        if (Width(client) <= 0 || client.bottom <= 0)
            return;
        if (!m_pBuffer || m_BufferSize.cx != client.right || m_BufferSize.cy != client.bottom) {
            FreeBuffer();
            m_hBitmap = ::CreateCompatibleBitmap(target, client.right, client.bottom);
            if (m_hBitmap)
                m_pBuffer = std::make_unique<CMemoryDC>(target, m_hBitmap);
            if (!m_pBuffer || !*m_pBuffer) {
                FreeBuffer();
                return;
            }
            m_BufferSize = {client.right, client.bottom};
        }
        HDC memory = *m_pBuffer;
        const int saved = ::SaveDC(memory);
        ::IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
        Draw(memory, MakeFrame(client, m_Bars, m_nFirst, m_nVisible, m_bVolume), area);
        ::RestoreDC(memory, saved);
        ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left,
                 area.top, SRCCOPY);
    }

    void Fill(HDC dc, const RECT& r, COLORREF colour) const
    {
        ::SetDCBrushColor(dc, colour);
        ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    }

    void Stroke(HDC dc, COLORREF colour, const Strokes& s) const
    {
        if (!s.counts.empty()) {
            ::SelectObject(dc, ::GetStockObject(DC_PEN));
            ::SetDCPenColor(dc, colour);
            ::PolyPolyline(dc, s.points.data(), s.counts.data(), static_cast<DWORD>(s.counts.size()));
        }
        if (!s.boxes.empty()) {
            ::SetDCBrushColor(dc, colour);
            HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
            for (const RECT& r : s.boxes)
                ::FillRect(dc, &r, brush);
        }
    }

    // Text is the dearest thing drawn: a label outside the repainted part is not drawn at all.
    void Text(HDC dc, int x, int y, const wchar_t* text, UINT align, const RECT& area) const
    {
        const int left = (align & TA_CENTER) == TA_CENTER ? x - kLabelWidth / 2 : x;
        const RECT box{left, y, left + kLabelWidth, y + kLabelHeight};
        if (!Intersects(box, area))
            return;
        ::SetTextAlign(dc, align);
        ::TextOutW(dc, x, y, text, static_cast<int>(std::wcslen(text)));
    }

    void Draw(HDC dc, const Frame& f, const RECT& area) const
    {
        Fill(dc, f.client, kBackColour);
        ::SelectObject(dc, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kTextColour);
        DrawPriceGrid(dc, f, area);
        // The last-price line lies behind the bars, its price box on the axis above all.
        DrawLastPrice(dc, f, area, false);
        DrawBars(dc, f, area);
        DrawTimeAxis(dc, f, area);
        DrawLastPrice(dc, f, area, true);
        Strokes frame;
        for (const RECT& r : {f.prices, f.volumes}) {
            if (r.bottom <= r.top)
                continue;
            frame.Line(r.left, r.top, r.right, r.top);
            frame.Line(r.left, r.bottom - 1, r.right, r.bottom - 1);
            frame.Line(r.right, r.top, r.right, r.bottom);
        }
        Stroke(dc, kFrameColour, frame);
    }

    void DrawPriceGrid(HDC dc, const Frame& f, const RECT& area) const
    {
        const int height = f.prices.bottom - f.prices.top;
        if (height <= 0)
            return;
        const double step = PriceStep(f.high - f.low, height);
        if (!(step > 0) || (f.high - f.low) / step > 200)
            return;
        Strokes grid;
        wchar_t text[32];
        for (double p = std::ceil(f.low / step) * step; p <= f.high; p += step) {
            const int y = f.Y(p);
            grid.Line(f.prices.left, y, f.prices.right, y);
            std::swprintf(text, 32, L"%.*f", m_nDecimals, p);
            Text(dc, f.priceAxis.left + 4, y - 6, text, TA_LEFT | TA_TOP, area);
        }
        Stroke(dc, kGridColour, grid);
    }

    void DrawBars(HDC dc, const Frame& f, const RECT& area) const
    {
        std::map<COLORREF, Strokes> byColour;
        const int tick = f.slot >= 3 ? std::max(1, static_cast<int>(f.slot * 0.3)) : 0;
        const int body = f.slot >= 3 ? std::max(1, static_cast<int>(f.slot * 0.35)) : 0;
        for (int i = f.first; i < f.first + f.shown; ++i) {
            if (!Intersects(f.Column(i), area))
                continue;
            const Bar& b = m_Bars[static_cast<std::size_t>(i)];
            Strokes& s = byColour[BarColour(b)];
            const int x = f.X(i);
            const int yHigh = f.Y(b.high), yLow = f.Y(b.low), yOpen = f.Y(b.open), yClose = f.Y(b.close);
            s.Line(x, yHigh, x, yLow + 1);
            if (m_Style == Style::Bars) {
                if (tick) {
                    s.Line(x - tick, yOpen, x, yOpen);
                    s.Line(x, yClose, x + tick + 1, yClose);
                }
            } else if (yOpen == yClose) {
                s.Line(x - body, yOpen, x + body + 1, yOpen);
            } else {
                s.boxes.push_back({x - body, std::min(yOpen, yClose), x + body + 1, std::max(yOpen, yClose) + 1});
            }
            if (f.volumes.bottom > f.volumes.top && b.volume > 0)
                s.boxes.push_back({x - body, f.VolumeY(b.volume), x + body + 1, f.volumes.bottom - 1});
        }
        for (const auto& [colour, strokes] : byColour)
            Stroke(dc, colour, strokes);
    }

    void DrawTimeAxis(HDC dc, const Frame& f, const RECT& area) const
    {
        if (f.shown == 0)
            return;
        const int every = std::max(1, static_cast<int>(std::ceil(56 / f.slot)));
        Strokes ticks;
        wchar_t text[8];
        for (int i = f.first + f.shown - 1; i >= f.first; i -= every) {
            const Bar& b = m_Bars[static_cast<std::size_t>(i)];
            const int x = f.X(i);
            ticks.Line(x, f.timeAxis.top, x, f.timeAxis.top + 3);
            std::swprintf(text, 8, L"%02u:%02u", (b.time / 100) % 100, b.time % 100);
            if (x - 16 >= f.timeAxis.left)
                Text(dc, x, f.timeAxis.top + 3, text, TA_CENTER | TA_TOP, area);
        }
        Stroke(dc, kFrameColour, ticks);
    }

    void DrawLastPrice(HDC dc, const Frame& f, const RECT& area, bool box) const
    {
        if (m_Bars.empty() || !std::isfinite(m_Bars.back().close))
            return;
        const Bar& last = m_Bars.back();
        const int y = f.Y(last.close);
        if (y < f.prices.top || y >= f.prices.bottom)
            return;
        if (!box) {
            Strokes line;
            line.Line(f.prices.left, y, f.prices.right, y);
            Stroke(dc, kLastPriceColour, line);
            return;
        }
        const RECT label{f.priceAxis.left + 1, y - 7, f.priceAxis.right, y + 7};
        Fill(dc, label, BarColour(last));
        wchar_t text[32];
        std::swprintf(text, 32, L"%.*f", m_nDecimals, last.close);
        ::SetTextColor(dc, RGB(255, 255, 255));
        Text(dc, f.priceAxis.left + 4, y - 6, text, TA_LEFT | TA_TOP, area);
        ::SetTextColor(dc, kTextColour);
    }

    std::vector<Bar> m_Bars;
    Style m_Style = Style::Candles;
    bool m_bVolume = true;
    int m_nVisible = kDefaultVisibleBars;
    int m_nFirst = 0;
    int m_nDecimals = 2;
    HFONT m_hFont = nullptr;
    std::unique_ptr<CMemoryDC> m_pBuffer;
    HBITMAP m_hBitmap = nullptr;
    SIZE m_BufferSize{0, 0};
};

LRESULT CALLBACK ViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = reinterpret_cast<CChartView*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (!view && message == WM_NCCREATE) {
        view = static_cast<CChartView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        view->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    return view ? view->OnMessage(message, wParam, lParam) : ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

bool RegisterChartViewClass()
{
    if (IsChartViewRegistered())
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = Module();
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_CROSS));
    wc.lpszClassName = kChartViewClass;
    return ::RegisterClassExW(&wc) != 0;
}

bool IsChartViewRegistered()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    return ::GetClassInfoExW(Module(), kChartViewClass, &wc) != 0;
}

void UnregisterChartViewClass()
{
    ::UnregisterClassW(kChartViewClass, Module());
}

std::unique_ptr<IChartView> CreateChartView(HWND parent, const RECT& rect, int id)
{
    if (!IsChartViewRegistered())
        return nullptr;
    auto view = std::make_unique<CChartView>();
    if (!view->Create(parent, rect, id))
        return nullptr;
    return view;
}

} // namespace chart
