// The grid object, its window class and creation, and the window messages other than the mouse.
#include "controls/grid/GridCtrl.h"

#include <commctrl.h>
#include <windowsx.h>
#undef SubclassWindow // a windowsx.h macro that collides with the framework's CWnd::SubclassWindow

#include <stdexcept>

#include "controls/grid/GridSupport.h"

namespace {

constexpr wchar_t kGridClass[] = L"MFCGridCtrl";
bool g_inSize = false;
bool g_inPreSubclass = false;

IGridServices g_defaultServices;
IGridServices* g_services = &g_defaultServices;

// One buffer for the grids of a thread: a bitmap made for each paint costs queries of the display
// device each time.
thread_local CKeptMemoryDC t_paintBuffer;

CGridCellBase* MakePlainCell()
{
    return new CGridCell;
}

} // namespace

IGridServices& GetGridServices()
{
    return *g_services;
}

void SetGridServices(IGridServices* services)
{
    g_services = services ? services : &g_defaultServices;
}

CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols)
{
    RegisterWindowClass();

    HRESULT hr = ::OleInitialize(nullptr);
    // OLE stays initialised for the thread once a grid started it; an extra count is dropped.
    if (FAILED(hr))
        GetGridServices().ShowMessage(
            L"OLE initialization failed. Make sure that the OLE libraries are the correct version");
    else if (hr == S_FALSE)
        ::OleUninitialize();

    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crWindowColour = ::GetSysColor(COLOR_WINDOW);
    m_cr3DFace = ::GetSysColor(COLOR_3DFACE);
    m_crShadow = ::GetSysColor(COLOR_3DSHADOW);
    m_crBorder = m_crShadow;

    // Wheel scroll lines: the system parameter (the registry fallback of the oldest consumer
    // systems does not apply to anything this program runs on).
    UINT lines = 3;
    if (::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        m_nRowsPerWheelNotch = lines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(lines);

    LOGFONTW lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = 0;
    wcscpy_s(lf.lfFaceName, L"굴림");
    m_hListFont = ::CreateFontIndirectW(&lf);
    wcscpy_s(lf.lfFaceName, L"굴림체");
    m_hFixedFont = ::CreateFontIndirectW(&lf);
    const COLORREF palette[6] = {0xF3EDE7, 0xF3F3F3, 0xDCDCDC, 0xC8C8C8, 0xFFE7CE, 0xE7DBFF};
    for (int i = 0; i < 6; ++i)
        m_crPalette[i] = palette[i];

    m_hPopupMenu = ::CreatePopupMenu();
    m_pfnCellFactory = &MakePlainCell;

    m_cellDefault = std::make_unique<CGridDefaultCell>();
    m_cellFixedColDef = std::make_unique<CGridDefaultCell>();
    m_cellFixedRowDef = std::make_unique<CGridDefaultCell>();
    m_cellFixedRowColDef = std::make_unique<CGridDefaultCell>();
    ResetDefaultCells();

    m_pTitleTip = std::make_unique<CTitleTip>();
    m_pDropTarget = new CGridDropTarget;

    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
    m_bAllowDraw = TRUE;
    m_SelectedCellMap.clear();
    m_PrevSelectedCellMap.clear();
    m_bPaintingMerged = FALSE;
    m_nPaintingMerged = -1;
}

void CGridCtrl::ResetDefaultCells()
{
    CGridDefaultCell* cells[4] = {m_cellDefault.get(), m_cellFixedColDef.get(), m_cellFixedRowDef.get(),
                                  m_cellFixedRowColDef.get()};
    for (int i = 0; i < 4; ++i) {
        cells[i]->SetGrid(this);
        cells[i]->SetTextColour(m_crWindowText);
        cells[i]->SetBackColour(i == 0 ? m_crWindowColour : m_cr3DFace);
    }
}

CGridCtrl::~CGridCtrl()
{
    DestroyWindow();
    m_bAllowDraw = FALSE;
    for (int r = 0; r < static_cast<int>(m_RowData.size()); ++r)
        for (auto* cell : m_RowData[r])
            delete cell;
    m_RowData.clear();
    if (m_hListFont)
        ::DeleteObject(m_hListFont);
    if (m_hFixedFont)
        ::DeleteObject(m_hFixedFont);
    if (m_hPopupMenu)
        ::DestroyMenu(m_hPopupMenu);
    if (m_pDropTarget) {
        m_pDropTarget->Revoke();
        delete m_pDropTarget;
    }
    m_pTitleTip.reset();
}

BOOL CGridCtrl::RegisterWindowClass(HINSTANCE instance)
{
    if (!instance)
        instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    if (::GetClassInfoW(instance, kGridClass, &wc))
        return TRUE;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kGridClass;
    if (!::RegisterClassW(&wc))
        throw std::runtime_error("grid window class registration failed");
    return TRUE;
}

BOOL CGridCtrl::Create(const RECT& rect, HWND parent, UINT id, DWORD style)
{
    m_bCreating = TRUE;
    BOOL ok = CWnd::CreateEx(0, kGridClass, L"", style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    m_bCreating = FALSE;
    if (!ok || !m_hWnd)
        return FALSE;
    m_nGridID = static_cast<int>(id);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    OnSize(SIZE_RESTORED, rc.right, rc.bottom);
    return TRUE;
}

BOOL CGridCtrl::SubclassDlgItem(UINT id, HWND parent)
{
    if (!CWnd::SubclassWindow(::GetDlgItem(parent, static_cast<int>(id))))
        return FALSE;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    OnSize(SIZE_RESTORED, rc.right, rc.bottom);
    return TRUE;
}

void CGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_bCreating || !m_hWnd)
        return;
    m_nGridID = ::GetDlgCtrlID(m_hWnd);
    if (g_inPreSubclass)
        return;
    // The static edge only takes effect once the frame is recomputed: nudge the window.
    g_inPreSubclass = true;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    HWND parent = ::GetParent(m_hWnd);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    int w = r.right - r.left, h = r.bottom - r.top;
    ::MoveWindow(m_hWnd, r.left - 1, r.top - 1, w + 2, h + 2, FALSE);
    ::MoveWindow(m_hWnd, r.left, r.top, w, h, FALSE);
    g_inPreSubclass = false;
}

BOOL CGridCtrl::DestroyWindow()
{
    if (m_pTitleTip)
        m_pTitleTip->DestroyWindow();
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    if (!m_hWnd)
        return FALSE;
    return CWnd::DestroyWindow();
}

CGridCtrl* CGridCtrl::GridFromHandle(HWND wnd)
{
    return dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(wnd));
}

HWND CGridCtrl::GetOwner() const
{
    if (m_hOwner)
        return m_hOwner;
    return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

static POINT LParamPoint(LPARAM lp)
{
    return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

LRESULT CGridCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        break;
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lp));
        break;
    case WM_TIMER:
        OnTimer(wp);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        break;
    case WM_IME_CHAR:
        OnImeChar(static_cast<UINT>(wp));
        return 0;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        // Only the grid's own editor sends this record; another child's -176 is not one.
        if (hdr && hdr->idFrom == kInPlaceEditId && static_cast<int>(hdr->code) == GVN_ENDLABELEDIT &&
            CInPlaceEdit::FromHandle(hdr->hwndFrom)) {
            OnEndInPlaceEdit(reinterpret_cast<GRID_DISPINFO*>(lp));
            return 0;
        }
        break;
    }
    case WM_VSCROLL:
        OnVScroll(LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wp), LParamPoint(lp));
        return 0;
    case WM_MOUSEWHEEL: {
        POINT pt = LParamPoint(lp);
        ::ScreenToClient(m_hWnd, &pt);
        OnMouseWheel(GET_KEYSTATE_WPARAM(wp), GET_WHEEL_DELTA_WPARAM(wp), pt);
        return 0;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == m_hWnd && OnSetCursor(LOWORD(lp)))
            return TRUE;
        break;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wp), LOWORD(lp));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetFont());
    case WM_COMMAND:
        if (HandleCommand(LOWORD(wp)))
            return 0;
        break;
    case WM_DESTROY:
        if (m_pDropTarget)
            m_pDropTarget->Revoke();
        if (m_pTitleTip)
            m_pTitleTip->DestroyWindow();
        break;
    case WM_COPY:
        CopyToClipboard();
        return 0;
    case WM_CUT:
        CutSelectedText();
        return 0;
    case WM_PASTE:
        PasteText();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void CGridCtrl::OnPaint()
{
    // Under Wine, BeginPaint and EndPaint ask the server several times each (the caret hidden and
    // shown, the update region, and the visible region again for the clip). A paint of what the
    // grid invalidated needs only the update region read and validated; the window's DC keeps
    // its visible region between paints. Validated before drawing, as BeginPaint does, so an
    // invalidation while the grid draws is painted next time.
    HRGN update = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = update ? ::GetUpdateRgn(m_hWnd, update, TRUE) : ERROR;
    HDC dc = kind == SIMPLEREGION || kind == COMPLEXREGION ? ::GetDC(m_hWnd) : nullptr;
    if (dc) {
        ::ValidateRgn(m_hWnd, update);
        const int saved = ::SaveDC(dc);
        ::SelectClipRgn(dc, update);
        RECT paint;
        if (::GetClipBox(dc, &paint) != NULLREGION)
            PaintRect(dc, paint);
        ::RestoreDC(dc, saved);
        ::ReleaseDC(m_hWnd, dc);
    } else {
        // Nothing of the client area to paint (an internal paint, or what is left outside the
        // client area once the frame is painted): BeginPaint clears what the region read does not.
        PAINTSTRUCT ps;
        if (HDC pdc = ::BeginPaint(m_hWnd, &ps)) {
            if (!::IsRectEmpty(&ps.rcPaint))
                PaintRect(pdc, ps.rcPaint);
            ::EndPaint(m_hWnd, &ps);
        }
    }
    if (update)
        ::DeleteObject(update);
}

void CGridCtrl::PaintRect(HDC dc, const RECT& paint)
{
    // Cells without a colour of their own draw no background, so the area starts in the plain
    // cell's colour: what the window showed before (a scrolled-away text) must not show through.
    HBRUSH back = ::CreateSolidBrush(m_cellDefault->GetBackColour());
    HDC buffer = m_bDoubleBuffer ? t_paintBuffer.Begin(dc, paint) : nullptr;
    if (buffer) {
        // The buffer is clipped to what is to be painted: cells outside it are not drawn at all.
        ::FillRect(buffer, &paint, back);
        PaintAll(buffer);
        t_paintBuffer.End(dc, paint);
    } else if (m_bDoubleBuffer) {
        CMemoryDC mem(dc, paint);
        ::FillRect(mem.GetSafeHdc(), &paint, back);
        PaintAll(mem.GetSafeHdc());
    } else {
        ::FillRect(dc, &paint, back);
        PaintAll(dc);
    }
    ::DeleteObject(back);
}

void CGridCtrl::OnSize(UINT, int, int)
{
    if (g_inSize)
        return;
    g_inSize = true;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if (!m_bDropRegistered && m_pDropTarget) {
            m_bDropRegistered = TRUE;
            m_pDropTarget->Register(this);
        }
        EndEditing();
        ResetScrollBars();
    }
    g_inSize = false;
}

UINT CGridCtrl::OnGetDlgCode()
{
    UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_bHandleTabKey && !(::GetKeyState(VK_CONTROL) & 0x8000))
        code |= DLGC_WANTTAB;
    return code;
}

void CGridCtrl::OnSysColorChange()
{
    COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), window = ::GetSysColor(COLOR_WINDOW),
             face = ::GetSysColor(COLOR_3DFACE), shadow = ::GetSysColor(COLOR_3DSHADOW);
    CGridDefaultCell* cells[4] = {m_cellDefault.get(), m_cellFixedColDef.get(), m_cellFixedRowDef.get(),
                                  m_cellFixedRowColDef.get()};
    for (auto* c : cells) {
        if (c->GetTextColour() == m_crWindowText)
            c->SetTextColour(text);
        if (c->GetBackColour() == m_crWindowColour)
            c->SetBackColour(window);
    }
    if (m_crBorder == m_crShadow)
        m_crBorder = shadow;
    m_crWindowText = text;
    m_crWindowColour = window;
    m_cr3DFace = face;
    m_crShadow = shadow;
}

void CGridCtrl::OnCaptureChanged(HWND newCapture)
{
    if (newCapture != m_hWnd) {
        if (m_nTimerID) {
            ::KillTimer(m_hWnd, m_nTimerID);
            m_nTimerID = 0;
        }
        if (m_MouseMode == MOUSE_DRAGGING)
            m_MouseMode = MOUSE_NOTHING;
    }
}

void CGridCtrl::OnTimer(UINT_PTR id)
{
    if (id != kAutoScrollTimer || !m_bLMouseButtonDown)
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Frozen rows and columns count as fixed unless the pointer is over them.
    int fixedH = GetFixedRowHeight(pt.y >= GetFixedRowHeight(FALSE) && pt.y < GetFixedRowHeight(TRUE) ? FALSE : TRUE);
    int fixedW =
        GetFixedColumnWidth(pt.x >= GetFixedColumnWidth(FALSE) && pt.x < GetFixedColumnWidth(TRUE) ? FALSE : TRUE);
    if (pt.y > rc.bottom)
        ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    else if (pt.y < fixedH)
        ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_UP, 0);
    if (pt.x > rc.right)
        ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    else if (pt.x < fixedW)
        ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
    POINT clamped{pt.x < 0 ? 0 : (pt.x > rc.right ? rc.right : pt.x),
                  pt.y < 0 ? 0 : (pt.y > rc.bottom ? rc.bottom : pt.y)};
    CCellID cell = GetCellFromPoint(clamped, TRUE);
    if (IsValid(cell))
        OnSelecting(cell);
}

// Keyboard navigation: the focus cell moves by the key, skipping hidden rows and columns.
void CGridCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    if (!IsValid(m_idCurrentCell))
        return;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (ctrl) {
        switch (key) {
        case 'C':
        case VK_INSERT:
            CopyToClipboard();
            return;
        case 'X':
            CutSelectedText();
            return;
        case 'V':
            PasteText();
            return;
        case 'A':
            SelectAllCells();
            return;
        case VK_ADD:
            AutoSizeColumns();
            Refresh();
            return;
        default:
            break;
        }
    }
    if (shift && key == VK_INSERT) {
        PasteText();
        return;
    }
    ForwardKey(key);
    if (key == VK_DELETE) {
        ClearSelectedCells();
        return;
    }

    CCellID next = m_idCurrentCell;
    const int firstRow = m_nFixedRows, firstCol = m_nFixedCols;
    auto stepRow = [&](int from, int dir) {
        for (int r = from + dir; r >= firstRow && r < m_nRows; r += dir)
            if (GetRowHeight(r) > 0)
                return r;
        return from;
    };
    auto stepCol = [&](int from, int dir) {
        for (int c = from + dir; c >= firstCol && c < m_nCols; c += dir)
            if (GetColumnWidth(c) > 0)
                return c;
        return from;
    };
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    switch (key) {
    case VK_DOWN:
        next.row = stepRow(next.row, 1);
        break;
    case VK_UP:
        next.row = stepRow(next.row, -1);
        break;
    case VK_RIGHT:
        next.col = stepCol(next.col, 1);
        break;
    case VK_LEFT:
        next.col = stepCol(next.col, -1);
        break;
    case VK_TAB:
        if (shift) {
            if (next.col > firstCol)
                next.col = stepCol(next.col, -1);
            else if (next.row > firstRow) {
                next.row = stepRow(next.row, -1);
                next.col = m_nCols - 1;
            }
        } else {
            if (next.col < m_nCols - 1)
                next.col = stepCol(next.col, 1);
            else if (next.row < m_nRows - 1) {
                next.row = stepRow(next.row, 1);
                next.col = firstCol;
            }
        }
        break;
    case VK_NEXT:
    case VK_PRIOR: {
        int page = rc.bottom - GetFixedRowHeight(TRUE);
        int dir = key == VK_NEXT ? 1 : -1;
        int used = 0;
        int r = next.row;
        while (true) {
            int n = stepRow(r, dir);
            if (n == r)
                break;
            used += GetRowHeight(n);
            if (used > page && r != next.row)
                break;
            r = n;
        }
        next.row = r;
        break;
    }
    case VK_HOME:
        if (ctrl)
            next.row = stepRow(firstRow - 1, 1);
        next.col = stepCol(firstCol - 1, 1);
        break;
    case VK_END:
        if (ctrl)
            next.row = stepRow(m_nRows, -1);
        next.col = stepCol(m_nCols, -1);
        break;
    default:
        return;
    }
    if (!IsValid(next) || next == m_idCurrentCell)
        return;
    // The auto-scroll of a drag selection sends these keys too: they extend, like Shift.
    const bool dragging = m_bLMouseButtonDown && m_MouseMode >= MOUSE_SELECT_ALL && m_MouseMode <= MOUSE_SELECT_CELLS;
    if ((shift || dragging) && key != VK_TAB && m_bEnableSelection) {
        if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = m_idCurrentCell;
        int saved = m_MouseMode;
        if (!dragging)
            m_MouseMode = m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
        OnSelecting(next);
        m_MouseMode = saved;
    } else {
        m_SelectionStartCell = next;
        if (m_bListMode)
            SetSelectedRange(next.row, m_nFixedCols, next.row, m_nCols - 1);
        else
            SetSelectedRange(-1, -1, -1, -1);
    }
    SetFocusCell(next.row, next.col);
    SetCellState(next.row, next.col, GetCellState(next.row, next.col) | GVIS_FOCUSED);
    RedrawCell(next.row, next.col);
    EnsureVisible(next.row, next.col);
}

void CGridCtrl::OnChar(UINT ch, UINT, UINT)
{
    if (ch == VK_TAB && m_bHandleTabKey)
        return; // a Tab the grid handles moves between cells and never starts an edit
    OnImeChar(ch);
}

void CGridCtrl::OnImeChar(UINT ch)
{
    if ((::GetKeyState(VK_CONTROL) & 0x8000) || m_MouseMode != MOUSE_NOTHING || ch == VK_ESCAPE)
        return;
    if (IsValid(m_idCurrentCell))
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, POINT{-1, -1}, ch);
}

BOOL CGridCtrl::OnEndInPlaceEdit(const GRID_DISPINFO* info)
{
    if (!info)
        return FALSE;
    OnEndEditCell(info->item.row, info->item.col, info->item.text);
    UINT key = static_cast<UINT>(info->item.lParam);
    if (key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) {
        OnKeyDown(key, 1, 0);
        if (IsValid(m_idCurrentCell))
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, POINT{-1, -1}, key);
    }
    return TRUE;
}

void CGridCtrl::OnVScroll(UINT code, UINT)
{
    EndEditing();
    if (m_pTitleTip)
        m_pTitleTip->Hide();
    if (gridrules::IsLadder(m_nGridID))
        RefreshLadderMarks();
    ScrollByCode(SB_VERT, code);
}

void CGridCtrl::OnHScroll(UINT code, UINT)
{
    EndEditing();
    if (m_pTitleTip)
        m_pTitleTip->Hide();
    ScrollByCode(SB_HORZ, code);
}

// The horizontal scroll codes share the vertical ones' values (SB_LINERIGHT is SB_LINEDOWN,
// SB_RIGHT is SB_BOTTOM), so one walk serves both bars.
void CGridCtrl::ScrollByCode(int bar, UINT code)
{
    const bool vert = bar == SB_VERT;
    auto size = [&](int i) { return vert ? GetRowHeight(i) : GetColumnWidth(i); };
    const int count = vert ? m_nRows : m_nCols;
    const int firstScrolling = vert ? GetFixedRowCount(TRUE) : GetFixedColumnCount(TRUE);
    const int max = vert ? m_nVScrollMax : m_nHScrollMax;
    int pos = GetScrollPos32(bar);
    CCellID tl = GetTopLeftNonFixedCell();
    const int lead = vert ? tl.row : tl.col;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    int page = vert ? rc.bottom - GetFixedRowHeight(TRUE) : rc.right - GetFixedColumnWidth(TRUE);
    switch (code) {
    case SB_LINEDOWN:
        if (pos < max) {
            int i = lead;
            int step = 0;
            while (i < count && (step = size(i)) <= 0)
                ++i;
            if (i >= count)
                break;
            SetScrollPos32(bar, pos + step);
        }
        break;
    case SB_LINEUP:
        if (pos > 0 && lead > firstScrolling) {
            int i = lead - 1;
            while (i > firstScrolling && size(i) <= 0)
                --i;
            int step = size(i);
            SetScrollPos32(bar, pos - step > 0 ? pos - step : 0);
        }
        break;
    case SB_PAGEDOWN:
        SetScrollPos32(bar, pos + page < max ? pos + page : max);
        break;
    case SB_PAGEUP:
        SetScrollPos32(bar, pos - page > 0 ? pos - page : 0);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(bar, GetScrollPos32(bar, TRUE));
        break;
    case SB_TOP:
        SetScrollPos32(bar, 0);
        break;
    case SB_BOTTOM:
        SetScrollPos32(bar, max);
        break;
    default:
        return;
    }
    m_idTopLeftCell = CCellID();
    Refresh();
}

LRESULT CGridCtrl::SendMessageToParent(int row, int col, int code)
{
    HWND owner = GetOwner();
    if (!m_hWnd || !owner || !::IsWindow(owner))
        return 0;
    NM_GRIDVIEW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nm.hdr.code = static_cast<UINT>(code);
    nm.iRow = row;
    nm.iColumn = col;
    return ::SendMessageW(owner, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

LRESULT CGridCtrl::SendCacheHint(const CCellRange& range)
{
    HWND owner = GetOwner();
    if (!m_hWnd || !::IsWindow(m_hWnd) || !owner || !::IsWindow(owner))
        return 0;
    GRID_CACHEHINT hint{};
    hint.hdr.hwndFrom = m_hWnd;
    hint.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    hint.hdr.code = static_cast<UINT>(GVN_ODCACHEHINT);
    hint.range = range;
    return ::SendMessageW(owner, WM_NOTIFY, hint.hdr.idFrom, reinterpret_cast<LPARAM>(&hint));
}

BOOL CGridCtrl::HandleCommand(UINT id)
{
    if (id == kExcelCommandId) {
        ExportToExcel();
        return TRUE;
    }
    return FALSE;
}
