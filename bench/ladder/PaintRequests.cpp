// The ladder grid's repaint in wineserver requests: a grid of the ladder's columns and row height
// has three rows of its price column changed, invalidated and painted through the message loop,
// N times. Each paint's requests lie between two atom look-ups ("tavrin-pump" and
// "tavrin-pumped") that a trace of the wineserver shows; paint-requests.sh runs it under one and
// counts them. The program itself prints nothing but the pixel check at its end.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/grid/GridCtrl.h"

namespace {

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ::DefWindowProcW(w, m, wp, lp);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int paints = argc > 1 ? std::atoi(argv[1]) : 40;
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PaintRequestsHost";
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"paint requests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                                  600, nullptr, nullptr, wc.hInstance, nullptr);
    CGridCtrl grid;
    grid.Create(RECT{0, 0, 420, 480}, host, 1001, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    constexpr int kRows = 60, kCols = 7;
    const int widths[kCols] = {57, 57, 57, 77, 57, 57, 57};
    grid.SetColumnCount(kCols);
    grid.SetRowCount(kRows);
    grid.SetFixedRowCount(1);
    for (int c = 0; c < kCols; ++c)
        grid.SetColumnWidth(c, widths[c]);
    for (int r = 0; r < kRows; ++r) {
        grid.SetRowHeight(r, 17);
        for (int c = 0; c < kCols; ++c)
            grid.SetCellText(r, c, std::to_wstring(r * kCols + c));
    }
    ::UpdateWindow(host);
    Pump();
    std::vector<std::uint8_t> rows(kRows, 0);
    for (int i = 0; i < paints; ++i) {
        std::fill(rows.begin(), rows.end(), std::uint8_t{0});
        for (int k = 0; k < 3; ++k) {
            const int r = 2 + (i * 5 + k * 7) % 20;
            grid.SetCellText(r, 3, std::to_wstring(i * 100 + k));
            rows[static_cast<std::size_t>(r)] = 1;
        }
        grid.InvalidateRows(rows);
        ::GlobalFindAtomW(L"tavrin-pump");
        Pump();
        ::GlobalFindAtomW(L"tavrin-pumped");
    }
    // The last paint reached the window.
    grid.SetCellBackColour(5, 2, RGB(200, 0, 0));
    grid.RedrawCell(5, 2);
    ::UpdateWindow(grid.GetSafeHwnd());
    RECT cell;
    grid.GetCellRect(5, 2, cell);
    HDC dc = ::GetDC(grid.GetSafeHwnd());
    const bool shown = ::GetPixel(dc, cell.left + 2, cell.top + 2) == RGB(200, 0, 0);
    ::ReleaseDC(grid.GetSafeHwnd(), dc);
    std::printf("paint requests: %d paints, the last one %s\n", paints, shown ? "shown" : "NOT shown");
    grid.DestroyWindow();
    ::DestroyWindow(host);
    return shown ? 0 : 1;
}
