#include "updater/SkinProgress.h"

namespace {

constexpr wchar_t kClassName[] = L"TavrinSkinProgress";
constexpr UINT_PTR kRefreshTimer = 1;

void RegisterBarClass()
{
    WNDCLASSW wc{};
    if (::GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc))
        return;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
    wc.lpszClassName = kClassName;
    ::RegisterClassW(&wc);
}

// The skin stretched to the bar's thickness, its width kept.
HBITMAP StretchSkin(HBITMAP skin, int height)
{
    BITMAP bm{};
    if (!skin || !::GetObjectW(skin, sizeof bm, &bm) || bm.bmWidth <= 0 || height <= 0)
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP out = ::CreateCompatibleBitmap(screen, bm.bmWidth, height);
    {
        CMemoryDC src(screen, skin), dst(screen, out);
        dst.SetStretchBltMode(COLORONCOLOR);
        ::StretchBlt(dst, 0, 0, bm.bmWidth, height, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    ::ReleaseDC(nullptr, screen);
    return out;
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinProgress, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSkinProgress::CSkinProgress(CWnd* placeholder, int range, HBITMAP skin)
{
    m_upper = range > 0 ? range : 1;
    if (!placeholder || !placeholder->GetSafeHwnd())
        return;
    RegisterBarClass();
    CRect r;
    placeholder->GetWindowRect(&r);
    HWND parent = ::GetParent(placeholder->GetSafeHwnd());
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    CreateEx(WS_EX_STATICEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE, r, CWnd::FromHandle(parent), 0);
    CRect client;
    GetClientRect(&client);
    m_skin = StretchSkin(skin, client.Height());
    BITMAP bm{};
    if (m_skin && ::GetObjectW(m_skin, sizeof bm, &bm))
        m_slice = bm.bmWidth / kSlices;
    SetTimer(kRefreshTimer, 500);
    Refresh();
}

CSkinProgress::~CSkinProgress()
{
    if (GetSafeHwnd()) {
        KillTimer(kRefreshTimer);
        DestroyWindow();
    }
    if (m_skin)
        ::DeleteObject(m_skin);
}

void CSkinProgress::StepIt()
{
    m_prevPos = m_pos;
    m_pos += m_step;
    if (m_pos > m_upper)
        m_pos = m_upper;
    if (m_pos < m_lower)
        m_pos = m_lower;
    if (m_pos < m_start)
        m_pos = m_start;
    Refresh();
}

int CSkinProgress::DoneEnd(int width, int slice, int pos, int lower, int upper)
{
    if (upper <= lower)
        return slice;
    long long end = slice + static_cast<long long>(pos - lower) * (width - 2 * slice) / (upper - lower);
    return static_cast<int>(end > width - slice ? width - slice : end);
}

void CSkinProgress::Refresh()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int end = DoneEnd(client.Width(), m_slice, m_pos, m_lower, m_upper);
    if (end == m_drawnEnd)
        return;
    m_drawnEnd = end;
    Invalidate(FALSE);
    UpdateWindow();
}

void CSkinProgress::Draw(HDC dc, int width, int height) const
{
    const int a = m_slice;
    if (!m_skin || a <= 0 || width < 2 * a) {
        RECT all{0, 0, width, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        return;
    }
    CMemoryDC src(dc, m_skin);
    auto put = [&](int slice, int x) { ::BitBlt(dc, x, 0, a, height, src, slice * a, 0, SRCCOPY); };
    auto fill = [&](int slice, int from, int to) {
        for (int x = from; x < to; x += a)
            ::BitBlt(dc, x, 0, (to - x < a ? to - x : a), height, src, slice * a, 0, SRCCOPY);
    };
    const int start = DoneEnd(width, a, m_start, m_lower, m_upper);
    const int end = DoneEnd(width, a, m_pos, m_lower, m_upper);
    put(0, 0);
    fill(7, a, width - a);
    put(8, width - a);
    if (end > start) {
        fill(4, start, end);
        put(2, start);
        if (end - a > start)
            put(5, end - a);
        put(1, start - a);
        put(6, end);
        if (end - start > 3 * a)
            put(3, (start + end) / 2 - a / 2);
    }
}

void CSkinProgress::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Composed off screen, so the bar never flickers between its slices.
    CMemoryDC mem(dc, client);
    Draw(mem, client.Width(), client.Height());
}

BOOL CSkinProgress::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinProgress::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimer)
        Refresh();
    else
        Default();
}
