#pragma once
// Thin wrappers of the common controls the screen bases bind and the framework has no class
// for, and the image-list drag calls of the list pages.
#include "platform/framework/Framework.h"
#include "screenbase/common/PanebaseApi.h"

#include <commctrl.h>

class PANEBASE_API CAnimateCtrl : public CWnd {
public:
    BOOL Open(LPCWSTR file) { return Animate_Open(m_hWnd, file); }
    BOOL Open(UINT resourceId) { return Animate_Open(m_hWnd, MAKEINTRESOURCEW(resourceId)); }
    BOOL Play(UINT from, UINT to, UINT repeat) { return Animate_Play(m_hWnd, from, to, repeat); }
    BOOL Stop() { return Animate_Stop(m_hWnd); }
    BOOL Close() { return Animate_Close(m_hWnd); }
    BOOL Seek(UINT frame) { return Animate_Seek(m_hWnd, frame); }
};

class PANEBASE_API CIPAddressCtrl : public CWnd {
public:
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    int GetAddress(BYTE& b0, BYTE& b1, BYTE& b2, BYTE& b3) const;
    int GetAddress(DWORD& address) const
    {
        return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    }
    void SetAddress(BYTE b0, BYTE b1, BYTE b2, BYTE b3)
    {
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(b0, b1, b2, b3));
    }
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
    void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
    void SetFieldRange(int field, BYTE low, BYTE high)
    {
        SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), MAKEIPRANGE(low, high));
    }
};

// The image-list drag calls: one drag runs at a time in the whole process.
namespace screenbase {
PANEBASE_API BOOL BeginDrag(CImageList& list, int image, CPoint hotSpot);
PANEBASE_API BOOL DragEnter(CWnd* lockWindow, CPoint point);
PANEBASE_API BOOL DragMove(CPoint point);
PANEBASE_API BOOL DragLeave(CWnd* lockWindow);
PANEBASE_API void EndDrag();
PANEBASE_API BOOL DragShowNolock(BOOL show);

// Registers the window classes that the libraries' templates name ("MFCGridCtrl" among them)
// as global classes, so a template of any module can create them. Safe to call repeatedly.
PANEBASE_API void RegisterTemplateClasses();
} // namespace screenbase
