// The grid's mouse, key, scroll, menu and hint handling.
#include "platform/matrixui/UGCtrl.h"

#include "platform/matrixui/UGEditBase.h"

namespace {
POINT ToPoint(CPoint p)
{
    return POINT{p.x, p.y};
}
} // namespace

UINT CUGCtrl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CUGCtrl::OnSetFocus(CWnd*)
{
    Default();
    RedrawCell(m_currentCol, m_currentRow);
}

void CUGCtrl::OnKillFocus(CWnd* next)
{
    Default();
    CUGCell cell;
    if (GetCell(m_currentCol, m_currentRow, &cell))
        GetCellType(cell.GetCellType())->OnKillFocus(m_currentCol, m_currentRow, &cell);
    (void)next;
}

int CUGCtrl::GotoCell(int col, long row)
{
    if (col < 0 || col >= m_cols || row < -1 || row >= GetNumberRows())
        return 1;
    if (row == -1)
        return 1;
    JoinOrigin(col, row);
    const int oldCol = m_currentCol;
    const long oldRow = m_currentRow;
    m_currentCol = col;
    m_currentRow = row;
    EnsureVisible(row);
    RedrawCell(oldCol, oldRow);
    RedrawCell(col, row);
    return 0;
}

void CUGCtrl::EnsureVisible(long row)
{
    if (!m_hWnd || row < 0)
        return;
    if (row < m_topRow) {
        m_topRow = row;
        UpdateScrollBars();
        Invalidate(FALSE);
        return;
    }
    RECT client;
    GetClientRect(&client);
    for (;;) {
        int y = m_topHeadingHeight;
        for (long r = m_topRow; r <= row; ++r)
            y += GetRowHeight(r);
        if (y <= client.bottom || m_topRow >= row)
            break;
        ++m_topRow;
        UpdateScrollBars();
        Invalidate(FALSE);
    }
}

void CUGCtrl::UpdateScrollBars()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    int total = 0;
    for (long r = 0; r < GetNumberRows(); ++r)
        total += GetRowHeight(r);
    const int area = client.bottom - m_topHeadingHeight;
    // The first row from which the rest fits: the last top row worth scrolling to.
    long lastTop = 0;
    int tail = 0;
    for (long r = GetNumberRows() - 1; r >= 0; --r) {
        tail += GetRowHeight(r);
        if (tail > area) {
            lastTop = r + 1;
            break;
        }
    }
    if (m_topRow > lastTop)
        m_topRow = lastTop;
    const bool needV = m_vScrollMode != 0 && total > area && area > 0;
    SCROLLINFO v{};
    v.cbSize = sizeof(v);
    v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    v.nMin = 0;
    v.nMax = needV ? static_cast<int>(lastTop) : 0;
    v.nPage = needV ? 1 : 0;
    v.nPos = static_cast<int>(m_topRow);
    ::SetScrollInfo(m_hWnd, SB_VERT, &v, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, needV);
    int width = m_sideHeadingWidth;
    for (int c = 0; c < m_cols; ++c)
        width += GetColWidth(c);
    const bool needH = m_hScrollMode != 0 && width > client.right && client.right > 0;
    SCROLLINFO h{};
    h.cbSize = sizeof(h);
    h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    h.nMax = needH ? m_cols - 1 : 0;
    h.nPage = needH ? 1 : 0;
    h.nPos = m_leftCol;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &h, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, needH);
    if (!needH)
        m_leftCol = 0;
}

void CUGCtrl::OnSize(UINT, int, int)
{
    Default();
    UpdateScrollBars();
    Invalidate(FALSE);
}

namespace {
// The new first row or column of a scroll bar action; the current one when the action moves nothing.
int ScrollTarget(HWND wnd, int bar, UINT code, int current)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(wnd, bar, &info);
    int next = current;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        next -= 1;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        next += 1;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        next = info.nTrackPos;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = info.nMax;
        break;
    default:
        break;
    }
    return next < 0 ? 0 : next > info.nMax ? info.nMax : next;
}
} // namespace

void CUGCtrl::OnVScroll(UINT code, UINT, CScrollBar*)
{
    const long top = ScrollTarget(m_hWnd, SB_VERT, code, static_cast<int>(m_topRow));
    if (top != m_topRow) {
        m_topRow = top;
        UpdateScrollBars();
        Invalidate(FALSE);
    }
}

void CUGCtrl::OnHScroll(UINT code, UINT, CScrollBar*)
{
    const int left = ScrollTarget(m_hWnd, SB_HORZ, code, m_leftCol);
    if (left != m_leftCol) {
        m_leftCol = left;
        UpdateScrollBars();
        Invalidate(FALSE);
    }
}

BOOL CUGCtrl::OnMouseWheel(UINT, short delta, CPoint)
{
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

CUGCtrl::Hit CUGCtrl::HitAt(CPoint point) const
{
    Hit hit;
    hit.pt = ToPoint(point);
    hit.section = HitTest(hit.pt, &hit.col, &hit.row);
    if (hit.section)
        GetCellRect(hit.col, hit.row, &hit.rect);
    return hit;
}

void CUGCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (IsEditing())
        m_edit->Finish(false);
    SetFocus();
    LeftPress(point, false);
}

void CUGCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    LeftPress(point, true);
}

void CUGCtrl::LeftPress(CPoint point, bool dbl)
{
    Hit h = HitAt(point);
    if (!h.section)
        return;
    // A quick second click on a heading is a click like the first.
    if (h.section == UG_TOPHEADING) {
        OnHeadingClick(h.col, h.row, 1, &h.rect, &h.pt, FALSE);
        return;
    }
    if (dbl) {
        const BOOL processed = Press(h.col, h.row)->OnDClicked(h.col, h.row, &h.rect, &h.pt);
        OnCellDoubleClick(h.col, h.row, &h.rect, &h.pt, processed);
        return;
    }
    GotoCell(h.col, h.row);
    const BOOL processed = Press(h.col, h.row)->OnLClicked(h.col, h.row, 1, &h.rect, &h.pt);
    OnCellLeftClick(h.col, h.row, 1, &h.rect, &h.pt, processed);
}

CUGCellType* CUGCtrl::Press(int col, long row)
{
    m_pressCol = col;
    m_pressRow = row;
    m_pressed = true;
    SetCapture();
    CUGCell cell;
    GetCell(col, row, &cell);
    return GetCellType(cell.GetCellType());
}

void CUGCtrl::OnLButtonUp(UINT, CPoint point)
{
    POINT pt = ToPoint(point);
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    int col;
    long row;
    const int section = HitTest(pt, &col, &row);
    RECT rect{};
    if (section)
        GetCellRect(col, row, &rect);
    if (section == UG_TOPHEADING) {
        OnHeadingClick(col, row, 0, &rect, &pt, FALSE);
        return;
    }
    if (!section) {
        col = -1;
        row = -2;
    }
    BOOL processed = FALSE;
    // The release goes to the type of the cell the button went down on, so a button cell
    // hears a release outside itself.
    if (wasPressed) {
        CUGCell pressed;
        if (GetCell(m_pressCol, m_pressRow, &pressed))
            processed = GetCellType(pressed.GetCellType())->OnLClicked(col, row, 0, &rect, &pt);
    }
    if (section == UG_GRID)
        OnCellLeftClick(col, row, 0, &rect, &pt, processed);
}

void CUGCtrl::OnRButtonDown(UINT, CPoint point)
{
    SetFocus();
    RightPress(point, 1);
}

void CUGCtrl::OnRButtonUp(UINT, CPoint point)
{
    RightPress(point, 0);
    OpenMenu(ToPoint(point));
}

void CUGCtrl::RightPress(CPoint point, int updn)
{
    Hit h = HitAt(point);
    if (h.section != UG_GRID)
        return;
    CUGCell cell;
    GetCell(h.col, h.row, &cell);
    GetCellType(cell.GetCellType())->OnRClicked(h.col, h.row, updn, &h.rect, &h.pt);
}

void CUGCtrl::OnMouseMove(UINT flags, CPoint point)
{
    POINT pt = ToPoint(point);
    if (m_pressed) {
        CUGCell cell;
        if (GetCell(m_pressCol, m_pressRow, &cell))
            GetCellType(cell.GetCellType())->OnMouseMove(m_pressCol, m_pressRow, &pt, flags);
    } else {
        int col;
        long row;
        if (HitTest(pt, &col, &row)) {
            CUGCell cell;
            GetCell(col, row, &cell);
            GetCellType(cell.GetCellType())->OnMouseMove(col, row, &pt, flags);
        }
    }
    ShowHint(pt);
}

void CUGCtrl::ShowHint(POINT point)
{
    int col;
    long row;
    const int section = HitTest(point, &col, &row);
    if (!section) {
        col = -2;
        row = -2;
    }
    if (col == m_hintCol && row == m_hintRow)
        return;
    m_hintCol = col;
    m_hintRow = row;
    CString text;
    if (!section || !GetHintText(col, row, section, &text))
        text.Empty();
    m_hintText = text;
    if (!m_tooltip)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<LPWSTR>(m_hintText.GetString());
    ::SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    MSG msg{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), static_cast<DWORD>(::GetMessageTime()), {}};
    ::SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void CUGCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    UINT vk = key;
    BOOL processed = FALSE;
    CUGCell cell;
    if (GetCell(m_currentCol, m_currentRow, &cell))
        processed = GetCellType(cell.GetCellType())->OnKeyDown(m_currentCol, m_currentRow, &vk);
    OnGridKeyDown(&vk, processed);
    if (processed)
        return;
    switch (vk) {
    case VK_UP:
        MoveCurrent(0, -1);
        break;
    case VK_DOWN:
        MoveCurrent(0, 1);
        break;
    case VK_LEFT:
        MoveCurrent(-1, 0);
        break;
    case VK_RIGHT:
        MoveCurrent(1, 0);
        break;
    case VK_F2:
        StartEdit();
        break;
    default:
        break;
    }
}

void CUGCtrl::MoveCurrent(int dCol, long dRow)
{
    if (m_cols == 0 || GetNumberRows() == 0)
        return;
    int col = m_currentCol + dCol;
    long row = m_currentRow < 0 ? 0 : m_currentRow + dRow;
    // Hidden rows (height 0) are passed over.
    while (row >= 0 && row < GetNumberRows() && GetRowHeight(row) == 0)
        row += dRow != 0 ? dRow : 1;
    if (col < 0 || col >= m_cols || row < 0 || row >= GetNumberRows())
        return;
    GotoCell(col, row);
}

CMenu* CUGCtrl::GetPopupMenu()
{
    if (!m_menu.GetSafeHmenu())
        m_menu.CreatePopupMenu();
    return &m_menu;
}

int CUGCtrl::AddMenuItem(int id, LPCWSTR text)
{
    GetPopupMenu()->AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), text);
    return 0;
}

UINT CUGCtrl::TrackPopup(HMENU menu, POINT screenPoint)
{
    return static_cast<UINT>(::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                              screenPoint.x, screenPoint.y, 0, m_hWnd, nullptr));
}

void CUGCtrl::OpenMenu(POINT client)
{
    if (!m_menuEnabled || !m_menu.GetSafeHmenu() || m_menu.GetMenuItemCount() <= 0)
        return;
    int col = -1;
    long row = -1;
    int section = HitTest(client, &col, &row);
    if (!section)
        section = UG_GRID;
    if (!AllowMenu(col, row, section))
        return;
    POINT screen = client;
    ::ClientToScreen(m_hWnd, &screen);
    const UINT item = TrackPopup(m_menu.GetSafeHmenu(), screen);
    if (item)
        OnMenuCommand(col, row, section, static_cast<int>(item));
}
