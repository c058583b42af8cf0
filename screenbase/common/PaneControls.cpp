#include "screenbase/common/PaneControls.h"

#include <mutex>

int CIPAddressCtrl::GetAddress(BYTE& b0, BYTE& b1, BYTE& b2, BYTE& b3) const
{
    DWORD address = 0;
    int filled = GetAddress(address);
    b0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
    b1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
    b2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
    b3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
    return filled;
}

namespace screenbase {

BOOL BeginDrag(CImageList& list, int image, CPoint hotSpot)
{
    return ImageList_BeginDrag(list, image, hotSpot.x, hotSpot.y);
}
BOOL DragEnter(CWnd* lockWindow, CPoint point)
{
    return ImageList_DragEnter(lockWindow ? lockWindow->GetSafeHwnd() : nullptr, point.x, point.y);
}
BOOL DragMove(CPoint point)
{
    return ImageList_DragMove(point.x, point.y);
}
BOOL DragLeave(CWnd* lockWindow)
{
    return ImageList_DragLeave(lockWindow ? lockWindow->GetSafeHwnd() : nullptr);
}
void EndDrag()
{
    ImageList_EndDrag();
}
BOOL DragShowNolock(BOOL show)
{
    return ImageList_DragShowNolock(show);
}

void RegisterTemplateClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES |
                                                 ICC_ANIMATE_CLASS | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        // The grid's own class, as the grid registers it, but global: a grid object binds the
        // template's window afterwards (CGridCtrl::SubclassDlgItem).
        HINSTANCE self = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&RegisterTemplateClasses), &self);
        WNDCLASSW wc{};
        if (!::GetClassInfoW(self, L"MFCGridCtrl", &wc)) {
            wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = self;
            wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
            wc.lpszClassName = L"MFCGridCtrl";
            ::RegisterClassW(&wc);
        }
    });
}

} // namespace screenbase
