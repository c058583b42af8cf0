#include "screenbase/common/ResizeDlg.h"

namespace {
// Edges a sizing code moves (left 1, top 2, right 4, bottom 8). A size change without a drag
// (maximise, restore, a program's resize) counts as a drag of the bottom-right corner.
enum : UINT { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
UINT MovedEdges(UINT sizingEdge)
{
    switch (sizingEdge) {
    case WMSZ_LEFT:
        return kLeft;
    case WMSZ_RIGHT:
        return kRight;
    case WMSZ_TOP:
        return kTop;
    case WMSZ_TOPLEFT:
        return kTop | kLeft;
    case WMSZ_TOPRIGHT:
        return kTop | kRight;
    case WMSZ_BOTTOM:
        return kBottom;
    case WMSZ_BOTTOMLEFT:
        return kBottom | kLeft;
    default:
        return kRight | kBottom;
    }
}

// One axis of one entry: the mode chosen for the dragged edge, the working edges, the control's
// current edges (read again by mode 0 when `reread`), and the changes of the client extent.
struct Axis {
    int mode;
    LONG* nearEdge;
    LONG* farEdge;
    LONG currentNear, currentFar;
    bool reread;
    int delta, total, extent, initialExtent;
    double ratio1, ratio2;
};

// Applies one axis; returns false when the entry must not store the result.
bool ApplyAxis(const Axis& a)
{
    LONG& n = *a.nearEdge;
    LONG& f = *a.farEdge;
    switch (a.mode) {
    case RESIZE_NONE:
        if (a.reread) {
            n = a.currentNear;
            f = a.currentFar;
            return false;
        }
        return true;
    case RESIZE_STRETCH:
        f += a.delta;
        return true;
    case RESIZE_MOVE:
        n += a.delta;
        f += a.delta;
        return true;
    case RESIZE_CENTER: {
        LONG size = f - n;
        n = static_cast<LONG>(a.extent * a.ratio1 - size * 0.5);
        f = n + size;
        return true;
    }
    case RESIZE_SCALE:
        if (a.initialExtent != 0) {
            n = static_cast<LONG>(static_cast<double>(a.extent) * n / a.initialExtent);
            f = static_cast<LONG>(static_cast<double>(a.extent) * f / a.initialExtent);
        }
        return false;
    case RESIZE_PROPORTIONAL: {
        LONG farEdge = static_cast<LONG>(n + (f - n) + a.total * a.ratio1 + a.total * a.ratio2);
        n = n + static_cast<LONG>(a.total * a.ratio1);
        f = farEdge;
        return false;
    }
    default:
        return true;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CResizeDlg, CDialog)
    ON_MESSAGE(WM_SIZING, &CResizeDlg::OnSizingMessage)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CResizeDlg::CResizeDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CResizeDlg::~CResizeDlg()
{
    delete m_pGrip;
    if (m_gripBitmap)
        ::DeleteObject(m_gripBitmap);
}

BOOL CResizeDlg::OnInitDialog()
{
    BOOL result = CDialog::OnInitDialog();
    m_sizingEdge = WMSZ_BOTTOMRIGHT;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    m_rcInit = client;
    m_rcLast = client;

    if (!m_gripBitmap)
        m_gripBitmap = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(32766)); // OBM_SIZE
    BITMAP bm{};
    if (m_gripBitmap)
        ::GetObjectW(m_gripBitmap, sizeof bm, &bm);
    if (!m_pGrip)
        m_pGrip = new CStatic;
    if (m_pGrip->Create(L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, bm.bmWidth, bm.bmHeight), this, kGripId)) {
        m_pGrip->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_gripBitmap));
        CRect inner;
        GetClientRect(&inner);
        m_pGrip->SetWindowPos(&wndTop, inner.right - bm.bmWidth, inner.bottom - bm.bmHeight, 0, 0, SWP_NOSIZE);
        AddControl(kGripId, RESIZE_MOVE, RESIZE_MOVE, RESIZE_MOVE, RESIZE_MOVE, 0, -1, -1, -1, -1);
    }
    CRect window;
    GetWindowRect(&window);
    m_minTrackWidth = window.Width();
    m_minTrackHeight = window.Height();
    if (m_pGrip->GetSafeHwnd())
        m_pGrip->ShowWindow(SW_HIDE);
    return result;
}

CRect CResizeDlg::ControlRect(UINT id) const
{
    CRect r;
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!control)
        return r;
    ::GetWindowRect(control, &r);
    ScreenToClient(&r);
    return r;
}

void CResizeDlg::AddControl(UINT id, int leftMode, int rightMode, int topMode, int bottomMode, int flags,
                            double hRatio1, double hRatio2, double vRatio1, double vRatio2)
{
    ResizeEntry e;
    e.id = id;
    e.left = static_cast<unsigned>(leftMode) & 15u;
    e.right = static_cast<unsigned>(rightMode) & 15u;
    e.top = static_cast<unsigned>(topMode) & 15u;
    e.bottom = static_cast<unsigned>(bottomMode) & 15u;
    e.clip = static_cast<unsigned>(flags) & 1u;
    e.repaint = (static_cast<unsigned>(flags) >> 1) & 1u;
    CRect r = ControlRect(id);
    e.rcLeft = r.left;
    e.rcTop = r.top;
    e.rcRight = r.right;
    e.rcBottom = r.bottom;
    e.hRatio1 = hRatio1;
    e.hRatio2 = hRatio2;
    e.vRatio1 = vRatio1;
    e.vRatio2 = vRatio2;

    CRect client;
    GetClientRect(&client);
    auto centreOrScale = [](unsigned m) { return m == RESIZE_CENTER || m == RESIZE_SCALE; };
    if ((centreOrScale(e.left) || centreOrScale(e.right)) && client.Width() != 0)
        e.hRatio1 = (e.rcLeft + e.rcRight) * 0.5 / client.Width();
    if ((centreOrScale(e.top) || centreOrScale(e.bottom)) && client.Height() != 0)
        e.vRatio1 = (e.rcTop + e.rcBottom) * 0.5 / client.Height();

    for (ResizeEntry& existing : m_entries) {
        if (existing.id == id) {
            existing = e;
            return;
        }
    }
    m_entries.push_back(e);
}

void CResizeDlg::AllowSizing(int width, int height)
{
    m_allowWidth = width;
    m_allowHeight = height;
}

void CResizeDlg::HideSizeIcon()
{
    if (m_pGrip && m_pGrip->GetSafeHwnd())
        m_pGrip->ShowWindow(SW_HIDE);
}

int CResizeDlg::UpdateControlRect(UINT id, CRect* rect)
{
    for (ResizeEntry& e : m_entries) {
        if (e.id != id)
            continue;
        CRect r = rect ? *rect : ControlRect(id);
        e.rcLeft = r.left;
        e.rcTop = r.top;
        e.rcRight = r.right;
        e.rcBottom = r.bottom;
        return 0;
    }
    return -1;
}

LRESULT CResizeDlg::OnSizingMessage(WPARAM edge, LPARAM rect)
{
    OnSizing(static_cast<UINT>(edge), reinterpret_cast<LPRECT>(rect));
    return TRUE;
}

void CResizeDlg::OnSizing(UINT edge, LPRECT)
{
    Default();
    m_sizingEdge = edge;
}

void CResizeDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (!m_entries.empty()) {
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        UINT moved = MovedEdges(m_sizingEdge);
        HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_entries.size()));
        for (ResizeEntry& e : m_entries)
            Reposition(batch, e, moved, client);
        if (batch)
            ::EndDeferWindowPos(batch);
        m_rcLast = client;
    }
    m_sizingEdge = 0;
}

void CResizeDlg::Reposition(HDWP& batch, ResizeEntry& e, UINT moved, const CRect& client)
{
    CRect current = ControlRect(e.id);
    CRect work(e.rcLeft, e.rcTop, e.rcRight, e.rcBottom);
    bool store = true;

    int hMode = (moved & kLeft) && e.left != 0 ? static_cast<int>(e.left)
                : (moved & kRight)             ? static_cast<int>(e.right)
                                               : 0;
    Axis h{hMode,
           &work.left,
           &work.right,
           current.left,
           current.right,
           e.left == RESIZE_SCALE || e.left == RESIZE_PROPORTIONAL || e.right == RESIZE_SCALE ||
               e.right == RESIZE_PROPORTIONAL,
           client.Width() - m_rcLast.Width(),
           client.Width() - m_rcInit.Width(),
           client.Width(),
           m_rcInit.Width(),
           e.hRatio1,
           e.hRatio2};
    store = ApplyAxis(h) && store;

    int vMode = (moved & kTop) && e.top != 0 ? static_cast<int>(e.top)
                : (moved & kBottom)          ? static_cast<int>(e.bottom)
                                             : 0;
    Axis v{vMode,
           &work.top,
           &work.bottom,
           current.top,
           current.bottom,
           e.top == RESIZE_SCALE || e.bottom == RESIZE_PROPORTIONAL,
           client.Height() - m_rcLast.Height(),
           client.Height() - m_rcInit.Height(),
           client.Height(),
           m_rcInit.Height(),
           e.vRatio1,
           e.vRatio2};
    store = ApplyAxis(v) && store;

    CRect reference = store ? CRect(e.rcLeft, e.rcTop, e.rcRight, e.rcBottom) : current;
    if (work == reference)
        return;
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(e.id));
    if (control) {
        if (e.repaint)
            ::InvalidateRect(control, nullptr, TRUE);
        if (batch)
            batch = ::DeferWindowPos(batch, control, nullptr, work.left, work.top, work.Width(), work.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (e.repaint) {
            InvalidateRect(&reference, TRUE);
            UpdateWindow();
        }
    }
    if (store) {
        e.rcLeft = work.left;
        e.rcTop = work.top;
        e.rcRight = work.right;
        e.rcBottom = work.bottom;
    }
}

void CResizeDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (!m_pGrip || !m_pGrip->GetSafeHwnd())
        return;
    info->ptMinTrackSize.x = m_minTrackWidth;
    info->ptMinTrackSize.y = m_minTrackHeight;
    if (!m_allowWidth) {
        info->ptMaxSize.x = m_minTrackWidth;
        info->ptMaxTrackSize.x = m_minTrackWidth;
    }
    if (!m_allowHeight) {
        info->ptMaxSize.y = m_minTrackHeight;
        info->ptMaxTrackSize.y = m_minTrackHeight;
    }
}

BOOL CResizeDlg::OnEraseBkgnd(CDC* dc)
{
    if (!(GetStyle() & WS_CLIPCHILDREN)) {
        for (const ResizeEntry& e : m_entries) {
            if (!e.clip)
                continue;
            HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(e.id));
            if (control && ::IsWindowVisible(control))
                ::ExcludeClipRect(*dc, e.rcLeft, e.rcTop, e.rcRight, e.rcBottom);
        }
    }
    CDialog::OnEraseBkgnd(dc);
    return 0;
}
