#include "shell/menu/VEXALAlramDlg.h"

#include "core/global/Global.h"
#include "controls/skin/SkinRegion.h"
#include "shell/menu/resource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CVEXALAlramDlg, CDialog)
    ON_BN_CLICKED(IDC_ALARM_OK, &CVEXALAlramDlg::OnConfirm)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_NCHITTEST()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVEXALAlramDlg::CVEXALAlramDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CVEXALAlramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nShownKind = 75;
    m_edtTitle.SubclassDlgItem(IDC_ALARM_TITLE, this);
    m_edtContent.SubclassDlgItem(IDC_ALARM_CONTENT, this);
    ApplyRegion(g_pGlobal->GetSkin(SKIN_ALARM_GENERAL));
    // The controls sit on the skin's face, placed in pixels from its size.
    if (const BITMAP* bm = g_pGlobal->GetSkinInfo(SKIN_ALARM_GENERAL)) {
        const int w = bm->bmWidth, h = bm->bmHeight;
        MoveWindow(0, 0, w, h, FALSE);
        auto place = [this](int id, int x, int y, int cx, int cy) {
            if (CWnd* c = GetDlgItem(id))
                c->MoveWindow(x, y, cx, cy, FALSE);
        };
        place(IDC_ALARM_TITLE, 14, 54, w - 28, 18);
        place(IDC_ALARM_CONTENT, 14, 76, w - 28, h - 76 - 52);
        place(IDC_ALARM_COUNT, 14, h - 40, 140, 16);
        place(IDC_ALARM_OK, w - 78, h - 44, 64, 24);
    }
    RedrawWindow();
    m_brushPink.CreateSolidBrush(RGB(224, 191, 192));
    m_brushBlue.CreateSolidBrush(RGB(194, 202, 218));
    m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    return TRUE;
}

void CVEXALAlramDlg::OnDestroy()
{
    m_edtTitle.UnsubclassWindow();
    m_edtContent.UnsubclassWindow();
    m_brushPink.DeleteObject();
    m_brushBlue.DeleteObject();
    m_brushWhite.DeleteObject();
    CDialog::OnDestroy();
}

void CVEXALAlramDlg::PlaceWindow()
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect r;
    GetWindowRect(&r);
    int w = r.Width(), h = r.Height();
    if (const BITMAP* bm = g_pGlobal->GetSkinInfo(SKIN_ALARM_GENERAL)) {
        w = bm->bmWidth;
        h = bm->bmHeight;
    }
    MoveWindow(work.left, work.bottom - h, w, h);
}

HBITMAP CVEXALAlramDlg::CurrentSkin() const
{
    return g_pGlobal->GetSkin(m_nShownKind == kEmergency ? SKIN_ALARM_EMERGENCY : SKIN_ALARM_GENERAL);
}

void CVEXALAlramDlg::ApplyRegion(HBITMAP skin)
{
    if (!m_hWnd)
        return;
    SetWindowRgn(skin ? CreateRegionFromBitmap(skin) : nullptr, TRUE);
}

void CVEXALAlramDlg::ShowCurrent()
{
    if (m_Queue.empty()) {
        ShowWindow(SW_HIDE);
        return;
    }
    const tag_pk_notice_alram_sc head = m_Queue.front();
    m_nShownKind = head.kind;
    ApplyRegion(CurrentSkin());
    const CString title = CTamo::CharToString(head.title, sizeof head.title).c_str();
    const CString content = CTamo::CharToString(head.content, sizeof head.content).c_str();
    m_edtTitle.SetWindowText(title);
    m_edtContent.UpdateScrollBars(content);
    m_edtContent.SetWindowText(content);
    CString count;
    count.Format(L"수신메시지: %d개", static_cast<int>(m_Queue.size()));
    SetDlgItemText(IDC_ALARM_COUNT, count);
    RedrawWindow();
}

bool CVEXALAlramDlg::AppendNotice(const std::uint8_t* packet, std::size_t length)
{
    const auto record = ReadNoticeAlarm(packet, length);
    if (!record)
        return false;
    if (m_Queue.size() >= kMaxQueued)
        m_Queue.pop_front();
    m_Queue.push_back(*record);
    ShowCurrent();
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}

void CVEXALAlramDlg::OnConfirm()
{
    if (!m_Queue.empty())
        m_Queue.pop_front();
    ShowCurrent();
}

BOOL CVEXALAlramDlg::OnEraseBkgnd(CDC* dc)
{
    HBITMAP skin = CurrentSkin();
    if (!skin)
        return static_cast<BOOL>(Default());
    BITMAP bm{};
    ::GetObjectW(skin, sizeof bm, &bm);
    DrawSkin(*dc, skin, bm.bmWidth, bm.bmHeight);
    return TRUE;
}

HBRUSH CVEXALAlramDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd && wnd->GetDlgCtrlID() == IDC_ALARM_COUNT) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    if (wnd && (wnd->GetDlgCtrlID() == IDC_ALARM_TITLE || wnd->GetDlgCtrlID() == IDC_ALARM_CONTENT)) {
        dc->SetBkColor(RGB(255, 255, 255));
        return m_brushWhite;
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

LRESULT CVEXALAlramDlg::OnNcHitTest(CPoint)
{
    LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

BOOL CVEXALAlramDlg::PreTranslateMessage(MSG* msg)
{
    // Only the button discards a notice.
    if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_KEYUP)
        if (msg->wParam == VK_SPACE || msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)
            return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
