#include "shell/menu/VEXALLogoutDlg.h"

#include "core/global/Global.h"
#include "controls/skin/SkinRegion.h"
#include "shell/menu/MenuRules.h"
#include "shell/menu/resource.h"

#include <ctime>

BEGIN_MESSAGE_MAP(CVEXALLogoutDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CVEXALLogoutDlg::CVEXALLogoutDlg(CWnd* parent) : CDialog(IDD, parent) {}

CString CVEXALLogoutDlg::TimeText(std::int64_t seconds)
{
    std::tm parts{};
    const __time64_t t = seconds;
    if (_localtime64_s(&parts, &t) != 0)
        return menu::FormatClock(-1, -1, -1).c_str();
    return menu::FormatClock(parts.tm_hour, parts.tm_min, parts.tm_sec).c_str();
}

BOOL CVEXALLogoutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CGlobal& g = *g_pGlobal;

    // The title stays (it names the window in the task bar); the frame goes, the skin is the window.
    ModifyStyle(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    if (const BITMAP* bm = g.GetSkinInfo(SKIN_LOGOUT)) {
        SetWindowPos(nullptr, 0, 0, bm->bmWidth, bm->bmHeight, SWP_NOMOVE | SWP_NOZORDER);
        if (HRGN rgn = CreateRegionFromBitmap(g.GetSkin(SKIN_LOGOUT)))
            SetWindowRgn(rgn, TRUE);
    }
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnOk.SetBitmapStrip(g.GetSkin(SKIN_BUTTON_OK), 3, 3);
    m_btnCancel.SetBitmapStrip(g.GetSkin(SKIN_BUTTON_CANCEL), 3, 3);
    PlaceOnSkin();
    CenterWindow();

    if (HFONT font = g.GetFixedFont(2))
        for (int id : {IDC_LOGIN_TIME, IDC_LOGOUT_TIME, IDC_CONNECTED_TIME})
            SendDlgItemMessage(id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);

    // The login time sits in the first two state words, low half first; the logout time in the
    // next two, both halves from one reading of the clock.
    const std::int64_t now = g.m_ServerTime.GetTime();
    g.m_nState[2] = static_cast<int>(now & 0xFFFFFFFF);
    g.m_nState[3] = static_cast<int>(now >> 32);
    FillTexts();
    return TRUE;
}

// The skin carries the three labels and the rule above the buttons; the texts and buttons go
// beside and below them, in the skin's own pixels whatever the dialog font.
void CVEXALLogoutDlg::PlaceOnSkin()
{
    static constexpr struct {
        int id, x, y, w, h;
    } kPlaces[] = {
        {IDC_LOGIN_TIME, 150, 66, 150, 16},
        {IDC_LOGOUT_TIME, 150, 92, 150, 16},
        {IDC_CONNECTED_TIME, 150, 118, 150, 16},
        {IDOK, 84, 160, 72, 26},
        {IDCANCEL, 164, 160, 72, 26},
    };
    for (const auto& p : kPlaces)
        if (HWND item = ::GetDlgItem(m_hWnd, p.id))
            ::MoveWindow(item, p.x, p.y, p.w, p.h, FALSE);
}

void CVEXALLogoutDlg::FillTexts()
{
    const CGlobal& g = *g_pGlobal;
    const auto join = [](int lo, int hi) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) |
                                         static_cast<std::uint32_t>(lo));
    };
    const std::int64_t login = join(g.m_nState[0], g.m_nState[1]);
    const std::int64_t logout = join(g.m_nState[2], g.m_nState[3]);
    m_nConnectedSeconds = logout - login;
    SetDlgItemText(IDC_LOGIN_TIME, TimeText(login));
    SetDlgItemText(IDC_LOGOUT_TIME, TimeText(logout));
    SetDlgItemText(IDC_CONNECTED_TIME, menu::FormatDuration(m_nConnectedSeconds).c_str());
}

BOOL CVEXALLogoutDlg::OnEraseBkgnd(CDC* dc)
{
    HBITMAP skin = g_pGlobal->GetSkin(SKIN_LOGOUT);
    const BITMAP* bm = g_pGlobal->GetSkinInfo(SKIN_LOGOUT);
    if (!skin || !bm)
        return static_cast<BOOL>(Default());
    DrawSkin(*dc, skin, bm->bmWidth, bm->bmHeight);
    return TRUE;
}

LRESULT CVEXALLogoutDlg::OnNcHitTest(CPoint)
{
    LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CVEXALLogoutDlg::OnPaint()
{
    FillTexts();
    Default();
}
