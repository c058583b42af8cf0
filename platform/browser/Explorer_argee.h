#pragma once
// CExplorer_argee: the page view that dialogs place where a web page is shown. It stands in
// for a browser control: the program's own pages (files of the page folder) are shown as
// formatted text in the view, http and https addresses go to the user's web browser, and
// nothing else is opened. No page content is run.
#include "platform/browser/HtmlText.h"
#include "platform/framework/Framework.h"

#include <functional>
#include <string>

class CExplorer_argee : public CWnd {
public:
    // The window class that dialog templates name for the view.
    static constexpr const wchar_t* kClassName = L"TavrinPageView";
    // Registers kClassName once per process (templates that name it need it first).
    static void RegisterWindowClass();

    // Where local pages may lie (with its trailing backslash); set by the program at start.
    static void SetPageFolder(const CString& folder);
    static CString GetPageFolder();
    // How web addresses leave the program; tests replace it. The default opens the address
    // with the user's browser.
    using ExternalOpener = std::function<void(HWND owner, const std::wstring& address)>;
    static void SetExternalOpener(ExternalOpener opener);

    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID param = nullptr) override;
    // Binds a view that a dialog template created.
    BOOL BindDlgItem(UINT id, CWnd* parent);

    // Shows a local page or hands a web address on; false when the address is refused.
    BOOL Navigate(const CString& address);

    // What the view shows now (for tests and the window text).
    const CString& GetShownText() const { return m_text; }
    const CString& GetShownTitle() const { return m_title; }
    const CString& GetLocationURL() const { return m_location; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowText(const CString& title, const CString& text);
    void UpdateScroll();
    int ContentHeight();

    CString m_text, m_title, m_location;
    CFont m_font, m_titleFont;
    int m_scroll = 0;
};
