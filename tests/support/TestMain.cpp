// The main of GUI test programs: common controls and OLE up, and no real message box ever shown
// (under the null display driver one would wait for a click that never comes).
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>
#include <ole2.h>

int main(int argc, char** argv)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::OleInitialize(nullptr);
    AfxSetMessageBoxHook([](const MessageBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box: " << AfxToNarrow(request.text, CP_UTF8).GetString();
        return IDCANCEL;
    });
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    AfxSetMessageBoxHook(nullptr);
    ::OleUninitialize();
    return result;
}
