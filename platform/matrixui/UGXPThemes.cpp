#include "platform/matrixui/UGXPThemes.h"

bool UGXPThemes::GetPartSize(HWND, HDC, LPCWSTR, int, int, SIZE*)
{
    return UseThemes();
}
bool UGXPThemes::DrawBackground(HWND, HDC, LPCWSTR, int, int, const RECT*)
{
    return UseThemes();
}
bool UGXPThemes::DrawText(HWND, HDC, LPCWSTR, int, int, LPCWSTR, DWORD, const RECT*)
{
    return UseThemes();
}
