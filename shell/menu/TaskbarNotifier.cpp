#include "shell/menu/TaskbarNotifier.h"

#include "controls/skin/SkinRegion.h"

namespace {
constexpr UINT_PTR kAppearTimer = 1;
constexpr UINT_PTR kStayTimer = 2;
constexpr UINT_PTR kHideTimer = 3;
constexpr UINT kTextFlags = DT_WORDBREAK | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
} // namespace

BEGIN_MESSAGE_MAP(CTaskbarNotifier, CWnd)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEHOVER, &CTaskbarNotifier::OnMouseHover)
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CTaskbarNotifier::CTaskbarNotifier()
{
    for (int i = 0; i < 5; ++i)
        m_rcLines[i] = CRect(70, 27 + 16 * i, 160, 47 + 16 * i);
}

CTaskbarNotifier::~CTaskbarNotifier()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTaskbarNotifier::Create(CWnd* parent)
{
    m_pParent = parent;
    m_hHand = ::LoadCursorW(nullptr, IDC_HAND);
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
    return CreateEx(0, cls, L"", WS_POPUP, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr, nullptr);
}

void CTaskbarNotifier::CreateFonts()
{
    m_fontNormal.DeleteObject();
    m_fontHover.DeleteObject();
    m_fontNormal.CreatePointFont(90, L"Arial");
    LOGFONTW lf{};
    m_fontNormal.GetLogFont(&lf);
    m_fontNormal.DeleteObject();
    lf.lfWeight = 400;
    lf.lfItalic = FALSE;
    lf.lfUnderline = FALSE;
    // Fill texts are Korean: ask for a face that has Hangul where Arial has none.
    lf.lfCharSet = HANGUL_CHARSET;
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontHover.CreateFontIndirect(&lf);
}

BOOL CTaskbarNotifier::SetSkin(UINT bitmapId)
{
    CBitmap next;
    if (!next.LoadBitmap(bitmapId))
        return FALSE;
    m_skin.DeleteObject();
    m_skin.Attach(next.Detach());
    const CSize size = m_skin.GetSize();
    m_nSkinWidth = size.cx;
    m_nSkinHeight = size.cy;
    m_rcTitle = CRect(0, 0, m_nSkinWidth, m_nSkinHeight);
    return TRUE;
}

void CTaskbarNotifier::SetTextLines(const CString lines[5])
{
    for (int i = 0; i < 5; ++i)
        m_strLines[i] = lines[i];
}

void CTaskbarNotifier::MoveTo(int x, int y)
{
    m_ptCurrent = CPoint(x, y);
    SetWindowPos(nullptr, x, y, m_nSkinWidth, m_nSkinHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint CTaskbarNotifier::ShownPlace() const
{
    switch (m_nPlacement) {
    case 1:
    case 3:
        return CPoint(m_ptStart.x, m_work.top);
    case 5:
        return m_ptStart;
    default:
        return CPoint(m_ptStart.x, m_work.bottom - m_nSkinHeight);
    }
}

void CTaskbarNotifier::Show(const CString& title, int stayMs, int corner)
{
    m_strTitle = title;
    m_nShowMs = 100;
    m_nStayMs = stayMs;
    m_nHideMs = 100;

    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    m_work = {work.left, work.top, work.right, work.bottom};
    const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenH = ::GetSystemMetrics(SM_CYSCREEN);

    switch (m_nState) {
    case Hidden: {
        const menu::NotifierPlacement p =
            menu::PlaceNotifier(m_work, screenW, screenH, corner, m_nSkinWidth, m_nSkinHeight);
        m_nPlacement = p.placement;
        m_nShowDelay = p.stepDelay;
        m_nHideDelay = p.stepDelay;
        m_ptStart = CPoint(p.startX, p.startY);
        ShowWindow(SW_SHOWNOACTIVATE);
        MoveTo(m_ptStart.x, m_ptStart.y);
        if (m_nPlacement == 5) {
            m_nState = Waiting;
            SetTimer(kStayTimer, static_cast<UINT>(m_nStayMs));
        } else {
            m_nState = Appearing;
            SetTimer(kAppearTimer, static_cast<UINT>(m_nShowDelay > 0 ? m_nShowDelay : 1));
        }
        break;
    }
    case Appearing:
        break;
    case Waiting:
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        KillTimer(kStayTimer);
        SetTimer(kStayTimer, static_cast<UINT>(m_nStayMs));
        break;
    case Disappearing: {
        KillTimer(kHideTimer);
        SetTimer(kStayTimer, static_cast<UINT>(m_nStayMs));
        const CPoint shown = ShownPlace();
        MoveTo(m_ptCurrent.x, shown.y);
        m_nState = Waiting;
        break;
    }
    default:
        break;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTaskbarNotifier::Hide()
{
    KillTimer(kAppearTimer);
    KillTimer(kStayTimer);
    KillTimer(kHideTimer);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_HIDE);
    m_nState = Hidden;
}

void CTaskbarNotifier::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kAppearTimer: {
        bool done = false;
        if (m_nPlacement == 1 || m_nPlacement == 3) {
            if (m_ptCurrent.y - m_ptStart.y < m_nSkinHeight)
                MoveTo(m_ptCurrent.x, m_ptCurrent.y + m_nStep);
            else
                done = true;
        } else {
            if (m_ptCurrent.y > m_ptStart.y - m_nSkinHeight)
                MoveTo(m_ptCurrent.x, m_ptCurrent.y - m_nStep);
            else
                done = true;
        }
        if (done) {
            KillTimer(kAppearTimer);
            SetTimer(kStayTimer, static_cast<UINT>(m_nStayMs));
            m_nState = Waiting;
        }
        break;
    }
    case kStayTimer:
        KillTimer(kStayTimer);
        if (m_nPlacement == 5) {
            Hide();
            break;
        }
        SetTimer(kHideTimer, static_cast<UINT>(m_nHideDelay > 0 ? m_nHideDelay : 1));
        m_nState = Disappearing;
        break;
    case kHideTimer:
        if (m_nPlacement == 1 || m_nPlacement == 3) {
            if (m_ptCurrent.y > m_ptStart.y)
                MoveTo(m_ptCurrent.x, m_ptCurrent.y - m_nStep);
            else
                Hide();
        } else {
            if (m_ptCurrent.y < m_ptStart.y)
                MoveTo(m_ptCurrent.x, m_ptCurrent.y + m_nStep);
            else
                Hide();
        }
        break;
    default:
        break;
    }
}

BOOL CTaskbarNotifier::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTaskbarNotifier::OnPaint()
{
    CPaintDC dc(this);
    if (m_skin.GetSafeHandle())
        DrawSkin(dc, m_skin, m_nSkinWidth, m_nSkinHeight);
    CFont* oldFont = dc.SelectObject(m_bMouseOver ? &m_fontHover : &m_fontNormal);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect title(0, 5, m_nSkinWidth, 25);
    dc.DrawText(m_strTitle, &title, kTextFlags | DT_CENTER | DT_SINGLELINE);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < 5; ++i) {
        CRect r = m_rcLines[i];
        dc.DrawText(m_strLines[i], &r, kTextFlags | (i < 3 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

void CTaskbarNotifier::OnMouseMove(UINT, CPoint)
{
    TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&t);
}

LRESULT CTaskbarNotifier::OnMouseHover(WPARAM, LPARAM)
{
    return 0;
}

void CTaskbarNotifier::OnMouseLeave() {}
