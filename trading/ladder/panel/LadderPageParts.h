#pragma once
// What the parts of CLadderPage (LadderPage*.cpp) share: the side boxes' colours and two small
// window helpers.
#include "platform/framework/Framework.h"

#include <string>

namespace ladderpage {

inline constexpr COLORREF kSellBox = 0xFFE7CE;
inline constexpr COLORREF kBuyBox = 0xE7DBFF;

inline std::wstring TextOf(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() ? std::wstring(static_cast<LPCWSTR>(wnd.GetWindowText())) : std::wstring();
}

inline RECT ChildRect(const CWnd& parent, UINT id)
{
    RECT r{};
    if (HWND child = ::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(id))) {
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
    }
    return r;
}

} // namespace ladderpage
