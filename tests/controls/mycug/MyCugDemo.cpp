// A window with a program grid holding every cell type: sort arrows in the headings, two expand
// boxes with their rows, a button, multi-font text, radio options, a drop list and a check box.
// For looking at under Xvfb:
//   scripts/screenshot.sh --title "셀 종류" types.png build/NAME/bin/mycug_demo.exe
#include "tests/controls/mycug/MyCugFixtures.h"

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    mycugtest::TestWindow window(420, 330);
    window.SetWindowText(L"셀 종류");
    window.AddPlace(100, RECT{10, 10, 396, 284});
    mycugtest::RecordingCug grid;
    grid.AttachGrid(&window, 100);
    grid.gridId = 2022;
    mycugtest::FillEveryType(grid);
    grid.GotoCell(1, 2);
    MSG msg;
    while (::IsWindow(window.m_hWnd) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
