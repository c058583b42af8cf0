#include "controls/grid/GridCell.h"

#include <commctrl.h>

#include <cstring>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridDraw.h"
#include "controls/grid/GridSupport.h"
#include "controls/grid/GridText.h"

namespace {

// One font object for every cell that has its own font, rebuilt only when the asking cell's
// record differs from the one it was made from: a paint asks once for every such cell.
HFONT g_sharedCellFont = nullptr;
LOGFONTW g_sharedCellRecord{};

bool HasImage(CGridCtrl* grid, int image, int& w, int& h)
{
    if (image < 0 || !grid || !grid->GetImageList())
        return false;
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(grid->GetImageList(), image, &info))
        return false;
    w = info.rcImage.right - info.rcImage.left;
    h = info.rcImage.bottom - info.rcImage.top;
    return true;
}

using griddraw::FillSolid;

} // namespace

void griddraw::DrawCellText(HDC dc, const std::wstring& text, RECT& rect, UINT format)
{
    const int n = static_cast<int>(text.size());
    // Flags that change how DrawTextW lays the text out, beyond one line in a box.
    constexpr UINT kOwnLayout = DT_WORDBREAK | DT_EXPANDTABS | DT_TABSTOP | DT_NOCLIP | DT_EXTERNALLEADING |
                                DT_CALCRECT | DT_INTERNAL | DT_EDITCONTROL | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS |
                                DT_MODIFYSTRING | DT_RTLREADING | DT_HIDEPREFIX | DT_PREFIXONLY;
    bool plain = (format & DT_SINGLELINE) && !(format & kOwnLayout) && (format & DT_NOPREFIX);
    for (int i = 0; plain && i < n; ++i)
        plain = text[static_cast<std::size_t>(i)] >= L' ';
    SIZE size{};
    if (plain)
        plain = ::GetTextExtentPoint32W(dc, text.c_str(), n, &size) != 0;
    // An end ellipsis shortens only a text wider than its box.
    if (plain && (format & DT_END_ELLIPSIS))
        plain = size.cx <= rect.right - rect.left;
    if (!plain) {
        ::DrawTextW(dc, text.c_str(), n, &rect, format);
        return;
    }
    int x = rect.left, y = rect.top;
    if (format & DT_CENTER)
        x = (rect.left + rect.right - size.cx) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - size.cx;
    if (format & DT_VCENTER)
        y = rect.top + (rect.bottom - rect.top) / 2 - size.cy / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - size.cy;
    ::ExtTextOutW(dc, x, y, ETO_CLIPPED, &rect, text.c_str(), static_cast<UINT>(n), nullptr);
}

// ---------------------------------------------------------------- CGridCellBase

CGridDefaultCell* CGridCellBase::GetDefaultCell() const
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return nullptr;
    DWORD s = GetState();
    return grid->GetDefaultCell((s & GVIS_FIXEDROW) != 0, (s & GVIS_FIXEDCOL) != 0);
}

void CGridCellBase::CopyFrom(const CGridCellBase& other)
{
    if (&other == this)
        return;
    SetGrid(other.GetGrid());
    SetText(other.GetText());
    SetImage(other.GetImage());
    SetData(other.GetData());
    SetState(other.GetState());
    SetFormat(other.GetFormat());
    SetTextColour(other.GetTextColour());
    SetBackColour(other.GetBackColour());
    SetFont(other.IsDefaultFont() ? nullptr : other.GetFont());
    SetMargin(other.GetMargin());
}

void CGridCellBase::Reset()
{
    m_nState = 0;
    m_bTipEnabled = FALSE;
}

BOOL CGridCellBase::GetTextRect(RECT& rect)
{
    int w = 0, h = 0;
    if (HasImage(GetGrid(), GetImage(), w, h))
        rect.left += w + 1 + GetMargin();
    return TRUE;
}

SIZE CGridCellBase::GetTextExtent(const std::wstring& text, HDC dc)
{
    CGridDefaultCell* def = GetDefaultCell();
    SIZE fallback{def ? def->GetWidth() : 0, def ? def->GetHeight() : 0};
    CGridCtrl* grid = GetGrid();
    HWND wnd = grid ? grid->GetSafeHwnd() : nullptr;
    if (text.empty() || (!dc && !wnd))
        return fallback;
    HDC use = dc;
    if (!use)
        use = ::GetDC(wnd);
    if (!use)
        return fallback;
    HFONT font = GetFontObject();
    HGDIOBJ old = font ? ::SelectObject(use, font) : nullptr;

    SIZE size{};
    DWORD format = GetFormat();
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        int widest = 0;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t nl = text.find(L'\n', pos);
            size_t end = nl == std::wstring::npos ? text.size() : nl;
            SIZE line{};
            ::GetTextExtentPoint32W(use, text.c_str() + pos, static_cast<int>(end - pos), &line);
            if (line.cx > widest)
                widest = line.cx;
            if (nl == std::wstring::npos)
                break;
            pos = nl + 1;
        }
        RECT r{0, 0, widest + 1, 0};
        ::DrawTextW(use, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
        size.cx = r.right - r.left;
        size.cy = r.bottom - r.top;
    } else {
        ::GetTextExtentPoint32W(use, text.c_str(), static_cast<int>(text.size()), &size);
    }
    if (old)
        ::SelectObject(use, old);
    if (!dc)
        ::ReleaseDC(wnd, use);

    int margin = GetMargin();
    size.cx += 2 * margin;
    size.cy += 2 * margin;
    const LOGFONTW* lf = GetFont();
    if (lf && (lf->lfEscapement == 900 || lf->lfEscapement == -900)) {
        LONG w = size.cx;
        size.cx = size.cy;
        size.cy = w + 4 * margin;
    }
    return size;
}

SIZE CGridCellBase::GetCellExtent(HDC dc)
{
    SIZE text = GetTextExtent(GetText(), dc);
    int margin = GetMargin();
    SIZE box{0, 0};
    int w = 0, h = 0;
    if (HasImage(GetGrid(), GetImage(), w, h)) {
        box.cx = w;
        box.cy = h + 2 * margin;
        if (text.cx > 2 * margin)
            box.cx += margin;
    }
    SIZE size{text.cx + box.cx + 1, (text.cy > box.cy ? text.cy : box.cy) + 1};
    if (IsFixed()) {
        size.cx += 1;
        size.cy += 1;
    }
    return size;
}

BOOL CGridCellBase::Draw(HDC dc, int row, int col, RECT rect, BOOL eraseBkgnd)
{
    CGridCtrl* grid = GetGrid();
    CGridDefaultCell* def = GetDefaultCell();
    if (!grid || !dc || !def || rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
        return FALSE;

    // What the cell changes in the dc it gives back as it found it: the mode, the text colour and
    // the font (a whole SaveDC and RestoreDC per cell cost more than the cell's text).
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = ::GetTextColor(dc);

    COLORREF textClr = GetTextColour() == kUnsetColour ? def->GetTextColour() : GetTextColour();
    COLORREF backClr;
    if (GetBackColour() == kUnsetColour) {
        backClr = def->GetBackColour();
    } else {
        backClr = GetBackColour();
        eraseBkgnd = TRUE;
    }

    const BOOL focused = grid->IsCellFocused(this, row, col);
    const BOOL selected = grid->IsCellSelected(this, row, col);
    if (focused || IsDropHighlighted()) {
        if (selected) {
            backClr = ::GetSysColor(COLOR_HIGHLIGHT);
            textClr = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            eraseBkgnd = TRUE;
        }
        rect.right++;
        rect.bottom++;
        if (eraseBkgnd)
            FillSolid(dc, rect, backClr);
        if (grid->GetGridLines() != GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
        if (grid->GetFrameFocusCell())
            griddraw::Frame(dc, rect, textClr);
        ::SetTextColor(dc, textClr);
        if (grid->GetGridLines() == GVL_NONE) {
            rect.right--;
            rect.bottom--;
        }
    } else if (selected) {
        RECT r{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        FillSolid(dc, r, ::GetSysColor(COLOR_HIGHLIGHT));
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        if (eraseBkgnd) {
            RECT r{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
            FillSolid(dc, r, backClr);
        }
        ::SetTextColor(dc, textClr);
    }

    if (IsFixed() && grid->GetGridLines() != GVL_NONE) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0xBE, 0xBE, 0xBE));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        POINT oldAt{};
        ::MoveToEx(dc, rect.right, rect.top, &oldAt);
        ::LineTo(dc, rect.right, rect.bottom);
        ::LineTo(dc, rect.left - 1, rect.bottom);
        ::MoveToEx(dc, oldAt.x, oldAt.y, nullptr);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        ::InflateRect(&rect, -1, -1);
    }

    // The grid's paint selects the plain cells' font once; a cell only selects one of its own.
    HGDIOBJ oldFont = nullptr;
    if (::GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER) {
        HFONT f = GetFontObject();
        if (f && ::GetCurrentObject(dc, OBJ_FONT) != f)
            oldFont = ::SelectObject(dc, f);
    }

    rect.left += 5;
    rect.right -= 5;
    int pairX = 0, pairY = 0;
    if (grid->GetCellValuePair(row, col, pairX, pairY)) {
        rect.left += pairX;
        rect.right -= pairX;
        rect.top += pairY;
        rect.bottom -= pairY;
    }

    rect.right++;
    rect.bottom++;
    int iw = 0, ih = 0;
    if (HasImage(grid, GetImage(), iw, ih) && iw <= rect.right - rect.left && ih <= rect.bottom - rect.top)
        ImageList_Draw(grid->GetImageList(), GetImage(), dc, rect.left, rect.top, ILD_NORMAL);

    const std::map<int, int>& sortKinds = grid->GetSortKinds();
    if (!sortKinds.empty() && row == grid->GetSortMarkRow()) {
        int x = rect.right - 3;
        int y = rect.top + (rect.bottom - rect.top) / 2;
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DKGRAY_BRUSH));
        auto kind = sortKinds.find(col);
        if (col == grid->GetSortColumn()) {
            POINT pts[3];
            if (grid->GetSortAscending()) {
                pts[0] = {x, y - 2};
                pts[1] = {x - 3, y + 2};
                pts[2] = {x + 3, y + 2};
            } else {
                pts[0] = {x - 3, y - 2};
                pts[1] = {x + 3, y - 2};
                pts[2] = {x, y + 2};
            }
            ::Polygon(dc, pts, 3);
        } else if (kind != sortKinds.end() && kind->second != 0) {
            POINT pts[4] = {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}};
            ::Polygon(dc, pts, 4);
        }
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
    }

    GetTextRect(rect);
    rect.right++;
    rect.bottom++;
    const std::wstring& text = GetText();
    if (!text.empty())
        griddraw::DrawCellText(dc, text, rect, GetFormat() | DT_NOPREFIX);

    if (oldFont)
        ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldText);
    ::SetBkMode(dc, oldMode);
    return TRUE;
}

BOOL CGridCellBase::PrintCell(HDC dc, int row, int col, RECT rect)
{
    (void)row;
    (void)col;
    CGridCtrl* grid = GetGrid();
    CGridDefaultCell* def = GetDefaultCell();
    if (!grid || !dc || !def)
        return FALSE;
    int saved = ::SaveDC(dc);
    ::SetBkMode(dc, TRANSPARENT);

    bool printBack = false;
    COLORREF back = 0;
    if (IsFixed()) {
        back = GetBackColour() == kUnsetColour ? def->GetBackColour() : GetBackColour();
        printBack = true;
    } else if (GetBackColour() != kUnsetColour && GetBackColour() != def->GetBackColour()) {
        back = GetBackColour();
        printBack = true;
    }
    COLORREF text = GetTextColour() == kUnsetColour ? def->GetTextColour() : GetTextColour();
    if (::GetDeviceCaps(dc, NUMCOLORS) == 2 && !printBack) {
        text = RGB(static_cast<int>(GetRValue(text) * 0.30), static_cast<int>(GetGValue(text) * 0.59),
                   static_cast<int>(GetBValue(text) * 0.11));
    }
    if (printBack) {
        RECT r{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
        FillSolid(dc, r, back);
    }
    ::SetTextColor(dc, text);
    if (!IsDefaultFont())
        ::SelectObject(dc, GetFontObject());

    if (IsFixed() && grid->GetGridLines() != GVL_NONE) {
        HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
        HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        HGDIOBJ old = ::SelectObject(dc, light);
        ::MoveToEx(dc, rect.right, rect.top, nullptr);
        ::LineTo(dc, rect.left, rect.top);
        ::LineTo(dc, rect.left, rect.bottom);
        ::SelectObject(dc, dark);
        ::MoveToEx(dc, rect.right, rect.top, nullptr);
        ::LineTo(dc, rect.right, rect.bottom);
        ::LineTo(dc, rect.left, rect.bottom);
        ::SelectObject(dc, old);
        ::DeleteObject(light);
        ::DeleteObject(dark);
        ::InflateRect(&rect, -1, -1);
    }
    int margin = GetMargin();
    rect.left += margin;
    rect.right -= margin;
    int iw = 0, ih = 0;
    if (HasImage(grid, GetImage(), iw, ih) && iw <= rect.right - rect.left && ih <= rect.bottom - rect.top)
        ImageList_Draw(grid->GetImageList(), GetImage(), dc, rect.left, rect.top, ILD_NORMAL);
    GetTextRect(rect);
    std::wstring s = GetText();
    if (!s.empty())
        ::DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &rect, GetFormat() | DT_NOPREFIX);
    ::RestoreDC(dc, saved);
    return TRUE;
}

BOOL CGridCellBase::Edit(int, int, RECT, POINT, UINT, UINT)
{
    return FALSE;
}

BOOL CGridCellBase::ValidateEdit(const std::wstring&)
{
    return TRUE;
}

BOOL CGridCellBase::OnSetCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// ---------------------------------------------------------------- CGridCell

CGridCell::CGridCell() = default;
CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const LOGFONTW* font)
{
    if (!font) {
        m_plfFont.reset();
        return;
    }
    if (!m_plfFont)
        m_plfFont = std::make_unique<LOGFONTW>();
    std::memcpy(m_plfFont.get(), font, sizeof(LOGFONTW));
}

DWORD CGridCell::GetFormat() const
{
    if (m_nFormat != static_cast<DWORD>(-1))
        return m_nFormat;
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFormat() : kDefaultCellFormat;
}

const LOGFONTW* CGridCell::GetFont() const
{
    if (m_plfFont)
        return m_plfFont.get();
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFont() : nullptr;
}

HFONT CGridCell::GetFontObject() const
{
    if (!m_plfFont) {
        CGridDefaultCell* def = GetDefaultCell();
        return def ? def->GetFontObject() : nullptr;
    }
    if (g_sharedCellFont && std::memcmp(&g_sharedCellRecord, m_plfFont.get(), sizeof(LOGFONTW)) == 0)
        return g_sharedCellFont;
    if (g_sharedCellFont)
        ::DeleteObject(g_sharedCellFont);
    g_sharedCellFont = ::CreateFontIndirectW(m_plfFont.get());
    g_sharedCellRecord = *m_plfFont;
    return g_sharedCellFont;
}

int CGridCell::GetMargin() const
{
    if (m_nMargin != -1)
        return m_nMargin;
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetMargin() : 3;
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_strText.clear();
    m_lParam = 0;
    m_nImage = -1;
    m_nFormat = static_cast<DWORD>(-1);
    m_crFgClr = kUnsetColour;
    m_crBkClr = kUnsetColour;
    m_plfFont.reset();
    m_nMargin = -1;
    m_bEditing = FALSE;
    m_pGrid = nullptr;
    m_hEditWnd = nullptr;
}

BOOL CGridCell::Edit(int row, int col, RECT rect, POINT, UINT id, UINT ch)
{
    if (m_bEditing) {
        if (m_hEditWnd && ::IsWindow(m_hEditWnd))
            ::SendMessageW(m_hEditWnd, WM_CHAR, ch, 0);
        return TRUE;
    }
    DWORD format = GetFormat();
    DWORD style = ES_LEFT;
    if (format & DT_RIGHT)
        style = ES_RIGHT;
    else if (format & DT_CENTER)
        style = ES_CENTER;
    m_bEditing = TRUE;
    m_hEditWnd =
        CInPlaceEdit::Open(m_pGrid ? m_pGrid->GetSafeHwnd() : nullptr, rect, style, id, row, col, GetText(), ch);
    if (!m_hEditWnd)
        m_bEditing = FALSE;
    return TRUE;
}

void CGridCell::EndEdit()
{
    if (m_hEditWnd && ::IsWindow(m_hEditWnd)) {
        if (CInPlaceEdit* edit = CInPlaceEdit::FromHandle(m_hEditWnd))
            edit->EndEdit();
    }
}

void CGridCell::OnEndEdit()
{
    m_bEditing = FALSE;
    m_hEditWnd = nullptr;
}

// ---------------------------------------------------------------- CGridDefaultCell

CGridDefaultCell::CGridDefaultCell()
{
    m_nFormat = kDefaultCellFormat;
    m_crFgClr = kUnsetColour;
    m_crBkClr = kUnsetColour;
    m_Size = {30, 10};
    m_dwStyle = 0;

    NONCLIENTMETRICSW ncm{};
    OSVERSIONINFOW ver{};
    ver.dwOSVersionInfoSize = sizeof ver;
    ::GetVersionExW(&ver);
    // The record grew by one field in major version 6; older systems refuse the larger size.
    ncm.cbSize = ver.dwMajorVersion >= 6 ? sizeof(NONCLIENTMETRICSW) : sizeof(NONCLIENTMETRICSW) - sizeof(int);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        SetFont(&ncm.lfMessageFont);
    else {
        LOGFONTW lf{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        SetFont(&lf);
    }
}

CGridDefaultCell::~CGridDefaultCell()
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

void CGridDefaultCell::SetFont(const LOGFONTW* font)
{
    if (!font)
        return;
    HFONT fresh = ::CreateFontIndirectW(font);
    if (m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = fresh;
    CGridCell::SetFont(font);

    HDC dc = ::GetDC(nullptr);
    if (!dc) {
        m_nMargin = 3;
        m_Size = {40, 16};
        return;
    }
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    SIZE blank{}, sample{};
    ::GetTextExtentPoint32W(dc, L" ", 1, &blank);
    const wchar_t* text = L" XXXXXXXXXXXX ";
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &sample);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    m_nMargin = blank.cx;
    m_Size = {sample.cx, sample.cy * 3 / 2};
}

void ApplyToDefaultCells(CGridCtrl* grid, int height)
{
    if (!grid)
        return;
    grid->GetDefaultCell(FALSE, FALSE)->SetHeight(height);
    grid->GetDefaultCell(TRUE, FALSE)->SetHeight(height);
    grid->GetDefaultCell(FALSE, TRUE)->SetHeight(height);
    grid->GetDefaultCell(TRUE, TRUE)->SetHeight(height);
}
