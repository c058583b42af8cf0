#include "screenbase/frames/ScreenControls.h"

namespace customer {

std::int64_t PickerTime(CDateTimeCtrl& picker)
{
    CTime time;
    if (!picker.GetSafeHwnd() || picker.GetTime(time) != GDT_VALID)
        return CTime::GetCurrentTime().GetTime();
    return time.GetTime();
}

CReadyStatusLine::~CReadyStatusLine()
{
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

void CReadyStatusLine::SetReady(bool ready, CWnd* line)
{
    m_bReady = ready;
    if (line && line->GetSafeHwnd())
        line->Invalidate();
}

HBRUSH CReadyStatusLine::Brush(CDC* dc, CWnd* wnd, CWnd* line)
{
    if (m_bReady || !line || !wnd || wnd->GetSafeHwnd() != line->GetSafeHwnd())
        return nullptr;
    constexpr COLORREF kRedLine = RGB(255, 50, 50);
    if (!m_hBrush)
        m_hBrush = ::CreateSolidBrush(kRedLine);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->SetBkColor(kRedLine);
    return m_hBrush;
}

} // namespace customer
