#include "controls/buttons/MemDCEx.h"

CMemDCEx::CMemDCEx(CDC* target, const RECT& rect) : m_target(target), m_rect(rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!target || !CreateCompatibleDC(target))
        return;
    if (width > 0 && height > 0 && m_bitmap.CreateCompatibleBitmap(target, width, height))
        m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, rect.left, rect.top, nullptr);
    ::FillRect(m_hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
}

CMemDCEx::~CMemDCEx()
{
    if (!m_hDC)
        return;
    if (m_oldBitmap) {
        ::BitBlt(*m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_hDC,
                 m_rect.left, m_rect.top, SRCCOPY);
        ::SelectObject(m_hDC, m_oldBitmap);
    }
    m_bitmap.DeleteObject();
}
