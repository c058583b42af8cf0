#pragma once
// The small windows and COM objects the grid places over its cells or hands to the system:
// the in-place editor, the title tip, the paint buffer, the drop target and the drag data.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>

class CGridCtrl;

// The edit box over a cell while it is edited. It filters keys by its grid's id, widens as the
// text grows, and reports the text and the key that ended editing to its parent grid with
// WM_NOTIFY code -176 from control id 8. It deletes itself when its window is destroyed.
class CInPlaceEdit {
public:
    // Opens an editor; its window, or null when it could not be made (nothing else happens then).
    static HWND Open(HWND parent, RECT rect, DWORD style, UINT id, int row, int col, const std::wstring& initText,
                     UINT firstChar);
    CInPlaceEdit(HWND parent, RECT rect, DWORD style, UINT id, int row, int col, const std::wstring& initText,
                 UINT firstChar);
    HWND GetSafeHwnd() const { return m_hWnd; }
    void EndEdit();
    // Lets the pending character into the text, then formats it with thousands separators.
    void FormatThousands();
    static CInPlaceEdit* FromHandle(HWND wnd);
    UINT GetLastKey() const { return m_nLastChar; }
    BOOL ArrowsEndEdit() const { return m_bExitOnArrows; }

private:
    ~CInPlaceEdit() = default;
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    BOOL OnChar(UINT ch, LPARAM lp);
    void Widen();
    int ParentGridId() const;

    HWND m_hWnd = nullptr;
    HWND m_hParent = nullptr;
    int m_nRow = -1;
    int m_nColumn = -1;
    std::wstring m_sInitText;
    UINT m_nLastChar = 0;
    BOOL m_bExitOnArrows = TRUE;
    RECT m_Rect{};
};

// Formats digits (an optional leading "-" then digits) with thousands separators; empty (or
// "-") when the result would not fit 40 characters.
std::wstring FormatThousandsText(const std::wstring& text);

// A borderless top-most window that shows a cell's whole text over the cell.
class CTitleTip {
public:
    CTitleTip();
    ~CTitleTip();
    virtual BOOL Create(HWND parent);
    virtual BOOL DestroyWindow();
    void Show(RECT titleRect, const std::wstring& text, const RECT* hoverRect = nullptr, const LOGFONTW* font = nullptr,
              COLORREF textColour = CLR_DEFAULT, COLORREF backColour = CLR_DEFAULT);
    void ShowAlways(RECT titleRect, const std::wstring& text, const RECT* hoverRect = nullptr,
                    const LOGFONTW* font = nullptr, COLORREF textColour = CLR_DEFAULT,
                    COLORREF backColour = CLR_DEFAULT);
    void Hide();
    BOOL IsVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Handles a message for the tip before it is dispatched; true when swallowed.
    virtual BOOL PreTranslateMessage(MSG* msg);

private:
    void DoShow(RECT titleRect, const std::wstring& text, const RECT* hoverRect, const LOGFONTW* font,
                COLORREF textColour, COLORREF backColour, bool always);
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    void ForwardMouse(UINT msg, WPARAM wp, LPARAM lp, bool dbl);

    HWND m_hWnd = nullptr;
    HWND m_hParent = nullptr;
    RECT m_rectTitle{};
    RECT m_rectHover{};
    DWORD m_dwLastLButtonDown = static_cast<DWORD>(-1);
    DWORD m_dwDblClickMsecs = 0;
    BOOL m_bCreated = FALSE;
};

// The grid's OLE drop target: forwards the drags over its own grid to the grid's handlers.
class CGridDropTarget : public IDropTarget {
public:
    CGridDropTarget() = default;
    virtual ~CGridDropTarget();
    BOOL Register(CGridCtrl* grid);
    virtual void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
    CGridCtrl* GetGrid() const { return m_pGridCtrl; }

    // The framework-style callbacks: the window the drag is over, in its client coordinates.
    virtual DWORD OnDragEnter(HWND wnd, IDataObject* data, DWORD keyState, POINT pt);
    virtual DWORD OnDragOver(HWND wnd, IDataObject* data, DWORD keyState, POINT pt);
    virtual BOOL OnDrop(HWND wnd, IDataObject* data, DWORD effect, POINT pt);
    virtual void OnDragLeave(HWND wnd);
    virtual DWORD OnDragScroll(HWND wnd, DWORD keyState, POINT pt);

    // IUnknown, IDropTarget: the system's calls, in screen coordinates.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) override;

private:
    POINT ToClient(POINTL pt) const;
    CGridCtrl* m_pGridCtrl = nullptr;
    BOOL m_bRegistered = FALSE;
    IDataObject* m_pCurrent = nullptr;
    LONG m_nRef = 1; // owned by its grid; COM references never delete it
};

// Drag and clipboard data: plain text (CF_TEXT) in a movable global block, or no data at all.
class GridDataSource : public IDataObject, public IDropSource {
public:
    // Takes ownership of the block (null for an empty source).
    explicit GridDataSource(HGLOBAL text);
    // Runs the system's drag loop with the allowed effects; the effect the user chose.
    DWORD DoDragDrop(DWORD allowed);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* fmt, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* fmt) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dir, IEnumFORMATETC** out) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    virtual ~GridDataSource();
    LONG m_nRef = 1;
    HGLOBAL m_hText = nullptr;
};

// Whether a data object offers plain text, and its text converted from code page 949.
BOOL DataObjectHasText(IDataObject* data);
BOOL ReadDataObjectText(IDataObject* data, std::wstring& text);
