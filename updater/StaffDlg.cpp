#include "updater/StaffDlg.h"

#include "updater/SkinFace.h"
#include "updater/UpdaterText.h"
#include "updater/XMLProcessor.h"
#include "updater/resource.h"

#include <cstdio>

namespace {

constexpr wchar_t kCaption[] = L"관리자 접속설정";
constexpr COLORREF kRadioBack = RGB(210, 210, 210);
// The details of the chosen server: four lines in boxes 131 x 16, 19 pixels apart.
constexpr int kDetailsLeft = 105, kDetailsTop = 131, kDetailsWidth = 131, kDetailsHeight = 16, kDetailsStep = 19;

} // namespace

BEGIN_MESSAGE_MAP(CStaffDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_NCHITTEST()
    ON_CBN_SELCHANGE(IDC_SERVER_COMBO, &CStaffDlg::OnServerChanged)
    ON_BN_CLICKED(IDC_RADIO_ADMIN, &CStaffDlg::OnAdmin)
    ON_BN_CLICKED(IDC_RADIO_CUSTOMER, &CStaffDlg::OnCustomer)
END_MESSAGE_MAP()

CStaffDlg::CStaffDlg(std::wstring sysDir, UpdaterSettings settings, CWnd* parent)
    : CDialog(IDD, parent), m_SysDir(std::move(sysDir)), m_Settings(std::move(settings))
{
}

CStaffDlg::~CStaffDlg()
{
    for (HGDIOBJ o :
         {static_cast<HGDIOBJ>(m_background), static_cast<HGDIOBJ>(m_okStrip), static_cast<HGDIOBJ>(m_cancelStrip),
          static_cast<HGDIOBJ>(m_font), static_cast<HGDIOBJ>(m_radioBrush)})
        if (o)
            ::DeleteObject(o);
}

BOOL CStaffDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(kCaption);
    m_background = skinface::LoadSkinBitmap(IDB_STAFF_BACKGROUND);
    skinface::ApplyShape(*this, m_background);
    // The controls stand on the skin's own pixels, whatever the dialog font.
    static constexpr struct {
        int id, x, y, w, h;
    } kPlaces[] = {
        {IDC_RADIO_ADMIN, 40, 60, 130, 20},    {IDC_RADIO_CUSTOMER, 184, 60, 110, 20},
        {IDC_SERVER_COMBO, 105, 98, 131, 200}, {IDOK, 92, 216, 72, 26},
        {IDCANCEL, 176, 216, 72, 26},
    };
    for (const auto& p : kPlaces)
        if (HWND item = ::GetDlgItem(m_hWnd, p.id))
            ::MoveWindow(item, p.x, p.y, p.w, p.h, FALSE);
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_okStrip = skinface::LoadSkinBitmap(IDB_STAFF_OK);
    m_cancelStrip = skinface::LoadSkinBitmap(IDB_STAFF_CANCEL);
    m_btnOk.SetBitmapStrip(m_okStrip, 3, 3, 3, 3);
    m_btnCancel.SetBitmapStrip(m_cancelStrip, 3, 3, 3, 3);
    m_radioBrush = ::CreateSolidBrush(kRadioBack);
    m_font = ::CreateFontW(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"돋움");
    for (int id : {IDC_RADIO_ADMIN, IDC_RADIO_CUSTOMER, IDC_SERVER_COMBO})
        SendDlgItemMessage(id, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    CenterWindow();

    if (m_AdminFlag) {
        CheckRadioButton(IDC_RADIO_ADMIN, IDC_RADIO_CUSTOMER, IDC_RADIO_ADMIN);
        m_AdminFlag = 1;
    } else {
        CheckRadioButton(IDC_RADIO_ADMIN, IDC_RADIO_CUSTOMER, IDC_RADIO_CUSTOMER);
        m_AdminFlag = 0;
    }
    UpdateOk();
    SetTimer(0, 10);
    return TRUE;
}

void CStaffDlg::OnTimer(UINT_PTR id)
{
    if (id != 0) {
        Default();
        return;
    }
    KillTimer(0);
    EnsureKeyContainer();
    CXMLProcessor reader(m_SysDir, m_Settings);
    m_Servers.clear();
    if (!reader.FetchServerList(m_Servers)) {
        MessageBox(L"서버정보 읽기 실패.\n프로그램을 다시 실행하세요.", kCaption, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    HWND combo = ::GetDlgItem(m_hWnd, IDC_SERVER_COMBO);
    for (const _server_info& r : m_Servers) {
        std::wstring name = updater::Widen(std::string(r.name, strnlen(r.name, sizeof r.name)));
        int index = static_cast<int>(::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
        if (r.selected && index >= 0)
            ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0); // the last one wins
    }
    UpdateOk();
    RECT area{105, 130, 236, 205};
    InvalidateRect(&area, TRUE);
}

void CStaffDlg::UpdateOk()
{
    int sel = static_cast<int>(SendDlgItemMessage(IDC_SERVER_COMBO, CB_GETCURSEL));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), sel >= 0 && sel < static_cast<int>(m_Servers.size()));
}

void CStaffDlg::OnServerChanged()
{
    UpdateOk();
    RECT area{90, 90, 240, 210};
    InvalidateRect(&area, TRUE);
}

void CStaffDlg::OnAdmin()
{
    m_AdminFlag = 1;
}
void CStaffDlg::OnCustomer()
{
    m_AdminFlag = 0;
}

void CStaffDlg::OnOK()
{
    int sel = static_cast<int>(SendDlgItemMessage(IDC_SERVER_COMBO, CB_GETCURSEL));
    if (sel < 0 || sel >= static_cast<int>(m_Servers.size()))
        return; // no server chosen yet
    m_ChosenIndex = sel;
    EndDialog(IDOK);
}

void CStaffDlg::DrawDetails(HDC dc)
{
    int sel = static_cast<int>(SendDlgItemMessage(IDC_SERVER_COMBO, CB_GETCURSEL));
    if (sel < 0 || sel >= static_cast<int>(m_Servers.size()))
        return;
    const _server_info& r = m_Servers[sel];
    char port[16];
    std::snprintf(port, sizeof port, "%d", r.port);
    const std::string lines[] = {std::string(r.ip1, strnlen(r.ip1, sizeof r.ip1)),
                                 std::string(r.ip2, strnlen(r.ip2, sizeof r.ip2)), port,
                                 std::string(r.patch, strnlen(r.patch, sizeof r.patch))};
    HGDIOBJ old = ::SelectObject(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        RECT box{kDetailsLeft, kDetailsTop + i * kDetailsStep, kDetailsLeft + kDetailsWidth,
                 kDetailsTop + i * kDetailsStep + kDetailsHeight};
        std::wstring text = updater::Widen(lines[i]);
        ::DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    ::SelectObject(dc, old);
}

void CStaffDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    DrawDetails(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CStaffDlg::OnEraseBkgnd(CDC* dc)
{
    return skinface::Erase(*this, dc, m_background) ? TRUE : static_cast<BOOL>(Default());
}

HBRUSH CStaffDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT)
{
    int id = wnd ? ::GetDlgCtrlID(wnd->GetSafeHwnd()) : 0;
    if (id == IDC_RADIO_ADMIN || id == IDC_RADIO_CUSTOMER) {
        ::SetBkColor(dc->GetSafeHdc(), kRadioBack);
        return m_radioBrush;
    }
    return reinterpret_cast<HBRUSH>(Default());
}

LRESULT CStaffDlg::OnNcHitTest(CPoint)
{
    return skinface::DragAnywhere(Default());
}
