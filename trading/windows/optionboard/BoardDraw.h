#pragma once
// The colours and cell formats the board's grids share, and its one number formatter.
#include "trading/windows/optionboard/BoardModel.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace boarddraw {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr DWORD kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

inline COLORREF ToneColour(board::Tone t)
{
    return t == board::Tone::Red ? kRed : t == board::Tone::Blue ? kBlue : kBlack;
}

inline COLORREF SignColour(double v)
{
    return v > 0 ? kRed : v < 0 ? kBlue : kBlack;
}

inline std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t text[48];
    std::swprintf(text, 48, format, value);
    return text;
}

} // namespace boarddraw
