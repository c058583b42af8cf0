// What ties grids to the screens, chosen by grid id: click, double-click and key forwarding,
// row and cell highlights, hover frames, cell buttons, check boxes, markers, ladder marks and
// the spreadsheet export.
#include <algorithm>
#include <initializer_list>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridText.h"
#include "platform/tamolib/Tamo.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRowHighlight = 0xEBEBFF;
constexpr COLORREF kOptionRowHighlight = 0xF6E3ED;
constexpr COLORREF kClicked = 0xE6D8DF;
const wchar_t* const kQuerying = L"조회중 입니다...";

bool In(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool InRange(int id, int lo, int hi)
{
    return id >= lo && id <= hi;
}

// Grids whose highlighted row is found again by its key text after a refill or sort.
bool KeyedListGrid(int id)
{
    return In(id, {1003, 1008, 2002, 2021, 2502, 2504, 2505}) || InRange(id, 2011, 2019) || InRange(id, 2051, 2054) ||
           InRange(id, 2058, 2060) || InRange(id, 3000, 3008) || InRange(id, 3010, 3018);
}

// Grids whose up and down arrows move the highlighted row.
bool ArrowKeyGrid(int id)
{
    return In(id, {1003, 2002, 2021, 3000}) || InRange(id, 2011, 2019) || InRange(id, 2051, 2054) ||
           InRange(id, 2058, 2060) || InRange(id, 3003, 3008) || InRange(id, 3010, 3018);
}

bool ExportGrid(int id)
{
    return In(id, {1003, 2021, 2024, 2025, 3000}) || InRange(id, 2011, 2019) || InRange(id, 2051, 2054) ||
           InRange(id, 2058, 2060) || InRange(id, 3003, 3011) || InRange(id, 3013, 3019);
}

} // namespace

std::wstring MakeCellKey(int first, int second)
{
    return gridtext::MakeCellKey(first, second);
}

void DisableGridSelection(CGridCtrl& grid)
{
    grid.EnableSelection(FALSE);
}

HWND CGridCtrl::ScreenWindow() const
{
    return GetGridServices().FindScreenWindow(m_nRequesterKey);
}

// ---------------------------------------------------------------- highlights

void CGridCtrl::InvalidateRowRange(int row)
{
    for (int c = 0; c < m_nCols; ++c)
        RedrawCell(row, c);
}

int CGridCtrl::FindHighlightKeyRow()
{
    for (int r = m_nFixedRows; r < m_nRows; ++r)
        if (GetCellText(r, m_nKeyColumn) == m_strHighlightKey)
            return r;
    return -1;
}

void CGridCtrl::HighlightRow(int row, COLORREF colour)
{
    if (row >= m_nRows)
        return;
    auto paintRow = [&](int r, COLORREF back) {
        for (int c = 0; c < m_nCols; ++c)
            SetCellBackColour(r, c, back);
        InvalidateRowRange(r);
    };
    if (row < 0) {
        if (m_nHighlightRow > 0 && m_nRows > 1 && m_nHighlightRow < m_nRows)
            paintRow(m_nHighlightRow, kWhite);
        m_nHighlightRow = m_nPrevHighlightRow = -1;
        return;
    }
    m_nHighlightRow = row;
    if (KeyedListGrid(m_nGridID) && m_nPrevHighlightRow >= 0 &&
        GetCellText(m_nPrevHighlightRow, m_nKeyColumn) != m_strHighlightKey)
        m_nPrevHighlightRow = FindHighlightKeyRow();
    if (m_nPrevHighlightRow > 0 && m_nPrevHighlightRow < m_nRows)
        paintRow(m_nPrevHighlightRow, kWhite);
    if (!m_bVirtualMode)
        paintRow(row, colour);
    m_nPrevHighlightRow = row;
    m_strHighlightKey = GetCellText(row, m_nKeyColumn);
}

void CGridCtrl::HighlightClickedCell(int row, int col)
{
    if (row >= m_nRows || col >= m_nCols)
        return;
    const int id = m_nGridID;
    if (row < 0 || col < 0) {
        if (!IsValid(m_nClickRow, m_nClickCol))
            return;
        SetCellBackColour(m_nClickRow, m_nClickCol, id == 1005 ? 0xF5F5F5 : kWhite);
        if (id == 2030 || id == 2034) {
            SetCellBackColour(m_nClickRow, 1, kWhite);
            SetCellBackColour(m_nClickRow, 0, 0xE6E6FF);
        }
        InvalidateRowRange(m_nClickRow);
        return;
    }
    m_nClickRow = row;
    m_nClickCol = col;
    const int pr = m_nPrevClickRow, pc = m_nPrevClickCol;
    const bool prevValid = IsValid(pr, pc);
    if (In(id, {2009, 2032, 2044, 2045, 2046, 2047, 2500})) {
        if (prevValid)
            SetCellBackColour(pr, pc, kWhite);
        SetCellBackColour(row, col, kClicked);
    } else if (id == 2031) {
        if (prevValid) {
            SetCellBackColour(pr, 2, kWhite);
            SetCellBackColour(pr, 4, kWhite);
        }
        if (col == 2 || col == 4)
            SetCellBackColour(row, col, kClicked);
    } else if (id == 2030 || id == 2034) {
        if (prevValid)
            SetCellBackColour(pr, 1, kWhite);
        if (col == 0 || col == 1)
            SetCellBackColour(row, 1, kClicked);
    } else if (In(id, {2010, 2033, 2037, 2501})) {
        if (prevValid)
            SetCellBackColour(pr, pc, kWhite);
        if (col == 0)
            SetCellBackColour(row, col, 0xE6E6FF);
        else if (col == 2)
            SetCellBackColour(row, col, 0xFFE6E6);
    } else if (id == 2006 || id == 2041) {
        if (prevValid)
            SetCellBackColour(pr, pc, kWhite);
        SetCellBackColour(row, col, 0xEFEFEF);
    } else if (id == 1005) {
        if (prevValid)
            SetCellBackColour(pr, pc, 0xF5F5F5);
        SetCellBackColour(row, col, 0xC8C8C8);
    }
    if (prevValid)
        InvalidateRowRange(pr);
    InvalidateRowRange(row);
    m_nPrevClickRow = row;
    m_nPrevClickCol = col;
}

void CGridCtrl::TrackHoverCell()
{
    const int id = m_nGridID;
    auto redraw = [&](const CCellID& c) {
        if (IsValid(c))
            RedrawCell(c.row, c.col);
    };
    auto redrawWithPrice = [&](const CCellID& c) {
        if (!IsValid(c))
            return;
        RedrawCell(c.row, 3);
        RedrawCell(c.row, c.col);
    };
    if (id == 2004 || id == 2039) {
        int col = m_idHover.col;
        m_crFrame = (col >= 0 && col <= 2) ? 0xFF0000 : (col >= 4 && col <= 6) ? 0x0000FF : 0;
        if (!IsValid(m_idHover)) {
            m_rcHoverFrame[0] = m_rcHoverFrame[1] = RECT{};
            redrawWithPrice(m_idPrevHover);
            return;
        }
        RECT price{};
        GetCellRect(m_idHover.row, 3, price);
        m_rcHoverFrame[0] = m_rcHoverFrame[1] = price;
        if (col == 0 || col == 1 || col == 5 || col == 6)
            GetCellRect(m_idHover.row, col, m_rcHoverFrame[1]);
        redrawWithPrice(m_idHover);
        if (m_idHover != m_idPrevHover)
            redrawWithPrice(m_idPrevHover);
        return;
    }
    if (In(id, {1001, 1009, 2506, 2507})) {
        m_crFrame = 0;
        if (!IsValid(m_idHover)) {
            m_rcHoverFrame[0] = m_rcHoverFrame[1] = RECT{};
        } else {
            GetCellRect(m_idHover.row, m_idHover.col, m_rcHoverFrame[0]);
            m_rcHoverFrame[1] = m_rcHoverFrame[0];
        }
        redraw(m_idHover);
        redraw(m_idPrevHover);
    }
}

// ---------------------------------------------------------------- cell widgets

void CGridCtrl::SetCellButton(int row, int col, const std::wstring& text, int value, COLORREF backColour)
{
    if (!GetCell(row, col))
        return;
    SetCellText(row, col, text);
    SetCellFormat(row, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetCellBackColour(row, col, backColour);
    SetCellModified(row, col);
    GridCellButton rec;
    rec.row = row;
    rec.col = col;
    rec.caption = text;
    rec.value = value;
    m_mapCellButton[gridtext::MakeCellKey(row, col)] = rec;
}

void CGridCtrl::SetCellCheckBox(int row, int col, int state)
{
    if (!IsValid(row, col))
        return;
    GridCheckBox box;
    box.row = row;
    box.col = col;
    box.state = state;
    RECT cell;
    if (GetCellRect(row, col, cell)) {
        int left = cell.left + (cell.right - cell.left + 1) / 2 - 6;
        int top = cell.top + (cell.bottom - cell.top + 1) / 2 - 6;
        box.box = {left, top, left + 13, top + 13};
    }
    m_mapCheckBox[gridtext::MakeCellKey(row, col)] = box;
    wchar_t buf[16];
    swprintf(buf, 16, L"%d", state);
    SetCellText(row, col, buf);
    SetCellModified(row, col);
}

int CGridCtrl::GetCellCheckBox(int row, int col) const
{
    auto it = m_mapCheckBox.find(gridtext::MakeCellKey(row, col));
    return it == m_mapCheckBox.end() ? -2 : it->second.state;
}

void CGridCtrl::SetCellDrawValue(int col, int row, int value)
{
    m_mapDrawValue[gridtext::MakeCellKey(col, row)] = value;
}

// Value pairs are keyed by column then row, on both the writing and the reading side.
void CGridCtrl::SetCellValuePair(int row, int col, int first, int second)
{
    m_mapValuePair[gridtext::MakeCellKey(col, row)] = {first, second};
}

BOOL CGridCtrl::GetCellValuePair(int row, int col, int& first, int& second) const
{
    if (m_mapValuePair.empty())
        return FALSE;
    auto it = m_mapValuePair.find(gridtext::MakeCellKey(col, row));
    if (it == m_mapValuePair.end())
        return FALSE;
    first = it->second.first;
    second = it->second.second;
    return TRUE;
}

void CGridCtrl::DrawCellButton(HDC dc, RECT rect, BOOL pushed)
{
    HPEN light = ::CreatePen(PS_SOLID, 1, 0xFFFFFF);
    HPEN dark = ::CreatePen(PS_SOLID, 1, 0xA0A0A0);
    HGDIOBJ old = ::SelectObject(dc, pushed ? dark : light);
    ::MoveToEx(dc, rect.left, rect.bottom, nullptr);
    ::LineTo(dc, rect.left, rect.top);
    ::LineTo(dc, rect.right, rect.top);
    ::SelectObject(dc, pushed ? light : dark);
    ::LineTo(dc, rect.right, rect.bottom);
    ::LineTo(dc, rect.left, rect.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(light);
    ::DeleteObject(dark);
}

void CGridCtrl::DrawCheckBox(HDC dc, GridCheckBox& box)
{
    RECT cell;
    if (!GetCellRect(box.row, box.col, cell)) {
        box.box = RECT{};
        return;
    }
    int left = cell.left + (cell.right - cell.left + 1) / 2 - 6;
    int top = cell.top + (cell.bottom - cell.top + 1) / 2 - 6;
    box.box = {left, top, left + 13, top + 13};
    COLORREF back = m_cellDefault->GetBackColour();
    if (CGridCellBase* c = GetCell(box.row, box.col)) {
        if (c->GetBackColour() != kUnsetColour)
            back = c->GetBackColour();
        else if (CGridDefaultCell* def = c->GetDefaultCell())
            back = def->GetBackColour();
    }
    HBRUSH brush = ::CreateSolidBrush(back);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::Rectangle(dc, box.box.left, box.box.top, box.box.right, box.box.bottom);
    if (box.state == 1) {
        int x = box.box.left + 3, y = box.box.top + 6;
        for (int i = 0; i < 2; ++i) {
            ::MoveToEx(dc, x, y + i, nullptr);
            ::LineTo(dc, x + 2, y + 2 + i);
            ::LineTo(dc, x + 7, y - 3 + i);
        }
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
}

// ---------------------------------------------------------------- ladder marks

void CGridCtrl::AddLadderMark(int col, int row, int value)
{
    std::lock_guard<std::recursive_mutex> lock(m_MarkLock);
    GridLadderMark mark;
    mark.col = col;
    mark.row = row;
    mark.value = value;
    m_mapLadderMarks[gridtext::MakeCellKey(col, row)] = mark;
}

void CGridCtrl::RemoveLadderMarks()
{
    std::lock_guard<std::recursive_mutex> lock(m_MarkLock);
    m_mapLadderMarks.clear();
    m_arLadderWork.clear();
}

void CGridCtrl::RefreshLadderMarks()
{
    std::lock_guard<std::recursive_mutex> lock(m_MarkLock);
    m_arLadderWork.clear();
    for (auto& [key, mark] : m_mapLadderMarks) {
        mark.anchorX = mark.anchorY = -100;
        m_arLadderWork.push_back(mark);
    }
}

std::vector<GridLadderMark> CGridCtrl::GetLadderMarks()
{
    std::lock_guard<std::recursive_mutex> lock(m_MarkLock);
    std::vector<GridLadderMark> out;
    for (const auto& [key, mark] : m_mapLadderMarks)
        out.push_back(mark);
    return out;
}

void CGridCtrl::DrawLadderMarks(HDC dc, int x1, int y1, int x2, int y2)
{
    const COLORREF grey = 0x787878;
    HPEN pen = ::CreatePen(PS_SOLID, 1, grey);
    HBRUSH brush = ::CreateSolidBrush(grey);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, x1 - 3, y1 - 3, x1 + 4, y1 + 4);
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
    ::SelectObject(dc, brush);
    int dir = x2 >= x1 ? 1 : -1;
    POINT head[3] = {{x2, y2 - 4}, {x2, y2 + 4}, {x2 + 6 * dir, y2}};
    ::Polygon(dc, head, 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

// ---------------------------------------------------------------- click forwarding

void CGridCtrl::ClickAction(int row, int col, bool fromKey)
{
    (void)col;
    IGridServices& svc = GetGridServices();
    HWND owner = GetOwner();
    switch (m_nGridID) {
    case 2002:
    case 3012:
        svc.SendNoticeDetailRequest(m_nRequesterKey, _wtoi(GetCellText(row, 0).c_str()));
        if (m_nGridID == 3012 && m_pOwnerScreen)
            m_pOwnerScreen->ShowSelectedNotice(row);
        svc.SetWindowTitle(owner, kQuerying);
        break;
    case 3006:
        if (m_pOwnerScreen)
            m_pOwnerScreen->ShowCustomerDetail(row);
        break;
    case 3010:
        if (m_pOwnerScreen)
            m_pOwnerScreen->ShowSelectedAdmin(row);
        break;
    case 3011:
        if (m_pOwnerScreen)
            m_pOwnerScreen->ShowSelectedMasterAccount(row);
        break;
    case 3008:
    case 3018:
        if (m_pOwnerScreen)
            m_pOwnerScreen->RequestRowHoldings(row);
        break;
    case 3000:
        svc.SendLosscutList2Request(m_nRequesterKey, CTamo::StringToChar(GetCellText(row, 2)));
        svc.SetWindowTitle(owner, kQuerying);
        break;
    case 3003:
        svc.SendAdminAccountQueryRequest(m_nRequesterKey, CTamo::StringToChar(GetCellText(row, 2)));
        svc.SetWindowTitle(owner, kQuerying);
        break;
    case 2013:
    case 2054:
        if (!fromKey && m_pOwnerScreen)
            m_pOwnerScreen->OnPositionRowClicked(row);
        break;
    default:
        break;
    }
}

BOOL CGridCtrl::ForwardClick(BOOL pressed, int row, int col)
{
    const int id = m_nGridID;
    if (!pressed) {
        if (id == 2004 || id == 2039)
            LadderDragRelease(row, col);
        return FALSE;
    }
    m_nClickRow = row;
    m_nClickCol = col;
    const HWND owner = GetOwner();
    const WPARAM wp = static_cast<WPARAM>(col);
    const LPARAM lp = static_cast<LPARAM>(row);
    const int dataRow = m_nHeadingRows + m_nFixedRows;
    auto send = [&](HWND to, UINT msg) {
        if (to)
            ::SendMessageW(to, msg, wp, lp);
    };
    auto post = [&](HWND to, UINT msg) {
        if (to)
            ::PostMessageW(to, msg, wp, lp);
    };
    auto highlightRow = [&](COLORREF c) { HighlightRow(row, c); };
    bool ran = true;

    switch (id) {
    case 1001: send(owner, WM_USER + 2021); break;
    case 1005:
        HighlightClickedCell(row, col);
        send(owner, WM_USER + 2019);
        break;
    case 1007:
        if (row >= 2 && col != 4)
            post(owner, WM_USER + 2020);
        else
            ran = false;
        break;
    case 1008:
        if (row >= 1) {
            highlightRow(kRowHighlight);
            send(owner, WM_USER + 2022);
        } else {
            ran = false;
        }
        break;
    case 1009: send(owner, WM_USER + 2024); break;
    case 2002:
    case 3012:
    case 3006:
    case 3010:
    case 3011:
    case 3000:
    case 3003:
    case 2013:
    case 2054:
        if (row >= 1) {
            highlightRow(kRowHighlight);
            ClickAction(row, col, false);
        } else {
            ran = false;
        }
        break;
    case 3008:
    case 3018:
        if (row >= 2) {
            highlightRow(kRowHighlight);
            ClickAction(row, col, false);
        } else {
            ran = false;
        }
        break;
    case 2003:
        if (row >= 1)
            send(ScreenWindow(), WM_USER + 2005);
        else
            ran = false;
        break;
    case 2038:
        if (row >= 1)
            send(ScreenWindow(), WM_USER + 2039);
        else
            ran = false;
        break;
    case 2004:
    case 2039:
        if (row == 0 && col == 3) {
            if (m_pOwnerScreen)
                m_pOwnerScreen->LayoutLadder();
        } else if (row >= 1) {
            m_bLadderDragArmed = (col == 0 || col == 1 || col == 5 || col == 6) && !GetCellText(row, col).empty();
            send(ScreenWindow(), id == 2004 ? WM_USER + 2006 : WM_USER + 2040);
        } else {
            ran = false;
        }
        break;
    case 2006:
    case 2041:
        HighlightClickedCell(row, col);
        send(ScreenWindow(), id == 2006 ? WM_USER + 2009 : WM_USER + 2043);
        break;
    case 2009: post(ScreenWindow(), WM_USER + 2010); break;
    case 2030: post(ScreenWindow(), WM_USER + 2033); break;
    case 2031: post(ScreenWindow(), WM_USER + 2034); break;
    case 2032: post(ScreenWindow(), WM_USER + 2035); break;
    case 2034: post(ScreenWindow(), WM_USER + 2048); break;
    case 2036: post(ScreenWindow(), WM_USER + 2050); break;
    case 2010:
    case 2033:
    case 2037:
    case 2048:
        if (row >= 2 && col != 1) {
            UINT msg = id == 2010 ? 2011 : id == 2033 ? 2036 : id == 2037 ? 2051 : 2045;
            post(ScreenWindow(), WM_USER + msg);
        } else {
            ran = false;
        }
        break;
    case 2044:
    case 2045:
    case 2046:
    case 2047: post(ScreenWindow(), WM_USER + 2053 + (id - 2044)); break;
    case 2500:
        HighlightClickedCell(row, col);
        send(ScreenWindow(), WM_USER + 2014);
        break;
    case 2501:
        if (row != 0 && col != 1) {
            HighlightClickedCell(row, col);
            send(ScreenWindow(), WM_USER + 2015);
        } else {
            ran = false;
        }
        break;
    case 2503:
        if (row >= 1 && col != 3)
            send(owner, WM_USER + 2026);
        else
            ran = false;
        break;
    case 2504:
    case 2505:
        if (row >= dataRow) {
            highlightRow(kOptionRowHighlight);
            send(owner, id == 2504 ? WM_USER + 2030 : WM_USER + 2031);
        } else {
            ran = false;
        }
        break;
    case 2506:
    case 2507:
        if (col == 1 && row >= 1 && row <= 10) {
            if (owner)
                ::SendMessageW(owner, id == 2506 ? WM_USER + 2028 : WM_USER + 2029, 1, lp);
        } else {
            ran = false;
        }
        break;
    default:
        if (In(id, {1003, 2021, 2502, 3001, 3002, 3004, 3005, 3015}) || InRange(id, 2011, 2012) ||
            InRange(id, 2014, 2019) || InRange(id, 2051, 2053) || InRange(id, 2058, 2060)) {
            if (row >= 1)
                highlightRow(kRowHighlight);
            else
                ran = false;
        } else if (In(id, {3007, 3013, 3014, 3017})) {
            if (row >= 2)
                highlightRow(kRowHighlight);
            else
                ran = false;
        } else {
            return FALSE; // not a forwarding grid: the previous click stays
        }
        break;
    }
    if (ran) {
        m_nPrevClickRow = m_nClickRow;
        m_nPrevClickCol = m_nClickCol;
    }
    return ran;
}

void CGridCtrl::LadderDragRelease(int row, int col)
{
    if (!m_bLadderDragArmed)
        return;
    m_bLadderDragArmed = FALSE;
    const int fromRow = m_nPrevClickRow, fromCol = m_nPrevClickCol;
    if (!IsValid(fromRow, fromCol) || (row == fromRow && col == fromCol))
        return;
    const bool orderCol = fromCol == 1 || fromCol == 5;
    const bool domestic = m_nGridID == 2004;
    HWND screen = ScreenWindow();
    if (IsValid(row, col) && col == fromCol) {
        if (orderCol) {
            if (screen) {
                // The receiving screen owns and frees both records.
                auto* cols = new int[2]{fromCol, col};
                auto* rows = new int[2]{fromRow, row};
                if (!::PostMessageW(screen, WM_USER + (domestic ? 2013 : 2047), reinterpret_cast<WPARAM>(cols),
                                    reinterpret_cast<LPARAM>(rows))) {
                    delete[] cols;
                    delete[] rows;
                }
            }
        } else if (m_pOwnerScreen && m_pOwnerScreen->CheckStopPrice(row)) {
            double price = gridtext::ParseNumberText(GetCellText(row, 3));
            m_pOwnerScreen->MoveStops(fromRow, fromCol, row, col, price);
        }
        return;
    }
    if (orderCol) {
        if (screen)
            ::PostMessageW(screen, WM_USER + (domestic ? 2012 : 2046), static_cast<WPARAM>(fromCol),
                           static_cast<LPARAM>(fromRow));
    } else if (m_pOwnerScreen) {
        m_pOwnerScreen->CancelStopsAt(fromCol, fromRow);
    }
}

BOOL CGridCtrl::ForwardDoubleClick(int row, int col)
{
    const int id = m_nGridID;
    const int dataRow = m_nHeadingRows + m_nFixedRows;
    HWND owner = GetOwner();
    switch (id) {
    case 1008:
        if (row >= dataRow && owner)
            ::SendMessageW(owner, WM_USER + 2023, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
        return TRUE;
    case 2004:
    case 2039:
        if (row >= 1 && col != 2 && col != 3 && col != 4) {
            HWND screen = ScreenWindow();
            UINT msg = WM_USER + (id == 2004 ? 2007 : 2041);
            if (!screen)
                return TRUE;
            if (col == 0 || col == 6)
                ::SendMessageW(screen, msg, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
            else
                ::PostMessageW(screen, msg, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
        }
        return TRUE;
    case 2502:
        if (row >= dataRow && owner)
            ::SendMessageW(owner, WM_USER + 2025, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
        return TRUE;
    case 3004:
        if (col == 11 && IsValid(row, 1)) {
            std::wstring check = GetCellText(row, 1);
            if (check == L"0" || check == L"1") {
                SetCellCheckBox(row, 1, check == L"0" ? 1 : 0);
                RedrawCell(row, 1);
                if (m_pOwnerScreen)
                    m_pOwnerScreen->OnDepositRowChecked(row);
            }
        }
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CGridCtrl::ForwardKey(UINT key)
{
    if (!ArrowKeyGrid(m_nGridID) || (key != VK_UP && key != VK_DOWN))
        return FALSE;
    const int first = m_nHeadingRows + m_nFixedRows;
    int row = m_nHighlightRow;
    if (key == VK_UP) {
        if (row < first + 1)
            return FALSE;
        --row;
    } else {
        if (row >= m_nRows - 1)
            return FALSE;
        // Nothing highlighted yet: start at the first data row, never on a heading.
        row = row < first ? first : row + 1;
    }
    HighlightRow(row, kRowHighlight);
    ClickAction(row, m_nKeyColumn, true);
    return TRUE;
}

BOOL CGridCtrl::ForwardCellButton(BOOL pressed, int row, int col)
{
    const int id = m_nGridID;
    if (id != 2005 && id != 2040 && id != 2503)
        return FALSE;
    // Shows a cell's button pushed or raised at once; false when the cell has no button.
    auto showButton = [&](const CCellID& cell, BOOL pushed) {
        if (!m_mapCellButton.count(gridtext::MakeCellKey(cell.row, cell.col)))
            return false;
        RECT r;
        if (m_hWnd && GetCellRect(cell.row, cell.col, r)) {
            if (HDC dc = ::GetDC(m_hWnd)) {
                DrawCellButton(dc, r, pushed);
                ::ReleaseDC(m_hWnd, dc);
            }
        }
        RedrawCell(cell.row, cell.col);
        return true;
    };
    if (pressed) {
        showButton(CCellID(row, col), TRUE);
        m_idButtonPressed = CCellID(row, col);
        return TRUE;
    }
    const CCellID pressedCell = m_idButtonPressed;
    if (showButton(pressedCell, FALSE) && pressedCell == CCellID(row, col)) {
        UINT msg = WM_USER + (id == 2005 ? 2008 : id == 2040 ? 2042 : 2027);
        if (HWND screen = ScreenWindow())
            ::PostMessageW(screen, msg, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
    }
    return TRUE;
}

BOOL CGridCtrl::ForwardCheckBoxClick(int row, int col, POINT pt)
{
    const int id = m_nGridID;
    if (!In(id, {1004, 2012, 2013, 2053, 2054, 2502, 3004, 3005}))
        return FALSE;
    auto it = m_mapCheckBox.find(gridtext::MakeCellKey(row, col));
    if (it == m_mapCheckBox.end() || !::PtInRect(&it->second.box, pt))
        return FALSE;
    const int state = it->second.state;
    if (state == -1)
        return FALSE;
    const int next = state == 1 ? 0 : 1;
    SetCellCheckBox(row, col, next);
    RedrawCell(row, col);
    IGridServices& svc = GetGridServices();
    const wchar_t* caption = L"입금신청현황";

    if (row == m_nFixedRows + m_nHeadingRows - 1) {
        std::vector<int> changed;
        bool asked = false;
        for (int r = row + 1; r < m_nRows; ++r) {
            if (GetCellCheckBox(r, col) == -1)
                continue;
            if (id == 3004 && next == 1 && !asked && m_pOwnerScreen && m_pOwnerScreen->HasDuplicateSelectableDeposit(r)) {
                asked = true;
                if (svc.AskYesNo(GetOwner(),
                                 L"전체 선택을 하면 동일인물의 동일입금액이 두개 이상 선택됩니다.\n계속 진행하시겠습니까?",
                                 caption) != IDYES)
                    break;
            }
            SetCellCheckBox(r, col, next);
            changed.push_back(r);
        }
        RedrawRange(CCellRange(row + 1, col, m_nRows - 1, col));
        if (id == 3004 && m_pOwnerScreen)
            for (int r : changed)
                m_pOwnerScreen->OnDepositRowChecked(r);
        return TRUE;
    }
    if (id == 3004) {
        if (next == 1 && m_pOwnerScreen && m_pOwnerScreen->HasDuplicateCheckedDeposit(row)) {
            if (svc.AskYesNo(GetOwner(), L"동일인물의 동일입금액이 두개 이상 선택되었습니다.\n계속 진행하시겠습니까?",
                             caption) != IDYES) {
                SetCellCheckBox(row, col, 0);
                RedrawCell(row, col);
            }
        }
        if (m_pOwnerScreen)
            m_pOwnerScreen->OnDepositRowChecked(row);
    }
    return TRUE;
}

// ---------------------------------------------------------------- context menu and export

void CGridCtrl::EnableExcelMenu()
{
    if (!ExportGrid(m_nGridID) || m_bContextMenu)
        return;
    m_bContextMenu = TRUE;
    if (m_hPopupMenu)
        ::AppendMenuW(m_hPopupMenu, MF_STRING, kExcelCommandId, L"엑셀로 보내기");
}

BOOL CGridCtrl::ExportToFile(const std::wstring& path)
{
    gridtext::SheetData sheet;
    for (int c = 0; c < m_nCols; ++c) {
        sheet.headings.push_back(m_nRows > 0 ? GetCellText(0, c) : std::wstring());
        sheet.widths.push_back(GetColumnWidth(c));
    }
    for (int r = 1; r < m_nRows; ++r) {
        std::vector<std::wstring> row;
        row.reserve(m_nCols);
        for (int c = 0; c < m_nCols; ++c)
            row.push_back(GetCellText(r, c));
        sheet.rows.push_back(std::move(row));
    }
    std::string xml = gridtext::BuildSpreadsheetXml(sheet);
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr) &&
              written == xml.size();
    ::CloseHandle(file);
    if (!ok)
        ::DeleteFileW(path.c_str());
    return ok;
}

std::wstring CGridCtrl::ExportToExcel()
{
    wchar_t dir[MAX_PATH];
    DWORD n = ::GetTempPathW(MAX_PATH, dir);
    if (n == 0 || n >= MAX_PATH)
        return {};
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    wchar_t name[96];
    swprintf(name, 96, L"Tavrin_%d_%04d%02d%02d_%02d%02d%02d_%03d.xls", m_nGridID, st.wYear, st.wMonth, st.wDay,
             st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    std::wstring path = std::wstring(dir) + name;
    if (!ExportToFile(path))
        return {};
    GetGridServices().OpenDocument(path);
    return path;
}
