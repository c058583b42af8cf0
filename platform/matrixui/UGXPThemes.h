#pragma once
// UGXPThemes: the visual-style query of the grid's cell types. This build never draws with a
// theme, so every type paints its own fallback and the pixels are the same on every system.
#include <windows.h>

class UGXPThemes {
public:
    static bool UseThemes() { return false; }
    // The size of a theme part; false when no theme answers.
    static bool GetPartSize(HWND wnd, HDC dc, LPCWSTR themeClass, int part, int state, SIZE* size);
    // Draws a theme part (or its text); false when no theme answers and the caller draws.
    static bool DrawBackground(HWND wnd, HDC dc, LPCWSTR themeClass, int part, int state, const RECT* rect);
    static bool DrawText(HWND wnd, HDC dc, LPCWSTR themeClass, int part, int state, LPCWSTR text, DWORD flags,
                         const RECT* rect);
};
