#include "controls/mycug/MyCug.h"

#include "controls/grid/GridExport.h"
#include "controls/grid/GridText.h"
#include "controls/mycug/MyCugRules.h"
#include "core/ini/SafeFile.h"

#include <cwchar>

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kShaded = 0xEFEFEF;
constexpr long kDropListType = UGCT_DROPLIST;
} // namespace

MyCug::MyCug()
{
    m_sortArrow.m_arrowWidth = ::GetSystemMetrics(SM_CXVSCROLL);
}

MyCug::~MyCug()
{
    // The window goes first, while the cell types it paints with are still there.
    if (m_hWnd)
        DestroyWindow();
}

void MyCug::SetUpGrid()
{
    SetSideHeadingWidth(0);
    SetVScrollMode(1);
    SetHScrollMode(1);
    SetDoubleBufferMode(1);

    m_fonts[0].CreateFont(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"굴림");
    m_fonts[1].CreateFont(14, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Microsoft Sans Serif");
    m_fonts[2].CreateFont(12, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"굴림");
    SetDefFont(&m_fonts[1]);

    const COLORREF pens[7] = {0xBEBEBE, 0xFFFFFF, 0x000000, 0xEFEFEF, 0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 7; ++i)
        m_pens[i].CreatePen(PS_SOLID, 1, pens[i]);
    const COLORREF colours[4] = {0xF3EDE7, 0xFFE7CE, 0xE7DBFF, 0xF3F3F3};
    for (int i = 0; i < 4; ++i)
        m_colours[i] = colours[i];

    m_multiFontId = AddCellType(&m_multiFont);
    m_buttonId = AddCellType(&m_button);
    m_sortArrowId = AddCellType(&m_sortArrow);
    m_expandId = AddCellType(&m_expand);
    m_radioId = AddCellType(&m_radio);

    m_scratch.clear();
    m_highlightKey.clear();
    m_requestedRow = m_highlightRow = m_requestedCol = m_shadedCol = -2;

    GetPopupMenu();
    EnableMenu(1);
    AddMenuItem(kExportItem, L"엑셀로 보내기");
}

std::wstring MyCug::Column0Text(long row) const
{
    LPCWSTR text = QuickGetText(0, row);
    return text ? text : L"";
}

HWND MyCug::ScreenWindow() const
{
    return GetGridServices().FindScreenWindow(ownerKey);
}

bool MyCug::AskOwner(IGridOwner* target, GridAction action, int col, long row, LPCWSTR text) const
{
    if (!target)
        return false;
    GridActionCell cell;
    cell.row = static_cast<int>(row);
    cell.col = col;
    cell.text = text;
    return target->OnGridAction(gridId, action, cell);
}

void MyCug::PaintRow(long row, COLORREF colour)
{
    for (int c = 0; c < colCount; ++c) {
        QuickSetBackColor(c, row, colour);
        RedrawCell(c, row);
    }
}

// ---------------------------------------------------------------- highlight

void MyCug::SetHighlightRow(int row)
{
    if (row < 0) {
        if (m_highlightRow > -1 && GetNumberRows() > 0 && colCount > 0)
            for (int c = 0; c < colCount; ++c) {
                QuickSetBackColor(c, m_highlightRow, kWhite);
                QuickSetBorderColor(c, m_highlightRow, &m_pens[1]);
                RedrawCell(c, m_highlightRow);
            }
        m_requestedRow = row;
        return;
    }
    m_requestedRow = row;
    m_scratch = Column0Text(m_highlightRow);
    if (const mycugrules::HighlightRule* rule = mycugrules::FindHighlightRule(gridId)) {
        // The rows may have moved since the highlight was set (a sort): find its row again.
        if (rule->findsKeyAgain && m_scratch != m_highlightKey && rowCount > 0)
            for (int r = 0; r < rowCount; ++r)
                if (Column0Text(r) == m_highlightKey)
                    m_highlightRow = r;
        PaintRow(m_highlightRow, kWhite);
        PaintRow(m_requestedRow, rule->colour);
    }
    m_highlightRow = m_requestedRow;
    m_highlightKey = Column0Text(m_highlightRow);
}

void MyCug::HighlightCell(int row, int col)
{
    if (row >= 0 && col >= 0) {
        m_requestedRow = row;
        m_requestedCol = col;
        QuickSetBackColor(m_shadedCol, m_shadedRow, kWhite);
        RedrawCell(m_shadedCol, m_shadedRow);
        QuickSetBackColor(col, row, kShaded);
        RedrawCell(col, row);
        m_shadedCol = col;
        m_shadedRow = row;
        return;
    }
    QuickSetBackColor(m_requestedCol, m_requestedRow, kWhite);
    RedrawCell(m_requestedCol, m_requestedRow);
}

// ---------------------------------------------------------------- mouse and keys

void MyCug::OnCellLeftClick(int col, long row, int updn, RECT*, POINT* point, BOOL)
{
    if (point)
        m_clickPoint = *point;
    m_lastClickRow = static_cast<int>(row);
    m_lastClickCol = col;
    const mycugrules::ClickRule* rule = mycugrules::FindClickRule(gridId);
    bool refused = false;
    if (rule) {
        refused = !updn || row < rule->minRow;
        if (!refused && rule->kind == mycugrules::ClickKind::HighlightRow) {
            SetHighlightRow(static_cast<int>(row));
        } else if (!refused && rule->kind == mycugrules::ClickKind::ShadeCell) {
            if (!(rule->askBlocked && AskOwner(owner, GridAction::ClicksBlocked, col, row))) {
                HighlightCell(static_cast<int>(row), col);
                if (HWND wnd = rule->target == gridrules::Target::Screen ? ScreenWindow() : ::GetParent(m_hWnd))
                    ::PostMessageW(wnd, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
            }
        }
    }
    // A release, or a press refused by the row limit, keeps the click before it.
    if (!refused) {
        m_prevClickRow = static_cast<int>(row);
        m_prevClickCol = col;
    }
}

void MyCug::OnCellDoubleClick(int col, long row, RECT*, POINT*, BOOL)
{
    const mycugrules::DoubleClickRule* rule = mycugrules::FindDoubleClickRule(gridId);
    if (!rule)
        return;
    switch (rule->kind) {
    case mycugrules::DoubleClickKind::PostMessage:
        if (HWND wnd = ::GetParent(m_hWnd))
            ::PostMessageW(wnd, rule->message, static_cast<WPARAM>(col), static_cast<LPARAM>(row));
        break;
    case mycugrules::DoubleClickKind::PostalLookup:
        // The screen that opened the lookup decides whether its lookup still waits for a row.
        if (row >= 0) {
            IGridOwner* screen = GetGridServices().FindScreenOwner(ownerKey);
            if (AskOwner(screen, GridAction::PostalLookupActive, col, row))
                AskOwner(screen, GridAction::PostalRowChosen, col, row);
        }
        break;
    case mycugrules::DoubleClickKind::StartEdit:
        if (col == rule->col && row == rule->row)
            StartEdit();
        break;
    }
}

void MyCug::OnHeadingClick(int col, long, int updn, RECT*, POINT*, BOOL)
{
    if (!updn || !mycugrules::SortsByHeading(gridId))
        return;
    QuickSetCellType(m_sortColumn, -1, UGCT_NORMAL);
    if (col == m_sortColumn) {
        m_sortFlag = !m_sortFlag;
    } else {
        m_sortColumn = col;
        m_sortFlag = FALSE;
    }
    SortBy(col, m_sortFlag ? UG_SORT_ASCENDING : UG_SORT_DESCENDING);
    QuickSetCellType(col, -1, m_sortArrowId);
    QuickSetCellTypeEx(col, -1,
                       m_sortFlag ? (CUGSortArrowType::kUp | CUGSortArrowType::kMarked)
                                  : (CUGSortArrowType::kDown | CUGSortArrowType::kMarked));
    for (int c = 0; c < GetNumberCols(); ++c)
        if (c != col) {
            QuickSetCellType(c, -1, m_sortArrowId);
            QuickSetCellTypeEx(c, -1, CUGSortArrowType::kMarked);
        }
    for (long r = 0; r < GetNumberRows(); ++r)
        if (Column0Text(r) == m_highlightKey) {
            m_highlightRow = static_cast<int>(r);
            GotoRow(r);
        }
    RedrawAll();
}

void MyCug::OnGridKeyDown(UINT* vcKey, BOOL)
{
    if (!mycugrules::MovesHighlightByKeys(gridId))
        return;
    if (*vcKey == VK_UP && m_highlightRow >= 1)
        SetHighlightRow(m_highlightRow - 1);
    else if (*vcKey == VK_DOWN && m_highlightRow < GetNumberRows() - 1)
        SetHighlightRow(m_highlightRow + 1);
}

int MyCug::OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param)
{
    mycugrules::TypeKind kind;
    if (id == m_radioId)
        kind = mycugrules::TypeKind::Radio;
    else if (id == kDropListType)
        kind = mycugrules::TypeKind::DropList;
    else
        return 1;
    const mycugrules::TypeNoteRule* rule = mycugrules::FindTypeNoteRule(gridId, kind, msg, col);
    if (!rule)
        return 1;
    if (rule->hasAction)
        AskOwner(owner, rule->action, col, row);
    else if (HWND wnd = ScreenWindow())
        ::SendMessageW(wnd, rule->message, static_cast<WPARAM>(param), 0);
    return 1;
}

// ---------------------------------------------------------------- editing

int MyCug::VerifyEditKey(int, long, CWnd* edit, UINT* vcKey)
{
    const mycugrules::KeyFilterRule* rule = mycugrules::FindKeyFilterRule(gridId);
    if (!rule || !rule->refuses(*vcKey))
        return 1;
    AfxShowMessageBox(edit ? edit->GetSafeHwnd() : m_hWnd, rule->text, rule->caption, MB_OK);
    return 0;
}

int MyCug::FinishEdit(int col, long row, CWnd*, LPCWSTR text, BOOL)
{
    // The cancel flag is not read: a cancelled edit hands back the unchanged text.
    const mycugrules::EditEndRule* rule = mycugrules::FindEditEndRule(gridId);
    if (rule && col == rule->col)
        AskOwner(owner, rule->action, col, row, text);
    return 1;
}

// ---------------------------------------------------------------- menu, hint, sort, paint

int MyCug::AllowMenu(int, long, int)
{
    return 1;
}

void MyCug::OnMenuCommand(int, long, int, int item)
{
    if (item == kExportItem)
        ExportToExcel();
}

int MyCug::GetHintText(int col, long row, int, CString* text)
{
    text->Format(L"Col:%d Row:%ld", col, row);
    return 1;
}

int MyCug::CompareCells(CUGCell* first, CUGCell* second, int flags)
{
    if (!first || !second)
        return CUGCtrl::CompareCells(first, second, flags);
    const CUGCell* a = (flags & UG_SORT_DESCENDING) ? second : first;
    const CUGCell* b = (flags & UG_SORT_DESCENDING) ? first : second;
    const int type = a->GetDataType();
    if (type == UGCELLDATA_NUMBER || type == UGCELLDATA_CURRENCY || type == UGCELLDATA_TIME) {
        const double x = a->GetNumber();
        const double y = b->GetNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Two cells without text are equal only as text cells; otherwise the first sorts after.
    if (!a->GetText() && (b->GetText() || type != UGCELLDATA_STRING))
        return 1;
    // The library's comparison: ordinal by code unit, missing texts last.
    return CUGCtrl::CompareCells(first, second, flags);
}

COLORREF MyCug::GetDefaultBackColor(int)
{
    return kWhite;
}

void MyCug::DrawFocusRect(CDC* dc, RECT* rect)
{
    RECT r = *rect;
    r.right -= 1;
    r.bottom -= 1;
    ::DrawFocusRect(dc->GetSafeHdc(), &r);
}

// ---------------------------------------------------------------- export

gridtext::SheetData MyCug::ExportSheet()
{
    // Hidden columns (width 0) and tick-box columns are no data a spreadsheet can use.
    std::vector<int> cols;
    CUGCell cell;
    for (int c = 0; c < GetNumberCols(); ++c) {
        bool shown = GetColWidth(c) > 0;
        for (long r = 0; shown && r < GetNumberRows(); ++r)
            shown = GetCell(c, r, &cell) == 0 || cell.GetCellType() != UGCT_CHECKBOX;
        if (shown)
            cols.push_back(c);
    }
    gridtext::SheetData sheet;
    sheet.name = L"Sheet1";
    for (int c : cols) {
        LPCWSTR heading = QuickGetText(c, -1);
        sheet.headings.emplace_back(heading ? heading : L"");
        sheet.widths.push_back(GetColWidth(c));
    }
    for (long r = 0; r < GetNumberRows(); ++r) {
        std::vector<std::wstring>& line = sheet.rows.emplace_back();
        for (int c : cols) {
            LPCWSTR text = QuickGetText(c, r);
            line.emplace_back(text ? text : L"");
        }
    }
    return sheet;
}

bool MyCug::ExportToFile(const std::wstring& path)
{
    return GetNumberCols() > 0 && safefile::Replace(path, gridtext::BuildSpreadsheetXml(ExportSheet()));
}

std::wstring MyCug::ExportToExcel()
{
    if (GetNumberCols() <= 0)
        return {};
    const std::wstring path = gridexport::WriteSheet(L"grid" + std::to_wstring(gridId), ExportSheet());
    if (path.empty()) {
        gridexport::TellNotWritten(m_hWnd);
        return {};
    }
    gridexport::OpenOrTell(m_hWnd, path);
    return path;
}
