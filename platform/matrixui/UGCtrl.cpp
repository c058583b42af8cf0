#include "platform/matrixui/UGCtrl.h"

#include "platform/matrixui/UGEditBase.h"

#include <algorithm>
#include <cwchar>

BEGIN_MESSAGE_MAP(CUGCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUGCtrl::CUGCtrl()
{
    m_types = {&m_normalType, &m_dropListType, &m_checkBoxType};
    for (std::size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->Register(this, static_cast<int>(i));
}

CUGCtrl::~CUGCtrl()
{
    m_dropListType.CloseList();
    if (m_hWnd)
        DestroyWindow();
}

// ---------------------------------------------------------------- creation

BOOL CUGCtrl::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, L"", style | WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP, rect, parent, id))
        return FALSE;
    m_tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr,
                                  nullptr);
    if (m_tooltip) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        tool.lpszText = const_cast<LPWSTR>(L"");
        ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SetUpGrid();
    UpdateScrollBars();
    return TRUE;
}

BOOL CUGCtrl::AttachGrid(CWnd* parent, UINT controlId)
{
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    HWND place = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(controlId));
    if (!place)
        return FALSE;
    RECT rect;
    ::GetWindowRect(place, &rect);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    HWND after = ::GetWindow(place, GW_HWNDPREV);
    ::DestroyWindow(place);
    if (!CreateGrid(WS_VISIBLE | WS_BORDER, rect, parent, controlId))
        return FALSE;
    // Keep the placeholder's place in the tab order.
    ::SetWindowPos(m_hWnd, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CUGCtrl::OnDestroy()
{
    m_dropListType.CloseList();
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->DestroyWindow();
    m_edit.reset();
    if (m_tooltip)
        ::DestroyWindow(m_tooltip);
    m_tooltip = nullptr;
    Default();
}

// ---------------------------------------------------------------- shape

int CUGCtrl::SetNumberCols(int cols)
{
    if (cols < 0)
        return 1;
    m_cols = cols;
    m_colWidths.resize(static_cast<std::size_t>(cols), m_defColWidth);
    m_heading.cells.resize(static_cast<std::size_t>(cols));
    for (Row& r : m_rows)
        r.cells.resize(static_cast<std::size_t>(cols));
    if (m_currentCol >= cols)
        m_currentCol = cols > 0 ? cols - 1 : 0;
    UpdateScrollBars();
    Invalidate();
    return 0;
}

int CUGCtrl::SetNumberRows(long rows)
{
    if (rows < 0)
        return 1;
    m_rows.resize(static_cast<std::size_t>(rows));
    for (Row& r : m_rows)
        r.cells.resize(static_cast<std::size_t>(m_cols));
    if (m_currentRow >= rows)
        m_currentRow = rows - 1;
    if (m_topRow >= rows)
        m_topRow = rows > 0 ? rows - 1 : 0;
    UpdateScrollBars();
    Invalidate();
    return 0;
}

int CUGCtrl::SetColWidth(int col, int width)
{
    if (col < 0 || col >= m_cols || width < 0)
        return 1;
    m_colWidths[static_cast<std::size_t>(col)] = width;
    UpdateScrollBars();
    Invalidate();
    return 0;
}

int CUGCtrl::GetColWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colWidths[static_cast<std::size_t>(col)] : 0;
}

int CUGCtrl::SetRowHeight(long row, int height)
{
    if (row < 0 || row >= GetNumberRows() || height < 0)
        return 1;
    m_rows[static_cast<std::size_t>(row)].height = height;
    UpdateScrollBars();
    return 0;
}

int CUGCtrl::GetRowHeight(long row) const
{
    if (row == -1)
        return m_topHeadingHeight;
    if (row < 0 || row >= GetNumberRows())
        return 0;
    const int h = m_rows[static_cast<std::size_t>(row)].height;
    return h < 0 ? m_defRowHeight : h;
}

void CUGCtrl::SetTopHeadingHeight(int height)
{
    m_topHeadingHeight = height < 0 ? 0 : height;
    UpdateScrollBars();
    Invalidate();
}

void CUGCtrl::SetSideHeadingWidth(int width)
{
    m_sideHeadingWidth = width < 0 ? 0 : width;
    Invalidate();
}

void CUGCtrl::SetVScrollMode(int mode)
{
    m_vScrollMode = mode;
    UpdateScrollBars();
}

void CUGCtrl::SetHScrollMode(int mode)
{
    m_hScrollMode = mode;
    UpdateScrollBars();
}

int CUGCtrl::JoinCells(int startCol, long startRow, int endCol, long endRow)
{
    if (startCol < 0 || endCol >= m_cols || startCol > endCol || startRow < -1 || endRow >= GetNumberRows() ||
        startRow > endRow)
        return 1;
    m_joins.push_back({startCol, startRow, endCol, endRow});
    Invalidate();
    return 0;
}

void CUGCtrl::JoinOrigin(int& col, long& row) const
{
    for (const Join& j : m_joins)
        if (col >= j.startCol && col <= j.endCol && row >= j.startRow && row <= j.endRow) {
            col = j.startCol;
            row = j.startRow;
            return;
        }
}

// ---------------------------------------------------------------- cells

CUGCell* CUGCtrl::CellAt(int col, long row)
{
    return const_cast<CUGCell*>(static_cast<const CUGCtrl*>(this)->CellAt(col, row));
}

const CUGCell* CUGCtrl::CellAt(int col, long row) const
{
    if (col < 0 || col >= m_cols)
        return nullptr;
    if (row == -1)
        return &m_heading.cells[static_cast<std::size_t>(col)];
    if (row < 0 || row >= GetNumberRows())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

int CUGCtrl::GetCell(int col, long row, CUGCell* cell) const
{
    const CUGCell* c = CellAt(col, row);
    if (!c || !cell)
        return 0;
    *cell = *c;
    return 1;
}

int CUGCtrl::SetCell(int col, long row, CUGCell* cell)
{
    CUGCell* c = CellAt(col, row);
    if (!c || !cell)
        return 1;
    *c = *cell;
    return 0;
}

#define UG_QUICKSET(name, type, body)                                                                                  \
    int CUGCtrl::name(int col, long row, type value)                                                                   \
    {                                                                                                                  \
        CUGCell* c = CellAt(col, row);                                                                                 \
        if (!c)                                                                                                        \
            return 1;                                                                                                  \
        body;                                                                                                          \
        return 0;                                                                                                      \
    }
UG_QUICKSET(QuickSetText, LPCWSTR, c->SetText(value))
UG_QUICKSET(QuickSetLabelText, LPCWSTR, c->SetLabelText(value))
UG_QUICKSET(QuickSetNumber, double, c->SetNumber(value))
UG_QUICKSET(QuickSetCellType, long, c->SetCellType(static_cast<int>(value)))
UG_QUICKSET(QuickSetCellTypeEx, long, c->SetCellTypeEx(value))
UG_QUICKSET(QuickSetFont, CFont*, c->SetFont(value ? static_cast<HFONT>(value->GetSafeHandle()) : nullptr))
UG_QUICKSET(QuickSetAlignment, short, c->SetAlignment(value))
UG_QUICKSET(QuickSetTextColor, COLORREF, c->SetTextColor(value))
UG_QUICKSET(QuickSetBackColor, COLORREF, c->SetBackColor(value))
UG_QUICKSET(QuickSetHTextColor, COLORREF, c->SetHTextColor(value))
UG_QUICKSET(QuickSetHBackColor, COLORREF, c->SetHBackColor(value))
UG_QUICKSET(QuickSetBorder, short, c->SetBorder(value))
UG_QUICKSET(QuickSetBorderColor, CPen*, c->SetBorderColor(value ? static_cast<HPEN>(value->GetSafeHandle()) : nullptr))
UG_QUICKSET(QuickSetReadOnly, BOOL, c->SetReadOnly(value))
UG_QUICKSET(QuickSetBitmap, CBitmap*, c->SetBitmap(value ? static_cast<HBITMAP>(value->GetSafeHandle()) : nullptr))
#undef UG_QUICKSET

LPCWSTR CUGCtrl::QuickGetText(int col, long row) const
{
    const CUGCell* c = CellAt(col, row);
    return c ? c->GetText() : nullptr;
}

void CUGCtrl::SetDefFont(CFont* font)
{
    m_defFont = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
    Invalidate();
}

int CUGCtrl::AddCellType(CUGCellType* type)
{
    if (!type)
        return -1;
    const int id = static_cast<int>(m_types.size());
    m_types.push_back(type);
    type->Register(this, id);
    return id;
}

CUGCellType* CUGCtrl::GetCellType(int id) const
{
    if (id < 0 || id >= static_cast<int>(m_types.size()))
        return m_types[0];
    return m_types[static_cast<std::size_t>(id)];
}

// ---------------------------------------------------------------- geometry and painting

bool CUGCtrl::GetCellRect(int col, long row, RECT* rect) const
{
    JoinOrigin(col, row);
    if (col < 0 || col >= m_cols || row < -1 || row >= GetNumberRows())
        return false;
    int endCol = col;
    long endRow = row;
    for (const Join& j : m_joins)
        if (j.startCol == col && j.startRow == row) {
            endCol = j.endCol;
            endRow = j.endRow;
        }
    int x = m_sideHeadingWidth;
    for (int c = m_leftCol; c < col; ++c)
        x += GetColWidth(c);
    if (col < m_leftCol)
        return false;
    int width = 0;
    for (int c = col; c <= endCol; ++c)
        width += GetColWidth(c);
    int y = 0;
    if (row == -1) {
        if (m_topHeadingHeight == 0)
            return false;
    } else {
        if (row < m_topRow)
            return false;
        y = m_topHeadingHeight;
        for (long r = m_topRow; r < row; ++r)
            y += GetRowHeight(r);
    }
    int height = 0;
    for (long r = row; r <= endRow; ++r)
        height += GetRowHeight(r);
    *rect = RECT{x, y, x + width, y + height};
    return true;
}

int CUGCtrl::HitTest(POINT point, int* col, long* row) const
{
    if (point.x < m_sideHeadingWidth || point.y < 0)
        return 0;
    int c = -1;
    int x = m_sideHeadingWidth;
    for (int i = m_leftCol; i < m_cols; ++i) {
        const int w = GetColWidth(i);
        if (point.x >= x && point.x < x + w) {
            c = i;
            break;
        }
        x += w;
    }
    if (c < 0)
        return 0;
    long r = -2;
    int section = UG_GRID;
    if (point.y < m_topHeadingHeight) {
        r = -1;
        section = UG_TOPHEADING;
    } else {
        int y = m_topHeadingHeight;
        for (long i = m_topRow; i < GetNumberRows(); ++i) {
            const int h = GetRowHeight(i);
            if (point.y >= y && point.y < y + h) {
                r = i;
                break;
            }
            y += h;
        }
        if (r == -2)
            return 0;
    }
    JoinOrigin(c, r);
    *col = c;
    *row = r;
    return section;
}

int CUGCtrl::RedrawCell(int col, long row)
{
    RECT r;
    if (m_hWnd && GetCellRect(col, row, &r))
        InvalidateRect(&r, FALSE);
    return 0;
}

int CUGCtrl::RedrawRow(long row)
{
    for (int c = 0; c < m_cols; ++c)
        RedrawCell(c, row);
    return 0;
}

int CUGCtrl::RedrawAll()
{
    if (m_hWnd)
        Invalidate(FALSE);
    return 0;
}

COLORREF CUGCtrl::GetDefaultBackColor(int section)
{
    return section == UG_TOPHEADING || section == UG_SIDEHEADING ? ::GetSysColor(COLOR_BTNFACE)
                                                                 : ::GetSysColor(COLOR_WINDOW);
}

void CUGCtrl::DrawCellTo(CDC* dc, int col, long row, const RECT& rect)
{
    CUGCell cell;
    if (!GetCell(col, row, &cell))
        return;
    RECT r = rect;
    const bool current = col == m_currentCol && row == m_currentRow;
    GetCellType(cell.GetCellType())->OnDraw(dc, &r, col, row, &cell, FALSE, current ? TRUE : FALSE);
}

void CUGCtrl::PaintCell(CDC& dc, int col, long row, const RECT& rect)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    // Headings without a border of their own look like buttons.
    if (row == -1 && !(cell.GetPropertyFlags() & UGCELL_BORDER_SET))
        cell.SetBorder(UG_BDR_RAISED);
    const bool current = col == m_currentCol && row == m_currentRow;
    RECT r = rect;
    HRGN clip = ::CreateRectRgnIndirect(&rect);
    ::SelectClipRgn(dc.GetSafeHdc(), clip);
    GetCellType(cell.GetCellType())->OnDraw(&dc, &r, col, row, &cell, FALSE, current ? TRUE : FALSE);
    if (row >= 0 && !(cell.GetPropertyFlags() & UGCELL_BORDER_SET)) {
        // Grid lines at the right and bottom of plain cells.
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), pen);
        ::MoveToEx(dc.GetSafeHdc(), rect.right - 1, rect.top, nullptr);
        ::LineTo(dc.GetSafeHdc(), rect.right - 1, rect.bottom - 1);
        ::LineTo(dc.GetSafeHdc(), rect.left - 1, rect.bottom - 1);
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(pen);
    }
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
    ::DeleteObject(clip);
}

void CUGCtrl::Paint(CDC& dc, const RECT& client)
{
    const COLORREF back = GetDefaultBackColor(UG_GRID);
    ::SetBkColor(dc.GetSafeHdc(), back);
    ::ExtTextOutW(dc.GetSafeHdc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    m_skipFocusRect = false;
    RECT focus{};
    bool haveFocus = false;
    auto paintRow = [&](long row) {
        for (int col = m_leftCol; col < m_cols; ++col) {
            int oc = col;
            long orow = row;
            JoinOrigin(oc, orow);
            // A joined range paints once, as its top left cell.
            RECT r;
            if (oc != col || orow != row || !GetCellRect(col, row, &r))
                continue;
            if (r.left >= client.right)
                break;
            m_skipFocusRect = false;
            PaintCell(dc, col, row, r);
            if (col == m_currentCol && row == m_currentRow && !m_skipFocusRect) {
                focus = r;
                haveFocus = true;
            }
        }
    };
    if (m_topHeadingHeight > 0)
        paintRow(-1);
    int y = m_topHeadingHeight;
    for (long row = m_topRow; row < GetNumberRows() && y < client.bottom; ++row) {
        const int h = GetRowHeight(row);
        if (h > 0)
            paintRow(row);
        y += h;
    }
    if (m_sideHeadingWidth > 0) {
        RECT side{0, 0, m_sideHeadingWidth, client.bottom};
        ::DrawEdge(dc.GetSafeHdc(), &side, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (haveFocus && !IsEditing())
        DrawFocusRect(&dc, &focus);
}

void CUGCtrl::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    if (m_doubleBuffer && client.right > 0 && client.bottom > 0) {
        // Paint off the screen and copy once: no flicker while the highlight moves.
        CMemoryDC buffer(&paint, client);
        Paint(buffer, client);
    } else {
        Paint(paint, client);
    }
}

// ---------------------------------------------------------------- editing

bool CUGCtrl::IsEditing() const
{
    return m_edit && m_edit->GetSafeHwnd() && !m_edit->IsFinished();
}

int CUGCtrl::StartEdit()
{
    return StartEdit(m_currentCol, m_currentRow);
}

int CUGCtrl::StartEdit(int col, long row, UINT firstKey)
{
    CUGCell cell;
    if (!m_hWnd || row < 0 || !GetCell(col, row, &cell) || cell.GetReadOnly())
        return 0;
    if (!GetCellType(cell.GetCellType())->CanTextEdit())
        return 0;
    if (IsEditing())
        m_edit->Finish(false);
    GotoCell(col, row);
    RECT rect;
    if (!GetCellRect(col, row, &rect))
        return 0;
    const short align = (cell.GetPropertyFlags() & UGCELL_ALIGNMENT_SET) ? cell.GetAlignment() : 0;
    const DWORD style = (align & UG_ALIGNCENTER) ? ES_CENTER : (align & UG_ALIGNRIGHT) ? ES_RIGHT : ES_LEFT;
    HFONT font = (cell.GetPropertyFlags() & UGCELL_FONT_SET) ? cell.GetFont() : m_defFont;
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    auto edit = std::make_unique<CUGEditBase>(*this, col, row);
    m_editCol = col;
    m_editRow = row;
    CUGEditBase* raw = edit.get();
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->DestroyWindow();
    m_edit = std::move(edit);
    if (!raw->Open(rect, cell.GetText(), font, style)) {
        m_edit.reset();
        return 0;
    }
    if (firstKey >= 32)
        raw->PostMessage(WM_CHAR, firstKey);
    return 1;
}

BOOL CUGCtrl::OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey)
{
    m_verifying = true;
    const int ok = VerifyEditKey(col, row, edit, vcKey);
    m_verifying = false;
    return ok ? TRUE : FALSE;
}

void CUGCtrl::OnEditFinish(int col, long row, CWnd* edit, LPCWSTR text, BOOL cancelled)
{
    CString kept = text ? text : L"";
    const int keep = FinishEdit(col, row, edit, kept, cancelled);
    if (keep && !cancelled)
        QuickSetText(col, row, kept);
    // The editor goes once its own message is done.
    if (m_edit && m_edit.get() == edit && m_edit->GetSafeHwnd())
        m_edit->ShowWindow(SW_HIDE);
    if (m_hWnd) {
        if (::GetFocus() == (edit ? edit->GetSafeHwnd() : nullptr))
            SetFocus();
        RedrawAll();
    }
}

// ---------------------------------------------------------------- sorting

int CUGCtrl::CompareCells(CUGCell* first, CUGCell* second, int flags)
{
    if (!first)
        return second ? 1 : 0;
    if (!second)
        return -1;
    if (flags & UG_SORT_DESCENDING)
        std::swap(first, second);
    LPCWSTR a = first->GetText();
    LPCWSTR b = second->GetText();
    if (!a)
        return b ? 1 : 0;
    if (!b)
        return -1;
    const int c = wcscmp(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CUGCtrl::SortBy(int col, int flags)
{
    if (col < 0 || col >= m_cols)
        return 1;
    const auto at = static_cast<std::size_t>(col);
    // The comparison is the grid's notification, which takes the cells as its own to read.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        return CompareCells(const_cast<CUGCell*>(&a.cells[at]), const_cast<CUGCell*>(&b.cells[at]), flags) < 0;
    });
    RedrawAll();
    return 0;
}
