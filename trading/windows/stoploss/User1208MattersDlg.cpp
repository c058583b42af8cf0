#include "trading/windows/stoploss/User1208MattersDlg.h"

#include "core/screens/ScreenServices.h"

BEGIN_MESSAGE_MAP(CUser1208MattersDlg, CUser1208Matters)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDOK, &CUser1208MattersDlg::OnEnterKey)
    ON_BN_CLICKED(IDCANCEL, &CUser1208MattersDlg::OnEscapeKey)
END_MESSAGE_MAP()

BOOL CUser1208MattersDlg::OnInitDialog()
{
    CUser1208Matters::OnInitDialog();
    // The view shows pages of its folder only; the first page shown in the run names it.
    if (CExplorer_argee::GetPageFolder().IsEmpty())
        CExplorer_argee::SetPageFolder(m_Owner.ScreenServices().Folders().html.c_str());
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    m_nFirstWidth = rc.right - rc.left;
    m_nFirstHeight = rc.bottom - rc.top;
    return TRUE;
}

void CUser1208MattersDlg::ShowPage(Mode mode, CWnd& screen)
{
    m_nMode = mode;
    SetWindowText(mode == kUsage ? L"사용방법" : L"유의");
    const CString folder = m_Owner.ScreenServices().Folders().html.c_str();
    m_browser.Navigate(folder + (mode == kUsage ? kUsagePage : kCautionPage));

    RECT screenRect{};
    ::GetWindowRect(screen.m_hWnd, &screenRect);
    const int screenWidth = screenRect.right - screenRect.left;
    int width = m_nFirstWidth, height = m_nFirstHeight, x = 0, y = 0;
    if (mode == kCautionAtOpen) {
        x = screenRect.left + (screenWidth - width) / 2;
        y = screenRect.top + (screenRect.bottom - screenRect.top - height) / 2;
    } else {
        // The button row is left below the bottom edge: these pages have nothing to answer.
        width = mode == kUsage ? screenWidth : m_nFirstWidth;
        height = m_nFirstHeight - 28;
        x = screenRect.left;
        y = screenRect.top;
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, x, y, width, height, SWP_SHOWWINDOW);
    RECT client{}, view{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_browser.m_hWnd, &view);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&view), 2);
    ::SetWindowPos(m_browser.m_hWnd, nullptr, 0, 0, client.right - 2 * view.left, view.bottom - view.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    m_bShown = true;
}

void CUser1208MattersDlg::HidePage()
{
    ShowWindow(SW_HIDE);
    m_bShown = false;
}

void CUser1208MattersDlg::Answer(bool agreed)
{
    if (m_nMode != kCautionAtOpen)
        return;
    HidePage();
    if (agreed)
        m_Owner.OnCautionAgreed();
    else
        m_Owner.OnCautionRefused();
}

void CUser1208MattersDlg::OnButtonAgree()
{
    Answer(true);
}

void CUser1208MattersDlg::OnButtonCancel()
{
    if (m_nMode == kCautionAtOpen)
        Answer(false);
    else
        HidePage();
}

void CUser1208MattersDlg::OnEscapeKey()
{
    Answer(false);
}

void CUser1208MattersDlg::OnClose()
{
    OnButtonCancel();
}

BOOL CUser1208MattersDlg::PreTranslateMessage(MSG* msg)
{
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR) && msg->wParam == VK_SPACE)
        return TRUE;
    return CUser1208Matters::PreTranslateMessage(msg);
}
