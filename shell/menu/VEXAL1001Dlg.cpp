#include "shell/menu/VEXAL1001Dlg.h"

#include "core/global/Global.h"
#include "shell/menu/MenuRules.h"
#include "shell/menu/resource.h"

#include <commdlg.h>

namespace {

const COLORREF kPageColour = RGB(100, 100, 100);

bool IsKeyMessage(const MSG* msg)
{
    return msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_KEYUP;
}

// The edit of path row r (0-3 fills, 4-8 orders).
int PathEditId(int r)
{
    return r < 4 ? IDC_FILL_EDIT1 + r : IDC_ORDER_EDIT1 + 3 * (r - 4);
}

int CheckId(int sw)
{
    // Switch 0 is the master switch, 1-4 the fills, 5-9 the orders.
    return sw == 0 ? IDC_SOUND_ALL : sw <= 4 ? IDC_FILL_CHECK1 + sw - 1 : IDC_ORDER_CHECK1 + sw - 5;
}

// The path row of a pick or play button, or -1.
int RowOfButton(UINT id, bool play)
{
    const UINT fillFirst = play ? IDC_FILL_PLAY1 : IDC_FILL_PICK1;
    if (id >= fillFirst && id < fillFirst + 4)
        return static_cast<int>(id - fillFirst);
    const UINT orderFirst = play ? IDC_ORDER_PLAY1 : IDC_ORDER_PICK1;
    if (id >= orderFirst && id <= orderFirst + 12 && (id - orderFirst) % 3 == 0)
        return 4 + static_cast<int>((id - orderFirst) / 3);
    return -1;
}

} // namespace

// ---------------------------------------------------------------- both pages

BEGIN_MESSAGE_MAP(CVEXAL1001Page, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CVEXAL1001Page::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_brush.GetSafeHandle())
        m_brush.CreateSolidBrush(kPageColour);
    return TRUE;
}

void CVEXAL1001Page::OnDestroy()
{
    m_brush.DeleteObject();
    CDialog::OnDestroy();
}

HBRUSH CVEXAL1001Page::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // Labels, group boxes, check boxes and radios stand on the page colour like the notes.
    if (ctlColor == CTLCOLOR_DLG || ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(kPageColour);
        return m_brush;
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

BOOL CVEXAL1001Page::PreTranslateMessage(MSG* msg)
{
    if (IsKeyMessage(msg) && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- page 1

CVEXAL1001Page1::CVEXAL1001Page1() : CVEXAL1001Page(IDD) {}

BOOL CVEXAL1001Page1::OnInitDialog()
{
    CVEXAL1001Page::OnInitDialog();
    FillControls();
    return TRUE;
}

void CVEXAL1001Page1::FillControls()
{
    CString count;
    count.Format(L"%d", m_nRunScreenCount);
    SetDlgItemText(IDC_RUN_COUNT, count);
    SendDlgItemMessage(IDC_RUN_SPIN, UDM_SETRANGE32, 5, 30);
    CheckRadioButton(IDC_CLOSE_FIRST, IDC_CLOSE_SAME, m_nCloseOrder ? IDC_CLOSE_SAME : IDC_CLOSE_FIRST);
    CheckRadioButton(IDC_START_EMPTY, IDC_START_RESTORE, m_nStartScreenStatus ? IDC_START_RESTORE : IDC_START_EMPTY);
    CheckDlgButton(IDC_ALWAYS_NOTICE, m_nAlwaysNotice ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* notice = GetDlgItem(IDC_ALWAYS_NOTICE))
        notice->EnableWindow(FALSE);
}

void CVEXAL1001Page1::ReadControls()
{
    m_nRunScreenCount = menu::ClampRunScreenCount(menu::LeadingNumber(GetDlgItemText(IDC_RUN_COUNT).GetString()));
    m_nCloseOrder = IsDlgButtonChecked(IDC_CLOSE_FIRST) ? 0 : 1;
    m_nStartScreenStatus = IsDlgButtonChecked(IDC_START_EMPTY) ? 0 : 1;
    m_nAlwaysNotice = IsDlgButtonChecked(IDC_ALWAYS_NOTICE) ? 1 : 0;
}

// ---------------------------------------------------------------- page 2

BEGIN_MESSAGE_MAP(CVEXAL1001Page2, CVEXAL1001Page)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_PICK1, IDC_FILL_PICK4, &CVEXAL1001Page2::OnPick)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_PLAY1, IDC_FILL_PLAY4, &CVEXAL1001Page2::OnPlay)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ORDER_PICK1, IDC_ORDER_PLAY5, &CVEXAL1001Page2::OnPick)
END_MESSAGE_MAP()

CVEXAL1001Page2::CVEXAL1001Page2() : CVEXAL1001Page(IDD) {}

void CVEXAL1001Page2::Setup(const int fillOn[4], const CString fillPaths[4], const int orderOn[5],
                            const CString orderPaths[5], int allOn, int msgCheck, int msgPosition, int msgTime)
{
    m_nSound[0] = allOn;
    for (int i = 0; i < 4; ++i) {
        m_nSound[1 + i] = fillOn[i];
        m_strFillPath[i] = fillPaths[i];
    }
    for (int i = 0; i < 5; ++i) {
        m_nSound[5 + i] = orderOn[i];
        m_strOrderPath[i] = orderPaths[i];
    }
    m_nMsgCheck = msgCheck;
    m_nMsgPosition = msgPosition;
    m_nMsgTime = msgTime;
}

BOOL CVEXAL1001Page2::OnInitDialog()
{
    CVEXAL1001Page::OnInitDialog();
    FillControls();
    return TRUE;
}

void CVEXAL1001Page2::FillControls()
{
    for (int s = 0; s < kSwitches; ++s)
        CheckDlgButton(CheckId(s), m_nSound[s] ? BST_CHECKED : BST_UNCHECKED);
    for (int r = 0; r < 9; ++r) {
        m_strWorkPath[r] = r < 4 ? m_strFillPath[r] : m_strOrderPath[r - 4];
        ShowPath(r);
    }
    CheckDlgButton(IDC_MSG_CHECK, m_nMsgCheck ? BST_CHECKED : BST_UNCHECKED);
    for (int p = 0; p < 5; ++p)
        CheckDlgButton(IDC_POS_TOP_LEFT + p, p == m_nMsgPosition ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(IDC_MSG_TIME, EM_SETLIMITTEXT, 2);
    CString time;
    time.Format(L"%d", m_nMsgTime);
    SetDlgItemText(IDC_MSG_TIME, time);
}

void CVEXAL1001Page2::ShowPath(int row)
{
    CWnd* edit = GetDlgItem(PathEditId(row));
    if (!edit)
        return;
    CString shown = m_strWorkPath[row];
    CRect r;
    edit->GetClientRect(&r);
    CClientDC dc(edit);
    CFont* font = edit->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    // The edit's margins take a few pixels of its client width.
    const int room = r.Width() - 6;
    if (room > 0)
        shown = menu::ShortenPathMiddle(m_strWorkPath[row].GetString(), room, [&](std::wstring_view text) {
                    return static_cast<int>(dc.GetTextExtent(CString(text.data(), static_cast<int>(text.size()))).cx);
                }).c_str();
    if (old)
        dc.SelectObject(old);
    m_strShownPath[row] = shown;
    edit->SetWindowText(shown);
}

void CVEXAL1001Page2::TakeEdits()
{
    // An edit that still shows the shortened path stands for the whole one; a path typed over it
    // is taken as typed.
    for (int r = 0; r < 9; ++r) {
        const CString text = GetDlgItemText(PathEditId(r));
        if (text != m_strShownPath[r])
            m_strWorkPath[r] = text;
    }
}

void CVEXAL1001Page2::ReadControls()
{
    for (int s = 0; s < kSwitches; ++s)
        m_nSound[s] = IsDlgButtonChecked(CheckId(s)) ? 1 : 0;
    TakeEdits();
    for (int r = 0; r < 9; ++r)
        (r < 4 ? m_strFillPath[r] : m_strOrderPath[r - 4]) = m_strWorkPath[r];
    m_nMsgCheck = IsDlgButtonChecked(IDC_MSG_CHECK) ? 1 : 0;
    m_nMsgPosition = 4;
    for (int p = 0; p < 4; ++p)
        if (IsDlgButtonChecked(IDC_POS_TOP_LEFT + p)) {
            m_nMsgPosition = p;
            break;
        }
    m_nMsgTime = menu::ClampFillMessageTime(menu::LeadingNumber(GetDlgItemText(IDC_MSG_TIME).GetString()));
}

bool CVEXAL1001Page2::PickSoundFile(CString& path)
{
    wchar_t file[MAX_PATH] = L"*.wav";
    const wchar_t filter[] = L"Wav File(*.wav)\0*.wav\0모든파일(*.*)\0*.*\0";
    const CString folder = g_pGlobal->Paths().soundFolder;
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrDefExt = L"wav";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!::GetOpenFileNameW(&ofn))
        return false;
    path = file;
    return true;
}

void CVEXAL1001Page2::OnPick(UINT id)
{
    const bool play = RowOfButton(id, true) >= 0 && id >= IDC_ORDER_PLAY1 && (id - IDC_ORDER_PLAY1) % 3 == 0;
    if (play) {
        OnPlay(id);
        return;
    }
    const int row = RowOfButton(id, false);
    if (row < 0)
        return;
    TakeEdits();
    CString chosen;
    if (!PickSoundFile(chosen))
        return;
    m_strWorkPath[row] = chosen;
    ShowPath(row);
}

void CVEXAL1001Page2::OnPlay(UINT id)
{
    const int row = RowOfButton(id, true);
    if (row < 0)
        return;
    TakeEdits();
    if (!m_strWorkPath[row].IsEmpty())
        g_pGlobal->PlaySoundFile(m_strWorkPath[row]);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CVEXAL1001Dlg, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_1001_TAB, &CVEXAL1001Dlg::OnTabChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVEXAL1001Dlg::CVEXAL1001Dlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CVEXAL1001Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_Tab.SubclassDlgItem(IDC_1001_TAB, this);
    m_Tab.InsertItem(0, L"   기본설정       ");
    m_Tab.InsertItem(1, L"   주문통보설정   ");
    CRect client;
    m_Tab.GetClientRect(&client);
    m_Page1.Create(CVEXAL1001Page1::IDD, &m_Tab);
    m_Page2.Create(CVEXAL1001Page2::IDD, &m_Tab);
    for (CDialog* page : {static_cast<CDialog*>(&m_Page1), static_cast<CDialog*>(&m_Page2)})
        page->MoveWindow(1, 21, client.Width() - 5, client.Height() - 25);
    m_Page1.ShowWindow(SW_SHOW);
    m_Page2.ShowWindow(SW_HIDE);
    m_pShown = &m_Page1;
    return TRUE;
}

void CVEXAL1001Dlg::OnDestroy()
{
    if (m_Page1.GetSafeHwnd())
        m_Page1.DestroyWindow();
    if (m_Page2.GetSafeHwnd())
        m_Page2.DestroyWindow();
    m_Tab.UnsubclassWindow();
    m_pShown = nullptr;
    CDialog::OnDestroy();
}

void CVEXAL1001Dlg::OnTabChange(NMHDR*, LRESULT* result)
{
    if (m_pShown)
        m_pShown->ShowWindow(SW_HIDE);
    m_pShown = m_Tab.GetCurSel() == 1 ? static_cast<CDialog*>(&m_Page2) : static_cast<CDialog*>(&m_Page1);
    m_pShown->ShowWindow(SW_SHOW);
    *result = 0;
}

void CVEXAL1001Dlg::OnOK()
{
    m_Page1.ReadControls();
    m_Page2.ReadControls();
    EndDialog(IDOK);
}

BOOL CVEXAL1001Dlg::PreTranslateMessage(MSG* msg)
{
    if (IsKeyMessage(msg)) {
        if (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE)
            return TRUE;
        if (msg->wParam == VK_RETURN) {
            CWnd* focus = GetFocus();
            const int id = focus ? focus->GetDlgCtrlID() : 0;
            if (id != IDOK && id != IDCANCEL)
                return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}
