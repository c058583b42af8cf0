#include "screens/clock/ClockDlg.h"

#include "screens/clock/ClockFace.h"

#include <ctime>

namespace {
constexpr UINT_PTR kTickTimer = 0;

bool LocalParts(std::int64_t t, std::tm& out)
{
    std::time_t tt = static_cast<std::time_t>(t);
    return localtime_s(&out, &tt) == 0;
}

ClockTexts TextsAt(std::int64_t t)
{
    std::tm p{};
    if (!LocalParts(t, p))
        return MakeClockTexts({1970, 1, 1, 4, 0, 0, 0});
    return MakeClockTexts({p.tm_year + 1900, p.tm_mon + 1, p.tm_mday, p.tm_wday, p.tm_hour, p.tm_min, p.tm_sec});
}
} // namespace

CClockDlg::CClockDlg(CWnd* parent, UINT templateId, bool ownIcon) : CDialog(templateId, parent), m_ownIcon(ownIcon) {}

CClockDlg::~CClockDlg() = default;

BEGIN_MESSAGE_MAP(CClockDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

std::int64_t CClockDlg::Now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

BOOL CClockDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_ownIcon) {
        m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(128));
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }

    CRect r;
    GetWindowRect(&r);
    CWinApp* app = AfxGetApp();
    if (app) {
        r.left = static_cast<int>(app->GetProfileInt(m_strSection, L"left", r.left));
        r.top = static_cast<int>(app->GetProfileInt(m_strSection, L"top", r.top));
        r.right = static_cast<int>(app->GetProfileInt(m_strSection, L"right", r.right));
        r.bottom = static_cast<int>(app->GetProfileInt(m_strSection, L"bottom", r.bottom));
    }
    MoveWindow(&r, TRUE);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    m_fontSmall.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0, L"굴림");
    m_fontLarge.CreateFont(31, 0, 0, 0, 900, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0, L"돋움");
    m_tShown = Now();
    SetTitleText();
    DrawClock();
    SetTimer(kTickTimer, 100);
    return TRUE;
}

BOOL CClockDlg::PreTranslateMessage(MSG* msg)
{
    // The keyboard never closes the clock: Alt+F4, Escape and Enter are swallowed.
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4)
        return TRUE;
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CClockDlg::OnTimer(UINT_PTR id)
{
    if (id != kTickTimer)
        return;
    // Read the machine clock on every tick so nothing drifts and clock changes show at once.
    std::int64_t now = Now();
    std::tm a{}, b{};
    LocalParts(now, a);
    LocalParts(m_tShown, b);
    if (a.tm_sec == b.tm_sec)
        return;
    m_tShown = now;
    SetTitleText();
    DrawClock();
}

void CClockDlg::OnPaint()
{
    if (m_ownIcon && IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        CRect rc;
        GetClientRect(&rc);
        int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
        ::DrawIcon(dc, (rc.Width() - cx + 1) / 2, (rc.Height() - cy + 1) / 2, m_hIcon);
        return;
    }
    DrawClock();
    Default();
}

BOOL CClockDlg::OnEraseBkgnd(CDC*)
{
    DrawClock();
    return TRUE;
}

LRESULT CClockDlg::OnNcHitTest(CPoint)
{
    LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CClockDlg::OnDestroy()
{
    CRect r;
    GetWindowRect(&r);
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(m_strSection, L"left", r.left);
        app->WriteProfileInt(m_strSection, L"top", r.top);
        app->WriteProfileInt(m_strSection, L"right", r.right);
        app->WriteProfileInt(m_strSection, L"bottom", r.bottom);
    }
    KillTimer(kTickTimer);
    m_fontSmall.DeleteObject();
    m_fontLarge.DeleteObject();
    CDialog::OnDestroy();
}

void CClockDlg::SetTitleText()
{
    SetWindowText(TextsAt(m_tShown).title.c_str());
}

void CClockDlg::DrawFace(CDC& dc, CSize size, std::int64_t now)
{
    ClockTexts t = TextsAt(now);
    CRect rc(0, 0, size.cx, size.cy);
    dc.FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
    dc.SetTextColor(RGB(0, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&m_fontSmall);
    dc.TextOut(6, 5, t.date.c_str(), static_cast<int>(t.date.size()));
    dc.TextOut(5, 33, t.ampm.c_str(), static_cast<int>(t.ampm.size()));
    dc.SelectObject(&m_fontLarge);
    dc.TextOut(31, 21, t.time.c_str(), static_cast<int>(t.time.size()));
    dc.SelectObject(old);
}

void CClockDlg::DrawClock()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    // One block copy, so the face never flickers.
    CMemoryDC mem(&dc, rc);
    DrawFace(mem, CSize(rc.Width(), rc.Height()), m_tShown);
}
