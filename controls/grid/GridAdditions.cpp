// What ties grids to the screens, chosen by grid id through the tables of GridRules: click,
// double-click and key forwarding, row and cell highlights, hover frames, cell buttons, check
// boxes, ladder marks and the spreadsheet export.
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridExport.h"
#include "controls/grid/GridMessages.h"
#include "controls/grid/GridRules.h"
#include "controls/grid/GridText.h"
#include "core/ini/SafeFile.h"
#include "platform/tamolib/Tamo.h"

using namespace gridrules;

namespace {

const wchar_t* const kQuerying = L"조회중 입니다...";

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

IGridOwner* CGridCtrl::OwnerScreen() const
{
    return m_pOwnerScreen ? m_pOwnerScreen : GetGridServices().FindScreenOwner(m_nRequesterKey);
}

bool CGridCtrl::AskOwner(GridAction action, const GridActionCell& cell) const
{
    IGridOwner* owner = OwnerScreen();
    return owner && owner->OnGridAction(m_nGridID, action, cell);
}

HWND CGridCtrl::RuleTarget(Target target) const
{
    switch (target) {
    case Target::Owner:
        return GetOwner();
    case Target::Screen:
        return ScreenWindow();
    default:
        return nullptr;
    }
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
    if (IsKeyedList(m_nGridID) && m_nPrevHighlightRow >= 0 &&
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
    const ClickedCellRule* rule = FindClickedCellRule(m_nGridID);
    const COLORREF restore = rule ? rule->restore : kWhite;
    if (row < 0 || col < 0) {
        if (!IsValid(m_nClickRow, m_nClickCol))
            return;
        SetCellBackColour(m_nClickRow, m_nClickCol, restore);
        if (rule)
            for (const CellPaint& p : rule->clearExtra)
                if (p.whenCols != 0)
                    SetCellBackColour(m_nClickRow, p.col, p.colour);
        InvalidateRowRange(m_nClickRow);
        return;
    }
    m_nClickRow = row;
    m_nClickCol = col;
    const int pr = m_nPrevClickRow, pc = m_nPrevClickCol;
    const bool prevValid = IsValid(pr, pc);
    if (rule) {
        if (prevValid) {
            if (rule->restoreCols == 0)
                SetCellBackColour(pr, pc, restore);
            for (int c = 0; rule->restoreCols != 0 && c < m_nCols && c < 32; ++c)
                if (HasColumn(rule->restoreCols, c))
                    SetCellBackColour(pr, c, restore);
        }
        for (const CellPaint& p : rule->paint)
            if (p.whenCols != 0 && HasColumn(p.whenCols, col))
                SetCellBackColour(row, p.col < 0 ? col : p.col, p.colour);
    }
    if (prevValid)
        InvalidateRowRange(pr);
    InvalidateRowRange(row);
    m_nPrevClickRow = row;
    m_nPrevClickCol = col;
}

void CGridCtrl::ClearClickedCell()
{
    if (IsValid(m_nClickRow, m_nClickCol))
        HighlightClickedCell(-1, -1);
    m_nClickRow = m_nClickCol = m_nPrevClickRow = m_nPrevClickCol = -1;
}

void CGridCtrl::ForgetHover()
{
    m_idHover = m_idPrevHover = CCellID(-1, -1);
    m_rcHoverFrame[0] = m_rcHoverFrame[1] = RECT{-1, -1, -1, -1};
    TrackHoverCell();
}

void CGridCtrl::TrackHoverCell()
{
    const HoverRule* rule = FindHoverRule(m_nGridID);
    if (!rule)
        return;
    auto redraw = [&](const CCellID& c) {
        if (IsValid(c))
            RedrawCell(c.row, c.col);
    };
    if (rule->kind == Hover::LadderPrice) {
        // The price cell (column 3) is framed with the hovered order or stop cell, in the side's colour.
        auto redrawWithPrice = [&](const CCellID& c) {
            if (!IsValid(c))
                return;
            RedrawCell(c.row, 3);
            RedrawCell(c.row, c.col);
        };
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
    // State -1 is a row that can no longer be ticked (a processed request): the cell shows
    // neither a box nor its state text, so it never looks like a row still to do.
    if (box.state == -1) {
        ::FillRect(dc, &box.box, brush);
        ::DeleteObject(brush);
        return;
    }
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

void CGridCtrl::RunRowRule(const ClickRule& rule, int row, int col)
{
    IGridServices& svc = GetGridServices();
    switch (rule.request) {
    case Request::NoticeDetail:
        svc.AskNoticeDetail(m_nRequesterKey, _wtoi(GetCellText(row, 0).c_str()));
        break;
    case Request::LosscutList2:
        svc.AskLosscutDetail(m_nRequesterKey, CTamo::StringToChar(GetCellText(row, 2)));
        break;
    case Request::AdminAccountQuery:
        svc.AskAccountDetail(m_nRequesterKey, CTamo::StringToChar(GetCellText(row, 2)));
        break;
    case Request::None:
        break;
    }
    if (rule.hasAction)
        AskOwner(rule.action, GridActionCell{row, col});
    if (rule.request != Request::None)
        svc.SetWindowTitle(GetOwner(), kQuerying);
}

BOOL CGridCtrl::ForwardClick(BOOL pressed, int row, int col)
{
    const int id = m_nGridID;
    if (!pressed) {
        if (IsLadder(id))
            LadderDragRelease(row, col);
        return FALSE;
    }
    m_nClickRow = row;
    m_nClickCol = col;
    const ClickRule* rule = FindClickRule(id, row, col, m_nHeadingRows + m_nFixedRows);
    if (!rule)
        return FALSE; // the previous click stays
    if (rule->highlight == Highlight::Row)
        HighlightRow(row, rule->rowColour);
    else if (rule->highlight == Highlight::ClickedCell)
        HighlightClickedCell(row, col);
    if (rule->armsLadderDrag)
        m_bLadderDragArmed = (col == 0 || col == 1 || col == 5 || col == 6) && !GetCellText(row, col).empty();
    if (rule->message != 0) {
        if (HWND to = RuleTarget(rule->target)) {
            const WPARAM wp = rule->wParamOne ? 1 : static_cast<WPARAM>(col);
            if (rule->delivery == Delivery::Post)
                ::PostMessageW(to, rule->message, wp, static_cast<LPARAM>(row));
            else
                ::SendMessageW(to, rule->message, wp, static_cast<LPARAM>(row));
        }
    }
    RunRowRule(*rule, row, col);
    m_nPrevClickRow = m_nClickRow;
    m_nPrevClickCol = m_nClickCol;
    return TRUE;
}

void CGridCtrl::LadderDragRelease(int row, int col)
{
    const LadderRule* ladder = FindLadderRule(m_nGridID);
    if (!m_bLadderDragArmed || !ladder)
        return;
    m_bLadderDragArmed = FALSE;
    const int fromRow = m_nPrevClickRow, fromCol = m_nPrevClickCol;
    if (!IsValid(fromRow, fromCol) || (row == fromRow && col == fromCol))
        return;
    const bool orderCol = fromCol == 1 || fromCol == 5;
    HWND screen = ScreenWindow();
    GridActionCell cell{row, col, fromRow, fromCol};
    if (IsValid(row, col) && col == fromCol) {
        if (orderCol) {
            WPARAM wp = 0;
            LPARAM lp = 0;
            if (screen && EncodeLadderDrag(col, fromRow, row, wp, lp))
                ::PostMessageW(screen, ladder->dropMove, wp, lp);
        } else if (AskOwner(GridAction::CheckStopPrice, cell)) {
            cell.price = gridtext::ParseNumberText(GetCellText(row, 3));
            AskOwner(GridAction::MoveStops, cell);
        }
        return;
    }
    if (orderCol) {
        if (screen)
            ::PostMessageW(screen, ladder->dropOff, static_cast<WPARAM>(fromCol), static_cast<LPARAM>(fromRow));
    } else {
        AskOwner(GridAction::CancelStops, GridActionCell{fromRow, fromCol, fromRow, fromCol});
    }
}

BOOL CGridCtrl::ForwardDoubleClick(int row, int col)
{
    const DoubleClickRule* rule = FindDoubleClickRule(m_nGridID);
    if (!rule)
        return FALSE;
    if (!rule->where.Holds(row, col, m_nHeadingRows + m_nFixedRows))
        return TRUE;
    if (rule->message != 0) {
        if (HWND to = RuleTarget(rule->target)) {
            if (HasColumn(rule->sendCols, col))
                ::SendMessageW(to, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
            else
                ::PostMessageW(to, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
        }
    }
    const int check = rule->toggleCheckColumn;
    if (check >= 0 && IsValid(row, check)) {
        std::wstring state = GetCellText(row, check);
        if (state == L"0" || state == L"1") {
            SetCellCheckBox(row, check, state == L"0" ? 1 : 0);
            RedrawCell(row, check);
            AskOwner(GridAction::RowChecked, GridActionCell{row, check});
        }
    }
    return TRUE;
}

BOOL CGridCtrl::ForwardKey(UINT key)
{
    if (!IsArrowKeyGrid(m_nGridID) || (key != VK_UP && key != VK_DOWN))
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
    if (const ClickRule* rule = FindRowRule(m_nGridID); rule && rule->onArrowKeys)
        RunRowRule(*rule, row, m_nKeyColumn);
    return TRUE;
}

BOOL CGridCtrl::ForwardCellButton(BOOL pressed, int row, int col)
{
    const CellButtonRule* rule = FindCellButtonRule(m_nGridID);
    if (!rule)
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
        if (HWND screen = ScreenWindow())
            ::PostMessageW(screen, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
    }
    return TRUE;
}

BOOL CGridCtrl::ForwardCheckBoxClick(int row, int col, POINT pt)
{
    const CheckBoxRule* rule = FindCheckBoxRule(m_nGridID);
    if (!rule)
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
    const bool asks = rule->caption != nullptr;

    if (row == m_nFixedRows + m_nHeadingRows - 1) {
        std::vector<int> changed;
        bool asked = false;
        for (int r = row + 1; r < m_nRows; ++r) {
            if (GetCellCheckBox(r, col) == -1)
                continue;
            if (asks && next == 1 && !asked && AskOwner(GridAction::DuplicateBeforeSelectAll, GridActionCell{r, col})) {
                asked = true;
                if (svc.AskYesNo(GetOwner(), rule->selectAllQuestion, rule->caption) != IDYES)
                    break;
            }
            SetCellCheckBox(r, col, next);
            changed.push_back(r);
        }
        RedrawRange(CCellRange(row + 1, col, m_nRows - 1, col));
        if (rule->reportsChanges)
            for (int r : changed)
                AskOwner(GridAction::RowChecked, GridActionCell{r, col});
        return TRUE;
    }
    if (asks && next == 1 && AskOwner(GridAction::DuplicateOnCheck, GridActionCell{row, col})) {
        if (svc.AskYesNo(GetOwner(), rule->checkQuestion, rule->caption) != IDYES) {
            SetCellCheckBox(row, col, 0);
            RedrawCell(row, col);
        }
    }
    if (rule->reportsChanges)
        AskOwner(GridAction::RowChecked, GridActionCell{row, col});
    return TRUE;
}

// ---------------------------------------------------------------- context menu and export

void CGridCtrl::EnableExcelMenu()
{
    if (!IsExportGrid(m_nGridID) || m_bContextMenu)
        return;
    m_bContextMenu = TRUE;
    if (m_hPopupMenu)
        ::AppendMenuW(m_hPopupMenu, MF_STRING, kExcelCommandId, L"엑셀로 보내기");
}

gridtext::SheetData CGridCtrl::ExportSheet()
{
    // Hidden columns (width 0) and tick-box columns are no data a spreadsheet can use.
    std::vector<int> cols;
    for (int c = 0; c < m_nCols; ++c)
        if (GetColumnWidth(c) > 0)
            cols.push_back(c);
    for (const auto& [key, box] : m_mapCheckBox)
        std::erase(cols, box.col);
    gridtext::SheetData sheet;
    for (int c : cols) {
        sheet.headings.push_back(m_nRows > 0 ? GetCellText(0, c) : std::wstring());
        sheet.widths.push_back(GetColumnWidth(c));
    }
    for (int r = 1; r < m_nRows; ++r) {
        std::vector<std::wstring>& row = sheet.rows.emplace_back();
        row.reserve(cols.size());
        for (int c : cols)
            row.push_back(GetCellText(r, c));
    }
    return sheet;
}

BOOL CGridCtrl::ExportToFile(const std::wstring& path)
{
    return safefile::Replace(path, gridtext::BuildSpreadsheetXml(ExportSheet()));
}

std::wstring CGridCtrl::ExportToExcel()
{
    const std::wstring path = gridexport::WriteSheet(std::to_wstring(m_nGridID), ExportSheet());
    if (path.empty()) {
        gridexport::TellNotWritten(m_hWnd);
        return {};
    }
    gridexport::OpenOrTell(m_hWnd, path);
    return path;
}
