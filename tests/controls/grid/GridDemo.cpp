// A window with a 20 x 10 grid as the screens build them: headings, a heading column, merged
// cells, markers, sort marks, a selection and coloured cells. For looking at under Xvfb:
//   scripts/screenshot.sh --title "그리드 화면" grid.png build/NAME/bin/grid_demo.exe
#include <windows.h>

#include "controls/grid/GridCtrl.h"

namespace {

CGridCtrl* g_grid = nullptr;

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

void Fill(CGridCtrl& g)
{
    const wchar_t* headings[] = {L"번호", L"종목",   L"구분", L"수량", L"가격",
                                 L"체결", L"미체결", L"손익", L"시간", L"비고"};
    const wchar_t* codes[] = {L"KOSPI200 F", L"미니선물", L"C 350", L"P 340", L"삼성전자 F"};
    g.SetColumnCount(10);
    g.SetRowCount(20);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    for (int c = 0; c < 10; ++c) {
        g.SetColumnWidth(c, c == 1 ? 90 : c == 7 || c == 4 ? 76 : 56);
        g.SetCellText(0, c, headings[c]);
        g.SetCellFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (int r = 1; r < 20; ++r) {
        g.SetRowHeight(r, 20);
        g.SetCellText(r, 0, std::to_wstring(r));
        g.SetCellText(r, 1, codes[r % 5]);
        g.SetCellText(r, 2, r % 2 ? L"매수" : L"매도");
        g.SetCellTextColour(r, 2, r % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        g.SetCellText(r, 3, std::to_wstring(r * 3));
        g.SetCellText(r, 4, std::to_wstring(34000 + r * 5) + L".00");
        g.SetCellText(r, 5, std::to_wstring(r % 4));
        g.SetCellText(r, 6, std::to_wstring(3 - r % 4));
        long long pl = (r % 3 - 1) * 1234567LL * r;
        g.SetCellText(r, 7, std::to_wstring(pl));
        g.SetCellTextColour(r, 7, pl < 0 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        g.SetCellText(r, 8, L"09:" + std::to_wstring(10 + r) + L":00");
        for (int c = 3; c <= 7; ++c)
            g.SetCellFormat(r, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    g.SetRowHeight(0, 24);
    g.SetSortKind(3, 2);
    g.SetSortKind(4, 2);
    g.SetSortKind(1, 1);
    g.SortByColumn(4, FALSE);
    // Merged ranges are positions, so they are laid after the sort.
    g.SetCellText(3, 8, L"병합된 칸");
    g.SetCellFormat(3, 8, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    g.SetCellBackColour(3, 8, RGB(255, 247, 220));
    g.MergeCells({3, 8, 5, 9});
    g.SetCellText(10, 1, L"두 칸 병합");
    g.SetCellBackColour(10, 1, RGB(230, 240, 255));
    g.MergeCells({10, 1, 10, 2});
    for (int r = 1; r < 20; r += 4)
        g.SetCellDrawValue(1, r, r % 3);
    g.HighlightRow(7, 0xEBEBFF);
    g.SetSelectedRange(12, 3, 13, 5);
}

} // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"GridDemoHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassW(&wc);
    HWND wnd = ::CreateWindowExW(0, wc.lpszClassName, L"그리드 화면", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 720,
                                 500, nullptr, nullptr, inst, nullptr);
    CGridCtrl grid;
    g_grid = &grid;
    RECT rc;
    ::GetClientRect(wnd, &rc);
    ::InflateRect(&rc, -8, -8);
    grid.Create(rc, wnd, 2010);
    Fill(grid);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
