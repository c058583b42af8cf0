#include "controls/buttons/MyWBButton.h"

#include <vector>

BEGIN_MESSAGE_MAP(MyWBButton, CButton)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

MyWBButton::MyWBButton() : m_font(std::make_unique<CAutoFont>()) {}

MyWBButton::~MyWBButton() = default;

void MyWBButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // A template button that is not owner-drawn would never ask this class to draw it.
    DWORD style = GetStyle();
    if ((style & BS_TYPEMASK) != BS_OWNERDRAW)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

BOOL MyWBButton::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

BOOL MyWBButton::SetBitmapStrip(HBITMAP strip, int top, int bottom, int left, int right)
{
    m_borders = StripBorders{top, bottom, left, right};
    m_imageCount = 4;
    if (!strip || GetObjectType(strip) != OBJ_BITMAP)
        return FALSE;
    return SliceStripImage(m_normal, strip, 0) && SliceStripImage(m_pressed, strip, 1) &&
           SliceStripImage(m_disabled, strip, 2) && SliceStripImage(m_focused, strip, 3);
}

BOOL MyWBButton::SliceStripImage(CBitmap& image, HBITMAP strip, int index)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    HDC buttonDC = ::GetDC(m_hWnd);
    if (!buttonDC)
        return FALSE;
    HBITMAP cut = CutStripSlice(buttonDC, strip, m_imageCount, index, client.right, client.bottom, m_borders);
    ::ReleaseDC(m_hWnd, buttonDC);
    if (!cut)
        return FALSE;
    image.DeleteObject();
    image.Attach(cut);
    m_imagesReady = TRUE;
    return TRUE;
}

void MyWBButton::SetTextFont(CFont* font)
{
    if (font)
        SetTextFont(static_cast<HFONT>(font->GetSafeHandle()));
}

void MyWBButton::SetTextFont(HFONT font)
{
    LOGFONT lf{};
    if (font && ::GetObject(font, sizeof(lf), &lf))
        m_font = std::make_unique<CAutoFont>(lf);
}

void MyWBButton::SetTextColour(COLORREF colour)
{
    m_font->SetTextColour(colour);
    UpdateWindow();
}

void MyWBButton::DrawStateImage(HDC dc, int state)
{
    if (!m_imagesReady)
        return;
    CBitmap* images[] = {&m_normal, &m_pressed, &m_focused, &m_disabled};
    if (state < 0 || state > 3)
        return;
    HBITMAP image = *images[state];
    if (!image)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawKeyedImage(dc, 0, 0, client.right, client.bottom, image, m_keyColour);
}

void MyWBButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    {
        CMemoryDC dc(dis->hDC, client);
        HDC hdc = dc.GetSafeHdc();
        ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        RECT textRect = client;
        const UINT state = dis->itemState;
        if (state & ODS_FOCUS) {
            DrawStateImage(hdc, StateFocused);
            if (state & ODS_SELECTED) {
                DrawStateImage(hdc, StatePressed);
                ::OffsetRect(&textRect, 2, 1);
            }
        } else {
            DrawStateImage(hdc, (state & ODS_DISABLED) ? StateDisabled : StateNormal);
        }
        if (m_pressedLook) {
            DrawStateImage(hdc, StatePressed);
            ::OffsetRect(&textRect, 2, 1);
        }

        const int length = ::GetWindowTextLength(m_hWnd);
        if (length > 0) {
            std::vector<TCHAR> text(static_cast<size_t>(length) + 1);
            const int got = ::GetWindowText(m_hWnd, text.data(), length + 1);
            const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
            HGDIOBJ oldFont = ::SelectObject(hdc, m_font->GetSafeHandle() ? m_font->GetSafeHandle()
                                                                          : ::GetStockObject(DEFAULT_GUI_FONT));
            const COLORREF oldColour =
                ::SetTextColor(hdc, (state & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : m_font->GetTextColour());
            ::DrawText(hdc, text.data(), got, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::SetTextColor(hdc, oldColour);
            ::SelectObject(hdc, oldFont);
            ::SetBkMode(hdc, oldMode);
        }
    }
}

BOOL MyWBButton::OnEraseBkgnd(CDC*)
{
    // The whole face is painted in DrawItem; erasing first would only flash.
    return FALSE;
}
