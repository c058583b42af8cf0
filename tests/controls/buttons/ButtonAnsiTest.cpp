// The 8-bit build of the button, memory DC and font, as the Updater links them.
#include "controls/buttons/AutoFont.h"
#include "controls/buttons/MyWBButton.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

#include <cstring>

static_assert(sizeof(TCHAR) == 1, "this test is built for 8-bit characters");

TEST(ButtonAnsi, DefaultFaceAndDrawing)
{
    CAutoFont font;
    EXPECT_STREQ(font.GetLogFontRecord().lfFaceName, "MS Sans Serif");

    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hwnd =
        CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 60, 20, parent, nullptr, nullptr, nullptr);
    MyWBButton button;
    ASSERT_TRUE(button.SubclassWindow(hwnd));
    ctltest::PaintSurface strip(80, 20, RGB(0, 120, 0));
    strip.FillRect(40, 0, 60, 20, RGB(0, 0, 120)); // slice 2: disabled
    ASSERT_TRUE(button.SetBitmapStrip(strip.Unselect(), 3, 3, 3, 3));

    ctltest::PaintSurface target(60, 20);
    DRAWITEMSTRUCT dis{};
    dis.hwndItem = hwnd;
    dis.hDC = target.dc();
    dis.itemState = ODS_DISABLED;
    dis.rcItem = {0, 0, 60, 20};
    button.DrawItem(&dis);
    EXPECT_EQ(target.At(30, 10), RGB(0, 0, 120));

    button.DestroyWindow();
    DestroyWindow(parent);
}
