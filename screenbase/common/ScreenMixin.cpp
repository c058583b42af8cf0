#include "screenbase/common/ScreenMixin.h"

#include "core/global/Global.h"

const screen_layout_data* CScreenMixin::LayoutRow() const
{
    return m_pHost ? m_pHost->LayoutRow(m_nLayoutIndex) : nullptr;
}

void CScreenMixin::CloseScreen()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    StopRealtime();
    FreeScreen();
    // Taken before the host is told: leaving the registry destroys the window, and with it a
    // top-level screen object; nothing of this object is touched after that call.
    CWnd* window = dynamic_cast<CWnd*>(this);
    if (m_pHost && m_pHost->ScreenClosing(m_nKey))
        return;
    // Never registered (or already gone from the registry): the window goes by itself.
    if (window && window->GetSafeHwnd())
        window->DestroyWindow();
}

void CScreenMixin::ShowStatus(const wchar_t* text)
{
    if (m_pStatusLine && m_pStatusLine->GetSafeHwnd())
        SetWindowTitle(m_pStatusLine->GetSafeHwnd(), text);
}
