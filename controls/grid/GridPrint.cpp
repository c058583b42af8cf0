// Printing: the grid scaled to the paper's width, rows flowing over pages with the heading rows
// repeated, a header with the titles and a footer with the page number and the time.
#include <ctime>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridDraw.h"

namespace {

constexpr int kAppTitleResource = 57344;

using griddraw::Line;

HFONT BoldCopy(HFONT font)
{
    LOGFONTW lf{};
    ::GetObjectW(font, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&lf);
}

} // namespace

int CGridCtrl::PageLastRow(int page) const
{
    const int down = page / m_nPageMultiplier;
    return down + 1 < static_cast<int>(m_arPageFirstRow.size()) ? m_arPageFirstRow[down + 1] - 1 : m_nRows - 1;
}

int CGridCtrl::PageLastColumn(int page) const
{
    const int across = m_nPageMultiplier > 0 ? page % m_nPageMultiplier : 0;
    return across + 1 < m_nPageMultiplier ? m_arPageFirstCol[across + 1] - 1 : m_nCols - 1;
}

// The visible rows from the page's first to lastRow that fit the page height, each with its top
// and height; a first row taller than the page still prints.
template <class PrintRow> void CGridCtrl::ForEachPageRow(int lastRow, PrintRow print) const
{
    int y = 0;
    for (int r = m_nCurrPrintRow; r <= lastRow; ++r) {
        int h = GetRowHeight(r);
        if (h <= 0)
            continue;
        if (y + h > m_nPageHeight && y > 0)
            break;
        print(r, y, h);
        y += h;
    }
}

void CGridCtrl::OnBeginPrinting(HDC dc, GridPrintInfo* info)
{
    if (!dc || !info || !m_hWnd)
        return;
    HDC screen = ::GetDC(m_hWnd);
    if (!screen)
        return;
    LOGFONTW lf{};
    lf.lfHeight = -10;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, L"Arial");
    if (m_hPrinterFont)
        ::DeleteObject(m_hPrinterFont);
    m_hPrinterFont = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(screen, m_hPrinterFont);
    const wchar_t* sample = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
    SIZE s{};
    ::GetTextExtentPoint32W(screen, sample, 52, &s);
    ::SelectObject(screen, old);
    ::ReleaseDC(m_hWnd, screen);
    m_CharSize = {s.cx / 52 > 0 ? s.cx / 52 : 1, s.cy > 0 ? s.cy : 1};

    m_PaperSize = {::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES)};
    if (m_PaperSize.cx <= 0 || m_PaperSize.cy <= 0)
        m_PaperSize = {1, 1};
    m_LogicalPageSize.cx = GetVirtualWidth() + (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    m_LogicalPageSize.cy =
        static_cast<LONG>(static_cast<long long>(m_LogicalPageSize.cx) * m_PaperSize.cy / m_PaperSize.cx);
    m_nPageHeight =
        m_LogicalPageSize.cy - (m_nHeaderHeight + m_nFooterHeight + m_nGap) * m_CharSize.cy - GetFixedRowHeight(FALSE);
    m_nPageWidth = m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx - GetFixedColumnWidth(FALSE);

    // A page starts where the next row (column) would overflow it; one larger than a page gets a page alone.
    auto pageStarts = [](std::vector<int>& starts, int first, int last, int limit, auto size) {
        starts.assign(1, first);
        int used = 0;
        for (int i = first; i < last; ++i) {
            int s = size(i);
            if (used + s > limit && used > 0) {
                starts.push_back(i);
                used = 0;
            }
            used += s;
        }
    };
    pageStarts(m_arPageFirstRow, m_nFixedRows, m_nRows, m_nPageHeight, [this](int r) { return GetRowHeight(r); });
    pageStarts(m_arPageFirstCol, m_nFixedCols, m_nCols, m_nPageWidth, [this](int c) { return GetColumnWidth(c); });
    m_nPageMultiplier = static_cast<int>(m_arPageFirstCol.size());
    m_nNumPages = static_cast<int>(m_arPageFirstRow.size()) * m_nPageMultiplier;
    info->minPage = 1;
    info->maxPage = static_cast<UINT>(m_nNumPages);
}

void CGridCtrl::OnPrint(HDC dc, GridPrintInfo* info)
{
    if (!dc || !info || !m_hPrinterFont || m_nNumPages <= 0 || info->curPage < 1 ||
        info->curPage > static_cast<UINT>(m_nNumPages))
        return;
    const int page = static_cast<int>(info->curPage) - 1;
    m_nCurrPrintRow = m_arPageFirstRow[page / m_nPageMultiplier];
    m_nPrintColumn = m_arPageFirstCol[page % m_nPageMultiplier];
    const int lastRow = PageLastRow(page);
    const int endCol = PageLastColumn(page);

    int saved = ::SaveDC(dc);
    ::SelectObject(dc, m_hPrinterFont);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, m_LogicalPageSize.cx, m_LogicalPageSize.cy, nullptr);
    ::SetViewportExtEx(dc, m_PaperSize.cx, m_PaperSize.cy, nullptr);

    const int lm = m_nLeftMargin * m_CharSize.cx;
    const int bodyWidth = m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    ::SetWindowOrgEx(dc, -lm, 0, nullptr);
    info->drawRect = {0, 0, bodyWidth, m_nHeaderHeight * m_CharSize.cy};
    PrintHeader(dc, info);

    const int top = (m_nHeaderHeight + m_nGap) * m_CharSize.cy;
    ::SetWindowOrgEx(dc, -lm, -top, nullptr);
    PrintColumnHeadings(dc, info);

    const int fixedH = GetFixedRowHeight(FALSE);
    ::SetWindowOrgEx(dc, -lm, -(top + fixedH), nullptr);
    PrintRowButtons(dc, info);
    const int x0 = GetFixedColumnWidth(FALSE);
    ForEachPageRow(lastRow, [&](int r, int y, int h) {
        PrintRowCells(m_nPrintColumn, endCol, r, RECT{x0, y, x0 + m_nPageWidth, y + h - 1}, dc, info);
    });

    ::SetWindowOrgEx(dc, -lm, -(top + fixedH + m_nPageHeight + m_nGap * m_CharSize.cy), nullptr);
    info->drawRect = {0, 0, bodyWidth, m_nFooterHeight * m_CharSize.cy};
    PrintFooter(dc, info);
    ::RestoreDC(dc, saved);
}

void CGridCtrl::PrintRowCells(int firstCol, int endCol, int row, RECT rect, HDC dc, GridPrintInfo*)
{
    HPEN pen = ::CreatePen(PS_SOLID, 0, m_crGridLineColour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    int x = rect.left;
    const int h = GetRowHeight(row);
    for (int c = firstCol; c <= endCol && c < m_nCols; ++c) {
        int w = GetColumnWidth(c);
        if (w <= 0)
            continue;
        if (x + w > rect.right + 1 && x > rect.left)
            break;
        RECT cell{x, rect.top, x + w - 1, rect.top + h - 1};
        if (CGridCellBase* p = GetCell(row, c))
            p->PrintCell(dc, row, c, cell);
        griddraw::CellGridLines(dc, cell, m_nGridLines);
        x += w;
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

void CGridCtrl::PrintColumnHeadings(HDC dc, GridPrintInfo* info)
{
    const int endCol = PageLastColumn(static_cast<int>(info->curPage) - 1);
    const int fixedW = GetFixedColumnWidth(FALSE);
    int y = 0;
    for (int r = 0; r < m_nFixedRows; ++r) {
        int h = GetRowHeight(r);
        if (h <= 0)
            continue;
        if (m_nFixedCols > 0)
            PrintRowCells(0, m_nFixedCols - 1, r, RECT{0, y, fixedW - 1, y + h - 1}, dc, info);
        PrintRowCells(m_nPrintColumn, endCol, r, RECT{fixedW, y, fixedW + m_nPageWidth, y + h - 1}, dc, info);
        y += h;
    }
}

void CGridCtrl::PrintRowButtons(HDC dc, GridPrintInfo* info)
{
    if (m_nFixedCols <= 0)
        return;
    const int fixedW = GetFixedColumnWidth(FALSE);
    ForEachPageRow(PageLastRow(static_cast<int>(info->curPage) - 1), [&](int r, int y, int h) {
        PrintRowCells(0, m_nFixedCols - 1, r, RECT{0, y, fixedW - 1, y + h - 1}, dc, info);
    });
}

void CGridCtrl::PrintHeader(HDC dc, GridPrintInfo* info)
{
    std::wstring appTitle = m_strPrintTitle;
    if (appTitle.empty()) {
        wchar_t buf[256];
        if (::LoadStringW(::GetModuleHandleW(nullptr), kAppTitleResource, buf, 256) > 0)
            appTitle = buf;
    }
    std::wstring windowTitle;
    for (HWND w = m_hWnd ? ::GetParent(m_hWnd) : nullptr; w; w = ::GetParent(w)) {
        wchar_t buf[256];
        if (::GetWindowTextW(w, buf, 256) > 0) {
            windowTitle = buf;
            break;
        }
    }
    HFONT bold = BoldCopy(m_hPrinterFont);
    HGDIOBJ old = ::SelectObject(dc, bold);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    RECT r = info->drawRect;
    if (!windowTitle.empty())
        ::DrawTextW(dc, windowTitle.c_str(), -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (!appTitle.empty())
        ::DrawTextW(dc, appTitle.c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    Line(dc, r.left, r.bottom, r.right, r.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(bold);
}

void CGridCtrl::PrintFooter(HDC dc, GridPrintInfo* info)
{
    wchar_t page[64];
    swprintf(page, 64, L"Page %d of %d", static_cast<int>(info->curPage), m_nNumPages);
    std::wstring when;
    if (m_fnPrintClock) {
        when = m_fnPrintClock();
    } else {
        wchar_t buf[128];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_s(&local, &now);
        if (std::wcsftime(buf, 128, L"%c", &local) > 0)
            when = buf;
    }
    RECT r = info->drawRect;
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    Line(dc, r.left, r.top, r.right, r.top);
    HFONT bold = BoldCopy(m_hPrinterFont);
    HGDIOBJ old = ::SelectObject(dc, bold);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::DrawTextW(dc, page, -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (!when.empty())
        ::DrawTextW(dc, when.c_str(), -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::DeleteObject(bold);
}

void CGridCtrl::OnEndPrinting(HDC, GridPrintInfo*)
{
    if (m_hPrinterFont) {
        ::DeleteObject(m_hPrinterFont);
        m_hPrinterFont = nullptr;
    }
}

BOOL CGridCtrl::Print(HDC printerDC, const std::wstring& docName)
{
    if (!printerDC)
        return FALSE;
    GridPrintInfo info;
    OnBeginPrinting(printerDC, &info);
    if (m_nNumPages <= 0 || !m_hPrinterFont) {
        OnEndPrinting(printerDC, &info);
        return FALSE;
    }
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = docName.c_str();
    if (::StartDocW(printerDC, &doc) <= 0) {
        OnEndPrinting(printerDC, &info);
        return FALSE;
    }
    BOOL ok = TRUE;
    for (UINT p = info.minPage; p <= info.maxPage && ok; ++p) {
        info.curPage = p;
        ok = ::StartPage(printerDC) > 0;
        if (ok) {
            OnPrint(printerDC, &info);
            ok = ::EndPage(printerDC) > 0;
        }
    }
    if (ok)
        ::EndDoc(printerDC);
    else
        ::AbortDoc(printerDC);
    OnEndPrinting(printerDC, &info);
    return ok;
}

HIMAGELIST CGridCtrl::CreateDragImage(CCellID cell)
{
    RECT r;
    if (!m_hWnd || !GetCellRect(cell.row, cell.col, r))
        return nullptr;
    int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    HDC screen = ::GetDC(m_hWnd);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    {
        // The bitmap must be out of the DC again before the image list takes it.
        CMemoryDC mem(screen, bmp);
        CGridCellBase* c = GetCell(cell.row, cell.col);
        if (mem && c)
            c->Draw(mem, cell.row, cell.col, RECT{0, 0, w - 1, h - 1}, TRUE);
    }
    HIMAGELIST list = ImageList_Create(w, h, ILC_COLOR24 | ILC_MASK, 1, 1);
    if (list)
        ImageList_AddMasked(list, bmp, RGB(255, 255, 255));
    ::DeleteObject(bmp);
    ::ReleaseDC(m_hWnd, screen);
    return list;
}
